/*
 * Exercises the record of documents already handled, kept as a list in the program's state and as
 * a day file on disk, and the database rows that go with it. The tests call the functions on the
 * fixture's program, then compare the list, the file's bytes or the rows read back. List, file and
 * clock belong to the one program a test has, so calls within a test build on one another.
 */
#include "devices/documentos_tratados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "devices/dispositivos_prueba.h"
#include "devices/estado_dispositivos.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/regional.h"

namespace {

class DocumentosTratadosTest : public DispositivosTest {
 protected:
  std::vector<std::string> Lista() { return p().Parte<EstadoCajonAutomatico>().DocumentosTratados; }
  // The path is asked for again on each call, so a check follows whichever file the program names
  // at that moment.
  std::string Dia() { return Lee(FicheroDocumentosTratados(p())); }
  std::vector<std::string> Confirmados() {
    std::vector<std::string> docs;
    platform::Recordset rs =
        DE(p()).Connection1().Execute("SELECT doc FROM ControlTicketsCajon ORDER BY nlinea");
    for (; !rs.Eof(); rs.MoveNext()) docs.push_back(rs["doc"].AsText());
    return docs;
  }
  // The parts f1/i1 and f2/i2 count when forma is XXX, a split payment; the other sales below
  // leave them empty.
  void Venta(const std::string& documento, const std::string& forma, double importe,
             const std::string& f1, double i1, const std::string& f2, double i2) {
    DE(p()).Connection1().Execute(
        "INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, FormaPago1, Importe1, "
        "FormaPago2, Importe2) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {documento, forma, importe, f1, i1, f2, i2});
  }
};

TEST_F(DocumentosTratadosTest, TheListKeepsOneEmptySlotAndItsDayFile) {
  AnotaDocumentoTratado(p(), "TA123");
  EXPECT_EQ(Lista(), (std::vector<std::string>{"TA123", ""}));
  EXPECT_EQ(FicheroDocumentosTratados(p()),
            RutaAplicacion(p()) + "\\log_tarjetas_tratadas_Central_15122026.dat");
  EXPECT_EQ(Dia(), "TA123\r\n");
  AnotaDocumentoTratado(p(), "TB7");
  // TA123 is noted a second time, yet one removal below leaves no TA123 behind, in the list or in
  // the file.
  AnotaDocumentoTratado(p(), "TA123");
  // The lookup tells upper from lower case: TA123 is listed at this point, ta123 is not found.
  EXPECT_FALSE(EstaDocumentoTratado(p(), "ta123"));
  eliminarDocEnListado(p(), "TA123");
  EXPECT_EQ(Lista(), (std::vector<std::string>{"TB7", ""}));
  EXPECT_EQ(Dia(), "TB7\r\n");
}

TEST_F(DocumentosTratadosTest, ARestartRebuildsTheListAlsoAfterMidnight) {
  // Names are split at # as well as at line ends, and the blank line stays as an empty slot. The
  // load then writes the file back with one name a line.
  Escribe(FicheroDocumentosTratados(p()), "TA1#TB2\r\n\r\nTC3\r\n");
  CargaDocumentosTratados(p());
  EXPECT_EQ(Lista(), (std::vector<std::string>{"TA1", "TB2", "", "TC3", ""}));
  EXPECT_EQ(Dia(), "TA1\r\nTB2\r\n\r\nTC3\r\n");
  // The next day's start still knows the evening's documents.
  p().Parte<EstadoCajonAutomatico>().DocumentosTratados = {""};
  // With the list emptied above, as in a fresh start, the names can come only from what was
  // written under the 15th.
  prueba_.reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 16, 0, 10, 0));
  CargaDocumentosTratados(p());
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TC3"));
  EXPECT_EQ(Dia(), "TA1\r\nTB2\r\n\r\nTC3\r\n");
}

TEST_F(DocumentosTratadosTest, TheSweepRecordsConfirmedSalesAndArchivesEveryReply) {
  for (const char* nombre : {"VTA123.OK", "VTB9.KO", "I01012024_101010.KO", "vTA5.OK"}) {
    Escribe("C:\\cash\\resp\\" + std::string(nombre), "x");
  }
  ArchivaRespuestasCajon(p(), "C:\\cash\\resp");
  // The document is the file name without its leading V and its extension. Of the four, a capital
  // V and .OK together make a confirmed sale, so vTA5.OK is archived without a row.
  EXPECT_EQ(Confirmados(), (std::vector<std::string>{"TA123"}));
  for (const char* nombre : {"VTA123.OK", "VTB9.KO", "I01012024_101010.KO", "vTA5.OK"}) {
    SCOPED_TRACE(nombre);
    EXPECT_FALSE(Existe("C:\\cash\\resp\\" + std::string(nombre)));
    EXPECT_EQ(LeerTodo(prueba_.Fichero("seg_CAJON/" + std::string(nombre))), "x");
  }
  // Asked after the replies have left the folder: the state is still known, 1 for the .OK and 2
  // for the .KO.
  EXPECT_EQ(EstadoDocumentoCajon(p(), "TA123"), 1);
  EXPECT_EQ(EstadoDocumentoCajon(p(), "TB9"), 2);
  // A missing reply folder is made, and the sweep ends.
  ArchivaRespuestasCajon(p(), "C:\\otra");
  EXPECT_TRUE(Existe("C:\\otra"));
}

TEST_F(DocumentosTratadosTest, ManualPaymentRowsStoreTheAmountsAsNumbers) {
  p().Parte<SesionVenta>().NombreDelOperador("Ana");
  GrabaCobroManualDocumento(p(), "TA1", "12,50", "0", false, 0, -1, "");
  platform::Recordset rs = DE(p()).Connection1().Execute(
      "SELECT cobrado, devolucion, Operadoractual, Tarjetas FROM "
      "ControlTicketsCajonCobrosManuales WHERE doc = 'TA1'");
  ASSERT_FALSE(rs.Eof());
  EXPECT_DOUBLE_EQ(rs["cobrado"].AsDouble(), 12.5);
  EXPECT_EQ(rs["Operadoractual"].AsText(), "Ana");
  EXPECT_EQ(rs["Tarjetas"].AsDouble(), -1);
  LeeCobroManualDocumento(p(), "TA1");
  // The stored number comes back in its shortest form with a decimal comma, so 12,50 returns as
  // 12,5.
  EXPECT_EQ(p().Parte<EstadoCajonAutomatico>().ImporteTarjetaCobrado, "12,5");
  LeeCobroManualDocumento(p(), "TA2");
  // TA2 has no row, and reading it must clear the amount that TA1 left in the shared state.
  EXPECT_EQ(p().Parte<EstadoCajonAutomatico>().ImporteTarjetaCobrado, "");
}

TEST_F(DocumentosTratadosTest, TheCashPartOfAStoredSale) {
  Venta("TA0000000000001", "XXX", 15, "CON", 10, "TAR", 5);
  Venta("TA0000000000002", "XXX", 15, "CON", 10, "CON", 5);
  Venta("TA0000000000003", "TAR", 15, "", 0, "", 0);
  Venta("TA0000000000004", "CON", 25.6, "", 0, "", 0);
  Venta("TA0000000000006", "XXX", 40, "CON", 12.35, "TAR", 27.65);
  Venta("TA0000000000007", "CON", 1234.5, "", 0, "", 0);
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "1"), "10");
  // Both parts are in cash here, and the second part's amount is the one returned.
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "2"), "5");
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "3"), "0");
  // No sale 5 was stored; a missing sale gives 0, just as the card sale 3 does.
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "5"), "0");
  // In the local number format, as the pay-out reads it back: a point
  // would be taken for thousands (25.6 read as 256).
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "4"), "25,6");
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "6"), "12,35");
  EXPECT_EQ(DameEfectivoDocumento(p(), "T", "A", "7"), "1234,5");
  EXPECT_DOUBLE_EQ(platform::CDbl(DameEfectivoDocumento(p(), "T", "A", "4")), 25.6);
}

TEST_F(DocumentosTratadosTest, AReplyThatCannotBeKeptStaysForTheNextSweep) {
  // Something that is no folder stands where the archive should be.
  EscribirTodo(prueba_.Fichero("seg_CAJON"), "x");
  Escribe("C:\\cash\\resp\\VTA1.OK", "x");
  ArchivaRespuestasCajon(p(), "C:\\cash\\resp");
  EXPECT_TRUE(Existe("C:\\cash\\resp\\VTA1.OK"));
  // A prefix test: rfind from position 0 gives 0 when the last log line begins with N.
  EXPECT_EQ(prueba_.Log().back().rfind("N", 0), 0u);
}

}  // namespace
