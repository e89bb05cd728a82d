/*
 * Checks the bytes that ImprimirCocinaPuertoPartes sends to a printer port and which table lines
 * it then marks as sent. The fixture opens table 12, fills LineasMesa and the line store together,
 * and puts a PuertoPrueba behind LPT1. A test sets its options, adds lines, prints, and then reads
 * the port, the Cocina flags in memory and the log. Reading the port with Recibido also empties
 * it, so a later call in the same test returns just what was printed since. Papeletas and
 * Articulos cut that stream into slips and item lines for the tests that care about content rather
 * than exact bytes.
 */
#include "station/comanda_puerto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "salesrules/documento_impresion.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The body mode decides which separator closes the items: the long one goes with modes 14, 17 and
// 20, the short one with the larger modes 32 and 33.
const std::string kSeparadorLargo = L(" ---------------------------");
const std::string kSeparadorCorto = L(" --------------------");
// The hexadecimal escape ends at 1b because neither "m" nor "i" is a hexadecimal digit; a letter
// from a to f there would be swallowed into the escape.
const std::string kCorteParcial = "\x1bm";
const std::string kCorte = "\x1bi";

using LineaPrueba = LineaMesaPrueba;

// Table 12 "Mesa 12" on the terrace, waiter 3 (Íñigo), two diners, with the
// kitchen printer on LPT1 and the courses "1" PRIMEROS and "2" SEGUNDOS. Of
// the head only CocinaNombre is on, and no line is fed before the cut but
// the two of every slip, so each test turns on what it is about.
class ComandaPuertoTest : public ::testing::Test {
 protected:
  ComandaPuertoTest() {
    // The tests rely on these masters: modifier 3 prints as "> Sin sal", and an article with code
    // MENU prints its third field, "MENÚ DEL DÍA", in place of the line's own description.
    PreparaMaestrosMesa12(base_, {{3, "Sin sal"}},
                          {{"ART", "Artículo", ""}, {"MENU", "Menú", "MENÚ DEL DÍA"}});
    AbreMesa12(p(), "Terraza");
    sesion().CargaOperadorMesa("3");
    AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
    cocina.CocinaLugar = false;
    cocina.CocinaResponsable = false;
    cocina.CocinaDesde = false;
    p().Parte<AjustesImpresion>().LineasFinTicket = 0;
  }

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }

  // Appends the line to LineasMesa and to the line store.
  void Agrega(const LineaPrueba& l) { AgregaLineaMesa(base_, l); }
  void AgregaLineas(const std::vector<LineaPrueba>& lineas) {
    for (const LineaPrueba& l : lineas) Agrega(l);
  }

  // Prints the slips of the place COCINA. A virtual port of "-" stands for none, so by default the
  // bytes go to the port named in impresora.
  void Imprime(int16_t espacio_cab = 0, int16_t espacio_pie = 0,
               const std::string& impresora = "LPT1", const std::string& virtual_ = "-") {
    ImprimirCocinaPuertoPartes(p(), "COCINA", impresora, virtual_, espacio_cab, espacio_pie);
  }

  std::vector<bool> Enviadas() {
    std::vector<bool> enviadas;
    for (size_t i = 1; i < sesion().LineasMesa.size(); ++i) {
      enviadas.push_back(sesion().LineasMesa[i].Cocina);
    }
    return enviadas;
  }

  EstacionPrueba base_;
  // Must stay declared after base_: its initializer takes the program and the folder from base_,
  // and members are built in the order of their declaration.
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
};

// The slips of the bytes a port received, each ending with its cut.
std::vector<std::string> Papeletas(const std::string& bytes, const std::string& corte) {
  std::vector<std::string> papeletas;
  size_t inicio = 0;
  // Each search resumes just past the last cut found, so two cuts in a row give a slip that holds
  // nothing but its cut. Empty input gives no slips.
  for (size_t fin; (fin = bytes.find(corte, inicio)) != std::string::npos;) {
    papeletas.push_back(bytes.substr(inicio, fin + corte.size() - inicio));
    inicio = fin + corte.size();
  }
  // Bytes left after the last cut become one more slip, so a cut that is missing or of the other
  // kind shows up as a wrong slip or count instead of being lost.
  if (inicio < bytes.size()) papeletas.push_back(bytes.substr(inicio));
  return papeletas;
}

// The item lines of a slip (a quantity, two blanks, a text), in order,
// print modes left out.
std::vector<std::string> Articulos(std::string papeleta) {
  // A print mode is ESC, "!" and one value byte, hence three characters. They have to go first,
  // because a mode sent just before an item would otherwise be the start of its line and hide the
  // quantity.
  for (size_t i; (i = papeleta.find("\x1b!")) != std::string::npos;) papeleta.erase(i, 3);
  std::vector<std::string> articulos;
  size_t inicio = 0;
  for (size_t fin; (fin = papeleta.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
    const std::string linea = papeleta.substr(inicio, fin - inicio);
    // Course headings, separators and modifiers begin with a blank, so a leading digit picks out
    // the items: "2  Ensalada" stays, "    PRIMEROS" and "   > Sin sal" do not.
    if (!linea.empty() && linea[0] >= '0' && linea[0] <= '9') articulos.push_back(linea);
  }
  return articulos;
}

// Turns the parts of the head on together and compares the whole stream, so the order of the parts
// and each change of mode count as much as the texts. Size 1 gives body mode 17, which comes back
// after each larger text.
TEST_F(ComandaPuertoTest, GoldenSlipWithEveryPartOfTheHead) {
  p().Parte<AjustesPedidos>().PedidosMesa = "12";
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  impresion.ImprimirComensales = true;
  impresion.LineasFinTicket = 1;
  AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
  cocina.ImprimeLogoCocina = true;
  cocina.CocinaLugar = true;
  cocina.CocinaResponsable = true;
  cocina.CocinaDesde = true;
  cocina.TamanoCocina = 1;
  LineaPrueba ensalada{.descripcion = "Ensalada César", .cantidad = 2};
  Agrega(ensalada);
  // The modifier is in memory only: the slip reads the lines in memory.
  sesion().LineasMesa.Cambia(1, [](LineaPedido& l) { l.Calificador2 = 3; });

  Imprime(1, 1);

  // The zero byte is added as a string of its own because a literal would end at it. The texts
  // arrive in the printer's code page: "Íñigo" loses the accent on its capital and has A4 for ñ,
  // and é becomes 82.
  const std::string cabeza = L("") + "\x1c\x70\x01" + std::string(1, '\0') + M(32) + L("COCINA") +
                             L("") + M(32) + L(" En SALA") + M(21) + M(21) + kGuiones +
                             L("I\xA4igo 10:30   15/12/26") + M(17) + M(32) +
                             L("MESA 12 de Terraza") + M(0) + L("Comensales 2") + M(0) + M(0) +
                             M(21) + M(32) + L("N\xA7 pedido 340") + L("") + L("N  1 de 1") + M(17);
  const std::string cuerpo =
      M(21) + L("    PRIMEROS") + M(17) + L("2  Ensalada C\x82sar") + L("   > Sin sal");
  // Four blank lines come before the cut here, against two in the tests that leave LineasFinTicket
  // and the foot space at 0.
  EXPECT_EQ(lpt1_.Recibido(),
            cabeza + cuerpo + kSeparadorLargo + L("") + L("") + L("") + L("") + kCorteParcial);
  EXPECT_THAT(Enviadas(), ElementsAre(true));
  EXPECT_TRUE(base_.Log().empty());
}

// Course "0" gives no heading and puts the item below the separator. The quantity 1.5 prints with
// a decimal comma, and code MENU replaces "Pan" with the menu's text, its accents dropped. The
// modes around the absent head parts are still sent.
TEST_F(ComandaPuertoTest, HeadOfThePlaceNameAloneAndAnItemWithoutCourse) {
  Agrega(LineaPrueba{.descripcion = "Pan", .grupo = "0", .codigo = "MENU", .cantidad = 1.5});
  Imprime();
  EXPECT_EQ(lpt1_.Recibido(), M(32) + L("COCINA") + M(21) + kGuiones + M(14) + M(0) + M(14) +
                                  kSeparadorLargo + L("1,5  MENU DEL DIA") + L("") + L("") +
                                  kCorteParcial);
}

TEST_F(ComandaPuertoTest, WhichItemGoesOnEachSlip) {
  const struct Caso {
    const char* nombre;
    // The fields go by position: text, course, type, place, already sent, article code. A line
    // given by its text alone is one unsent unit of course "1" for COCINA.
    std::vector<LineaPrueba> lineas;
    // One inner list per slip. An empty one is a slip that came out without an item, as happens
    // for the line of course "7", which also stays unsent.
    std::vector<std::vector<std::string>> papeletas;
    std::vector<bool> enviadas;
  } casos[] = {
      {"three unsent items and two sent earlier",
       {{"A"},
        {"B", "1", "N", "COCINA", true},
        {"C", "2"},
        {"D", "0", "P", "COCINA", true},
        {"E", "0", "P"}},
       {{"1  A"}, {"1  C"}, {"1  E"}},
       {true, true, true, true, true}},
      {"course by course, then the items without one; another number is never taken",
       {{"Sin curso", "0", "P"}, {"Segundo", "2"}, {"Primero a"}, {"Siete", "7"}, {"Primero b"}},
       {{"1  Primero a"}, {"1  Primero b"}, {"1  Segundo"}, {"1  Sin curso"}, {}},
       {true, true, true, false, true}},
      {"a code that is no number goes without a course",
       {{"Vacio", "", "P"}, {"Letras", "XX", "P"}},
       {{"1  Vacio"}, {"1  Letras"}},
       {true, true}},
      {"F takes the W lines after it, of any place",
       {{"Menu", "0", "F", "COCINA", false, "MENU"},
        {"Agua", "0", "W", "BARRA"},
        {"Pan", "0", "W"},
        {"Postre", "0", "P"}},
       {{"1  MENU DEL DIA", "1  Agua", "1  Pan"}, {"1  Postre"}},
       {true, true, true, true}},
      {"an F that is the last line has no components",
       {{"Postre", "0", "P"}, {"Menu", "0", "F", "COCINA", false, "MENU"}},
       {{"1  Postre"}, {"1  MENU DEL DIA"}},
       {true, true}},
      {"only W and M lines: no slip", {{"Agua", "1", "W"}, {"Vino", "1", "M"}}, {}, {false, false}},
      {"another place's lines", {{"Cerveza", "1", "N", "BARRA"}}, {}, {false}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Both the store and the memory are emptied, since Agrega writes to both. A row left unsent by
    // an earlier case, such as "Siete", would still make COCINA look due in the case of another
    // place's lines.
    base_.Ejecuta("DELETE FROM mesas");
    sesion().LineasMesa.Vacia();
    AgregaLineas(c.lineas);
    Imprime();
    const std::vector<std::string> papeletas = Papeletas(lpt1_.Recibido(), kCorteParcial);
    // Stops the test on a wrong count, because the loop below uses the same index in both lists.
    ASSERT_EQ(papeletas.size(), c.papeletas.size());
    for (size_t i = 0; i < papeletas.size(); ++i) {
      EXPECT_THAT(Articulos(papeletas[i]), ElementsAreArray(c.papeletas[i])) << "slip " << i;
    }
    EXPECT_THAT(Enviadas(), ElementsAreArray(c.enviadas));
  }
}

TEST_F(ComandaPuertoTest, SlipsAreNumberedInTheirSeries) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  // The line sent earlier takes no number: of four lines three are due, so B is 2 of 3 and C, of
  // the second course, is 3 of 3.
  AgregaLineas({{"A"}, {"Hecho", "1", "N", "COCINA", true}, {"B"}, {"C", "2"}});
  Imprime();
  const std::vector<std::string> papeletas = Papeletas(lpt1_.Recibido(), kCorteParcial);
  ASSERT_EQ(papeletas.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_THAT(papeletas[i], HasSubstr(M(32) + L("N\xA7 pedido 340") + L("") +
                                        L("N  " + std::to_string(i + 1) + " de 3") + M(14)));
  }
}

TEST_F(ComandaPuertoTest, APlaceSentInTheLineStoreOpensNoPort) {
  // Unsent in memory, sent in the store: the store decides.
  Agrega(LineaPrueba{.descripcion = "A", .enviada = true});
  // Cambia alters just the copy in memory, which is how the two sides come to disagree.
  sesion().LineasMesa.Cambia(1, [](LineaPedido& l) { l.Cocina = false; });
  // The port is a device that is not there: opening it would be logged.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", base_.prueba().Fichero("no/lpt1"));
  Imprime();
  EXPECT_THAT(Enviadas(), ElementsAre(false));
  EXPECT_TRUE(base_.Log().empty());
}

TEST_F(ComandaPuertoTest, DinersAreComparedAsTexts) {
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  // The expected results agree with ordering the texts against "1": "" and "0" come before it, "1"
  // is equal, and "2" and "10" come after it, the last because it is longer with the same start.
  const struct {
    const char* comensales;
    bool impresos;
  } casos[] = {{"1", false}, {"0", false}, {"", false}, {"2", true}, {"10", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comensales);
    sesion().CargaComensales(c.comensales);
    sesion().LineasMesa.Vacia();
    Agrega(LineaPrueba{.descripcion = "A"});
    Imprime();
    // L adds the line end, so the search for "Comensales 1" cannot match the beginning of
    // "Comensales 10".
    const bool impresos =
        lpt1_.Recibido().find(L(std::string("Comensales ") + c.comensales)) != std::string::npos;
    EXPECT_EQ(impresos, c.impresos);
  }
}

TEST_F(ComandaPuertoTest, TheTextSizeGivesTheBodyModeAndTheSeparator) {
  const struct {
    int16_t tamano;
    int modo;
    // A reference is enough here because both separators live for the whole program. Size 1 is
    // covered by the golden slip; 4, 7 and -1 show that sizes outside 0 to 3 share mode 32.
    const std::string& separador;
  } casos[] = {{0, 14, kSeparadorLargo}, {2, 20, kSeparadorLargo}, {3, 33, kSeparadorCorto},
               {4, 32, kSeparadorCorto}, {7, 32, kSeparadorCorto}, {-1, 32, kSeparadorCorto}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = c.tamano;
    sesion().LineasMesa.Vacia();
    Agrega(LineaPrueba{.descripcion = "A"});
    Imprime();
    EXPECT_EQ(lpt1_.Recibido(), M(32) + L("COCINA") + M(21) + kGuiones + M(c.modo) + M(0) +
                                    M(c.modo) + M(21) + L("    PRIMEROS") + M(c.modo) + L("1  A") +
                                    c.separador + L("") + L("") + kCorteParcial);
  }
}

TEST_F(ComandaPuertoTest, TheVirtualPortIsOpenedWhenItIsAParallelPort) {
  PuertoPrueba com3(p(), base_.prueba().carpeta(), "COM3");
  PuertoPrueba lpt2(p(), base_.prueba().carpeta(), "LPT2");
  // A virtual port wins when it names an LPT port, in capitals or not. With "-" or with COM3 as
  // the virtual port, the bytes go to the printer's own port.
  const struct {
    const char* impresora;
    const char* virtual_;
    PuertoPrueba& destino;
  } casos[] = {
      {"COM3", "lpt2", lpt2}, {"COM3", "LPT2", lpt2}, {"COM3", "-", com3}, {"LPT1", "COM3", lpt1_}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.impresora) + " " + c.virtual_);
    sesion().LineasMesa.Vacia();
    Agrega(LineaPrueba{.descripcion = "A"});
    Imprime(0, 0, c.impresora, c.virtual_);
    EXPECT_THAT(c.destino.Recibido(), HasSubstr(L("1  A")));
    // Has to follow the check above, which already emptied the target port. Now all three must be
    // empty: nothing went to another port and nothing was left over.
    EXPECT_EQ(com3.Recibido() + lpt2.Recibido() + lpt1_.Recibido(), "");
  }
}

TEST_F(ComandaPuertoTest, AShortTicketWaitsASecondBeforeEachItemAndCutsInFull) {
  AgregaLineas({{"A"}, {"B"}});
  const struct {
    bool corto;
    // Two slips of one item each wait 1000 ms per item, 2000 ms in all.
    int64_t espera_ms;
    const std::string& corte;
  } casos[] = {{false, 0, kCorteParcial}, {true, 2000, kCorte}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corto);
    p().Parte<AjustesImpresion>().TicketCorto = c.corto;
    for (size_t i = 1; i < sesion().LineasMesa.size(); ++i) {
      // Only the flags in memory are cleared. That is enough for a second printing because Imprime
      // leaves the rows in the store unsent.
      sesion().LineasMesa.Cambia(i, [](LineaPedido& l) { l.Cocina = false; });
    }
    const int64_t antes = base_.prueba().reloj().MonotonicMs();
    Imprime();
    // An exact comparison works because this is the test's own clock, which moves with the waits
    // asked of it.
    EXPECT_EQ(base_.prueba().reloj().MonotonicMs() - antes, c.espera_ms);
    const std::vector<std::string> papeletas = Papeletas(lpt1_.Recibido(), c.corte);
    ASSERT_EQ(papeletas.size(), 2u);
    for (const std::string& papeleta : papeletas) {
      // The last six bytes are two empty lines of two bytes each (CR and LF) and the two bytes of
      // the cut.
      EXPECT_EQ(papeleta.substr(papeleta.size() - 6), L("") + L("") + c.corte);
    }
  }
}

TEST_F(ComandaPuertoTest, APortThatCannotBeOpenedRaisesOnceAndLeavesTheItemsUnsent) {
  AgregaLineas({{"A"}, {"B"}, {"C", "2"}});
  const std::string dispositivo = base_.prueba().Fichero("no/lpt1");
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", dispositivo);
  // The first slip's port fails and the call ends with its error, for the
  // send to report; the slips still due are not tried.
  EXPECT_THROW(Imprime(), platform::Error);
  // No flag may be set before the port has taken the slip, or the item would be skipped by the
  // next send and never reach the kitchen.
  EXPECT_THAT(Enviadas(), ElementsAre(false, false, false));
  EXPECT_TRUE(base_.Log().empty());

  // The port is back: the next send prints every item, once.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", lpt1_.Ruta());
  Imprime();
  const std::vector<std::string> papeletas = Papeletas(lpt1_.Recibido(), kCorteParcial);
  ASSERT_EQ(papeletas.size(), 3u);
  EXPECT_THAT(Articulos(papeletas[2]), ElementsAre("1  C"));
  EXPECT_THAT(Enviadas(), ElementsAre(true, true, true));
}

TEST_F(ComandaPuertoTest, AFailingLookupDropsOnlyItsLine) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  // A table without a DefMesas row has no order number.
  base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
  Agrega(LineaPrueba{.descripcion = "A"});
  Imprime();
  // The line with the order number is missing, but its mode, the blank line after it and the slip
  // count are still there, and the item prints and is marked as sent.
  EXPECT_EQ(lpt1_.Recibido(), M(32) + L("COCINA") + M(21) + kGuiones + M(14) + M(0) + M(32) +
                                  L("") + L("N  1 de 1") + M(14) + M(21) + L("    PRIMEROS") +
                                  M(14) + L("1  A") + kSeparadorLargo + L("") + L("") +
                                  kCorteParcial);
  EXPECT_THAT(Enviadas(), ElementsAre(true));
  const std::vector<std::string> log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  // A search from the end limited to position 0 is a test of the prefix: the one log entry must
  // begin with the name of the printing function.
  EXPECT_EQ(log[0].rfind("ImprimirCocinaPuertoPartes", 0), 0u) << log[0];
}

}  // namespace
