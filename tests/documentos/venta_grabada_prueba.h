#ifndef ZOV_TESTS_DOCUMENTOS_VENTA_GRABADA_PRUEBA_H_
#define ZOV_TESTS_DOCUMENTOS_VENTA_GRABADA_PRUEBA_H_

#include <string>
#include <vector>

#include "masterdata/maestros_prueba.h"

// One recorded sale of the open day: header and lines.
struct VentaGrabada {
  std::string documento = "TA0000000000042";
  std::string numero = "42";
  double importe = 19;
  double iva = 0;
  double base = 19;
  double descuento = 0;
  double importe_descuento = 0;
  std::string cliente = "0";
  std::string forma = "CON";
  std::string forma1 = "";
  std::string forma2 = "";
  double importe1 = 0, importe2 = 0;
  std::string cod_impresion = "0";
  int num_impresion = 0;
  // Code, description, quantity, amount as recorded, VAT, type.
  struct Linea {
    std::string codigo, descripcion;
    double cantidad, numerico, iva;
    std::string tipo = "N";
    double recargo_importe = 0;
  };
  std::vector<Linea> lineas = {
      {"Cañ", "Caña", 2, 3, 10}, {"Men", "Menú día", 1, 12, 10}, {"Vin", "Vino", 0.5, 4, 21}};
};

// Writes the sale into VentasSinZeta and LineasVentasSinZeta: table 5,
// 4 diners, operator 3, till 1, 15/12/2026 10:30, series A.
void Graba(BaseMaestros& b, const VentaGrabada& v);

#endif  // ZOV_TESTS_DOCUMENTOS_VENTA_GRABADA_PRUEBA_H_
