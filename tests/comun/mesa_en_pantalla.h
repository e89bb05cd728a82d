#ifndef ZOV_TESTS_COMUN_MESA_EN_PANTALLA_H_
#define ZOV_TESTS_COMUN_MESA_EN_PANTALLA_H_

#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "data/sesion_venta.h"

// A table on the sales screen: the demo restaurant of db/demo (built once
// per test program and copied for each fixture) on a main database of
// either layout (InstalacionLineas: the Access line tables of 12 and 15),
// tables made current through cambiomesa over lines put in the line store
// (Abre), never by assigning the session's fields; the main window
// made and loaded as in a running program, the sales session at hand and
// the grid's slots recording their calls. Connection1 starts as the print
// station's cycle leaves it between two cycles (released), and the
// fixture's own statements (Sql, Valor, Linea) leave it as they found it.
class MesaEnPantalla {
 public:
  explicit MesaEnPantalla(Dialecto dialecto = Dialecto::kSqlServer);

  // Releases Connection1 as the station's cycle does (LiberaConexion): a
  // road that a test made run before the one it tests opened it again.
  void ComoLaDejaLaEstacion();

  Programa& p() { return inst_.p(); }
  InstalacionLineas& inst() { return inst_; }
  SesionVenta& s();

  // A line of the table with the code, quantity and unit price (regional
  // texts), its amount their product; other fields as LineaEjemplo. Its
  // number.
  std::string Linea(const std::string& mesa, const std::string& codigo,
                    const std::string& cantidad = "1", const std::string& punitario = "2,5",
                    const std::string& tipo = "N");
  // A line of the table with the fields of `linea` that the store keeps
  // (Fecha and Hora from FechaHora "dd/mm/yyyy-hh:mm:ss" when it holds
  // one, else the test's day); its number.
  std::string Guarda(const std::string& mesa, const LineaPedido& linea);
  // Makes the table current as the sales screen does (cambiomesa); the
  // connection is left released, as the station leaves it.
  void Abre(const std::string& mesa);
  // Stores the lines in order and makes the table current: LineasMesa then
  // holds them at 1 to n, under the store's numbers.
  void Abre(const std::string& mesa, const std::vector<LineaPedido>& lineas);
  // Makes the table current with only the lines a close order names
  // ("quantity#nlinea" each), as the print station loads it for the order.
  void AbreConLineasDeOrden(const std::string& mesa, const std::vector<std::string>& lineas_orden);

  // Plain SQL of the dialect in use, not recorded; its rows.
  platform::Recordset Consulta(const std::string& sql,
                               const std::vector<platform::Variant>& valores = {});
  void Sql(const std::string& sql, const std::vector<platform::Variant>& valores = {});
  // One column of one row as text, "Null" for Null.
  std::string Valor(const std::string& sql, const std::vector<platform::Variant>& valores = {});
  // Every row, its fields joined by "|" ("Null" for Null), each row ended
  // by "\n".
  std::string Filas(const std::string& sql, const std::vector<platform::Variant>& valores = {});

  // The message list, oldest first, and today's daily log, both since the
  // fixture was made.
  std::vector<std::string> Mensajes();
  std::vector<std::string> Log();

  // The calls of the slots Cargagrid and Colocacursor, in order.
  std::vector<std::string> llamadas;

 private:
  bool Liberada();

  InstalacionLineas inst_;
  size_t mensajes_antes_ = 0;
  size_t log_antes_ = 0;
};

// The line store's values of `linea` as a line of `mesa`, the fields Guarda
// keeps, for a program over a catalog of its own (InsertarLineaMesa).
ValoresLineaMesa ValoresGuardados(const std::string& mesa, const LineaPedido& linea);

// The codes of LineasMesa[1..].
std::vector<std::string> Codigos(const MesaEnCurso& s);

#endif  // ZOV_TESTS_COMUN_MESA_EN_PANTALLA_H_
