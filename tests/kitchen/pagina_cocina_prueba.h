#ifndef ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "platform/page_printer_recording.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"

// One line of the current table: an unsent plain article of the kitchen,
// first course, unless told otherwise.
struct LineaPaginaPrueba {
  std::string descripcion;
  std::string grupo = "1";
  std::string tipo = "N";
  std::string lugar = "COCINA";
  bool enviada = false;
  std::string codigo = "ART";
  double cantidad = 1;
  int16_t calificador1 = 0;
  int16_t calificador2 = 0;
};

// Table 12 "Mesa 12" on the "Terraza", order 340, waiter 3 (Íñigo), two
// diners; the courses "1" PRIMEROS and "2" SEGUNDOS; modifiers 3 "Sin sal"
// and 4 "Poco hecho"; articles ART (no kitchen text), MENU (kitchen text
// "MENÚ DEL DÍA") and SOPA (kitchen text "varios"). The page printer
// COCINA (80 mm roll) is installed and current. The clock reads 10:30 of
// 15/12/2026.
class PaginaCocinaPrueba : public ::testing::Test {
 protected:
  PaginaCocinaPrueba() {
    base_.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
    base_.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo) VALUES (?, ?, ?, ?)",
                  {"3", "Íñigo", "SINFOTO", true});
    base_.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?), (?, ?)",
                  {3, "Sin sal", 4, "Poco hecho"});
    base_.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
        "TextoImpresoraRemota) VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)",
        {"ART", "Artículo", "Artículo", "", "MENU", "Menú", "Menú", "MENÚ DEL DÍA", "SOPA", "Sopa",
         "Sopa", "varios"});
    SesionVenta& s = sesion();
    s.MesaActual = "12";
    s.DefinicionMesaActual = "Mesa 12";
    s.LugarServicio = "Terraza";
    s.OperadorMesa = "3";
    s.ComensalesMesa = "2";
    s.LineasMesa.resize(1);
    p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}, {"2", "SEGUNDOS", "0"}};
    grabacion().AddPrinter("COCINA");
    p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("COCINA");
  }

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  platform::PrinterRecording& grabacion() { return base_.prueba().grabacion(); }

  // Appends the line to LineasMesa and to the line store.
  void Agrega(const LineaPaginaPrueba& l) {
    base_.Ejecuta(
        "INSERT INTO mesas (NMESA, CODIGO, DESCRIPCION, Cantidad, GRupo, Lugarpreparacion, "
        "cocina, impreso, TipoArticulo) VALUES ('12', ?, ?, ?, ?, ?, ?, 0, ?)",
        {l.codigo, l.descripcion, l.cantidad, l.grupo, l.lugar, l.enviada, l.tipo});
    LineaPedido linea;
    linea.Nlinea = base_.Consulta("select max(Nlinea) from mesas")[0][0];
    linea.Codigo = l.codigo;
    linea.Descripcion = l.descripcion;
    linea.Cantidad = l.cantidad;
    linea.Grupo = l.grupo;
    linea.LugarPreparacion = l.lugar;
    linea.TipoArticulo = l.tipo;
    linea.Cocina = l.enviada;
    linea.Calificador1 = l.calificador1;
    linea.Calificador2 = l.calificador2;
    sesion().LineasMesa.push_back(linea);
  }
  void AgregaLineas(const std::vector<LineaPaginaPrueba>& lineas) {
    for (const LineaPaginaPrueba& l : lineas) Agrega(l);
  }

  // Marks where the drawing of the next call begins.
  void Marca() { desde_ = grabacion().Described("COCINA").size(); }
  // What COCINA drew since the mark: texts, rules and ends of document, as
  // the recording describes them.
  std::vector<std::string> Dibujo() {
    const std::vector<std::string> todo = grabacion().Described("COCINA");
    std::vector<std::string> dibujo;
    for (size_t i = desde_; i < todo.size(); ++i) {
      if (todo[i].rfind("text ", 0) == 0 || todo[i].rfind("line ", 0) == 0 ||
          todo[i].rfind("end doc", 0) == 0) {
        dibujo.push_back(todo[i]);
      }
    }
    return dibujo;
  }
  // Only the texts since the mark, without position and font.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const std::string& d : Dibujo()) {
      if (d.rfind("text ", 0) != 0) continue;
      const size_t comilla = d.find('"');
      textos.push_back(d.substr(comilla + 1, d.size() - comilla - 2));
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

 private:
  size_t desde_ = 0;
};

#endif  // ZOV_TESTS_KITCHEN_PAGINA_COCINA_PRUEBA_H_
