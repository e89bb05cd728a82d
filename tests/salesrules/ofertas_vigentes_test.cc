/*
 * Checks which offers are in force at a given moment and how a customer's own list is drawn from
 * them. A text such as "3*7*12" is split into slots, the slots are matched against the full copy
 * of the offers, and the matches valid now become the customer list that the article look-up
 * reads. The same filter refreshes the working list from the copy, so the copy has to be loaded
 * first. The tests set the clock, since validity depends on date, weekday and hour.
 */
#include "salesrules/ofertas_vigentes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "salesrules/ofertas_venta.h"

namespace {

using platform::DateTime;

// Reduces a list to its offer numbers, skipping the empty element 0, so both content and order are
// compared.
std::vector<std::string> Nordenes(const std::vector<Oferta>& ofertas) {
  std::vector<std::string> r;
  for (size_t i = 1; i < ofertas.size(); ++i) r.push_back(ofertas[i].Norden);
  return r;
}

TEST(ListaAsteriscosTest, ListIsSplitIntoThirtyOneSlots) {
  struct Caso {
    const char* lista;
    std::vector<std::string> primeros;  // the slots before the first left "0"
  };
  // Slots run from 1 to 31, and those not filled hold "0". An empty piece between asterisks keeps
  // its slot as "", while a final asterisk opens no new one: "3*7*" fills two slots.
  const Caso casos[] = {
      {"3*7*12", {"3", "7", "12"}},
      {"3*7*", {"3", "7"}},
      {"3**7", {"3", "", "7"}},
      {"", {}},
      {"*", {""}},
      {"12", {"12"}},
      {"0*5", {}},  // "0" in the first slot
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    // The old content must be gone afterwards, so the vector starts with a value that would show
    // up in element 0.
    std::vector<std::string> numeros = {"viejo"};
    PartirListaAsteriscos(c.lista, numeros);
    ASSERT_EQ(numeros.size(), 32u);
    EXPECT_EQ(numeros[0], "");
    size_t k = 1;
    // A written "0" looks the same as an unused slot, so this case checks its two slots by hand
    // and continues from slot 3.
    if (std::string(c.lista) == "0*5") {
      EXPECT_EQ(numeros[1], "0");
      EXPECT_EQ(numeros[2], "5");
      k = 3;
    }
    for (const std::string& n : c.primeros) EXPECT_EQ(numeros[k++], n);
    for (; k <= 31; ++k) EXPECT_EQ(numeros[k], "0") << k;
  }

  std::string treinta_y_una;
  for (int i = 1; i <= 31; ++i) treinta_y_una += std::to_string(i) + "*";
  std::vector<std::string> numeros;
  // The asterisk after the 31st number is accepted; it takes a 32nd number to run past the last
  // slot.
  PartirListaAsteriscos(treinta_y_una, numeros);
  EXPECT_EQ(numeros[31], "31");
  try {
    PartirListaAsteriscos(treinta_y_una + "32", numeros);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
  }
}

// The test clock starts on Tuesday 15/12/2026 at 10:30.
class OfertasVigentesTest : public ::testing::Test {
 protected:
  struct Fila {
    const char* norden;
    const char* dias;
    const char* dias_fijos;
    // "NO" as the start means no limit by hour, and the end is then left empty.
    const char* inicio = "NO";
    const char* fin = "";
    bool solo_clientes = false;
  };
  void Copia(const std::vector<Fila>& filas) {
    std::vector<Oferta>& copia = p().Parte<OfertasMemoria>().OfertasCopia;
    copia.assign(1, Oferta{});
    for (const Fila& f : filas) {
      Oferta o;
      o.Norden = f.norden;
      o.Descripcion = std::string("OFERTA ") + f.norden;
      o.Articulo = "XXX";
      o.Tipo = "2X1";
      o.Dias = f.dias;
      o.DiasFijos = f.dias_fijos;
      o.HoraInicio = f.inicio;
      o.HoraFin = f.fin;
      o.SoloClientes = f.solo_clientes;
      copia.push_back(o);
    }
  }
  void Ahora(int mes, int dia, int hora, int minuto) {
    prueba_.reloj().SetNow(DateTime::FromCivil(2026, mes, dia, hora, minuto, 0));
  }
  // Runs the two steps in the order they need, splitting and then filtering, and returns the
  // resulting customer list. Copia must have filled the full list before.
  std::vector<std::string> Filtra(const std::string& lista) {
    std::vector<std::string> numeros;
    PartirListaAsteriscos(lista, numeros);
    FiltraOfertasCliente(p(), numeros);
    return Nordenes(p().Parte<OfertasMemoria>().OfertasCliente);
  }
  Programa& p() { return prueba_.p(); }

  ProgramaPrueba prueba_;
};

TEST_F(OfertasVigentesTest, OfferIsValidByItsFixedDatesOrByItsWeekdays) {
  struct Caso {
    Fila fila;
    int mes, dia, hora, minuto;
    bool vigente;
  };
  // Either the weekday or the fixed date is enough, but the hour must fit as well. Offer 1 holds
  // on 15/12 through its weekdays although that date is not listed. The closing minute is
  // included: 23:00 is valid and 23:01 is not.
  const Caso casos[] = {
      {{"1", "LMXJVSD", "24/12*31/12", "20:00", "23:00"}, 12, 15, 21, 0, true},
      {{"1", "LMXJVSD", "24/12*31/12", "20:00", "23:00"}, 12, 15, 19, 59, false},
      {{"2", "", "24/12*31/12", "20:00", "23:00"}, 12, 15, 21, 0, false},
      {{"2", "", "24/12*31/12", "20:00", "23:00"}, 12, 24, 21, 0, true},
      {{"2", "", "24/12*31/12", "20:00", "23:00"}, 12, 31, 23, 0, true},
      {{"2", "", "24/12*31/12", "20:00", "23:00"}, 12, 31, 23, 1, false},
      {{"3", "S", "NO"}, 12, 19, 10, 0, true},
      {{"3", "S", "NO"}, 12, 15, 10, 0, false},
      {{"4", "LMXJVSD", "NO", "22:00", "02:00"}, 12, 16, 1, 0, true},  // past midnight
      {{"5", "", "15/12", "22:00", "02:00"}, 12, 15, 23, 0, false},    // dates do not wrap
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.fila.norden) + " " + std::to_string(c.dia) + " " +
                 std::to_string(c.hora) + ":" + std::to_string(c.minuto));
    Copia({c.fila});
    Ahora(c.mes, c.dia, c.hora, c.minuto);
    EXPECT_EQ(OfertaVigenteAhora(p(), p().Parte<OfertasMemoria>().OfertasCopia[1]), c.vigente);
  }
}

TEST_F(OfertasVigentesTest, OffersOpenToEverybodyAreListedByNumber) {
  Copia({{"3", "LMXJVSD", "NO"},
         {"7", "M", "NO", "NO", "", true},  // customers only
         {"8", "L", "NO"},                  // not today
         {"12", "", "15/12"},
         {"15", "M", "NO", "10:00", "10:29"}});
  // Numbers are joined with asterisks and no final one, the form that PartirListaAsteriscos reads.
  // Offer 15 ended at 10:29, one minute before the clock.
  EXPECT_EQ(DameOfertasVigentes(p()), "3*12");
  Copia({{"8", "L", "NO"}, {"9", "M", "NO"}});
  EXPECT_EQ(DameOfertasVigentes(p()), "9");
  Copia({{"8", "L", "NO"}});
  EXPECT_EQ(DameOfertasVigentes(p()), "");
  Copia({{"8", "M", "NO", "nunca", "jamas"}});
  EXPECT_THROW(DameOfertasVigentes(p()), platform::Error);
}

TEST_F(OfertasVigentesTest, CustomerListTakesTheListedOffersValidNowInTheFullListsOrder) {
  Copia({{"3", "LMXJVSD", "NO"},
         {"7", "M", "NO", "NO", "", true},  // customers only
         {"8", "L", "NO"},                  // not today
         {"12", "", "15/12"},
         {"13", "M", "NO", "nunca", "jamas"}});  // unreadable, never listed below
  struct Caso {
    const char* lista;
    std::vector<std::string> cliente;
  };
  // Unlike the open list, this one admits offer 7, which is for customers only. An empty slot is
  // skipped, so "3**12" still reaches 12, whereas "0*3" ends before its first number.
  const Caso casos[] = {
      {"12*7*3", {"3", "7", "12"}},
      {"7", {"7"}},
      {"8*3", {"3"}},
      {"0*3", {}},
      {"3*0*12", {"3"}},  // a "0" ends the comparison
      {"3**12", {"3", "12"}},
      {"", {}},
      {"99", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    // A previous table's list is never kept.
    Filtra("3*7*12");
    EXPECT_EQ(Filtra(c.lista), c.cliente);
  }
  // Once offer 13 is listed, its hours have to be read and the error reaches the caller.
  EXPECT_THROW(Filtra("13"), platform::Error);
}

TEST_F(OfertasVigentesTest, FilterRestoresTheWorkingListFromTheCopy) {
  Copia({{"3", "LMXJVSD", "NO"}, {"4", "LMXJVSD", "NO"}});
  OfertasMemoria& memoria = p().Parte<OfertasMemoria>();
  // Emptied on purpose: finding 3 and 4 here after the filter shows that the working list is
  // refilled in full, not just with the customer's offers.
  memoria.OfertasEnMemoria = {Oferta{}};
  Filtra("4");
  EXPECT_EQ(Nordenes(memoria.OfertasEnMemoria), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(Nordenes(memoria.OfertasCliente), (std::vector<std::string>{"4"}));
  // The engine then finds only the customer's offers.
  EXPECT_EQ(BuscaOfertaArticulo(p(), "A1", "F1").Norden, "4");
  // No offer 8 exists in the copy, so the customer list ends up empty and the look-up reports no
  // offer.
  Filtra("8");
  EXPECT_TRUE(BuscaOfertaArticulo(p(), "A1", "F1").SinOferta);
}

TEST(OfertasVigentesBaseTest, OffersLoadedAtStartUpAreFilteredForACustomer) {
  BaseMaestros base;
  base.Ejecuta(
      "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, HoraInicio, "
      "HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) VALUES "
      "(1, '3X2 CANAS', 'F1', '', '3X2', 1, 'NO', '', 'LMXJVSD', 0, 'NO', 0, 0), "
      "(2, 'SOCIOS', '', 'XXX', '2U', 0, '10:00', '11:00', 'M', 10, 'NO', 0, 1), "
      "(3, 'NOCHE', 'F2', '', '2X1', 1, '20:00', '23:00', 'LMXJVSD', 0, 'NO', 0, 0)");
  // Loading has to come first, as both functions below work on the offers held in memory, not on
  // the table.
  CargaOfertasInicio(base.p());
  // Offer 2 is left out for being customers only and offer 3 for its hours. With "2*3" the
  // customer gets offer 2, while 3 is still outside its hours.
  EXPECT_EQ(DameOfertasVigentes(base.p()), "1");
  std::vector<std::string> numeros;
  PartirListaAsteriscos("2*3", numeros);
  FiltraOfertasCliente(base.p(), numeros);
  EXPECT_EQ(Nordenes(base.p().Parte<OfertasMemoria>().OfertasCliente),
            (std::vector<std::string>{"2"}));
}

}  // namespace
