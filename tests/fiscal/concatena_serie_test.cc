#include "fiscal/concatena_serie.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/pago_tarjetas.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/fiscal_prueba.h"
#include "fiscal/numeracion_documentos.h"
#include "platform/error.h"

namespace {

class ConcatenaSerieTest : public ::testing::Test {
 protected:
  Programa& p() { return f_.p(); }
  std::string Yo() { return IdentidadBloqueo(p(), ""); }
  FiscalPrueba f_;
};

TEST_F(ConcatenaSerieTest, UnsignedDocumentsOfTheSeriesNewestFirstWithoutTheOneClosed) {
  f_.CadenaFirma("TA0000000000005", platform::Variant(" "));
  f_.CadenaFirma("TA0000000000006", platform::Variant("RklSTUFERUxET0M="));
  f_.CadenaFirma("TA0000000000007", platform::Variant::Null());
  f_.CadenaFirma("TB0000000000001", platform::Variant(""));
  f_.CadenaFirma("TA0000000000008", platform::Variant(""));
  EXPECT_EQ(DameDocumentosSinFirmar(p(), "TA0000000000008"), "TA0000000000007#TA0000000000005");
  EXPECT_EQ(DameDocumentosSinFirmar(p(), "TB0000000000001"), "");
  EXPECT_EQ(DocumentosSinFirmarSerie(p(), "A"),
            (std::vector<std::string>{"TA0000000000005", "TA0000000000007", "TA0000000000008"}));
  EXPECT_TRUE(DocumentoFirmado(p(), "TA0000000000006"));
  EXPECT_FALSE(DocumentoFirmado(p(), "TA0000000000005"));
}

// A signature the next document cannot chain to, or too short for the
// identifier's 13 characters of it, is none.
TEST_F(ConcatenaSerieTest, AnUnreadableOrShortSignatureIsNoSignature) {
  const struct {
    const char* documento;
    const char* firma;
    bool firmado;
  } casos[] = {
      {"TA0000000000001", "<no firmado>", false}, {"TA0000000000002", "QQ==", false},
      {"TA0000000000003", "QUJDREVGR0hJ", false}, {"TA0000000000004", "QUJD REVG R0hJ", false},
      {"TA0000000000005", "QUJDREVGR0hJ=", true}, {"TA0000000000006", "QUJD+/REVGR0hJSktM==", true},
  };
  std::vector<std::string> sin_firmar;
  for (const auto& c : casos) {
    f_.CadenaFirma(c.documento, platform::Variant(c.firma));
    if (!c.firmado) sin_firmar.push_back(c.documento);
  }
  for (const auto& c : casos) EXPECT_EQ(DocumentoFirmado(p(), c.documento), c.firmado) << c.firma;
  EXPECT_EQ(DocumentosSinFirmarSerie(p(), "A"), sin_firmar);
}

// A refusal is kept once, only in an unsigned row, and takes the document
// out of what is handed over and out of the chain: the next one is
// chained to the one signed before it.
TEST_F(ConcatenaSerieTest, ARefusedDocumentIsNoDocumentToSignAndNoLink) {
  f_.CadenaFirma("TA0000000000001", platform::Variant("QUJDREVGR0hJSktM"));
  f_.CadenaFirma("TA0000000000002", platform::Variant(""));
  f_.CadenaFirma("TA0000000000003", platform::Variant(""));
  for (const char* id : {"TA0000000000001", "TA0000000000002", "TA0000000000003"}) f_.Venta(id);
  EXPECT_EQ(RechazoDocumento(p(), "TA0000000000002"), "");
  EXPECT_FALSE(AnotaRechazoDocumento(p(), "TA0000000000001", "tarde"));
  EXPECT_TRUE(AnotaRechazoDocumento(p(), "TA0000000000002", "Fecha errónea"));
  EXPECT_FALSE(AnotaRechazoDocumento(p(), "TA0000000000002", "otra vez"));
  EXPECT_FALSE(AnotaRechazoDocumento(p(), "TA0000000000009", "sin fila"));
  EXPECT_EQ(RechazoDocumento(p(), "TA0000000000001"), "");
  EXPECT_EQ(RechazoDocumento(p(), "TA0000000000002"), "Fecha errónea");
  EXPECT_EQ(DocumentosSinFirmarSerie(p(), "A"), std::vector<std::string>{"TA0000000000003"});
  EXPECT_EQ(DameDocumentosSinFirmar(p(), "TA0000000000004"), "TA0000000000003");
  const std::optional<FilaConcatena> anterior = DocumentoAnteriorSerie(p(), "TA0000000000003");
  ASSERT_TRUE(anterior.has_value());
  EXPECT_EQ(anterior->Documento, "TA0000000000001");
  // Only the open day's sales are listed for mending.
  EXPECT_EQ(DocumentosRechazadosDia(p()), std::vector<std::string>{"TA0000000000002"});
  f_.Ejecuta("DELETE FROM VentasSinZeta WHERE Documento = 'TA0000000000002'");
  EXPECT_TRUE(DocumentosRechazadosDia(p()).empty());
  // An empty reason still marks the refusal.
  EXPECT_TRUE(AnotaRechazoDocumento(p(), "TA0000000000003", ""));
  EXPECT_EQ(RechazoDocumento(p(), "TA0000000000003"), "sin motivo");
  // The one before the refused one must be signed for the next to chain.
  f_.Ejecuta(
      "UPDATE FCertificadaConcatena SET SignatureValue = '' WHERE Documento = "
      "'TA0000000000001'");
  EXPECT_THROW(DocumentoAnteriorSerie(p(), "TA0000000000003"), platform::Error);
}

// Each chain row keeps the instant its document is declared as issued at,
// to the second, never earlier than any row of its series.
TEST_F(ConcatenaSerieTest, AChainRowKeepsItsIssueInstantNeverBeforeItsSeries) {
  const platform::DateTime a_las = platform::DateTime::FromCivil(2026, 12, 15, 10, 31, 7);
  InsertaFilaConcatena(p(), "TA0000000000001", a_las);
  // A clock set back, or an instant read from an earlier sale.
  InsertaFilaConcatena(p(), "TA0000000000002", a_las.AddSeconds(-90));
  InsertaFilaConcatena(p(), "TA0000000000003", a_las.AddSeconds(2));
  // Another series keeps its own.
  InsertaFilaConcatena(p(), "TB0000000000001", a_las.AddSeconds(-3600));
  EXPECT_EQ(f_.Filas("SELECT Documento, Fecha, Expedicion FROM FCertificadaConcatena ORDER BY Id"),
            "TA0000000000001|15-12-2026|2026-12-15 10:31:07\n"
            "TA0000000000002|15-12-2026|2026-12-15 10:31:07\n"
            "TA0000000000003|15-12-2026|2026-12-15 10:31:09\n"
            "TB0000000000001|15-12-2026|2026-12-15 09:31:07\n");
  std::string fecha;
  std::string hora;
  EXPECT_TRUE(LeeExpedicion("2026-12-15 10:31:09", fecha, hora));
  EXPECT_EQ(fecha + " " + hora, "15-12-2026 10:31:09");
  EXPECT_FALSE(LeeExpedicion("", fecha, hora));
  EXPECT_FALSE(LeeExpedicion("15-12-2026", fecha, hora));
  EXPECT_EQ(fecha + " " + hora, "15-12-2026 10:31:09");
}

TEST_F(ConcatenaSerieTest, ADocumentThatIsNoSaleAnyMoreLosesItsChainRows) {
  f_.Venta("TA0000000000001");
  f_.Ejecuta("INSERT INTO Ventas (Documento) VALUES ('TA0000000000002')");
  for (const char* id : {"TA0000000000001", "TA0000000000002", "TA0000000000003"}) {
    f_.Cadena(id, "");
  }
  EXPECT_TRUE(ExisteDocumentoAFirmar(p(), "TA0000000000001"));
  EXPECT_EQ(f_.VecesLog("No existe el documento que queremos firmar TA0000000000001"), 0);
  EXPECT_TRUE(ExisteDocumentoAFirmar(p(), "TA0000000000002"));
  EXPECT_EQ(f_.VecesLog("No existe el documento que queremos firmar TA0000000000002"), 1);
  EXPECT_FALSE(ExisteDocumentoAFirmar(p(), "TA0000000000003"));
  EXPECT_EQ(f_.Documentos(), (std::vector<std::string>{"TA0000000000001", "TA0000000000002"}));
}

TEST_F(ConcatenaSerieTest, TheWaitBeforeNumberingPassesFreeOwnAndUnclaimedLocks) {
  struct Caso {
    int bloqueado;
    std::string quien;
    const char* log;
  };
  const Caso casos[] = {{0, "", nullptr},
                        {1, "", "Fcertificada sin bloqueo puedo pasar"},
                        {1, Yo(), "Fcertificada bloqueada por mi. Puedo pasar"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quien);
    f_.Ejecuta("DELETE FROM FCertificadaConcatena");
    f_.Cadena("TA0000000000001", "F", c.bloqueado, c.quien);
    const int64_t antes = f_.prueba().reloj().MonotonicMs();
    InsertaDocumentoConcatenaBloqueoPrevio(p(), "");
    EXPECT_EQ(f_.prueba().reloj().MonotonicMs(), antes);
    if (c.log) {
      EXPECT_EQ(f_.Log().back(), c.log);
    }
    const EstadoBloqueoSerie e = LeeBloqueoSerie(p(), "A");
    EXPECT_TRUE(e.bloqueada);
    EXPECT_EQ(e.quien, Yo());
  }
}

TEST_F(ConcatenaSerieTest, ALockHeldForGoodIsTakenOverAfterTwoTurns) {
  f_.Cadena("TA0000000000001", "F", 1, "OTRO-c:\\tpv-zovedadoz-");
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  InsertaDocumentoConcatenaBloqueoPrevio(p(), "");
  EXPECT_EQ(f_.VecesLog("Esperando que termine OTRO-c:\\tpv-zovedadoz-"), 22);
  EXPECT_EQ(f_.VecesLog("10 segundo y siguie bloqueado"), 1);
  EXPECT_EQ(f_.VecesLog("20 segundos y nadie desbloque el equipo"), 1);
  // 24 readings of 1 s, 22 of them with half a second more.
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 24 * 1000 + 22 * 500);
  EXPECT_EQ(LeeBloqueoSerie(p(), "A").quien, Yo());
}

TEST_F(ConcatenaSerieTest, RegistrationChainsTicketsAndInvoicesOnlyAndWaitsOneTurn) {
  EXPECT_FALSE(RegistraDocumentoConcatena(p(), "AA0000000000001", ""));
  EXPECT_FALSE(RegistraDocumentoConcatena(p(), "XT0000000000001", ""));
  EXPECT_TRUE(f_.Documentos().empty());
  // Another till's lock on series B: one turn, then on.
  f_.Cadena("TB0000000000001", "F", 1, "");
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  EXPECT_TRUE(RegistraDocumentoConcatena(p(), "TB0000000000002", ""));
  // Twelve readings a second apart (the log keeps one of equal lines).
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 12 * 1000);
  EXPECT_EQ(f_.VecesLog("Fcertifica bloqueado por "), 1);
  EXPECT_EQ(f_.VecesLog("10 segundo y sigue bloqueado"), 1);
  // Its own series' lock, not the computer's.
  EXPECT_EQ(LeeBloqueoSerie(p(), "B").quien, Yo());
  EXPECT_FALSE(LeeBloqueoSerie(p(), "A").bloqueada);
  // Registered twice, one row.
  EXPECT_TRUE(RegistraDocumentoConcatena(p(), "TB0000000000002", ""));
  EXPECT_EQ(f_.Documentos(), (std::vector<std::string>{"TB0000000000001", "TB0000000000002"}));
  const platform::Recordset rs = DE(p()).Connection1().Execute(
      "SELECT * FROM FCertificadaConcatena WHERE Documento = 'TB0000000000002'");
  EXPECT_EQ(rs["Caja"].AsText(), "1");
  EXPECT_EQ(rs["Serie"].AsText(), "B");
  EXPECT_EQ(rs["Fecha"].AsText(), "15-12-2026");
  EXPECT_EQ(rs["SignatureValue"].AsText(), "");
  // A recorded sale's row names the sale's till, another till's included.
  f_.Venta("TB0000000000003");
  f_.Ejecuta("UPDATE VentasSinZeta SET Caja = 3 WHERE Documento = 'TB0000000000003'");
  InsertaFilaConcatena(p(), "TB0000000000003");
  EXPECT_EQ(DE(p())
                .Connection1()
                .Execute("SELECT Caja FROM FCertificadaConcatena WHERE Documento = "
                         "'TB0000000000003'")["Caja"]
                .AsText(),
            "3");
}

TEST_F(ConcatenaSerieTest, AReleaseFreesOnlyThisTillsHolding) {
  f_.Cadena("TA0000000000001", "F", 1, "OTRO");
  DesbloqueaConcatena(p());
  EXPECT_EQ(LeeBloqueoSerie(p(), "A").quien, "OTRO");
  EXPECT_FALSE(TomaBloqueoSerie(p(), "A", Yo(), false));
  EXPECT_TRUE(TomaBloqueoSerie(p(), "A", Yo(), true));
  DesbloqueaConcatena(p());
  EXPECT_FALSE(LeeBloqueoSerie(p(), "A").bloqueada);
}

TEST_F(ConcatenaSerieTest, TheSeriesOfAKeyIsItsSecondCharacterOrNone) {
  const struct {
    const char* documento;
    const char* serie;
  } casos[] = {{"TA0000000000001", "A"},
               {"T0000000000001", ""},
               {"F0000000000123", ""},
               {"XT0000000000004", "T"},
               {"T10000000000001", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.documento);
    EXPECT_EQ(SerieDocumento(c.documento), c.serie);
  }
}

TEST_F(ConcatenaSerieTest, TheEmptySeriesHasAChainAndALockOfItsOwnOnATillWithASeries) {
  // This till's series is A; older documents were made without one.
  f_.CadenaFirma("T0000000000001", platform::Variant(""));
  f_.CadenaFirma("TA0000000000001", platform::Variant(""));
  EXPECT_TRUE(RegistraDocumentoConcatena(p(), "T0000000000002", ""));
  const platform::Recordset rs = DE(p()).Connection1().Execute(
      "SELECT Serie FROM FCertificadaConcatena WHERE Documento = 'T0000000000002'");
  EXPECT_EQ(rs["Serie"].AsText(), "");
  EXPECT_EQ(LeeBloqueoSerie(p(), "").quien, Yo());
  EXPECT_FALSE(LeeBloqueoSerie(p(), "A").bloqueada);
  EXPECT_EQ(DameDocumentosSinFirmar(p(), "T0000000000002"), "T0000000000001");
  EXPECT_EQ(DocumentosSinFirmarSerie(p(), ""),
            (std::vector<std::string>{"T0000000000001", "T0000000000002"}));

  // The series named empty is the empty one; only one not named is the
  // till's.
  InsertaDocumentoConcatenaBloqueoPrevio(p(), "");
  EXPECT_EQ(LeeBloqueoSerie(p(), "A").quien, Yo());
  DesbloqueaConcatena(p(), "");
  EXPECT_FALSE(LeeBloqueoSerie(p(), "").bloqueada);
  EXPECT_TRUE(LeeBloqueoSerie(p(), "A").bloqueada);
  DesbloqueaConcatena(p());
  EXPECT_FALSE(LeeBloqueoSerie(p(), "A").bloqueada);
  InsertaDocumentoConcatenaBloqueoPrevio(p(), "", "");
  EXPECT_EQ(LeeBloqueoSerie(p(), "").quien, Yo());
  EXPECT_FALSE(LeeBloqueoSerie(p(), "A").bloqueada);
}

TEST_F(ConcatenaSerieTest, RowsOfKeysWithoutASeriesStoredUnderADigitGetTheEmptySeries) {
  struct Caso {
    const char *documento, *guardada, *despues;
  };
  const Caso casos[] = {{"T0000000000001", "0", ""},
                        {"F0000000000002", "0", ""},
                        {"T0000000000003", "", ""},
                        {"TA0000000000001", "A", "A"},
                        {"T10000000000001", "1", "1"}};
  for (const Caso& c : casos) {
    f_.Ejecuta(
        "INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, "
        "Bloqueado, QuienBloquea) VALUES ('1', ?, ?, '15-12-2026', 'F', 0, '')",
        {c.documento, c.guardada});
  }
  CorrigeSerieCadenaSinSerie(p());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.documento);
    const platform::Recordset rs = DE(p()).Connection1().Execute(
        "SELECT Serie FROM FCertificadaConcatena WHERE Documento = ?", {c.documento});
    EXPECT_EQ(rs["Serie"].AsText(), c.despues);
  }
  EXPECT_EQ(f_.VecesLog("Cadena sin serie 2"), 1);
  // Nothing left to mend: nothing changes, nothing is logged.
  CorrigeSerieCadenaSinSerie(p());
  EXPECT_EQ(f_.VecesLog("Cadena sin serie 2"), 1);
}

}  // namespace
