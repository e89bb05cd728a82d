/*
 * Checks how the layout tables of the database become the FormatosDocumento part of the program. A
 * test inserts dimension rows and section elements through the helpers, runs Carga or one of the
 * loads, and reads back the part, the message list and at times the tables or the log. The set
 * numbers in VariablesInicio tie rows to sets, so they are in place before a load runs. Failures
 * are checked for how far they reach: a bad row may cost its own set or the invoice sets after it,
 * while the menu has a load of its own.
 */
#include "documentos/diseno_formatos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"
#include "platform/variant.h"
#include "startup/inicio_estado.h"

namespace {

using platform::Variant;

// The layout tables over both dialects, with the set numbers of the local
// parameters: invoice 1, e-mail 2, ticket 3, Z 4.
class DisenoFormatosTest : public ::testing::TestWithParam<bool> {
 protected:
  // The loads find their sets by these numbers. The menu's number is not among them: the tests
  // store its rows under 98.
  DisenoFormatosTest() : base_(GetParam()) {
    VariablesInicio& inicio = p().Parte<VariablesInicio>();
    inicio.NumeroFormatoFactura = 1;
    inicio.NumeroFormatoEmail = 2;
    inicio.NumeroFormatoTicket = 3;
    inicio.NumeroFormatoZeta = 4;
  }

  Programa& p() { return base_.p(); }
  FormatosDocumento& f() { return p().Parte<FormatosDocumento>(); }

  // The heights and the width are Variants so that a case can store Null in one of them, as the
  // PieAlto case does.
  void Dimension(int numero, const Variant& ancho, const Variant& cabecera, const Variant& cuerpo,
                 const Variant& pie, const Variant& carga = false) {
    base_.Ejecuta(
        "INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, "
        "CargaCentral, Descripcion) VALUES (?, ?, ?, ?, ?, ?, 'x')",
        {static_cast<int64_t>(numero), ancho, cabecera, cuerpo, pie, carga});
  }
  // An element of the section's table; the optional columns Null.
  void Campo(const std::string& tabla, int numero, const Variant& tipo, const Variant& columna,
             const Variant& fila, const Variant& fuente = "Arial", const Variant& tamano = 10.0) {
    // A table name cannot be a bound parameter, so it is joined into the statement; the values are
    // bound, which also lets a Null through.
    base_.Ejecuta(
        "INSERT INTO " + tabla +
            " (NFactura, TipoDato, Columna, Fila, Fuente, Tamaño) VALUES (?, ?, ?, ?, ?, ?)",
        {static_cast<int64_t>(numero), tipo, columna, fila, fuente, tamano});
  }
  // Fills the optional columns as well, with fixed values that the first test reads back: Alto 8,
  // Color 255 and the three flags set. A change here needs the same change there.
  void CampoCompleto(const std::string& tabla, int numero, const std::string& tipo,
                     const std::string& texto, double columna, double fila) {
    base_.Ejecuta(
        "INSERT INTO " + tabla +
            " (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, "
            "EsNumero, Alto, Color, FormatoDecimal) VALUES (?, ?, ?, ?, ?, 'Courier New', "
            "12.5, 1, 1, 8, '255', 1)",
        {static_cast<int64_t>(numero), tipo, texto, columna, fila});
  }
  // Gives each element as TipoDato@Texto, in array order, so one comparison covers both content
  // and order. Elementos() leaves out the empty element 0, so a section with one row gives one
  // string.
  std::vector<std::string> Tipos(const CamposFormato& campos) {
    std::vector<std::string> r;
    for (const CampoFormato& c : campos.Elementos()) r.push_back(c.TipoDato + "@" + c.Texto);
    return r;
  }
  // Invoice sets first, then the menu: the order of the two messages in the database error test
  // rests on it.
  void Carga() {
    CargaFormatoFactura(p());
    CargaFormatoMenu(p());
  }

  BaseMaestros base_;
};

TEST_P(DisenoFormatosTest, LoadsEverySetInFilaThenColumnaOrderWithTheNullRules) {
  Dimension(1, 21.0, 5.5, 18.0, 4.0, true);
  // Inserted against the expected order: by Fila and then Columna, NOMBRE (1, 1) comes first,
  // PRIMERA (2, 1) next and SEGUNDA (2, 9) last.
  CampoCompleto("FacturaCabecera", 1, "TEXTO", "SEGUNDA", 9, 2);
  CampoCompleto("FacturaCabecera", 1, "TEXTO", "PRIMERA", 1, 2);
  CampoCompleto("FacturaCabecera", 1, "NOMBRE", "", 1, 1);
  // Only the five columns that must hold a value.
  Campo("FacturaCuerpo", 1, "DESCRIPCION", 3.0, 0.0);
  Campo("FacturaPie", 1, "TOTAL", 15.0, 1.0);
  Dimension(2, 19.0, 6.0, 15.0, 5.0);
  Campo("FacturaCabecera", 2, "LOGO", 1.0, 1.0);
  Dimension(3, 8.0, 4.0, 10.0, 3.0);
  Dimension(4, 0.0, 1.0, 2.0, 3.0);
  Dimension(98, 0.0, 7.0, 8.0, 9.0);
  Campo("FacturaCuerpo", 98, "PLATO", 1.0, 1.0);
  Carga();

  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});
  const ConjuntoFormato& factura = f().FormatoFactura;
  EXPECT_DOUBLE_EQ(factura.Dimensiones.AnchoPapel, 21);
  EXPECT_DOUBLE_EQ(factura.Dimensiones.CabeceraAlto, 5.5);
  EXPECT_DOUBLE_EQ(factura.Dimensiones.CuerpoAlto, 18);
  EXPECT_DOUBLE_EQ(factura.Dimensiones.PieAlto, 4);
  EXPECT_TRUE(factura.Dimensiones.CargaCentral);
  // The invoice's footer height is also copied to the print settings, so the two must agree after
  // a load.
  EXPECT_DOUBLE_EQ(p().Parte<AjustesImpresion>().PieAltoFactura, 4);
  EXPECT_EQ(Tipos(factura.CamposCabecera),
            (std::vector<std::string>{"NOMBRE@", "TEXTO@PRIMERA", "TEXTO@SEGUNDA"}));
  // Element 0 is empty.
  EXPECT_EQ(factura.CamposCabecera[0].TipoDato, "");
  // Elements count from 1, so index 2 is PRIMERA, the second in the sorted order.
  const CampoFormato& lleno = factura.CamposCabecera[2];
  EXPECT_EQ(lleno.Fuente, "Courier New");
  EXPECT_DOUBLE_EQ(lleno.Tamano, 12.5);
  EXPECT_DOUBLE_EQ(lleno.Columna, 1);
  EXPECT_DOUBLE_EQ(lleno.Fila, 2);
  EXPECT_DOUBLE_EQ(lleno.Alto, 8);
  EXPECT_EQ(lleno.Color, "255");
  EXPECT_TRUE(lleno.Negrita && lleno.EsNumero && lleno.FormatoDecimal);
  // Null Texto, Color, Alto and flags take their defaults.
  const CampoFormato& nulos = factura.CamposCuerpo[1];
  EXPECT_EQ(nulos.Texto, "");
  EXPECT_EQ(nulos.Color, "0");
  EXPECT_DOUBLE_EQ(nulos.Alto, 0);
  EXPECT_FALSE(nulos.Negrita || nulos.EsNumero || nulos.FormatoDecimal);
  EXPECT_EQ(Tipos(factura.CamposPie), std::vector<std::string>{"TOTAL@"});

  EXPECT_EQ(Tipos(f().FormatoFacturaEmail.CamposCabecera), std::vector<std::string>{"LOGO@"});
  EXPECT_DOUBLE_EQ(f().FormatoFacturaEmail.Dimensiones.AnchoPapel, 19);
  // Sections without rows hold element 0 alone.
  EXPECT_EQ(f().FormatoFacturaEmail.CamposPie.UltimoIndice(), 0);
  EXPECT_DOUBLE_EQ(f().FormatoFacturaTicket.Dimensiones.AnchoPapel, 8);
  EXPECT_EQ(f().FormatoFacturaTicket.CamposCuerpo.UltimoIndice(), 0);
  EXPECT_DOUBLE_EQ(f().FormatoZeta.Dimensiones.PieAlto, 3);
  // Set 4 has a dimension row but no elements: its sections still count as loaded, unlike those of
  // a reduced set without a dimension row.
  EXPECT_TRUE(f().FormatoZeta.CamposCabecera.Cargada());
  // The reduced sets read no paper width.
  EXPECT_DOUBLE_EQ(f().FormatoMenu.Dimensiones.CabeceraAlto, 7);
  EXPECT_DOUBLE_EQ(f().FormatoMenu.Dimensiones.AnchoPapel, 0);
  EXPECT_EQ(Tipos(f().FormatoMenu.CamposCuerpo), std::vector<std::string>{"PLATO@"});
}

TEST_P(DisenoFormatosTest, AFullSetWithoutDimensionsGetsARowOfZerosOnceAndReducedSetsNone) {
  // The e-mail set shares the invoice's number and loads its own copy.
  p().Parte<VariablesInicio>().NumeroFormatoEmail = 1;
  Campo("FacturaPie", 1, "TOTAL", 15.0, 1.0);
  Carga();
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});
  // The invoice's load adds row 1, which the e-mail set then finds under the same number; the
  // ticket adds row 3. Numbers 4 and 98 get no row.
  EXPECT_EQ(base_.Tabla("DimensionFactura", "NFactura"),
            (Filas{{"1", "0", "0", "0", "0", "False", "Null"},
                   {"3", "0", "0", "0", "0", "False", "Null"}}));
  for (const ConjuntoFormato* c : {&f().FormatoFactura, &f().FormatoFacturaEmail}) {
    EXPECT_DOUBLE_EQ(c->Dimensiones.CuerpoAlto, 0);
    EXPECT_FALSE(c->Dimensiones.CargaCentral);
    EXPECT_EQ(Tipos(c->CamposPie), std::vector<std::string>{"TOTAL@"});
  }
  // No row for Z nor menu: heights of 0, sections never loaded.
  EXPECT_FALSE(f().FormatoZeta.CamposCabecera.Cargada());
  EXPECT_FALSE(f().FormatoMenu.CamposPie.Cargada());
  // Asking a section that was never loaded for its last index throws instead of answering 0, so a
  // caller has to ask Cargada() first.
  EXPECT_THROW(f().FormatoMenu.CamposPie.UltimoIndice(), platform::Error);

  // The next start finds the rows and adds none.
  Carga();
  EXPECT_EQ(base_.Tabla("DimensionFactura", "NFactura").size(), 2u);
}

// Each case puts one Null into set 3, the ticket's, and expects exactly one new message with the
// ticket's heading.
TEST_P(DisenoFormatosTest, ANullRequiredColumnFailsItsSetWithItsMessage) {
  struct Caso {
    const char* nombre;
    std::function<void()> prepara;
  };
  // The lambdas hold nulo by reference, so it is declared before them and must live as long as
  // they do.
  const Variant nulo = Variant::Null();
  const std::vector<Caso> casos = {
      {"TipoDato", [&] { Campo("FacturaCabecera", 3, nulo, 1.0, 1.0); }},
      {"Columna", [&] { Campo("FacturaCuerpo", 3, "TEXTO", nulo, 1.0); }},
      {"Fila", [&] { Campo("FacturaPie", 3, "TEXTO", 1.0, nulo); }},
      {"Fuente", [&] { Campo("FacturaPie", 3, "TEXTO", 1.0, 2.0, nulo); }},
      {"Tamano", [&] { Campo("FacturaPie", 3, "TEXTO", 1.0, 2.0, "Arial", nulo); }},
      {"PieAlto", [&] { Dimension(3, 8.0, 1.0, 1.0, nulo); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one database, so the rows of the case before, including dimension rows a
    // load has added, are removed first.
    base_.Ejecuta("DELETE FROM DimensionFactura");
    for (const char* tabla : {"FacturaCabecera", "FacturaCuerpo", "FacturaPie"}) {
      base_.Ejecuta(std::string("DELETE FROM ") + tabla);
    }
    // A fresh part drops the layouts of the previous case; otherwise the Cargada() checks below
    // could pass on what was left there.
    f() = FormatosDocumento(p());
    Dimension(1, 21.0, 5.0, 18.0, 4.0);
    // The PieAlto case inserts its own dimension row for set 3, the one with the Null, so it must
    // not get a good one beside it.
    if (std::string(c.nombre) != "PieAlto") Dimension(3, 8.0, 1.0, 1.0, 1.0);
    c.prepara();
    // Messages pile up over the cases, so the count is taken just before the load and compared
    // with the one after it.
    const size_t antes = base_.Mensajes().size();
    Carga();
    const std::vector<std::string> mensajes = base_.Mensajes();
    ASSERT_EQ(mensajes.size(), antes + 1);
    // rfind with position 0 matches only at the start: the heading is fixed, while the text after
    // the carriage return depends on the cause.
    EXPECT_EQ(mensajes.back().rfind("Error al Inicializar el Formato factura Ticket\r", 0), 0u)
        << mensajes.back();
    // The other sets loaded.
    EXPECT_TRUE(f().FormatoFacturaEmail.CamposPie.Cargada());
    EXPECT_TRUE(f().FormatoFactura.CamposPie.Cargada());
  }
}

TEST_P(DisenoFormatosTest, AFailingInvoiceSetLeavesTheOthersUnloadedAndTheMenuLoaded) {
  Dimension(1, 21.0, 5.0, 18.0, 4.0);
  Campo("FacturaCabecera", 1, "TEXTO", 1.0, 1.0);
  Campo("FacturaCuerpo", 1, "TEXTO", 1.0, 1.0);
  Campo("FacturaCuerpo", 1, "TEXTO", 2.0, Variant::Null(), "Arial");
  Campo("FacturaPie", 1, "TEXTO", 1.0, 1.0);
  // All the other sets have their dimension row, so a set left unloaded below is due to the
  // invoice's failure and not to a missing row.
  for (int n : {2, 3, 4, 98}) Dimension(n, 1.0, 1.0, 1.0, 1.0);
  Carga();

  const std::vector<std::string> mensajes = base_.Mensajes();
  // One message only: the e-mail, ticket and Z sets are skipped after the failure, not tried and
  // reported one by one.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].rfind("Error al Inicializar el Formato factura.\r", 0), 0u);
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  const ConjuntoFormato& factura = f().FormatoFactura;
  EXPECT_DOUBLE_EQ(factura.Dimensiones.CuerpoAlto, 18);
  EXPECT_EQ(factura.CamposCabecera.UltimoIndice(), 1);
  // The failing section keeps its fresh array: the failing row (a Null
  // Fila comes first) filled up to its Fila, the row after it empty, and
  // the footer after it never loaded.
  EXPECT_EQ(factura.CamposCuerpo.UltimoIndice(), 2);
  EXPECT_DOUBLE_EQ(factura.CamposCuerpo[1].Columna, 2);
  EXPECT_EQ(factura.CamposCuerpo[1].TipoDato, "TEXTO");
  EXPECT_EQ(factura.CamposCuerpo[2].TipoDato, "");
  EXPECT_FALSE(factura.CamposPie.Cargada());
  EXPECT_FALSE(f().FormatoZeta.CamposCabecera.Cargada());
  EXPECT_FALSE(f().FormatoFacturaEmail.CamposCabecera.Cargada());
  EXPECT_FALSE(f().FormatoFacturaTicket.CamposCabecera.Cargada());
  EXPECT_TRUE(f().FormatoMenu.CamposCabecera.Cargada());
}

TEST_P(DisenoFormatosTest, ADatabaseErrorIsOnTheMessageListAndStartUpGoesOn) {
  Dimension(1, 21.0, 5.0, 18.0, 4.0);
  Dimension(98, 1.0, 1.0, 1.0, 1.0);
  // Both loads read FacturaPie, so the one condition makes each of them fail and report under its
  // own heading.
  base_.FallaSi(
      [](const std::string& sql) { return sql.find("FROM FacturaPie") != std::string::npos; });
  Carga();
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0].rfind("Error al Inicializar el Formato factura.\r", 0), 0u);
  EXPECT_EQ(mensajes[1].rfind("Error al Inicializar el Formato menu.\r", 0), 0u);
}

TEST_P(DisenoFormatosTest, ASectionOf32767RowsOverflowsTheRowCounter) {
  Dimension(1, 21.0, 5.0, 18.0, 4.0);
  // 32768 header rows of layout 1, their Columna 0 to 32767, by doubling.
  Campo("FacturaCabecera", 1, "TEXTO", 0.0, 1.0);
  // Step i copies all the rows with Columna raised by 2^i: 0 gives 1, then 0 and 1 give 2 and 3.
  // After 15 steps there are 2^15 = 32768 rows with no Columna repeated.
  for (int i = 0; i < 15; ++i) {
    base_.Ejecuta(
        "INSERT INTO FacturaCabecera (NFactura, TipoDato, Columna, Fila, Fuente, Tamaño) SELECT "
        "NFactura, TipoDato, Columna + " +
        std::to_string(1 << i) + ", Fila, Fuente, Tamaño FROM FacturaCabecera");
  }
  // Columna 32766 and 32767 go to layout 5, which no set uses. Layout 1 keeps 0 to 32765, that is
  // 32766 rows, the most that load without an error.
  base_.Ejecuta("UPDATE FacturaCabecera SET NFactura = 5 WHERE Columna >= 32766");
  CargaFormatoFactura(p());
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(f().FormatoFactura.CamposCabecera.UltimoIndice(), 32766);

  // One row comes back, making 32767. The last row still fits, but stepping the counter on to
  // 32768 overflows.
  base_.Ejecuta("UPDATE FacturaCabecera SET NFactura = 1 WHERE Columna = 32766");
  // Starts from an empty part, so the checks below see the second load and nothing of the first.
  f() = FormatosDocumento(p());
  CargaFormatoFactura(p());
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  // In plain words on the list; the runtime's text in the log.
  EXPECT_EQ(mensajes[0], "Error al Inicializar el Formato factura.\rfallo interno del programa");
  // The log joins heading and cause with a space, where the message has a carriage return.
  EXPECT_THAT(base_.Log(),
              ::testing::Contains(std::string("Error al Inicializar el Formato factura. ") +
                                  platform::StandardDescription(platform::kOverflow)));
  // Every row was read before the counter's last step.
  EXPECT_EQ(f().FormatoFactura.CamposCabecera.UltimoIndice(), 32767);
  EXPECT_EQ(f().FormatoFactura.CamposCabecera[32767].TipoDato, "TEXTO");
  // The body is read after the header, so the overflow leaves it unloaded.
  EXPECT_FALSE(f().FormatoFactura.CamposCuerpo.Cargada());
}

// Goes through the start-up services instead of calling the loads directly, and expects the same
// layouts in the part.
TEST_P(DisenoFormatosTest, TheStartStepLoadsTheInvoiceSetsAndTheMenu) {
  Dimension(3, 8.0, 4.0, 10.0, 3.0);
  Dimension(98, 0.0, 7.0, 8.0, 9.0);
  ServiciosArranque& arranque = p().Parte<ServiciosArranque>();
  arranque.CargaFormatoFactura();
  arranque.CargaFormatoMenu();
  EXPECT_DOUBLE_EQ(f().FormatoFacturaTicket.Dimensiones.AnchoPapel, 8);
  EXPECT_DOUBLE_EQ(f().FormatoMenu.Dimensiones.PieAlto, 9);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, DisenoFormatosTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
