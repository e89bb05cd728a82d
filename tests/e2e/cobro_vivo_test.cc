// A collection through the payment form of the real program while the rest
// of the house goes on: another terminal adds a line, a kitchen notice and
// another table's close order come in, another till's station closes the
// very table, another till collects it too. The collection records exactly
// what it showed, once; what it did not show stays on the open table; a
// till whose collection found its table changed says so in the message
// dialog; the station keeps printing while the form is up.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::string SinSaltoFinal(std::string texto) {
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return texto;
}

// A whole-table close order of till 2 for a cash ticket; its nlinea.
std::string OrdenCierreDe(InstalacionReal& inst, int mesa) {
  return SinSaltoFinal(
      inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
               "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
               std::to_string(mesa) +
               ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '0', ''); SELECT max(nlinea) FROM "
               "OrdenesImpresion;"));
}

bool OrdenHecha(InstalacionReal& inst, const std::string& nlinea) {
  return inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + nlinea) == "1\n";
}

// A 3,00 glass of wine a hand-held puts on the table.
void VinoDeOtroTerminal(InstalacionReal& inst, int mesa) {
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES ('" +
      std::to_string(mesa) +
      "', '3', '404', 'Vino', 1, 3, 3, '0', 'BARRA', '04', '1', date('now'), '13:40:00', '0', 0, "
      "1, 0, 0, 0, 0, 0, 0, 'N', 10);");
}

// The sales of a table: count and total, as sqlite3 prints them.
std::string VentasDeMesa(InstalacionReal& inst, int mesa) {
  return inst.Sql(
      "SELECT count(*), round(coalesce(sum(Importe), 0), 2) FROM VentasSinZeta "
      "WHERE Mesa = '" +
      std::to_string(mesa) + "'");
}

// The table of the hall made current on the screen and shown with its two
// lines (a salad and two waters).
void MesaEnPantalla(PuertaWeb& web, int mesa) {
  MesaDelPlano(web, "SALON", "Mesa " + std::to_string(mesa) + "\n");
  const Json estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::CeldaRejilla(e, 1, 1) == "Ensalada" &&
               PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua";
      },
      seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
}

// The partial-collection key, every line chosen: the payment form open.
void AbreFormaCobro(PuertaWeb& web) {
  const Json estado = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblTotal"), "Total 12,10 €");
}

// "Cobrar" on the open payment form; the state once the form is gone.
Json PulsaCobrar(PuertaWeb& web) {
  const auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(30));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

bool DiceRecargada(const Json& estado, int mesa) {
  return Contiene(PuertaWeb::Mensajes(estado, kVentana),
                  "Mesa " + std::to_string(mesa) +
                      " cambiada en otro puesto: cobro no grabado, mesa cargada de nuevo");
}

// The waiter is told in the message dialog that the table changed, over
// the table loaded again, and accepts; the state then.
Json AceptaRecargada(PuertaWeb& web, int mesa) {
  const std::string texto = "Mesa " + std::to_string(mesa) +
                            " cambiada en otro puesto: cobro no grabado, mesa cargada de nuevo";
  const Json dicho = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Visible(e, "FrmMensaje") &&
               PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == texto;
      },
      seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(dicho, "FrmMensaje", "LblMensaje"), texto) << dicho.dump();
  const auto [codigo, tras] = web.Pulsa("FrmMensaje", "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, "FrmMensaje"); },
                          seconds(10));
}

TEST(CobroVivo, WhileThePaymentFormIsUpTheStationPrintsAndANewLineStaysOnTheOpenTable) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  LineasDeOtroTerminal(inst, 3);
  LineasDeOtroTerminal(inst, 4);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));
  MesaEnPantalla(web, 3);
  AbreFormaCobro(web);
  const size_t comandas = Comandas(inst, "COCINA").size();

  // With the form up: a hand-held's wine on this table, a kitchen notice
  // and another till's close order for table 4.
  VinoDeOtroTerminal(inst, 3);
  Aviso aviso;
  aviso.mesa = 5;
  const std::string id = InsertaAviso(inst, aviso);
  const std::string orden = OrdenCierreDe(inst, 4);
  // The station prints the notice and closes table 4 within a few cycles,
  // the form still up.
  EXPECT_TRUE(EsperaHasta([&] { return Impreso(inst, id) == "1\n"; }, seconds(15)))
      << RegistroTexto(inst);
  EXPECT_TRUE(EsperaHasta([&] { return OrdenHecha(inst, orden); }, seconds(15)))
      << RegistroTexto(inst);
  EXPECT_GT(Comandas(inst, "COCINA").size(), comandas);
  EXPECT_TRUE(PuertaWeb::Visible(web.Formularios(), kFormaCobro));

  PulsaCobrar(web);
  // Table 3's sale is what the form showed; its wine stays, the table open.
  EXPECT_EQ(VentasDeMesa(inst, 3), "1|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT l.codigoarticulo, l.Cantidad, l.Numerico FROM LineasVentasSinZeta l "
                     "JOIN VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '3' "
                     "ORDER BY l.Linea"),
            "101|1.0|8.5\n403|2.0|3.6\n");
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Precio FROM mesas WHERE NMESA = '3'"), "404|3.0\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 3"), "1\n");
  // Table 4 sold once, by its order, and closed.
  EXPECT_EQ(VentasDeMesa(inst, 4), "1|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '4'"), "0\n");
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
  }
  TerminaPrograma(web);
}

// Two tills' program folders on one main database, each with its screen on
// its own web door and its own station.
struct DosTills {
  DosTills() {
    b.UsaBaseDe(a);
    for (InstalacionReal* inst : {&a, &b}) ParametroLocal(*inst, "SERIE", "A");
  }
  InstalacionReal a;
  InstalacionReal b;
};

TEST(CobroVivo, ATableIsSoldOnceWhenAnotherTillCollectsOrClosesItWhileThePaymentFormIsUp) {
  DosTills d;
  LineasDeOtroTerminal(d.a, 3);
  LineasDeOtroTerminal(d.a, 5);
  PuertaWeb wa(d.a);
  PuertaWeb wb(d.b);
  ASSERT_TRUE(wa.Escucha() && wb.Escucha());
  for (PuertaWeb* w : {&wa, &wb}) {
    ASSERT_TRUE(PuertaWeb::Visible(
        w->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
        kVentana));
  }

  // Both tills collect table 3 through their payment forms: one sale.
  MesaEnPantalla(wa, 3);
  MesaEnPantalla(wb, 3);
  AbreFormaCobro(wa);
  AbreFormaCobro(wb);
  PulsaCobrar(wa);
  PulsaCobrar(wb);
  EXPECT_EQ(VentasDeMesa(d.a, 3), "1|12.1\n");
  EXPECT_EQ(d.a.Sql("SELECT count(*) FROM mesas WHERE NMESA = '3'"), "0\n");
  const Json estado_b = AceptaRecargada(wb, 3);
  EXPECT_TRUE(DiceRecargada(estado_b, 3))
      << ::testing::PrintToString(PuertaWeb::Mensajes(estado_b, kVentana));

  // Till 1 has table 5 on its payment form when another till's close
  // order for it comes; till 2's station carries it out: one sale.
  MesaEnPantalla(wa, 5);
  AbreFormaCobro(wa);
  const std::string orden = OrdenCierreDe(d.a, 5);
  ASSERT_TRUE(EsperaHasta([&] { return OrdenHecha(d.a, orden); }, seconds(20)))
      << RegistroTexto(d.a) << "\n--\n"
      << RegistroTexto(d.b);
  const Json estado_a = PulsaCobrar(wa);
  EXPECT_EQ(VentasDeMesa(d.a, 5), "1|12.1\n");
  EXPECT_EQ(d.a.Sql("SELECT count(*) FROM mesas WHERE NMESA = '5'"), "0\n");
  EXPECT_EQ(d.a.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 5"), "0\n");
  const Json dicho_a = AceptaRecargada(wa, 5);
  EXPECT_TRUE(DiceRecargada(dicho_a, 5))
      << ::testing::PrintToString(PuertaWeb::Mensajes(dicho_a, kVentana));
  // Every series without a gap or a double, the day's money what was rung up.
  EXPECT_EQ(d.a.Sql("SELECT count(*), count(DISTINCT Documento), round(sum(Importe), 2) FROM "
                    "VentasSinZeta"),
            "2|2|24.2\n");
  TerminaPrograma(wa);
  TerminaPrograma(wb);
}

}  // namespace
