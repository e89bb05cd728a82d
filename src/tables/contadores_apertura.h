#ifndef ZOV_TABLES_CONTADORES_APERTURA_H_
#define ZOV_TABLES_CONTADORES_APERTURA_H_

#include <string>

class Programa;

// A table counts as open from its first article: the article entry calls
// AbreMesaSiCerradaEnBase before each article, which opens it when the
// database holds it closed.

// Stamps MesaActual's DefMesas row (stored command ContadoresDeMesa):
// Avisado off, Fecha today ("DD/MM/YY"), Hora the present "HH:MM",
// MesaAbierta on and HoraFin "SinHora", whatever the row held; when a
// waiter has been chosen at the screen, the row's Operador becomes
// OperadorMesa too. An error is logged as "PonerContadoresDeMesaAbierta"
// and its description; the row stays as it was.
void PonerContadoresDeMesaAbierta(Programa& p);

// The same stamps on the table `mesa`'s row, its errors reaching the
// caller: for a road that opens a table in the transaction that puts its
// first lines on it.
void AbreMesaEnBase(Programa& p, const std::string& mesa);

// Posted on the panel's list, after "Mesa " and the table's code, when a
// line is typed on a table another terminal closed since this screen
// loaded it.
inline constexpr char kAvisoMesaCerradaFuera[] = " cerrada en otro terminal: se abre de nuevo";

// The opening before an article is entered on MesaActual, as the database
// holds the table, not as this screen's copy shows it: when its DefMesas
// row is not open, or the store holds no line of it, it is stamped open
// (PonerContadoresDeMesaAbierta). When the store holds no line while
// LineasMesa still shows some, another terminal collected or closed the
// table: first the screen reads it again (AbrirMesa, CargarMesa, the grid
// and its cursor), so the article goes onto the fresh table and its
// header, and "Mesa " + the code + kAvisoMesaCerradaFuera goes on the
// panel's list. A read that fails is logged as "AbreMesaSiCerradaEnBase"
// and the description, and the screen's copy decides as before: an empty
// copy opens the table. `al_grabar`: called again as the line is stored,
// after the entry's own opening: a table the database holds open while
// the screen's copy is still empty is the one the entry just opened, and
// is not stamped again (its header, the end time of a timed article
// included, stays as the entry left it).
void AbreMesaSiCerradaEnBase(Programa& p, bool al_grabar = false);

// Whether the line store holds a line of the table, as the database holds
// it now. Errors reach the caller.
bool LineasEnBase(Programa& p, const std::string& mesa);

// The text before its first "-", without surrounding blanks (the date of a
// line's FechaHora); the whole text, trimmed, when it has none.
// Only tests call it: no road of this program reads a line's date this way.
std::string CalculaLaHoraProducto(const std::string& texto);

#endif  // ZOV_TABLES_CONTADORES_APERTURA_H_
