#ifndef ZOV_TABLES_CARGA_MESA_H_
#define ZOV_TABLES_CARGA_MESA_H_

#include <map>
#include <string>
#include <vector>

class Programa;
struct MesaEnCurso;
namespace platform {
class Recordset;
}

// Loading a table's lines from the line store into SesionVenta::LineasMesa
// (entries 1 to N, in ascending Nlinea), with SiguienteLinea = N + 1.

// First the printed state (stored command Impreso): MesaImpresa, and the
// document number of Norden (type letter, one-letter series, number) into
// NumeroDocumentoMesa ("T"), NumeroFacturaMesa ("F") or NumeroAlbaranMesa
// ("A"), the others emptied; all three empty when not printed. Then the
// lines: all of them with their stored quantities, unless `lineas_orden`,
// the lines a close order names ("quantity#nlinea" each), holds some:
// then those LineasOrdenCierreAceptadas chooses. LugarPreparacion "0" for Null or
// empty, Grupo "0" for Null, DescripcionTactil the article's
// (DameDescripcionTactil) with ImprimeEntradas on, else the description,
// a Null modifier (Calificador1..5, as another till may leave it) none;
// MesaConLineasK when a line is of type "K". On Access the code must be a
// table of DefMesas. Each statement is trapped: a lost connection logs the
// description and " CargarMesa", recovers and runs it again; any other
// error logs the same, posts the description (TipoMensaje 1) and the next
// statement runs (a field that cannot be read stays empty or 0).
void CargarMesa(Programa& p, const std::string& mesa,
                const std::vector<std::string>& lineas_orden = {});
// The same with the table's header row as the road that made the table
// current just read it (stored command Mesas, which gives the printed state
// too), so that it is not read a second time; a closed one is read again.
void CargarMesa(Programa& p, const std::string& mesa, const std::vector<std::string>& lineas_orden,
                const platform::Recordset& cabecera);
// The same into the table at work `m` (the screen's own is SesionVenta).
void CargarMesa(Programa& p, MesaEnCurso& m, const std::string& mesa,
                const std::vector<std::string>& lineas_orden, const platform::Recordset& cabecera);

// Right after a parked order was written back: every line, their stored
// quantities, the header untouched, LugarPreparacion as stored. A table
// left without lines asks for the operator (CmdOperador_click) unless
// OperadorGrafico is on; then, while LblTotal shows an amount above 0 and
// the total key is hidden, the total goes to the customer display
// (ImprimeMensajeTotales). Every error is logged as
// "cargarMesadespuesParking " and its description and the next statement
// runs; there is no reconnection.
void cargarMesadespuesParking(Programa& p, const std::string& mesa);

// The line number of a close order's entry "quantity#nlinea", without
// leading zeros; empty when it is not a whole number.
std::string NumeroLineaOrdenCierre(const std::string& entrada);

// The lines a close order may load: for each entry "quantity#nlinea" of
// the order, the line number and its quantity, when the line is one of the
// table's own (`guardadas`: its line numbers and stored quantities), the
// quantity (a number in the regional format) is above 0 and not above the
// stored one, and no earlier entry named that line. Every other entry is
// logged as "CargarMesa linea rechazada: " and the entry, and skipped.
std::map<std::string, double> LineasOrdenCierreAceptadas(
    Programa& p, const std::vector<std::string>& entradas,
    const std::map<std::string, double>& guardadas);

#endif  // ZOV_TABLES_CARGA_MESA_H_
