// The signing program's answers on the real program under certified
// invoicing, through its web door: a refusal is an answer, said once on
// the till's screen and in the daily log with the document and its reason,
// and every later document is declared and printed with its identifier;
// and a document held back by a signer that did not answer is declared as
// soon as that signer answers again, without another sale or a start.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"
#include "platform/cp1252.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kRechazado[] = "TA0000000000002";
constexpr char kMotivo[] = "Documento rechazado a petición (--rechaza)";

// Till 2's close order of the whole table in cash, as a ticket or an
// invoice (to the demo's customer with a NIF), for `clientes`.
void CierreOtraCaja(InstalacionReal& inst, int mesa, char tipo, const std::string& clientes = "") {
  const std::string entradas = !clientes.empty() ? clientes : tipo == 'F' ? "0001" : "0";
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Impreso, Caja, Nmesa, Tipo, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (0, 2, " +
      std::to_string(mesa) + ", 2, 'CON', 'CON', '', '" + std::string(1, tipo) + "', '', '" +
      entradas + "', '')");
}

std::vector<std::string> MensajesLista(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

long VecesEn(const std::vector<std::string>& lineas, const std::string& texto) {
  long n = 0;
  for (const std::string& l : lineas) n += l.find(texto) != std::string::npos ? 1 : 0;
  return n;
}

// The identifiers the signer gave, by document.
std::map<std::string, std::string> Huellas(InstalacionReal& inst) {
  std::map<std::string, std::string> huellas;
  for (const DocumentoDeclarado& d : DocumentosDeclarados(inst)) huellas[d.documento] = d.huella;
  return huellas;
}

std::string DeclaradoXml(InstalacionReal& inst, const std::string& doc) {
  std::string xml =
      inst.Sql("SELECT DocumentoXml FROM FCertificadaDocumento WHERE Doc = '" + doc + "'");
  while (!xml.empty() && xml.back() == '\n') xml.pop_back();
  return xml;
}

// The ticket jobs that hold the text.
long TicketsCon(const InstalacionReal& inst, const std::string& texto) {
  return VecesEn(TrabajosTicket(inst), texto);
}

TEST(FirmaRechazada, ARefusalIsSaidOnceAndEveryLaterDocumentIsDeclaredWithItsIdentifier) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Ajusta("IntervaloEstacionMs", "100");
  inst.Ajusta("PausaFirmaMs", "20");
  CertificacionEnBaseReal(inst);
  PuestoCertificadoReal(inst, true);
  ProcesoHijo firmador = FirmadorReal(inst, {"--rechaza", kRechazado});
  for (int mesa : {1, 2, 3, 4}) LineasDeOtroTerminal(inst, mesa);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));

  // Another till's close orders: TA/1, TA/2 (which the signer refuses), an
  // invoice FA/1 of the till's other declared series, and TA/3.
  CierreOtraCaja(inst, 1, 'T');
  CierreOtraCaja(inst, 2, 'T');
  CierreOtraCaja(inst, 3, 'F');
  CierreOtraCaja(inst, 4, 'T');
  const std::string texto =
      "Documento " + std::string(kRechazado) + " rechazado por el programa de firma: " + kMotivo;
  // Said on the screen once the station's cycle is done: listed, and
  // shown where the waiter looks.
  const auto mostrado = [&](const Json& e) {
    return PuertaWeb::Visible(e, "FrmMensaje") &&
           PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == texto;
  };
  Json estado = web.EsperaEstado(mostrado, seconds(60));
  ASSERT_TRUE(mostrado(estado)) << estado.dump() << RegistroTexto(inst);
  EXPECT_FALSE(PuertaWeb::Control(PuertaWeb::Forma(estado, "FrmMensaje"), "Command2")
                   .value("visible", false))
      << "an information";
  auto [codigo, tras] = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();

  // The till's own collection after it, through its screen.
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM VentasSinZeta") == "5\n" && Huellas(inst).size() == 4;
      },
      seconds(60)))
      << inst.Sql("SELECT Documento FROM VentasSinZeta") << RegistroTexto(inst);
  // A few cycles more: nothing more is said or handed over.
  for (int i = 0; i < 3; ++i) CicloEstacion(web);

  // The refused sale stays as recorded; every other is declared, chained
  // to the one declared before it, the refused one passed over.
  EXPECT_EQ(inst.Sql("SELECT Documento, Mesa, Importe FROM VentasSinZeta WHERE Documento = '" +
                     std::string(kRechazado) + "'"),
            std::string(kRechazado) + "|2|12.1\n");
  const std::map<std::string, std::string> huellas = Huellas(inst);
  EXPECT_EQ(huellas.count(kRechazado), 0u);
  for (const char* doc :
       {"TA0000000000001", "FA0000000000001", "TA0000000000003", "TA0000000000004"}) {
    ASSERT_EQ(huellas.count(doc), 1u) << doc << RegistroTexto(inst);
    EXPECT_EQ(huellas.at(doc).rfind("TBAI-B95123456-", 0), 0u) << doc;
  }
  const std::string factura = DeclaradoXml(inst, "FA0000000000001");
  EXPECT_EQ(ElementoXml(factura, "SerieFacturaAnterior") + "/" +
                ElementoXml(factura, "NumFacturaAnterior"),
            "TA/1")
      << factura;
  const std::string tercero = DeclaradoXml(inst, "TA0000000000003");
  EXPECT_EQ(ElementoXml(tercero, "SerieFacturaAnterior") + "/" +
                ElementoXml(tercero, "NumFacturaAnterior"),
            "FA/1");

  // Printed: the refused ticket once, provisional, owed no more; every
  // later ticket and the invoice with its identifier.
  EXPECT_EQ(TicketsCon(inst, kTextoProvisional), 1) << RegistroTexto(inst);
  for (const char* doc : {"TA0000000000001", "TA0000000000003", "TA0000000000004"}) {
    EXPECT_EQ(TicketsCon(inst, PiezaDeHuella(huellas.at(doc))), 1) << doc;
  }
  bool factura_impresa = false;
  for (const fs::path& pdf : Comandas(inst, "FACTURAS")) {
    factura_impresa |=
        TextoPdf(pdf).find(PiezaDeHuella(huellas.at("FA0000000000001"))) != std::string::npos;
  }
  EXPECT_TRUE(factura_impresa);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");

  // Said once in the log and on the message list, and listed with what a
  // manager must mend.
  const std::vector<std::string> log = inst.Log();
  EXPECT_EQ(VecesEn(log, platform::ToCp1252(texto)), 1) << RegistroTexto(inst);
  EXPECT_EQ(VecesEn(log, std::string(kRechazado) + " sin identificador fiscal"), 0);
  EXPECT_EQ(VecesEn(log, "Intentamos arrancar durlix.exe"), 0);
  EXPECT_EQ(VecesEn(log, "Hay un Doc sin firmar, lo intento firmar " + std::string(kRechazado)), 0);
  const std::string corregir = "Documento " + std::string(kRechazado) +
                               " por corregir: no declarado, el programa de firma lo rechazo";
  EXPECT_EQ(VecesEn(log, corregir), 1);
  estado = web.Formularios();
  EXPECT_FALSE(PuertaWeb::Visible(estado, "FrmMensaje"));
  EXPECT_EQ(VecesEn(MensajesLista(estado), texto), 1) << estado.dump();
  EXPECT_EQ(VecesEn(MensajesLista(estado), corregir), 1);
  // The signer's answer is archived.
  EXPECT_TRUE(fs::exists(fs::path(inst.carpeta()) / "XmlCertificados" / "rechazados" /
                         (std::string(kRechazado) + ".txt")));
  EXPECT_TRUE(fs::is_empty(fs::path(CarpetaFirmadorReal(inst)) / "rechazados"));

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(FirmaRechazada, ADocumentALateSignerHeldBackIsDeclaredAsSoonAsItAnswers) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Ajusta("IntervaloEstacionMs", "100");
  inst.Ajusta("PausaFirmaMs", "20");
  // A signer that signs nothing, until it is told otherwise.
  ProcesoHijo firmador = CertificacionReal(inst, "mudo");
  LineasDeOtroTerminal(inst, 1);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));

  // One close order, two tickets: the closing waits for the first in
  // vain, then for it again before the second, which it holds back.
  CierreOtraCaja(inst, 1, 'T', "6.10#0#0#0#CON,6.00#0#0#0#CON");
  ASSERT_TRUE(EsperaHasta([&] { return TicketsCon(inst, kTextoProvisional) == 2; }, seconds(90)))
      << RegistroTexto(inst);
  const fs::path entrada = fs::path(CarpetaFirmadorReal(inst)) / "input";
  EXPECT_TRUE(fs::exists(entrada / "TA0000000000001.xml"));
  EXPECT_FALSE(fs::exists(entrada / "TA0000000000002.xml"));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaDocumento"), "0\n");

  // The signer answers again: both are declared, the second chained to
  // the first, and their papers print with their identifiers, with no
  // other sale and no start.
  std::ofstream(fs::path(CarpetaFirmadorReal(inst)) / "modo.txt") << "normal\n";
  ASSERT_TRUE(EsperaHasta([&] { return Huellas(inst).size() == 2; }, seconds(20)))
      << RegistroTexto(inst);
  const std::map<std::string, std::string> huellas = Huellas(inst);
  const std::string segundo = DeclaradoXml(inst, "TA0000000000002");
  EXPECT_EQ(ElementoXml(segundo, "NumFacturaAnterior"), "1") << segundo;
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return TicketsCon(inst, PiezaDeHuella(huellas.at("TA0000000000001"))) == 1 &&
               TicketsCon(inst, PiezaDeHuella(huellas.at("TA0000000000002"))) == 1;
      },
      seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "2\n");
  EXPECT_EQ(VecesEn(inst.Log(),
                    "Respuesta del programa de firma a TA0000000000001: se envia lo "
                    "que esperaba"),
            1);

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
