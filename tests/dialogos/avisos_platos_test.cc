// The line editor's calls to the kitchen: the dishes a waiter picks among
// those the kitchen has become pending kitchen notices, which the print
// station prints under their own heading on the printer of each place.

#include "dialogos/avisos_platos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "dialogos/teclas_prueba.h"
#include "keyboard/clic_linea.h"
#include "platform/page_printer_recording.h"
#include "platform/regional.h"
#include "station/ciclo.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"

namespace {

using ::testing::HasSubstr;

// A line of table 12: code, text, quantity, course, places, in the
// kitchen, first modifier.
LineaPedido LineaAvisos(const std::string& codigo, const std::string& descripcion, double cantidad,
                        const std::string& grupo, const std::string& lugar, bool cocina,
                        int16_t calificador = 0) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = 2;
  l.Precio = 2 * cantidad;
  l.Grupo = grupo;
  l.LugarPreparacion = lugar;
  l.Cocina = cocina;
  l.Calificador1 = calificador;
  l.TipoArticulo = "N";
  l.Operador = "1";
  return l;
}

// What the form showed when it opened.
struct VistoAvisos {
  std::string titulo;
  std::vector<std::string> teclas;
  std::vector<std::string> elegidas;
  bool enviar = false;
};

class AvisosPlatosTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  AvisosPlatosTest() : mesa_(GetParam()) {
    // The starters and drinks are in the kitchen and at the bar, the
    // seconds too but the grill's, the dessert not yet.
    const std::vector<LineaPedido> lineas = {
        LineaAvisos("101", "Ensalada", 2, "1", "COCINA", true),
        LineaAvisos("102", "Croquetas", 1, "1", "COCINA#PLANCHA", true),
        LineaAvisos("202", "Entrecot", 1, "2", "COCINA", true, 1),
        LineaAvisos("203", "Merluza a la plancha", 1, "2", "COCINA", true),
        LineaAvisos("204", "Pulpo", 1, "2", "PLANCHA", true),
        LineaAvisos("302", "Flan", 1, "3", "COCINA", false),
        LineaAvisos("402", "Vino tinto", 1.5, "0", "BARRA", true),
        LineaAvisos("900", "Nota", 1, "0", "0", true)};
    for (const LineaPedido& l : lineas) n_.push_back(mesa_.Guarda("12", l));
    mesa_.Sql("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
    mesa_.Abre("12");
    cargagrupoplatos(p());
    // The station sends no next courses to the grill.
    EstadoEstacion& estacion = p().Parte<EstadoEstacion>();
    estacion.Text2 = "PLANCHA";
    estacion.LugaresSinSiguientes = {"PLANCHA"};
    // The editor was opened on the entrecot by Ana.
    DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
    editor.Mesa = "12";
    editor.CodigoInterno = n_[2];
    editor.CamareroActual = "Ana";
    editor.AuxDefinicionMesaActual = "Mesa 12";
    editor.AuxLugarServicio = "TERRAZA";
    mesa_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return mesa_.p(); }

  // The form `nombre` opens; the waiter does `accion` on it.
  VistoAvisos Muestra(const std::string& nombre, std::function<void(FrmAvisoPlatos&)> accion) {
    VistoAvisos visto;
    p().Pantalla().user().When(nombre, [&visto, accion](platform::Form& f) {
      auto& d = static_cast<FrmAvisoPlatos&>(f);
      visto.titulo = d.LblTitulo.Caption();
      for (int16_t k = 0; k < FrmAvisoPlatos::kPorPagina; ++k) {
        if (!d.BtLinea[k].Visible()) continue;
        visto.teclas.push_back(d.BtLinea[k].Caption());
        if (d.BtLinea[k].BackColor() == FrmAvisoPlatos::kColorElegida) {
          visto.elegidas.push_back(d.BtLinea[k].Caption());
        }
      }
      visto.enviar = d.CmdEnviar.Visible();
      accion(d);
      FallaSiSigueAbierto(f);
    });
    p().Nucleo().Cancelado = false;
    p().Parte<AnfitrionDialogos>().MuestraModal(nombre);
    return visto;
  }

  // The notices written, in order: line, table, text, quantity, course,
  // places, operator, first modifier, kind, state, order, code, printed.
  std::vector<std::string> Avisos() {
    std::vector<std::string> avisos;
    platform::Recordset rs = mesa_.Consulta(
        "SELECT Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, Operador, "
        "Calificador1, TIPOORDEN, Estado, NumeroPedido, Codigo, Impreso, DescripcionMesa, "
        "DescripcionLugar FROM avisococina ORDER BY Id");
    for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
      std::string fila;
      for (const char* c :
           {"Nlinea", "NMesa", "Descripcion", "Cantidad", "Grupo", "LugarPreparacion", "Operador",
            "Calificador1", "TIPOORDEN", "Estado", "NumeroPedido", "Codigo", "Impreso",
            "DescripcionMesa", "DescripcionLugar"}) {
        const platform::Variant& v = rs[c];
        std::string texto = v.IsNull() ? "Null" : v.AsText();
        if (std::string(c) == "Cantidad") texto = platform::CStr(v.AsDouble());
        if (std::string(c) == "Impreso") texto = v.AsBool() ? "1" : "0";
        fila += (fila.empty() ? "" : "|") + texto;
      }
      avisos.push_back(fila);
    }
    return avisos;
  }

  // The kitchen printers COCINA and BARRA, on the page route.
  void ImpresorasCocina() {
    p().Parte<AjustesCocinaEstacion>().CocinaPerfil = 1;
    p().Parte<AjustesImpresion>().CocinaWindows = true;
    auto& lista = p().Parte<ImpresorasLotes>().Lista;
    lista.clear();
    for (const char* lugar : {"COCINA", "BARRA"}) {
      LoteImpresora lote;
      lote.Codigo = lugar;
      lote.Impresora = lugar;
      lote.Grupo = 1;
      lista.push_back(lote);
      mesa_.inst().prueba().grabacion().AddPrinter(lugar);
    }
  }
  // Every text the printer drew, its documents one after the other.
  std::vector<std::string> Impreso(const std::string& impresora) {
    std::vector<std::string> textos;
    for (const platform::PrintedDocument& d :
         mesa_.inst().prueba().grabacion().DocumentsOf(impresora)) {
      for (const std::string& t : d.Texts()) textos.push_back(t);
    }
    return textos;
  }

  MesaEnPantalla mesa_;
  std::vector<std::string> n_;
};

struct CasoAvisos {
  const char* nombre;
  std::string titulo;
  std::vector<std::string> teclas;
  std::vector<std::string> elegidas;
  // Keys touched before "Enviar".
  std::vector<int16_t> pulsa;
  // The lines and places of the notices, and their kind.
  std::vector<std::pair<int, std::string>> avisos;
  std::string tipo;
  std::string mensaje;
  std::string encabezado;
};

TEST_P(AvisosPlatosTest, TheDishesPickedAreOneNoticeEachThatTheStationPrints) {
  const CasoAvisos casos[] = {
      // A claim is for the edited dish, wherever it is made.
      {kReclamarPlatos,
       "Reclamar platos de Mesa 12",
       {"2 Ensalada\nPRIMEROS", "1 Croquetas\nPRIMEROS", "1 Entrecot\nSEGUNDOS",
        "1 Merluza a la plancha\nSEGUNDOS", "1 Pulpo\nSEGUNDOS", "1,5 Vino tinto"},
       {"1 Entrecot\nSEGUNDOS"},
       {0},
       {{0, "COCINA"}, {2, "COCINA"}},
       "6",
       "Platos reclamados a cocina",
       "*** Reclamacion PRODUCTO"},
      // The next courses are the edited dish's course, but where the
      // station sends none.
      {kSiguientesPlatos,
       "Siguientes platos de Mesa 12",
       {"2 Ensalada\nPRIMEROS", "1 Croquetas\nPRIMEROS", "1 Entrecot\nSEGUNDOS",
        "1 Merluza a la plancha\nSEGUNDOS", "1,5 Vino tinto"},
       {"1 Entrecot\nSEGUNDOS", "1 Merluza a la plancha\nSEGUNDOS"},
       {3, 1},
       {{1, "COCINA"}, {2, "COCINA"}},
       "7",
       "Siguientes platos enviados a cocina",
       "*** Siguientes Platos"},
  };
  ImpresorasCocina();
  for (const CasoAvisos& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    mesa_.Sql("DELETE FROM avisococina");
    const VistoAvisos visto = Muestra(caso.nombre, [&caso](FrmAvisoPlatos& f) {
      for (int16_t k : caso.pulsa) f.BtLinea[k].Click();
      f.CmdEnviar.Click();
    });
    EXPECT_EQ(visto.titulo, caso.titulo);
    EXPECT_EQ(visto.teclas, caso.teclas);
    EXPECT_EQ(visto.elegidas, caso.elegidas);
    EXPECT_TRUE(visto.enviar);
    EXPECT_FALSE(p().Nucleo().Cancelado);
    // The first three lines of the table: text, quantity, course, code.
    const char* platos[][4] = {{"Ensalada", "2", "1", "101"},
                               {"Croquetas", "1", "1", "102"},
                               {"Entrecot", "1", "2", "202"}};
    std::vector<std::string> esperados;
    for (const auto& [i, lugares] : caso.avisos) {
      const auto* plato = platos[i];
      esperados.push_back(n_[static_cast<size_t>(i)] + "|12|" + plato[0] + "|" + plato[1] + "|" +
                          plato[2] + "|" + lugares + "|Ana|" + (i == 2 ? "Poco hecho" : "") + "|" +
                          caso.tipo + "|0|340|" + plato[3] + "|0|Mesa 12|TERRAZA");
    }
    EXPECT_EQ(Avisos(), esperados);
    EXPECT_THAT(mesa_.Mensajes(), ::testing::Contains(caso.mensaje));

    // The station's next cycle prints both under the call's heading on the
    // kitchen's printer, and nothing at the bar.
    const size_t antes = Impreso("COCINA").size();
    CicloEstacion(p());
    const std::vector<std::string> cocina = Impreso("COCINA");
    const std::vector<std::string> nuevos(cocina.begin() + static_cast<std::ptrdiff_t>(antes),
                                          cocina.end());
    EXPECT_EQ(std::count(nuevos.begin(), nuevos.end(), caso.encabezado), 2)
        << ::testing::PrintToString(nuevos);
    for (const auto& [i, lugares] : caso.avisos) {
      EXPECT_THAT(nuevos, ::testing::Contains(HasSubstr(platos[i][0])));
    }
    EXPECT_TRUE(Impreso("BARRA").empty());
  }
}

// A write that fails leaves no notice behind: the form says so and stays
// open; left, it writes nothing and answers a cancel.
TEST_P(AvisosPlatosTest, ASendThatFailsWritesNoNoticeAndTheFormStaysOpen) {
  int inserciones = 0;
  mesa_.inst().FallaSi([&inserciones](const std::string& sql) {
    return sql.rfind("INSERT INTO avisococina", 0) == 0 && ++inserciones == 2;
  });
  std::string aviso;
  bool abierta = false;
  Muestra(kSiguientesPlatos, [&](FrmAvisoPlatos& f) {
    f.CmdEnviar.Click();
    aviso = f.LblAviso.Caption();
    abierta = f.HasWindow();
    f.CmdSalir.Click();
  });
  mesa_.inst().FallaSi(nullptr);
  EXPECT_EQ(inserciones, 2);
  EXPECT_TRUE(abierta);
  EXPECT_THAT(aviso, HasSubstr("No se ha podido avisar a cocina: "));
  EXPECT_TRUE(Avisos().empty());
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_THAT(mesa_.Log(), ::testing::Contains(HasSubstr("FrmSiguientesPlatos ")));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, AvisosPlatosTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

// A table the kitchen has nothing of offers only "Salir"; a form closed by
// other means answers a cancel too.
TEST(AvisosPlatosVaciaTest, ATableWithNothingInTheKitchenOffersNoDish) {
  MesaEnPantalla mesa;
  mesa.Guarda("12", LineaAvisos("302", "Flan", 1, "3", "COCINA", false));
  mesa.Abre("12");
  Programa& p = mesa.p();
  p.Parte<DatosModificarLinea>().Mesa = "12";
  for (const char* nombre : {kReclamarPlatos, kSiguientesPlatos}) {
    SCOPED_TRACE(nombre);
    bool teclas = true;
    bool enviar = true;
    std::string aviso;
    p.Pantalla().user().When(nombre, [&](platform::Form& f) {
      auto& d = static_cast<FrmAvisoPlatos&>(f);
      teclas = d.BtLinea[0].Visible();
      enviar = d.CmdEnviar.Visible();
      aviso = d.LblAviso.Caption();
      f.Dismiss();
    });
    p.Nucleo().Cancelado = false;
    p.Parte<AnfitrionDialogos>().MuestraModal(nombre);
    EXPECT_FALSE(teclas);
    EXPECT_FALSE(enviar);
    EXPECT_EQ(aviso, "No hay platos en cocina");
    EXPECT_TRUE(p.Nucleo().Cancelado);
  }
  EXPECT_EQ(mesa.Valor("SELECT COUNT(*) FROM avisococina"), "0");
}

}  // namespace
