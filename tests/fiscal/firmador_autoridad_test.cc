// The signing stand-in (tools/firmador) handed documents directly, as its
// own process on the main database: it refuses every document the
// authority's rules refuse though the schema takes it, and signs the
// valid ones, its tolerances' edges included.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/recupera_conexion.h"
#include "fiscal/fiscal_prueba.h"
#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

// TA/2 to a recipient, of two rates (18,18 at 10 % and 10,00 at 21 %:
// 32,10), chained to TA/1 under the signature FIRMA_TA1.
const char kTicketAutoridad[] =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<T:TicketBai xmlns:T='urn:ticketbai:emision'>"
    "<Cabecera><IDVersionTBAI>1.2</IDVersionTBAI></Cabecera>"
    "<Sujetos><Emisor><NIF>B95123456</NIF>"
    "<ApellidosNombreRazonSocial>Bar Zazpi</ApellidosNombreRazonSocial></Emisor>"
    "<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"
    "<ApellidosNombreRazonSocial>Ana</ApellidosNombreRazonSocial></IDDestinatario>"
    "</Destinatarios></Sujetos>"
    "<Factura><CabeceraFactura><SerieFactura>TA</SerieFactura><NumFactura>2</NumFactura>"
    "<FechaExpedicionFactura>15-12-2026</FechaExpedicionFactura>"
    "<HoraExpedicionFactura>10:01:00</HoraExpedicionFactura>"
    "<FacturaSimplificada>S</FacturaSimplificada></CabeceraFactura>"
    "<DatosFactura><DescripcionFactura>Mesa 4</DescripcionFactura><DetallesFactura>"
    "<IDDetalleFactura><DescripcionDetalle>Menu</DescripcionDetalle><Cantidad>1.00</Cantidad>"
    "<ImporteUnitario>18.18181818</ImporteUnitario><ImporteTotal>20.00</ImporteTotal>"
    "</IDDetalleFactura>"
    "<IDDetalleFactura><DescripcionDetalle>Vino</DescripcionDetalle><Cantidad>1.00</Cantidad>"
    "<ImporteUnitario>10.00000000</ImporteUnitario><ImporteTotal>12.10</ImporteTotal>"
    "</IDDetalleFactura></DetallesFactura>"
    "<ImporteTotalFactura>32.10</ImporteTotalFactura>"
    "<Claves><IDClave><ClaveRegimenIvaOpTrascendencia>01</ClaveRegimenIvaOpTrascendencia>"
    "</IDClave></Claves></DatosFactura>"
    "<TipoDesglose><DesgloseFactura><Sujeta><NoExenta><DetalleNoExenta>"
    "<TipoNoExenta>S1</TipoNoExenta><DesgloseIVA>"
    "<DetalleIVA><BaseImponible>18.18</BaseImponible><TipoImpositivo>10.00</TipoImpositivo>"
    "<CuotaImpuesto>1.82</CuotaImpuesto></DetalleIVA>"
    "<DetalleIVA><BaseImponible>10.00</BaseImponible><TipoImpositivo>21.00</TipoImpositivo>"
    "<CuotaImpuesto>2.10</CuotaImpuesto></DetalleIVA>"
    "</DesgloseIVA></DetalleNoExenta></NoExenta></Sujeta></DesgloseFactura></TipoDesglose>"
    "</Factura>"
    "<HuellaTBAI><EncadenamientoFacturaAnterior><SerieFacturaAnterior>TA</SerieFacturaAnterior>"
    "<NumFacturaAnterior>1</NumFacturaAnterior>"
    "<FechaExpedicionFacturaAnterior>15-12-2026</FechaExpedicionFacturaAnterior>"
    "<SignatureValueFirmaFacturaAnterior>FIRMA_TA1</SignatureValueFirmaFacturaAnterior>"
    "</EncadenamientoFacturaAnterior>"
    "<Software><LicenciaTBAI>TBAIGIPRE00000</LicenciaTBAI>"
    "<EntidadDesarrolladora><NIF>B00000000</NIF></EntidadDesarrolladora>"
    "<Nombre>ZOV</Nombre><Version>22.08.04</Version></Software></HuellaTBAI></T:TicketBai>";

const char kEnlaceAutoridad[] =
    "<EncadenamientoFacturaAnterior><SerieFacturaAnterior>TA</SerieFacturaAnterior>"
    "<NumFacturaAnterior>1</NumFacturaAnterior>"
    "<FechaExpedicionFacturaAnterior>15-12-2026</FechaExpedicionFacturaAnterior>"
    "<SignatureValueFirmaFacturaAnterior>FIRMA_TA1</SignatureValueFirmaFacturaAnterior>"
    "</EncadenamientoFacturaAnterior>";

using CambiosAutoridad = std::vector<std::pair<std::string, std::string>>;

// The document with each text replaced once; a text it lacks fails the
// test, so no case can hand the valid document unmutated.
std::string MutaAutoridad(std::string documento, const CambiosAutoridad& cambios) {
  for (const auto& [de, a] : cambios) {
    const size_t donde = documento.find(de);
    EXPECT_NE(donde, std::string::npos) << de;
    if (donde != std::string::npos) documento.replace(donde, de.size(), a);
  }
  return documento;
}

class FirmadorAutoridadTest : public ::testing::Test {
 protected:
  FirmadorAutoridadTest() : procesos_(platform::NewPosixProcessControl()) {
    fs::create_directories(Carpeta() + "/input");
    EscribirTodo(Carpeta() + "/servidor.txt", base_.prueba().carpeta() + "/servidor\n");
    // The day it receives documents on, so "tomorrow" is a fixed day.
    EscribirTodo(Carpeta() + "/hoy.txt", "15-12-2026\n");
    pid_ = procesos_->Start({ZOV_FIRMADOR, "LOCAL", "ZUPBASE", "False"}, Carpeta());
  }
  ~FirmadorAutoridadTest() override {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string Carpeta() { return base_.prueba().carpeta() + "/firmas"; }
  std::string Firma(const std::string& id) {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "SELECT Firma FROM FCertificadaDocumento WHERE Doc = ?", {id});
    return rs.Eof() ? "" : rs["Firma"].AsText();
  }
  // Hands `documento` over as `id`: the reason of its refusal, "" when it
  // was signed.
  std::string Juzga(const std::string& id, const std::string& documento) {
    const std::string entrada = Carpeta() + "/input/" + id + ".xml";
    EscribirTodo(entrada + ".nuevo", documento);
    fs::rename(entrada + ".nuevo", entrada);
    std::string motivo;
    bool juzgado = false;
    for (int i = 0; i < 400 && !juzgado; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      motivo = LeerTodo(Carpeta() + "/rechazados/" + id + ".txt");
      juzgado = !motivo.empty() || fs::exists(Carpeta() + "/output/" + id + ".xml");
    }
    EXPECT_TRUE(juzgado) << id;
    while (!motivo.empty() && motivo.back() == '\n') motivo.pop_back();
    fs::remove(Carpeta() + "/output/" + id + ".xml");
    fs::remove(Carpeta() + "/rechazados/" + id + ".txt");
    return motivo;
  }

  FiscalPrueba base_;
  std::unique_ptr<platform::ProcessControl> procesos_;
  int pid_ = -1;
};

TEST_F(FirmadorAutoridadTest, EachRuleTheSchemaCannotSeeRefusesItsDocument) {
  // TA/1 opens the series: the valid ticket unchained, a minute earlier.
  ASSERT_EQ(Juzga("TA0000000000001",
                  MutaAutoridad(kTicketAutoridad, {{kEnlaceAutoridad, ""},
                                                   {"<NumFactura>2<", "<NumFactura>1<"},
                                                   {"10:01:00", "10:00:00"}})),
            "");
  const std::string firma = Firma("TA0000000000001");
  ASSERT_EQ(firma.size(), 256u);
  const std::string valido = MutaAutoridad(kTicketAutoridad, {{"FIRMA_TA1", firma.substr(0, 100)}});
  // A faulty signer's answer of four characters: no signature for the
  // chain, though base64.
  const std::string tb1 =
      MutaAutoridad(kTicketAutoridad, {{kEnlaceAutoridad, ""},
                                       {"<SerieFactura>TA<", "<SerieFactura>TB<"},
                                       {"<NumFactura>2<", "<NumFactura>1<"}});
  base_.Ejecuta(
      "INSERT INTO FCertificadaDocumento (Doc, DocumentoXml, Firma, Huella, Serie) VALUES "
      "('TB0000000000001', ?, 'QQ==', 'TBAI-1', 'TB')",
      {tb1});

  const std::string enlace = MutaAutoridad(kEnlaceAutoridad, {{"FIRMA_TA1", firma.substr(0, 100)}});
  const struct {
    const char* caso;
    CambiosAutoridad cambios;
    std::string motivo;
  } casos[] = {
      {"no chain link though its series has signed documents",
       {{enlace, ""}},
       "Factura TA/2 sin encadenar, y la serie TA tiene ya declarada TA0000000000001"},
      {"an issue date no calendar has",
       {{"<FechaExpedicionFactura>15-12-2026<", "<FechaExpedicionFactura>29-02-2026<"}},
       "Factura TA/2 con fecha inexistente 29-02-2026 en FechaExpedicionFactura"},
      {"a previous document's date no calendar has",
       {{"<FechaExpedicionFacturaAnterior>15-12-2026<",
         "<FechaExpedicionFacturaAnterior>31-04-2026<"}},
       "Factura TA/2 con fecha inexistente 31-04-2026 en FechaExpedicionFacturaAnterior"},
      {"an issue time no day has",
       {{"10:01:00", "24:00:00"}},
       "Factura TA/2 con hora inexistente 24:00:00 en HoraExpedicionFactura"},
      {"minutes no hour has", {{"10:01:00", "10:60:00"}}, "Factura TA/2 con hora inexistente"},
      {"issued tomorrow",
       {{"<FechaExpedicionFactura>15-12-2026<", "<FechaExpedicionFactura>16-12-2026<"}},
       "Factura TA/2 expedida el 16-12-2026, después de hoy (15-12-2026)"},
      {"a total two cents off its breakdown's sum",
       {{"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>32.12<"}},
       "Factura TA/2 de importe total 32.12, que no es la suma de su desglose: 32.10"},
      {"a quota 2,8 cents off its base at its rate",
       {{"<CuotaImpuesto>1.82<", "<CuotaImpuesto>1.79<"},
        {"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>32.07<"}},
       "Factura TA/2 con cuota 1.79, que no es su base 18.18 al 10.00 %"},
      {"a surcharge that is not its base at its rate",
       {{"<CuotaImpuesto>2.10</CuotaImpuesto>",
         "<CuotaImpuesto>2.10</CuotaImpuesto><TipoRecargoEquivalencia>1.40</"
         "TipoRecargoEquivalencia><CuotaRecargoEquivalencia>0.50</CuotaRecargoEquivalencia>"},
        {"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>32.60<"}},
       "Factura TA/2 con cuota de recargo 0.50, que no es su base 10.00 al 1.40 %"},
      {"a NIF whose letter is not its number's",
       {{"12345678Z", "12345678A"}},
       "Factura TA/2 con NIF de destinatario 12345678A de control erróneo: el suyo es Z"},
      {"a NIE whose letter is not its number's",
       {{"12345678Z", "X1234567A"}},
       "Factura TA/2 con NIF de destinatario X1234567A de control erróneo: el suyo es L"},
      {"a CIF whose check digit is not its own",
       {{"12345678Z", "B95123456"}},
       "Factura TA/2 con NIF de destinatario B95123456 de control erróneo: el suyo es 1"},
      {"a CIF whose check letter is not its own",
       {{"12345678Z", "Q2826000A"}},
       "Factura TA/2 con NIF de destinatario Q2826000A de control erróneo: el suyo es H"},
      {"a recipient's id of no NIF's form",
       {{"12345678Z", "I1234567A"}},
       "Factura TA/2 con NIF de destinatario I1234567A, que no es un NIF"},
      {"a simplified invoice a cent over the ceiling",
       {{"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>3000.01<"}},
       "Factura simplificada TA/2 de 3000.01 euros, por encima de los 3000.00 que admite"},
      {"a negative simplified invoice that corrects nothing",
       {{"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>-32.10<"},
        {"<BaseImponible>18.18<", "<BaseImponible>-18.18<"},
        {"<CuotaImpuesto>1.82<", "<CuotaImpuesto>-1.82<"},
        {"<BaseImponible>10.00<", "<BaseImponible>-10.00<"},
        {"<CuotaImpuesto>2.10<", "<CuotaImpuesto>-2.10<"}},
       "Factura TA/2 de importe negativo que no es rectificativa"},
      {"a substitution without the amounts it substitutes",
       {{"<FacturaSimplificada>S</FacturaSimplificada>",
         "<FacturaSimplificada>S</FacturaSimplificada><FacturaRectificativa><Codigo>R5</Codigo>"
         "<Tipo>S</Tipo></FacturaRectificativa><FacturasRectificadasSustituidas>"
         "<IDFacturaRectificadaSustituida><SerieFactura>TA</SerieFactura><NumFactura>1</"
         "NumFactura><FechaExpedicionFactura>15-12-2026</FechaExpedicionFactura>"
         "</IDFacturaRectificadaSustituida></FacturasRectificadasSustituidas>"}},
       "Factura rectificativa TA/2 por sustitución sin los importes que sustituye"},
      {"chained under a signature of the wrong form",
       {{firma.substr(0, 100), "QQ=="}},
       "Factura TA/2 encadenada a TA/1 con otra firma"},
      {"chained to a document whose signature makes no identifier",
       {{"<SerieFactura>TA<", "<SerieFactura>TB<"},
        {"<SerieFacturaAnterior>TA<", "<SerieFacturaAnterior>TB<"},
        {firma.substr(0, 100), "QQ=="}},
       "Factura TB/2 encadenada a TB/1, que no fue declarada"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string documento = MutaAutoridad(valido, c.cambios);
    const std::string id = documento.find("<SerieFactura>TB<") != std::string::npos
                               ? "TB0000000000002"
                               : "TA0000000000002";
    const std::string motivo = Juzga(id, documento);
    EXPECT_EQ(motivo.substr(0, c.motivo.size()), c.motivo) << motivo;
    EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento WHERE Doc = ?", {id}), 0);
  }
  // The valid one, then TA/3 after it at each tolerance's edge: the
  // ceiling's 3.000,00, a total a cent above its breakdown (2.999,99), a
  // quota 1,8 cents below its base at its rate (2.718,18 at 10 %: 271,818),
  // to recipients of every form.
  ASSERT_EQ(Juzga("TA0000000000002", valido), "");
  std::string recipientes;
  for (const char* nif :
       {"X1234567L", "Y1234567X", "K1234567L", "B95123451", "Q2826000H", "C0000000J"}) {
    recipientes += std::string("<IDDestinatario><NIF>") + nif +
                   "</NIF><ApellidosNombreRazonSocial>Otra</ApellidosNombreRazonSocial>"
                   "</IDDestinatario>";
  }
  const std::string tercero = MutaAutoridad(
      kTicketAutoridad, {{"<NumFactura>2<", "<NumFactura>3<"},
                         {"10:01:00", "10:02:00"},
                         {"</IDDestinatario></Destinatarios>",
                          "</IDDestinatario>" + recipientes + "</Destinatarios>"},
                         {"<NumFacturaAnterior>1<", "<NumFacturaAnterior>2<"},
                         {"FIRMA_TA1", Firma("TA0000000000002").substr(0, 100)},
                         {"<ImporteTotalFactura>32.10<", "<ImporteTotalFactura>3000.00<"},
                         {"<BaseImponible>18.18<", "<BaseImponible>2718.18<"},
                         {"<CuotaImpuesto>1.82<", "<CuotaImpuesto>271.80<"},
                         {"<BaseImponible>10.00<", "<BaseImponible>8.27<"},
                         {"<CuotaImpuesto>2.10<", "<CuotaImpuesto>1.74<"}});
  EXPECT_EQ(Juzga("TA0000000000003", tercero), "");
  EXPECT_EQ(base_.Cuenta("SELECT Id FROM FCertificadaDocumento WHERE length(Firma) = 256"), 3);
}

}  // namespace
