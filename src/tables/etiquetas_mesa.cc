/*
 * Brings the till back to its default table when a label is clicked, and builds the in-memory list
 * of visible tables. A click passes first through the conditions that keep the current table, then
 * the kitchen send, the change of table and the tariff timer. The table list is a separate road:
 * it reads its own command and shares only the database connection environment with the clicks.
 */
#include "tables/etiquetas_mesa.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_cocina.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/trampa_mesa.h"

namespace {

constexpr char kExisteMesa[] = "SELECT nMesa FROM DefMesas WHERE nMesa = ?";

// A flag column as the list holds it: -1 true, 0 false or Null.
int16_t Bandera(const platform::Variant& valor) {
  // Null is tested before the conversion, and true becomes -1, the integer value of True in Visual
  // Basic.
  return !valor.IsNull() && valor.AsBool() ? -1 : 0;
}

}  // namespace

bool AbreMesaDefecto(Programa& p) {
  const std::string mesa = p.Parte<AjustesVenta>().MesaDefecto;
  if (mesa.empty()) return false;
  // What the waiter is told, and what the daily log keeps: a failed
  // look-up is told in plain words and logged by its own text.
  std::string aviso;
  // Both texts stay empty when the table exists; a non-empty aviso is what marks the look-up as
  // failed below.
  std::string registro;
  try {
    const platform::Recordset rs =
        DE(p).Connection1().Execute(kExisteMesa, {platform::Variant(mesa)});
    if (rs.RecordCount() == 0) aviso = registro = "La mesa por defecto " + mesa + " no existe";
  } catch (const std::exception& e) {
    aviso = "La mesa por defecto " + mesa + ": " + MotivoLlano(e);
    registro = "La mesa por defecto " + mesa + ": " + DescripcionError(e);
  }
  if (!aviso.empty()) {
    EscribeLog(p, registro);
    // The log is written first and a failure to show the message is ignored, so the caller still
    // gets false.
    IgnoraError([&] { Avisa(p, aviso); });
    return false;
  }
  cambiomesa(p, mesa);
  return true;
}

void lblMesaActual_Click(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const AjustesModosTrabajo& modos = p.Parte<AjustesModosTrabajo>();
  TrampaPasos paso(nullptr, [&p](const std::exception& e) {
    EscribeLog(p, "lblmesaactual" + DescripcionError(e));
  });
  if (paso.Si([&] { return p.Parte<AjustesSistema>().EsTienda; })) return;
  const bool en_pedidos = paso.Si([&] {
    return s.MesaActual() == p.Parte<AjustesPedidos>().PedidosMesa &&
           p.Parte<AjustesGlobalesDatos>().PedidosActivos;
  });
  // On the orders table the waiting lines are checked first and no kitchen send takes place, even
  // when the table is empty and the click goes on.
  if (en_pedidos) {
    // Customer orders waiting on the table stay on screen.
    if (paso.Si([&] { return !estalamesavacia(p); })) return;
    if (paso.Si([&] { return modos.EsHospital; })) return;
  } else {
    if (paso.Si([&] { return modos.EsHospital; })) return;
    // Runs before AbreMesaDefecto, while the table being left is still the current one.
    paso([&] { p.Parte<PuertoCocina>().Autococina(); });
  }
  paso([&] { AbreMesaDefecto(p); });
  // The result of AbreMesaDefecto is not looked at, so the timer is enabled even when no default
  // table was opened.
  paso([&] { p.Parte<VentanaPrincipal>().Frm().TmrTarifa.SetEnabled(true); });
}

void LblZona_Click(Programa& p) {
  ConRegistro(p, "lblzona_click", [&] { lblMesaActual_Click(p); });
}

void CargaListaMesas(Programa& p) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kMesasTodas.Nombre);
  // A run that failed midway can leave the record set open, so it is closed before the command
  // runs again.
  if (rs.State() == 1) rs.Close();
  de.Ejecuta(kMesasTodas, {});
  platform::Recordset& filas = de.Rs(kMesasTodas.Nombre);
  // Rows gather in a local list that replaces the shared one only at the end, so an error halfway
  // leaves the earlier list whole.
  std::vector<EntradaListaMesa> lista;
  for (; !filas.Eof(); filas.MoveNext()) {
    EntradaListaMesa entrada;
    entrada.NMesa = filas["nMesa"].AsText();
    entrada.Descripcion = filas["Descripcion"].AsText();
    entrada.Abierta = Bandera(filas["MesaAbierta"]);
    entrada.Impresa = Bandera(filas["Impreso"]);
    lista.push_back(entrada);
  }
  filas.Close();
  p.Parte<ListaMesasMemoria>().ListaMesas = std::move(lista);
}

EtiquetasMesa::EtiquetasMesa(Programa& p, FrmVentasTactilSuper& frm) {
  // The handlers hold p by reference, so the program object must outlive the clicks of the form.
  frm.lblMesaActual.Click = [&p] { lblMesaActual_Click(p); };
  frm.LblZona.Click = [&p] { LblZona_Click(p); };
}
