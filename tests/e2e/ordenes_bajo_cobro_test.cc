// A pre-bill and a close order other tills sent for two tables, carried
// out by the station of the real program while its payment form is up on
// another: the screen goes on with exactly what it showed, and its
// collection records that.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The controls of the sales window that show its table, its lines and
// its totals, and the whole payment form, as the door publishes them.
Json LoMostrado(const Json& estado) {
  const Json ventana = PuertaWeb::Forma(estado, kVentana);
  Json mostrado = Json::object();
  for (const char* control : {"Prueba", "lblMesaActual", "LblZona", "LblTotal", "Label1", "Label3",
                              "CmdPax", "FpbTotal", "Label2"}) {
    mostrado[control] = PuertaWeb::Control(ventana, control);
  }
  mostrado["FrmCobro"] = PuertaWeb::Forma(estado, kFormaCobro);
  return mostrado;
}

TEST(OrdenesBajoCobro, OrdersOfOtherTablesLeaveThePaymentFormsTableAsItShowedIt) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // Table 5: a salad and two waters (12,10) for two; table 9, another
  // till's: three glasses of wine (9,00) for four; table 6 as table 5.
  LineasDeOtroTerminal(inst, 5);
  LineasDeOtroTerminal(inst, 6);
  inst.Sql("UPDATE DefMesas SET Comensales = 2 WHERE nMesa = 5;");
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES ('9', '2', '404', 'Vino', 3, 3, 9, '0', 'BARRA', '04', '1', "
      "date('now'), '13:40:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 'N', 10); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1', Comensales = 4 "
      "WHERE nMesa = 9;");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));
  MesaDelPlano(web, "SALON", "Mesa 5\n");
  web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; },
                   seconds(20));
  const Json abierta = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(PuertaWeb::Visible(abierta, kFormaCobro)) << abierta.dump();
  ASSERT_EQ(PuertaWeb::Leyenda(abierta, kFormaCobro, "LblTotal"), "Total 12,10 €");
  const Json antes = LoMostrado(web.Formularios());

  inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja) VALUES (6, 0, 1, 2);");
  std::string orden = inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (9, 0, 2, 2, 'CON', 'CON', "
      "'', 'T', '', '0', ''); SELECT max(nlinea) FROM OrdenesImpresion;");
  while (!orden.empty() && orden.back() == '\n') orden.pop_back();
  // The panel names the close once the pass that carried it out is over.
  const Json tras = web.EsperaEstado(
      [](const Json& e) {
        return Contiene(PuertaWeb::Mensajes(e, kVentana), "Cerrar nmesa CODIGO 9");
      },
      seconds(20));
  ASSERT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + orden), "1\n")
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM DefMesas WHERE nMesa = 6"), "1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*), round(sum(Importe), 2) FROM VentasSinZeta WHERE Mesa = '9'"),
            "1|9.0\n");
  const Json despues = LoMostrado(web.Formularios());
  for (const auto& [control, visto] : antes.items()) {
    EXPECT_EQ(despues[control].dump(), visto.dump()) << control;
  }
  EXPECT_TRUE(PuertaWeb::Visible(tras, kFormaCobro));

  const auto [codigo, cobrada] = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << cobrada.dump();
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(30));
  // Table 5's sale is what the form showed, and the table is free.
  EXPECT_EQ(inst.Sql("SELECT count(*), round(sum(Importe), 2) FROM VentasSinZeta WHERE Mesa = '5'"),
            "1|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT l.codigoarticulo, l.Cantidad, l.Numerico FROM LineasVentasSinZeta l "
                     "JOIN VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '5' "
                     "ORDER BY l.Linea"),
            "101|1.0|8.5\n403|2.0|3.6\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA IN ('5', '9')"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*), count(DISTINCT Documento) FROM VentasSinZeta"), "2|2\n");
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web.programa().Espera(30).codigo, 0);
}

}  // namespace
