// A power cut while a customer pays by card, on the real program through
// its web door: a beer on the terrace's table 14 is collected by card
// while the card terminal's program is not answering yet, and the power
// goes at one moment or another of that sale. The installation's folders
// are then put back as the disk holds them (corte_luz.h): the catalog, the
// terminal's request folder and the program folder with the note of the
// answers awaited, anything never synced lost or, for a name the folder
// kept, empty. After the restart the terminal answers every request it
// finds with a refusal: a sale recorded as paid by card has its request
// asked of the terminal and is undone by its cancelling document, as after
// a kill; a sale cut before its commit is not recorded, the beer still on
// the table, and the terminal is never asked.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/corte_luz.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

struct Corte {
  const char* nombre;
  // The sync the power goes after ("<text>#<n>", corte_luz.h); empty: once
  // the sale has handed its request over, the program idle.
  const char* tras;
  CorteLuz::Nombres nombres;
  // Whether the sale is recorded as the disk holds it.
  bool grabada;
};

void PrintTo(const Corte& corte, std::ostream* os) { *os << corte.nombre; }

class CorteLuzTarjeta : public ::testing::TestWithParam<Corte> {};

// The beer on the default table collected by card through the door: the
// payment form's keys, and "Cobrar", whose answer may never come.
void CobraCanaConTarjeta(PuertaWeb& web) {
  MesaConCana(web);
  AbreFormaCobroPorLaPuerta(web);
  const auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdTarjeta");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.Pulsa(kFormaCobro, "CmdAceptar");
}

TEST_P(CorteLuzTarjeta, TheRestartAsksTheTerminalForEveryCardSaleRecordedAndItsRefusalUndoesIt) {
  const Corte& corte_luz = GetParam();
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  inst.Ajusta("BarridoTarjetasMs", "300");
  const std::string c = TerminalTarjetasReal(inst);
  const std::string envio = c + "/TARJETAS/ENVIO";
  const std::string recep = c + "/TARJETAS/RECEP";
  CorteLuz corte({inst.carpeta() + "/servidor", envio, inst.carpeta()});

  {
    std::unique_ptr<PuertaWeb> web;
    corte.Arranca([&] { web = std::make_unique<PuertaWeb>(inst); }, corte_luz.tras);
    ASSERT_TRUE(web->Escucha());
    CobraCanaConTarjeta(*web);
    if (std::string(corte_luz.tras).empty()) {
      ASSERT_TRUE(EsperaHasta([&] { return fs::exists(envio + "/VTA1.txt"); }, seconds(20)))
          << RegistroTexto(inst);
      ASSERT_TRUE(web->programa().Vivo());
      kill(web->programa().pid(), SIGKILL);
    }
    const SalidaPrograma muerto = web->programa().Espera(60);
    ASSERT_EQ(muerto.codigo, -1) << "the power cut never came\n" << muerto.texto << corte.Diario();
  }
  const std::string cambios = corte.Corta(corte_luz.nombres);
  SCOPED_TRACE("what the power cut took:\n" + cambios);

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ProcesoHijo pinpad = PinpadReal(c, 60, {"--ko"});
  if (corte_luz.grabada) {
    // Asked of the terminal, refused, and undone as after a kill.
    ASSERT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql(
                     "SELECT count(*) FROM VentasSinZeta WHERE DocumentoAnula = "
                     "'TA0000000000001'") == "1\n";
        },
        seconds(40)))
        << pinpad.Salida() << RegistroTexto(inst);
    EXPECT_NE(pinpad.Salida().find("VTA1.KO"), std::string::npos) << pinpad.Salida();
    const Json aviso = web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); }, seconds(30));
    EXPECT_EQ(PuertaWeb::Leyenda(aviso, "MsgBox", "LblPrompt")
                  .rfind("Se ha cancelado el pago del Doc TA1\r", 0),
              0u)
        << aviso.dump();
    EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago, Importe, DocumentoAnula FROM VentasSinZeta "
                       "ORDER BY Documento"),
              "TA0000000000001|TAR|2.2|0\nTA0000000000002|TAR|-2.2|TA0000000000001\n");
  } else {
    // Never recorded: nothing to ask, the beer still on its table.
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
    EXPECT_EQ(inst.Sql("SELECT CODIGO FROM mesas WHERE NMESA = '14'"), "401\n");
    EXPECT_TRUE(
        Contiene(inst.Log(), "Cobro con tarjeta del Doc TA1 sin venta grabada: no se envia"))
        << RegistroTexto(inst);
    std::vector<std::string> peticiones;
    for (const auto& e : fs::directory_iterator(envio)) peticiones.push_back(e.path().filename());
    EXPECT_EQ(peticiones, std::vector<std::string>{}) << "the terminal is never asked";
  }
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM TARJETA_VENTAS"), "0\n");
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, CorteLuzTarjeta,
    ::testing::Values(
        // The two states a sale handed over leaves when nothing after its
        // commit reached the disk: its request and note lost, or there
        // but empty.
        Corte{"TrasLaVentaPerdidos", "", CorteLuz::Nombres::kPerdidos, true},
        Corte{"TrasLaVentaVacios", "", CorteLuz::Nombres::kVacios, true},
        // Its request prepared on the disk (the folder synced), the sale
        // not committed yet.
        Corte{"AntesDelCommit", "TARJETAS/ENVIO#2", CorteLuz::Nombres::kPerdidos, false},
        // Committed, the note's bytes synced, its name and the request's
        // not yet.
        Corte{"TrasElCommit", "log_tarjetas_tratadas#1", CorteLuz::Nombres::kPerdidos, true}),
    [](const ::testing::TestParamInfo<Corte>& i) { return std::string(i.param.nombre); });

}  // namespace
