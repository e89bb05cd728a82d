#ifndef ZOV_DATA_LINEA_PEDIDO_H_
#define ZOV_DATA_LINEA_PEDIDO_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Programa;

// One order line of a table in memory. The fields that have a column in the
// line store carry the column's name; MarcaProceso, DescripcionTactil,
// EnOferta, RecargoImporte and Recargo have none. Copies duplicate every
// text.
struct LineaPedido {
  // "PROCESADO" once a tariff offer has re-priced the line, else empty.
  std::string MarcaProceso;
  // Course group; "0" when the line has none.
  std::string Grupo;
  // The line's number in the line store: the key of its updates and
  // deletes.
  std::string Nlinea;
  // Preparation place code or codes; "0" for none.
  std::string LugarPreparacion;
  std::string CodigoFamilia;
  std::string Codigo;
  std::string DescripcionTactil;
  std::string Descripcion;
  double Cantidad = 0;
  double Punitario = 0;
  // The line amount, as stored.
  double Precio = 0;
  // Modifier codes; 0 for none.
  int16_t Calificador1 = 0;
  int16_t Calificador2 = 0;
  int16_t Calificador3 = 0;
  int16_t Calificador4 = 0;
  int16_t Calificador5 = 0;
  std::string Operador;
  // The article-type letter.
  std::string TipoArticulo;
  // VAT rate in percent.
  double IvaArticulo = 0;
  int32_t Puntos = 0;
  // The line takes part in an applied offer.
  bool EnOferta = false;
  // The line has been sent to the kitchen.
  bool Cocina = false;
  // The stored date as text, "-", the stored time as "hh:mm".
  std::string FechaHora;
  double RecargoImporte = 0;
  double Recargo = 0;
  // A menu dish's price with the menu's increment, while it waits in a
  // course slot; the line store keeps no such column.
  double PrecioIncrementoMenu = 0;
};

// The line's five modifier codes in order, 0 for none.
inline std::array<int16_t, 5> CalificadoresDe(const LineaPedido& l) {
  return {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5};
}

// The installation-wide settings the data layer reads; the reading of the
// global parameters fills them ("S" is on), all off until then.
struct AjustesGlobalesDatos {
  explicit AjustesGlobalesDatos(Programa&) {}

  // BOTONCOCINA: the kitchen key is shown; kitchen information lines are
  // deleted only while it is on.
  bool BotonCocina = false;
  // PEDIDOS: customer orders are in use; parking writes with the order
  // number.
  bool PedidosActivos = false;
  // ORDENACION_DTACTIL: article keys are ordered by their touch description.
  bool OrdenacionDtactil = false;
  // ORDERNA_OPERADORES: the operators are ordered by name.
  bool OrdernaOperadores = false;
};

#endif  // ZOV_DATA_LINEA_PEDIDO_H_
