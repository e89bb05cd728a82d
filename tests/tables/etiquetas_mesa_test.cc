#include "tables/etiquetas_mesa.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "mainwindow/puerto_cocina.h"
#include "tables/mesa_actual.h"

namespace {

// Table 20 holds the customer orders; Barra 1 (16) is the till's default
// table. The kitchen send and the end of the action record their calls
// among the grid's.
class Etiquetas {
 public:
  Etiquetas() {
    m.p().Parte<AjustesPedidos>().PedidosMesa = "20";
    m.p().Parte<AjustesVenta>().MesaDefecto = "16";
    m.p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(
        [this] { m.llamadas.push_back("Autococina"); });
  }
  // The table made current, then a cycle of the print station, as in the
  // running program.
  void Abre(const std::string& mesa) {
    cambiomesa(m.p(), mesa);
    m.llamadas.clear();
    frm().TmrTarifa.SetEnabled(false);
    m.ComoLaDejaLaEstacion();
  }
  FrmVentasTactilSuper& frm() { return m.p().Parte<VentanaPrincipal>().Frm(); }

  MesaEnPantalla m;
};

TEST(EtiquetasMesaTest, TheTableLabelTakesTheTillBackToItsDefaultTable) {
  struct Caso {
    const char* nombre;
    std::string mesa;
    bool lineas;
    bool pedidos;
    bool tienda;
    bool hospital;
    bool vuelve;  // the default table becomes current
    bool cocina;  // after the kitchen send
  };
  const Caso casos[] = {
      {"an ordinary table", "5", true, true, false, false, true, true},
      {"an ordinary table in a hospital", "5", true, true, false, true, false, false},
      {"an ordinary table in a shop", "5", true, true, true, false, false, false},
      {"the orders table with lines", "20", true, true, false, false, false, false},
      {"the orders table, empty", "20", false, true, false, false, true, false},
      {"the orders table, empty, in a hospital", "20", false, true, false, true, false, false},
      {"the orders table, empty, in a shop", "20", false, true, true, false, false, false},
      {"the orders table without customer orders", "20", true, false, false, false, true, true},
  };
  for (const Caso& caso : casos) {
    for (bool zona : {false, true}) {
      SCOPED_TRACE(std::string(caso.nombre) + (zona ? ", zone label" : ", table label"));
      Etiquetas e;
      e.m.p().Parte<AjustesGlobalesDatos>().PedidosActivos = caso.pedidos;
      e.m.p().Parte<AjustesSistema>().EsTienda = caso.tienda;
      e.m.p().Parte<AjustesModosTrabajo>().EsHospital = caso.hospital;
      if (caso.lineas) e.m.Linea(caso.mesa, "101");
      e.Abre(caso.mesa);
      const std::string descripcion = e.m.s().DefinicionMesaActual();
      (zona ? e.frm().LblZona : e.frm().lblMesaActual).Click();
      std::vector<std::string> llamadas;
      if (caso.cocina) llamadas.push_back("Autococina");
      if (caso.vuelve) {
        llamadas.insert(llamadas.end(), {"Cargagrid", "Colocacursor 0"});
      }
      EXPECT_EQ(e.m.llamadas, llamadas);
      EXPECT_EQ(e.m.s().MesaActual(), caso.vuelve ? "16" : caso.mesa);
      EXPECT_EQ(e.m.s().DefinicionMesaActual(), caso.vuelve ? "Barra 1" : descripcion);
      EXPECT_EQ(e.frm().TmrTarifa.Enabled(), caso.vuelve);
      EXPECT_EQ(e.m.Log(), std::vector<std::string>{});
    }
  }
}

TEST(EtiquetasMesaTest, TheOrdersTableOpensTheDefaultTableOnceItIsEmpty) {
  Etiquetas e;
  e.m.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  e.m.Linea("20", "101");
  e.Abre("20");
  e.frm().lblMesaActual.Click();
  EXPECT_EQ(e.m.s().MesaActual(), "20");
  e.m.Sql("DELETE FROM Mesas WHERE nMesa = 20");
  e.Abre("20");
  e.frm().lblMesaActual.Click();
  EXPECT_EQ(e.m.s().MesaActual(), "16");
  EXPECT_EQ(e.m.llamadas, (std::vector<std::string>{"Cargagrid", "Colocacursor 0"}));
}

// A default table that names no table (the code of none, or a look-up
// that fails) is said once and the table on screen stays; making it
// current would post an error for each column of its header.
TEST(EtiquetasMesaTest, ADefaultTableThatNamesNoTableIsSaidOnceAndTheTableStays) {
  struct Caso {
    const char* defecto;
    bool falla;  // the look-up itself fails
    const char* mensaje;
    const char* registro;  // the daily log's line
  };
  // A failed look-up is told in plain words; the log keeps its own text.
  const Caso casos[] = {
      {"0", false, "La mesa por defecto 0 no existe", "La mesa por defecto 0 no existe"},
      {"abc", false, "La mesa por defecto abc no existe", "La mesa por defecto abc no existe"},
      {"16", true, "La mesa por defecto 16: error en la base de datos",
       "La mesa por defecto 16: Fallo simulado"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.defecto);
    Etiquetas e;
    e.m.p().Parte<AjustesVenta>().MesaDefecto = caso.defecto;
    e.Abre("5");
    const size_t antes = e.m.Mensajes().size();
    if (caso.falla) {
      e.m.inst().FallaSi([](const std::string& sql) {
        return sql.find("FROM DefMesas WHERE nMesa = ?") != std::string::npos;
      });
    }
    e.frm().lblMesaActual.Click();
    const std::vector<std::string> mensajes = e.m.Mensajes();
    ASSERT_EQ(mensajes.size(), antes + 1) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes.back(), caso.mensaje);
    EXPECT_EQ(e.m.s().MesaActual(), "5");
    EXPECT_EQ(e.m.s().DefinicionMesaActual(), "Mesa 5");
    const std::vector<std::string> log = e.m.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), caso.registro);
  }
}

// One entry as "nMesa|Descripcion|Abierta|Impresa|last field".
std::vector<std::string> Entradas(Programa& p) {
  std::vector<std::string> entradas;
  for (const EntradaListaMesa& e : p.Parte<ListaMesasMemoria>().ListaMesas) {
    entradas.push_back(e.NMesa + "|" + e.Descripcion + "|" + std::to_string(e.Abierta) + "|" +
                       std::to_string(e.Impresa) + "|" + std::to_string(e.SinNombre));
  }
  return entradas;
}

TEST(CargaListaMesasTest, TheVisibleTablesByPlaceCodeAndNumber) {
  MesaEnPantalla m;
  m.Sql("UPDATE DefMesas SET Visible = 0 WHERE nMesa NOT IN (2, 3, 16, 17, 21)");
  m.Sql("UPDATE DefMesas SET Visible = NULL WHERE nMesa = 17");
  // The code orders the tables of a place before their number does.
  m.Sql("UPDATE DefMesas SET Codigo = 1 WHERE nMesa = 3");
  m.Sql("UPDATE DefMesas SET MesaAbierta = 1, Impreso = NULL WHERE nMesa = 16");
  m.p().Parte<ListaMesasMemoria>().ListaMesas.assign(9, EntradaListaMesa{"99", "Vieja", -1, -1, 0});
  CargaListaMesas(m.p());
  EXPECT_EQ(Entradas(m.p()),
            (std::vector<std::string>{"3|Mesa 3|0|0|0", "2|Mesa 2|0|0|0", "16|Barra 1|-1|0|0",
                                      "21|Reservado 1|-1|-1|0"}));
  // A second load rebuilds the list whole.
  m.Sql("UPDATE DefMesas SET Visible = 0 WHERE nMesa <> 21");
  CargaListaMesas(m.p());
  EXPECT_EQ(Entradas(m.p()), std::vector<std::string>{"21|Reservado 1|-1|-1|0"});
}

TEST(CargaListaMesasTest, AFailedQueryReachesTheCallerAndKeepsTheList) {
  MesaEnPantalla m;
  CargaListaMesas(m.p());
  const std::vector<std::string> antes = Entradas(m.p());
  ASSERT_EQ(antes.size(), 21u);
  m.inst().FallaSi([](const std::string& sql) {
    return sql.find("FROM DefMesas WHERE Visible") != std::string::npos;
  });
  EXPECT_ANY_THROW(CargaListaMesas(m.p()));
  EXPECT_EQ(Entradas(m.p()), antes);
}

}  // namespace
