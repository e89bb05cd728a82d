/*
 * Checks whether a table's lines have all gone to the kitchen, whether one line stays off the
 * office slip, and how the preparation time is asked. The first two run on both database dialects
 * with lines kept twice, as a stored row and as an entry in LineasMesa; some tests make the two
 * differ to show what happens then. The time tests queue their keypad answers before the call and
 * read the result from SesionVenta.
 */
#include "station/estado_cocina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "data/sesion_venta.h"
#include "platform/error.h"

namespace {

// The current table 12 of either dialect, with lines written as the sales
// screen writes them and LineasMesa loaded from the same values.
class EstadoCocinaTest : public PruebaDosDialectos {
 protected:
  EstadoCocinaTest() {
    sesion().HazMesaActual("12");
    sesion().LineasMesa.Vacia();
  }

  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  void Excluidos(const std::string& lista) {
    p().Parte<AjustesImpresion>().PuertoOfficeExclu = lista;
  }

  // A line of table 12 at the place, sent or not; its number.
  std::string Linea(const std::string& lugar, bool cocina) {
    // The row goes in first because Inserta returns the number that ties the LineasMesa entry to
    // it. The entry is given no sent flag, so `cocina` reaches the stored row alone.
    ValoresLineaMesa v = InstalacionLineas::LineaEjemplo("12");
    v.LugarPreparacion = lugar;
    v.Cocina = cocina ? "-1" : "0";
    const std::string nlinea = inst_.Inserta(v);
    LineaPedido linea;
    linea.Nlinea = nlinea;
    linea.LugarPreparacion = lugar;
    sesion().LineasMesa.Pon(static_cast<size_t>(sesion().LineasMesa.Siguiente()), linea);
    return nlinea;
  }

  // Nulls the place in the stored row alone; the LineasMesa entry keeps its text. Outside the
  // server the lines are in a table named after the restaurant table, bracketed because that name
  // is a number.
  void SinLugar(const std::string& nlinea) {
    const std::string tabla = inst_.EsServidor() ? "mesas" : "[12]";
    inst_.Sql("update " + tabla + " set Lugarpreparacion = Null where nlinea = " + nlinea);
  }
};

// The lines add up from step to step, so the last one, unsent and bound for COCINA, is what turns
// the answer to false.
TEST_P(EstadoCocinaTest, EverythingIsSentWhenNoLineWithAPlaceIsOutsideTheKitchen) {
  EXPECT_TRUE(TodoEnviadoCocina(p())) << "a table without lines";
  Linea("0", false);
  EXPECT_TRUE(TodoEnviadoCocina(p())) << "its only unsent line goes to no place";
  Linea("BARRA", true);
  EXPECT_TRUE(TodoEnviadoCocina(p()));
  Linea("COCINA", false);
  EXPECT_FALSE(TodoEnviadoCocina(p()));
}

TEST_P(EstadoCocinaTest, ALineTheStoreCannotReadReachesTheCaller) {
  Linea("COCINA", true);
  LineaPedido perdida;
  perdida.Nlinea = "9999";
  perdida.LugarPreparacion = "COCINA";
  sesion().LineasMesa.Pon(static_cast<size_t>(sesion().LineasMesa.Siguiente()), perdida);
  EXPECT_THROW(TodoEnviadoCocina(p()), platform::Error);
  EXPECT_THROW(LineaFueraOffice(p(), "9999"), platform::Error);
}

TEST_P(EstadoCocinaTest, ALineStaysOffTheOfficeSlipWhenSentPlacelessOrListed) {
  const std::string cocina = Linea("COCINA", false);
  const std::string cocina2 = Linea("COCINA2", false);
  // In lower case, while the list below holds BARRA: the match ignores case.
  const std::string barra = Linea("barra", false);
  const std::string salon = Linea("SALON", false);
  const std::string enviada = Linea("SALON", true);
  const std::string sin_lugar = Linea("0", false);
  struct Caso {
    std::string excluidos;
    std::string linea;
    bool fuera;
  };
  const Caso casos[] = {
      {"", cocina, false},
      {"", enviada, true},
      {"", sin_lugar, true},
      {"BARRA,COCINA2", cocina2, true},
      {"BARRA,COCINA2", barra, true},
      // A plain text search: COCINA occurs inside COCINA2.
      {"BARRA,COCINA2", cocina, true},
      {"BARRA,COCINA2", salon, false},
      {"BARRA,COCINA2", enviada, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.excluidos + " / line " + c.linea);
    Excluidos(c.excluidos);
    EXPECT_EQ(LineaFueraOffice(p(), c.linea), c.fuera);
  }
}

// A sent line is off the slip whatever its place, so its Null does not matter. A pending line has
// to be judged by its place, and there the Null reaches the caller as an error.
TEST_P(EstadoCocinaTest, ANullPlaceCountsOnlyForALineNotInTheKitchen) {
  const std::string pendiente = Linea("COCINA", false);
  const std::string enviada = Linea("COCINA", true);
  SinLugar(pendiente);
  SinLugar(enviada);
  EXPECT_TRUE(LineaFueraOffice(p(), enviada));
  try {
    LineaFueraOffice(p(), pendiente);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, EstadoCocinaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

// The preparation time on the virtual clock at 07:05, asked on the keypad
// of the program.
class HoraPreparacionTest : public testing::Test {
 protected:
  // "anterior" stands for an earlier answer, so any other result shows that the call replaced it.
  HoraPreparacionTest() {
    prueba_.reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 15, 7, 5, 0));
    sesion().HoraPedida("anterior");
  }

  Programa& p() { return prueba_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }

  // The next keypad: its caption and the value it was shown with are
  // noted; it then accepts `valor`, or cancels when `valor` is empty.
  void Teclea(const std::string& valor) {
    // The handler runs later, when the keypad is shown, so it holds its own copy of `valor`.
    // Answers are queued in the order the keypads will ask.
    p().Pantalla().user().When("FrmClave", [this, valor](platform::Form& f) {
      auto& clave = dynamic_cast<FrmClave&>(f);
      titulos_.push_back(clave.LblTitulo.Caption());
      if (valor.empty()) {
        clave.CmdSalir.Click();
        return;
      }
      clave.txtCantidad.SetText(valor);
      clave.Aceptarr[0].Click();
    });
  }

  ProgramaPrueba prueba_;
  std::vector<std::string> titulos_;
};

TEST_F(HoraPreparacionTest, WithNobodyAtTheScreenTheProposedTimeIsKept) {
  p().Pantalla().SetUnattended(true);
  PedirHoraPreparacion(p());
  EXPECT_EQ(sesion().HoraPreparacion(), "07:05");
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
}

// 25 is refused as an hour and 9 taken, then 60 is refused as minutes and 5 taken, which gives
// 09:05 with both parts padded to two digits. The captions show that a refusal repeats its own
// question and does not restart the dialogue.
TEST_F(HoraPreparacionTest, TheKeypadAsksAgainOutOfRangeAndTheValuesAreJoined) {
  for (const char* valor : {"25", "9", "60", "5"}) Teclea(valor);
  PedirHoraPreparacion(p());
  EXPECT_EQ(sesion().HoraPreparacion(), "09:05");
  EXPECT_EQ(titulos_, (std::vector<std::string>{"Hora Preparación", "Hora Preparación", "Minutos",
                                                "Minutos"}));
  EXPECT_TRUE(p().Nucleo().ValorIntroducido.empty());
}

TEST_F(HoraPreparacionTest, AnInvalidEntryLeavesNoPreparationTime) {
  struct Caso {
    std::string hora;
    std::string minutos;
  };
  // A cancelled keypad hands back an empty value, which is no number.
  const Caso casos[] = {{"", "30"}, {"12", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora + ":" + c.minutos);
    // Set again for each case: the first one leaves an empty value, which would let the second
    // pass even if nothing were written.
    sesion().HoraPedida("anterior");
    Teclea(c.hora);
    Teclea(c.minutos);
    PedirHoraPreparacion(p());
    EXPECT_EQ(sesion().HoraPreparacion(), "");
  }
}

}  // namespace
