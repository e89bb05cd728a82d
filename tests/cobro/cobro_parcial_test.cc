#include "cobro/cobro_parcial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/estado_cobro.h"
#include "cobro/formularios_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/por_imprimir.h"
#include "comun/base_datos_prueba.h"
#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional_format.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "tables/operador.h"

namespace {

// Table 12 holds two salads (8,50 each), a paella (14,00) and a beer
// (2,00): 33,00 with VAT included. The waiter collects it through the
// partial-collection key; the prints and the devices' hand-overs are
// witnessed by the slots they go through.
class CobroParcialTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  CobroParcialTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Abre("12", {LineaCobro("101", 2, 8.5, "Ensalada", "2"),
                   LineaCobro("201", 1, 14, "Paella", "2"), LineaCobro("401", 1, 2, "Caña", "2")});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    impresiones_.Puerto("COM1");
    cabecera_antes_ = Cabecera("12");
    m_.ComoLaDejaLaEstacion();
  }

  // The scripted waiter: on the line choice, the keys of `quita` dropped
  // (all lines stay chosen otherwise) and "Cobrar"; on the payment form,
  // `paga` and then "Cobrar".
  void Guion(std::vector<int16_t> quita, std::function<void(FrmCobro&)> paga) {
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [quita](platform::Form& f) {
      auto& s = dynamic_cast<FrmSeleccionLineasCobro&>(f);
      for (int16_t k : quita) s.BtLinea[k].Click();
      s.CmdAceptar.Click();
    });
    user.When("FrmCobro", [this, paga](platform::Form& f) {
      auto& c = dynamic_cast<FrmCobro&>(f);
      paga(c);
      cambio_ = c.LblCambio.Caption();
      total_ = c.LblTotal.Caption();
      c.CmdAceptar.Click();
    });
  }

  static void Teclea(FrmCobro& c, const std::string& teclas) {
    for (char t : teclas) {
      for (int16_t k = 0; k < FrmCobro::kTeclas; ++k) {
        if (c.CmdTecla[k].Caption() == std::string(1, t)) c.CmdTecla[k].Click();
      }
    }
  }

  std::string Ventas() {
    return m_.Filas(
        "SELECT Documento, Tipo, Serie, Numero, Importe, Base, IVA, FormaPago, FormaPago1, "
        "Importe1, FormaPago2, Importe2, nComensales, Mesa FROM VentasSinZeta ORDER BY Documento");
  }

  std::string LineasVenta() {
    std::string filas;
    platform::Recordset rs = m_.Consulta(
        "SELECT Documento, Linea, codigoarticulo, Cantidad, Numerico, PUnitario FROM "
        "LineasVentasSinZeta ORDER BY Documento, Linea");
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) filas += (i ? "|" : "") + rs.Field(i).AsText();
      filas += "\n";
    }
    return filas;
  }

  bool Abierta(const std::string& mesa) {
    platform::Recordset rs =
        m_.Consulta("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?", {mesa});
    return !rs.Field(0).IsNull() && rs.Field(0).AsBool();
  }

  // The table's header columns a collection may change.
  std::string Cabecera(const std::string& mesa) {
    return m_.Valor(
        "SELECT Norden || '|' || Impreso || '|' || MesaAbierta || '|' || Comensales FROM "
        "DefMesas WHERE nMesa = ?",
        {mesa});
  }

  // The waiter accepts the next message dialog; what it showed, and the
  // lines on the screen behind it, are kept.
  void AceptaAviso() {
    m_.p().Pantalla().user().When("FrmMensaje", [this](platform::Form& f) {
      auto& m = dynamic_cast<FrmMensaje&>(f);
      aviso_ = m.LblMensaje.Caption();
      segunda_ = m.Label2.Visible() ? m.Label2.Caption() : "";
      tras_aviso_ = Codigos(m_.s());
      m.Command1.Click();
    });
  }

  // The prints and the devices' requests, in the order they came.
  std::vector<std::string>& Llamadas() {
    for (const std::string& n : dispositivos_.Nuevas()) llamadas_.push_back(n);
    for (const std::string& n : impresiones_.Nuevos()) llamadas_.push_back(n);
    return llamadas_;
  }

  MesaEnPantalla m_;
  ImpresionesCobro impresiones_{m_};
  PeticionesDispositivos dispositivos_{m_.p()};
  std::string cabecera_antes_;
  std::vector<std::string> llamadas_;
  std::string cambio_;
  std::string total_;
  std::string aviso_;
  std::string segunda_;
  std::vector<std::string> tras_aviso_;
};

TEST_P(CobroParcialTest, AllLinesPaidInCashRecordOneTicketAndFreeTheTable) {
  Guion({}, [](FrmCobro& c) { Teclea(c, "50"); });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(total_, "Total 33,00 €");
  EXPECT_EQ(cambio_, "Cambio 17,00 €");
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(LineasVenta(),
            "TA0000000000001|1|101|2|17|8.5\nTA0000000000001|2|201|1|14|14\n"
            "TA0000000000001|3|401|1|2|2\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_FALSE(Abierta("12"));
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"ticket TA0000000000001"});
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().ImporteUltimoCobro, "17,00");
  EXPECT_NE(m_.p().Parte<VentanaPrincipal>().Frm().LblUltimaVenta.Caption().find("devol. 17,00"),
            std::string::npos);
  EXPECT_EQ(m_.s().MesaActual(), m_.p().Parte<AjustesVenta>().MesaDefecto);
}

TEST_P(CobroParcialTest, ATableNobodyServedOnATillWithoutDefaultWaiterIsCollectedUnderWaiter0) {
  m_.p().Parte<AjustesVenta>().OperadorDefecto = "";
  m_.s().CargaOperadorMesa("0");
  m_.s().CargaOperadorActual("");
  Guion({}, [](FrmCobro& c) { Teclea(c, "50"); });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(m_.Valor("SELECT Operador FROM VentasSinZeta"), "0");
  // Each line still credits waiter 2, who sold it.
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Operador = 2"), "3");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_FALSE(Abierta("12"));
}

TEST_P(CobroParcialTest, TheChosenLinesAreCollectedAndTheRestStaysOnTheOpenTable) {
  // The paella and the beer are dropped: the salads alone are paid.
  Guion({1, 2}, [](FrmCobro&) {});
  CmdParcial_Click(m_.p());
  EXPECT_EQ(total_, "Total 17,00 €");
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|17|17|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(LineasVenta(), "TA0000000000001|1|101|2|17|8.5\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"201", "401"}));
}

TEST_P(CobroParcialTest, ALineAnotherTillAddsWhileThePaymentFormIsUpStaysOnTheOpenTable) {
  // Every line is paid; with the form up, a hand-held adds a coffee.
  Guion({}, [this](FrmCobro& c) {
    m_.Guarda("12", LineaCobro("501", 1, 1.5, "Cafe", "3"));
    Teclea(c, "50");
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 1);
  EXPECT_EQ(Cabecera("12"), cabecera_antes_);
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{"501"});
}

// Lines the screen showed that another terminal took: before the key, or
// while the payment form is up. Nothing is recorded, and the waiter is
// told in the message dialog over the table as the store holds it.
TEST_P(CobroParcialTest, LinesAnotherTillTookAreToldOnTheScreenAndNothingIsRecorded) {
  const bool servidor = m_.inst().EsServidor();
  const std::string todas = servidor ? "DELETE FROM mesas WHERE NMESA = '12'" : "DELETE FROM [12]";
  struct Caso {
    const char* que;
    bool con_la_forma;  // taken with the payment form up
    std::string borra;
    std::vector<std::string> quedan;
  };
  const Caso casos[] = {
      {"the beer, with the form up",
       true,
       todas + (servidor ? " AND" : " WHERE") + " CODIGO = '401'",
       {"101", "201"}},
      {"every line, before the key", false, todas, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    m_.Sql(todas);
    m_.Abre("12", {LineaCobro("101", 2, 8.5, "Ensalada", "2"),
                   LineaCobro("201", 1, 14, "Paella", "2"), LineaCobro("401", 1, 2, "Caña", "2")});
    m_.ComoLaDejaLaEstacion();
    if (!c.con_la_forma) m_.Sql(c.borra);
    if (c.con_la_forma) {
      Guion({}, [&](FrmCobro& f) {
        m_.Sql(c.borra);
        Teclea(f, "50");
      });
    }
    aviso_.clear();
    AceptaAviso();
    CmdParcial_Click(m_.p());
    EXPECT_EQ(aviso_, "Mesa 12 cambiada en otro puesto: cobro no grabado, mesa cargada de nuevo");
    EXPECT_EQ(tras_aviso_, c.quedan);
    EXPECT_EQ(Ventas(), "");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), static_cast<int>(c.quedan.size()));
    m_.p().Pantalla().user().Clear();
  }
}

TEST_P(CobroParcialTest, TheCustomerOrdersTableIsRefusedOnTheScreen) {
  m_.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  m_.p().Parte<AjustesPedidos>().PedidosMesa = "12";
  AceptaAviso();
  CmdParcial_Click(m_.p());
  EXPECT_EQ(aviso_, "Boton no habilitado en pedidos, seleccione preticket");
  EXPECT_EQ(Ventas(), "");
}

TEST_P(CobroParcialTest, TheRoomKeyChargesTheChosenLinesToTheGuestAsADeliveryNote) {
  AjustesSistema& sistema =
      HotelDePrueba(m_, "INSERT INTO habitaciones (numhab, nombre1) VALUES (205, 'Ana Ruiz')");
  m_.p().Parte<AjustesImpresion>().ImpresoraAlbaranes = "COM2";
  m_.s().IvaDeVenta(10);
  std::string aviso;
  Guion({1, 2}, [&aviso](FrmCobro& c) {
    c.CmdHabitacion.Click();
    Teclea(c, "204");
    c.CmdAceptar.Click();
    aviso = c.LblAviso.Caption();
    Teclea(c, "C205");
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(aviso, "Habitación 204 sin huésped");
  EXPECT_EQ(m_.Valor("SELECT Documento || '|' || Tipo || '|' || Importe FROM VentasSinZeta"),
            "AA0000000000001|A|17.0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"ticket AA0000000000001"});
  ConectaBaseHotel(m_.p(), sistema.RutaHotel + "hotel.mdb");
  platform::Recordset rs =
      DE(m_.p()).Connection3().Execute("SELECT DOCUMENTO, NUMHAB, POSICION FROM CARGOS", {});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText(),
            "AA0000000000001|205|0");
  rs.Close();
  DesconectaBaseHotel(m_.p());
  // The form's answer was taken by that collection alone.
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().CargoElegido.HabitacionCargo, "");
}

TEST_P(CobroParcialTest, ThreeEqualPartsAreThreeConsecutiveDocumentsOfAThirdEach) {
  Guion({}, [](FrmCobro& c) {
    c.CmdPartes.Click();
    c.CmdPartes.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(),
            "TA0000000000001|T|A|1|11|11|0|CON|CON|0|CON|0|0|12\n"
            "TA0000000000002|T|A|2|11|11|0|CON|CON|0|CON|0|0|12\n"
            "TA0000000000003|T|A|3|11|11|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "9");
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "3");
  EXPECT_EQ(Llamadas().size(), 3u);
  // The form's parts were taken by that collection alone: the table's next
  // sale, in one go, records and prints whole.
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().PartesElegidas, 1);
  m_.Abre("12", {LineaCobro("201", 1, 14, "Paella", "2")});
  m_.ComoLaDejaLaEstacion();
  ASSERT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(m_.Valor("SELECT Importe FROM VentasSinZeta WHERE Documento = 'TA0000000000004'"),
            "14");
  EXPECT_EQ(m_.p().Parte<DocumentoImpresion>().PartesDocumento, 1);
}

TEST_P(CobroParcialTest, ASplitOverCashAndCardHandsEachPartToItsDeviceAfterTheCommit) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  Guion({}, [](FrmCobro& c) {
    Teclea(c, "20");
    c.CmdMixto.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|XXX|CON|20|TAR|13|0|12\n");
  // Its ticket is a paid sale's: it prints, as recorded, once the card
  // part is accepted.
  EXPECT_EQ(Llamadas(), (std::vector<std::string>{"reciclador 2000 TA1", "pinpad 1300 TA1"}));
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Llamadas().size(), 2u);
  dispositivos_.AceptaTarjeta("TA1", 1300);
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Llamadas(), (std::vector<std::string>{"reciclador 2000 TA1", "pinpad 1300 TA1",
                                                  "ticket TA0000000000001"}));
}

// The card part's request cannot reach the disk (a file stands where its
// folder goes): the sale is not recorded, and no device is handed
// anything, the recycler's request prepared before it taken back too, so
// that no restart hands it over. With the folder back the same collection
// records once and hands each part over once.
TEST_P(CobroParcialTest, ASplitWhoseCardRequestCannotReachTheDiskRecordsAndHandsNothing) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  const std::filesystem::path envio = m_.p().Rutas().ToHost("C:\\tarjetas\\envio");
  const std::filesystem::path cajon = m_.p().Rutas().ToHost("C:\\cajon");
  std::filesystem::create_directories(envio.parent_path());
  EscribirTodo(envio.string(), "");
  const auto paga = [](FrmCobro& c) {
    Teclea(c, "20");
    c.CmdMixto.Click();
  };
  Guion({}, paga);
  AceptaAviso();
  CmdParcial_Click(m_.p());
  EXPECT_EQ(aviso_.rfind("No se puede preparar el cobro con tarjeta del Doc", 0), 0u) << aviso_;
  EXPECT_EQ(segunda_, "Cobro no grabado");
  EXPECT_EQ(Ventas(), "");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 3);
  EXPECT_EQ(Cabecera("12"), cabecera_antes_);
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  ASSERT_FALSE(m_.Mensajes().empty());
  std::vector<std::string> en_cajon;
  for (const auto& e : std::filesystem::directory_iterator(cajon)) {
    en_cajon.push_back(e.path().filename().string());
  }
  EXPECT_EQ(en_cajon, std::vector<std::string>{}) << "nothing prepared is left";

  std::filesystem::remove(envio);
  Guion({}, paga);
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|XXX|CON|20|TAR|13|0|12\n");
  EXPECT_EQ(Llamadas(), (std::vector<std::string>{"reciclador 2000 TA1", "pinpad 1300 TA1"}));
}

// The split's payment lines name the collection's own two forms, whatever
// the dialogs' texts hold (the collection itself leaves one there before
// its payment form).
TEST_P(CobroParcialTest, ASplitTicketNamesItsTwoPaymentFormsWithTheirAmounts) {
  m_.Sql("DELETE FROM FormasPago WHERE Codigo IN ('CON', 'TAR')");
  m_.Sql(
      "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, orden) VALUES "
      "('CON', 'Efectivo caja', 'F', 1)");
  m_.Sql(
      "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, orden) VALUES "
      "('TAR', 'Visa', 'F', 2)");
  CargaFormasPago(m_.p());
  m_.p().Nucleo().ParametroDialogo = "cantidad";
  Guion({}, [](FrmCobro& c) {
    Teclea(c, "20");
    c.CmdMixto.Click();
  });
  CmdParcial_Click(m_.p());
  const std::vector<ImpresionesCobro::Ticket> tickets = impresiones_.NuevosTickets();
  ASSERT_EQ(tickets.size(), 1u);
  const std::string& texto = tickets[0].texto;
  const std::string pagos =
      "Efectivo caja" + std::string(9, ' ') + "20,00\r\nVisa" + std::string(18, ' ') + "13,00\r\n";
  EXPECT_NE(texto.find(pagos), std::string::npos) << texto;
  EXPECT_EQ(texto.find("NOESTAIMPRESO"), std::string::npos);
  EXPECT_EQ(texto.find("cantidad"), std::string::npos);
}

TEST_P(CobroParcialTest, ALinesWriteFailingAfterTheHeaderRecordsNothingAndARetryRecordsOneSale) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.find("LineasVentasSinZeta") != std::string::npos && sql.rfind("INSERT", 0) == 0;
  });
  Guion({}, [](FrmCobro& c) { Teclea(c, "50"); });
  AceptaAviso();
  CmdParcial_Click(m_.p());
  // Said where the waiter looks, over the table loaded again whole.
  // A database error in plain words; the log keeps its own text.
  EXPECT_EQ(aviso_, "error en la base de datos");
  EXPECT_EQ(segunda_, "Cobro no grabado");
  EXPECT_EQ(tras_aviso_, (std::vector<std::string>{"101", "201", "401"}));
  EXPECT_EQ(Ventas(), "");
  EXPECT_EQ(LineasVenta(), "");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 3);
  EXPECT_EQ(Cabecera("12"), cabecera_antes_);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero "
                     "<> '0'"),
            "0");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101", "201", "401"}));
  ASSERT_FALSE(m_.Mensajes().empty());

  m_.inst().FallaSi([](const std::string&) { return false; });
  Guion({}, [](FrmCobro& c) { Teclea(c, "50"); });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "3");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(Llamadas(),
            (std::vector<std::string>{"reciclador 5000 TA1", "ticket TA0000000000001"}));
}

TEST_P(CobroParcialTest, ACancelledPaymentRecordsAndPrintsNothingAndTheTableKeepsItsLines) {
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
  });
  user.When("FrmCobro", [](platform::Form& f) { dynamic_cast<FrmCobro&>(f).CmdCancelar.Click(); });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Ventas(), "");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101", "201", "401"}));
  EXPECT_EQ(Cabecera("12"), cabecera_antes_);
}

// A table that holds a line another terminal wrote beyond the till's
// bound, or lines whose total is beyond it, says why on the screen when it
// is collected: no form opens and nothing is recorded.
TEST_P(CobroParcialTest, ATableHoldingALineNoTillHoldsSaysWhyAndRecordsNothing) {
  int formas = 0;
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [&formas](platform::Form& f) {
    ++formas;
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdSalir.Click();
  });
  const std::string tabla = m_.inst().EsServidor() ? "mesas" : "[12]";
  const struct {
    const char* cambio;
    const char* motivo;
  } casos[] = {
      {"Punitario = 1e17, Precio = 1e17 WHERE CODIGO = '401'",
       "Punitario fuera de limites (1e+17)"},
      {"Cantidad = 1e20, Punitario = 2, Precio = 2e20 WHERE CODIGO = '401'",
       "Cantidad fuera de limites (1e+20)"},
      {"Cantidad = 1, Punitario = 9e9, Precio = 9e9 WHERE CODIGO IN ('201', '401')", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cambio);
    m_.Sql("UPDATE " + tabla + " SET " + c.cambio);
    m_.Abre("12");
    const std::string linea = m_.Valor("SELECT Nlinea FROM " + tabla + " WHERE CODIGO = '401'");
    const std::string motivo = *c.motivo ? "linea " + linea + ": " + c.motivo
                                         : "Total de la mesa fuera de limites (1.8e+10)";
    aviso_.clear();
    segunda_.clear();
    AceptaAviso();
    CmdParcial_Click(m_.p());
    EXPECT_EQ(formas, 0);
    // In the dialog over the table, its lines all still there.
    EXPECT_EQ(aviso_, "No se puede cobrar la mesa 12: " + motivo);
    EXPECT_EQ(segunda_, "Cobro no grabado");
    EXPECT_EQ(tras_aviso_, (std::vector<std::string>{"101", "201", "401"}));
    ASSERT_FALSE(m_.Mensajes().empty());
    EXPECT_EQ(m_.Mensajes().back(), aviso_);
    EXPECT_EQ(m_.Log().back(), aviso_);
    EXPECT_EQ(Ventas(), "");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 3);
  }
}

// The payment form shows what each payment takes of the 33,00, in the
// cents it charges: the card's share of a split, each equal part with the
// first parts taking the leftover cents.
TEST_P(CobroParcialTest, ThePaymentFormShowsTheCardsShareAndEachPartsAmount) {
  std::vector<std::string> vistos;
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
  });
  user.When("FrmCobro", [&vistos](platform::Form& f) {
    auto& c = dynamic_cast<FrmCobro&>(f);
    vistos.push_back(c.LblReparto.Caption());
    c.CmdMixto.Click();
    vistos.push_back(c.LblReparto.Caption());
    Teclea(c, "20,5");
    vistos.push_back(c.LblReparto.Caption());
    Teclea(c, "C");
    c.CmdContado.Click();
    for (int i = 0; i < 6; ++i) c.CmdPartes.Click();
    vistos.push_back(c.LblReparto.Caption());
    c.CmdCancelar.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "",
                        "Efectivo 0,00 € · Tarjeta 33,00 €",
                        "Efectivo 20,50 € · Tarjeta 12,50 €",
                        "7 partes: 4,72 € + 4,72 € + 4,72 € + 4,71 € + 4,71 € + 4,71 € + 4,71 €",
                    }));
  EXPECT_EQ(Ventas(), "");
}

// The customer choice of an invoice stood in for: each showing hands back
// the next of `respuestas` ("" cancels); the answers are counted.
void ClientesDeFactura(Programa& p, std::vector<std::string> respuestas) {
  auto vez = std::make_shared<size_t>(0);
  GuionDialogo(p, kClienteFactura, [&p, respuestas, vez] {
    const std::string r = *vez < respuestas.size() ? respuestas[*vez] : "";
    ++*vez;
    p.Nucleo().ValorIntroducido = r;
    p.Nucleo().Cancelado = r.empty();
  });
}

TEST_P(CobroParcialTest, TheInvoiceKeyAsksForTheCustomerAndTheInvoiceIsRecordedToTheOneChosen) {
  m_.Sql(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('9001', 'Ana Pérez', "
      "'12345678Z')");
  ClientesDeFactura(m_.p(), {"", "9001"});
  std::vector<std::string> vistos;
  Guion({}, [&vistos](FrmCobro& c) {
    // Cancelled: still a ticket, and said so.
    c.CmdFactura.Click();
    vistos.push_back(c.LblPago.Caption() + " / " + c.LblAviso.Caption());
    c.CmdFactura.Click();
    vistos.push_back(c.LblPago.Caption() + " / " + c.LblAviso.Caption());
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Efectivo · Ticket · 1 parte / Elija el cliente de la factura",
                        "Efectivo · Factura · 1 parte · Ana Pérez / "}));
  EXPECT_EQ(m_.Valor("SELECT Documento || '|' || Tipo || '|' || Cliente FROM VentasSinZeta"),
            "FA0000000000001|F|9001");
  EXPECT_EQ(m_.s().ClienteMesa(), "0") << "the customer was the sale's alone";
}

// A place that collects by invoice: the payment form opens on "Factura".
// The invoice needs a customer before it is recorded: the table's own, or
// the one chosen when "Cobrar" asks; none chosen records nothing and the
// form stays.
TEST_P(CobroParcialTest, NoInvoiceIsRecordedWithoutACustomer) {
  m_.Sql("UPDATE LugaresServicios SET F12 = 'F'");
  m_.Sql(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('9001', 'Ana Pérez', "
      "'12345678Z'), ('9002', 'Bar Sur', 'B12345674')");
  struct Caso {
    const char* nombre;
    std::string de_la_mesa;
    std::vector<std::string> respuestas;
    int preguntas;
    std::string aviso;
    std::string venta;
  };
  const Caso casos[] = {
      {"cancelled", "0", {""}, 1, "Elija el cliente de la factura", "-"},
      {"chosen on Cobrar", "0", {"9001"}, 1, "", "FA0000000000001|F|9001"},
      {"the table's", "9002", {}, 0, "", "FA0000000000001|F|9002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m_.Sql("DELETE FROM VentasSinZeta");
    m_.Sql("DELETE FROM ContadorDocumentos");
    m_.s().CargaCliente(c.de_la_mesa);
    int preguntas = 0;
    std::vector<std::string> respuestas = c.respuestas;
    GuionDialogo(m_.p(), kClienteFactura, [&] {
      ++preguntas;
      const std::string r = respuestas.empty() ? "" : respuestas.front();
      if (!respuestas.empty()) respuestas.erase(respuestas.begin());
      m_.p().Nucleo().ValorIntroducido = r;
      m_.p().Nucleo().Cancelado = r.empty();
    });
    std::string aviso = "!";
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.When("FrmCobro", [&aviso](platform::Form& f) {
      auto& cobro = dynamic_cast<FrmCobro&>(f);
      cobro.CmdAceptar.Click();
      if (!cobro.Visible()) return;
      aviso = cobro.LblAviso.Caption();
      cobro.CmdCancelar.Click();
    });
    CmdParcial_Click(m_.p());
    EXPECT_EQ(preguntas, c.preguntas);
    EXPECT_EQ(aviso, c.venta == "-" ? c.aviso : "!");
    EXPECT_EQ(m_.Valor("SELECT Documento || '|' || Tipo || '|' || Cliente FROM VentasSinZeta"),
              c.venta);
    if (c.venta != "-") {
      m_.Abre("12",
              {LineaCobro("101", 2, 8.5, "Ensalada", "2"), LineaCobro("201", 1, 14, "Paella", "2"),
               LineaCobro("401", 1, 2, "Caña", "2")});
    }
  }
}

TEST_P(CobroParcialTest, CashShortOfTheTotalIsRefusedOnTheForm) {
  std::string aviso;
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
  });
  user.When("FrmCobro", [&aviso](platform::Form& f) {
    auto& c = dynamic_cast<FrmCobro&>(f);
    Teclea(c, "20");
    c.CmdAceptar.Click();
    aviso = c.LblAviso.Caption();
    c.CmdCancelar.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(aviso, "Falta importe: entregado menos que el total");
  EXPECT_EQ(Ventas(), "");
}

// Under certified invoicing a ticket above 3.000,00, or an equal part of it
// above it, is refused on the form, which stays for "Factura": the customer
// is owed an invoice. Parts within it, an invoice, and a till without
// certified invoicing are not refused.
TEST_P(CobroParcialTest, UnderCertifiedInvoicingATicketAboveTheCeilingIsRefusedOnTheForm) {
  const std::string aviso = "Un ticket no puede pasar de 3.000,00 €: pulse Factura";
  const struct {
    const char* nombre;
    double importe;
    bool certificada;
    int partes;
    bool factura;
    std::string aviso;
  } casos[] = {
      {"a ticket a cent above", 3000.01, true, 1, false, aviso},
      {"a ticket at the ceiling", 3000, true, 1, false, ""},
      {"two parts, one a cent above", 6000.01, true, 2, false, aviso},
      {"two parts at the ceiling", 6000, true, 2, false, ""},
      {"an invoice", 3300, true, 1, true, ""},
      {"without certified invoicing", 3300, false, 1, false, ""},
  };
  m_.Sql(
      "INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('9001', 'Ana Pérez', "
      "'12345678Z')");
  ClientesDeFactura(m_.p(), std::vector<std::string>(std::size(casos), "9001"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    BorrarLineasMesa(m_.p(), "12");
    m_.Abre("12", {LineaCobro("101", 1, c.importe, "Banquete", "2")});
    m_.ComoLaDejaLaEstacion();
    m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = c.certificada;
    std::string dicho = "-";
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    // Past the form, this fixture has no fiscal record to write: the
    // collection's notice of it is accepted.
    user.Whenever("FrmMensaje",
                  [](platform::Form& f) { static_cast<FrmMensaje&>(f).Command1.Click(); });
    user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.When("FrmCobro", [&](platform::Form& f) {
      auto& cobro = dynamic_cast<FrmCobro&>(f);
      for (int k = 1; k < c.partes; ++k) cobro.CmdPartes.Click();
      if (c.factura) cobro.CmdFactura.Click();
      cobro.CmdAceptar.Click();
      dicho = cobro.LblAviso.Caption();
      // The form stays only when it refused; it is left then.
      if (!dicho.empty()) cobro.CmdCancelar.Click();
    });
    CmdParcial_Click(m_.p());
    m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = false;
    EXPECT_EQ(dicho, c.aviso);
    if (!c.aviso.empty()) {
      EXPECT_EQ(Ventas(), "");
      EXPECT_EQ(m_.inst().CuentaLineas("12"), 1);
    }
    m_.Sql("DELETE FROM VentasSinZeta");
    m_.Sql("DELETE FROM LineasVentasSinZeta");
  }
}

TEST_P(CobroParcialTest, AnOperatorKeyReadAsksForTheOperatorFromClearedAnswersAndCollectsNothing) {
  m_.p().Parte<AjustesDispositivos>().LlaveDallas = true;
  m_.p().Parte<AjustesVenta>().OperadorGrafico = false;
  m_.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "a7ytdg";
  // Answers an earlier dialog left: an access code typed, a cancel.
  m_.p().Nucleo().ValorIntroducido = "1234";
  m_.p().Nucleo().Cancelado = true;
  std::vector<std::string> vistos;
  GuionDialogo(m_.p(), kTecladoCamarero, [this, &vistos] {
    const EstadoNucleo& n = m_.p().Nucleo();
    vistos.push_back("[" + n.ValorIntroducido + "] " + (n.Cancelado ? "cancelado" : "abierto"));
  });
  Guion({}, [](FrmCobro&) {});
  CmdParcial_Click(m_.p());
  EXPECT_EQ(vistos, std::vector<std::string>{"[] abierto"});
  EXPECT_EQ(m_.p().Pantalla().user().Pending("FrmSeleccionLineasCobro"), 1u);
  EXPECT_EQ(m_.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido, "");
  EXPECT_EQ(m_.s().OperadorMesa(), "2");
  EXPECT_EQ(Ventas(), "");
  EXPECT_EQ(Cabecera("12"), cabecera_antes_);
  // Pressed again, the key collects.
  CmdParcial_Click(m_.p());
  EXPECT_EQ(vistos.size(), 1u);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "1");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CobroParcialTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace

namespace {

TEST_P(CobroParcialTest, ThePrintKeyOfTheFormIsThatCollectionsAloneAndTheSettingStays) {
  AjustesImpresion& impresion = m_.p().Parte<AjustesImpresion>();
  ASSERT_TRUE(impresion.ImprimeTicket);
  // The setting as the sale is recorded.
  std::vector<bool> al_grabar;
  m_.inst().FallaSi([&](const std::string& sql) {
    if (sql.rfind("INSERT", 0) == 0 && sql.find("VentasSinZeta") != std::string::npos &&
        sql.find("Lineas") == std::string::npos) {
      al_grabar.push_back(impresion.ImprimeTicket);
    }
    return false;
  });
  Guion({}, [](FrmCobro& c) { c.CmdImprimir.Click(); });
  CmdParcial_Click(m_.p());
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "1");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{}) << "the form's key said not to print";
  EXPECT_EQ(al_grabar, std::vector<bool>{true});
  EXPECT_TRUE(impresion.ImprimeTicket);
}

}  // namespace

namespace {

// A table with the table's discount collected in two goes: first the lines
// the waiter keeps (`primero`, by their keys), then the rest. Each
// document records and prints the amount the discount takes off, and the
// two add up to what the table collected at once would be.
struct CasoDosVeces {
  const char* nombre;
  std::vector<LineaPedido> lineas;
  double descuento;
  std::vector<int16_t> quita;
  // Each document's "Importe|ImporteDescuento|sum of its lines' Numerico",
  // in order.
  std::vector<std::string> documentos;
  // The discount rows as each ticket prints them.
  std::vector<std::string> dto;
};

const CasoDosVeces kDosVeces[] = {
    {"LasEnsaladasYLuegoElResto",
     {LineaCobro("101", 2, 8.5, "Ensalada"), LineaCobro("201", 1, 14, "Paella"),
      LineaCobro("401", 1, 2, "Caña")},
     10,
     {1, 2},
     {"15.3|1.7|15.3", "14.4|1.6|14.4"},
     {"Dto 10% ", "-1,70", "Dto 10% ", "-1,60"}},
    // 5 % off 12,40 is 11,78, shared over its two lines in cents; off
    // 13,95 it is 13,2525, recorded 13,25.
    {"AlCincoPorCiento",
     {LineaCobro("101", 3, 3, "Tapa"), LineaCobro("102", 1, 3.4, "Tapa"),
      LineaCobro("401", 3, 4.65, "Vino")},
     5,
     {2},
     {"11.78|0.62|11.78", "13.25|0.7|13.25"},
     {"Dto 5% ", "-0,62", "Dto 5% ", "-0,70"}},
};

class CobroDosVecesTest : public ::testing::TestWithParam<std::tuple<Dialecto, CasoDosVeces>> {
 protected:
  CobroDosVecesTest() : m_(std::get<0>(GetParam())), caso_(std::get<1>(GetParam())) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Abre("12", caso_.lineas);
    m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = ? WHERE nMesa = 12",
           {caso_.descuento});
    m_.Abre("12");
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    impresiones_.Puerto("COM1");
    m_.ComoLaDejaLaEstacion();
  }

  // Every line chosen but those of `quita`, paid by card.
  void Cobra(const std::vector<int16_t>& quita) {
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [quita](platform::Form& f) {
      auto& s = dynamic_cast<FrmSeleccionLineasCobro&>(f);
      for (int16_t k : quita) s.BtLinea[k].Click();
      s.CmdAceptar.Click();
    });
    user.When("FrmCobro", [](platform::Form& f) {
      auto& c = dynamic_cast<FrmCobro&>(f);
      c.CmdTarjeta.Click();
      c.CmdAceptar.Click();
    });
    CmdParcial_Click(m_.p());
  }

  MesaEnPantalla m_;
  ImpresionesCobro impresiones_{m_};
  CasoDosVeces caso_;
};

TEST_P(CobroDosVecesTest, TheRestKeepsTheDiscountAndTheTwoDocumentsAddUpToTheWholeTable) {
  Cobra(caso_.quita);
  ASSERT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(m_.s().PorcentajeDescuento(), caso_.descuento);
  Cobra({});
  std::vector<std::string> documentos;
  platform::Recordset rs = m_.Consulta(
      "SELECT v.Importe, v.ImporteDescuento, SUM(l.Numerico) FROM VentasSinZeta v JOIN "
      "LineasVentasSinZeta l ON l.Documento = v.Documento GROUP BY v.Documento, v.Importe, "
      "v.ImporteDescuento ORDER BY v.Documento");
  for (; !rs.Eof(); rs.MoveNext()) {
    documentos.push_back(platform::CStr(RedondeaImporte(rs.Field(0).AsDouble())) + "|" +
                         platform::CStr(RedondeaImporte(rs.Field(1).AsDouble())) + "|" +
                         platform::CStr(RedondeaImporte(rs.Field(2).AsDouble())));
  }
  rs.Close();
  for (std::string& d : documentos) {
    for (char& c : d) {
      if (c == ',') c = '.';
    }
  }
  EXPECT_EQ(documentos, caso_.documentos);
  const std::vector<ImpresionesCobro::Ticket> tickets = impresiones_.NuevosTickets();
  ASSERT_EQ(tickets.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const std::string& texto = tickets[k].texto;
    const size_t dto = texto.find(caso_.dto[2 * k]);
    ASSERT_NE(dto, std::string::npos) << texto;
    const std::string fila = texto.substr(dto, texto.find("\r\n", dto) - dto);
    EXPECT_NE(fila.find(caso_.dto[2 * k + 1]), std::string::npos) << fila;
  }
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CobroDosVecesTest,
    ::testing::Combine(::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                       ::testing::ValuesIn(kDosVeces)),
    [](const ::testing::TestParamInfo<CobroDosVecesTest::ParamType>& caso) {
      return std::string(std::get<1>(caso.param).nombre) +
             NombreDialecto(::testing::TestParamInfo<Dialecto>(std::get<0>(caso.param), 0));
    });

}  // namespace
