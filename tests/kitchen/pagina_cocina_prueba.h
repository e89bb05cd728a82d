#ifndef ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/comanda_cocina_programa.h"
#include "platform/page_printer_recording.h"
#include "salesrules/para_llevar.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/mesa_prueba.h"

using LineaPaginaPrueba = LineaMesaPrueba;

// Table 12 "Mesa 12" on the "Terraza", order 340, waiter 3 (Íñigo), two
// diners, made current through cambiomesa over its stored lines; the
// courses "1" PRIMEROS and "2" SEGUNDOS; modifiers 3 "Sin sal" and 4 "Poco
// hecho"; articles ART (no kitchen text), MENU (kitchen text "MENÚ DEL
// DÍA") and SOPA (kitchen text "varios"). The page printer COCINA (80 mm
// roll) is installed and current. The clock reads 10:30 of 15/12/2026. The
// fixture and each line it adds leave the main connection released, as the
// station's cycle leaves it.
class PaginaCocinaPrueba : public ::testing::Test {
 protected:
  PaginaCocinaPrueba() {
    PreparaMaestrosMesa12(
        base_, {{3, "Sin sal"}, {4, "Poco hecho"}},
        {{"ART", "Artículo", ""}, {"MENU", "Menú", "MENÚ DEL DÍA"}, {"SOPA", "Sopa", "varios"}});
    mesa_.Prepara("Terraza");
    grabacion().AddPrinter("COCINA");
    p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("COCINA");
    base_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  platform::PrinterRecording& grabacion() { return base_.prueba().grabacion(); }

  // Stores the lines and makes the table current again over them.
  void Agrega(const LineaPaginaPrueba& l) { AgregaLineas({l}); }
  void AgregaLineas(const std::vector<LineaPaginaPrueba>& lineas) { mesa_.Agrega(Datos(lineas)); }
  // The table holds only these lines.
  void CambiaLineas(const std::vector<LineaPaginaPrueba>& lineas) { mesa_.Cambia(Datos(lineas)); }
  static std::vector<DatosLineaMesa> Datos(const std::vector<LineaPaginaPrueba>& lineas) {
    std::vector<DatosLineaMesa> datos;
    for (const LineaPaginaPrueba& l : lineas) datos.push_back(DatosDe(l));
    return datos;
  }

  // The current table's slip for `lugar` as the send hands it to its
  // writer, and the program's answers to the writer's requests.
  ComandaCocina Comanda(const std::string& lugar = "COCINA", bool reenvio = false) {
    return ComandaCocinaDe(p(), lugar, ParaLlevarDe(p()), reenvio);
  }
  ServiciosComanda& servicios() { return servicios_; }

  // Marks where the drawing of the next call begins.
  void Marca() { desde_ = grabacion().Described("COCINA").size(); }
  // What COCINA drew since the mark: texts, rules and ends of document, as
  // the recording describes them.
  std::vector<std::string> Dibujo() { return DibujoDesde(grabacion(), "COCINA", desde_); }
  // Only the texts since the mark, without position and font.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const std::string& d : Dibujo()) {
      if (d.rfind("text ", 0) == 0) textos.push_back(TextoDibujado(d));
    }
    return textos;
  }
  // The drawing of the first text since the mark that holds `parte`; ""
  // when none does.
  std::string Texto(const std::string& parte) {
    for (const std::string& d : Dibujo()) {
      if (d.rfind("text ", 0) == 0 && d.find(parte) != std::string::npos) return d;
    }
    return "";
  }
  size_t Documentos() { return grabacion().DocumentsOf("COCINA").size(); }

  EstacionPrueba base_;
  Mesa12Cocina mesa_{base_};
  ServiciosComandaPrograma servicios_{base_.p()};

 private:
  size_t desde_ = 0;
};

#endif  // ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_
