#ifndef ZOV_TESTS_KEYBOARD_MESA_GUARDADA_H_
#define ZOV_TESTS_KEYBOARD_MESA_GUARDADA_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "platform/regional_format.h"
#include "tables/mesa_actual.h"

// The columns of the tables' headers (DefMesas and their places) that
// making a table current reads as text or as a switch, where a bare row
// left them Null: no waiter ("0"), no description or tariff (""), neither
// open nor printed nor changed.
inline void CompletaCabecerasMesas(Programa& p) {
  platform::Connection& c = DE(p).Connection1();
  c.Execute(
      "UPDATE DefMesas SET Operador = COALESCE(Operador, '0'), "
      "Descripcion = COALESCE(Descripcion, ''), MesaAbierta = COALESCE(MesaAbierta, 0), "
      "Impreso = COALESCE(Impreso, 0), Modificado = COALESCE(Modificado, 0)");
  c.Execute(
      "UPDATE LugaresServicios SET Tarifa = COALESCE(Tarifa, ''), "
      "TarifaNocturna = COALESCE(TarifaNocturna, ''), "
      "TarifaFinSemana = COALESCE(TarifaFinSemana, ''), "
      "TarifaFestivo = COALESCE(TarifaFestivo, '')");
}

// Table 12 at place "1", "Sala", whose prices include VAT, waited by
// `operador`, with its header complete.
inline void MesaDoceEnSala(Programa& p, const std::string& operador = "0") {
  platform::Connection& c = DE(p).Connection1();
  c.Execute("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('1', 'Sala', 1)");
  c.Execute("INSERT INTO DefMesas (nMesa, Lugar, Operador) VALUES (12, '1', ?)", {operador});
  CompletaCabecerasMesas(p);
}

// A line of the table in the store: one unit of `codigo` at 2 euros, an
// ordinary line of family 01 written at 10:00 of the test day by waiter 4.
inline ValoresLineaMesa LineaGuardada(const std::string& mesa, const std::string& codigo) {
  ValoresLineaMesa v;
  v.Caja = "1";
  v.Cantidad = "1";
  v.Codigo = codigo;
  v.CodigoFamilia = "01";
  v.Descripcion = "Articulo " + codigo;
  v.Fecha = "15/12/26";
  v.Grupo = "0";
  v.Hora = "10:00:00";
  v.IvaArticulo = "10";
  v.LugarPreparacion = "1";
  v.NMESA = mesa;
  v.Operador = "4";
  v.Precio = "2";
  v.Punitario = "2";
  v.TipoArticulo = "N";
  return v;
}

// The fields of `l` that the store keeps, as a line of the table; the
// family and waiter of LineaGuardada where `l` has none, FechaHora
// "dd/mm/yyyy-hh:mm:ss" giving the date and time, else 10:00 of the test
// day.
inline ValoresLineaMesa GuardadaDe(const std::string& mesa, const LineaPedido& l) {
  ValoresLineaMesa v = LineaGuardada(mesa, l.Codigo);
  v.Cantidad = platform::CStr(l.Cantidad);
  if (!l.CodigoFamilia.empty()) v.CodigoFamilia = l.CodigoFamilia;
  v.Descripcion = l.Descripcion;
  v.Grupo = l.Grupo;
  v.IvaArticulo = platform::CStr(l.IvaArticulo);
  v.LugarPreparacion = l.LugarPreparacion;
  if (!l.Operador.empty()) v.Operador = l.Operador;
  v.Precio = platform::CStr(l.Precio);
  v.Punitario = platform::CStr(l.Punitario);
  v.TipoArticulo = l.TipoArticulo;
  v.puntos = std::to_string(l.Puntos);
  v.Cocina = l.Cocina ? "1" : "0";
  const int16_t calificadores[] = {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4,
                                   l.Calificador5};
  for (size_t i = 0; i < 5; ++i) v.Calificador[i] = std::to_string(calificadores[i]);
  if (l.FechaHora.find('-') == 10) {
    v.Fecha = l.FechaHora.substr(0, 6) + l.FechaHora.substr(8, 2);
    v.Hora = l.FechaHora.substr(11);
  }
  return v;
}

// Stores the lines in order and makes the table current as the sales
// screen does (cambiomesa), so LineasMesa holds what the store holds for
// it; the numbers the store gave the lines.
inline std::vector<std::string> AbreMesaGuardada(Programa& p, const std::string& mesa,
                                                 const std::vector<ValoresLineaMesa>& lineas = {}) {
  std::vector<std::string> numeros;
  for (const ValoresLineaMesa& v : lineas) numeros.push_back(InsertarLineaMesa(p, v));
  cambiomesa(p, mesa);
  return numeros;
}

#endif  // ZOV_TESTS_KEYBOARD_MESA_GUARDADA_H_
