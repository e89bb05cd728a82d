// A close order of this till under certified invoicing whose signature comes
// only after the closing stopped waiting for it, on the real program with
// the signing stand-in signing late: the ticket prints as provisional,
// without its fiscal identifier; the running program archives the signed
// copy when it comes and prints the owed ticket with its identifier and
// its QR once; the options pop-up's repeat key then prints it again.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kDocumento[] = "TA0000000000001";

bool Vacia(const fs::path& carpeta) { return !fs::exists(carpeta) || fs::is_empty(carpeta); }

TEST(FirmaTardia, ADocumentSignedAfterItsWaitIsArchivedAndItsRepeatCarriesItsIdentifier) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // Signed some 20 s after its XML was written: after the closing's wait
  // (about 14 s with the signer's restart), never during it.
  ProcesoHijo firmador = CertificacionReal(inst, "lento 20000");
  const fs::path salida = fs::path(CarpetaFirmadorReal(inst)) / "output";
  const fs::path archivo = fs::path(inst.carpeta()) / "XmlCertificados";
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));

  // This till closes the demo's table 14 (67,60) in cash.
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (14, 0, 2, 1, 'CON', 'CON', "
      "'', 'T', '', '67.60#0#0#0#CON', '')");
  CicloEstacion(web);
  ASSERT_EQ(inst.Sql("SELECT Documento FROM VentasSinZeta"), std::string(kDocumento) + "\n");
  std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u) << ::testing::PrintToString(inst.Log());
  EXPECT_NE(tickets[0].find("67,60"), std::string::npos) << tickets[0];
  EXPECT_EQ(tickets[0].find("TBAI-"), std::string::npos) << tickets[0];
  // It says it is provisional; the paper with the identifier stays owed.
  EXPECT_NE(tickets[0].find(kTextoProvisional), std::string::npos) << tickets[0];
  EXPECT_EQ(inst.Sql("SELECT Documento, Provisional FROM ImpresionesPendientes"),
            std::string(kDocumento) + "|1\n");
  // The daily log is written in the program's Latin-1.
  EXPECT_TRUE(Contiene(inst.Log(), "Documento " + std::string(kDocumento) +
                                       " sin identificador fiscal: se imprime sin \xE9l y se "
                                       "enviar\xE1 de nuevo"));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaDocumento"), "0\n");

  // The signature comes; the station's cycles archive the signed copy.
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return Vacia(salida) && fs::exists(archivo / (std::string(kDocumento) + ".xml")) &&
               fs::exists(archivo / (std::string(kDocumento) + "_firma.txt"));
      },
      seconds(30)))
      << ::testing::PrintToString(inst.Log());
  EXPECT_EQ(inst.Sql("SELECT Doc, substr(Huella, 1, 15) FROM FCertificadaDocumento"),
            std::string(kDocumento) + "|TBAI-B95123456-\n");
  EXPECT_TRUE(Contiene(inst.Log(), "Copia firmada archivada " + std::string(kDocumento)));
  const std::string huella = inst.Sql("SELECT Huella FROM FCertificadaDocumento");
  const std::string url = inst.Sql("SELECT Url FROM FCertificadaDocumento");

  // The owed paper prints once by itself, with its identifier and QR.
  ASSERT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(web);
        return TrabajosTicket(inst).size() >= 2;
      },
      seconds(20)))
      << ::testing::PrintToString(inst.Log());
  CicloEstacion(web);
  tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_NE(tickets[1].find("67,60"), std::string::npos) << tickets[1];
  EXPECT_EQ(tickets[1].find(kTextoProvisional), std::string::npos) << tickets[1];
  EXPECT_EQ(QrDeTrabajo(tickets[1], tickets[1].find(huella.substr(0, 20)), inst.carpeta()) + "\n",
            url)
      << tickets[1];
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");

  // The repeat key prints the ticket again, with its identifier and QR.
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdRepite");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido " + std::string(kDocumento))
      << tras.dump();
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 3; }, seconds(20)))
      << ::testing::PrintToString(inst.Log());
  tickets = TrabajosTicket(inst);
  EXPECT_NE(tickets[2].find("67,60"), std::string::npos) << tickets[2];
  EXPECT_NE(tickets[2].find(huella.substr(0, 20)), std::string::npos) << tickets[2] << huella;
  // The QR prints on the ticket's own paper, read as the document's address.
  EXPECT_EQ(QrDeTrabajo(tickets[2], tickets[2].find(huella.substr(0, 20)), inst.carpeta()) + "\n",
            url)
      << tickets[2];
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("fallo imprimeQR"), std::string::npos) << l;
  }
  auto [salir, fin_opciones] = web.Pulsa("frmopciones", "CmdSalir");
  EXPECT_EQ(salir, 200) << fin_opciones.dump();

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
