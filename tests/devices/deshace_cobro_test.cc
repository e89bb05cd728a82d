/*
 * Undoes a card sale whose payment the pinpad cancelled and checks what that leaves in the
 * database, the day's list and the result folder. The original sale is kept; a second document
 * with the next number and negated amounts cancels it, and its lines return to the table or, if
 * that is in use, go to the parked orders. On success the document leaves the list and its .KO
 * file is deleted. When the undo fails, both stay and the database is as before, so a later
 * attempt can still do the work once.
 */
#include "devices/deshace_cobro.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/ventana_principal.h"
#include "devices/documentos_tratados.h"
#include "devices/tarjeta_prueba.h"
#include "platform/datetime.h"

namespace {

// Starts each test with one cancelled sale ready to be undone. Deshace runs the undo and
// CompruebaAnulacion checks the records that are the same whether the lines went to the table or
// to the parking; where the lines ended up is left to each test.
class DeshaceCobroTest : public TarjetaTest {
 protected:
  DeshaceCobroTest() {
    // The counter holds the last number used, 123, so the cancelling document must become 124.
    Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '123')");
    Sql("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (5, 0, 0)");
    // The hour is stored as a time on 30 December 1899, day zero of OLE dates, apart from the date
    // itself.
    Sql("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, nComensales, Operador, "
        "Cliente, Importe, Base, IVA, FormaPago, Fecha, Hora, Caja, Z) VALUES "
        "('TA0000000000123', 'T', 'A', 123, '5', 3, 7, '42', 25.6, 23.27, 2.33, 'TAR', ?, ?, 1, 0)",
        {platform::DateTime::FromCivil(2026, 12, 15),
         platform::DateTime::FromCivil(1899, 12, 30, 10, 5, 0)});
    // Two lines of 2 x 6.4 = 12.8 each add up to the 25.6 of the sale.
    for (int i = 1; i <= 2; ++i) {
      Sql("INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, CodigoFamilia, "
          "DESCRIPCION, Cantidad, PUnitario, Numerico, Operador, TipoArticulo, IvaArticulo, Caja) "
          "VALUES ('TA0000000000123', ?, ?, 'F1', ?, 2, 6.4, 12.8, 7, 'N', 10, 1)",
          {i, "A" + std::to_string(i), "Plato " + std::to_string(i)});
    }
    Sql("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, ImporteDebido, Ncaja) VALUES "
        "('TA0000000000123', 'TAR', 25.6, 0, 1)");
    // The list and the result file know the sale by its short code, TA123, while the tables hold
    // the padded TA0000000000123.
    AnotaDocumentoTratado(p(), "TA123");
    Escribe("C:\\estrix\\T_RECEP\\VTA123.KO", "x\r\ny\r\n");
  }
  // For a first undo: the callback reports a document that was already cancelled, so it must not
  // run here. A throw from the undo passes through to the test.
  void Deshace() {
    int repetido = 0;
    DeshaceCobroCancelado(p(), "TA123", "C:\\estrix\\T_RECEP\\VTA123.KO", [&] { ++repetido; });
    EXPECT_EQ(repetido, 0);
  }
  // The original sale stays, and one cancelling document stands beside it.
  void CompruebaAnulacion() {
    // The full list is compared, so a second cancelling document would fail here as well as a
    // missing one.
    EXPECT_EQ(Columna("SELECT Documento FROM VentasSinZeta ORDER BY Documento", "Documento"),
              (std::vector<std::string>{"TA0000000000123", "TA0000000000124"}));
    EXPECT_EQ(Columna("SELECT * FROM VentasSinZeta WHERE Documento = 'TA0000000000124'",
                      "DocumentoAnula"),
              std::vector<std::string>{"TA0000000000123"});
    EXPECT_EQ(
        Columna("SELECT Importe FROM VentasSinZeta WHERE Documento = 'TA0000000000124'", "Importe"),
        std::vector<std::string>{"-25.6"});
    EXPECT_EQ(Columna("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = "
                      "'TA0000000000124' ORDER BY Linea",
                      "Numerico"),
              (std::vector<std::string>{"-12.8", "-12.8"}));
    EXPECT_EQ(Columna("SELECT ImporteCobrado FROM Cobros WHERE NDocumento = 'TA0000000000124'",
                      "ImporteCobrado"),
              std::vector<std::string>{"-25.6"});
    EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'", "Numero"),
              std::vector<std::string>{"124"});
    // The row must exist and be back at 0 once the undo is over.
    EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'", "Numero"),
              std::vector<std::string>{"0"});
    EXPECT_FALSE(EstaDocumentoTratado(p(), "TA123"));
    EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\VTA123.KO"));
  }
};

TEST_F(DeshaceCobroTest, OnAFreeTableTheLinesGoBackAndTheTableReopens) {
  Deshace();
  CompruebaAnulacion();
  EXPECT_EQ(Columna("SELECT CODIGO FROM mesas WHERE NMESA = '5' ORDER BY Nlinea", "CODIGO"),
            (std::vector<std::string>{"A1", "A2"}));
  // Precio takes the amount of the whole line, 12.8, and not the unit price of 6.4.
  EXPECT_EQ(Columna("SELECT Precio FROM mesas WHERE NMESA = '5'", "Precio"),
            (std::vector<std::string>{"12.8", "12.8"}));
  EXPECT_EQ(Columna("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 5", "MesaAbierta"),
            std::vector<std::string>{"True"});
  // The reopened table keeps the number of the original sale, not that of the cancelling document.
  EXPECT_EQ(Columna("SELECT Norden FROM DefMesas WHERE nMesa = 5", "Norden"),
            std::vector<std::string>{"TA0000000000123"});
  EXPECT_TRUE(Columna("SELECT Aparcado FROM Aparcados", "Aparcado").empty());
}

TEST_F(DeshaceCobroTest, ASaleOfATillWithoutASeriesIsFoundAndUndoneInItsOwnSeries) {
  // T7: the code the devices know the sale T0000000000007 by.
  Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('T', '7')");
  // A table of its own, 6, keeps this sale's lines apart from those of the fixture's sale on table
  // 5.
  Sql("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (6, 0, 0)");
  Sql("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, nComensales, Operador, "
      "Cliente, Importe, Base, IVA, FormaPago, Fecha, Hora, Caja, Z) VALUES "
      "('T0000000000007', 'T', '', 7, '6', 1, 7, '0', 3, 2.73, 0.27, 'TAR', ?, ?, 1, 0)",
      {platform::DateTime::FromCivil(2026, 12, 15),
       platform::DateTime::FromCivil(1899, 12, 30, 10, 5, 0)});
  Sql("INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, CodigoFamilia, "
      "DESCRIPCION, Cantidad, PUnitario, Numerico, Operador, TipoArticulo, IvaArticulo, Caja) "
      "VALUES ('T0000000000007', 1, 'C1', 'F1', 'Cafe', 2, 1.5, 3, 7, 'N', 10, 1)");
  AnotaDocumentoTratado(p(), "T7");
  Escribe("C:\\estrix\\T_RECEP\\VT7.KO", "x\r\ny\r\n");
  // No callback is given, which a first undo allows because it has nothing to report.
  DeshaceCobroCancelado(p(), "T7", "C:\\estrix\\T_RECEP\\VT7.KO", nullptr);

  EXPECT_EQ(Columna("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = 'T0000000000007'",
                    "Documento"),
            std::vector<std::string>{"T0000000000008"});
  EXPECT_EQ(Columna("SELECT Serie FROM VentasSinZeta WHERE Documento = 'T0000000000008'", "Serie"),
            std::vector<std::string>{""});
  EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'T'", "Numero"),
            std::vector<std::string>{"8"});
  // The fixture's series must not move: T goes from 7 to 8 while TA stays at 123.
  EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'", "Numero"),
            std::vector<std::string>{"123"});
  EXPECT_EQ(Columna("SELECT CODIGO FROM mesas WHERE NMESA = '6'", "CODIGO"),
            std::vector<std::string>{"C1"});
  EXPECT_FALSE(EstaDocumentoTratado(p(), "T7"));
  EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\VT7.KO"));
  const std::vector<std::string> log = prueba_.Log();
  // The search compares whole log entries, so the blanks at both ends are part of the expected
  // text.
  EXPECT_NE(std::find(log.begin(), log.end(), " El documento T7 cancelado por pinpad "), log.end());
}

TEST_F(DeshaceCobroTest, OnATableInUseTheLinesAreParkedUnderTheFirstFreeNumber) {
  // One line already on table 5 is enough to make it count as in use.
  Sql("INSERT INTO mesas (NMESA, CODIGO, Cantidad) VALUES ('5', 'Z9', 1)");
  // Numbers 1, 2 and 4 are taken, so the lines must go to 3, the first gap, and not to 5.
  Sql("INSERT INTO Aparcados (Aparcado, Codigo) VALUES (1, 'X'), (2, 'X'), (4, 'X')");
  Deshace();
  CompruebaAnulacion();
  EXPECT_EQ(Columna("SELECT Codigo FROM Aparcados WHERE Aparcado = 3", "Codigo"),
            (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(Columna("SELECT Norden FROM Aparcados WHERE Aparcado = 3", "Norden"),
            (std::vector<std::string>{"TA0000000000123", "TA0000000000123"}));
  EXPECT_EQ(Columna("SELECT CODIGO FROM mesas", "CODIGO"), std::vector<std::string>{"Z9"});
  platform::Label& contador = p().Parte<VentanaPrincipal>().Frm().Label4;
  // Orders are counted, not rows: 1, 2, 3 and 4 make four, although number 3 has two lines.
  EXPECT_EQ(contador.Caption(), "4");
  EXPECT_EQ(contador.ForeColor(), 0x00FF00);
  EXPECT_EQ(Mensajes().back(),
            "Se ha cancelado el pago del Doc TA123\r Este documento se mueve al parking ");
}

// The database refuses the commit (a deferred check that the cancelling
// document breaks): nothing is recorded, the document stays in the day's
// list and its result stays for the next sweep, which records it once.
TEST_F(DeshaceCobroTest, ACommitTheDatabaseRefusesRecordsNothingAndLeavesTheResultForLater) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((prueba_.carpeta() + "/servidor/ZUPBASE.sqlite").c_str(), &db), SQLITE_OK);
  // The trigger fires for a sale that has DocumentoAnula set and adds a reference to row 1 of
  // Vigilada, which does not exist yet. Being deferred, the broken reference is let through by the
  // insert and stops the commit.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE Vigilada (Id INTEGER PRIMARY KEY);"
                         "CREATE TABLE Vigilante (Id INTEGER REFERENCES Vigilada (Id) "
                         "DEFERRABLE INITIALLY DEFERRED);"
                         "CREATE TRIGGER Anulada AFTER INSERT ON VentasSinZeta WHEN "
                         "NEW.DocumentoAnula IS NOT NULL BEGIN INSERT INTO Vigilante (Id) "
                         "VALUES (1); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // SQLite keeps this setting for each connection and ignores foreign keys without it, so it goes
  // through the fixture's Sql and not through the handle closed above.
  Sql("PRAGMA foreign_keys = ON");
  EXPECT_THROW(Deshace(), std::exception);
  EXPECT_EQ(Columna("SELECT Documento FROM VentasSinZeta", "Documento"),
            std::vector<std::string>{"TA0000000000123"});
  EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'", "Numero"),
            std::vector<std::string>{"123"});
  EXPECT_TRUE(Columna("SELECT CODIGO FROM mesas", "CODIGO").empty());
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA123"));
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\VTA123.KO"));
  // With row 1 in place the reference holds, so the same undo can commit. It must again get number
  // 124 and not be reported as repeated, which shows that the first attempt left no trace.
  Sql("INSERT INTO Vigilada (Id) VALUES (1)");
  Deshace();
  CompruebaAnulacion();
}

TEST_F(DeshaceCobroTest, ASecondCancellationNumbersNothingTwice) {
  Deshace();
  int repetido = 0;
  // The first undo deleted the result file, so it is written again as if the pinpad had reported
  // the same cancellation twice.
  Escribe("C:\\estrix\\T_RECEP\\VTA123.KO", "x\r\ny\r\n");
  DeshaceCobroCancelado(p(), "TA123", "C:\\estrix\\T_RECEP\\VTA123.KO", [&] { ++repetido; });
  EXPECT_EQ(repetido, 1);
  // The counter is still at 124 and there is one cancelling document, and the repeated result file
  // has been deleted too.
  CompruebaAnulacion();
}

TEST_F(DeshaceCobroTest, AFailureRollsEverythingBackAndKeepsTheDocumentListed) {
  // Lines whose table code cannot be a table make the reopening fail.
  Sql("UPDATE VentasSinZeta SET Mesa = 'x' WHERE Documento = 'TA0000000000123'");
  EXPECT_ANY_THROW(Deshace());
  EXPECT_EQ(Columna("SELECT Documento FROM VentasSinZeta", "Documento"),
            std::vector<std::string>{"TA0000000000123"});
  EXPECT_EQ(Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'", "Numero"),
            std::vector<std::string>{"123"});
  // A loop, because after a rollback the row may be absent; if it is there, it must be at 0.
  for (const std::string& bloqueo :
       Columna("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'", "Numero")) {
    EXPECT_EQ(bloqueo, "0");
  }
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA123"));
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\VTA123.KO"));
}

// The cancelling document's paper is owed to this station in the
// transaction that records it, so the owed-print pass prints it where the
// sale's ticket would; an undo that fails owes nothing.
TEST_F(DeshaceCobroTest, TheCancellingDocumentsPaperIsOwedWithItsRecord) {
  // The failing undo comes first, so a paper it left owed would show up in the check that follows.
  Sql("UPDATE VentasSinZeta SET Mesa = 'x' WHERE Documento = 'TA0000000000123'");
  EXPECT_ANY_THROW(Deshace());
  EXPECT_TRUE(Columna("SELECT Documento FROM ImpresionesPendientes", "Documento").empty());
  // Table 5 again, so that the second undo can reopen it and succeed.
  Sql("UPDATE VentasSinZeta SET Mesa = '5' WHERE Documento = 'TA0000000000123'");
  Deshace();
  CompruebaAnulacion();
  EXPECT_EQ(Columna("SELECT Documento FROM ImpresionesPendientes", "Documento"),
            std::vector<std::string>{"TA0000000000124"});
  EXPECT_EQ(Columna("SELECT Puesto FROM ImpresionesPendientes", "Puesto"),
            std::vector<std::string>{PuestoImpresiones(p())});
}

TEST_F(DeshaceCobroTest, TheParkedOrdersCounterColours) {
  // A colour of -1 means it is not checked: with no parked orders the caption is empty. The 4
  // orders of the parking test give 0x00FF00, 6 give 0x00FFFF and 11 give 0x0000FF.
  for (auto [n, color, texto] : {std::tuple{0, -1, ""}, {6, 0x00FFFF, "6"}, {11, 0x0000FF, "11"}}) {
    SCOPED_TRACE(n);
    Sql("DELETE FROM Aparcados");
    // Each row gets a number of its own, so n rows are n orders.
    for (int i = 1; i <= n; ++i) Sql("INSERT INTO Aparcados (Aparcado) VALUES (?)", {i});
    MuestraAparcados(p());
    platform::Label& contador = p().Parte<VentanaPrincipal>().Frm().Label4;
    EXPECT_EQ(contador.Caption(), texto);
    if (color >= 0) {
      EXPECT_EQ(contador.ForeColor(), color);
    }
  }
  Sql("DELETE FROM Aparcados");
  // Six rows under the numbers 1, 2 and 5 count as three orders.
  Sql("INSERT INTO Aparcados (Aparcado) VALUES (1), (1), (2), (5), (5), (5)");
  EXPECT_EQ(CuentaAparcados(p()), 3);
}

}  // namespace
