/*
 * Copies the stored lines of one table to another in a demo restaurant and checks the price and
 * amount the copies end up with, then checks the tariff price lookup by itself. A scene fills the
 * schedule grid, sets the article prices and opens table 5; a test then stores lines, sets the day
 * type and the re-pricing choice where it needs them, and calls the copy. Those two settings are
 * shared state on the program, so they must be in place before the call. Results are read back
 * from the database.
 */
#include "tables/traspaso_lineas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/tarifas.h"

namespace {

using platform::DateTime;

// The time of day of half-hour slot boundary k (48 is stored as 00:00).
DateTime Limite(int k) { return DateTime::FromCivil(1899, 12, 30, (k % 48) / 2, (k % 2) * 30); }

// Table 5 (place 001: schedules 1 normal, 1 holiday) moves to table 21
// (place 004: schedules 2 normal, 5 holiday). Schedule h holds tariff h all
// day, but schedule 5 holds tariff 7, so a price shows which schedule and
// which tariff it came from. Ensalada (101) costs 8,5 at tariff 1, 9 at 2
// and 11 at 7.
class EscenaTraspaso {
 public:
  EscenaTraspaso() {
    HorariosTarifaMemoria& h = p().Parte<HorariosTarifaMemoria>();
    h.ReDim();
    // All 48 half hours of all seven days get the schedule's tariff, so a price does not depend on
    // when the test runs.
    for (int horario = 1; horario <= 5; ++horario) {
      for (int dia = 1; dia <= 7; ++dia) {
        for (int franja = 1; franja <= 48; ++franja) {
          FranjaHorario& f = h(horario, dia, franja);
          f.HoraIni = Limite(franja - 1);
          // Slot 1 runs from 00:00 to 00:30. Slot 48 runs from 23:30 to Limite(48), which wraps to
          // 00:00, so its end is stored below its start.
          f.HoraFin = Limite(franja);
          f.Tarifa = static_cast<int16_t>(horario == 5 ? 7 : horario);
        }
      }
    }
    m_.Sql("UPDATE MaestroArticulos SET PVP2 = 9, PVP7 = 11 WHERE Codigo = '101'");
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    m_.Abre("5");
  }

  Programa& p() { return m_.p(); }
  void DiaTarifa(const std::string& tipo) {
    p().Parte<VentanaPrincipal>().Frm().LblTarifa.SetCaption(tipo);
  }
  // "code unit-price amount" of each of the table's lines, in order.
  std::vector<std::string> Lineas(const std::string& mesa) {
    std::vector<std::string> lineas;
    for (platform::Recordset rs = m_.inst().Lineas(mesa); !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["Codigo"].AsText() + " " +
                       platform::FormatNumber(rs["Punitario"].AsDouble(), "0.00") + " " +
                       platform::FormatNumber(rs["Precio"].AsDouble(), "0.00"));
    }
    return lineas;
  }

  MesaEnPantalla m_;
};

// Tests whose cases change stored lines or prices build a fresh EscenaTraspaso per case, so
// nothing carries over to the next one.
class TraspasoLineasTest : public ::testing::Test, public EscenaTraspaso {};

// Without re-pricing a copy keeps its unit price and its amount is worked out again. With it, a
// line sold at the source tariff's price, 8,5, takes the destination's: 9 on a normal day, 11 on a
// holiday. A line at 8 was sold at another price and stays at 8. Where no destination price can be
// found the line is still copied at its own price and the call returns true.
TEST_F(TraspasoLineasTest, EachCopyTakesItsUnitPriceAndAmountByTheRules) {
  struct Caso {
    const char* nombre;
    bool cambiar;
    std::string dia;
    std::string codigo, cantidad, punitario;
    std::string antes;  // SQL run after the line was written
    std::string copia;
  };
  // 99 is not 2 x 8,5, so a copy showing 17,00 proves that the amount was recomputed and not
  // carried over.
  const std::string importe_99 = "UPDATE mesas SET Precio = 99 WHERE NMESA = '5'";
  const std::string importe_0 = "UPDATE mesas SET Precio = 0 WHERE NMESA = '5'";
  const Caso casos[] = {
      {"prices kept: the amount is recomputed", false, "Normal", "101", "2", "8,5", importe_99,
       "101 8,50 17,00"},
      {"prices kept although the tariffs differ", false, "Festivo", "101", "2", "8,5", "",
       "101 8,50 17,00"},
      {"sold at the source's price, a normal day", true, "Normal", "101", "2", "8,5", "",
       "101 9,00 18,00"},
      {"sold at the source's price, a holiday", true, "Festivo", "101", "2", "8,5", "",
       "101 11,00 22,00"},
      {"sold at another price keeps it", true, "Normal", "101", "2", "8", importe_99,
       "101 8,00 16,00"},
      {"amount 0 is never re-priced", true, "Normal", "101", "2", "8,5", importe_0,
       "101 8,50 0,00"},
      {"another day type prices nothing", true, "Fin Semana", "101", "2", "8,5", "",
       "101 8,50 17,00"},
      {"an article that is not there keeps its price", true, "Normal", "999", "2", "8,5", "",
       "999 8,50 17,00"},
      {"a destination schedule that is no number keeps its price", true, "Normal", "101", "2",
       "8,5", "UPDATE LugaresServicios SET Tarifa = 'x' WHERE Codigo = '004'", "101 8,50 17,00"},
      {"a Null price keeps its price", true, "Normal", "101", "2", "8,5",
       "UPDATE MaestroArticulos SET PVP2 = NULL WHERE Codigo = '101'", "101 8,50 17,00"},
      {"a destination without a place keeps its price", true, "Normal", "101", "2", "8,5",
       "UPDATE DefMesas SET Lugar = '099' WHERE nMesa = 21", "101 8,50 17,00"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspaso t;
    t.m_.Linea("5", caso.codigo, caso.cantidad, caso.punitario);
    if (!caso.antes.empty()) t.m_.Sql(caso.antes);
    t.DiaTarifa(caso.dia);
    t.p().Parte<EstadoTraspaso>().CambiarPvpTraspaso = caso.cambiar;
    // The destination comes first and the source second; swapped, the call would read from table
    // 21, which has no lines here.
    EXPECT_TRUE(TraspasoLineasMesaImpresa(t.p(), "21", "5"));
    EXPECT_EQ(t.Lineas("21"), std::vector<std::string>{caso.copia});
  }
}

// Both lines were sold at 8,5. 101 is re-priced to 9; 998 yields no price of its own, so it must
// stay at 8,5 and not take the 9 found just before.
TEST_F(TraspasoLineasTest, ALinePricedBeforeAnotherNeverLendsItItsPrice) {
  m_.Linea("5", "101", "2", "8,5");
  m_.Linea("5", "998", "1", "8,5");
  DiaTarifa("Normal");
  p().Parte<EstadoTraspaso>().CambiarPvpTraspaso = true;
  EXPECT_TRUE(TraspasoLineasMesaImpresa(p(), "21", "5"));
  EXPECT_EQ(Lineas("21"), (std::vector<std::string>{"101 9,00 18,00", "998 8,50 8,50"}));
  ASSERT_FALSE(m_.Log().empty());
  EXPECT_NE(m_.Log().back().find("TraspasoLineasMesaImpresa"), std::string::npos);
}

TEST_F(TraspasoLineasTest, CopiesFollowTheDestinationsLinesAndKeepTheSourcesValues) {
  m_.Linea("21", "402");
  m_.Linea("5", "101", "1", "8,5");
  m_.Linea("5", "202", "2", "19,5");
  // cocina is Null to check that the copy reads as false, and CAJA is 9 to check that the copy
  // takes the default till, 3, instead.
  m_.Sql(
      "UPDATE mesas SET cocina = NULL, impreso = 1, Operador = '7', Fecha = '2026-12-14', "
      "hora = '21:05:00', CAJA = '9', Calificador2 = 4, GRupo = '2', Lugarpreparacion = 'BARRA' "
      "WHERE NMESA = '5' AND CODIGO = '202'");
  EXPECT_TRUE(TraspasoLineasMesaImpresa(p(), "21", "5"));
  EXPECT_EQ(Lineas("21"),
            (std::vector<std::string>{"402 2,50 2,50", "101 8,50 8,50", "202 19,50 39,00"}));
  // The copy does not remove the source's lines; both are still stored under table 5.
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 2);
  platform::Recordset rs = m_.inst().Lineas("21");
  rs.MoveLast();
  EXPECT_FALSE(rs["cocina"].AsBool());
  EXPECT_TRUE(rs["impreso"].AsBool());
  EXPECT_EQ(rs["CAJA"].AsText(), "3");
  EXPECT_EQ(rs["Operador"].AsText(), "7");
  EXPECT_EQ(platform::FormatDate(rs["Fecha"].AsDateTime(), "DD/MM/YYYY"), "14/12/2026");
  EXPECT_EQ(platform::FormatDate(rs["hora"].AsDateTime(), "hh:mm"), "21:05");
  EXPECT_EQ(rs["Calificador2"].AsText(), "4");
  EXPECT_EQ(rs["GRupo"].AsText(), "2");
  EXPECT_EQ(rs["Lugarpreparacion"].AsText(), "BARRA");
  EXPECT_FALSE(rs["Aceleraborrado"].AsBool());
}

TEST_F(TraspasoLineasTest, ATableWithoutLinesWritesNothing) {
  EXPECT_TRUE(TraspasoLineasMesaImpresa(p(), "21", "5"));
  EXPECT_EQ(m_.inst().CuentaLineas("21"), 0);
}

// The call goes on to the second line after the first insert fails, and the false result is how
// the caller learns that lines are missing.
TEST_F(TraspasoLineasTest, AFailedCopyIsLeftOutLoggedAndReported) {
  m_.Linea("5", "101");
  m_.Linea("5", "102");
  m_.inst().FallaSi(
      [](const std::string& sql) { return sql.find("INSERT INTO mesas") != std::string::npos; });
  EXPECT_FALSE(TraspasoLineasMesaImpresa(p(), "21", "5"));
  m_.inst().FallaSi(nullptr);
  EXPECT_EQ(m_.inst().CuentaLineas("21"), 0);
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 2);
  int fallos = 0;
  for (const std::string& linea : m_.Log()) {
    if (linea.find("TraspasoLineasMesaImpresaFallo simulado") != std::string::npos) ++fallos;
  }
  // The second failure repeats the first one's text, which the log keeps once.
  EXPECT_EQ(fallos, 1);
}

// One repeat is allowed, and for an overflow alone: with 99 failures lined up there are still 2
// attempts, and an integrity violation gets 1.
TEST_F(TraspasoLineasTest, AnOverflowedCopyIsWrittenOnceMoreAndOnlyOnce) {
  struct Caso {
    const char* nombre;
    int32_t error;
    int fallos;  // the first inserts that fail
    int intentos;
    bool copiada;
  };
  const Caso casos[] = {
      {"an overflow once", kDesbordamientoDatos, 1, 2, true},
      {"an overflow every time", kDesbordamientoDatos, 99, 2, false},
      {"another error", platform::kIntegrityViolation, 1, 1, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspaso t;
    t.m_.Linea("5", "101");
    int intentos = 0;
    // Throws by itself because the error number matters here; returning false lets the statement
    // run. With one failure set, insert 1 throws (1 <= 1) and insert 2 passes (2 <= 1 is false),
    // which makes 2 attempts.
    t.m_.inst().FallaSi([&](const std::string& sql) {
      if (sql.find("INSERT INTO mesas") == std::string::npos) return false;
      if (++intentos <= caso.fallos) throw platform::Error(caso.error, "Desbordamiento simulado");
      return false;
    });
    EXPECT_EQ(TraspasoLineasMesaImpresa(t.p(), "21", "5"), caso.copiada);
    t.m_.inst().FallaSi(nullptr);
    EXPECT_EQ(intentos, caso.intentos);
    EXPECT_EQ(t.m_.inst().CuentaLineas("21"), caso.copiada ? 1 : 0);
  }
}

// The prices equal their tariff numbers, so the result names the tariff used. A normal day reads
// the first schedule: "2" leads to tariff 2. A holiday reads the fourth: "5" holds tariff 7, hence
// "7". The other day types tried give "0".
TEST_F(TraspasoLineasTest, TheWindowsTariffPriceReadsOnlyNormalAndHolidaySchedules) {
  struct Caso {
    std::string dia;
    HorariosLugar horarios;
    std::string precio;
  };
  const PreciosTarifa pvp{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  const Caso casos[] = {
      {"Normal", {"2", "3", "4", "5"}, "2"},     {"Festivo", {"2", "3", "4", "5"}, "7"},
      {"Fin Semana", {"2", "3", "4", "5"}, "0"}, {"Nocturna", {"2", "3", "4", "5"}, "0"},
      {"", {"2", "3", "4", "5"}, "0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.dia);
    // A value no case expects, so that a lookup which left the field alone would show.
    p().Parte<TarifaVigente>().PrecioTarifaActual = "x";
    EXPECT_EQ(damepreciotarifa(p(), caso.dia, caso.horarios, pvp), caso.precio);
    EXPECT_EQ(p().Parte<TarifaVigente>().PrecioTarifaActual, caso.precio);
  }
  // The tariff chosen by hand plays no part, even with MultiTarifa.
  p().Parte<AjustesTarifasArticulos>().MultiTarifa = true;
  p().Parte<SesionVenta>().EligeTarifa(4);
  EXPECT_EQ(damepreciotarifa(p(), "Normal", {"3", "", "", ""}, pvp), "3");
}

// Called directly, the lookup lets its errors out; the line copy above meets the same unreadable
// schedule 'x' and keeps the line's price.
TEST_F(TraspasoLineasTest, TheWindowsTariffPriceRaisesWhatItCannotWorkOut) {
  const PreciosTarifa pvp{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  struct Caso {
    std::string horario;
    int32_t error;
  };
  const Caso casos[] = {{"x", platform::kTypeMismatch}, {"11", platform::kSubscriptOutOfRange}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.horario);
    try {
      damepreciotarifa(p(), "Normal", {caso.horario, "", "", ""}, pvp);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), caso.error);
    }
  }
}

}  // namespace
