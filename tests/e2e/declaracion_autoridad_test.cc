// Certified invoicing on the real program, with the signing stand-in that
// judges every document as the tax authority does (the published schema
// and the chain's rules), through another till's close orders carried out
// by the station: an invoice asked for without a customer is refused with
// its reason and nothing of it is recorded, while one to a customer whose
// NIF was typed with a dash is declared with its recipient in the plain
// form; a ticket of a table opened yesterday is declared, recorded and
// dated on paper when it was issued, its paper printing the table's
// opening on a line of its own; a
// signer that answers a document with an empty signature has it handed
// over again, said once, until a real signature comes, and the chain goes
// on from it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/cp1252.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::string SinSaltoAutoridad(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// Till 2's close order in cash of table `mesa`, as a document of type
// `tipo` for `clientes`; its nlinea.
std::string CierreAutoridad(InstalacionReal& inst, int mesa, const std::string& tipo,
                            const std::string& clientes) {
  return SinSaltoAutoridad(
      inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
               "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
               std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', '" + tipo + "', '', '" +
               clientes + "', ''); SELECT max(nlinea) FROM OrdenesImpresion;"));
}

// The document the signer declared for `doc` under a signature.
std::string DeclaradoAutoridad(InstalacionReal& inst, const std::string& doc) {
  return SinSaltoAutoridad(inst.Sql("SELECT DocumentoXml FROM FCertificadaDocumento WHERE Doc = '" +
                                    doc + "' AND length(Firma) >= 13"));
}

bool DeclaradasAutoridad(InstalacionReal& inst, int n) {
  return EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM FCertificadaDocumento WHERE length(Firma) >= 13") ==
               std::to_string(n) + "\n";
      },
      seconds(40));
}

// The daily log's lines that hold `texto` (the log is in the Windows code
// page).
long EnElRegistro(const InstalacionReal& inst, const std::string& texto) {
  long n = 0;
  for (const std::string& l : inst.Log())
    n += l.find(platform::ToCp1252(texto)) != std::string::npos;
  return n;
}

TEST(DeclaracionAutoridad, AnInvoiceWithoutACustomerIsRefusedAndOneTypedWithADashIsDeclared) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql("UPDATE Clientes SET Dni = '12345678-z' WHERE CodInterno = '0001'");
  for (int mesa : {1, 2}) LineasDeOtroTerminal(inst, mesa);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());

  const std::string sin_cliente = CierreAutoridad(inst, 1, "F", "0");
  CicloEstacion(web);
  const std::string rechazo = "Orden de cierre " + sin_cliente +
                              " de la mesa 1 rechazada: La factura no tiene cliente: elija el "
                              "cliente con su NIF y cobre de nuevo";
  ASSERT_TRUE(EsperaHasta([&] { return EnElRegistro(inst, rechazo) > 0; }, seconds(30)))
      << RegistroTexto(inst);
  // Nothing recorded, numbered or chained; the order stays, done.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaConcatena"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + sin_cliente), "1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '1'"), "2\n");

  // To the customer whose NIF was typed with a dash.
  CierreAutoridad(inst, 2, "F", "0001");
  CicloEstacion(web);
  ASSERT_TRUE(DeclaradasAutoridad(inst, 1)) << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Documento, Cliente FROM VentasSinZeta"), "FA0000000000001|0001\n");
  const std::string xml = DeclaradoAutoridad(inst, "FA0000000000001");
  EXPECT_NE(xml.find("<IDDestinatario><NIF>12345678Z</NIF>"), std::string::npos) << xml;
  EXPECT_EQ(ElementoXml(xml, "FacturaSimplificada"), "N");
  EXPECT_FALSE(fs::exists(CarpetaFirmadorReal(inst) + "/rechazados"));
  TerminaPrograma(web);
}

TEST(DeclaracionAutoridad, ATicketOfATableOpenedYesterdayIsDeclaredWhenItWasIssued) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('IMPRIME_HORA_APER', 'Hora "
      "de apertura', 'S')");
  for (int mesa : {1, 2}) LineasDeOtroTerminal(inst, mesa);
  // Table 1 opened yesterday at 23:50; table 2 today, a minute ago.
  inst.Sql(
      "UPDATE DefMesas SET Fecha = date('now', 'localtime', '-1 day'), Hora = '23:50:00' WHERE "
      "nMesa = 1; UPDATE DefMesas SET Fecha = date('now', 'localtime'), Hora = time('now', "
      "'localtime', '-1 minute') WHERE nMesa = 2");
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const std::string hoy =
      SinSaltoAutoridad(inst.Sql("SELECT strftime('%d-%m-%Y', 'now', 'localtime')"));
  const std::string ayer =
      SinSaltoAutoridad(inst.Sql("SELECT strftime('%d-%m-%Y', 'now', 'localtime', '-1 day')"));

  CierreAutoridad(inst, 1, "T", "0");
  CicloEstacion(web);
  ASSERT_TRUE(DeclaradasAutoridad(inst, 1)) << RegistroTexto(inst);
  CierreAutoridad(inst, 2, "T", "0");
  CicloEstacion(web);
  ASSERT_TRUE(DeclaradasAutoridad(inst, 2)) << RegistroTexto(inst);

  // The sale counts today, when it was issued; its header keeps the
  // table's opening apart.
  EXPECT_EQ(inst.Sql("SELECT strftime('%d-%m-%Y', Fecha), strftime('%d-%m-%Y', DiaInicio), "
                     "substr(HoraInicio, 1, 5) FROM VentasSinZeta WHERE Documento = "
                     "'TA0000000000001'"),
            hoy + "|" + ayer + "|23:50\n");
  // Its paper is dated today, the opening a line of its own under it.
  const std::string hoy_corto =
      SinSaltoAutoridad(inst.Sql("SELECT strftime('%d/%m/%Y', 'now', 'localtime')"));
  const std::string ayer_corto =
      SinSaltoAutoridad(inst.Sql("SELECT strftime('%d/%m/%Y', 'now', 'localtime', '-1 day')"));
  const std::string fecha = hoy_corto.substr(0, 6) + hoy_corto.substr(8);
  const std::string apertura =
      "Apertura: " + ayer_corto.substr(0, 6) + ayer_corto.substr(8) + " 23:50";
  std::string papel;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(web);
        for (const std::string& t : TrabajosTicket(inst)) {
          if (t.find("TA/1 ") != std::string::npos) papel = t;
        }
        return !papel.empty();
      },
      seconds(40)))
      << RegistroTexto(inst);
  const size_t numero = papel.find("TA/1 ");
  ASSERT_NE(numero, std::string::npos) << papel;
  const size_t fin_fila = papel.find('\n', numero);
  EXPECT_NE(papel.substr(numero, fin_fila - numero).find(fecha), std::string::npos) << papel;
  const size_t fila_apertura = papel.find(apertura);
  EXPECT_NE(fila_apertura, std::string::npos) << papel;
  EXPECT_EQ(papel.find('\n', fin_fila + 1) > fila_apertura && fila_apertura > fin_fila, true)
      << papel;
  const std::string primero = DeclaradoAutoridad(inst, "TA0000000000001");
  const std::string segundo = DeclaradoAutoridad(inst, "TA0000000000002");
  // Declared today, to the second: not the opening, not on the minute.
  EXPECT_EQ(ElementoXml(primero, "FechaExpedicionFactura"), hoy) << primero;
  EXPECT_NE(ElementoXml(primero, "HoraExpedicionFactura"), "23:50:00");
  EXPECT_TRUE(std::regex_match(ElementoXml(primero, "HoraExpedicionFactura"),
                               std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
  EXPECT_EQ(ElementoXml(segundo, "FechaExpedicionFactura"), hoy);
  EXPECT_GE(ElementoXml(segundo, "HoraExpedicionFactura"),
            ElementoXml(primero, "HoraExpedicionFactura"));
  // The second names the first by the date it was declared with.
  EXPECT_EQ(ElementoXml(segundo, "FechaExpedicionFacturaAnterior"), hoy);
  EXPECT_FALSE(fs::exists(CarpetaFirmadorReal(inst) + "/rechazados"));
  TerminaPrograma(web);
}

// The signer answers the first document it signs with an empty signature,
// or with one too short to make the identifier of ("QQ==").
class FirmaIlegibleAutoridad : public ::testing::TestWithParam<const char*> {};

TEST_P(FirmaIlegibleAutoridad, IsNoneTheDocumentGoesAgainAndTheChainWaitsForIt) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  for (int mesa : {1, 2}) LineasDeOtroTerminal(inst, mesa);
  ProcesoHijo firmador = CertificacionReal(inst, GetParam());
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // The whole reason in the log, once; the panel's line (which a cycle
  // copies into the log) short, once.
  const std::string aviso = "Documento TA0000000000001 firmado sin firma legible";
  const std::string en_registro = aviso + ": se envía de nuevo al programa de firma";

  CierreAutoridad(inst, 1, "T", "0");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta([&] { return EnElRegistro(inst, en_registro) == 1; }, seconds(40)))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaDocumento WHERE length(Firma) >= 13"),
            "0\n");
  // The next document waits for the first's real signature, then chains
  // to it.
  CierreAutoridad(inst, 2, "T", "0");
  CicloEstacion(web);
  ASSERT_TRUE(DeclaradasAutoridad(inst, 2)) << RegistroTexto(inst);
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(20));

  // Each declared once, under a real signature; none waits unsigned.
  EXPECT_EQ(inst.Sql("SELECT Doc, count(*), length(Firma) FROM FCertificadaDocumento GROUP BY Doc "
                     "ORDER BY Doc"),
            "TA0000000000001|1|256\nTA0000000000002|1|256\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaConcatena WHERE SignatureValue IS NULL OR "
                     "SignatureValue = ''"),
            "0\n");
  const std::string segundo = DeclaradoAutoridad(inst, "TA0000000000002");
  EXPECT_EQ(ElementoXml(segundo, "NumFacturaAnterior"), "1") << segundo;
  EXPECT_EQ(ElementoXml(segundo, "SignatureValueFirmaFacturaAnterior"),
            SinSaltoAutoridad(
                inst.Sql("SELECT substr(Firma, 1, 100) FROM FCertificadaDocumento WHERE Doc "
                         "= 'TA0000000000001'")));
  // Said once, in the log and on the panel.
  EXPECT_EQ(EnElRegistro(inst, en_registro), 1) << RegistroTexto(inst);
  long en_panel = 0;
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) en_panel += m == aviso;
  EXPECT_EQ(en_panel, 1) << estado.dump();
  EXPECT_EQ(EnElRegistro(inst, "Documento ya firmado TA0000000000001"), 0);
  EXPECT_FALSE(fs::exists(CarpetaFirmadorReal(inst) + "/rechazados"));
  TerminaPrograma(web);
}

INSTANTIATE_TEST_SUITE_P(Firmas, FirmaIlegibleAutoridad, ::testing::Values("vacia 1", "corta 1"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param).substr(0, 5);
                         });

}  // namespace
