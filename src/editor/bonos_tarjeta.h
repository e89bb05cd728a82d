#ifndef ZOV_EDITOR_BONOS_TARJETA_H_
#define ZOV_EDITOR_BONOS_TARJETA_H_

#include <optional>
#include <string>

#include "data/entorno_datos.h"
#include "platform/datetime.h"

class Programa;
struct DatosBuscaCodigoBono;

// The voucher cards of table Bonos, their tests against an order line, and
// the use of a card on a line. Every value is bound; the card code is the
// key only in its first kLargoCodigoBono characters, for the look-up, the
// counter and the use record alike.

inline constexpr int kLargoCodigoBono = 50;

// The card's rows, the earliest issued first (rsExisteBono).
inline const ComandoAlmacenado kExisteBono{
    "ExisteBono", "SELECT * FROM Bonos WHERE codigotarjeta = ? ORDER BY fechaexpedicion"};
// The use record, one value per column in this order.
inline const ComandoAlmacenado kAgregaMovBono{
    "AgregaMovBono",
    "INSERT INTO HistoricoBonos (ArticuloBono, Cantidad, CodArticuloBono, CodigoTarjeta, "
    "Documento, Fecha, Hora, NombreOperador, Observaciones, Operador) VALUES "
    "(?,?,?,?,?,?,?,?,?,?)"};
// Raises the card's counter by the uses given only while it then stays
// within MaxBono (new count, card code, new count): two tills never take
// one card beyond its uses.
inline const ComandoAlmacenado kActualizaPuntosBono{
    "ActualizaPuntosBono",
    "UPDATE Bonos SET Numero = Numero + ? WHERE codigotarjeta = ? AND Numero + ? <= MaxBono"};
// Every card, for the list the voucher window's "Consulta" opens.
inline const ComandoAlmacenado kTodosBonos{"TodosBonos",
                                           "SELECT * FROM Bonos ORDER BY fechaexpedicion,nombre"};

// One card as its first row holds it; an empty column reads as "", 0 or
// false, and an empty FechaCaduca as none.
struct TarjetaBono {
  std::string CodigoTarjeta;
  bool Caduca = false;
  std::optional<platform::DateTime> FechaCaduca;
  bool BonoFamilia = false;
  std::string CodArticuloBono;
  std::string ArticuloBono;
  double MaxBono = 0;
  double Numero = 0;
  std::string Observaciones;

  double UsosLibres() const { return MaxBono - Numero; }
};

// The first row of the card `codigo` (cut to kLargoCodigoBono); nothing
// when there is none. The command's record set is closed again. Errors of
// the statement reach the caller.
std::optional<TarjetaBono> ExisteBono(Programa& p, const std::string& codigo);

// Why a card may not be used on the line: the first test failed, in this
// order.
enum class FalloBono {
  kNinguno,
  kCaducada,  // Caduca and FechaCaduca before today (today is still valid)
  kFamilia,   // a family card, the article of another family
  kArticulo,  // an article card, another article
  kSinUsos,   // Numero + Cantidad above MaxBono (equal is allowed)
};

// The tests of the card against the line of `d`. The scope test reads the
// line's article (Articulo); an article that is missing belongs to no
// family. Errors of the statement reach the caller.
FalloBono ValidaBono(Programa& p, const DatosBuscaCodigoBono& d, const TarjetaBono& t);

// The scope test: false in consult-only mode; a family card covers the
// article whose CodigoFamilia is `ambito`, an article card the article
// whose code equals it (case-sensitive).
bool CoincideArticuloBono(Programa& p, const DatosBuscaCodigoBono& d, const std::string& codigo,
                          const std::string& ambito, bool familia);

// The system's message for a refusal, with the code as typed or read: for
// kSinUsos the uses left are the card's (MaxBono - Numero).
std::string TextoFalloBono(FalloBono fallo, const std::string& codigo, const TarjetaBono& t);

// Whether a refusal is told in the whole-table loops, and whether the
// focus goes back to the code box after it (check / apply).
bool FalloAvisadoEnDocumento(FalloBono fallo);
bool FalloDevuelveFoco(FalloBono fallo, bool aplicando);

// The use of the card `codigo` on the line of `d`, in one transaction on
// Connection1: the counter raised by Cantidad where that keeps it within
// MaxBono (kActualizaPuntosBono), the use record (AgregaMovBono: the line
// article's Descripcion and Codigo, or the line's own when the article is
// missing; Cantidad; the code; Documento; today "DD/MM/YY" and now "HH:MM";
// the acting operator's name; "Sin Observaciones"; the table's operator),
// and the line of table Mesa changed (unit price Punitario, amount 0,
// description kMarcaBono + Producto, quantity, group and modifiers as they
// are) and marked sent to the kitchen. Returns kNinguno once committed.
// When the counter has no room left (another till took the last uses
// since the card was read) it rolls back and returns kSinUsos with `t`
// read again, everything as it was. A line no longer in the store raises
// Error(kApplicationDefined); that and any other failure roll back and
// reach the caller.
FalloBono AplicaBonoLinea(Programa& p, const DatosBuscaCodigoBono& d, const std::string& codigo,
                          TarjetaBono& t);

#endif  // ZOV_EDITOR_BONOS_TARJETA_H_
