/*
 * Sends kitchen slips to test ports through ImprimirCocinaPuerto and ImprimirCocinaPuertoDirecto
 * and compares the received bytes, texts and printer commands alike. A test prepares settings and
 * lines, prints, and reads Recibido(), which hands over what arrived since the last reading; a
 * loop therefore reads once per slip and keeps the bytes if it needs them twice. The constants
 * hold the parts that many slips share, so an expected slip is built from a head, its lines, the
 * empty lines and the cut. Printing does not mark lines as sent, so they can be printed
 * repeatedly.
 */
#include "kitchen/comanda_puerto_venta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/estado_envio.h"
#include "kitchen/puerto_venta_prueba.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/para_llevar.h"
#include "station/puerto_prueba.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

const std::string kGuiones32 = L(std::string(32, '-'));
const std::string kReglaLarga = L(" ---------------------------");
const std::string kCorteParcial = "\x1bm";
const std::string kCorte = "\x1bi";
// The head of the fixture's slips with only the place's name on, and the
// order slip's with the size command after it.
const std::string kCabezaMesa = M(32) + L("COCINA") + M(21) + kGuiones32 + M(14) + M(0);
// Built from the constants above it. Within one source file they are initialized from top to
// bottom, so this order has to stay.
const std::string kCabezaPedido = kCabezaMesa + M(14);

// The log lines of the port slip.
int DelPuerto(const std::vector<std::string>& log) {
  // Adds 1 for a log line that starts with the function's name; lines logged by other parts of the
  // program are left out of the count.
  int n = 0;
  for (const std::string& l : log) n += l.rfind("ImprimirCocinaPuerto", 0) == 0;
  return n;
}

class ComandaPuertoVentaTest : public ComandaVentaPrueba {
 protected:
  // The place is fixed as COCINA while the port varies. The "-" stands for no virtual port, so the
  // slip goes to impresora.
  bool Imprime(int16_t cab = 0, int16_t pie = 0, const std::string& impresora = "LPT1",
               const std::string& virtual_ = "-") {
    return ImprimirCocinaPuerto(Comanda(), servicios(), impresora, "COCINA", virtual_, cab, pie);
  }
};

// Sopa is entered first but belongs to the second course, so PRIMEROS is printed before it. VARIOS
// is replaced by its typed text, Pan by the kitchen text of its article. Vino has a course 7 that
// does not exist and joins Pan after the last rule. Café is for the bar and Agua already sent, so
// both are missing.
TEST_F(ComandaPuertoVentaTest, GoldenSlipWithEveryPartOfTheHeadTwoCoursesAndLinesWithoutCourse) {
  CabeceraParaLlevar();
  p().Parte<AjustesImpresion>().LineasFinTicket = 1;
  AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
  cocina.ImprimeLogoCocina = true;
  cocina.CocinaSonido = true;
  cocina.CocinaDesde = true;
  cocina.TamanoCocina = 1;
  AgregaLineas({{.descripcion = "Sopa", .grupo = "2"},
                {.descripcion = "Ensalada César", .cantidad = 2, .calificador = 3},
                {.descripcion = "VARIOS", .tactil = "Tarta casera"},
                {.descripcion = "Pan", .grupo = "0", .cantidad = 0.5, .codigo = "MENU"},
                {.descripcion = "Vino", .grupo = "7"},
                {.descripcion = "Café", .lugar = "BARRA"},
                {.descripcion = "Agua", .enviada = true}});

  EXPECT_TRUE(Imprime(1, 2));

  // The zero byte is added as a std::string of length 1 because a literal would end at it. The é
  // of César is expected as the single byte 82, so the text is not sent as UTF-8.
  const std::string cabeza =
      L("") + "\x1bm\x1bp\x01\x3c\xf0" + "\x1c\x70\x01" + std::string(1, '\0') + M(32) +
      L("COCINA") + L("") + M(32) + L(" Para LLEVAR") + M(21) + M(21) + kGuiones32 +
      L("I\xA4igo 10:30   15/12/26") + M(17) + M(32) + L("MESA 12 de Terraza") + M(0) +
      L("Comensales 2") + M(0) + M(0) + M(21) + M(32) + L("N\xA7 pedido 340") + M(17);
  const std::string cursos = M(21) + L(" *   PRIMEROS") + kReglaLarga + M(17) +
                             L("2  Ensalada C\x82sar") + L("   > Sin sal") + L("1  Tarta casera") +
                             M(21) + L(" *   SEGUNDOS") + kReglaLarga + M(17) + L("1  Sopa");
  const std::string sin_curso = L("0,5  MENU DEL DIA") + L("1  Vino");
  // Five empty lines come before the cut: two that any slip has, two of bottom space and one from
  // LineasFinTicket.
  EXPECT_EQ(lpt1_.Recibido(), cabeza + cursos + kReglaLarga + sin_curso + L("") + L("") + L("") +
                                  L("") + L("") + kCorteParcial);
  // The slip only reads: the send marks the lines once every printer had
  // its slip.
  EXPECT_FALSE(sesion().LineasMesa[2].Cocina);
  // Seven lines were added and the list has one entry ahead of them, hence 8. The copy includes
  // the lines this slip left out.
  EXPECT_THAT(p().Parte<EstadoEnvioCocina>().CopiaLineasMesa, SizeIs(8));
  EXPECT_THAT(base_.Log(), IsEmpty());
}

// False does not mean that nothing was sent: the next-course slip returns false and still prints.
// It needs a table with every line sent, so an unsent coffee for the bar holds it back. The list
// is matched with the place COCINA, not with the port LPT1. In "BAR#COCINA" both places get the
// line, but COCINA2 is a different place although it begins alike.
TEST_F(ComandaPuertoVentaTest, WhichSlipThePrinterGets) {
  const struct Caso {
    const char* nombre;
    std::vector<LineaVenta> lineas;
    std::vector<std::string> siguientes;
    bool resultado;
    std::string bytes;
  } casos[] = {
      {"another place still has a line to send",
       {{.descripcion = "Sopa", .enviada = true}, {.descripcion = "Café", .lugar = "BARRA"}},
       {"COCINA"},
       false,
       ""},
      {"everything sent, the printer takes next courses",
       {{.descripcion = "Sopa", .enviada = true}},
       {"COCINA"},
       false,
       kCabezaMesa + L("") + L("") + M(14) + L(std::string(27, '-')) + L("SIGUIENTES PLATOS") +
           L(std::string(27, '-')) + L("") + L("") + kCorteParcial},
      {"everything sent, the printer takes none",
       {{.descripcion = "Sopa", .enviada = true}},
       {"BARRA"},
       false,
       ""},
      {"a line of two places prints on each",
       {{.descripcion = "Sopa", .grupo = "0", .lugar = "BAR#COCINA"}},
       {},
       true,
       kCabezaPedido + kReglaLarga + L("1  Sopa") + L("") + L("") + kCorteParcial},
      {"a place whose code holds this one's is another place",
       {{.descripcion = "Sopa", .lugar = "COCINA2"}},
       {},
       false,
       ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CambiaLineas(caso.lineas);
    p().Parte<AjustesImpresion>().SiguientesPlatos = caso.siguientes;
    EXPECT_EQ(Imprime(), caso.resultado);
    // Checked for the silent cases too. An empty result after a case that printed is possible
    // because reading takes the bytes away.
    EXPECT_EQ(lpt1_.Recibido(), caso.bytes);
  }
}

// The top space of 3 feeds nothing on this slip, while the bottom space of 1 makes three empty
// lines before the cut instead of two. CocinaSonido puts its command ahead of the head.
TEST_F(ComandaPuertoVentaTest, NextCoursesSlipCarriesThePreparationTimeAndTheOrderNumber) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA"};
  p().Parte<AjustesCocinaEstacion>().CocinaSonido = true;
  Agrega({.descripcion = "Sopa", .enviada = true});
  sesion().HoraPedida("14:15");

  EXPECT_FALSE(Imprime(3, 1));

  EXPECT_EQ(lpt1_.Recibido(), "\x1bm\x1bp\x01\x3c\xf0" + kCabezaMesa + L("") + L("") +
                                  L(" Hora Prepara 14:15") + M(32) + L("N\xA7 pedido 340") + M(14) +
                                  L(std::string(27, '-')) + L("SIGUIENTES PLATOS") +
                                  L(std::string(27, '-')) + L("") + L("") + L("") + kCorteParcial);
}

// The mark needs the table in use, 12, to be the orders table; with 7 there it is missing even for
// a take-away order. The eat-in text comes from CocinaSala, and one made of blanks drops the mark
// completely, its commands included.
TEST_F(ComandaPuertoVentaTest, TakeAwayOrEatInMarkOnlyOnTheOrdersTable) {
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  const struct Caso {
    const char* mesa_pedidos;
    bool llevar;
    const char* sala;
    std::string marca;
  } casos[] = {
      {"12", true, "En SALA", L("") + M(32) + L(" Para LLEVAR") + M(21)},
      {"12", false, "En SALA", L("") + M(32) + L(" En SALA") + M(21)},
      {"12", false, "  ", ""},
      {"7", true, "En SALA", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.marca);
    p().Parte<AjustesPedidos>().PedidosMesa = caso.mesa_pedidos;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = caso.llevar;
    p().Parte<AjustesCocinaEstacion>().CocinaSala = caso.sala;
    Imprime();
    EXPECT_EQ(lpt1_.Recibido(), M(32) + L("COCINA") + caso.marca + M(21) + kGuiones32 + M(14) +
                                    M(0) + M(14) + kReglaLarga + L("1  Sopa") + L("") + L("") +
                                    kCorteParcial);
  }
}

// A virtual port starting with LPT, in either case, replaces LPT1 and does not add a second copy.
// COM3 and "-" leave the slip on LPT1.
TEST_F(ComandaPuertoVentaTest, LptVirtualPortTakesTheSlipAnyOtherIsIgnored) {
  PuertoPrueba lpt2(p(), base_.prueba().carpeta(), "LPT2");
  Agrega({.descripcion = "Sopa"});
  const struct Caso {
    const char* virtual_;
    bool en_lpt2;
  } casos[] = {{"LPT2", true}, {"lpt2", true}, {"COM3", false}, {"-", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.virtual_);
    Imprime(0, 0, "LPT1", caso.virtual_);
    // Reading both ports in each case also empties them, so a slip of one case cannot pass for
    // that of the next.
    EXPECT_EQ(lpt2.Recibido().empty(), !caso.en_lpt2);
    EXPECT_EQ(lpt1_.Recibido().empty(), caso.en_lpt2);
  }
}

// Sizes 0 to 3 have a mode each, and 4 and 9 share one, so larger values behave like 4. From size
// 3 on the rule is shorter. The closing rule is printed even though no line without a course
// follows it.
TEST_F(ComandaPuertoVentaTest, KitchenSizeChoosesThePrintModeAndTheRule) {
  Agrega({.descripcion = "Sopa"});
  const struct Caso {
    int16_t tamano;
    int modo;
    std::string regla;
  } casos[] = {{0, 14, " ---------------------------"}, {1, 17, " ---------------------------"},
               {2, 20, " ---------------------------"}, {3, 33, " --------------------"},
               {4, 32, " --------------------"},        {9, 32, " --------------------"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = caso.tamano;
    Imprime();
    const std::string t = M(caso.modo);
    EXPECT_EQ(lpt1_.Recibido(), M(32) + L("COCINA") + M(21) + kGuiones32 + t + M(0) + t + M(21) +
                                    L(" *   PRIMEROS") + L(caso.regla) + t + L("1  Sopa") +
                                    L(caso.regla) + L("") + L("") + kCorteParcial);
  }
}

// The three sources add up: 2 fixed lines + 2 of bottom space + 4 of LineasFinTicket = 8.
TEST_F(ComandaPuertoVentaTest, BottomSpaceAndEndLinesFeedBeforeTheCut) {
  p().Parte<AjustesImpresion>().LineasFinTicket = 4;
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  Imprime(0, 2);
  EXPECT_EQ(lpt1_.Recibido(),
            kCabezaPedido + kReglaLarga + L("1  Sopa") + Vacias(8) + kCorteParcial);
}

// The clock is the test's own and does not run by itself, so the difference is exactly 1000 ms or
// 0 and the test itself need not wait.
TEST_F(ComandaPuertoVentaTest, ShortTicketWaitsOneSecondOnTheClockAndCutsFully) {
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  for (bool corto : {true, false}) {
    SCOPED_TRACE(corto);
    p().Parte<AjustesImpresion>().TicketCorto = corto;
    const platform::DateTime antes = p().Reloj().Now();
    Imprime();
    EXPECT_EQ(p().Reloj().Now(), antes.AddMilliseconds(corto ? 1000 : 0));
    // Kept in a variable because it is used twice and a second reading would come back empty. Both
    // cut commands are two bytes long, so the last two bytes tell them apart.
    const std::string bytes = lpt1_.Recibido();
    EXPECT_EQ(bytes.substr(bytes.size() - 2), corto ? kCorte : kCorteParcial);
  }
}

// Looks for one line inside the slip, since head and feed are checked elsewhere. The typed text of
// VARIOS counts only within a course; without one the description is printed as it is. The control
// byte in "So\x1bpa" is dropped, so it cannot start a printer command in the middle of a text.
TEST_F(ComandaPuertoVentaTest, LinesTextsAndDiners) {
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  const struct Caso {
    const char* nombre;
    LineaVenta linea;
    std::string comensales;
    std::string esperado;
  } casos[] = {
      {"a half in the regional form",
       {.descripcion = "CAFE", .grupo = "0", .cantidad = 0.5},
       "1",
       "0,5  CAFE"},
      {"a free-text line of a course prints what was typed",
       {.descripcion = "VARIOS", .tactil = "Tarta"},
       "0",
       "1  Tarta"},
      {"a free-text line without a course prints its description",
       {.descripcion = "VARIOS", .grupo = "0", .tactil = "Tarta"},
       "",
       "1  VARIOS"},
      {"a menu course prints its own description",
       {.descripcion = "Filete", .tipo = "P", .codigo = "MENU"},
       "2",
       "1  Filete"},
      {"a control byte of the description never reaches the printer",
       {.descripcion = "So\x1bpa", .grupo = "0"},
       "1",
       "1  Sopa"},
      {"the article's kitchen text",
       {.descripcion = "Menú", .codigo = "MENU"},
       "10",
       "1  MENU DEL DIA"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CambiaLineas({caso.linea});
    sesion().CargaComensales(caso.comensales);
    Imprime();
    const std::string bytes = lpt1_.Recibido();
    EXPECT_THAT(bytes, HasSubstr(L(caso.esperado)));
    // This compares strings, not numbers. It gives the right answer for the values used: "2" and
    // "10" come after "1", while "", "0" and "1" do not, so diners are expected from two upwards.
    EXPECT_EQ(bytes.find("Comensales") != std::string::npos, caso.comensales > "1");
  }
}

// Covers three points of failure: the port's name, its device, and a look-up made while the slip
// is put together. All give false, one log line and one message. The last one shows that nothing
// goes out before the slip is complete: LPT1 works and still receives no byte. The page slip
// differs here, as it leaves the order number out and goes on.
TEST_F(ComandaPuertoVentaTest, FailureIsLoggedAndListedOnceAndNothingIsPrinted) {
  // The main window holds the message list, so it has to be there before the messages are counted.
  CargaVentana();
  // Maps LPT3 to a path inside a folder that does not exist, so the name is accepted as a port and
  // only opening it fails.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT3", base_.prueba().Fichero("no/hay"));
  Agrega({.descripcion = "Sopa", .calificador = 3});
  const struct Caso {
    const char* nombre;
    std::string impresora;
    bool sin_numero_pedido;
  } casos[] = {
      {"a name that is no port", "COCINA", false},
      {"a port without its device", "LPT3", false},
      {"a look-up that fails: the table's order number", "LPT1", true},
  };
  int fallos = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Nothing in the loop undoes this, so the case that uses it stands last; an earlier place
    // would make the others fail for a different reason.
    if (caso.sin_numero_pedido) SinNumeroPedido();
    const size_t mensajes = Mensajes().size();
    // The log keeps growing from case to case, so its count is compared with a running total, and
    // the messages with their number before the call.
    EXPECT_FALSE(Imprime(0, 0, caso.impresora));
    // Loading the main window for its message list logs lines of its own.
    EXPECT_EQ(DelPuerto(base_.Log()), ++fallos);
    ASSERT_EQ(Mensajes().size(), mensajes + 1);
    EXPECT_THAT(Mensajes().back(), ::testing::StartsWith("No se pudo imprimir en " +
                                                         caso.impresora + " la mesa 12: "));
    EXPECT_EQ(lpt1_.Recibido(), "");
  }
}

// The order false, true, false matters: the third slip proves that the re-send title does not
// stick to the following one. The title takes the place of the plain name, so exactly one of the
// two is present.
TEST_F(ComandaPuertoVentaTest, OnlyASlipHandedAsAReSendIsTitledAsOne) {
  p().Parte<AjustesCocinaEstacion>().CocinaNombre = true;
  AgregaLineas({{.descripcion = "Sopa"}});
  for (const bool reenvio : {false, true, false}) {
    SCOPED_TRACE(reenvio);
    EXPECT_TRUE(
        ImprimirCocinaPuerto(Comanda("COCINA", reenvio), servicios(), "LPT1", "COCINA", "-", 0, 0));
    const std::string slip = lpt1_.Recibido();
    EXPECT_EQ(slip.find(M(21) + L("REENVIO para COCINA")) != std::string::npos, reenvio);
    EXPECT_EQ(slip.find(M(32) + L("COCINA")) != std::string::npos, !reenvio);
  }
}

// The direct slip skips most settings: the name COCINA is printed with CocinaNombre off, and
// neither the sound command nor the diners appear although both are on. The order number does
// follow PedidosActivos. A course title has no asterisk and no rule under it; the only rule after
// the head separates Pan, which has no course.
TEST_F(ComandaPuertoVentaTest, DirectSlipIsThePlainOrderSlip) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA"};
  AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
  cocina.CocinaNombre = false;
  cocina.CocinaSonido = true;
  AgregaLineas({{.descripcion = "Sopa"}, {.descripcion = "Pan", .grupo = "0"}});

  EXPECT_TRUE(ImprimirCocinaPuertoDirecto(Comanda(), servicios(), "LPT1", "COCINA"));

  EXPECT_EQ(lpt1_.Recibido(), M(0) + M(32) + L("COCINA") + M(21) + kGuiones32 + M(32) +
                                  L("N\xA7 pedido 340") + M(21) + M(29) + L("    PRIMEROS") +
                                  M(21) + L("1  Sopa") + L(" " + std::string(31, '-')) +
                                  L("1  Pan") + L("") + L("") + kCorteParcial);
}

}  // namespace
