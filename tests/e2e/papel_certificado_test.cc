// The paper of certified tickets and invoices collected at the till of the
// real program through its web door, read back from the ticket printer's
// bytes and the invoice's PDF, on a till with series A and on one without:
// - each prints the series and number it is declared under (TA/1 and FA/1,
//   T/1 and F/1), which its QR, read as a phone reads it, names too, and
//   the repeat key then copies the invoice collected last in that minute;
// - a ticket whose till is killed while it waits for the signature prints
//   once after the restart, with its identifier and QR;
// - a ticket signed only after the wait prints as provisional, and its
//   paper with the identifier and QR follows once, across a restart;
// - so does the cancelling document of a ticket taken back while the
//   signer is late.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cobro/formularios_cobro.h"
#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"
#include "platform/settings_store.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The beer on the screen collected in cash as an invoice to the demo's
// customer 0001.
void CobraFacturaPapel(PuertaWeb& web) {
  Json estado = AbreFormaCobroPorLaPuerta(web);
  auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdFactura");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClienteFactura); },
                            seconds(20));
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kClienteFactura), "BtCliente", "0001");
  ASSERT_TRUE(tecla.has_value()) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kClienteFactura, "BtCliente", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kClienteFactura, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Leyenda(e, kFormaCobro, "LblPago").find("Factura") != std::string::npos;
      },
      seconds(20));
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// The signer's row of `documento` once it has an identifier; none after
// `plazo`.
std::optional<DocumentoDeclarado> DeclaradoPapel(InstalacionReal& inst,
                                                 const std::string& documento, seconds plazo) {
  std::optional<DocumentoDeclarado> hallado;
  EsperaHasta(
      [&] {
        for (const DocumentoDeclarado& d : DocumentosDeclarados(inst)) {
          if (d.documento == documento && !d.huella.empty()) hallado = d;
        }
        return hallado.has_value();
      },
      plazo);
  return hallado;
}

// The ticket jobs whose number row is `numero` ("Ticket: TA/1 ").
std::vector<std::string> TicketsConNumeroPapel(const InstalacionReal& inst,
                                               const std::string& numero) {
  std::vector<std::string> tickets;
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Ticket: " + numero + " ") != std::string::npos) tickets.push_back(t);
  }
  return tickets;
}

// The QR a ticket job prints under the document's identifier.
std::string QrBajoHuellaPapel(const InstalacionReal& inst, const std::string& trabajo,
                              const DocumentoDeclarado& d) {
  const size_t donde = trabajo.find(PiezaDeHuella(d.huella));
  if (donde == std::string::npos) return "";
  return QrDeTrabajo(trabajo, donde, inst.carpeta());
}

// The one paper of `documento` so far, `tickets`, is provisional, without
// identifier, and its paper with the identifier stays owed.
void ProvisionalYDebidoPapel(InstalacionReal& inst, const std::vector<std::string>& tickets,
                             const std::string& documento) {
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_NE(tickets[0].find(kTextoProvisional), std::string::npos) << tickets[0];
  EXPECT_EQ(tickets[0].find("TBAI-"), std::string::npos) << tickets[0];
  EXPECT_EQ(inst.Sql("SELECT Documento, Provisional FROM ImpresionesPendientes"),
            documento + "|1\n");
}

// The till killed and started again before `documento`'s late signature
// comes; once it comes, its paper (number row `numero`) with its
// identifier and QR prints once after the provisional one, and nothing
// stays owed.
void PapelConHuellaTrasReinicio(InstalacionReal& inst, std::unique_ptr<PuertaWeb>& web,
                                const std::string& documento, const std::string& numero) {
  kill(web->programa().pid(), SIGKILL);
  web->programa().Espera(10);
  web = ArrancaHastaVentana(inst);
  const std::optional<DocumentoDeclarado> d = DeclaradoPapel(inst, documento, seconds(60));
  ASSERT_TRUE(d) << RegistroTexto(inst);
  EXPECT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(*web);
        return TicketsConNumeroPapel(inst, numero).size() >= 2;
      },
      seconds(30)))
      << RegistroTexto(inst);
  CicloEstacion(*web);
  CicloEstacion(*web);
  const std::vector<std::string> tickets = TicketsConNumeroPapel(inst, numero);
  ASSERT_EQ(tickets.size(), 2u) << RegistroTexto(inst);
  EXPECT_NE(tickets[0].find(kTextoProvisional), std::string::npos) << tickets[0];
  EXPECT_EQ(tickets[1].find(kTextoProvisional), std::string::npos) << tickets[1];
  EXPECT_NE(tickets[1].find("2,20"), std::string::npos) << tickets[1];
  EXPECT_EQ(QrBajoHuellaPapel(inst, tickets[1], *d), d->url) << tickets[1];
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");
}

class PapelCertificado : public ::testing::TestWithParam<const char*> {};

TEST_P(PapelCertificado, TicketAndInvoicePrintTheSeriesAndNumberTheyAreDeclaredAndQrdUnder) {
  const std::string serie = GetParam();
  InstalacionReal inst;
  if (serie.empty()) {
    inst.SinSerie();
  } else {
    ParametroLocal(inst, "SERIE", serie);
  }
  ProcesoHijo firmador = CertificacionReal(inst);
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  MesaConCana(*web);
  CobraPorLaPuerta(*web, "CmdContado");
  MesaConCana(*web);
  CobraFacturaPapel(*web);

  const std::string ticket = "T" + serie + "0000000000001";
  const std::string factura = "F" + serie + "0000000000001";
  ASSERT_EQ(inst.Sql("SELECT Documento FROM VentasSinZeta ORDER BY Documento"),
            factura + "\n" + ticket + "\n");
  const std::optional<DocumentoDeclarado> t = DeclaradoPapel(inst, ticket, seconds(40));
  const std::optional<DocumentoDeclarado> f = DeclaradoPapel(inst, factura, seconds(40));
  ASSERT_TRUE(t && f) << RegistroTexto(inst);
  // Each address names the series and number its document is declared under.
  EXPECT_NE(t->url.find("&s=T" + serie + "&nf=1&"), std::string::npos) << t->url;
  EXPECT_NE(f->url.find("&s=F" + serie + "&nf=1&"), std::string::npos) << f->url;

  // The ticket and then the invoice, in one minute: the repeat key copies
  // the invoice, the document this till recorded last.
  CicloEstacion(*web);
  auto [codigo, tras] = web->Pulsa(kVentana, "Command8");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::vector<std::string> mensajes = PuertaWeb::Mensajes(tras, kVentana);
  ASSERT_FALSE(mensajes.empty()) << tras.dump();
  EXPECT_EQ(mensajes.back(), "Documento repetido " + factura) << RegistroTexto(inst);

  // The ticket: "Ticket: TA/1", never the till's own "A/1", and its QR.
  std::vector<std::string> tickets;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        tickets = TicketsConNumeroPapel(inst, "T" + serie + "/1");
        return !tickets.empty();
      },
      seconds(20)))
      << ::testing::PrintToString(TrabajosTicket(inst));
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_EQ(TicketsConNumeroPapel(inst, serie + "/1").size(), 0u);
  EXPECT_EQ(QrBajoHuellaPapel(inst, tickets[0], *t), t->url) << tickets[0];

  // The A4 invoice and the repeat's copy of it: "Factura: FA/1" and
  // "Factura FA 1", never the till's own "A/1" or "A 1", and its QR.
  std::vector<fs::path> facturas;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        facturas = Comandas(inst, "FACTURAS");
        return facturas.size() >= 2;
      },
      seconds(20)))
      << RegistroTexto(inst);
  ASSERT_EQ(facturas.size(), 2u);
  for (const fs::path& pdf : facturas) {
    const std::string texto = TextoPdf(pdf);
    // The invoice's own layout and the copy's write the number apart.
    const auto numero = [&](const std::string& s) {
      return texto.find("Factura: " + s + "/1 ") != std::string::npos ||
             texto.find("Factura " + s + " 1 ") != std::string::npos;
    };
    EXPECT_TRUE(numero("F" + serie)) << texto;
    EXPECT_FALSE(numero(serie)) << texto;
    EXPECT_TRUE(Contiene(QrsDePdf(pdf, inst.carpeta()), f->url)) << texto;
  }
  TerminaPrograma(*web);
}

INSTANTIATE_TEST_SUITE_P(Cajas, PapelCertificado, ::testing::Values("A", ""),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(*i.param ? "ConSerie" : "SinSerie");
                         });

// The ticket printer a port (COM1, a file here): the ticket's number row
// shows the declared series, and its QR is read as its address.
TEST(PapelCertificadoPuerto, OnAPortTheTicketShowsTheDeclaredSeriesAndItsQr) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "PUERTOTICKET", "COM1");
  const std::string puerto = inst.carpeta() + "/com1.bin";
  EscribirTodo(puerto, "");
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
  ProcesoHijo firmador = CertificacionReal(inst);
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  MesaConCana(*web);
  CobraPorLaPuerta(*web, "CmdContado");
  const std::optional<DocumentoDeclarado> d = DeclaradoPapel(inst, "TA0000000000001", seconds(40));
  ASSERT_TRUE(d) << RegistroTexto(inst);
  std::string bytes;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        bytes = LeerTodo(puerto);
        return bytes.find(PiezaDeHuella(d->huella)) != std::string::npos;
      },
      seconds(20)))
      << bytes << RegistroTexto(inst);
  EXPECT_NE(bytes.find(" Ticket:TA/1 "), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find(" Ticket:1 "), std::string::npos) << bytes;
  EXPECT_EQ(QrDeTrabajo(bytes, bytes.find(PiezaDeHuella(d->huella)), inst.carpeta()), d->url)
      << bytes;
  TerminaPrograma(*web);
}

// Collected at the till in cash, recorded and handed to the signer, which
// signs 4 s after it was handed: the till is killed `espera` into that
// wait, before its ticket printed, then started again: the ticket prints
// once, with its identifier and its QR, and nothing stays owed.
TEST(PapelCertificadoMatado, KilledWhileSigningAtTheTillItsTicketPrintsOnceAfterTheRestart) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst, "lento 4000");
  const fs::path entrada = fs::path(CarpetaFirmadorReal(inst)) / "input";
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  const milliseconds esperas[] = {milliseconds(200), milliseconds(2000)};
  for (size_t k = 0; k < std::size(esperas); ++k) {
    const std::string numero = std::to_string(k + 1);
    const std::string documento = "TA000000000000" + numero;
    SCOPED_TRACE(documento);
    MesaConCana(*web);
    Json estado = AbreFormaCobroPorLaPuerta(*web);
    ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
    auto [codigo, tras] = web->Pulsa(kFormaCobro, "CmdContado");
    ASSERT_EQ(codigo, 200) << tras.dump();
    PuertaWeb& puerta = *web;
    std::thread acepta([&puerta] { puerta.Pulsa(kFormaCobro, "CmdAceptar"); });
    // Recorded and handed over: the till waits for the signature.
    const bool entregado =
        EsperaHasta([&] { return fs::exists(entrada / (documento + ".xml")); }, seconds(30));
    if (entregado) std::this_thread::sleep_for(esperas[k]);
    kill(web->programa().pid(), SIGKILL);
    acepta.join();
    web->programa().Espera(10);
    ASSERT_TRUE(entregado) << RegistroTexto(inst);
    ASSERT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Documento = '" + documento + "'"),
              "1\n");
    ASSERT_TRUE(TicketsConNumeroPapel(inst, "TA/" + numero).empty());

    web = ArrancaHastaVentana(inst);
    const std::optional<DocumentoDeclarado> d = DeclaradoPapel(inst, documento, seconds(40));
    ASSERT_TRUE(d) << RegistroTexto(inst);
    EXPECT_TRUE(EsperaHasta(
        [&] {
          CicloEstacion(*web);
          return !TicketsConNumeroPapel(inst, "TA/" + numero).empty();
        },
        seconds(30)))
        << RegistroTexto(inst);
    CicloEstacion(*web);
    const std::vector<std::string> tickets = TicketsConNumeroPapel(inst, "TA/" + numero);
    ASSERT_EQ(tickets.size(), 1u) << RegistroTexto(inst);
    EXPECT_NE(tickets[0].find("2,20"), std::string::npos) << tickets[0];
    EXPECT_EQ(QrBajoHuellaPapel(inst, tickets[0], *d), d->url) << tickets[0];
    EXPECT_EQ(tickets[0].find(kTextoProvisional), std::string::npos) << tickets[0];
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");
  }
  TerminaPrograma(*web);
}

// Signed some 20 s after it was handed, after the till stopped waiting
// (about 14 s): the ticket prints at once as provisional, without
// identifier nor QR, and stays owed; the till is killed and started again
// before the signature comes; once it comes, the ticket with its
// identifier and QR prints once, and nothing stays owed.
TEST(PapelCertificadoTardio, SignedAfterTheWaitTheTicketIsProvisionalAndItsPaperFollowsOnce) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst, "lento 20000");
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  MesaConCana(*web);
  CobraPorLaPuerta(*web, "CmdContado");
  std::vector<std::string> tickets;
  ASSERT_TRUE(EsperaHasta(
      [&] {
        tickets = TicketsConNumeroPapel(inst, "TA/1");
        return !tickets.empty();
      },
      seconds(20)))
      << RegistroTexto(inst);
  ASSERT_NO_FATAL_FAILURE(ProvisionalYDebidoPapel(inst, tickets, "TA0000000000001"));
  CicloEstacion(*web);
  EXPECT_EQ(TicketsConNumeroPapel(inst, "TA/1").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(PapelConHuellaTrasReinicio(inst, web, "TA0000000000001", "TA/1"));
  TerminaPrograma(*web);
}

// A ticket collected and signed, then taken back onto the table while the
// signer signs only some 20 s after a document is handed: the cancelling
// document, a rectifying invoice of its own series (TAR/1) naming TA/1,
// prints at once as provisional and stays owed; the till is
// killed and started again before the signature comes; once it comes, the
// cancelling document's paper with its identifier and QR prints once, and
// nothing stays owed.
TEST(PapelCertificadoTardio, ATakenBackTicketsCancellingDocumentSignedLatePrintsItsPaperOnce) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst);
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  MesaConCana(*web);
  CobraPorLaPuerta(*web, "CmdContado");
  ASSERT_TRUE(DeclaradoPapel(inst, "TA0000000000001", seconds(30))) << RegistroTexto(inst);
  ASSERT_TRUE(
      EsperaHasta([&] { return !TicketsConNumeroPapel(inst, "TA/1").empty(); }, seconds(20)))
      << RegistroTexto(inst);

  std::ofstream(fs::path(CarpetaFirmadorReal(inst)) / "modo.txt") << "lento 20000\n";
  CicloEstacion(*web);
  auto [codigo, tras] = web->Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web->Pulsa("frmopciones", "CmdTraerTicket");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, "frmopciones"), "Documentos", "TA0000000000001");
  ASSERT_TRUE(tecla.has_value()) << tras.dump();
  std::tie(codigo, tras) = web->Pulsa("frmopciones", "Documentos", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
  // A rectifying invoice, of the series of its own.
  ASSERT_EQ(inst.Sql("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = "
                     "'TA0000000000001'"),
            "TAR000000000001\n");
  std::vector<std::string> tickets;
  ASSERT_TRUE(EsperaHasta(
      [&] {
        tickets = TicketsConNumeroPapel(inst, "TAR/1");
        return !tickets.empty();
      },
      seconds(30)))
      << RegistroTexto(inst);
  ASSERT_NO_FATAL_FAILURE(ProvisionalYDebidoPapel(inst, tickets, "TAR000000000001"));
  // It names the ticket it corrects as that was declared.
  EXPECT_NE(tickets[0].find("Doc. TA/1"), std::string::npos) << tickets[0];
  ASSERT_NO_FATAL_FAILURE(PapelConHuellaTrasReinicio(inst, web, "TAR000000000001", "TAR/1"));
  TerminaPrograma(*web);
}

}  // namespace
