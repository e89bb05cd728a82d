// The letters a restaurant types, on the paper of every ticket-printer
// model and route, read at the table the printer is in: table 0, where an
// ESC/POS printer starts, and page 858, where a printer may be set by its
// own settings. Each letter prints as itself, or as its plain letter where
// the table lacks it; the euro sign as the installation's euro bytes say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/documento_prueba.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/lector_escpos.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

constexpr char kLetras[] = "Á É Í Ó Ú Ñ Ü á é í ó ú ñ ü ç º ª « » € —";
// Table 0 has no capital Á, Í, Ó or Ú.
constexpr char kPapel[] = "A É I O U Ñ Ü á é í ó ú ñ ü ç º ª « » € -";
// The OPOS document's euro bytes begin with a blank.
constexpr char kPapelOpos[] = "A É I O U Ñ Ü á é í ó ú ñ ü ç º ª « »  € -";

constexpr const char* kModelos[] = {"EPSON",  "SINCORTE", "SINCORTEPARCIAL", "TMT70", "SEIKO",
                                    "CUSTON", "TOSHIBA",  "TMT88V",          "TMT20"};

// The letters as plain and as converted text, in one line.
TextoTicket Linea() {
  return TextoTicket::Texto(kLetras) + TextoTicket::Texto(" / ") + TextoTicket::Acentos(kLetras);
}

size_t Veces(const std::string& papel, const std::string& texto) {
  size_t n = 0;
  for (size_t i = papel.find(texto); i != std::string::npos; i = papel.find(texto, i + 1)) ++n;
  return n;
}

// The paper of a job read at table 0 and at page 858.
void LeeComoTecleado(const std::string& bytes, const std::string& papel, size_t veces) {
  for (int tabla : {0, 19}) {
    SCOPED_TRACE(tabla);
    const std::string leido = LeeTrabajoEscPos(bytes, tabla);
    EXPECT_EQ(Veces(leido, papel), veces) << leido;
    EXPECT_EQ(leido.find("\uFFFD"), std::string::npos) << leido;
  }
}

TEST(LetrasPapelTest, EveryModelAndRoutePrintsTheLettersAsTyped) {
  for (const char* modelo : kModelos) {
    SCOPED_TRACE(modelo);
    ImpresoraPrueba impresora;
    Programa& p = impresora.p();
    impresora.Modelo(modelo);
    {
      SCOPED_TRACE("puerto");
      TrabajoPuerto puerto(p, "COM3");
      puerto.EscribeLinea(Linea());
      CortarPapelPuerto(puerto);
      puerto.Cerrar();
      LeeComoTecleado(LeerTodo(impresora.puerto()), kPapel, 2);
    }
    {
      SCOPED_TRACE("cola");
      TrabajoSpooler trabajo(p, "TICKET1");
      EscribirLineaHibrido(trabajo.Estado(), Linea());
      CortarPapelHibrido(trabajo.Estado());
      trabajo.Cerrar();
      ASSERT_EQ(impresora.Trabajos().size(), 1u);
      LeeComoTecleado(impresora.Trabajos()[0], kPapel, 2);
    }
    {
      SCOPED_TRACE("opos");
      EscribirLineaOpos(p, "letras.txt", 1, 1, 1, Linea());
      EscribirLineaOpos(p, "letras.txt", 2, 1, 2, std::string(kLetras));
      LeeComoTecleado(LeerTodo(impresora.prueba().Fichero("letras.txt")), kPapelOpos, 3);
    }
  }
}

TEST(LetrasPapelTest, TheTextAfterAnyEuroSignPrintsInTheTableItIsWrittenFor) {
  const struct {
    const char* pagina;
    const char* papel;
  } casos[] = {
      {"1", kPapel},
      // The currency's own text: the table has no euro sign.
      {"9", "A É I O U Ñ Ü á é í ó ú ñ ü ç º ª « » EUR -"},
      {"0", "A É I O U Ñ Ü á é í ó ú ñ ü ç º ª « »  -"},
      // An installation's own codes, in page 858 and in Windows-1252.
      {"27,116,19,213", kPapel},
      {"27,116,16,128", kPapel},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagina);
    ImpresoraPrueba impresora;
    Programa& p = impresora.p();
    p.Parte<AjustesImpresion>().PaginaCodigoEuro = c.pagina;
    TrabajoPuerto puerto(p, "COM3");
    puerto.EscribeLinea(Linea());
    puerto.Cerrar();
    LeeComoTecleado(LeerTodo(impresora.puerto()), c.papel, 2);
  }
}

// A row keeps the columns its layout counted when a sign prints as more
// letters: they take the blanks of the row, nearest after the sign first,
// each run keeping one; a row with none to give prints them whole.
TEST(LetrasPapelTest, ASignWrittenAsMoreLettersTakesTheBlanksOfItsRow) {
  using T = TextoTicket;
  const std::string euro_texto = "EUR";
  const std::string euro_simbolo("\x1bt\x13\xd5\x1bt\x00", 7);
  const struct {
    const char* nombre;
    TextoTicket fila;
    std::string euro;
    std::string bytes;
  } casos[] = {
      {"the padding after it", T::Texto("Caña®       2,50"), euro_texto,
       "Ca\xA4"
       "a(R)     2,50"},
      {"the padding before an amount at the end", T::Texto("Total     2,50 €"), euro_texto,
       "Total   2,50 EUR"},
      {"two signs", T::Texto("©™      x"), euro_texto, "(C)TM   x"},
      {"a run keeps one blank", T::Texto("A®  B"), euro_texto, "A(R) B"},
      {"a text not laid out", T::Texto("Caña® 2,50"), euro_texto,
       "Ca\xA4"
       "a(R) 2,50"},
      {"a euro of one glyph", T::Texto("Total   2,50 €"), euro_simbolo,
       "Total   2,50 " + euro_simbolo},
      {"across styles", T::Texto("Té®") + ModoImpresion(8) + T::Texto("    1"), euro_texto,
       "T\x82(R)\x1b!\x08  1"},
      {"not from the next row", T::Texto("a®") + T::Control("\r\n") + T::Texto("b      c"),
       euro_texto, "a(R)\r\nb      c"},
      {"never from control bytes", T::Texto("x®") + T::Control("    "), euro_texto, "x(R)    "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(c.fila.Bytes(c.euro), c.bytes);
  }
}

// Before a layout counts its characters, the text takes the letters the
// paper will print, the euro as the printer's euro bytes print it.
TEST(LetrasPapelTest, ALayoutCountsTheLettersThePaperPrints) {
  const struct {
    const char* pagina;
    const char* tipo_moneda;
    const char* euro;
  } monedas[] = {
      {"1", "", "€"}, {"27,116,19,213", "", "€"}, {"9", "", "EUR"},
      {"0", "", ""},  {"9", "SOL", " "},
  };
  for (const auto& m : monedas) {
    SCOPED_TRACE(std::string(m.pagina) + m.tipo_moneda);
    AjustesBytesTicket a;
    a.PaginaCodigoEuro = m.pagina;
    a.TipoMoneda = m.tipo_moneda;
    EXPECT_EQ(EuroEnLetras(a), m.euro);
  }
  EXPECT_EQ(LetrasImpresora("Caña® ©™ 5 € Œ", "EUR"), "Caña(R) (C)TM 5 EUR OE");
  EXPECT_EQ(LetrasImpresora("5 €"), "5 €");
  EXPECT_EQ(LetrasImpresora("a\xE2\x82"
                            "b"),
            "a??b");
  EXPECT_EQ(CampoImpresora("Té®", 6), "Té(R) ");
  EXPECT_EQ(CampoImpresora("Té® €", 6, "EUR"), "Té(R) ");
  EXPECT_EQ(CampoImpresora("Té", -1), "");
}

TEST(LetrasPapelTest, TheOposTotalsEuroLeavesTheTableForTheTextAfterIt) {
  AjustesBytesTicket a;
  const std::string bytes = "Total 5,00" + EuroOpos(a) + TextoTicket::Texto(kLetras).Bytes("");
  for (int tabla : {0, 19}) {
    EXPECT_EQ(LeeTrabajoEscPos(bytes, tabla),
              "Total 5,00 €A É I O U Ñ Ü á é í ó ú ñ ü ç º ª « »  -");
  }
  a.TipoMoneda = "SOL";
  EXPECT_EQ(EuroOpos(a), " ");
}

}  // namespace

namespace {

// The customer document of every model, raw and as an OPOS job: its place,
// table, operator, customer and article named with the letters.
TEST(LetrasPapelTest, TheCustomerDocumentOfEveryModelPrintsItsNamesAsTyped) {
  const struct {
    const char* tecleado;
    const char* papel;
  } nombres[] = {
      {"JARDÍN Ñ", "JARDIN Ñ"},         {"Mesa º ª « »", "Mesa º ª « »"}, {"Úrsula Ü", "Ursula Ü"},
      {"Peña Ávila ç", "Peña Avila ç"}, {"ÁÉÍÓÚ ñü —", "AÉIOU ñü -"},
  };
  for (const char* modelo : kModelos) {
    SCOPED_TRACE(modelo);
    DocumentoPrueba t;
    t.p().Parte<AjustesImpresion>().ImpresoraTicket = modelo;
    t.base().Ejecuta(std::string("UPDATE LugaresServicios SET Nombre = '") + nombres[0].tecleado +
                     "' WHERE Codigo = 'S'");
    t.base().Ejecuta(std::string("UPDATE DefMesas SET Descripcion = '") + nombres[1].tecleado +
                     "' WHERE nMesa = 5");
    t.base().Ejecuta(std::string("UPDATE Operadores SET Nombre = '") + nombres[2].tecleado +
                     "' WHERE Codigo = '3'");
    t.base().Ejecuta(std::string("UPDATE Clientes SET Nombre = '") + nombres[3].tecleado +
                     "' WHERE CodInterno = '7'");
    CargaMesas(t.p());
    t.Lineas()[2].Descripcion = nombres[4].tecleado;
    for (bool opos : {false, true}) {
      SCOPED_TRACE(opos ? "opos" : "cola");
      std::string bytes;
      for (const std::string& l : opos ? t.Opos() : t.Raw()) bytes += l + "\n";
      for (int tabla : {0, 19}) {
        SCOPED_TRACE(tabla);
        const std::string papel = LeeTrabajoEscPos(bytes, tabla);
        for (const auto& n : nombres) {
          EXPECT_NE(papel.find(n.papel), std::string::npos) << n.tecleado << "\n" << papel;
        }
      }
    }
  }
}

}  // namespace
