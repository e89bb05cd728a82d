// Two tills on one main database both use the last use of one voucher
// card: the card is given once, and the other till is told so.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "comun/sesion_que_cede.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/sesion_venta.h"
#include "editor/bonos.h"
#include "editor/bonos_prueba.h"
#include "platform/database_router.h"
#include "platform/screen.h"

namespace {

class DriverQueCede final : public platform::DatabaseDriver {
 public:
  DriverQueCede(std::unique_ptr<platform::DatabaseDriver> real, std::function<void()>& antes)
      : real_(std::move(real)), antes_(antes) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionQueCede>(real_->Open(cadena), antes_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::function<void()>& antes_;
};

// A second till of the installation, with a program folder of its own, on
// the first till's main database: the same catalog of the embedded server
// (its server folder is the first till's), or the same Access file.
class SegundaCaja {
 public:
  SegundaCaja(ProgramaPrueba& primera, const std::string& fichero_access) {
    const bool servidor = primera.p().Nucleo().EsSqlServer;
    if (servidor) {
      std::filesystem::create_directory_symlink(primera.carpeta() + "/servidor",
                                                prueba_.carpeta() + "/servidor");
    }
    p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& entorno) {
      return std::make_unique<DriverQueCede>(platform::NewInstallationDatabaseDriver(entorno),
                                             antes_);
    };
    p().Nucleo().EsSqlServer = servidor;
    ConectarBaseDatos(p(),
                      servidor ? CadenaServidorPrueba("ZUPBASE") : CadenaJetPrueba(fichero_access));
    p().Parte<VentanaPrincipal>().Frm();
    SesionVenta& s = p().Parte<SesionVenta>();
    s.NombreDelOperador("LUIS");
    s.CargaOperadorMesa("2");
    antes_lista_ = Mensajes().size();
  }

  Programa& p() { return prueba_.p(); }
  void AntesDeTransaccion(std::function<void()> antes) { antes_ = std::move(antes); }
  // The message list since the till was made.
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = static_cast<int32_t>(antes_lista_); i < lista.ListCount(); ++i) {
      mensajes.push_back(lista.List(i));
    }
    return mensajes;
  }

 private:
  std::function<void()> antes_;
  ProgramaPrueba prueba_;
  size_t antes_lista_ = 0;
};

class BonosDosCajasTest : public BonosPrueba {
 protected:
  // The till shows its voucher window, the card typed in is looked up and,
  // with the apply key offered, used.
  static void UsaBono(Programa& caja, const std::string& codigo) {
    caja.Pantalla().user().When(kBuscaCodigoBono, [&caja, codigo](platform::Form& f) {
      auto& bono = static_cast<FrmBuscaCodigoBono&>(f);
      bono.Text1.SetText(codigo);
      caja.Bucle().RunFor(300);
      EXPECT_TRUE(bono.SonicClickUltra1.Visible()) << "the card has a use left on this till";
      bono.SonicClickUltra1.Click();
      if (f.HasWindow()) f.Unload();
    });
    caja.Parte<AnfitrionDialogos>().MuestraModal(kBuscaCodigoBono);
  }
};

TEST_P(BonosDosCajasTest, BothTillsTakingTheLastUseGiveItOnlyOnce) {
  TarjetaPrueba tarjeta("5001");
  tarjeta.usados = 9;
  Guarda(tarjeta);
  const std::string linea_primera = LineaActual(LineaBono("403", "Agua", 1, 1.8));
  const std::string linea_segunda = m_.Guarda("15", LineaBono("403", "Agua", 1, 1.8));
  SegundaCaja segunda(m_.inst().prueba(), m_.inst().Fichero());
  DatosBuscaCodigoBono& d = segunda.p().Parte<DatosBuscaCodigoBono>();
  d.Codigo = "403";
  d.CodigoInterno = linea_segunda;
  d.Producto = "Agua";
  d.Cantidad = 1;
  d.Punitario = "1,8";
  d.Mesa = "15";

  // The second till has read the card, its last use free, when the first
  // one uses it; only then does the second till's use reach the counter.
  bool primera_uso = false;
  segunda.AntesDeTransaccion([&] {
    UsaBono(p(), "5001");
    primera_uso = true;
  });
  UsaBono(segunda.p(), "5001");
  ASSERT_TRUE(primera_uso);

  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(segunda.Mensajes(),
            std::vector<std::string>{"La tarjeta Nº 5001 solo tiene 0 bonos sin usar"});
  EXPECT_EQ(Tarjeta("5001", "Numero").AsDouble(), 10);
  platform::Recordset usos = m_.Consulta("SELECT NombreOperador FROM HistoricoBonos");
  ASSERT_EQ(usos.RecordCount(), 1);
  EXPECT_EQ(usos["NombreOperador"], platform::Variant("ANA"));
  EXPECT_EQ(Linea(linea_primera, "Descripcion"), platform::Variant(".BONO. Agua"));
  platform::Recordset segunda_linea = m_.Consulta(
      m_.inst().EsServidor() ? "SELECT Descripcion, Precio FROM mesas WHERE nmesa = '15'"
                             : "SELECT Descripcion, Precio FROM [15]");
  ASSERT_EQ(segunda_linea.RecordCount(), 1);
  EXPECT_EQ(segunda_linea["Descripcion"], platform::Variant("Agua"));
  EXPECT_EQ(segunda_linea["Precio"].AsDouble(), 1.8);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, BonosDosCajasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
