/*
 * Checks how CargaDefinicionTicket fills the ticket texts in TextosTicket. It reads the header
 * from DefTi in the local store first, and then five sets from DeftiGlobal in the main database:
 * place headers, place footers, customer, pre-ticket and advertising display. The header has a
 * fixed size of eleven entries, while each of the other sets ends with an empty entry. An error
 * stops the loading where it is and is logged, so the sets after that point stay empty. Without
 * advertising texts the load also sets VisorPubli to 0.
 */
#include "masterdata/definicion_ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/maestros_prueba.h"
#include "platform/variant.h"

namespace {

using platform::Variant;
using Lineas = std::vector<std::string>;

// "place|text|flags", the flags N (bold), E (expanded), M (shown) of the
// entry, "-" for none.
std::string Describe(const LineaCabeceraTicket& l) {
  std::string banderas;
  if (l.Negrita) banderas += "N";
  if (l.Expandido) banderas += "E";
  if (l.Mostrar) banderas += "M";
  return l.CodigoLugar + "|" + l.Texto + "|" + (banderas.empty() ? "-" : banderas);
}

// Works for each of the sets, as it only needs a container that can be walked entry by entry.
template <class C>
Lineas Describe(const C& conjunto) {
  Lineas r;
  for (const LineaCabeceraTicket& l : conjunto) r.push_back(Describe(l));
  return r;
}

// What Describe gives for an entry nobody filled: no place, no text and no flag.
const std::string kVacia = "||-";

class DefinicionTicketTest : public ::testing::TestWithParam<bool> {
 protected:
  DefinicionTicketTest() : base_(GetParam()) {
    base_.CreaAlmacenLocal(
        {"CREATE TABLE DefTi (cod INTEGER, Linea TEXT(100), Mostrar BIT, Negrita BIT, "
         "Expandido BIT)"});
    // Starts from a value other than 0 so that a test can tell whether the load changed it.
    p().Parte<AjustesDispositivos>().VisorPubli = 30;
  }

  Programa& p() { return base_.p(); }
  TextosTicket& t() { return p().Parte<TextosTicket>(); }

  // DefTi holding n rows, inserted from the last cod to the first, so that
  // only the query's order puts them right.
  void CreaDefTi(int n) {
    platform::Connection& local = DE(p()).Connection2();
    local.Execute("DELETE FROM DefTi");
    for (int cod = n; cod >= 1; --cod) {
      const std::string c = std::to_string(cod);
      // The flags follow from cod: odd rows are shown, multiples of 3 are bold and row 1 is
      // expanded. Rows 1, 2 and 3 therefore read EM, none and NM. True is written as -1, as Access
      // stores it.
      local.Execute("INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (" + c +
                    ", 'L" + c + "', " + (cod % 2 ? "-1" : "0") + ", " + (cod % 3 ? "0" : "-1") +
                    ", " + (cod == 1 ? "-1" : "0") + ")");
    }
  }
  // lugar and linea are Variants so that a row can hold a Null. For the numbered places, cabecera
  // decides between the header and the footer set.
  void Global(const Variant& lugar, const Variant& linea, bool negrita, bool expandido,
              bool cabecera) {
    base_.Ejecuta(
        "INSERT INTO DeftiGlobal (CodigoLugar, Linea, Negrita, Expandido, cabecera) VALUES (?, "
        "?, ?, ?, ?)",
        {lugar, linea, negrita, expandido, cabecera});
  }
  // One row of every kind, the places out of their order.
  void GlobalCompleto() {
    Global("002", "TERRAZA", true, false, true);
    Global("001", "SALON", false, true, true);
    Global("003", "PIE BARRA", false, false, false);
    Global("cliente7", "HOLA SOCIO", true, false, false);
    // "client" and another letter: no set takes it.
    Global("clientx", "NADIE", false, false, true);
    Global("PRETICKET", "PROPINA NO INCLUIDA", false, false, false);
    // This row has cabecera set and still belongs to the advertising set: here the place code
    // decides, not the flag.
    Global("VISOR1", "OFERTA DEL DIA", false, false, true);
  }
  // The flags of the four place and customer sets, in TextosTicket's order.
  std::vector<bool> Hay() {
    return {t().HayLineasCabeceraLugar, t().HayLineasPieLugar, t().HayLineasCliente,
            t().HayLineasPreticket};
  }

  BaseMaestros base_;
};

TEST_P(DefinicionTicketTest, FillsEachSetInOrderWithAnEmptyEntryAfterIt) {
  CreaDefTi(3);
  GlobalCompleto();
  CargaDefinicionTicket(p());
  // Three rows and eight empty entries make the eleven. The place is empty because DefTi has no
  // column for it.
  EXPECT_EQ(Describe(t().LineasCabeceraTicket),
            (Lineas{"|L1|EM", "|L2|-", "|L3|NM", kVacia, kVacia, kVacia, kVacia, kVacia, kVacia,
                    kVacia, kVacia}));
  EXPECT_EQ(Describe(t().LineasCabeceraLugar), (Lineas{"001|SALON|E", "002|TERRAZA|N", kVacia}));
  EXPECT_EQ(Describe(t().LineasPieLugar), (Lineas{"003|PIE BARRA|-", kVacia}));
  EXPECT_EQ(Describe(t().LineasCliente), (Lineas{"cliente7|HOLA SOCIO|N", kVacia}));
  EXPECT_EQ(Describe(t().LineasPreticket), (Lineas{"PRETICKET|PROPINA NO INCLUIDA|-", kVacia}));
  EXPECT_EQ(Describe(t().LineasVisorPubli), (Lineas{"VISOR1|OFERTA DEL DIA|-", kVacia}));
  EXPECT_EQ(Hay(), (std::vector<bool>{true, true, true, true}));
  // One advertising row keeps the display's interval.
  EXPECT_EQ(p().Parte<AjustesDispositivos>().VisorPubli, 30);
  EXPECT_TRUE(base_.Log().empty());
}

TEST_P(DefinicionTicketTest, ATwelfthHeaderRowEndsTheLoadingBeforeTheInstallationTexts) {
  const struct {
    int filas;
    size_t llenas;
    bool falla;
  } casos[] = {{0, 0, false}, {11, 11, false}, {12, 11, true}};
  GlobalCompleto();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filas);
    CreaDefTi(c.filas);
    p().Parte<AjustesDispositivos>().VisorPubli = 30;
    CargaDefinicionTicket(p());
    const Lineas cabecera = Describe(t().LineasCabeceraTicket);
    // Entries below llenas must hold a row and the rest must be empty. With twelve rows the first
    // eleven stay loaded although the load failed.
    for (size_t i = 0; i < cabecera.size(); ++i) {
      EXPECT_EQ(cabecera[i] == kVacia, i >= c.llenas) << i;
    }
    // The case before this one filled the set with 3 entries, two headers and the empty one. A
    // size of 0 after the failure shows that each load empties the sets before it reads.
    EXPECT_EQ(t().LineasCabeceraLugar.size(), c.falla ? 0u : 3u);
    EXPECT_EQ(t().LineasVisorPubli.size(), c.falla ? 0u : 2u);
    EXPECT_EQ(Hay(), std::vector<bool>(4, !c.falla));
    // In the failing case the advertising set is empty too, but the step that would put 0 here is
    // not reached.
    EXPECT_EQ(p().Parte<AjustesDispositivos>().VisorPubli, 30);
    const Lineas log = base_.Log();
    if (c.falla) {
      ASSERT_EQ(log.size(), 1u);
      // Here the number in the message matches the header rows placed before the failure, eleven.
      EXPECT_EQ(log[0].rfind("Error en la def n de ticket 11\r", 0), 0u) << log[0];
      EXPECT_GT(log[0].size(), std::string("Error en la def n de ticket 11\r").size());
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_P(DefinicionTicketTest, WithoutInstallationTextsEachSetHoldsOneEmptyEntry) {
  CreaDefTi(2);
  CargaDefinicionTicket(p());
  for (const auto* conjunto : {&t().LineasCabeceraLugar, &t().LineasPieLugar, &t().LineasCliente,
                               &t().LineasPreticket, &t().LineasVisorPubli}) {
    EXPECT_EQ(Describe(*conjunto), Lineas{kVacia});
  }
  // Each set has one entry even when there are no texts, so the size does not tell whether there
  // is something to print; these flags do.
  EXPECT_EQ(Hay(), std::vector<bool>(4, false));
  // No advertising texts: the display shows none, whatever its setting.
  EXPECT_EQ(p().Parte<AjustesDispositivos>().VisorPubli, 0);
}

TEST_P(DefinicionTicketTest, ANullFieldKeepsThePartOfTheSetReadAndLoadsNothingAfterIt) {
  CreaDefTi(1);
  Global("001", "SALON", false, false, true);
  Global("001", "PIE SALON", false, false, false);
  // The second footer row is the one that breaks the load, after the header set is complete and
  // before the customer set.
  Global("002", Variant::Null(), false, false, false);
  Global("cliente", "HOLA", false, false, false);
  CargaDefinicionTicket(p());
  EXPECT_EQ(Describe(t().LineasCabeceraLugar), (Lineas{"001|SALON|-", kVacia}));
  // The footer set got its first row and its flag before the Null one.
  ASSERT_EQ(t().LineasPieLugar.size(), 3u);
  EXPECT_EQ(Describe(t().LineasPieLugar[0]), "001|PIE SALON|-");
  EXPECT_TRUE(t().LineasCliente.empty());
  EXPECT_TRUE(t().LineasVisorPubli.empty());
  // The customer row exists, but its set comes after the failure, so its flag stays false.
  EXPECT_EQ(Hay(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(p().Parte<AjustesDispositivos>().VisorPubli, 30);
  const Lineas log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Error en la def n de ticket 1\r", 0), 0u) << log[0];
}

TEST_P(DefinicionTicketTest, AMissingLocalTableIsLoggedAndLoadsNothing) {
  DE(p()).Connection2().Execute("DROP TABLE DefTi");
  GlobalCompleto();
  CargaDefinicionTicket(p());
  // The eleven header entries exist even when the table cannot be read, so the header keeps its
  // fixed size.
  EXPECT_EQ(Describe(t().LineasCabeceraTicket), Lineas(11, kVacia));
  EXPECT_TRUE(t().LineasCabeceraLugar.empty());
  const Lineas log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  // No header row was read, hence the 0 in the message.
  EXPECT_EQ(log[0].rfind("Error en la def n de ticket 0\r", 0), 0u) << log[0];
}

INSTANTIATE_TEST_SUITE_P(Dialectos, DefinicionTicketTest, ::testing::Bool(),
                         NombreDialectoSqlServer);

}  // namespace
