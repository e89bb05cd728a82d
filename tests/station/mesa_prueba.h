#ifndef ZOV_TESTS_STATION_MESA_PRUEBA_H_
#define ZOV_TESTS_STATION_MESA_PRUEBA_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "platform/page_printer_recording.h"
#include "station/grupos_plato.h"

// An article of the master with its kitchen text ("" for none); its touch
// description is its description.
struct ArticuloMesaPrueba {
  std::string codigo;
  std::string descripcion;
  std::string texto_cocina;
};

// The master data the slips of table 12 read: its order 340, the waiter 3
// (Íñigo), the modifiers and the articles.
inline void PreparaMaestrosMesa12(BaseMaestros& base,
                                  const std::vector<std::pair<int, std::string>>& calificadores,
                                  const std::vector<ArticuloMesaPrueba>& articulos) {
  base.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
  base.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo) VALUES (?, ?, ?, ?)",
               {"3", "Íñigo", "SINFOTO", true});
  for (const auto& [codigo, descripcion] : calificadores) {
    base.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?)",
                 {codigo, descripcion});
  }
  base.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  for (const ArticuloMesaPrueba& a : articulos) {
    base.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
        "TextoImpresoraRemota) VALUES (?, ?, ?, ?)",
        {a.codigo, a.descripcion, a.descripcion, a.texto_cocina});
  }
}

// Table 12 "Mesa 12" current in `lugar` with two diners and no lines yet;
// the courses "1" PRIMEROS and "2" SEGUNDOS.
inline void AbreMesa12(Programa& p, const std::string& lugar) {
  SesionVenta& s = p.Parte<SesionVenta>();
  s.HazMesaActual("12");
  CargaLugarCon(s, [&](LugarMesa& l) {
    l.DefinicionMesaActual = "Mesa 12";
    l.LugarServicio = lugar;
  });
  s.CargaComensales("2");
  s.LineasMesa.Vacia();
  p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}, {"2", "SEGUNDOS", "0"}};
}

// The fields of one line of table 12 that the slip fixtures set; each
// fixture keeps its own line struct (and its defaults) and hands these.
struct DatosLineaMesa {
  std::string codigo = "";
  std::string descripcion = "";
  // The touch description; left as it is when empty.
  std::string tactil = "";
  double cantidad = 1;
  std::string grupo = "";
  std::string lugar = "";
  std::string tipo = "";
  bool enviada = false;
  int16_t calificador1 = 0;
  int16_t calificador2 = 0;
};

// Stores the line for table 12 and appends it, with the number the store
// gave it, to the current table's LineasMesa.
inline void AgregaLineaMesa(BaseMaestros& base, const DatosLineaMesa& l) {
  base.Ejecuta(
      "INSERT INTO mesas (NMESA, CODIGO, DESCRIPCION, Cantidad, GRupo, Lugarpreparacion, "
      "cocina, impreso, TipoArticulo) VALUES ('12', ?, ?, ?, ?, ?, ?, 0, ?)",
      {l.codigo, l.descripcion, l.cantidad, l.grupo, l.lugar, l.enviada, l.tipo});
  LineaPedido linea;
  linea.Nlinea = base.Consulta("select max(Nlinea) from mesas")[0][0];
  linea.Codigo = l.codigo;
  linea.Descripcion = l.descripcion;
  if (!l.tactil.empty()) linea.DescripcionTactil = l.tactil;
  linea.Cantidad = l.cantidad;
  linea.Grupo = l.grupo;
  linea.LugarPreparacion = l.lugar;
  linea.TipoArticulo = l.tipo;
  linea.Cocina = l.enviada;
  linea.Calificador1 = l.calificador1;
  linea.Calificador2 = l.calificador2;
  LineasMesaActual& lineas = base.p().Parte<SesionVenta>().LineasMesa;
  lineas.Pon(static_cast<size_t>(lineas.Siguiente()), linea);
}

// One line of the current table for the page and port slip tests: an
// unsent plain article of the kitchen, first course, unless told otherwise.
struct LineaMesaPrueba {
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

inline DatosLineaMesa DatosDe(const LineaMesaPrueba& l) {
  return DatosLineaMesa{.codigo = l.codigo,
                        .descripcion = l.descripcion,
                        .cantidad = l.cantidad,
                        .grupo = l.grupo,
                        .lugar = l.lugar,
                        .tipo = l.tipo,
                        .enviada = l.enviada,
                        .calificador1 = l.calificador1,
                        .calificador2 = l.calificador2};
}

inline void AgregaLineaMesa(BaseMaestros& base, const LineaMesaPrueba& l) {
  AgregaLineaMesa(base, DatosDe(l));
}

// The jobs a queue folder of the folder raw spooler holds, in the order
// taken, removed as read. Files being written (named with a leading dot)
// are not jobs yet.
inline std::vector<std::string> TrabajosCola(const std::string& carpeta) {
  std::vector<std::string> ficheros;
  for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
    if (f.path().filename().string()[0] != '.') ficheros.push_back(f.path().string());
  }
  std::sort(ficheros.begin(), ficheros.end());
  std::vector<std::string> trabajos;
  for (const std::string& f : ficheros) {
    trabajos.push_back(LeerTodo(f));
    std::filesystem::remove(f);
  }
  return trabajos;
}

// The last job of the queue folder ("" for none); all are removed.
inline std::string UltimoTrabajoCola(const std::string& carpeta) {
  const std::vector<std::string> trabajos = TrabajosCola(carpeta);
  return trabajos.empty() ? "" : trabajos.back();
}

// What the page printer drew from the `desde`-th described entry on: texts,
// rules and ends of document, as the recording describes them.
inline std::vector<std::string> DibujoDesde(platform::PrinterRecording& grabacion,
                                            const std::string& impresora, size_t desde) {
  const std::vector<std::string> todo = grabacion.Described(impresora);
  std::vector<std::string> dibujo;
  for (size_t i = desde; i < todo.size(); ++i) {
    if (todo[i].rfind("text ", 0) == 0 || todo[i].rfind("line ", 0) == 0 ||
        todo[i].rfind("end doc", 0) == 0) {
      dibujo.push_back(todo[i]);
    }
  }
  return dibujo;
}

// The text of a described "text ..." entry, without position and font.
inline std::string TextoDibujado(const std::string& descrito) {
  const size_t comilla = descrito.find('"');
  return descrito.substr(comilla + 1, descrito.size() - comilla - 2);
}

// The head of a page slip of table 12 in the "Jardín": the mark in bold
// under the first text (the table and its place when there is no mark),
// and the diners' line once when they are printed.
inline void EsperaCabeceraPaginaJardin(const std::vector<std::string>& pagina,
                                       const std::string& marca, const std::string& comensales,
                                       bool con_comensales) {
  ASSERT_GE(pagina.size(), 2u);
  EXPECT_EQ(pagina[1], marca.empty() ? "text 0,567 ARIAL 12 bold \"Mesa 12 de Jardín\""
                                     : "text 0,567 ARIAL 12 bold \"" + marca + "\"");
  EXPECT_EQ(std::count_if(pagina.begin(), pagina.end(),
                          [&](const std::string& d) { return d.find(comensales) != d.npos; }),
            con_comensales ? 1 : 0);
}

#endif  // ZOV_TESTS_STATION_MESA_PRUEBA_H_
