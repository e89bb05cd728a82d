// A ticket taken back is charged again at what it was sold for, on the
// real program through its web door: the default table with a 10 % discount
// and two beers is collected in cash at 3,96, taken back through the
// options pop-up's "Traer ticket", and collected again: the payment form
// asks 3,96 once more, not the discount taken off a second time, and the
// new sale records it. Then the same with the table priced without VAT:
// taken back, it is priced so again and asks the ticket's total, VAT
// included; and a share of a terrace table split without VAT, whose VAT is
// its share of the table's, taken back asks its own total again.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kOpcionesTraer[] = "frmopciones";

// Takes the document `documento` back onto the current table through
// "Opciones" and "Traer ticket", as a waiter touches it.
void TraePorOpciones(PuertaWeb& web, const std::string& documento) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpcionesTraer, "CmdTraerTicket");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kOpcionesTraer), "Documentos", documento);
  ASSERT_TRUE(tecla.has_value()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpcionesTraer, "Documentos", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
}

std::string UltimaVenta(InstalacionReal& inst) {
  std::string d = inst.Sql("SELECT max(Documento) FROM VentasSinZeta");
  if (!d.empty() && d.back() == '\n') d.pop_back();
  return d;
}

// The current table collected in cash through the partial-collection key,
// every line chosen; the amount the payment form asked.
std::string CobraYDiQueSePidio(PuertaWeb& web) {
  Json estado = AbreFormaCobroPorLaPuerta(web);
  int codigo = 0;
  Json tras;
  const std::string pedido = PuertaWeb::Leyenda(estado, kFormaCobro, "LblTotal");
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdContado");
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return pedido;
}

// The text colour of the ticket grid's row `fila`, its description's cell;
// -1 when the row is not there.
int64_t ColorFila(const Json& estado, size_t fila) {
  const Json c = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Prueba")["cells"];
  return c.is_array() && c.size() > fila ? c[fila][1].value("forecolor", int64_t{-1}) : -1;
}

// The state once the ticket grid's row `fila` shows a beer (or after 20 s).
Json EsperaCanaEnFila(PuertaWeb& web, size_t fila) {
  return web.EsperaEstado(
      [fila](const Json& e) { return PuertaWeb::CeldaRejilla(e, fila, 1) == "Caña"; }, seconds(20));
}

// A code typed as a browser types it, right after a collection and right
// after a ticket is taken back, reaches the table: the taken-back lines
// leave the code box empty, so the next code is not typed onto one of
// theirs.
TEST(TraerTicketPuerta, ACodeTypedRightAfterACollectionOrATakeBackReachesTheTable) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());

  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  const std::string vendido = UltimaVenta(inst);
  ASSERT_EQ(vendido, "TA0000000000001") << RegistroTexto(inst);
  // Right after the collection.
  auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = EsperaCanaEnFila(web, 1);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_EQ(UltimaVenta(inst), "TA0000000000002") << RegistroTexto(inst);

  // Right after a take-back: the beer is added to the ticket's.
  ASSERT_NO_FATAL_FAILURE(TraePorOpciones(web, vendido));
  estado = EsperaCanaEnFila(web, 1);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "TxtCodigo").value("text", "?"),
            "");
  // The ticket's lines were served: shown sent, as they are recorded.
  EXPECT_EQ(inst.Sql("SELECT Cocina FROM mesas WHERE NMESA = '16'"), "1\n");
  EXPECT_EQ(ColorFila(estado, 1), 0x8000) << estado.dump();
  std::tie(codigo, tras) = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = EsperaCanaEnFila(web, 2);
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Caña")
      << PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1").dump()
      << RegistroTexto(inst);
  // The new beer is not sent; the ticket's stays shown sent.
  EXPECT_EQ(ColorFila(estado, 1), 0x8000) << estado.dump();
  EXPECT_EQ(ColorFila(estado, 2), 0) << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "2\n");
}

TEST(TraerTicketPuerta, ADiscountedTableTakenBackIsCollectedAgainAtItsTicketsTotal) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // A table's discount stands with its customer, here the counter's.
  inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = 10 WHERE nMesa = '16'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());

  // Two beers, 4,40 less 10 %.
  MesaConCana(web);
  auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Caña"; },
                   seconds(20));
  EXPECT_EQ(CobraYDiQueSePidio(web), "Total 3,96 €") << RegistroTexto(inst);
  const std::string vendido = UltimaVenta(inst);
  ASSERT_EQ(vendido, "TA0000000000001") << RegistroTexto(inst);
  ASSERT_EQ(inst.Sql("SELECT Importe FROM VentasSinZeta WHERE Documento = '" + vendido + "'"),
            "3.96\n");

  // Taken back through the options pop-up.
  CicloEstacion(web);
  ASSERT_NO_FATAL_FAILURE(TraePorOpciones(web, vendido));
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump() << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT round(sum(Importe), 2) FROM VentasSinZeta WHERE DocumentoAnula = '" +
                     vendido + "'"),
            "-3.96\n");

  // Collected again: the ticket's total, recorded by one new sale.
  EXPECT_EQ(CobraYDiQueSePidio(web), "Total 3,96 €") << RegistroTexto(inst);
  const std::string otra = UltimaVenta(inst);
  EXPECT_EQ(otra, "TA0000000000003") << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = '" +
                     otra + "'"),
            "3.96|0\n");
  EXPECT_EQ(inst.Sql("SELECT round(sum(Numerico), 2) FROM LineasVentasSinZeta WHERE Documento = '" +
                     otra + "'"),
            "3.96\n");
  EXPECT_EQ(inst.Sql("SELECT round(sum(Importe), 2) FROM VentasSinZeta"), "3.96\n");

  // The same table priced without VAT: the ticket's VAT goes on top of its
  // lines, and taken back the table is priced so again, whatever its
  // switch says by then (the collection cleared it).
  inst.Sql("UPDATE DefMesas SET Descuento = 0, DesactivaIva = 1 WHERE nMesa = '16'");
  Json vista = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1).empty(); }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(vista, 1, 1), "") << vista.dump();
  // One beer, 2,20 and its 10 % on top.
  std::tie(codigo, tras) = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  vista = web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; },
                           seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(vista, 1, 1), "Caña") << vista.dump();
  const std::string sin_iva = CobraYDiQueSePidio(web);
  EXPECT_EQ(sin_iva, "Total 2,42 €") << RegistroTexto(inst);
  const std::string segundo = UltimaVenta(inst);
  ASSERT_EQ(segundo, "TA0000000000004") << RegistroTexto(inst);
  ASSERT_EQ(
      inst.Sql("SELECT Importe, Base, IVA FROM VentasSinZeta WHERE Documento = '" + segundo + "'"),
      "2.42|2.2|0.22\n");
  ASSERT_EQ(inst.Sql("SELECT DesactivaIva FROM DefMesas WHERE nMesa = '16'"), "0\n");

  CicloEstacion(web);
  ASSERT_NO_FATAL_FAILURE(TraePorOpciones(web, segundo));
  vista = web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; },
                           seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(vista, 1, 1), "Caña") << vista.dump();

  // Collected again: the ticket's total with its VAT, not its lines alone.
  EXPECT_EQ(CobraYDiQueSePidio(web), sin_iva) << RegistroTexto(inst);
  const std::string tercero = UltimaVenta(inst);
  EXPECT_EQ(tercero, "TA0000000000006") << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Importe, Base, IVA, DocumentoAnula FROM VentasSinZeta WHERE "
                     "Documento = '" +
                     tercero + "'"),
            "2.42|2.2|0.22|0\n");
}

// The current table collected in cash in `partes` equal parts through
// the partial-collection key, every line chosen.
void CobraEnPartes(PuertaWeb& web, int partes) {
  const Json estado = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  ASSERT_TRUE(EligePagoPorLaPuerta(web, estado, partes, "CmdContado", "").has_value());
  const auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const Json fin = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(fin, kFormaCobro)) << fin.dump();
}

// The ticket of series A numbered `numero`.
std::string TicketA(int numero) {
  const std::string cifras = std::to_string(numero);
  return "TA" + std::string(13 - cifras.size(), '0') + cifras;
}

std::string ImportesVenta(InstalacionReal& inst, const std::string& documento) {
  return inst.Sql("SELECT Importe, Base, IVA FROM VentasSinZeta WHERE Documento = '" + documento +
                  "'");
}

// A share of a terrace table split in parts, its prices without VAT: its
// VAT is its share of the table's, a cent away from the rule's on its own
// lines. Taken back and collected again it asks what it cost: two
// Ensalada (17,00 and 1,70 of VAT) in three, the third 5,67 + 0,56; and a
// Parrillada of 16,93 in three, the first 5,64 + 0,57 = 6,21, which no
// base reaches with its VAT on top (5,64 gives 6,20, 5,65 6,22), so it
// comes back with its VAT in its line.
TEST(TraerTicketPuerta, APartOfATableSplitWithoutVatIsCollectedAgainAtItsDocumentsTotal) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "13");
  inst.Sql("UPDATE LugaresServicios SET IvaIncluido = 0 WHERE Codigo = '002'");
  PlatoDeCocina(inst, "951", "Parrillada", 9, "16.93");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));

  struct Caso {
    const char* codigo;
    int veces;
    const char* articulo;
    // The part taken back, its amounts as recorded, and its lines'
    // amount and the table's VAT switch as the table holds them again.
    int parte;
    const char* registrada;
    const char* traida;
    // What the payment form asks; the new sale's amount, base and VAT (a
    // sale priced with VAT included records its amount as its base).
    const char* pedido;
    const char* de_nuevo;
  };
  const Caso casos[] = {
      {"101", 2, "Ensalada", 3, "6.23|5.67|0.56\n", "5.66|0\n", "Total 6,23 €", "6.23|5.66|0.57\n"},
      {"951", 1, "Parrillada", 1, "6.21|5.64|0.57\n", "6.21|1\n", "Total 6,21 €",
       "6.21|6.21|0.0\n"},
  };
  int numero = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.articulo);
    for (int k = 0; k < caso.veces; ++k) {
      const auto [codigo, tras] = web.TecleaCodigo(caso.codigo);
      ASSERT_EQ(codigo, 200) << tras.dump();
      ASSERT_TRUE(EsperaHasta(
          [&] {
            return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '13'") ==
                   std::to_string(k + 1) + "\n";
          },
          seconds(20)));
    }
    ASSERT_NO_FATAL_FAILURE(CobraEnPartes(web, 3));
    CicloEstacion(web);
    const std::string parte = TicketA(numero + caso.parte);
    EXPECT_EQ(ImportesVenta(inst, parte), caso.registrada) << RegistroTexto(inst);
    numero += 3;

    ASSERT_NO_FATAL_FAILURE(TraePorOpciones(web, parte));
    const Json estado = web.EsperaEstado(
        [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == caso.articulo; },
        seconds(20));
    ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), caso.articulo) << estado.dump();
    EXPECT_EQ(inst.Sql("SELECT round(sum(m.Precio), 2), max(d.DesactivaIva) FROM mesas m JOIN "
                       "DefMesas d ON d.nMesa = m.NMESA WHERE m.NMESA = '13'"),
              caso.traida);
    numero += 1;

    // Collected again: the part's total, recorded by one new sale.
    EXPECT_EQ(CobraYDiQueSePidio(web), caso.pedido) << RegistroTexto(inst);
    numero += 1;
    const std::string otra = UltimaVenta(inst);
    EXPECT_EQ(otra, TicketA(numero)) << RegistroTexto(inst);
    EXPECT_EQ(ImportesVenta(inst, otra), caso.de_nuevo) << RegistroTexto(inst);
    CicloEstacion(web);
  }
  // The terrace's tables collected for what they came to: 18,70 and 18,62.
  EXPECT_EQ(inst.Sql("SELECT round(sum(Importe), 2) FROM VentasSinZeta"), "37.32\n");
}

}  // namespace
