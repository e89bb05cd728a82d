/*
 * Lets a test write print orders, run the station's pass over them and see what was asked for,
 * without a real collection. A test calls Orden, then Pasa, and then looks at hechas_, at the
 * order's Impreso flag or at the Panel lines. The close and room roads are handed a claim that
 * marks the order in the database, and they call it unless marcar_en_venta_ was turned off
 * beforehand. hechas_ keeps its entries from one pass to the next, so a later comparison sees the
 * earlier ones too.
 */
#ifndef ZOV_TESTS_ORDENES_EJECUTOR_ORDENES_PRUEBA_H_
#define ZOV_TESTS_ORDENES_EJECUTOR_ORDENES_PRUEBA_H_

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "data/mesa_en_curso.h"
#include "ordenes/ordenes_impresion.h"
#include "platform/controls_text.h"
#include "station/ciclo_panel.h"

// The demo restaurant on the station's screen, with roads that record what
// the orders asked of them; the station serves every zone.
class EjecutorOrdenes : public ::testing::Test {
 protected:
  EjecutorOrdenes() {
    rutas_.Preticket = [this](MesaEnCurso& mesa) {
      hechas_.push_back("preticket " + mesa.MesaActual() + " " +
                        std::to_string(mesa.LineasMesa.Cuantas()));
    };
    rutas_.CierraMesa = [this](MesaEnCurso& mesa, const OrdenCierre& o,
                               const std::function<bool()>& marca) {
      // Table 5 with one line loaded, customer 7 and an empty second form gives "cierra 5 1 7
      // CON/TAR/ T caja 4".
      hechas_.push_back("cierra " + mesa.MesaActual() + " " +
                        std::to_string(mesa.LineasMesa.Cuantas()) + " " + o.Clientes + " " +
                        o.FormaPago + "/" + o.FormaPago1 + "/" + o.FormaPago2 + " " +
                        o.TipoDocumento + " caja " + o.Caja);
      orden_ = o;
      if (marcar_en_venta_) marca();
      // Looks at the newest order in the table, which is the one being closed only if the test
      // wrote no other after it.
      marcada_en_la_venta_ = Impreso(Valor("select max(nlinea) from ordenesimpresion")) == "1";
      // No sale of its own committed the claim: the station marks the order.
      return false;
    };
    rutas_.DameHuespedHabitacion = [](int16_t habitacion, int16_t huesped) {
      return "HUESPED " + std::to_string(habitacion) + "-" + std::to_string(huesped);
    };
    rutas_.CierraHabitacion = [this](MesaEnCurso& mesa, const OrdenCargoHabitacion& c,
                                     const std::function<bool()>& marca) {
      // Has to be read before the claim: the entry ends in the flag before and after, so "marcada
      // 01" shows that the claim did the marking.
      const std::string antes = Impreso(Valor("select max(nlinea) from ordenesimpresion"));
      if (marcar_en_venta_) marca();
      hechas_.push_back("habitacion " + mesa.MesaActual() + " " + c.Habitacion + " " +
                        c.Departamento + " " + c.Posicion + " " + c.NombreHuesped + " marcada " +
                        antes + Impreso(Valor("select max(nlinea) from ordenesimpresion")));
    };
  }

  Programa& p() { return m_.p(); }
  std::string Valor(const std::string& sql) { return m_.Valor(sql); }

  // An order as another terminal writes it; its nlinea.
  std::string Orden(const std::string& nmesa, const std::string& tipo,
                    const std::string& mas_columnas = "", const std::string& mas_valores = "") {
    // The extra columns and values are appended as they stand, so each text must begin with a
    // comma and both must name the same number of fields.
    m_.Sql("insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja" + mas_columnas +
           ") values (" + nmesa + ", 0, " + tipo + ", 4" + mas_valores + ")");
    return Valor("select max(nlinea) from ordenesimpresion");
  }
  // The order's Impreso flag as "1" or "0".
  std::string Impreso(const std::string& nlinea) {
    const std::string v = Valor("select impreso from ordenesimpresion where nlinea = " + nlinea);
    // Any other text is passed on unchanged, so that a failed comparison shows it.
    return v == "True" ? "1" : v == "False" ? "0" : v;
  }
  std::vector<std::string> Panel() {
    std::vector<std::string> r;
    platform::ListBox& l = ListaPanel(p());
    for (int32_t i = 0; i < l.ListCount(); ++i) r.push_back(l.List(i));
    return r;
  }
  // Leaves the screen as the station does after a pass, so that several calls in a row behave like
  // successive cycles.
  void Pasa() {
    EjecutaOrdenesImpresion(p(), rutas_);
    m_.ComoLaDejaLaEstacion();
  }

  MesaEnPantalla m_;
  RutasOrdenImpresion rutas_;
  std::vector<std::string> hechas_;
  // Set to false, the close road returns without claiming, and the pass itself then has to mark
  // the order.
  bool marcar_en_venta_ = true;
  bool marcada_en_la_venta_ = false;
  // The last close order handed to its road.
  OrdenCierre orden_;
};

// Finds `t` anywhere inside an entry, so a test can look for part of a log line without knowing
// the rest.
inline bool Contiene(const std::vector<std::string>& v, const std::string& t) {
  for (const std::string& x : v) {
    if (x.find(t) != std::string::npos) return true;
  }
  return false;
}

#endif  // ZOV_TESTS_ORDENES_EJECUTOR_ORDENES_PRUEBA_H_
