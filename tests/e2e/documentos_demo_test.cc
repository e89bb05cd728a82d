// The demo's customer documents as a restaurant first sees them, printed
// by the real program's print station from other terminals' orders: the
// bill and the ticket on the 80 mm page printer the demo's ticket-sized
// layout serves, the delivery note there too, the invoice on the A4 sheets
// of the invoice printer and its copy for e-mail on the PDF printer, each
// read back with pdftotext: the business, every line with its price, a
// base and a VAT row per rate, the total and the payment form's
// description. On the demo's own ticket printer, the raw queue, the ticket
// names its payment form too; and the demo's main courses ask for their
// modifiers.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A beer at 10 % and a T-shirt at 21 % put on the table by another till,
// 17,20 in all: bases 2,00 and 12,40, VAT 0,20 and 2,60.
void CanaYCamiseta(InstalacionReal& inst, int mesa) {
  const std::string m = "'" + std::to_string(mesa) + "', '1', ";
  const std::string resto = ", '1', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 'N', ";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES (" +
      m + "'401', 'Caña', 1, 2.2, 2.2, '0', 'BARRA', '04'" + resto + "10), (" + m +
      "'501', 'Camiseta de la casa', 1, 15, 15, '0', '', '05'" + resto +
      "21); UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1', Comensales = 2 "
      "WHERE nMesa = " +
      std::to_string(mesa) + ";");
}

// A close order of till 1 for every line of the table, as document `tipo`
// paid by `forma`, charged to `cliente`.
void Cierre(InstalacionReal& inst, int mesa, const std::string& tipo, const std::string& forma,
            const std::string& cliente) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 1, '" + forma + "', '" + forma + "', '', '" + tipo +
      "', '', '" + cliente + "', '')");
}

// Today as the documents print it, "dd/mm/yy".
std::string Hoy() {
  const std::time_t ahora = std::time(nullptr);
  std::tm t{};
  localtime_r(&ahora, &t);
  char texto[16];
  std::strftime(texto, sizeof texto, "%d/%m/%y", &t);
  return texto;
}

// The page size pdfinfo gives the PDF's first page, "<w> x <h> pts".
std::string Tamano(const fs::path& pdf) {
  const std::string info = EjecutaPrograma({"pdfinfo", pdf.string()}, 30).texto;
  const size_t en = info.find("Page size:");
  if (en == std::string::npos) return info;
  const size_t desde = info.find_first_not_of(' ', en + 10);
  return info.substr(desde, info.find(" pts", desde) + 4 - desde);
}

// Each text is one line of the document, in this order (other lines may
// come between them).
void TieneEnOrden(const std::vector<std::string>& lineas, const std::vector<std::string>& textos,
                  const std::string& texto) {
  size_t desde = 0;
  for (const std::string& t : textos) {
    size_t i = desde;
    while (i < lineas.size() && lineas[i] != t) ++i;
    ASSERT_LT(i, lineas.size()) << "no line \"" << t << "\" after line " << desde << " in\n"
                                << texto;
    desde = i + 1;
  }
}

// The business heads the ticket-sized documents, each of its lines
// centred on a line of its own.
const std::vector<std::string> kNegocio = {"RESTAURANTE DEMO", "Calle Mayor, 1", "NIF B00000000"};
// The ticket-sized documents' lines and totals: the base rows of the two
// rates, then their VAT rows.
const std::vector<std::string> kCuerpoTicket = {"1 Caña 2,20", "1 Camiseta de la casa 15,00",
                                                "TOTAL 17,20", "Base 2,00",
                                                "12,40",       "IVA 0,20 al 10%",
                                                "2,60 al 21%"};

std::vector<std::string> Mas(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DocumentosDemo, EveryDocumentShowsTheBusinessItsPricesVatPerRateTotalAndPayment) {
  InstalacionReal inst;
  // The bill and the ticket on the demo's 80 mm page printer, whose
  // documents are PDF files a person can open.
  ParametroLocal(inst, "PUERTOTICKET", "MOSTRADOR");
  for (int mesa : {5, 6, 7, 8}) CanaYCamiseta(inst, mesa);
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, operador) VALUES "
      "(5, 0, 1, 1, '')");
  Cierre(inst, 6, "T", "CON", "0");
  Cierre(inst, 7, "A", "CON", "0001");
  Cierre(inst, 8, "F", "TAR", "0001");
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");

  // The bill, the ticket and the delivery note on the 80 mm roll.
  const std::vector<fs::path> rollo = Comandas(inst, "MOSTRADOR");
  ASSERT_EQ(rollo.size(), 3u) << ::testing::PrintToString(inst.Log());
  const std::vector<std::string> textos = TextosPdf(rollo);
  ASSERT_EQ(textos.size(), 3u);
  struct Caso {
    const char* documento;
    std::vector<std::string> cabecera;  // under the business
    std::string pago;                   // the footer's payment line
  };
  const std::vector<Caso> casos = {
      {"bill", {"BORRADOR", "Mesa 5 en SALON", "Le atendió: ANA"}, "Pendiente de pago"},
      {"ticket", {"Ticket: A/1", "Mesa 6 en SALON", "Le atendió: ANA"}, "EFECTIVO"},
      {"delivery note",
       {"Albaran: A/1", "Mesa 7 en SALON", "Le atendió: ANA", "Cliente: Cliente habitual"},
       "Albaran"}};
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos[i].documento);
    const std::vector<std::string> lineas = LineasDe(textos[i]);
    TieneEnOrden(lineas,
                 Mas(Mas(Mas(kNegocio, casos[i].cabecera), kCuerpoTicket),
                     {casos[i].pago, "Gracias por su visita"}),
                 textos[i]);
    EXPECT_FALSE(Contiene(lineas, "CON")) << textos[i];
    EXPECT_EQ(Tamano(rollo[i]).substr(0, 9), "226.772 x") << Tamano(rollo[i]);
  }

  // The invoice on an A4 sheet: the business beside the customer's box,
  // the document, the lines with price and amount, and the footer.
  const std::vector<fs::path> facturas = Comandas(inst, "FACTURAS");
  ASSERT_EQ(facturas.size(), 1u) << ::testing::PrintToString(inst.Log());
  EXPECT_EQ(Tamano(facturas[0]), "595.276 x 841.89 pts");
  const std::string factura = TextoPdf(facturas[0]);
  const std::vector<std::string> pie = {
      "1 Caña 2,20 2,20",           "1 Camiseta de la casa 15,00 15,00",
      "TARJETA Base imponible IVA", "2,00 0,20 al 10%",
      "12,40 2,60 al 21%",          "TOTAL 17,20"};
  TieneEnOrden(LineasDe(factura),
               Mas({"RESTAURANTE DEMO Cliente: Cliente habitual",
                    "Calle Mayor, 1 - NIF B00000000 Dirección: Plaza del Sol, 3",
                    "Población: Madrid (Madrid)", "NIF: 12345678Z",
                    "Número Factura A 1 Le atendió: ANA", "Fecha: " + Hoy() + " Comensales: 2",
                    "Mesa 8 en SALON", "Cant. Descripción Precio Importe"},
                   Mas(pie, {"Gracias por su visita"})),
               factura);

  // A copy for e-mail is made only for a document with an address, which
  // no close order gives: the PDF printer, set, holds nothing.
  EXPECT_TRUE(Comandas(inst, "PDF").empty()) << ::testing::PrintToString(inst.Log());
}

TEST(DocumentosDemo, OnTheRawQueueTheTicketNamesItsPaymentFormAndItsRates) {
  InstalacionReal inst;
  CanaYCamiseta(inst, 6);
  Cierre(inst, 6, "T", "TAR", "0");
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u) << ::testing::PrintToString(inst.Log());
  const std::string& t = tickets[0];
  for (const char* texto :
       {"RESTAURANTE DEMO", "Ticket: A/1",
        "1 Ca\xA4"
        "a",
        "TARJETA         ", "17,20", "Base            2,00\r\nIVA 10%         0,20\r\n",
        "Base           12,40\r\nIVA 21%         2,60\r\n"}) {
    EXPECT_NE(t.find(texto), std::string::npos) << texto << "\n" << t;
  }
  EXPECT_EQ(t.find("TAR "), std::string::npos) << t;
}

TEST(DocumentosDemo, TheMainCoursesAskForTheirModifiers) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  constexpr char kCalificadores[] = "FrmCalificadores";
  for (const auto& [codigo, articulo, calificador, fila] :
       std::vector<std::tuple<std::string, std::string, std::string, size_t>>{
           {"202", "Entrecot", "Al punto", 1}, {"203", "Merluza a la plancha", "Sin sal", 2}}) {
    SCOPED_TRACE(articulo);
    auto [tecleado, tras] = web.TecleaCodigo(codigo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
    ASSERT_TRUE(PuertaWeb::Visible(tras, kCalificadores)) << tras.dump();
    EXPECT_EQ(PuertaWeb::Teclas(tras, kCalificadores, "BtCalificador"),
              (std::set<std::string>{"Poco hecho", "Al punto", "Muy hecho", "Sin sal"}));
    const std::optional<int> tecla =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kCalificadores), "BtCalificador", calificador);
    ASSERT_TRUE(tecla.has_value()) << tras.dump();
    auto [pulsado, elegido] = web.Pulsa(kCalificadores, "BtCalificador", *tecla);
    ASSERT_EQ(pulsado, 200) << elegido.dump();
    auto [aceptado, fin] = web.Pulsa(kCalificadores, "CmdAceptar");
    ASSERT_EQ(aceptado, 200) << fin.dump();
    EXPECT_FALSE(PuertaWeb::Visible(fin, kCalificadores));
    const Json tras_linea =
        web.EsperaEstado([&, f = fila, a = articulo](
                             const Json& e) { return PuertaWeb::CeldaRejilla(e, f, 1) == a; },
                         seconds(20));
    EXPECT_EQ(PuertaWeb::CeldaRejilla(tras_linea, fila, 1), articulo);
  }
  EXPECT_EQ(inst.Sql("SELECT c.Descripcion FROM mesas m JOIN Calificadores c ON c.codigo = "
                     "m.Calificador1 WHERE m.NMESA = '16' ORDER BY m.Nlinea"),
            "Al punto\nSin sal\n");
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma salida = web.programa().Espera(30);
  EXPECT_EQ(salida.codigo, 0) << salida.texto;
}

}  // namespace
