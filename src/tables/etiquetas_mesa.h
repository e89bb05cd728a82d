#ifndef ZOV_TABLES_ETIQUETAS_MESA_H_
#define ZOV_TABLES_ETIQUETAS_MESA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;

// The current table's labels lblMesaActual and LblZona, which take the till
// back to its default table, and the list of visible tables.

// The visible tables of DefMesas, by place, code and number.
inline const ComandoAlmacenado kMesasTodas{
    "MesasTodas",
    "SELECT Descripcion, Comensales, Impreso, Lugar, MesaAbierta, nMesa, Norden, Operador, "
    "Prepago, Visible, Codigo FROM DefMesas WHERE Visible <> 0 ORDER BY Lugar, codigo, NMESA",
    1};

// One visible table; the flags are -1 for true and 0 for false.
struct EntradaListaMesa {
  std::string NMesa;
  std::string Descripcion;
  int16_t Abierta = 0;
  int16_t Impresa = 0;
  // A field nothing names or reads; always 0.
  int16_t SinNombre = 0;
};

// The list of visible tables, p.Parte<ListaMesasMemoria>(). Nothing reads it
// yet.
struct ListaMesasMemoria {
  explicit ListaMesasMemoria(Programa&) {}
  // From index 0, in MesasTodas' order; rebuilt whole by CargaListaMesas.
  std::vector<EntradaListaMesa> ListaMesas;
};

// The default table made current (cambiomesa) when MesaDefecto names a
// table of DefMesas. A code that names none, or a look-up that fails, is
// said once on the message list and in the daily log, "La mesa por
// defecto " MesaDefecto " no existe", or for a failed look-up ": " and its
// error (in plain words on the list, MotivoLlano; its description in the
// log), and the current table stays: making it current would post one
// error per column of the table's header. An empty MesaDefecto (no
// default table) does nothing. True when the default table was made
// current.
bool AbreMesaDefecto(Programa& p);

// Back to the default table: nothing in shop mode (EsTienda) nor in
// hospital mode (EsHospital), nor on the customer-orders table (PedidosMesa,
// with PedidosActivos on) while it has lines (estalamesavacia). Otherwise
// AbreMesaDefecto and TmrTarifa enabled; from any table but the customer-orders one the
// kitchen send (Autococina) runs first. Each step's error is logged as
// "lblmesaactual" and its description, and the next step runs.
void lblMesaActual_Click(Programa& p);

// lblMesaActual_Click; an error is logged as "lblzona_click" and its
// description and ends the click.
void LblZona_Click(Programa& p);

// Rebuilds ListaMesas from MesasTodas: NMesa, Descripcion, Abierta from
// MesaAbierta, Impresa from Impreso (a Null flag is 0). The command's
// record set is closed first when open and after the rows. Traps nothing:
// an error reaches the caller with the list as it was.
void CargaListaMesas(Programa& p);

// The two labels on the main window: their clicks.
class EtiquetasMesa final : public platform::FormHandler {
 public:
  EtiquetasMesa(Programa& p, FrmVentasTactilSuper& frm);
};

#endif  // ZOV_TABLES_ETIQUETAS_MESA_H_
