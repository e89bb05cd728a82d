// When a collection opens the drawer, what it sends the cameras, where an
// invoice on a port goes and the total key, on the cash collection, the
// charge on account and the partial collection.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/cobro_parcial.h"
#include "cobro/formularios_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/por_imprimir.h"
#include "comun/base_datos_prueba.h"
#include "comun/grabador_tcp.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"
#include "startup/servicios_apagado.h"

namespace {

// Table 12 with 21,00 on it (prices with VAT), served by waiter 2; the
// prints, the drawer and the recycler witnessed, in order, as the
// printers and devices get them.
class CajonCobroTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  CajonCobroTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.Sql("UPDATE LugaresServicios SET F12 = 'T'");
    Mesa();
    // The slip printer's port COM2 read before the ticket port COM1; a page
    // is seen as its printer takes it.
    impresiones_.Documentos("COM2", [this](const ImpresionesCobro::Documento& d) {
      Hechas().push_back(d.que + " " + d.codigo);
    });
    impresiones_.Puerto("COM1");
    // The page printer the tests name: a document waits for a printer
    // that is not installed.
    impresiones_.Instala("Caja");
    dispositivos_.VigilaCajon();
    m_.ComoLaDejaLaEstacion();
  }

  void Mesa() {
    m_.Abre("12", {LineaCobro("101", 2, 8.5, "", "2"), LineaCobro("401", 2, 2, "", "2")});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
  }

  // The prints, the drawer's kicks and the recycler's requests, in the
  // order they came: a page document when it printed, the port's tickets
  // after the requests that came before the call.
  std::vector<std::string>& Hechas() {
    for (const std::string& n : dispositivos_.Nuevas()) llamadas_.push_back(n);
    for (const std::string& n : impresiones_.Nuevos()) llamadas_.push_back(n);
    return llamadas_;
  }

  // The scripted waiter of the partial collection: every line chosen, the
  // payment form's key `forma` ("" leaves cash) and "Cobrar".
  void Guion(const std::string& forma) {
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.When("FrmCobro", [forma](platform::Form& f) {
      auto& c = dynamic_cast<FrmCobro&>(f);
      if (forma == "TAR") c.CmdTarjeta.Click();
      c.CmdAceptar.Click();
    });
  }

  AjustesImpresion& impresion() { return m_.p().Parte<AjustesImpresion>(); }
  platform::CommandButton& TeclaTotal() { return m_.p().Parte<VentanaPrincipal>().Frm().FpbTotal; }

  MesaEnPantalla m_;
  PeticionesDispositivos dispositivos_{m_.p()};
  ImpresionesCobro impresiones_{m_};
  std::vector<std::string> llamadas_;
};

using Llamadas = std::vector<std::string>;

// The cash collection: a port prints once and leaves the drawer to the
// ticket; a page printer opens it before its copies; with cash tickets not
// printed the drawer opens alone. A card takes no cash: the drawer stays
// shut.
struct CasoContado {
  const char* nombre;
  bool imprime_contado;
  const char* impresora;
  int16_t copias;
  const char* forma;
  Llamadas esperadas;
};

TEST_P(CajonCobroTest, TheCashCollectionOpensTheDrawerBeforeAPagePrinterOrWhenNothingPrints) {
  const std::vector<CasoContado> casos = {
      {"ticket on a port", true, "COM1", 2, "CON", {"ticket TA0000000000001"}},
      {"page printer, two copies",
       true,
       "Caja",
       2,
       "CON",
       {"cajon", "pagina T TA0000000000002", "pagina T TA0000000000002"}},
      {"page printer by card", true, "Caja", 1, "TAR", {"pagina T TA0000000000003"}},
      {"page printer, copies unset", true, "Caja", 0, "", {"cajon", "pagina T TA0000000000004"}},
      {"cash tickets not printed", false, "COM1", 1, "CON", {"cajon"}},
      {"not printed, by card", false, "Caja", 2, "TAR", {}},
  };
  for (const CasoContado& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    llamadas_.clear();
    impresion().ImprimeContado = caso.imprime_contado;
    impresion().PuertoTicket = caso.impresora;
    impresion().NFacturasEmitir = caso.copias;
    Mesa();
    EXPECT_TRUE(CobraMesaContado(m_.p(), caso.forma));
    EXPECT_EQ(Hechas(), caso.esperadas);
  }
}

TEST_P(CajonCobroTest, AnInvoiceOnAPortGoesToTheSlipPrinterOnceAndTheDrawerStaysShut) {
  m_.Sql("UPDATE LugaresServicios SET F12 = 'F'");
  Mesa();
  impresion().ImprimeContado = true;
  impresion().ImpresoraFactura = "COM2";
  // The narrow ticket of an invoice goes to the ticket port.
  impresion().PuertoTicket = "COM1";
  impresion().NFacturasEmitir = 2;
  impresion().FacturasSlip = true;
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  // Without the slip printer, the narrow ticket.
  impresion().FacturasSlip = false;
  impresion().TicketCorto = true;
  Mesa();
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(Hechas(), (Llamadas{"slip FA0000000000001", "estrecho FA0000000000002"}));
}

TEST_P(CajonCobroTest, ARecordingThatFailsNeitherOpensTheDrawerNorShowsTheTotalKey) {
  impresion().ImprimeContado = false;
  TeclaTotal().SetVisible(true);
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos;
  });
  // The waiter accepts the message that says why.
  m_.p().Pantalla().user().When(
      "FrmMensaje", [](platform::Form& f) { dynamic_cast<FrmMensaje&>(f).Command1.Click(); });
  EXPECT_FALSE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(Hechas(), Llamadas{});
  EXPECT_FALSE(TeclaTotal().Visible());
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(Hechas(), Llamadas{"cajon"});
  EXPECT_TRUE(TeclaTotal().Visible());
}

TEST_P(CajonCobroTest, AChargeOnAccountPrintsItsCopiesWithTheDrawerShutAndShowsTheTotal) {
  impresion().PuertoTicket = "Caja";
  impresion().NFacturasEmitir = 2;
  CobraMesaCredito(m_.p(), "20/12/2026", "13:45");
  EXPECT_EQ(Hechas(), (Llamadas{"pagina T TA0000000000001", "pagina T TA0000000000001"}));
  EXPECT_TRUE(TeclaTotal().Visible());
}

TEST_P(CajonCobroTest, TheCollectedDocumentReachesTheCamerasAfterTheCommit) {
  Grabador grabador;
  AjustesDispositivos& d = m_.p().Parte<AjustesDispositivos>();
  d.CamarasIp = "127.0.0.1";
  d.CamarasPuerto = std::to_string(grabador.puerto());
  m_.p().Parte<AjustesDispositivosGlobales>().CamaraSegurTipo = 3;
  m_.p().Parte<InterruptoresServicios>().CamarasActivas = true;
  impresion().ImprimeContado = true;
  impresion().PuertoTicket = "COM1";
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  m_.p().Parte<EstadoCamaras>().Enlace.reset();
  // Camera mode 3: one joined text of the ticket, its waiter, lines and
  // payment form, short and full number.
  const std::string cuerpo =
      "|2 Articulo 101            17|2 Articulo 401            4|FORMA PAGO EFECTIVO";
  EXPECT_EQ(grabador.Recibido(),
            "Ticket TA1 LUIS|" + cuerpo + "#Ticket TA0000000000001" + cuerpo + "\r\n");
}

TEST_P(CajonCobroTest, CamerasOffSendNothing) {
  Grabador grabador;
  AjustesDispositivos& d = m_.p().Parte<AjustesDispositivos>();
  d.CamarasIp = "127.0.0.1";
  d.CamarasPuerto = std::to_string(grabador.puerto());
  m_.p().Parte<InterruptoresServicios>().CamarasActivas = false;
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(grabador.Recibido(), "(no link)");
}

// The partial collection: a page printer opens the drawer before it
// prints, and so does a collection that prints nothing, unless the
// recycler takes the cash.
struct CasoParcial {
  const char* nombre;
  bool imprime;
  const char* impresora;
  bool reciclador;
  const char* forma;
  Llamadas esperadas;
};

TEST_P(CajonCobroTest, ThePartialCollectionOpensTheDrawerUnlessTheRecyclerTakesTheCash) {
  const std::vector<CasoParcial> casos = {
      {"ticket on a port", true, "COM1", false, "", {"ticket TA0000000000001"}},
      {"page printer", true, "Caja", false, "", {"cajon", "pagina T TA0000000000002"}},
      // A card takes no cash: the drawer stays shut.
      {"page printer by card", true, "Caja", false, "TAR", {"pagina T TA0000000000003"}},
      {"page printer with the recycler",
       true,
       "Caja",
       true,
       "",
       {"reciclador 2100 TA4", "pagina T TA0000000000004"}},
      {"nothing printed", false, "COM1", false, "", {"cajon"}},
      {"nothing printed, the recycler", false, "COM1", true, "", {"reciclador 2100 TA6"}},
  };
  for (const CasoParcial& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    llamadas_.clear();
    impresion().ImprimeTicket = caso.imprime;
    impresion().ImprimeTicketDefecto = caso.imprime;
    impresion().PuertoTicket = caso.impresora;
    impresion().NFacturasEmitir = 1;
    m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = caso.reciclador;
    Mesa();
    Guion(caso.forma);
    TeclaTotal().SetVisible(false);
    CmdParcial_Click(m_.p());
    EXPECT_EQ(Hechas(), caso.esperadas);
    EXPECT_TRUE(TeclaTotal().Visible());
  }
}

TEST_P(CajonCobroTest, ThreeEqualPartsOnAPagePrinterOpenTheDrawerBeforeEachPart) {
  impresion().ImprimeTicket = true;
  impresion().ImprimeTicketDefecto = true;
  impresion().PuertoTicket = "Caja";
  impresion().NFacturasEmitir = 1;
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
  });
  user.When("FrmCobro", [](platform::Form& f) {
    auto& c = dynamic_cast<FrmCobro&>(f);
    c.CmdPartes.Click();
    c.CmdPartes.Click();
    c.CmdAceptar.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(Hechas(), (Llamadas{"cajon", "pagina T TA0000000000001", "cajon",
                                "pagina T TA0000000000002", "cajon", "pagina T TA0000000000003"}));
}

TEST_P(CajonCobroTest, ARoomChargeOnAPagePrinterOpensTheDrawerOnceItPrinted) {
  HotelDePrueba(m_, "INSERT INTO habitaciones (numhab, nombre1) VALUES (205, 'Ana Ruiz')");
  m_.s().IvaDeVenta(10);
  impresion().ImpresoraAlbaranes = "Caja";
  impresion().NFacturasEmitir = 1;
  platform::ScriptedUser& user = m_.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
    dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
  });
  user.When("FrmCobro", [](platform::Form& f) {
    auto& c = dynamic_cast<FrmCobro&>(f);
    c.CmdHabitacion.Click();
    for (const char* t : {"2", "0", "5"}) {
      for (int16_t k = 0; k < FrmCobro::kTeclas; ++k) {
        if (c.CmdTecla[k].Caption() == t) c.CmdTecla[k].Click();
      }
    }
    c.CmdAceptar.Click();
  });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(Hechas(), (Llamadas{"pagina A AA0000000000001", "cajon"}));
}

TEST_P(CajonCobroTest, TheClosingKeyWithoutARoomShowsTheDinersAndRecordsNothing) {
  m_.s().CargaComensales("3");
  TeclaTotal().SetVisible(false);
  CmdF12_Click(m_.p());
  EXPECT_EQ(m_.p().Parte<VentanaPrincipal>().Frm().CmdPax.Caption(), "3");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
  EXPECT_EQ(Hechas(), Llamadas{});
  EXPECT_FALSE(TeclaTotal().Visible());
}

// Whatever road records them, a till's documents are owed from the sale's
// own transaction, certified or not: with their page printer away each
// sale is recorded, owed and not printed, so a till killed between the
// commit and the paper leaves the same; the owed prints then print each
// once, and a second pass nothing.
struct CasoDebido {
  const char* nombre;
  // How the table is collected: whole by the cash key, or through the
  // payment form with `partes` equal parts and the line keys `quita`
  // dropped from the choice.
  bool entera;
  int partes;
  std::vector<int16_t> quita;
  const char* debidos;
};

TEST_P(CajonCobroTest, EveryDocumentACollectionRecordsIsOwedFromItsTransactionAndPrintsOnce) {
  const std::vector<CasoDebido> casos = {
      {"whole table", true, 1, {}, "TA0000000000001\n"},
      {"whole through the payment form", false, 1, {}, "TA0000000000002\n"},
      {"some lines", false, 1, {1}, "TA0000000000003\n"},
      {"three equal parts", false, 3, {}, "TA0000000000004\nTA0000000000005\nTA0000000000006\n"},
  };
  impresion().ImprimeContado = true;
  impresion().ImprimeTicket = true;
  impresion().ImprimeTicketDefecto = true;
  impresion().NFacturasEmitir = 1;
  for (const CasoDebido& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    llamadas_.clear();
    // A page printer of its own, away until the case installs it.
    const std::string impresora = std::string("Barra ") + caso.nombre;
    impresion().PuertoTicket = impresora;
    Mesa();
    if (caso.entera) {
      EXPECT_TRUE(CobraMesaContado(m_.p(), "CON"));
    } else {
      platform::ScriptedUser& user = m_.p().Pantalla().user();
      user.When("FrmSeleccionLineasCobro", [quita = caso.quita](platform::Form& f) {
        auto& l = dynamic_cast<FrmSeleccionLineasCobro&>(f);
        for (int16_t k : quita) l.BtLinea[k].Click();
        l.CmdAceptar.Click();
      });
      user.When("FrmCobro", [partes = caso.partes](platform::Form& f) {
        auto& c = dynamic_cast<FrmCobro&>(f);
        for (int k = 1; k < partes; ++k) c.CmdPartes.Click();
        c.CmdAceptar.Click();
      });
      CmdParcial_Click(m_.p());
    }
    EXPECT_EQ(m_.Filas("SELECT Documento FROM ImpresionesPendientes ORDER BY Documento"),
              caso.debidos);
    EXPECT_EQ(m_.Filas("SELECT v.Documento FROM VentasSinZeta v JOIN ImpresionesPendientes i ON "
                       "i.Documento = v.Documento ORDER BY v.Documento"),
              caso.debidos);
    // No paper yet.
    EXPECT_EQ(impresiones_.NuevosDocumentos().size(), 0u);
    // The owed sales' amounts in cents, in their order.
    std::string esperados;
    platform::Recordset rs = m_.Consulta(
        "SELECT v.Importe FROM VentasSinZeta v JOIN ImpresionesPendientes i ON i.Documento = "
        "v.Documento ORDER BY v.Documento");
    for (; !rs.Eof(); rs.MoveNext()) {
      esperados += std::to_string(std::llround(rs.Field(0).AsDouble() * 100)) + "\n";
    }
    rs.Close();
    // The printer back: each owed document prints once, in its order, its
    // copy's total the recorded one, then nothing more.
    impresiones_.Instala(impresora);
    ImprimeDocumentosPendientes(m_.p());
    std::string impresos;
    for (const ImpresionesCobro::Documento& d : impresiones_.NuevosDocumentos()) {
      impresos += std::to_string(d.total) + "\n";
    }
    EXPECT_EQ(impresos, esperados);
    EXPECT_EQ(m_.Filas("SELECT Documento FROM ImpresionesPendientes"), "");
    ImprimeDocumentosPendientes(m_.p());
    EXPECT_EQ(impresiones_.NuevosDocumentos().size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CajonCobroTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
