#ifndef ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "platform/raw_spooler.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/salidas_impresora.h"

// Bytes of a print mode (ESC ! n) and of a line with its CR LF.
inline std::string M(int n) { return std::string{'\x1b', '!', static_cast<char>(n)}; }
inline std::string L(const std::string& texto) { return texto + "\r\n"; }

// One line of the current table: an unsent plain article of place COCINA,
// first course, unless told otherwise.
struct LineaVenta {
  std::string descripcion = "";
  std::string grupo = "1";
  std::string lugar = "COCINA";
  double cantidad = 1;
  std::string tipo = "N";
  bool enviada = false;
  std::string codigo = "ART";
  int16_t calificador = 0;
  // The touch description, when it is not the description.
  std::string tactil = "";
};

// Table 12 "Mesa 12" on the terrace with order 340, waiter 3 (Íñigo), two
// diners, the courses "1" PRIMEROS and "2" SEGUNDOS, the modifier 3 "Sin
// sal", the article MENU whose kitchen text is "MENÚ DEL DÍA"; the kitchen
// printer on the port LPT1 and the raw queue COCINA of a folder spooler.
// Of the head only the place's name is on, and no line is fed before the
// cut but those every slip feeds, so each test turns on what it is about.
class ComandaVentaPrueba : public ::testing::Test {
 protected:
  ComandaVentaPrueba() {
    base_.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
    base_.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo) VALUES (?, ?, ?, ?)",
                  {"3", "Íñigo", "SINFOTO", true});
    base_.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?)", {3, "Sin sal"});
    base_.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
        "TextoImpresoraRemota) VALUES (?, ?, ?, ?), (?, ?, ?, ?)",
        {"ART", "Artículo", "Artículo", "", "MENU", "Menú", "Menú", "MENÚ DEL DÍA"});
    PreparaMesa();
    std::filesystem::create_directories(Colas() + "/COCINA");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(Colas());
  }

  Programa& p() { return base_.p(); }

  // The table, the courses and the settings of the fixture.
  void PreparaMesa() {
    SesionVenta& s = sesion();
    s.MesaActual = "12";
    s.DefinicionMesaActual = "Mesa 12";
    s.LugarServicio = "Terraza";
    s.OperadorMesa = "3";
    s.ComensalesMesa = "2";
    s.LineasMesa.resize(1);
    p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}, {"2", "SEGUNDOS", "0"}};
    AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
    cocina.CocinaLugar = false;
    cocina.CocinaResponsable = false;
    cocina.CocinaDesde = false;
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.LineasFinTicket = 0;
    impresion.SiguientesPlatos.clear();
  }

  // Loads the main window (its message list) first: the load reads the
  // table and the courses anew, so the fixture's are set again after it.
  void CargaVentana() {
    p().Parte<VentanaPrincipal>().Frm();
    PreparaMesa();
  }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  std::string Colas() { return base_.prueba().Fichero("colas"); }

  // Appends the line to LineasMesa and to the line store.
  void Agrega(const LineaVenta& l) {
    base_.Ejecuta(
        "INSERT INTO mesas (NMESA, CODIGO, DESCRIPCION, Cantidad, GRupo, Lugarpreparacion, "
        "cocina, impreso, TipoArticulo) VALUES ('12', ?, ?, ?, ?, ?, ?, 0, ?)",
        {l.codigo, l.descripcion, l.cantidad, l.grupo, l.lugar, l.enviada, l.tipo});
    LineaPedido linea;
    linea.Nlinea = base_.Consulta("select max(Nlinea) from mesas")[0][0];
    linea.Codigo = l.codigo;
    linea.Descripcion = l.descripcion;
    linea.DescripcionTactil = l.tactil.empty() ? l.descripcion : l.tactil;
    linea.Cantidad = l.cantidad;
    linea.Grupo = l.grupo;
    linea.LugarPreparacion = l.lugar;
    linea.TipoArticulo = l.tipo;
    linea.Cocina = l.enviada;
    linea.Calificador1 = l.calificador;
    sesion().LineasMesa.push_back(linea);
  }
  void AgregaLineas(const std::vector<LineaVenta>& lineas) {
    for (const LineaVenta& l : lineas) Agrega(l);
  }

  // The jobs the raw queue COCINA received since the last call, in order.
  std::vector<std::string> Trabajos() {
    std::vector<std::string> ficheros;
    for (const auto& f : std::filesystem::directory_iterator(Colas() + "/COCINA")) {
      ficheros.push_back(f.path().string());
    }
    std::sort(ficheros.begin(), ficheros.end());
    std::vector<std::string> trabajos;
    for (const std::string& f : ficheros) {
      trabajos.push_back(LeerTodo(f));
      std::filesystem::remove(f);
    }
    return trabajos;
  }

  // The main window's message list.
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    if (!p().Parte<VentanaPrincipal>().Existe()) return mensajes;
    platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }

  EstacionPrueba base_;
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
};

#endif  // ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_
