#ifndef ZOV_ORDENES_ORDENES_IMPRESION_H_
#define ZOV_ORDENES_ORDENES_IMPRESION_H_

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cobro/orden_cierre.h"

class Programa;
struct MesaEnCurso;

// The print orders other terminals write into OrdenesImpresion, carried out
// by this station once per cycle, oldest first: 1 a table's pre-bill, 2 the
// collection and close of a table with the order's payment data, 3 a table
// charged to a hotel room, 5 a kiosk order moved to a free table, 99 a
// restart of the suite's server program. An order of any other kind (a
// Tipo Null or no whole number included) is set aside.

// A room charge (kind 3): the room, the hotel department, the guest's
// position in the room (0 or 1, as text) and the guest's name.
struct OrdenCargoHabitacion {
  std::string Habitacion;
  std::string Departamento;
  std::string Posicion;
  std::string NombreHuesped;
};

// The roads an order runs, handed to the executor at its door, each on the
// order's own table at work, which the executor loads for it and which is
// never the screen's. An empty road makes its kind of order wait in the
// queue, untouched, for an installation that has it.
struct RutasOrdenImpresion {
  // The F1 pre-bill of `mesa`, the order's table (CuentaDeMesa).
  std::function<void(MesaEnCurso& mesa)> Preticket;
  // Collects and closes `mesa`, the order's table loaded with the lines the
  // order names, for the close order `orden` as it was read
  // (CobraMesaRemota);
  // `reclama` marks the order done from pending and is run first inside the
  // transaction that records the sale, so a kill between the two neither
  // loses nor repeats the close; when it answers false another station has
  // the order and the road records nothing. True when the sale committed
  // with the claim: the order is marked by it and needs no further write.
  std::function<bool(MesaEnCurso& mesa, const OrdenCierre& orden,
                     const std::function<bool()>& reclama)>
      CierraMesa;
  // The guest's name of a hotel room (DameHuespedHabitacion); failures
  // reach the executor.
  std::function<std::string(int16_t habitacion, int16_t huesped)> DameHuespedHabitacion;
  // Settles `mesa`, the order's table, as a delivery note charged to the
  // room (CobraMesaHabitacion with the charge's values); `reclama` marks the order done
  // from pending inside the transaction that records the charge, so a kill
  // between the two neither loses nor repeats it; when it answers false the
  // road records nothing.
  std::function<void(MesaEnCurso& mesa, const OrdenCargoHabitacion& cargo,
                     const std::function<bool()>& reclama)>
      CierraHabitacion;
};

// What the executor keeps from one pass to the next: whether it has said,
// during the spell in which this station cannot sign, that it leaves the
// close orders to another station (said once, not at every pass).
struct EstadoOrdenesImpresion {
  explicit EstadoOrdenesImpresion(Programa&) {}
  bool CierresCedidos = false;
  // The ticket printer found not taking jobs, said once until it takes
  // them again ("" while it does).
  std::string ImpresoraAusente;
  // The orders whose wait this station has said (a zone it does not
  // serve, its table in a waiter's hands here): each said once a run.
  std::set<int64_t> EsperasDichas;
};

// The roads of this installation: the F1 pre-bill (the customer documents'
// slot, once filled), the remote close order, on the ordering till with
// the order's payment forms and document type, and the room charge of the
// collection.
RutasOrdenImpresion RutasOrdenImpresionDe(Programa& p);

// One pass over the pending orders (Impreso 0, by nlinea), on the main
// connection the cycle holds open. An order runs when it is of kind 99 or
// its table is in a zone this station serves; it waits for the next pass
// while a send or document is being printed here, and while its table is
// the one on this station's screen holding lines: a waiter works on it,
// and the order would take its lines from under the waiter's hands.
// The orders of one table are carried out in the order they were written:
// while one waits (for its printer, the hotel, a station that can sign, a
// road this installation lacks, or any other reason) every later order of
// its table waits too, and orders of other tables go on; a restart (kind
// 99) is no table's order.
// An order of a kind no station of the program carries out, which would
// otherwise wait for ever, is set aside by the first station that reads
// it, whatever its zone: marked done from pending as a refused order is
// (the mark changing exactly one row, so no station takes it again), and
// named once, by the station whose mark took, in the daily log with its
// row as stored ("Orden de impresion N de la mesa M apartada: tipo de
// orden desconocido; fila: nlinea=N, Nmesa=M, ..."; a Null is "Null", a
// value beyond 100 characters cut with "..."). It holds back nothing.
// The daily log says once, for each order of a zone this station does not
// serve, each one whose table is on this screen, and each one held back by
// an earlier order of its table, why it waits
// ("Orden de impresion N de la mesa M en espera: ...").
// While certified invoicing is on and this station cannot sign
// (BloqueoCierreDocumentos), its close orders stay pending for a station
// that can: the panel and the daily log say so once for the spell, and
// every other kind of order is carried out. A close order whose document
// type is none a close order records (TipoDocumentoOrdenCierre) is
// refused before anything is written: the panel and the daily log name
// it and its table, it is marked done, and the pass goes on; so is a close
// order of a till the installation has not (Cajas), and any order of a
// table it has not (DefMesas).
// A pre-bill, a kiosk order, or a close order of tickets, whose ticket
// printer (the profile's; ImpresoraTomaTrabajos) takes no job
// waits untouched, and is carried out once the printer takes jobs again:
// the panel and the daily log say once that the printer is away
// ("Impresora <name> no disponible ...") and once that it is back. Every
// document a close order or a room charge records is owed until its
// printer took it (cobro/por_imprimir.h): one its printer did
// not take, or whose print a kill cut off, prints once at the start of a
// later pass, when the printer takes jobs again. A room charge whose hotel
// database cannot be read (its guest's name, DameHuespedHabitacion) waits
// untouched, said once in the daily log ("... en espera: la base del hotel
// no esta disponible: <reason>"), and is carried out once the hotel is
// back; a charge recorded whose hand-over to the hotel failed (or was cut
// off by a kill) is sent again at the start of every pass until the hotel
// takes it (EnviaCargosHabitacion), never twice.
// Every order is a claim: a station carries it out only after marking it
// done from pending (the mark changing exactly one row) in the transaction
// that records its effect (the sale, the room charge, the kiosk move; a
// pre-bill and a restart are claimed before they run). Of two stations
// that see one order, one carries it out; the other says on its panel and
// in its daily log that another station took it, and goes on.
// A kiosk order whose kiosk table holds no line (taken over already by a
// pass a kill cut short, or sent empty) opens no table: its row goes. One
// whose kiosk table holds a line no till holds (an amount, price or
// quantity beyond the till's bound, ImportesMesaNoAdmitidos) is refused as
// "Orden de kiosko <n> de la mesa <m> rechazada: linea <l>: <why>", marked
// done, and moves nothing.
// Every order works on a table of its own, loaded from the order's row and
// the database with no waiter (CargaMesaEnCurso): the screen's table,
// lines, document, totals and collection state are never read nor changed
// by the pass, so a waiter or a payment form on the screen goes on with
// what it showed, and the waiter chosen at this screen stays chosen; when
// an order's table is the screen's own, the screen reads it again at the
// end of the pass. A close
// order is read into a value (OrdenCierre) that its road takes whole: its
// lines go to the table's load, its till to the sale; neither the session
// nor a setting is set for it. The printer profile of a pre-bill or a close
// is chosen with the forced profile read then (LeerPerfilCocina), handed
// to the choice; a close order carries the printers it gives
// (OrdenCierre::Impresoras). A failing order is marked done and the pass goes on with
// the next one: the panel shows "Error " and the description, the daily
// log names the order and its table, and the column `operador` is added
// when missing. A failing read of the queue, or an order that cannot even
// be marked, ends the pass (the queue table is created when it is
// missing). Raises nothing but the program's end.
void EjecutaOrdenesImpresion(Programa& p, const RutasOrdenImpresion& rutas);

// Puts the waiter on the table's DefMesas row; a failure is logged as
// "Error al cambiar el operador. Cod Mesa " + mesa + " Operador " +
// operador and goes no further.
void CambiaOperadorMesa(Programa& p, const std::string& mesa, const std::string& operador);

// The Lineas of a close order split at ",", each entry checked as
// "quantity#nlinea" with a number and a whole number; the Clientes text
// checked as one code or as entries of five "#" fields whose amount is a
// number written with a point and whose modifier code is a whole number.
// Raises platform::Error (kTypeMismatch) naming the first entry refused.
std::vector<std::string> LineasDeOrdenCierre(const std::string& lineas);
std::vector<std::string> ClientesDeOrdenCierre(const std::string& clientes);

#endif  // ZOV_ORDENES_ORDENES_IMPRESION_H_
