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
