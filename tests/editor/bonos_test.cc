// The voucher window over a line of the current table: a card typed in is
// looked up, checked against the line and, when it covers it, used on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/estado_nucleo.h"
#include "data/sesion_venta.h"
#include "editor/bonos.h"
#include "editor/bonos_lista.h"
#include "editor/bonos_prueba.h"
#include "keyboard/clic_linea.h"
#include "platform/regional.h"

namespace {

using platform::DateTime;
using platform::Variant;

// One window stays open for all the cases; each changes the line's quantity or the consult flag
// through the shared variables, types its own card and compares what the window shows. The default
// card has 10 uses with 8 gone, hence the balance of 2 in every case.
TEST_P(BonosPrueba, TheLookUpShowsTheCardAndOffersItExactlyWhenItCoversTheLine) {
  struct Caso {
    const char* que;
    TarjetaPrueba tarjeta;
    double cantidad;
    bool solo_consulta;
    std::string mensaje;  // "" for none
    bool tecla;
    const char* saldo;
    const char* caducidad;
    const char* ambito;
  };
  // Starts from the default card and lets the case change only what it is about, so a field not
  // named in a case has the value given in TarjetaPrueba.
  auto tarjeta = [](const char* codigo, auto cambia) {
    TarjetaPrueba t(codigo);
    cambia(t);
    return t;
  };
  const auto igual = [](TarjetaPrueba&) {};
  const std::vector<Caso> casos = {
      {"the last two uses for two waters", tarjeta("A1", igual), 2, false, "", true, "2",
       "Sin caducidad", "Aplicable a articulo"},
      {"three waters with two uses left", tarjeta("A2", igual), 3, false,
       "La tarjeta Nº A2 solo tiene 2 bonos sin usar", false, "2", "Sin caducidad",
       "Aplicable a articulo"},
      {"a card that expires today",
       tarjeta("A3",
               [](TarjetaPrueba& t) {
                 // The last day still counts: today is 15 December 2026 for the test, so this card
                 // is accepted and the next one, dated the 14th, is refused.
                 t.caduca = true;
                 t.fecha_caduca = DateTime::FromCivil(2026, 12, 15);
               }),
       1, false, "", true, "2", "mar 15 diciembre 2026", "Aplicable a articulo"},
      {"a card that expired yesterday",
       tarjeta("A4",
               [](TarjetaPrueba& t) {
                 t.caduca = true;
                 t.fecha_caduca = DateTime::FromCivil(2026, 12, 14);
               }),
       1, false, "La tarjeta caduco el 14/12/2026", false, "2", "lun 14 diciembre 2026",
       "Aplicable a articulo"},
      {"a card that never expires, whatever its date",
       tarjeta("A5",
               [](TarjetaPrueba& t) {
                 // The date is long past but caduca stays false, and that flag alone decides
                 // whether the date matters.
                 t.fecha_caduca = DateTime::FromCivil(2020, 1, 1);
                 t.observaciones = "Cliente de la terraza";
               }),
       1, false, "", true, "2", "Sin caducidad", "Aplicable a articulo"},
      {"a family card for another family",
       tarjeta("A6",
               [](TarjetaPrueba& t) {
                 // The line's family is 04, so a card for 01 is refused although it has uses left;
                 // the refusal names the family by nombre_ambito, not by its code.
                 t.familia = true;
                 t.ambito = "01";
                 t.nombre_ambito = "ENTRANTES";
               }),
       1, false, "La tarjeta Nº A6 solo tiene validez para la familia ENTRANTES", false, "2",
       "Sin caducidad", "Aplicable a familia"},
      {"a family card for the water's family",
       tarjeta("A7",
               [](TarjetaPrueba& t) {
                 t.familia = true;
                 t.ambito = "04";
                 t.nombre_ambito = "BEBIDAS";
               }),
       1, false, "", true, "2", "Sin caducidad", "Aplicable a familia"},
      {"a card for another article",
       tarjeta("A8",
               [](TarjetaPrueba& t) {
                 t.ambito = "404";
                 t.nombre_ambito = "Café";
               }),
       1, false, "La tarjeta Nº A8 solo tiene validez para el articulo Café", false, "2",
       "Sin caducidad", "Aplicable a articulo"},
      {"consult only", tarjeta("A9", igual), 1, true,
       "La tarjeta Nº A9 solo tiene validez para el articulo Agua", false, "2", "Sin caducidad",
       "Aplicable a articulo"},
  };
  LineaActual(LineaBono("403", "Agua", 1, 1.8));
  for (const Caso& c : casos) Guarda(c.tarjeta);
  // Of two rows of one code, the one issued first is the card.
  TarjetaPrueba nueva("A10");
  // Stored first and with all its 10 uses free, while the older row, issued on 1 January, has
  // none. A look-up that took the rows as stored, or the newest one, would offer the key; the
  // message about 0 uses shows that the issue date decides.
  nueva.usados = 0;
  nueva.expedicion = DateTime::FromCivil(2026, 6, 1);
  Guarda(nueva);
  TarjetaPrueba vieja("A10");
  vieja.usados = 10;
  Guarda(vieja);

  // A reference to the part itself, not a copy, so the changes made in the loop reach the window
  // while it is open.
  DatosBuscaCodigoBono& d = p().Parte<DatosBuscaCodigoBono>();
  Muestra([&](FrmBuscaCodigoBono& f) {
    // The window breathes in red while it is in front.
    p().Bucle().RunFor(250);
    EXPECT_EQ(f.BackColor(), 255);
    p().Bucle().RunFor(250);
    EXPECT_EQ(f.BackColor(), 240);
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.que);
      d.Cantidad = c.cantidad;
      d.SoloConsulta = c.solo_consulta;
      // The message list keeps growing over the cases, so only what this look-up added is
      // compared; for a case without a message that must be nothing at all.
      const size_t antes = m_.Mensajes().size();
      Escribe(f, c.tarjeta.codigo);
      const std::vector<std::string> mensajes = m_.Mensajes();
      EXPECT_EQ(
          std::vector<std::string>(mensajes.begin() + static_cast<long>(antes), mensajes.end()),
          c.mensaje.empty() ? std::vector<std::string>{} : std::vector{c.mensaje});
      EXPECT_EQ(f.SonicClickUltra1.Visible(), c.tecla);
      EXPECT_EQ(f.LblSaldo.Caption(), c.saldo);
      EXPECT_EQ(f.LblCaducidad.Caption(), c.caducidad);
      EXPECT_EQ(f.LblAmbito.Caption(), c.ambito);
      EXPECT_EQ(f.LblArticuloBono.Caption(), c.tarjeta.nombre_ambito);
      // "Sin Observaciones" is the stored text for a card without remarks, and the window shows it
      // as blank.
      EXPECT_EQ(f.LblObservaciones.Caption(),
                c.tarjeta.observaciones == "Sin Observaciones" ? "" : c.tarjeta.observaciones);
      // Expected after each look-up, whether the key is offered or not: finding a valid card is
      // not yet using it.
      EXPECT_TRUE(p().Nucleo().Cancelado);
    }
    // The last case left SoloConsulta on, which refuses even a card that covers the line.
    d.Cantidad = 1;
    d.SoloConsulta = false;
    Escribe(f, "A10");
    EXPECT_EQ(m_.Mensajes().back(), "La tarjeta Nº A10 solo tiene 0 bonos sin usar");
    // An unknown code says so and leaves the key as the last card left it.
    Escribe(f, "A1");
    // A10 had no uses left, so A1 must bring the key back before the unknown code can be seen to
    // leave it alone.
    ASSERT_TRUE(f.SonicClickUltra1.Visible());
    Escribe(f, "9999");
    EXPECT_EQ(m_.Mensajes().back(), "No existe la tarjeta nº 9999");
    EXPECT_TRUE(f.SonicClickUltra1.Visible());
  });
  // Looking up changes nothing.
  EXPECT_EQ(UsosRegistrados(), 0);
  EXPECT_EQ(Tarjeta("A1", "Numero").AsDouble(), 8);
}

// Opens the window through AbreBuscaCodigoBono instead of Muestra, to cover the hand-over from the
// editor's variables as well as the use itself.
TEST_P(BonosPrueba, UsingTheCardZeroesTheLineMarksItAndRecordsTheUse) {
  TarjetaPrueba t("5001");
  Guarda(t);
  // The apostrophe would end a quoted SQL text early if the description were pasted into a
  // statement unescaped.
  const std::string n = LineaActual(LineaBono("403", "Agua d'Insalus", 2, 1.8));
  m_.s().CargaOperadorMesa("1");
  // The editor's key hands over the line as the ticket grid shows it.
  DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
  editor.Codigo = "403";
  editor.CodigoInterno = n;
  editor.Producto = "Agua d'Insalus";
  // Text with a decimal comma, as the grid shows it; the use must still count as the number 2 on
  // the card and in the history.
  editor.Cantidad = "2,00";
  editor.Punitario = "1,8";
  editor.Mesa = "12";
  // Wipes what LineaActual put there, so the line can only come from the editor's variables.
  // SoloConsulta is then set to true on purpose: the key is offered below only if opening the
  // window turns it off.
  p().Parte<DatosBuscaCodigoBono>() = DatosBuscaCodigoBono(p());
  p().Parte<DatosBuscaCodigoBono>().SoloConsulta = true;
  bool cerrada = false;
  p().Pantalla().user().When(kBuscaCodigoBono, [&](platform::Form& f) {
    auto& bono = static_cast<FrmBuscaCodigoBono&>(f);
    Escribe(bono, "5001");
    ASSERT_TRUE(bono.SonicClickUltra1.Visible());
    bono.SonicClickUltra1.Click();
    // Read before the fallback Unload, so it is true only when the click itself closed the window.
    cerrada = !f.HasWindow();
    if (f.HasWindow()) f.Unload();
  });
  AbreBuscaCodigoBono(p());
  EXPECT_TRUE(cerrada);
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});

  // 8 uses gone plus the line's 2 make 10, the card's maximum. On the line only the amount drops
  // to 0; unit price and quantity stay.
  EXPECT_EQ(Tarjeta("5001", "Numero").AsDouble(), 10);
  EXPECT_EQ(Linea(n, "Precio").AsDouble(), 0);
  EXPECT_EQ(Linea(n, "Descripcion"), Variant(".BONO. Agua d'Insalus"));
  EXPECT_EQ(Linea(n, "Punitario").AsDouble(), 1.8);
  EXPECT_EQ(Linea(n, "Cantidad").AsDouble(), 2);
  EXPECT_TRUE(Linea(n, "Cocina").AsBool());
  platform::Recordset uso = m_.Consulta("SELECT * FROM HistoricoBonos");
  ASSERT_EQ(uso.RecordCount(), 1);
  // The history takes the article's name from the card, "Agua", not from the line, "Agua
  // d'Insalus".
  EXPECT_EQ(uso["ArticuloBono"], Variant("Agua"));
  EXPECT_EQ(uso["Cantidad"].AsDouble(), 2);
  EXPECT_EQ(uso["CodArticuloBono"], Variant("403"));
  EXPECT_EQ(uso["CodigoTarjeta"], Variant("5001"));
  EXPECT_EQ(uso["Documento"], Variant(""));
  EXPECT_EQ(uso["Fecha"].AsDateTime(), DateTime::FromCivil(2026, 12, 15));
  // Compared as formatted text, so a date part stored along with the time does not matter.
  EXPECT_EQ(platform::FormatDate(uso["Hora"].AsDateTime(), "hh:mm:ss"), "10:30:00");
  EXPECT_EQ(uso["NombreOperador"], Variant("ANA"));
  EXPECT_EQ(uso["Observaciones"], Variant("Sin Observaciones"));
  EXPECT_EQ(uso["Operador"], Variant("1"));
}

TEST_P(BonosPrueba, TheWholeTableTakesTheCardOnlyOnTheLinesItCovers) {
  TarjetaPrueba t("5001");
  t.usados = 0;
  Guarda(t);
  const std::string ensalada = m_.Guarda("12", LineaBono("101", "Ensalada", 1, 8.5));
  const std::string vino = m_.Guarda("12", LineaBono("402", "Vino tinto", 1, 3));
  // The .BONO. prefix marks a line that already took a voucher. Its amount is left at 1.8 instead
  // of 0, so that a second use on it would show.
  const std::string pagada = m_.Guarda("12", LineaBono("403", ".BONO. Agua", 1, 1.8));
  const std::string agua = LineaActual(LineaBono("403", "Agua", 3, 1.8));
  DatosBuscaCodigoBono& d = p().Parte<DatosBuscaCodigoBono>();
  // The shown line becomes the salad, which the card does not cover; the key can then be offered
  // only because the whole table is checked.
  d.Codigo = "101";
  d.CodigoInterno = ensalada;
  d.Producto = "Ensalada";
  Muestra([&](FrmBuscaCodigoBono& f) {
    // Ticked before the code is typed, so that the look-up already goes over the whole table.
    f.Check1.SetValue(1);
    Escribe(f, "5001");
    // The key tells of the table's last line without a voucher: the water.
    EXPECT_TRUE(f.SonicClickUltra1.Visible());
    // The shown line is back in the public variables.
    EXPECT_EQ(d.CodigoInterno, ensalada);
    f.SonicClickUltra1.Click();
  });
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
  // Only the three waters count: 0 + 3. The paid water, the salad and the wine take nothing from
  // the card.
  EXPECT_EQ(Tarjeta("5001", "Numero").AsDouble(), 3);
  EXPECT_EQ(UsosRegistrados(), 1);
  EXPECT_EQ(Linea(agua, "Descripcion"), Variant(".BONO. Agua"));
  EXPECT_EQ(Linea(pagada, "Descripcion"), Variant(".BONO. Agua"));
  EXPECT_EQ(Linea(pagada, "Precio").AsDouble(), 1.8);
  EXPECT_EQ(Linea(ensalada, "Precio").AsDouble(), 8.5);
  EXPECT_EQ(Linea(vino, "Descripcion"), Variant("Vino tinto"));
}

// Each round makes the statements containing one text fragment fail, at a different step of the
// use, and expects the whole use undone: card, line and history change together or not at all.
TEST_P(BonosPrueba, AFailingStepLeavesCardLineAndHistoryAsTheyWere) {
  const char* pasos[] = {"historicobonos", "descripcion", "set cocina"};
  for (const char* paso : pasos) {
    SCOPED_TRACE(paso);
    // Leaves one row with the code 5001 per round. The lines of earlier rounds stay in table 12,
    // so the checks go by the new line's number.
    m_.Sql("DELETE FROM Bonos");
    Guarda(TarjetaPrueba("5001"));
    const std::string n = LineaActual(LineaBono("403", "Agua", 2, 1.8));
    // Set only after the card and the line are stored, since those inserts name Descripcion too.
    // The statement is lowered before the search, so the fragments in pasos must be in lower case.
    m_.inst().FallaSi(
        [paso](const std::string& sql) { return platform::InStr(platform::LCase(sql), paso) > 0; });
    Muestra([&](FrmBuscaCodigoBono& f) {
      Escribe(f, "5001");
      f.SonicClickUltra1.Click();
    });
    // Has to come before the checks: their own queries name HistoricoBonos and Descripcion and
    // would fail as well.
    m_.inst().FallaSi(nullptr);
    EXPECT_EQ(m_.Mensajes().back(), "BuscaBono Fallo simulado");
    EXPECT_EQ(m_.Log().back(), "BuscaBono Fallo simulado");
    EXPECT_EQ(Tarjeta("5001", "Numero").AsDouble(), 8);
    EXPECT_EQ(UsosRegistrados(), 0);
    EXPECT_EQ(Linea(n, "Descripcion"), Variant("Agua"));
    // Still 2 x 1.8, not the 0 of a used voucher.
    EXPECT_EQ(Linea(n, "Precio").AsDouble(), 3.6);
    EXPECT_FALSE(Linea(n, "Cocina").AsBool());
  }
}

TEST_P(BonosPrueba, TheListOfCardsHandsTheChosenOneToTheCodeBox) {
  TarjetaPrueba t("5001");
  // Earlier than the default issue date, to put this card on the first button.
  t.expedicion = DateTime::FromCivil(2025, 1, 1);
  Guarda(t);
  LineaActual(LineaBono("403", "Agua", 1, 1.8));
  // The list shows the demo's cards and this one; the first issued first.
  std::vector<std::string> teclas;
  // The two handlers for the list serve its openings in the order they are registered: the first
  // picks a card, the second leaves without one. Both must be in place before Muestra, as the list
  // opens from inside it.
  p().Pantalla().user().When(kListaBonos, [&](platform::Form& f) {
    auto& lista = static_cast<FrmListaBonos&>(f);
    for (int16_t k = 0; k < FrmListaBonos::kPorPagina; ++k) {
      if (lista.BtBono[k].Visible()) teclas.push_back(lista.BtBono[k].Caption());
    }
    lista.BtBono[0].Click();
  });
  p().Pantalla().user().When(
      kListaBonos, [](platform::Form& f) { static_cast<FrmListaBonos&>(f).CmdSalir.Click(); });
  bool abierta_tras_salir = true;
  Muestra([&](FrmBuscaCodigoBono& f) {
    f.Command2.Click();
    EXPECT_EQ(f.Text1.Text(), "5001");
    EXPECT_EQ(f.LblSaldo.Caption(), "2");
    EXPECT_TRUE(f.SonicClickUltra1.Visible());
    // A list left without a choice closes the window too.
    f.Command2.Click();
    // Noted inside the callback, because Muestra closes the window afterwards in any case.
    abierta_tras_salir = f.HasWindow();
  });
  EXPECT_FALSE(abierta_tras_salir);
  ASSERT_FALSE(teclas.empty());
  // Code, then on a second line the card's name, its article and the uses left, 10 - 8 = 2.
  EXPECT_EQ(teclas[0], "5001\nBono 5001 - Agua (2)");
  // Looks for a caption that begins with the code and its line break, so a longer code starting
  // with 7002 would not match.
  EXPECT_NE(std::find_if(teclas.begin(), teclas.end(),
                         [](const std::string& tecla) { return tecla.rfind("7002\n", 0) == 0; }),
            teclas.end());
}

// Runs each test on both layouts of the main database; the parameter reaches the fixture through
// GetParam when m_ is built.
INSTANTIATE_TEST_SUITE_P(Dialectos, BonosPrueba,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
