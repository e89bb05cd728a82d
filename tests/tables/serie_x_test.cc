// The till's series-X bands and the numbering step that takes an X number
// before a document is recorded.

#include "tables/serie_x.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"

namespace {

using platform::DateTime;

// Checks when a till's time bands apply and what moving a document to series X does to its series,
// number, key and stored counters. The fixture sets till 2, makes table 500 the customer-order
// table and opens table 12. Each test then loads bands, sets the clock and, for numbering, stores
// counters before it calls the code. Results are read back from the strings passed to PasaASerieX
// and from the ContadorDocumentos rows.
class SerieXTest : public ::testing::Test {
 protected:
  SerieXTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "2";
    p().Parte<AjustesPedidos>().PedidosMesa = "500";
    // The customer-order table is a table of its own.
    m_.Sql(
        "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar) VALUES (500, 500, 'Pedidos', "
        "'001')");
    m_.Abre("12");
    // Both tables start empty because the tests compare exact row counts and must meet no band but
    // their own.
    m_.Sql("DELETE FROM HorarioReutiliza");
    m_.Sql("DELETE FROM ContadorDocumentos");
  }

  Programa& p() { return m_.p(); }
  // The bands as the start-up loads them.
  void Franjas(const std::vector<std::vector<std::string>>& filas) {
    // Rows are added to those already there, so a test that wants other bands deletes the old ones
    // first. The load must follow the inserts.
    for (const auto& f : filas) {
      m_.Sql("INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES (?, ?, ?)",
             {f[0], f[1], f[2]});
    }
    CargaHorariosDescuento(p());
  }
  void Hora(int hora, int minuto, int segundo = 0) {
    m_.inst().prueba().reloj().SetNow(DateTime::FromCivil(2026, 12, 15, hora, minuto, segundo));
  }
  void Contador(const std::string& codigo, const std::string& numero) {
    m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)", {codigo, numero});
  }
  std::string Numero(const std::string& codigo) {
    return m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?", {codigo});
  }

  MesaEnPantalla m_;
};

TEST_F(SerieXTest, BothEndsOfABandOfThisTillAreInside) {
  // The end counts to the whole minute: 16:00:59 is inside and 16:01:00 outside. Till 20 shows
  // that the till is compared whole, not by its first character.
  struct Caso {
    std::string caja;
    int hora, minuto, segundo;
    bool dentro;
  } casos[] = {
      {"2", 13, 0, 0, true},  {"2", 16, 0, 0, true},   {"2", 16, 0, 59, true},
      {"2", 14, 30, 0, true}, {"2", 16, 1, 0, false},  {"2", 12, 59, 59, false},
      {"1", 14, 0, 0, false}, {"20", 14, 0, 0, false}, {"", 14, 0, 0, false},
  };
  // Till 3's wide band covers every time tried below, so a check that ignored the till would fail.
  Franjas({{"2", "13:00:00", "16:00:00"}, {"3", "08:00:00", "23:00:00"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "till " << c.caja << " at " << c.hora << ":" << c.minuto << ":" << c.segundo);
    // The till changes after the bands are loaded, so it has to be compared at each check.
    p().Parte<AjustesPedidos>().CajaDefecto = c.caja;
    Hora(c.hora, c.minuto, c.segundo);
    EXPECT_EQ(EstaEnFranjaHorariaCaja(p()), c.dentro);
  }
}

TEST_F(SerieXTest, ABandOverMidnightNeverMatchesAndNoBandsMeansOutside) {
  for (int hora : {23, 1, 12}) {
    SCOPED_TRACE(hora);
    Hora(hora, 0);
    EXPECT_FALSE(EstaEnFranjaHorariaCaja(p()));
  }
  Franjas({{"2", "22:00:00", "02:00:00"}});
  // Proves the band was loaded, so the refusals below come from comparing times. At 23:00 the
  // start has passed but so has the 02:00 end; at 01:00 the start is still ahead.
  ASSERT_TRUE(p().Parte<HorariosMemoria>().HayHorarioReutiliza);
  for (int hora : {23, 1, 22, 2}) {
    SCOPED_TRACE(hora);
    Hora(hora, 0);
    EXPECT_FALSE(EstaEnFranjaHorariaCaja(p()));
  }
}

TEST_F(SerieXTest, ADocumentNumberedInABandTakesTheNextXNumberAndNoOtherSeriesLosesOne) {
  struct Caso {
    std::string tipo;
    std::string contador;  // the X counter read and stored
    std::string clave;
  } casos[] = {
      {"T", "TX", "TX0000000000041"},
      {"F", "FX", "FX0000000000041"},
      {"A", "AX", "AX0000000000041"},
  };
  Franjas({{"2", "13:00:00", "16:00:00"}});
  Hora(14, 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    m_.Sql("DELETE FROM ContadorDocumentos");
    Contador(c.contador, "40");
    // The document holds 123 while the counter still says 122. Leaving the counter alone keeps 123
    // free for the next series-A document.
    Contador(c.tipo + "A", "122");
    std::string serie = "A", numero = "123", clave = c.tipo + "A0000000000123";
    EXPECT_TRUE(PasaASerieX(p(), c.tipo, serie, numero, clave));
    EXPECT_EQ(serie, "X");
    EXPECT_EQ(numero, "41");
    EXPECT_EQ(clave, c.clave);
    // The counter holds the last number given, so the next X document
    // takes 42: no gap.
    EXPECT_EQ(Numero(c.contador), "41");
    EXPECT_EQ(Numero(c.tipo + "A"), "122");
    EXPECT_EQ(Numero("BL"), "0");
    // The test inserted two rows; the third is BL, left by the call and back at 0.
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos"), "3");
    // The document is already in X here, and a second call still takes a fresh number, 41 becoming
    // 42.
    EXPECT_TRUE(PasaASerieX(p(), c.tipo, serie, numero, clave));
    EXPECT_EQ(numero, "42");
  }
  // Nothing recorded was touched.
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
}

TEST_F(SerieXTest, OutsideSeriesXTheDocumentKeepsItsSeriesAndNoCounterMoves) {
  struct Caso {
    const char* nombre;
    bool franjas;
    int hora;
    std::string mesa;
  } casos[] = {
      {"no bands", false, 14, "12"},
      {"after the band", true, 17, "12"},
      {"the customer-order table", true, 14, "500"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m_.Sql("DELETE FROM HorarioReutiliza");
    Franjas(c.franjas ? std::vector<std::vector<std::string>>{{"2", "13:00:00", "16:00:00"}}
                      : std::vector<std::vector<std::string>>{});
    // Cleared by hand so that this case doesn't depend on what loading an empty table leaves in
    // the flag.
    if (!c.franjas) p().Parte<HorariosMemoria>().HayHorarioReutiliza = false;
    Hora(c.hora, 0);
    // At 14:00 the band applies, so in the last case only the open table, 500, keeps the document
    // in series A.
    m_.Abre(c.mesa);
    m_.Sql("DELETE FROM ContadorDocumentos");
    Contador("TA", "122");
    std::string serie = "A", numero = "123", clave = "TA0000000000123";
    EXPECT_FALSE(PasaASerieX(p(), "T", serie, numero, clave));
    EXPECT_EQ(serie + "|" + numero + "|" + clave, "A|123|TA0000000000123");
    // A single row means that neither an X counter nor a BL row was created.
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos"), "1");
    EXPECT_EQ(Numero("TA"), "122");
  }
}

TEST_F(SerieXTest, ANumberThatCannotBeTakenFreesThisTillsLockAndLeavesTheCounter) {
  Franjas({{"2", "13:00:00", "16:00:00"}});
  Hora(14, 0);
  Contador("TX", "40");
  // With certified invoicing the number is checked against the day's
  // documents, which cannot be read.
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  // Renaming the table makes the read fail after the band has already called for series X.
  m_.Sql("ALTER TABLE VentasSinZeta RENAME TO VentasApartadas");
  std::string serie = "A", numero = "123", clave = "TA0000000000123";
  EXPECT_FALSE(PasaASerieX(p(), "T", serie, numero, clave));
  EXPECT_EQ(serie + "|" + numero + "|" + clave, "A|123|TA0000000000123");
  // Number 41 was not used up, so a later attempt can still take it.
  EXPECT_EQ(Numero("TX"), "40");
  EXPECT_EQ(Numero("BL"), "0");
  const std::vector<std::string> log = m_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("PasaASerieX"), std::string::npos);
}

}  // namespace
