/*
 * Checks the opening part of a printed customer document, from the business heading down to the
 * rule after the sale lines, in its two renderings: Raw() gives padded text lines with escape
 * sequences, Opos() gives elements written as fields parted by '#'. A test builds a
 * DocumentoPrueba, changes settings, table data or sale lines through it, renders, and then looks
 * for fragments or compares the entire output. Rendering also writes back to the document: it
 * resets the cancelled number and can add the time to the date. The order of calls inside a test
 * therefore matters, and values read from Estado() belong to the renderings already made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/definicion_ticket.h"
#include "salesrules/documento_impresion.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/documento_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using std::string_literals::operator""s;

// The lines without the blanks that pad them to the width.
std::vector<std::string> Recortadas(const std::vector<std::string>& lineas) {
  // Only blanks at the end go; the left margin and centring stay, and a line that ends in an
  // escape sequence keeps the blanks before it. A line of blanks becomes "" instead of being
  // dropped, so indexes into the result still match the rendered document.
  std::vector<std::string> r;
  // The loop variable is a copy because the trimming shortens it, and the caller's lines are
  // const.
  for (std::string l : lineas) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
    r.push_back(l);
  }
  return r;
}

// Some line holds the text.
bool Hay(const std::vector<std::string>& lineas, const std::string& texto) {
  // This is a substring search, so a hit says nothing about the rest of the line. An empty text is
  // found in any line, which is why the tables below use "" for "not printed" and guard those
  // cases before searching for the expected text.
  return std::any_of(lineas.begin(), lineas.end(),
                     [&](const std::string& l) { return l.find(texto) != std::string::npos; });
}

// These three shortcuts return references, so an assignment through them changes the very settings
// and data that the next rendering reads.
DocumentoImpresion& Doc(DocumentoPrueba& d) { return d.p().Parte<DocumentoImpresion>(); }
SesionVenta& Mesa(DocumentoPrueba& d) { return d.p().Parte<SesionVenta>(); }
AjustesDocumentos& Textos(DocumentoPrueba& d) { return d.p().Parte<AjustesDocumentos>(); }

// The label is read from the state that a rendering leaves behind, so it is checked after each
// one. The expected texts include their trailing blank, and a percentage of 0 must give the empty
// label rather than one of the two.
TEST(CustomerDocumentStartTest, TheDiscountLabelFollowsTheSignOfThePercentage) {
  const struct {
    double porcentaje;
    const char* etiqueta;
  } casos[] = {{10, "Dto "}, {-5, "Spl "}, {0, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porcentaje);
    DocumentoPrueba doc;
    Mesa(doc).CargaDescuento(c.porcentaje);
    doc.Raw();
    EXPECT_EQ(doc.Estado().etiqueta_descuento, c.etiqueta);
    doc.Opos();
    EXPECT_EQ(doc.Estado().etiqueta_descuento, c.etiqueta);
  }
}

// The lines between the customer block's two rules (the first two rules of
// a ticket without notices).
std::vector<std::string> BloqueCliente(const std::vector<std::string>& lineas) {
  // The rule is compared as a whole line of 48 dashes, so this helper only works at the default
  // width. A document rendered at 40 characters would end in "no block".
  const std::string regla(48, '-');
  auto a = std::find(lineas.begin(), lineas.end(), regla);
  // Without a first rule, a + 1 would step past the end; in that case b is set to the end as well
  // and one test below covers both failures.
  auto b = a == lineas.end() ? a : std::find(a + 1, lineas.end(), regla);
  // The marker keeps a missing block apart from one that is present but empty, which comes back as
  // an empty vector.
  if (b == lineas.end()) return {"no block"};
  return Recortadas(std::vector<std::string>(a + 1, b));
}

// NULL and blanks are different cases here. With the town León, a NULL postcode leaves the town
// alone on its line, while a postcode of blanks leaves no town line at all. A postcode without a
// town still prints by itself.
TEST(CustomerDocumentStartTest, TownAndPostcodeShareOneLineOnlyWhenThePostcodeIsFilled) {
  const struct {
    const char* poblacion;
    const char* postal;
    std::string linea;  // "" for none
  } casos[] = {
      {"'León'", "'24001'", Conv("León") + "  24001"},
      {"'León'", "'  '", ""},
      {"'León'", "NULL", Conv("León")},
      {"'  '", "NULL", ""},
      {"NULL", "'24001'", "24001"},
      {"NULL", "' '", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.poblacion) + " " + c.postal);
    DocumentoPrueba doc;
    // The values are complete SQL literals with their own quotes, which lets the table say NULL.
    // The s suffix makes the first operand a std::string; two character pointers could not be
    // added.
    doc.base().Ejecuta("UPDATE Clientes SET poblacion = "s + c.poblacion +
                       ", CodigoPostal = " + c.postal + " WHERE CodInterno = '7'");
    const std::vector<std::string> bloque = BloqueCliente(doc.Raw());
    // ASSERT stops the test here, before the fixed positions below are read from a block that is
    // too short.
    ASSERT_GE(bloque.size(), 4u);
    // Name, tax id, address, then the town line when there is one.
    EXPECT_EQ(bloque[2], "C/ Mayor 1");
    if (c.linea.empty()) {
      // With no town line the region moves up one place, so finding it at index 3 proves that no
      // blank line was left in between.
      EXPECT_EQ(bloque[3], "Castilla");
    } else {
      EXPECT_EQ(bloque[3], c.linea);
      EXPECT_EQ(bloque[4], "Castilla");
    }
  }
}

// A dash, blanks, the phrase SIN OBSERVACIONES and NULL all count as having no observations, so
// they must not add a line to the block.
TEST(CustomerDocumentStartTest, ObservationsPrintOnlyWhenTheyAreRealOnes) {
  const struct {
    const char* valor;  // SQL
    bool impresa;
  } casos[] = {
      {"'Llamar antes'", true},       {"'-'", false},  {"'   '", false},
      {"'SIN OBSERVACIONES'", false}, {"NULL", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    DocumentoPrueba doc;
    Textos(doc).ImprimeObserva = true;
    doc.base().Ejecuta("UPDATE Clientes SET Observaciones = "s + c.valor);
    const std::vector<std::string> bloque = BloqueCliente(doc.Raw());
    // The text has 12 characters and is centred in 48, so (48 - 12) / 2 = 18 blanks come before
    // it; the trailing ones were already trimmed.
    EXPECT_EQ(bloque.back() == std::string(18, ' ') + "Llamar antes", c.impresa);
    // Name, tax id, address, town and region make five lines; a real observation adds the sixth.
    // The count also catches a placeholder that prints as a blank line.
    EXPECT_EQ(bloque.size(), c.impresa ? 6u : 5u);
    EXPECT_EQ(Hay(doc.Opos(), "2#1#izquierda#Llamar antes"), c.impresa);
  }
  // The fixture's customer already has this observation, so the text is missing here because of
  // the setting and not for lack of data.
  DocumentoPrueba doc;
  EXPECT_FALSE(Hay(doc.Raw(), "Llamar antes")) << "only with ImprimeObserva";
}

TEST(CustomerDocumentStartTest, AMissingCustomerLeavesTheBlockEmptyAndIsLogged) {
  DocumentoPrueba doc;
  // No customer has this code, so the lookup fails during rendering. The failure must cost only
  // the customer's lines, not the rest of the document.
  Mesa(doc).ClienteElegido("99");
  const std::vector<std::string> raw = doc.Raw();
  // The comparison with an empty vector needs both rules to be there: without them the helper
  // would return its "no block" marker.
  EXPECT_EQ(BloqueCliente(raw), std::vector<std::string>{});
  EXPECT_TRUE(Hay(raw, "Cant   Articulo")) << "the ticket goes on";
  EXPECT_TRUE(Hay(doc.base().Log(), "BuscaCliente: no hay cliente 99"));
  const std::vector<std::string> opos = doc.Opos();
  // In the element list a rule is an entry of its own, so two of them in a row mean that nothing
  // was written for the customer.
  const auto regla = std::find(opos.begin(), opos.end(), "LINEA#1#centrado#-");
  ASSERT_NE(regla, opos.end());
  EXPECT_EQ(*(regla + 1), "LINEA#1#centrado#-");
}

TEST(CustomerDocumentStartTest, TheCustomerOrdersTableShowsThePhoneAndThePreBillTitle) {
  DocumentoPrueba doc;
  // Table 5 is the fixture's table, so this setting turns it into the customer-orders table. That
  // is what brings in the phone and the En SALA or Para LLEVAR line, and what keeps the tax id
  // B123 out.
  doc.p().Parte<AjustesPedidos>().PedidosMesa = "5";
  doc.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  // With this on, a pre-bill without the customer flag carries BORRADOR where the number row would
  // be. The argument true given to Raw and Opos below asks for the pre-bill.
  doc.p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  Mesa(doc).HoraPedida("12:00");
  // The order number comes from the table's row in DefMesas, so it has to be stored before the
  // first rendering.
  doc.base().Ejecuta("UPDATE DefMesas SET NPedido = '17' WHERE nMesa = 5");
  const std::vector<std::string> raw = Recortadas(doc.Raw(true));
  EXPECT_TRUE(Hay(raw, "Tlf: 600111222"));
  EXPECT_FALSE(Hay(raw, "B123"));
  EXPECT_TRUE(Hay(raw, Conv("Nº PEDIDO 17")));
  EXPECT_TRUE(Hay(raw, "Hora prepara 12:00"));
  EXPECT_TRUE(Hay(raw, "En SALA"));
  // The customer flag is cleared on this table, so the pre-bill title wins.
  EXPECT_TRUE(Hay(raw, "BORRADOR"));
  EXPECT_FALSE(Hay(raw, "Ticket: A/42"));
  EXPECT_FALSE(doc.Estado().cliente);

  // Changed between the two renderings on purpose: the raw one covers the flag off (En SALA), the
  // OPOS one covers it on (Para LLEVAR).
  doc.p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
  const std::vector<std::string> opos = doc.Opos(true);
  EXPECT_TRUE(Hay(opos, "1#3#centrado#pedido: 17"));
  EXPECT_TRUE(Hay(opos, "1#1#centrado#15/12/26 10:30"));
  EXPECT_TRUE(Hay(opos, "1#3#centrado#Para LLEVAR"));
  EXPECT_FALSE(Hay(opos, "12:00")) << "no preparation time in the OPOS job";
  EXPECT_TRUE(Hay(opos, "1#1#completo#BORRADOR|15/12/26"));
  EXPECT_TRUE(Hay(opos, "1#1#izquierda#Tlf: 600111222"));
}

// The key holds the type letter, the series if there is one, and the number with or without
// leading zeros. TA0000000000042 and TA42 must both show A/42, or TA/42 under certified invoicing,
// where tickets and invoices keep their type letter in the row.
TEST(CustomerDocumentStartTest, TheNumberRowShowsTheSeriesOfTheKeyOrNone) {
  const struct {
    const char *codigo, *fila;
    // The defaults let the first rows leave out the last two fields; they then mean a ticket
    // without certified invoicing.
    bool certificada = false;
    const char* tipo = "T";
  } casos[] = {{"TA0000000000042", "Ticket: A/42"},
               {"TA42", "Ticket: A/42"},
               // A till without a series: no digit of the number taken for one.
               {"T0000000000042", "Ticket: /42"},
               {"T42", "Ticket: /42"},
               // Under certified invoicing a ticket or an invoice shows the
               // series it is declared under: its type letter and the till's.
               {"TA0000000000042", "Ticket: TA/42", true},
               {"TA42", "Ticket: TA/42", true},
               {"T0000000000042", "Ticket: T/42", true},
               {"FA0000000000042", "Factura: FA/42", true, "F"},
               {"F0000000000042", "Factura: F/42", true, "F"},
               // A rectifying invoice: its own series.
               {"TAR000000000042", "Ticket: TAR/42", true},
               // A delivery note is not declared: its own series.
               {"AA0000000000042", "Albaran: A/42", true, "A"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + (c.certificada ? " certificada" : ""));
    DocumentoPrueba doc;
    doc.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = c.certificada;
    Doc(doc).CodigoDocumento = c.codigo;
    Doc(doc).TipoDocumento = c.tipo;
    // The number is set to agree with the end of the key, so a row differs from the others only in
    // its series and its title.
    Doc(doc).NumeroDocumento = "42";
    EXPECT_TRUE(Hay(doc.Raw(true), c.fila));
    // On a pre-bill the OPOS row starts with " * ", a mark that the full listings further down,
    // rendered without the argument, do not have. The bar parts the left text from the right one.
    EXPECT_TRUE(Hay(doc.Opos(true), std::string("1#1#completo# * ") + c.fila + "|15/12/26"));
  }
}

// The counterpart of the customer-orders table: NumerarAlCobrar is on here too, but the table has
// a customer, so the number row stays even while the number is still 0.
TEST(CustomerDocumentStartTest, AnotherTableWithACustomerKeepsTheNumberedPreBill) {
  DocumentoPrueba doc;
  doc.p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  Doc(doc).NumeroDocumento = "0";
  EXPECT_TRUE(Hay(doc.Raw(true), "Ticket: A/0"));
  EXPECT_TRUE(Hay(doc.Opos(true), "1#1#completo# * Ticket: A/0|15/12/26"));
  // Choosing customer 0 leaves the table without one. The same document then changes to BORRADOR,
  // which shows that the customer is looked at again for each rendering.
  Mesa(doc).ClienteElegido("0");
  EXPECT_TRUE(Hay(doc.Raw(true), "BORRADOR"));
  EXPECT_TRUE(Hay(doc.Opos(true), "1#1#completo#BORRADOR|15/12/26"));
}

// The document is dated with its date; its table's opening, when it has
// one, is a line of its own right under it, on both renderings.
TEST(CustomerDocumentStartTest, TheTablesOpeningIsALineOfItsOwnUnderTheDate) {
  // The empty string is the table without an opening; the same checks then expect the line to be
  // absent.
  for (const char* apertura : {"14/12/26 23:50", ""}) {
    SCOPED_TRACE(apertura);
    DocumentoPrueba doc;
    Doc(doc).CodigoDocumento = "TA0000000000042";
    Doc(doc).TipoDocumento = "T";
    Doc(doc).NumeroDocumento = "42";
    Doc(doc).AperturaDocumento = apertura;
    const std::vector<std::string> raw = doc.Raw();
    // The position is needed, not just a hit, because the opening has to be on the very next line.
    const auto fila = std::find_if(raw.begin(), raw.end(), [](const std::string& l) {
      return l.find("Ticket: A/42") != std::string::npos;
    });
    ASSERT_NE(fila, raw.end());
    EXPECT_NE(fila->find("15/12/26"), std::string::npos) << *fila;
    ASSERT_NE(fila + 1, raw.end());
    // The comparison with '\0' turns the case into the expected answer: true when there is an
    // opening to print, false when the string is empty.
    EXPECT_EQ((fila + 1)->find("Apertura: 14/12/26 23:50") != std::string::npos, *apertura != '\0')
        << *(fila + 1);
    // Searches the whole document, so an opening printed in some other place also fails when none
    // is expected.
    EXPECT_EQ(Hay(raw, "Apertura"), *apertura != '\0');
    EXPECT_EQ(Hay(doc.Opos(), "Apertura: 14/12/26 23:50"), *apertura != '\0');
  }
}

// A bare number prints as its value; a key by the series it is declared
// under (certified invoicing) and its number, so TA/1 and FA/1 never read
// alike, else by its number alone.
TEST(CustomerDocumentStartTest, ACancelledNumberPrintsOnceAndIsClearedAfterwards) {
  // For a bare number the raw line shows the value (000123 gives 123) while OPOS keeps the text as
  // typed. Both "0" and "" mean that nothing was cancelled. On a delivery note only OPOS prints
  // it. The leading blank in " TA/123" is part of the expected text: a series is set apart from
  // the label, a bare number follows it directly.
  const struct {
    const char* tipo;
    const char* anulado;
    bool certificada;
    const char* raw;   // after "Anulación Doc."; "" for none
    const char* opos;  // after "Anula n Doc. "; "" for none
  } casos[] = {
      {"T", "000123", false, "123", "000123"},
      {"F", "7", false, "7", "7"},
      {"A", "000123", false, "", "000123"},
      {"T", "0", false, "", ""},
      {"T", "", false, "", ""},
      {"T", "TA0000000000123", false, "123", "123"},
      {"T", "TA0000000000123", true, " TA/123", "TA/123"},
      {"F", "FA0000000000001", true, " FA/1", "FA/1"},
      {"T", "000123", true, "123", "000123"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.anulado + (c.certificada ? " certificada" : ""));
    DocumentoPrueba doc;
    doc.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = c.certificada;
    Doc(doc).TipoDocumento = c.tipo;
    Doc(doc).DocumentoAnulado = c.anulado;
    const std::vector<std::string> raw = doc.Raw();
    // Looks for the label alone, so the cases that expect nothing fail on any cancelled number,
    // whatever its form.
    EXPECT_EQ(Hay(raw, Conv("Anulación Doc.")), *c.raw != '\0');
    if (*c.raw) {
      EXPECT_TRUE(Hay(raw, Conv("Anulación Doc.") + c.raw));
    }
    EXPECT_EQ(Doc(doc).DocumentoAnulado, "0");
    // The raw rendering has just reset the number to "0", so it must be set again; otherwise the
    // OPOS rendering would have nothing to print.
    Doc(doc).DocumentoAnulado = c.anulado;
    const std::vector<std::string> opos = doc.Opos();
    EXPECT_EQ(Hay(opos, "Anula n Doc."), *c.opos != '\0');
    if (*c.opos) {
      EXPECT_TRUE(Hay(opos, "3#3#centrado#Anula n Doc. "s + c.opos));
    }
    EXPECT_EQ(Doc(doc).DocumentoAnulado, "0");
  }
}

// Zero days means no expiry, a sentence that only the raw rendering prints. With 15 days the date
// is counted from 15/12/26 and gives 30/dic/2026. A gift ticket silences the sentence but leaves
// the voucher flag on; on a plain ticket both are off.
TEST(CustomerDocumentStartTest, VoucherNoticesOfDeliveryNotes) {
  const struct {
    const char* nombre;
    const char* tipo;
    int16_t dias;
    bool regalo;
    const char* raw;   // "" for no expiry line
    const char* opos;  // "" for no expiry element
    bool vale;
  } casos[] = {
      {"no expiry", "A", 0, false, "Este Vale no tiene caducidad", "", true},
      {"15 days", "A", 15, false, "Este Vale caduca el mié 30/dic/2026",
       "1#3#centrado#Este Vale caduca el mié 30/dic/2026", true},
      {"gift ticket", "A", 15, true, "", "", true},
      {"ticket", "T", 15, false, "", "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DocumentoPrueba doc;
    // The gift text is configured in every case, so it is the added TICKET REGALO line, not the
    // setting, that has to silence the sentence.
    doc.p().Parte<AjustesParametrosGlobales>().TextoTicketRegalo = "Ticket regalo";
    Doc(doc).TipoDocumento = c.tipo;
    Textos(doc).DevolucionesDias = c.dias;
    doc.Lineas().push_back(DocumentoPrueba::Linea("Vale devolucion", 1, -3, "D"));
    if (c.regalo) doc.Lineas().push_back(DocumentoPrueba::Linea("TICKET REGALO", 1, 0));
    const std::vector<std::string> raw = doc.Raw();
    EXPECT_EQ(Hay(raw, "Este Vale"), *c.raw != '\0');
    if (*c.raw) {
      EXPECT_TRUE(Hay(raw, Conv(c.raw)));
    }
    EXPECT_EQ(Doc(doc).ImprimirCodigoBarrasVale, c.vale);
    const std::vector<std::string> opos = doc.Opos();
    EXPECT_EQ(Hay(opos, "Este Vale"), *c.opos != '\0');
    if (*c.opos) {
      EXPECT_TRUE(Hay(opos, Conv(c.opos)));
    }
    EXPECT_EQ(doc.Estado().vale_opos, c.vale);
    // Two of these rules are expected in all four cases, so they depend neither on the sentence
    // between them nor on the voucher flag.
    EXPECT_EQ(std::count(opos.begin(), opos.end(), "LINEA#4#centrado#-"), 2);
  }
}

// The three fixture lines earn 11 points. The expected totals add the line's amount times the last
// argument of Linea: 2 x 1 takes 11 to 13, and 1 x 5 takes it to 16, while a price of 0 adds
// nothing whatever the factor.
TEST(CustomerDocumentStartTest, WhichLinesPrintAndWhatTheyEarn) {
  const struct {
    const char* nombre;
    LineaPedido linea;
    bool platos_menu;
    const char* raw;  // the line's start, "" when not printed
    const char* tipo_despues;
    double puntos;  // earned by the three fixture lines and this one
  } casos[] = {
      {"menu dish at 0", DocumentoPrueba::Linea("Sopa", 1, 0, "P"), false, "", "P", 11},
      {"menu dish at 0 shown", DocumentoPrueba::Linea("Sopa", 1, 0, "P"), true, "1 Sopa", "PP", 11},
      {"priced menu dish", DocumentoPrueba::Linea("Postre", 1, 2, "P", 1), false, "1 Postre", "PP",
       13},
      {"W at 0", DocumentoPrueba::Linea("Nota", 1, 0, "W", 5), false, "", "W", 11},
      {"W priced", DocumentoPrueba::Linea("Suplemento", 1, 1, "W", 5), false, "1 Suplemento", "W",
       16},
      {"invitation", DocumentoPrueba::Linea("Invita.Chupito", 1, 0), false, "1 Chupito", "N", 11},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DocumentoPrueba doc;
    doc.p().Parte<AjustesCocinaEstacion>().ImprimirPlatosMenu = c.platos_menu;
    doc.Lineas().push_back(c.linea);
    const std::vector<std::string> raw = Recortadas(doc.Raw());
    const std::string descripcion = c.linea.Descripcion;
    // When the line must not print, the search uses its own description, because searching for the
    // empty string would succeed on any document.
    EXPECT_EQ(Hay(raw, *c.raw ? c.raw : descripcion.c_str()), *c.raw != '\0');
    // Element 0 is an empty entry and the fixture's lines take 1 to 3, so the added line is number
    // 4. A menu dish that prints changes from P to PP; one that is left out stays P, and W is not
    // changed.
    EXPECT_EQ(doc.Lineas()[4].TipoArticulo, c.tipo_despues);
    EXPECT_DOUBLE_EQ(doc.Estado().puntos, c.puntos);
  }
}

TEST(CustomerDocumentStartTest, ADocumentInPartsRoundsQuantitiesAndLeavesOutGroupSubtotals) {
  DocumentoPrueba doc;
  Textos(doc).ImprimirGrupo = true;
  std::vector<LineaPedido>& grupos = doc.p().Parte<GruposImpresionMemoria>().GruposImpresion;
  // As in the sale lines, the first entry is an empty one that does not print; Bebidas is the
  // first real group.
  grupos = {LineaPedido(), DocumentoPrueba::Linea("Bebidas", 2, 1.5)};
  // Only the quantity changes. The line keeps the amount it was built with (0.5 x 8 = 4,00), which
  // is why the OPOS element below still shows 4,00.
  doc.Lineas()[3].Cantidad = 0.3333;
  // The subtotal is 2 x 1.5 = 3,00, and the group's name is filled with underscores up to 20
  // characters.
  const std::string subtotal = "->Bebidas_____________3,00";
  EXPECT_TRUE(Hay(doc.Raw(), subtotal));
  EXPECT_TRUE(Hay(doc.Raw(), "0,3333 Vino"));
  // From here on the document is split, so the raw quantity falls from four decimals to two and
  // the group subtotals disappear from both renderings.
  Doc(doc).PartesDocumento = 3;
  const std::vector<std::string> raw = doc.Raw();
  EXPECT_FALSE(Hay(raw, "Bebidas"));
  EXPECT_TRUE(Hay(raw, "0,33 Vino"));
  const std::vector<std::string> opos = doc.Opos();
  EXPECT_FALSE(Hay(opos, "Bebidas"));
  EXPECT_TRUE(Hay(opos, "1#1#venta#0,333|Vino|4,00")) << "OPOS quantities are never rounded";
}

// A quantity has two decimals unless the third one is not zero: 0.125 shows as 0,125 but 0.5 as
// 0,50.
TEST(CustomerDocumentStartTest, OposQuantitiesShowTheThirdDecimalOnlyWhenItCounts) {
  DocumentoPrueba doc;
  doc.Lineas()[3] = DocumentoPrueba::Linea("Queso", 0.125, 16);
  doc.p().Parte<AjustesVenta>().ImprimePUnitario = true;
  const std::vector<std::string> opos = doc.Opos();
  EXPECT_TRUE(Hay(opos, "1#1#venta_punit#2,00|" + Conv("Caña") + "|1,50|3,00"));
  EXPECT_TRUE(Hay(opos, "1#1#venta_punit#1,00|" + Conv("Menú día") + "|12,00|12,00"));
  EXPECT_TRUE(Hay(opos, "1#1#venta_punit#0,125|Queso|16,00|2,00"));
  // The amount stays at 2,00 because it is kept in the line and not worked out again from the new
  // quantity.
  doc.Lineas()[3].Cantidad = 0.5;
  EXPECT_TRUE(Hay(doc.Opos(), "1#1#venta_punit#0,50|Queso|16,00|2,00"));
}

// The diners are shown for 4 but not for 1. When they are, they take the right-hand side and the
// operator moves to an element of its own with an empty left side; when they are not, the operator
// takes that place. With neither, the table is a plain left-aligned element.
TEST(CustomerDocumentStartTest, OposDinersAndOperatorElements) {
  const std::string mesa = "Mesa 5 en Salon ";
  const std::string atendido = "Atendido por " + Conv("Lucía Gómez");
  const struct {
    const char* comensales;
    bool atendido;
    std::vector<std::string> elementos;
  } casos[] = {
      {"4", true, {"2#1#completo#" + mesa + "|Comensales:4", "2#1#completo#|" + atendido}},
      {"4", false, {"2#1#completo#" + mesa + "|Comensales:4"}},
      {"1", true, {"2#1#completo#" + mesa + "|" + atendido}},
      {"1", false, {"2#1#izquierda#" + mesa}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.comensales) + (c.atendido ? " atendido" : ""));
    DocumentoPrueba doc;
    Doc(doc).ComensalesDocumento = c.comensales;
    doc.p().Parte<AjustesImpresion>().ImprimirAtendido = c.atendido;
    const std::vector<std::string> opos = doc.Opos();
    const auto titulo = std::find_if(opos.begin(), opos.end(), [](const std::string& l) {
      return l.starts_with("1#1#completo# Ticket");
    });
    ASSERT_NE(titulo, opos.end());
    // Copies as many elements as the case expects, so the comparison covers their order and their
    // exact text, including the blank after Salon.
    const std::vector<std::string> tras(titulo + 1, titulo + 1 + c.elementos.size());
    EXPECT_EQ(tras, c.elementos);
    // Without this check an extra table or operator element after the expected ones would go
    // unnoticed.
    EXPECT_FALSE((titulo + 1 + c.elementos.size())->starts_with("2#1#")) << "nothing more";
  }
}

TEST(CustomerDocumentStartTest, TheUnitPriceColumnIsTheRawDocumentsOwn) {
  DocumentoPrueba doc;
  EXPECT_TRUE(Hay(doc.Raw(), "Punit"));
  // Read after the raw rendering, which shows the unit price even with this setting off: the
  // setting must still be off, or the OPOS elements below would gain a price field.
  EXPECT_FALSE(doc.p().Parte<AjustesVenta>().ImprimePUnitario);
  const std::vector<std::string> opos = doc.Opos();
  EXPECT_TRUE(Hay(opos, "5#3#completo#Cant  Articulo|PVP"));
  EXPECT_TRUE(Hay(opos, "1#1#venta#2,00|" + Conv("Caña") + "|3,00"));
}

// The time is written into FechaDocumento itself. A second rendering of either kind therefore
// finds it already there and must not add it again.
TEST(CustomerDocumentStartTest, TheTimeIsAppendedToTheDateOnce) {
  DocumentoPrueba doc;
  Textos(doc).ImprimeHora = true;
  doc.Raw();
  EXPECT_EQ(Doc(doc).FechaDocumento, "15/12/26 10:30");
  const std::vector<std::string> copia = doc.Raw();
  EXPECT_EQ(Doc(doc).FechaDocumento, "15/12/26 10:30");
  EXPECT_TRUE(Hay(copia, " 15/12/26 10:30"));
  doc.Opos();
  EXPECT_EQ(Doc(doc).FechaDocumento, "15/12/26 10:30");
  Textos(doc).ImprimeHora = false;
  // With the setting off a new date must stay as it was given.
  Doc(doc).FechaDocumento = "16/12/26";
  doc.Raw();
  EXPECT_EQ(Doc(doc).FechaDocumento, "16/12/26");
}

// The usable width is the type's own width less the margin: 36 - 2 = 34. A width that is no number
// counts as 48, so an empty one with a margin of 4 gives 44; a margin that is no number counts as
// 0. Type Z takes the ticket's width.
TEST(CustomerDocumentStartTest, WidthAndMarginSettingsThatAreNoNumber) {
  const struct {
    const char* tipo;
    const char* ancho;
    const char* margen;
    int16_t util;
  } casos[] = {
      {"T", "40", "0", 40}, {"T", "x", "0", 48}, {"F", "36", "2", 34},
      {"A", "32", "?", 32}, {"A", "", "4", 44},  {"Z", "30", "0", 30},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.ancho + " " + c.margen);
    DocumentoPrueba doc;
    Doc(doc).TipoDocumento = c.tipo;
    AjustesImpresion& a = doc.p().Parte<AjustesImpresion>();
    // All three widths start at 99, so reading the setting of another type would give a result
    // that no case expects.
    a.PuertoTicketW = a.ImpresoraFacturaW = a.ImpresoraAlbaranesW = "99";
    // A reference is needed here: the assignment below has to reach the chosen setting and not a
    // copy of it.
    std::string& ancho = std::string(c.tipo) == "F"   ? a.ImpresoraFacturaW
                         : std::string(c.tipo) == "A" ? a.ImpresoraAlbaranesW
                                                      : a.PuertoTicketW;
    ancho = c.ancho;
    doc.p().Parte<VariablesArranque>().MargenIzquierdoTicket = c.margen;
    const std::vector<std::string> raw = doc.Raw();
    EXPECT_EQ(Doc(doc).AnchoUtilTicket, c.util);
    EXPECT_TRUE(Hay(raw, std::string(c.util, '-')));
    // The line above would also accept a longer rule, since it looks for a substring; refusing one
    // more dash fixes the exact length.
    EXPECT_FALSE(Hay(raw, std::string(c.util + 1, '-')));
  }
}

// The ticket of the fixture with points cards, observations and the time.
void Ticket(DocumentoPrueba& doc) {
  doc.p().Parte<AjustesVenta>().TarjetaPuntos = true;
  Textos(doc).ImprimeObserva = true;
  Textos(doc).ImprimeHora = true;
}

// An invoice at 40 characters after a margin of 2, with the logo, the
// operator column and the print groups (the second one empty).
void Factura(DocumentoPrueba& doc) {
  Doc(doc).TipoDocumento = "F";
  Doc(doc).CodigoDocumento = "FB";
  Doc(doc).NumeroDocumento = "7";
  AjustesImpresion& a = doc.p().Parte<AjustesImpresion>();
  // The margin counts as part of this width: 42 less 2 leaves the 40 characters of the expected
  // lines.
  a.ImpresoraFacturaW = "42";
  a.ImprimeLogo = true;
  doc.p().Parte<VariablesArranque>().MargenIzquierdoTicket = "2";
  doc.p().Parte<AjustesVenta>().ImprimePUnitario = true;
  Textos(doc).TickVerOpera = true;
  Textos(doc).ImprimirGrupo = true;
  // The subtotals are 2.5 x 2.8 = 7,00 and 12,00. Postres, with nothing sold, must not appear, and
  // the last name is longer than the 20 characters it may take, so it shows the cut.
  doc.p().Parte<GruposImpresionMemoria>().GruposImpresion = {
      LineaPedido(), DocumentoPrueba::Linea("Bebidas", 2.5, 2.8),
      DocumentoPrueba::Linea("Postres", 0, 0),
      DocumentoPrueba::Linea("Comida con nombre largo", 1, 12)};
}

// A delivery note at 36 characters that cancels another, with a returned
// voucher line, for a customer without a town; one diner.
void Albaran(DocumentoPrueba& doc) {
  Doc(doc).TipoDocumento = "A";
  Doc(doc).CodigoDocumento = "AC";
  Doc(doc).NumeroDocumento = "15";
  Doc(doc).DocumentoAnulado = "000009";
  Doc(doc).ComensalesDocumento = "1";
  doc.p().Parte<AjustesImpresion>().ImpresoraAlbaranesW = "36";
  doc.Lineas().push_back(DocumentoPrueba::Linea("Vale", 1, -3, "D"));
  // With both fields NULL the town line disappears, and the region follows the address directly.
  doc.base().Ejecuta("UPDATE Clientes SET poblacion = NULL, CodigoPostal = NULL");
}

// The fixture's ticket with points, observations and the time: raw over 48
// characters, and the same document as OPOS elements.
TEST(CustomerDocumentStartTest, TheTicketsFirstHalfLineByLine) {
  DocumentoPrueba raw;
  Ticket(raw);
  // The s suffix is essential: several lines contain a zero byte, and a plain literal turned into
  // a string would end there. The accented letters are single octal bytes, as Conv gives them,
  // such as \242 for ó.
  const std::vector<std::string> lineas = {
      "\033!\000"s,
      "\033!\024                    Casa Pepe                   \033!\000"s,
      "\033!\010                    CIF B999                    \033!\000"s,
      "                  Calle Sol 3                   "s,
      "------------------------------------------------"s,
      "Pe\244a \245u                                         "s,
      "B123                                            "s,
      "C/ Mayor 1                                      "s,
      "Le\242n  24001                                     "s,
      "Castilla                                        "s,
      "              Puntos Acumulados 120             "s,
      "      ** Saldo tarjeta prepago  12,50 ***       "s,
      "                  Llamar antes                  "s,
      "------------------------------------------------"s,
      "------------------------------------------------"s,
      ""s,
      "Ticket: A/42                      15/12/26 10:30"s,
      "Mesa 5 en Salon                     Comensales:4"s,
      "Atendido por Luc\241a G\242mez                        "s,
      "------------------------------------------------"s,
      "\033!\010Cant   Articulo         \033!\000\033!\010       Punit\033!\000\033!\010         PVP\033!\000"s,
      "------------------------------------------------"s,
      "2 Ca\244a                          1,50        3,00"s,
      "1 Men\243 d\241a                     12,00       12,00"s,
      "0,5 Vino                        8,00        4,00"s,
      "------------------------------------------------"s,
  };
  // The lines are compared untrimmed, so padding, escape sequences, order and count all have to
  // match.
  EXPECT_EQ(raw.Raw(), lineas);
  // A second document, because the first one now has the time in its date; this way the OPOS
  // rendering has to add it by itself.
  DocumentoPrueba opos;
  Ticket(opos);
  const std::vector<std::string> elementos = {
      "1#4#centrado#Casa Pepe"s,
      "1#3#centrado#CIF B999"s,
      "1#1#centrado#Calle Sol 3"s,
      "LINEA#1#centrado#-"s,
      "1#3#centrado#Pe\244a \245u"s,
      "1#1#izquierda#B123"s,
      "2#1#izquierda#C/ Mayor 1"s,
      "2#1#izquierda#Le\242n  24001"s,
      "2#1#izquierda#Castilla"s,
      "2#1#izquierda#Puntos Acumulados 120"s,
      "2#1#izquierda#** Saldo tarjeta prepago  12,50 ***"s,
      "2#1#izquierda#Llamar antes"s,
      "LINEA#1#centrado#-"s,
      "1#1#completo# Ticket: A/42|15/12/26 10:30"s,
      "2#1#completo#Mesa 5 en Salon |Comensales:4"s,
      "2#1#completo#|Atendido por Luc\241a G\242mez"s,
      "5#3#completo#Cant  Articulo|PVP"s,
      "2#1#izquierda#"s,
      "1#1#venta#2,00|Ca\244a|3,00"s,
      "1#1#venta#1,00|Men\243 d\241a|12,00"s,
      "1#1#venta#0,50|Vino|4,00"s,
      "LINEA#1#centrado#-"s,
  };
  EXPECT_EQ(opos.Opos(), elementos);
}

// An invoice over its own width after the margin, with the logo, the operator
// column, the unit price in both renderings and the group subtotals.
TEST(CustomerDocumentStartTest, AnInvoiceAtItsOwnWidthWithLogoOperatorsAndGroups) {
  DocumentoPrueba raw;
  Factura(raw);
  // The margin's two blanks come before the escape sequences and the text, but the rules start at
  // the first column. Centring is worked out over the 40 usable characters and the margin is added
  // afterwards.
  const std::vector<std::string> lineas = {
      "\033!\000"s,
      "\034p\001\000"s,
      "  \033!\024                Casa Pepe               \033!\000"s,
      "  \033!\010                CIF B999                \033!\000"s,
      "                Calle Sol 3               "s,
      "----------------------------------------"s,
      "  Pe\244a \245u                                 "s,
      "  B123                                    "s,
      "  C/ Mayor 1                              "s,
      "  Le\242n  24001                             "s,
      "  Castilla                                "s,
      "----------------------------------------"s,
      "----------------------------------------"s,
      ""s,
      "  Factura: B/7                    15/12/26"s,
      "  Mesa 5 en Salon             Comensales:4"s,
      "  Atendido por Luc\241a G\242mez                "s,
      "----------------------------------------"s,
      "  \033!\010Oper Cant   Articulo\033!\000\033!\010     Punit\033!\000\033!\010       PVP\033!\000"s,
      "----------------------------------------"s,
      "  LUC   2 Ca\244a              1,50      3,00"s,
      "  LUC   1 Men\243 d\241a         12,00     12,00"s,
      "  LUC 0,5 Vino              8,00      4,00"s,
      ""s,
      ""s,
      "  \033!\010->Bebidas_____________7,00              \033!\000"s,
      "  \033!\010->Comida con nombre la12,00             \033!\000"s,
      "----------------------------------------"s,
  };
  EXPECT_EQ(raw.Raw(), lineas);
  DocumentoPrueba opos;
  Factura(opos);
  // The OPOS job has no margin and no operator column, and its subtotals lack the arrow; the unit
  // price appears because Factura turns its setting on.
  const std::vector<std::string> elementos = {
      "LOGO#1#centrado#-"s,
      "1#4#centrado#Casa Pepe"s,
      "1#3#centrado#CIF B999"s,
      "1#1#centrado#Calle Sol 3"s,
      "LINEA#1#centrado#-"s,
      "1#3#centrado#Pe\244a \245u"s,
      "1#1#izquierda#B123"s,
      "2#1#izquierda#C/ Mayor 1"s,
      "2#1#izquierda#Le\242n  24001"s,
      "2#1#izquierda#Castilla"s,
      "LINEA#1#centrado#-"s,
      "1#1#completo# Factura: B/7|15/12/26"s,
      "2#1#completo#Mesa 5 en Salon |Comensales:4"s,
      "2#1#completo#|Atendido por Luc\241a G\242mez"s,
      "5#3#completo#Cant  Articulo|P unit   PVP"s,
      "2#1#izquierda#"s,
      "1#1#venta_punit#2,00|Ca\244a|1,50|3,00"s,
      "1#1#venta_punit#1,00|Men\243 d\241a|12,00|12,00"s,
      "1#1#venta_punit#0,50|Vino|8,00|4,00"s,
      "1#1#izquierda#"s,
      "1#1#izquierda#"s,
      "2#1#izquierda#Bebidas_____________7,00"s,
      "2#1#izquierda#Comida con nombre la12,00"s,
      "LINEA#1#centrado#-"s,
  };
  EXPECT_EQ(opos.Opos(), elementos);
}

// A delivery note: the raw rendering leaves the cancelled number out, the
// OPOS one prints it; both print the voucher's expiry.
TEST(CustomerDocumentStartTest, ADeliveryNoteWithAVoucherThatCancelsAnother) {
  DocumentoPrueba raw;
  Albaran(raw);
  // Albaran does not set the number of days, so the expiry of 30/dic/2026, 15 days after the
  // document's date, rests on the fixture's own value.
  const std::vector<std::string> lineas = {
      "\033!\000"s,
      "\033!\024              Casa Pepe             \033!\000"s,
      "\033!\010              CIF B999              \033!\000"s,
      "            Calle Sol 3             "s,
      "------------------------------------"s,
      "Pe\244a \245u                             "s,
      "B123                                "s,
      "C/ Mayor 1                          "s,
      "Castilla                            "s,
      "------------------------------------"s,
      "------------------------------------"s,
      ""s,
      "Albaran: C/15               15/12/26"s,
      "Mesa 5 en Salon                     "s,
      "Atendido por Luc\241a G\242mez            "s,
      "------------------------------------"s,
      "\033!\010Este Vale caduca el mi\202 30/dic/2026 \033!\000"s,
      "------------------------------------"s,
      "------------------------------------"s,
      "\033!\010Cant   Articulo   \033!\000\033!\010    Punit\033!\000\033!\010      PVP\033!\000"s,
      "------------------------------------"s,
      "2 Ca\244a                 1,50     3,00"s,
      "1 Men\243 d\241a            12,00    12,00"s,
      "0,5 Vino               8,00     4,00"s,
      "1 Vale                -3,00    -3,00"s,
      "------------------------------------"s,
  };
  EXPECT_EQ(raw.Raw(), lineas);
  DocumentoPrueba opos;
  Albaran(opos);
  // The cancelled number and the voucher's expiry stand between their own pair of rules, so four
  // LINEA#4 elements are expected here.
  const std::vector<std::string> elementos = {
      "1#4#centrado#Casa Pepe"s,
      "1#3#centrado#CIF B999"s,
      "1#1#centrado#Calle Sol 3"s,
      "LINEA#1#centrado#-"s,
      "1#3#centrado#Pe\244a \245u"s,
      "1#1#izquierda#B123"s,
      "2#1#izquierda#C/ Mayor 1"s,
      "2#1#izquierda#Castilla"s,
      "LINEA#1#centrado#-"s,
      "1#1#completo# Albaran: C/15|15/12/26"s,
      "2#1#completo#Mesa 5 en Salon |Atendido por Luc\241a G\242mez"s,
      "LINEA#4#centrado#-"s,
      "3#3#centrado#Anula n Doc. 000009"s,
      "LINEA#4#centrado#-"s,
      "LINEA#4#centrado#-"s,
      "1#3#centrado#Este Vale caduca el mi\202 30/dic/2026"s,
      "LINEA#4#centrado#-"s,
      "5#3#completo#Cant  Articulo|PVP"s,
      "2#1#izquierda#"s,
      "1#1#venta#2,00|Ca\244a|3,00"s,
      "1#1#venta#1,00|Men\243 d\241a|12,00"s,
      "1#1#venta#0,50|Vino|4,00"s,
      "1#1#venta#1,00|Vale|-3,00"s,
      "LINEA#1#centrado#-"s,
  };
  EXPECT_EQ(opos.Opos(), elementos);
}

TEST(CustomerDocumentStartTest, InvitationsAndTimeLinesTakeTheirOwnTexts) {
  DocumentoPrueba doc;
  doc.p().Parte<AjustesTarifasArticulos>().ConceptoTiempo = "Tiempo de mesa";
  // The list is replaced whole, so it has to supply the empty first element again. The invitation
  // is recognised by the start of its description, and the second line takes the text of
  // ConceptoTiempo in place of Billar.
  doc.Lineas() = {LineaPedido(), DocumentoPrueba::Linea("Invita.Chupito", 2, 0),
                  DocumentoPrueba::Linea("Billar", 1, 4.5, "A")};
  const std::vector<std::string> raw = Recortadas(doc.Raw());
  // The raw line moves the word Invita. from the description to the amount column; the OPOS
  // element keeps it in the description as well.
  EXPECT_TRUE(Hay(raw, "2 Chupito                       0,00     Invita."));
  EXPECT_TRUE(Hay(raw, "1 Tiempo de mesa                4,50        4,50"));
  EXPECT_FALSE(Hay(raw, "Billar"));
  const std::vector<std::string> opos = doc.Opos();
  EXPECT_TRUE(Hay(opos, "1#1#venta#2,00|Invita.Chupito|Invita."));
  EXPECT_TRUE(Hay(opos, "1#1#venta#1,00|Tiempo de mesa|4,50"));
}

TEST(CustomerDocumentStartTest, HeaderRowsOfTheTablesServicePlace) {
  DocumentoPrueba doc;
  TextosTicket& textos = doc.p().Parte<TextosTicket>();
  auto fila = [](const char* lugar, const char* texto, bool expandido, bool negrita) {
    LineaCabeceraTicket l;
    l.CodigoLugar = lugar;
    l.Texto = texto;
    l.Expandido = expandido;
    l.Negrita = negrita;
    return l;
  };
  // Only the rows with the place code of the fixture's table, S, may print. The T row and the
  // empty one are there to be skipped, and the blanks around Terraza Sur to be trimmed.
  textos.LineasCabeceraLugar = {fila("S", " Terraza Sur ", false, true),
                                fila("T", "Otra", true, false), fila("S", "Salón", false, false),
                                LineaCabeceraTicket()};
  const std::vector<std::string> sin = doc.Raw();
  EXPECT_FALSE(Hay(sin, "Terraza Sur")) << "only with HayLineasCabeceraLugar";
  textos.HayLineasCabeceraLugar = true;
  const std::vector<std::string> raw = doc.Raw();
  ASSERT_GT(raw.size(), 6u);
  // Four lines come before this one: the initial sequence, the name, the tax id and the street.
  // The 11 characters leave 37 blanks; half of that is 18.5, and 18 go to the left.
  EXPECT_EQ(raw[4], "\033!\010"s + std::string(18, ' ') + "Terraza Sur" + std::string(19, ' ') +
                        "\033!\000"s);
  // Five characters leave 43 blanks, and here 22 go to the left: halves are rounded to the even
  // number, so 21.5 goes up while the 18.5 above went down.
  EXPECT_EQ(raw[5], std::string(22, ' ') + "Sal" + Conv("ó") + "n" + std::string(21, ' '));
  EXPECT_EQ(raw[6], std::string(48, '-'));
  const std::vector<std::string> opos = doc.Opos();
  ASSERT_GT(opos.size(), 5u);
  // One place earlier than in the raw document, because the element list has no initial sequence.
  EXPECT_EQ(opos[3], "1#3#centrado#Terraza Sur");
  EXPECT_EQ(opos[4], "1#1#centrado#Sal" + Conv("ó") + "n");
  EXPECT_EQ(opos[5], "LINEA#1#centrado#-");
}

TEST(CustomerDocumentStartTest, TheOrderBlockPrintsOnTheDefaultTableOrBeforeSettling) {
  const struct {
    const char* nombre;
    bool mesa_defecto;
    bool pre;
    bool pedido;
  } casos[] = {
      {"another table", false, false, false},
      {"default table", true, false, true},
      {"pre-bill", false, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DocumentoPrueba doc;
    doc.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    doc.base().Ejecuta("UPDATE DefMesas SET NPedido = '17' WHERE nMesa = 5");
    // The fixture's table is number 5, so this alone makes it the default one and brings in the
    // order block without a pre-bill.
    if (c.mesa_defecto) doc.p().Parte<AjustesVenta>().MesaDefecto = "5";
    const std::vector<std::string> raw = doc.Raw(c.pre);
    EXPECT_EQ(Hay(raw, Conv("Nº PEDIDO 17")), c.pedido);
    EXPECT_FALSE(Hay(raw, "En SALA")) << "not the customer-orders table";
    EXPECT_EQ(Hay(doc.Opos(c.pre), "1#3#centrado#pedido: 17"), c.pedido);
  }
  // A fresh document without the update of DefMesas: its order number is 0, and even a pre-bill
  // then prints no order block.
  DocumentoPrueba doc;
  doc.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  EXPECT_FALSE(Hay(doc.Raw(true), "PEDIDO")) << "order number 0";
}

TEST(CustomerDocumentStartTest, TheOposJobIsNamedAndWrittenEvenWhenTheAgentReportsAnError) {
  DocumentoPrueba doc;
  const std::string carpeta = doc.base().prueba().Fichero("errores");
  std::filesystem::create_directories(carpeta);
  // An empty file is enough for the error to be reported. The folder must exist first, and both
  // must be in place before the rendering that looks for them.
  EscribirTodo(carpeta + "/error.txt", "");
  doc.p().Parte<MapaImpresoras>().CarpetaErrorOpos = carpeta;
  const std::vector<std::string> opos = doc.Opos();
  EXPECT_TRUE(doc.Estado().fichero_opos.starts_with("Ticket_opos_"));
  EXPECT_TRUE(doc.Estado().fichero_opos.ends_with(".txt"));
  // The first and last elements are the usual ones, so the job was written in full in spite of the
  // error message.
  EXPECT_EQ(opos.front(), "1#4#centrado#Casa Pepe");
  EXPECT_EQ(opos.back(), "LINEA#1#centrado#-");
  EXPECT_EQ(doc.base().Mensajes().back(), "Hay un error en la impresora. CAJA_OPOS");
  // No raw rendering has run on this document, so the width is still at its initial 0.
  EXPECT_EQ(doc.p().Parte<DocumentoImpresion>().AnchoUtilTicket, 0) << "OPOS leaves the width";
}

}  // namespace
