#ifndef ZOV_TABLES_TRASPASO_MESA_H_
#define ZOV_TABLES_TRASPASO_MESA_H_

#include <string>

#include "core/ventana_principal.h"
#include "platform/database.h"
#include "platform/form.h"

class Programa;
class TrampaPasos;

// The transfer key Command2 ("Traspaso") of the sales window: the current
// table's order moves to another table.

// The line-transfer form, which belongs to another program of the suite
// and is shown by name (the table plans are plano_mesas.h's).
inline constexpr char kTraspasoLineas[] = "FrmTraspasoLineas";

inline constexpr char kAvisoNadaQueTraspasar[] = "No hay nada que traspasar";
inline constexpr char kAvisoMismaMesa[] = "La mesa Destino y Origen es la misma";
inline constexpr char kPreguntaCambioPvp[] = "Mesa con diferente Tarifa \r¿Desea cambiar PVP?";
inline constexpr char kAvisoDestinoImpreso[] =
    "La mesa destino ya tiene impreso su Documento\rNo se puede realizar el traspaso";
inline constexpr char kPreguntaTodoImpreso[] =
    "Todos los producto de esta comanda estan impresos en su lugar de preparación\r ¿desea "
    "traspasarlos igualmente?";
inline constexpr char kPromptClaveTraspaso[] =
    "Introduzca la clave de Administrador o usuario Avanzado para usar el TRASPASO DE MESAS";
// Posted, with the table's code, when the destination chosen on the plan
// cannot be read (no row of DefMesas, or a failed read).
inline constexpr char kAvisoDestinoIlegible[] = "No se puede leer la mesa destino ";
// Posted, with the error's description, when a printed table's transfer
// failed part-way and was undone.
inline constexpr char kAvisoTraspasoDeshecho[] = "No se ha podido realizar el traspaso\r";
// Posted when a printed source, read again inside the transfer, is no
// longer printed or holds no line: another terminal moved or collected it.
inline constexpr char kAvisoOrigenCambiado[] =
    "La mesa origen ha cambiado en otro terminal: se ha vuelto a leer\rNo se puede realizar el "
    "traspaso";

// The properties of the line-transfer form, p.Parte<DatosTraspasoLineas>():
// the source table, this till, the destination table.
struct DatosTraspasoLineas {
  explicit DatosTraspasoLineas(Programa&) {}

  std::string Origen;
  std::string CajaOrigen;
  std::string Destino;
};

// The transfer key's handler on the main window.
class TraspasoMesa final : public platform::FormHandler {
 public:
  TraspasoMesa(Programa& p, FrmVentasTactilSuper& frm);

  // The click, in this order: the re-identification check (GuardiaOperador
  // ends it there); TmrTarifa off; with ClaveAbrirMesa, the advanced user's
  // code (FrmClave; an abandoned entry or any other code ends it); the total
  // key hidden; a table without lines posts kAvisoNadaQueTraspasar; the
  // line-transfer form gets Origen and CajaOrigen; the plan (hourglass
  // pointer) is shown with Cancelado on and ValorIntroducido empty, so an
  // absent or left plan moves nothing; MesaCambio := its answer. A
  // destination that is not a row of DefMesas (or cannot be read) is
  // logged, posts kAvisoDestinoIlegible and the code, and ends it; one
  // that is the current table (as DefMesas stores its code) posts
  // kAvisoMismaMesa. CambiarPvpTraspaso is false and, when TraspasoMesaPvp
  // is "S" in either case and the two places' Tarifa differ, the answer to
  // kPreguntaCambioPvp, put on the message list and the yes/no box. The
  // source's header (stored command Impreso) decides the road; one that
  // cannot be read ends it.
  //
  // Printed source: in one transaction of the main connection, which first
  // reads both headers again as the database holds them: a source that is
  // no longer printed or holds no line (another terminal moved or
  // collected it) is read again and made current (AbrirMesa, CargarMesa,
  // the grid, its cursor) and posts kAvisoOrigenCambiado; a printed
  // destination (or one whose mark cannot be read) posts
  // kAvisoDestinoImpreso; both move nothing. Else, in that transaction:
  // the lines copied
  // (TraspasoLineasMesaImpresa), the destination's header given the
  // source's diners, discount, date, time, document number, operator,
  // prepayment and customer ("0" for Null; the discount 0 for Null),
  // printed and open; the source's lines deleted and its header emptied.
  // Any failure rolls all of it back, is logged and posts
  // kAvisoTraspasoDeshecho with the error in plain words (MotivoLlano;
  // the log keeps the description), and both tables stay as
  // they were. Then ClienteMesa and ClienteDocumento "0", the source
  // closed (CierraMesa), the destination read and made current (AbrirMesa,
  // CargarMesa, its label, the grid, its cursor).
  //
  // Source not printed: without a line that is neither sent nor printed,
  // the question kPreguntaTodoImpreso (on the list and the yes/no box; no
  // ends it). The destination
  // is read and current while the line-transfer form (Destino set, shown
  // with Cancelado on) moves the lines; left or absent, the destination is
  // closed when the store holds no line of it (CierraMesa, which reads it
  // in its own transaction; a read that fails leaves it) and the source is
  // read again; otherwise
  // Cancelado off and the source made current with its grid and cursor.
  //
  // Every way out after the first step: TmrTarifa on. Each step is trapped: its error is logged as
  // "Command2_click" and its description and the next step runs; there is
  // no reconnection.
  void Command2_click();

 private:
  // The steps between the first ones and the way out; each way out
  // returns. The printed road and the line road; the source is MesaActual.
  void Traspaso(TrampaPasos& paso);
  void TraspasoImpresa(TrampaPasos& paso);
  // Inside TraspasoImpresa's transaction: the lines copied, the
  // destination given the source's header `cabecera`, the source emptied.
  // Raises on any failure.
  void MueveMesaImpresa(const platform::Recordset& cabecera);
  void TraspasoLineas(TrampaPasos& paso);

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_TABLES_TRASPASO_MESA_H_
