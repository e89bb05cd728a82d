// A beer paid by card at the till, through the real program's web door
// with the pinpad stand-in accepting it, once on each route the till's
// ticket printer can have: a port, the demo's raw queue and a page
// printer. Each time both copies of the card receipt reach that printer,
// the amount with its two decimals, and nothing is said of a receipt that
// failed.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/puerto_leido.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

// How many times `texto` is in `todo`.
int Veces(const std::string& todo, const std::string& texto) {
  int n = 0;
  for (size_t i = todo.find(texto); i != std::string::npos; i = todo.find(texto, i + 1)) ++n;
  return n;
}

// The port COM1 of the installation, read as its printer receives it.
class PuertoCom1 {
 public:
  explicit PuertoCom1(InstalacionReal& inst) : puerto_(inst.carpeta() + "/com1.fifo") {
    platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
        ->Save(kAplicacionAjustes, "Puertos", "COM1", inst.carpeta() + "/com1.fifo");
  }

  // Everything the port received so far.
  const std::string& Recibido() {
    recibido_ += puerto_.Recibido();
    return recibido_;
  }

 private:
  PuertoLeido puerto_;
  std::string recibido_;
};

// The till with its ticket printer `impresora`, the card terminal on and
// its pinpad stand-in accepting: a beer on the terrace's empty table 14
// paid by card; `papel` reads what the ticket printer got. Both copies of
// the card receipt come out there, "Importe" with two decimals.
void VentaConTarjeta(InstalacionReal& inst, const std::string& impresora,
                     const std::function<std::string()>& papel) {
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  ParametroLocal(inst, "PUERTOTICKET", impresora);
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  ProcesoHijo pinpad = PinpadReal(TerminalTarjetasReal(inst), 60);

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  MesaConCana(web);
  AbreFormaCobroPorLaPuerta(web);
  for (const char* tecla : {"CmdTarjeta", "CmdAceptar"}) {
    const auto [codigo, tras] = web.Pulsa(kFormaCobro, tecla);
    ASSERT_EQ(codigo, 200) << tecla << tras.dump();
  }
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "1\n"; },
                          seconds(30)))
      << pinpad.Salida() << RegistroTexto(inst);
  // The beer's 2,20: in its shortest form it would read 2,2.
  EXPECT_TRUE(
      EsperaHasta([&] { return Veces(papel(), "Copia para el cliente") >= 1; }, seconds(20)))
      << RegistroTexto(inst);
  const std::string recibido = papel();
  EXPECT_EQ(Veces(recibido, "Copia para el establecimiento"), 1) << recibido;
  EXPECT_EQ(Veces(recibido, "Copia para el cliente"), 1) << recibido;
  EXPECT_EQ(Veces(recibido, "Importe: 2,20 "), 2) << recibido;
  EXPECT_EQ(Veces(recibido, "AUTORIZACION : "), 2) << recibido;
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Recibo de tarjeta no impreso"), std::string::npos) << l;
  }
  const Json estado = web.Formularios();
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    EXPECT_EQ(m.find("Fallo al Imprimir"), std::string::npos) << m;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(ReciboTarjetaPuerta, OnAPortBothCopiesOfTheCardReceiptPrint) {
  InstalacionReal inst;
  PuertoCom1 puerto(inst);
  VentaConTarjeta(inst, "COM1", [&] { return puerto.Recibido(); });
}

TEST(ReciboTarjetaPuerta, OnTheRawQueueAndOnAPagePrinterBothCopiesOfTheCardReceiptPrint) {
  {
    InstalacionReal inst;
    VentaConTarjeta(inst, "TICKET CAJA", [&] {
      std::string todo;
      for (const std::string& t : TrabajosTicket(inst)) todo += t;
      return todo;
    });
  }
  InstalacionReal inst;
  VentaConTarjeta(inst, "COCINA", [&] {
    std::string todo;
    for (const std::string& t : TextosPdf(Comandas(inst, "COCINA"))) todo += t + "\n";
    return todo;
  });
}

}  // namespace
