// A recorded sale put right at the till, on the real program through its
// web door, on a till with a series and on one without: a beer collected
// in cash is printed again from the main screen's repeat key and from the
// options pop-up's, each a new job with the same document and an audit
// row of its own; another beer
// collected and taken back onto the table through "Traer ticket" is
// answered by its cancelling document, its line back on the table, and
// collected again as one new sale, so the day counts it once; taking it
// back a second time is refused in a message box that says why. Under
// certified invoicing the cancelling document is a rectifying invoice of a
// series of its own (TAR/1, the sales going on TA/3), chained and signed,
// and its paper names the ticket it corrects as it was declared, TA/2.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kOpciones[] = "frmopciones";

// The table on the screen collected in cash through the partial-collection
// key, every line chosen.
void CobraEnEfectivo(PuertaWeb& web) { CobraPorLaPuerta(web, "CmdContado"); }

// The newest sale's key (of those `donde` allows).
std::string Ultimo(InstalacionReal& inst, const std::string& donde = "1") {
  std::string d = inst.Sql("SELECT max(Documento) FROM VentasSinZeta WHERE " + donde);
  if (!d.empty() && d.back() == '\n') d.pop_back();
  return d;
}

// The audit rows of the copies printed at a person's request, oldest first.
std::string Repeticiones(InstalacionReal& inst) {
  return inst.Sql(
      "SELECT Descripcion, nMesa FROM Anulaciones WHERE Descripcion LIKE 'Repite doc %' ORDER BY "
      "rowid");
}

// The options pop-up's "Traer ticket" and the listed document `documento`;
// the state after it.
Json TraeTicket(PuertaWeb& web, const std::string& documento) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "CmdTraerTicket");
  EXPECT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kOpciones), "Documentos", documento);
  EXPECT_TRUE(tecla.has_value()) << tras.dump();
  if (!tecla) return tras;
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "Documentos", *tecla);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

void DiaConRepeticionYTicketTraido(InstalacionReal& inst, const std::string& serie,
                                   bool certificada = false) {
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());

  // A beer collected in cash, its ticket printed.
  MesaConCana(web);
  CobraEnEfectivo(web);
  const std::string primero = Ultimo(inst);
  ASSERT_EQ(primero, "T" + serie + "0000000000001") << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 1; }, seconds(20)))
      << RegistroTexto(inst);
  const std::string original = TrabajosTicket(inst)[0];
  EXPECT_NE(original.find("2,20"), std::string::npos) << original;

  // The main screen's repeat key prints it again, as does the pop-up's.
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "Command8");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::vector<std::string> mensajes = PuertaWeb::Mensajes(tras, kVentana);
  ASSERT_FALSE(mensajes.empty()) << tras.dump();
  EXPECT_EQ(mensajes.back(), "Documento repetido " + primero) << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 2; }, seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(Repeticiones(inst), "Repite doc " + primero + "| \n");
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "CmdRepite");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, kOpciones, "LblAviso"), "Documento repetido " + primero)
      << tras.dump() << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 3; }, seconds(20)))
      << RegistroTexto(inst);
  // Each key's copy is on record once.
  EXPECT_EQ(Repeticiones(inst), "Repite doc " + primero + "| \nRepite doc " + primero + "| \n");
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::vector<std::string> trabajos = TrabajosTicket(inst);
  for (size_t k = 1; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(trabajos[k].find("Ca\xA4"
                               "a"),
              std::string::npos)
        << trabajos[k];
    EXPECT_NE(trabajos[k].find("2,20"), std::string::npos) << trabajos[k];
    // Under certified invoicing, the series it is declared under.
    EXPECT_NE(trabajos[k].find(": " + std::string(certificada ? "T" : "") + serie + "/1 "),
              std::string::npos)
        << trabajos[k];
  }
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "1\n");

  // Another beer collected, then taken back onto the table.
  MesaConCana(web);
  CobraEnEfectivo(web);
  const std::string segundo = Ultimo(inst);
  ASSERT_EQ(segundo, "T" + serie + "0000000000002") << RegistroTexto(inst);
  CicloEstacion(web);
  tras = TraeTicket(web, segundo);
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump() << RegistroTexto(inst);
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    EXPECT_EQ(m.find("Error"), std::string::npos) << m;
  }
  const std::string anula =
      certificada ? "T" + serie + "R000000000001" : "T" + serie + "0000000000003";
  EXPECT_EQ(inst.Sql("SELECT Documento, '[' || Serie || ']', Numero, Importe FROM VentasSinZeta "
                     "WHERE DocumentoAnula = '" +
                     segundo + "'"),
            anula + "|[" + serie + (certificada ? "R]|1" : "]|3") + "|-2.2\n")
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Cantidad, Numerico FROM LineasVentasSinZeta WHERE Documento = '" +
                     anula + "'"),
            "-1.0|-2.2\n");
  // The sale stands as recorded.
  EXPECT_EQ(inst.Sql("SELECT Importe FROM VentasSinZeta WHERE Documento = '" + segundo + "'"),
            "2.2\n");
  if (certificada) {
    // Chained in its series, and signed as the sale it cancels was.
    EXPECT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql("SELECT count(*) FROM FCertificadaConcatena WHERE Documento = '" + anula +
                          "' AND length(SignatureValue) = 256") == "1\n";
        },
        seconds(20)))
        << inst.Sql("SELECT * FROM FCertificadaConcatena") << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaDocumento WHERE Doc IN ('" + segundo +
                       "', '" + anula + "') AND Huella LIKE 'TBAI-%'"),
              "2\n")
        << inst.Sql("SELECT Doc, Huella FROM FCertificadaDocumento") << RegistroTexto(inst);
    EXPECT_EQ(RectificativasMalDeclaradas(inst), "");
    // Its paper: its own number in its series, the corrected ticket by
    // the series it was declared under.
    EXPECT_FALSE(TicketCon(inst, ": TAR/1 ").empty()) << RegistroTexto(inst);
    const std::string papel = TicketCon(inst, ": TAR/1 ");
    EXPECT_NE(papel.find("Doc. TA/2"), std::string::npos) << papel;
  }

  // Collected again: one new sale of the same amount; the day counts the
  // beer of the taken-back ticket once.
  CobraEnEfectivo(web);
  const std::string cuarto = Ultimo(inst, "DocumentoAnula = '0'");
  // The sales' series goes on without the correction's number.
  EXPECT_EQ(cuarto, "T" + serie + (certificada ? "0000000000003" : "0000000000004"))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = '" +
                     cuarto + "'"),
            "2.2|0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*), round(sum(Importe), 2) FROM VentasSinZeta"), "4|4.4\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "0\n");
  // Both repeat keys copy the sale just collected, not the cancelling
  // document recorded before it.
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command8");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_FALSE(PuertaWeb::Mensajes(tras, kVentana).empty()) << tras.dump();
  EXPECT_EQ(PuertaWeb::Mensajes(tras, kVentana).back(), "Documento repetido " + cuarto)
      << RegistroTexto(inst);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "CmdRepite");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, kOpciones, "LblAviso"), "Documento repetido " + cuarto)
      << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpciones, "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();

  // Taken back once more, it is refused in a box that says why.
  CicloEstacion(web);
  TraeTicket(web, segundo);
  estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "MsgBox", "LblPrompt"),
            "No se puede traer datos, el documento esta anulado por " + anula)
      << estado.dump();
  std::tie(codigo, tras) = web.Pulsa("MsgBox", "CmdOK");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "4\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "0\n");

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(TraeTicketPuerta, WithASeriesARecordedSaleIsRepeatedAndTakenBackWithoutADoubleCharge) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  DiaConRepeticionYTicketTraido(inst, "A");
}

TEST(TraeTicketPuerta, UnderCertifiedInvoicingTheCancellingDocumentIsChainedAndSigned) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst);
  DiaConRepeticionYTicketTraido(inst, "A", true);
}

TEST(TraeTicketPuerta, WithoutASeriesARecordedSaleIsRepeatedAndTakenBackWithoutADoubleCharge) {
  InstalacionReal inst;
  inst.SinSerie();
  DiaConRepeticionYTicketTraido(inst, "");
}

}  // namespace
