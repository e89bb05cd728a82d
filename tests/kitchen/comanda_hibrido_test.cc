/*
 * Checks the kitchen slip that ImprimirCocinaHibrido sends to a printer, comparing the bytes of
 * the job with text built from small line helpers. A test puts order lines on table 12, sets the
 * options under test, prints through the fixture and then reads the jobs back, together with the
 * orders export, the log and the message list where they matter. Printing does not mark lines as
 * sent, so one table can be printed several times in a test; marking is a separate step, run
 * between EmpiezaEntregas and MarcaEntregadas. The parameterized tests make one look-up fail at a
 * time and check what the slip loses.
 */
#include "kitchen/comanda_hibrido.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/puerto_venta_prueba.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/para_llevar.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kGuiones34 = L(std::string(34, '-'));
// One blank and 26 asterisks, 27 characters; the next-courses slip has this rule above and below
// its title. The rule after the courses is another one, of 39.
const std::string kLineaAsteriscos = L(" " + std::string(26, '*'));
// The end of a slip: five empty lines to feed the paper, then ESC i, the cut command. The hex
// escape stops at the "i" because that is not a hex digit; a letter from a to f there would be
// read as part of the number.
const std::string kFin = L("") + L("") + L("") + L("") + L("") + "\x1bi\r\n";
// GS k 2, the EAN-13 digits of a ticket of series A and the order, NUL.
std::string Barras(const std::string& digitos) {
  // Order 340 gives 065, then 000000340, then the EAN-13 check digit 4: the weighted sum is 6*3 +
  // 5 + 3*3 + 4 = 36, and 4 more make 40. The NUL is added as a counted string because one written
  // inside the literal would end the text there.
  return L("\x1d\x6b\x02" + digitos + std::string(1, '\0'));
}
// Mode 0 is set again before the line ends, so the mode does not run into the next line. A search
// for such a line also checks the mode, as the mode bytes stand right before the text.
std::string EnModo(int n, const std::string& texto) { return L(M(n) + texto + M(0)); }

class ComandaHibridoTest : public ComandaVentaPrueba {
 protected:
  ComandaHibridoTest() { p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL"; }

  // True means that the slip held an order line, not that the printer got it: a job that fails
  // still gives true, and a next-courses slip gives false.
  bool Imprime(const std::string& impresora = "COCINA") {
    return ImprimirCocinaHibrido(Comanda(), servicios(), impresora, 0, 0);
  }
  std::string Pedidos() { return LeerTodo(base_.prueba().Fichero("pedidos.csv")); }
};

// Lines are added out of course order on purpose: Sopa, of course 2, comes first but prints under
// SEGUNDOS, after course 1. Agua belongs to BARRA and must be missing from the slip.
TEST_F(ComandaHibridoTest, GoldenSlipWithHeadCoursesWrapBarcodeAndOrdersExport) {
  CabeceraParaLlevar();
  p().Parte<AjustesImpresion>().CocinaCodBarras = true;
  AgregaLineas(
      {{.descripcion = "Sopa", .grupo = "2"},
       {.descripcion = "Ensalada de la casa con vinagreta", .cantidad = 2, .calificador = 3},
       {.descripcion = "Patatas", .cantidad = -1, .tipo = "W"},
       {.descripcion = "Pan", .grupo = "0", .cantidad = -1},
       {.descripcion = "Agua", .lugar = "BARRA"}});
  sesion().HoraPedida("14:15");

  EXPECT_TRUE(Imprime());

  // The byte A4 is the n with tilde of DOS code pages 437 and 850, so the name reaches the printer
  // with one byte for that letter.
  const std::string cabeza = L("") + EnModo(32, "COCINA") + EnModo(32, " Para LLEVAR") +
                             EnModo(32, "MESA 12 de Terraza") + EnModo(8, "Comensales 2") +
                             L("I\xA4igo 10:30 15/12/26") + L("") + EnModo(32, " N pedido 340") +
                             L("") + L("Hora Prepara 14:15");
  // The salad's 33 characters are cut after 28, and the remaining "greta" takes a row of its own
  // in the same mode. Its qualifier follows the whole description, three blanks in. Patatas is an
  // ingredient (type W) of minus one, so it prints without quantity.
  const std::string cursos =
      L("") + EnModo(33, "PRIMEROS") + kGuiones34 + EnModo(8, "2  Ensalada de la casa con vina") +
      EnModo(8, "greta") + L("   > Sin sal") + EnModo(0, "Patatas") + L("") +
      EnModo(33, "SEGUNDOS") + kGuiones34 + L("1  Sopa") + L(std::string(39, '*'));
  // Pan has course "0", so it comes after the asterisks that close the courses, and the barcode
  // comes after all lines.
  EXPECT_THAT(Trabajos(), ElementsAre(cabeza + cursos + EnModo(0, "-1  Pan") + L("") + L("") +
                                      Barras("0650000003404") + L("") + kFin));
  EXPECT_THAT(Pedidos(), HasSubstr("340;15/12/26 10:30:00;LLEVAR"));
  EXPECT_FALSE(LeerTodo(base_.prueba().Fichero("ALGONUEVO.csv")).empty());
  EXPECT_THAT(base_.Log(), IsEmpty());
}

// With no line of its own to print, a printer gets the next-courses slip only if the whole table
// is sent and the printer is in SiguientesPlatos. Place codes are compared whole between the #
// signs: "BAR#COCINA" includes COCINA, "COCINA2" does not.
TEST_F(ComandaHibridoTest, WhichSlipThePrinterGets) {
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA"};
  const std::string siguientes = L("") + EnModo(32, "COCINA") + kGuiones34 + kLineaAsteriscos +
                                 L(" ") + EnModo(8, "   SIGUIENTES PLATOS") + L(" ") +
                                 kLineaAsteriscos + L("") + kFin;
  const struct Caso {
    const char* nombre;
    std::vector<LineaVenta> lineas;
    std::vector<std::string> siguientes;
    bool resultado;
    std::vector<std::string> trabajos;
  } casos[] = {
      {"another place still has a line to send",
       {{.descripcion = "Sopa", .enviada = true}, {.descripcion = "Café", .lugar = "BARRA"}},
       {"COCINA"},
       false,
       {}},
      {"everything sent, the printer takes next courses",
       {{.descripcion = "Sopa", .enviada = true}},
       {"COCINA"},
       false,
       {siguientes}},
      {"everything sent, the printer takes none: no blank slip",
       {{.descripcion = "Sopa", .enviada = true}},
       {"BARRA"},
       false,
       {}},
      {"a line of two places prints on each",
       {{.descripcion = "Sopa", .grupo = "0", .lugar = "BAR#COCINA"}},
       {},
       true,
       {L("") + EnModo(32, "COCINA") + L(std::string(39, '*')) + EnModo(0, "1  Sopa") + L("") +
        kFin}},
      {"a place whose code holds this one's is another place",
       {{.descripcion = "Sopa", .lugar = "COCINA2"}},
       {"COCINA"},
       false,
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CambiaLineas(caso.lineas);
    p().Parte<AjustesImpresion>().SiguientesPlatos = caso.siguientes;
    EXPECT_EQ(Imprime(), caso.resultado);
    // The jobs are compared as a full list, so a slip too many fails the case just as a missing
    // one does.
    EXPECT_EQ(Trabajos(), caso.trabajos);
  }
}

TEST_F(ComandaHibridoTest, LineTheStoreHasSentButMemoryNotIsNotPrintedAgain) {
  Agrega({.descripcion = "Sopa"});
  // Written straight to the store without opening the table again, so the line in memory still
  // counts as unsent. The print has to consult the store, and no next-courses slip may come out
  // either.
  base_.Ejecuta("UPDATE mesas SET cocina = 1");
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA"};
  EXPECT_FALSE(Imprime());
  EXPECT_THAT(Trabajos(), IsEmpty());
}

// In a course a description of up to 29 characters stays on one row, but a longer one is cut at
// 28: 30 characters give 28 and 2. Without a course, 40 characters are cut at 37. The width counts
// the letters as printed: 27 characters and "®" become 30 with "(R)", so the cut falls after the
// "(".
TEST_F(ComandaHibridoTest, LayoutOfALineBySectionTypeQuantityAndLength) {
  const std::string t30 = "Lentejas estofadas con chorizo";
  const std::string t40 = "Lentejas estofadas con chorizo y morcill";
  const struct Caso {
    const char* nombre;
    LineaVenta linea;
    std::string lineas;
  } casos[] = {
      {"course, 30 characters, two",
       {.descripcion = t30, .cantidad = 2},
       EnModo(8, "2  " + t30.substr(0, 28)) + EnModo(8, t30.substr(28))},
      {"course, 29 characters fit",
       {.descripcion = t30.substr(0, 29), .cantidad = 2},
       EnModo(8, "2  " + t30.substr(0, 29))},
      {"course, 30 characters, one",
       {.descripcion = t30},
       L("1  " + t30.substr(0, 28)) + L(t30.substr(28))},
      {"no course, 40 characters, one",
       {.descripcion = t40, .grupo = "0"},
       EnModo(0, "1  " + t40.substr(0, 37)) + EnModo(0, t40.substr(37))},
      {"course, minus one is emphasized",
       {.descripcion = "Sopa", .cantidad = -1},
       EnModo(8, "-1  Sopa")},
      {"no course, minus one is plain",
       {.descripcion = "Sopa", .grupo = "0", .cantidad = -1},
       EnModo(0, "-1  Sopa")},
      {"an ingredient of minus one prints its text alone",
       {.descripcion = "Sin cebolla", .cantidad = -1, .tipo = "W"},
       EnModo(0, "Sin cebolla")},
      {"an ingredient of two, one blank after the quantity",
       {.descripcion = "Con queso", .cantidad = 2, .tipo = "W"},
       EnModo(8, "2 Con queso")},
      {"a control byte of the description never reaches the printer",
       {.descripcion = "So\x1bpa", .cantidad = 2},
       EnModo(8, "2  Sopa")},
      {"a half, regional form", {.descripcion = "Sopa", .cantidad = 0.5}, EnModo(8, "0,5  Sopa")},
      // A sign written as more letters is cut in them: the row keeps its
      // width.
      {"course, a sign within the width",
       {.descripcion = t30.substr(0, 26) + "®", .cantidad = 2},
       EnModo(8, "2  " + t30.substr(0, 26) + "(R)")},
      {"course, a sign past the width",
       {.descripcion = t30.substr(0, 27) + "®", .cantidad = 2},
       EnModo(8, "2  " + t30.substr(0, 27) + "(") + EnModo(8, "R)")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CambiaLineas({caso.linea});
    Imprime();
    const std::vector<std::string> trabajos = Trabajos();
    ASSERT_EQ(trabajos.size(), 1u);
    // Only the rows of the line are looked for; the head and the end of the slip belong to other
    // tests.
    EXPECT_THAT(trabajos[0], HasSubstr(caso.lineas));
  }
}

// A table without an order number still gets a barcode, for order 0: 065, nine zeros and check
// digit 7, as 6*3 + 5 = 23 needs 7 to reach 30. With the barcode off, the order is not exported
// either.
TEST_F(ComandaHibridoTest, BarcodeOfOrderZeroWithoutOrdersAndNoneWhenOff) {
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  p().Parte<AjustesImpresion>().CocinaCodBarras = false;
  Imprime();
  EXPECT_THAT(Trabajos(), ElementsAre(Not(HasSubstr("\x1d\x6b\x02"))));
  EXPECT_EQ(Pedidos(), "");

  p().Parte<AjustesImpresion>().CocinaCodBarras = true;
  Imprime();
  EXPECT_THAT(Trabajos(), ElementsAre(HasSubstr(Barras("0650000000007"))));
  EXPECT_THAT(Pedidos(), StartsWith("0;15/12/26 10:30:00;LOCAL"));
}

TEST_F(ComandaHibridoTest, DinersPrintAboveOneAndNotWhenNoNumber) {
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  const struct Caso {
    const char* comensales;
    bool linea;
  } casos[] = {{"1", false}, {"2", true}, {"10", true}, {"", false}, {"dos", false}};
  // "10" shows that the count is taken as a number and not by its first digit. Empty text and
  // "dos" only drop the diners line; the slip still prints.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.comensales);
    sesion().CargaComensales(caso.comensales);
    EXPECT_TRUE(Imprime());
    const std::vector<std::string> trabajos = Trabajos();
    ASSERT_EQ(trabajos.size(), 1u);
    EXPECT_EQ(trabajos[0].find(EnModo(8, std::string("Comensales ") + caso.comensales)) !=
                  std::string::npos,
              caso.linea);
  }
}

TEST_F(ComandaHibridoTest, OnlyASlipHandedAsAReSendIsTitledAsOne) {
  p().Parte<AjustesCocinaEstacion>().CocinaNombre = true;
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  // The last false comes after a re-send to show that the title does not stay for the next slip.
  for (const bool reenvio : {false, true, false}) {
    SCOPED_TRACE(reenvio);
    EXPECT_TRUE(ImprimirCocinaHibrido(Comanda("COCINA", reenvio), servicios(), "COCINA", 0, 0));
    const std::vector<std::string> trabajos = Trabajos();
    ASSERT_FALSE(trabajos.empty());
    const std::string& slip = trabajos.back();
    EXPECT_EQ(slip.find(EnModo(32, "REENVIO para COCINA")) != std::string::npos, reenvio);
    // The plain title is not found inside the re-send title, because there the mode bytes are
    // followed by "REENVIO" and not by "COCINA".
    EXPECT_EQ(slip.find(EnModo(32, "COCINA")) != std::string::npos, !reenvio);
  }
}

// A look-up of the slip that fails: the SQL it refuses, or the table's row
// gone (the order number); the lines the slip then lacks.
struct FalloBusqueda {
  const char* nombre;
  // A piece of the SQL to refuse, looked for anywhere in the statement; null when no statement is
  // refused.
  const char* sentencia;
  bool sin_numero_pedido;
  // Each entry must equal one of the texts the test looks for, or the loss is not recognized.
  std::vector<std::string> perdidas;
};

const std::string kLineaResponsable = L("I\xA4igo 10:30 15/12/26");
const std::string kNumero = EnModo(32, " N pedido 340");
const std::string kBarras = Barras("0650000003404");
// One blank before the sign, for a line without a course; within a course there are three.
const std::string kCalificador = L(" > Sin sal");

class ComandaHibridoFalloTest : public ComandaHibridoTest,
                                public ::testing::WithParamInterface<FalloBusqueda> {};

// A look-up that fails loses only the line it belongs to: the rest of the
// slip still reaches the kitchen, and the first failure is reported.
TEST_P(ComandaHibridoFalloTest, LosesOnlyItsLineAndTheSlipGoesOn) {
  const FalloBusqueda& caso = GetParam();
  CargaVentana();
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().CocinaCodBarras = true;
  p().Parte<AjustesCocinaEstacion>().CocinaResponsable = true;
  // Both lines carry the qualifier, so its failing look-up touches two lines and the test can
  // still ask for a single report.
  AgregaLineas({{.descripcion = "Sopa", .grupo = "0", .calificador = 3},
                {.descripcion = "Pan", .grupo = "0", .calificador = 3}});
  if (caso.sin_numero_pedido) SinNumeroPedido();
  if (caso.sentencia != nullptr) {
    const std::string falla = caso.sentencia;
    // The text is captured by copy because the predicate runs later, during the print, when the
    // local string of this block is gone.
    base_.FallaSi([falla](const std::string& sql) { return sql.find(falla) != std::string::npos; });
  }
  // Counted after the window is loaded, as messages may already be listed; only what the print
  // adds is checked.
  const size_t mensajes = Mensajes().size();

  EXPECT_TRUE(Imprime());

  const std::vector<std::string> trabajos = Trabajos();
  ASSERT_EQ(trabajos.size(), 1u);
  // Each text is checked both ways: the lost ones must be missing and the others present. The two
  // order lines are in no case's list, so they must print whatever fails.
  for (const std::string& texto : {kLineaResponsable, kNumero, kBarras, kCalificador,
                                   EnModo(0, "1  Sopa"), EnModo(0, "1  Pan")}) {
    const bool perdida =
        std::find(caso.perdidas.begin(), caso.perdidas.end(), texto) != caso.perdidas.end();
    EXPECT_EQ(trabajos[0].find(texto) == std::string::npos, perdida) << texto;
  }
  EXPECT_EQ(Pedidos().empty(), caso.sin_numero_pedido) << "no order is exported without its number";
  const std::vector<std::string> todos = Mensajes();
  ASSERT_EQ(todos.size(), mensajes + 1) << "one report per slip";
  EXPECT_THAT(todos.back(), StartsWith("No se pudo imprimir en COCINA la mesa 12: "));
  EXPECT_THAT(base_.Log(), Contains(StartsWith("imprimirCocina hibrido")));
}

// Without the order number two lines go, since the barcode is built from it. The case names become
// part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Busquedas, ComandaHibridoFalloTest,
    ::testing::Values(FalloBusqueda{"Camarero", "FROM Operadores", false, {kLineaResponsable}},
                      FalloBusqueda{"Calificador", "FROM Calificadores", false, {kCalificador}},
                      FalloBusqueda{"NumeroPedido", nullptr, true, {kNumero, kBarras}}),
    [](const ::testing::TestParamInfo<FalloBusqueda>& i) { return std::string(i.param.nombre); });

// A job the spooler could not take loses the whole slip: it is reported,
// and the slip's lines stay unsent when the send marks the table.
TEST_F(ComandaHibridoTest, AJobThatFailsIsReportedAndItsLinesStayUnsent) {
  CargaVentana();
  Agrega({.descripcion = "Sopa", .grupo = "0"});
  Agrega({.descripcion = "Café", .grupo = "0", .lugar = "BARRA"});
  const size_t mensajes = Mensajes().size();
  // Starts the record of the send before anything prints; MarcaEntregadas later relies on it to
  // leave out the lines of a failed slip.
  EmpiezaEntregas(p());

  EXPECT_TRUE(Imprime("OTRA")) << "the slip held an order line";

  EXPECT_THAT(Trabajos(), IsEmpty());
  ASSERT_EQ(Mensajes().size(), mensajes + 1);
  EXPECT_THAT(Mensajes().back(), StartsWith("No se pudo imprimir en OTRA la mesa 12: "));
  EXPECT_THAT(base_.Log(), Contains(StartsWith("imprimirCocina hibrido")));
  // Marks the table's lines as sent except those of the failed slip. Café was on no slip here and
  // is marked all the same: only a failure holds a line back.
  MarcaEntregadas(p());
  // Order lines start at index 1, so 1 is Sopa and 2 is Café.
  EXPECT_FALSE(sesion().LineasMesa[1].Cocina) << "the slip's line";
  EXPECT_TRUE(sesion().LineasMesa[2].Cocina) << "another place's line";
}

}  // namespace
