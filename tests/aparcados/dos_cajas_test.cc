// Two tills on one main database, each with a default table of its own:
// both bring back the same parked ticket (one gets it, the other is told it
// is gone), and both park at the same moment (two numbers, never one
// ticket's rows merged into the other's); and a till whose database refuses
// a parked row as too long widens the column once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/filas_aparcadas.h"
#include "aparcados/seleccion_aparcados.h"
#include "aparcados/tickets_aparcados.h"
#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "comun/sesion_que_cede.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/database_router.h"
#include "platform/screen.h"
#include "tables/mesa_actual.h"

namespace {

// A session on which, at this till's first parked row, another till's row
// lands under the same number, as on an engine that lets two parkings
// through at once.
class SesionQueCruza final : public platform::DatabaseSessionWrapper {
 public:
  SesionQueCruza(std::unique_ptr<platform::DatabaseSession> real, bool& cruzar, int& desbordes,
                 int& ensanches)
      : platform::DatabaseSessionWrapper(std::move(real)),
        cruzar_(cruzar),
        desbordes_(desbordes),
        ensanches_(ensanches) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    if (sql.rfind("ALTER TABLE", 0) == 0) ++ensanches_;
    if (desbordes_ > 0 && sql.rfind("INSERT INTO Aparcados", 0) == 0) {
      --desbordes_;
      throw platform::Error(kDesbordamientoColumna, "Datos de cadena truncados");
    }
    platform::Recordset rs = platform::DatabaseSessionWrapper::Execute(sql, valores);
    if (cruzar_ && sql.rfind("INSERT INTO Aparcados", 0) == 0) {
      cruzar_ = false;
      platform::DatabaseSessionWrapper::Execute(
          "INSERT INTO Aparcados (Aparcado, Caja, Codigo) VALUES (?, '3', '999')", {valores[0]});
    }
    return rs;
  }

 private:
  bool& cruzar_;
  int& desbordes_;
  int& ensanches_;
};

class DriverQueEspera final : public platform::DatabaseDriver {
 public:
  DriverQueEspera(std::unique_ptr<platform::DatabaseDriver> real, std::function<void()>& antes)
      : real_(std::move(real)), antes_(antes) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionQueCede>(
        std::make_unique<SesionQueCruza>(real_->Open(cadena), cruzar_, desbordes_, ensanches_),
        antes_);
  }
  // The next parking meets another till's row under its number.
  void Cruza() { cruzar_ = true; }
  // The next `n` parked rows are refused as too long for a column; the
  // widenings of a column run so far.
  void Desborda(int n) { desbordes_ = n; }
  int Ensanches() const { return ensanches_; }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::function<void()>& antes_;
  bool cruzar_ = false;
  int desbordes_ = 0;
  int ensanches_ = 0;
};

// Till 2, its default table 17, on the first till's catalog.
class OtraCaja {
 public:
  explicit OtraCaja(ProgramaPrueba& primera) {
    std::filesystem::create_directory_symlink(primera.carpeta() + "/servidor",
                                              prueba_.carpeta() + "/servidor");
    p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& entorno) {
      auto driver = std::make_unique<DriverQueEspera>(
          platform::NewInstallationDatabaseDriver(entorno), antes_);
      driver_ = driver.get();
      return driver;
    };
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    p().Parte<VentanaPrincipal>().Frm();
    p().Parte<AjustesVenta>().MesaDefecto = "17";
    p().Parte<AjustesVenta>().OperadorGrafico = true;
    p().Parte<AjustesPedidos>().CajaDefecto = "2";
    p().Parte<AjustesPedidos>().PedidosMesa = AparcadosPrueba::kPedidos;
    cambiomesa(p(), "17");
    antes_lista_ = p().Parte<VentanaPrincipal>().Frm().List1.ListCount();
  }

  Programa& p() { return prueba_.p(); }
  void AntesDeTransaccion(std::function<void()> antes) { antes_ = std::move(antes); }
  void CruzaSiguienteAparcado() { driver_->Cruza(); }
  DriverQueEspera& Driver() { return *driver_; }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = antes_lista_; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }
  std::vector<std::string> Log() const { return prueba_.Log(); }

 private:
  std::function<void()> antes_;
  DriverQueEspera* driver_ = nullptr;
  ProgramaPrueba prueba_;
  int32_t antes_lista_ = 0;
};

class DosCajasAparcadosTest : public testing::Test, public AparcadosPrueba {
 protected:
  // The till's choice form takes parked ticket `numero`.
  static void Elige(Programa& caja, const std::string& numero) {
    caja.Pantalla().user().When(kSeleccionAparcado, [numero](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionAparcado&>(f);
      for (int16_t k = 0; k < static_cast<int16_t>(frm.Aparcados().size()); ++k) {
        if (frm.Aparcados()[static_cast<size_t>(k)].Valor == numero) frm.BtAparcado[k].Click();
      }
      if (f.HasWindow()) f.Unload();
    });
  }
};

TEST_F(DosCajasAparcadosTest, BothTillsBringingBackOneTicketGiveItToOneOnly) {
  Aparcado("Aparcados", 1, "201");
  Aparcado("Aparcados", 1, "202");
  m().Abre(kDefecto);
  OtraCaja otra(m().inst().prueba());
  // Till 2 has chosen ticket 1 when till 1 takes it back; only then does
  // till 2's taking-back reach the database.
  bool primera = false;
  otra.AntesDeTransaccion([&] {
    Elige(p(), "1");
    Command5_Click(p());
    primera = true;
  });
  Elige(otra.p(), "1");
  Command5_Click(otra.p());
  ASSERT_TRUE(primera);
  EXPECT_EQ(CodigosMesa(kDefecto), (std::vector<std::string>{"201", "202"}));
  EXPECT_TRUE(CodigosMesa("17").empty());
  EXPECT_TRUE(Numeros("Aparcados").empty());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(otra.Mensajes(), std::vector<std::string>{"El aparcado 1 ya no esta aparcado"});
  EXPECT_EQ(otra.p().Parte<SesionVenta>().LineasMesa.Cuantas(), 0);
}

TEST_F(DosCajasAparcadosTest, BothTillsParkingAtOnceGetTwoNumbers) {
  m().Abre(kDefecto, {Linea("101"), Linea("102")});
  OtraCaja otra(m().inst().prueba());
  InsertarLineaMesa(otra.p(), ValoresGuardados("17", Linea("301")));
  cambiomesa(otra.p(), "17");
  // Till 2 found nothing parked and parks; till 1 parks first.
  otra.AntesDeTransaccion([&] { Command5_Click(p()); });
  Command5_Click(otra.p());
  EXPECT_EQ(Numeros("Aparcados"), (std::vector<int>{1, 2}));
  EXPECT_EQ(CodigosAparcados("Aparcados", 1), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(CodigosAparcados("Aparcados", 2), std::vector<std::string>{"301"});
  EXPECT_EQ(m().Valor("SELECT MAX(Caja) FROM Aparcados WHERE Aparcado = 2"), "2");
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_TRUE(CodigosMesa("17").empty());
  EXPECT_EQ(otra.Mensajes(), std::vector<std::string>{});
}

TEST_F(DosCajasAparcadosTest, AParkingThatMeetsAnotherTillsRowUnderItsNumberIsUndoneAndRunsAgain) {
  OtraCaja otra(m().inst().prueba());
  InsertarLineaMesa(otra.p(), ValoresGuardados("17", Linea("301")));
  cambiomesa(otra.p(), "17");
  otra.CruzaSiguienteAparcado();
  Command5_Click(otra.p());
  EXPECT_EQ(Numeros("Aparcados"), std::vector<int>{1});
  EXPECT_EQ(CodigosAparcados("Aparcados", 1), std::vector<std::string>{"301"});
  EXPECT_TRUE(CodigosMesa("17").empty());
  EXPECT_EQ(otra.Mensajes(), std::vector<std::string>{});
}

TEST_F(DosCajasAparcadosTest, ATooLongValueWidensTheColumnOnceAndIsTriedOnceMore) {
  OtraCaja otra(m().inst().prueba());
  for (const int desbordes : {1, 2}) {
    SCOPED_TRACE(desbordes);
    InsertarLineaMesa(otra.p(), ValoresGuardados("17", Linea("301")));
    cambiomesa(otra.p(), "17");
    const int antes = otra.Driver().Ensanches();
    otra.Driver().Desborda(desbordes);
    Command5_Click(otra.p());
    EXPECT_EQ(otra.Driver().Ensanches(), antes + 1);
    if (desbordes == 1) {
      EXPECT_EQ(CodigosAparcados("Aparcados", 1), std::vector<std::string>{"301"});
      EXPECT_TRUE(CodigosMesa("17").empty());
    } else {
      // Still too long after the widening: nothing parked, the ticket kept.
      EXPECT_TRUE(Numeros("Aparcados").empty());
      EXPECT_EQ(CodigosMesa("17"), std::vector<std::string>{"301"});
      ASSERT_FALSE(otra.Mensajes().empty());
      // In plain words on the list; the driver's text in the log.
      EXPECT_EQ(otra.Mensajes().back(), "Error al Aparcar . error en la base de datos");
      EXPECT_EQ(otra.Log().back(), "Error al Aparcar . Datos de cadena truncados");
    }
    m().Sql("DELETE FROM Aparcados");
    m().Sql("DELETE FROM mesas WHERE NMESA = '17'");
  }
}

}  // namespace
