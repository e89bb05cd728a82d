#ifndef ZOV_DATA_LINEAS_MESA_H_
#define ZOV_DATA_LINEAS_MESA_H_

#include <array>
#include <cstdint>
#include <string>

class Programa;
struct MesaEnCurso;

// The order-line store of the open tables: the writes. On SQL Server
// (EsSqlServer) every table's lines are rows of `mesas`, told apart by
// NMESA; on Access each table has a line table of its own named by its code
// (TablaLineasPorMesa, which refuses a code that is not all digits). Every
// routine runs one statement on Connection1, with no transaction; the
// callers' values are bound, never written into the SQL text. Except
// BorrarOrdenesCocina, every error (a lost connection, a refused statement,
// a value that does not convert) reaches the caller, with the store as the
// statement left it.

// The 24 values of a new line, the columns in alphabetical order, as texts
// the way the callers hold them: numbers in the regional format ("1,5"),
// flags "-1" or "0", Fecha "DD/MM/YY" and Hora "hh:mm:ss".
struct ValoresLineaMesa {
  std::string AceleraBorrado = "0";
  std::string Caja;
  std::array<std::string, 5> Calificador{"0", "0", "0", "0", "0"};
  std::string Cantidad;
  std::string Cocina = "0";
  std::string Codigo;
  std::string CodigoFamilia;
  std::string Descripcion;
  std::string Fecha;
  std::string Grupo;
  std::string Hora;
  std::string Impreso = "0";
  std::string IvaArticulo;
  std::string LugarPreparacion;
  // The restaurant table's code.
  std::string NMESA;
  std::string Operador;
  std::string Precio;
  std::string Punitario;
  std::string TipoArticulo;
  std::string puntos = "0";
};

// Inserts one line and returns its number (Nlinea), the identity the
// store gave this very insert (@@IDENTITY of the connection, read right
// after it), so a line another till inserts at the same moment is never
// taken for it. On SQL Server AceleraBorrado is always
// written false; Cantidad, IvaArticulo, Precio and Punitario go through
// NumeroSql (its type mismatch for a non-number reaches the caller). On
// Access the stored command PruebasDeInsercion gets the table's insert as
// its text and runs with the 24 values, converted as Jet converts text
// parameters (ValorColumna). A modifier code that is not a whole number
// raises Error(kTypeMismatch), and a Cantidad, Punitario or Precio beyond
// the till's bound (core/limite_importe.h) Error(kOverflow) naming it
// ("Cantidad fuera de limites (1e+20)"), before any statement runs.
std::string InsertarLineaMesa(Programa& p, const ValoresLineaMesa& valores);

// The columns ModificarLineaMesa may change; an empty text leaves its
// column unchanged.
struct CambiosLineaMesa {
  std::string Punitario;
  std::string Cantidad;
  std::string Precio;
  std::string Descripcion;
  std::string Grupo;
  std::array<std::string, 5> Calificador;
};

// Changes the given columns of line `nlinea` of the table, in the order
// Punitario, Cantidad, Precio, Descripcion, Grupo, Calificador1..5, and
// returns the rows it changed: 0 when the table no longer has the line
// (another till took it since it was read). With no column given the
// statement is refused by the database and its error reaches the caller.
// Numbers, and the bound of Punitario, Cantidad and Precio, as in
// InsertarLineaMesa.
[[nodiscard]] int64_t ModificarLineaMesa(Programa& p, const std::string& mesa,
                                         const CambiosLineaMesa& cambios,
                                         const std::string& nlinea);

// Sets TipoArticulo to "O" (a timed line whose clock was stopped) on one
// line.
void MarcarLineaTipoO(Programa& p, const std::string& mesa, const std::string& nlinea);

// Sets Cocina (sent to the kitchen) or Impreso (printed) to the flag on one
// line, or on every line of the table when nlinea is the empty text.
void MarcarLineaCocina(Programa& p, const std::string& mesa, bool marca, const std::string& nlinea);
void MarcarLineaImpresa(Programa& p, const std::string& mesa, bool marca,
                        const std::string& nlinea);

// Sets Operador on one line, or on every line of the table when nlinea is
// the empty text. The operator code is a whole number (EnteroSql).
void CambiarOperadorLineas(Programa& p, const std::string& mesa, const std::string& operador,
                           const std::string& nlinea);

// Only while BotonCocina is on and QuitaLineasTipoI found (and removed from
// LineasMesa) lines of type "I": deletes the table's type "I" lines from
// the store. Callers pass MesaActual. Traps every error: logs "Fallo
// BorrarOrdenesCocina  " and the description, and returns.
void BorrarOrdenesCocina(Programa& p, const std::string& mesa);
// The same for the table at work `m` (the screen's own is SesionVenta).
void BorrarOrdenesCocina(Programa& p, MesaEnCurso& m, const std::string& mesa);

// Deletes one line and returns the rows it deleted: 0 when the table no
// longer has the line, which is no error here.
[[nodiscard]] int64_t BorrarLineaMesa(Programa& p, const std::string& mesa,
                                      const std::string& nlinea);

// Deletes the lines by their numbers in one statement and returns the rows
// it deleted: fewer than asked when the table no longer has some.
[[nodiscard]] int64_t BorrarLineasDeMesa(Programa& p, const std::string& mesa,
                                         const std::vector<std::string>& nlineas);

// For a caller to whom the line must still be there: after its
// ModificarLineaMesa or BorrarLineaMesa touched `filas` rows, raises
// Error(kNoCurrentRecord) "La linea N ya no esta en la mesa M" when it
// touched none, as reading a line that is gone does, so the caller's
// transaction is undone and its report tells of a line taken elsewhere.
void ExigeLineaTocada(int64_t filas, const std::string& mesa, const std::string& nlinea);

// Deletes the table's lines not yet printed.
// Only tests call it: deleting a whole table deletes exactly the lines it read,
// one by one (BorrarTodoMesa), so a line another till adds meanwhile stays.
void BorrarLineasNoImpresas(Programa& p, const std::string& mesa);
// Deletes every line of the table except those of type "E" (card top-ups).
// Only tests call it, as BorrarLineasNoImpresas.
void BorrarLineasSalvoTipoE(Programa& p, const std::string& mesa);
// Deletes every line of the table.
void BorrarLineasMesa(Programa& p, const std::string& mesa);

#endif  // ZOV_DATA_LINEAS_MESA_H_
