/*
 * Checks how a start of the program turns the rows of the local parameter store into settings. A
 * test gives ArranquePrueba the rows to start from, Lee runs the reading, and the assertions then
 * look at the settings in the program's parts, the rows now in the store and the failures
 * collected on the way. Anything a test puts in the registry or in a setting beforehand has to be
 * there before Lee. Values come from three places, namely defaults set before the rows, the rows
 * themselves, and adders that run afterwards for codes not met. A last small test covers the
 * comparison that recognises the orders table.
 */
#include "config/parametros_locales_lectura.h"
#include "core/visor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/ajustes_locales.h"
#include "config/almacen_local_prueba.h"
#include "config/parametros_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "config/parametros_locales_reglas.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// The fallback "(nada)" lets a test tell a value that was never saved from one saved as empty
// text.
std::string Registro(Programa& p, const char* clave) {
  return p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, clave, "(nada)");
}

std::string Log(ProgramaPrueba& prueba) { return prueba.TextoLog(); }

// Two starts share one store. The first fills it but still works with the values from before the
// rows; the second reads what the first one wrote. A change in the order of fetching and adding
// rows shows up here as a difference between the two blocks of expectations.
TEST(LecturaParametrosLocalesTest, AFreshStoreGetsItsRowsOnTheFirstStartAndTheSettingsOnTheNext) {
  ArranquePrueba primero;
  // Not upgraded yet: the store is as the installation ships it.
  primero.p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "0");
  // The machine name matters on the second start, where the server setting is expected to be
  // CAJA1\SQLEXPRESS.
  primero.p().Nucleo().NombreEquipo = "CAJA1";
  primero.Lee();
  Programa& p1 = primero.p();
  EXPECT_TRUE(primero.fallos().empty());

  // The default rows went in, but the rows had been fetched before: the
  // values before the rows hold for this start, and the adders' own
  // settings are set.
  EXPECT_EQ(FilasDe(primero.prueba(), "PUERTOTICKET").at(0).Valor.AsText(), "COM1");
  // The row already says COM1 at this point, so the empty setting proves that the upgrade's rows
  // were not in the set being walked.
  EXPECT_EQ(p1.Parte<AjustesImpresion>().PuertoTicket, "");
  EXPECT_EQ(p1.Parte<AjustesImpresion>().ImpresoraTicket, "EPSON");
  EXPECT_EQ(p1.Parte<RutasYNombreBase>().NombreBase, "Base2003.mdb");
  EXPECT_EQ(p1.Parte<AjustesSistema>().RutaServidorSql, "");
  EXPECT_EQ(p1.Parte<VariablesInicio>().NumeroFormatoTicket, 0);
  EXPECT_EQ(p1.Parte<AjustesDispositivos>().CajonAutoOn, "S");
  EXPECT_EQ(p1.Parte<AjustesDispositivos>().CajonRutaResult, "c:\\cash");
  EXPECT_EQ(p1.Parte<AjustesDispositivos>().BalanzaConf, "9600,N,8,1");
  EXPECT_EQ(p1.Parte<AjustesDispositivos>().BalanzaTipo, "0");
  EXPECT_EQ(p1.Parte<AjustesVisor>().VisorTipo, "0");
  EXPECT_EQ(p1.Parte<AjustesDispositivos>().CamarasPuerto, "6045");
  EXPECT_EQ(p1.Parte<AjustesImpresion>().PuertoOfficeExclu, "NoExiste");
  EXPECT_FALSE(p1.Parte<AjustesImpresion>().CocinaWindows);
  // The upgrade has moved the marker from "0" to "2", which keeps the next start from running it
  // again.
  EXPECT_EQ(Registro(p1, kUltimaActualizacion), "2");
  // The server setting is still empty on this start, so the reason given names that parameter. On
  // the second start the server is filled in and the reason moves on to the base name.
  EXPECT_NE(MotivoSinBaseSqlServer(p1).find("RUTA_SERVIDOR_SQL"), std::string::npos);
  // Every code is there once.
  std::vector<FilaLocal> filas = FilasLocales(primero.prueba());
  // These codes are ones that could come in twice, from the upgrade's list and from an adder, so
  // the count must be exactly one.
  for (const char* codigo : {"RUTA_SERVIDOR_SQL", "TICKETNUMERO", "FACTURASNUMERO_EMAIL",
                             "IMPRESORAFACTURA_PDF", "CAJON_AUTO_ON", "PINCODE_DIRECCION",
                             "COCINA_WINDOWS", "PERMITE_COMPACTAR", "CAJA_FAMILIAS"}) {
    EXPECT_EQ(FilasDe(primero.prueba(), codigo).size(), 1u) << codigo;
  }
  // It is "N" here because no row had yet made the main database a local one; with RUTA_SERVIDOR
  // read as local the same adder writes "S".
  EXPECT_EQ(FilasDe(primero.prueba(), "PERMITE_COMPACTAR").at(0).Valor.AsText(), "N");
  EXPECT_EQ(FilasDe(primero.prueba(), "FACTURASNUMERO_Z").at(0).Valor.AsText(), "0");

  // Built from the first start, so it opens the store that start left behind, but with a new
  // program whose settings begin afresh. That is why the machine name has to be set again.
  ArranquePrueba segundo(primero);
  segundo.p().Nucleo().NombreEquipo = "CAJA1";
  segundo.Lee();
  Programa& p2 = segundo.p();
  EXPECT_TRUE(segundo.fallos().empty());
  EXPECT_EQ(FilasLocales(segundo.prueba()).size(), filas.size()) << "nothing is added any more";
  EXPECT_EQ(p2.Parte<AjustesImpresion>().PuertoTicket, "COM1");
  EXPECT_EQ(p2.Parte<AjustesImpresion>().SiguientesPlatos, std::vector<std::string>{"COCINA"});
  // The value before the rows was "NoExiste". A row that was read replaces it even when the result
  // is empty text.
  EXPECT_EQ(p2.Parte<AjustesImpresion>().PuertoOfficeExclu, "");
  EXPECT_TRUE(p2.Parte<AjustesImpresion>().CocinaWindows);
  EXPECT_EQ(p2.Parte<AjustesImpresion>().NFacturasEmitirF1, 1);
  EXPECT_FALSE(p2.Parte<AjustesImpresion>().HayImpresoraFacturaAux);
  EXPECT_EQ(p2.Parte<AjustesVenta>().MesaDefecto, "0");
  EXPECT_EQ(p2.Parte<AjustesVenta>().Serie, "A");
  EXPECT_EQ(p2.Parte<AjustesVenta>().FamiliaDefecto, "");
  // The default list writes TAMAÑOLETRAARTICULO as "1", yet the setting comes out as 9, so the
  // text of the row is not simply taken over.
  EXPECT_EQ(p2.Parte<AjustesVenta>().TamañoLetraArticulo, 9);
  EXPECT_EQ(p2.Parte<AjustesVenta>().EfectoArticulos, 2);
  EXPECT_EQ(p2.Parte<AjustesPedidos>().PedidosMesa, "999");
  EXPECT_EQ(p2.Parte<RutasYNombreBase>().RutaServidor, "LOCAL");
  EXPECT_EQ(p2.Parte<RutasYNombreBase>().RutaSecundaria, "\\\\SERVIDOR\\C\\DATOS\\");
  EXPECT_EQ(p2.Parte<AjustesSistema>().RutaServidorSql, "CAJA1\\SQLEXPRESS");
  EXPECT_EQ(p2.Parte<VariablesInicio>().FotoLocal, "C:\\FOTO.BMP");
  // The second exit of a fresh store: the default name is an Access file's.
  EXPECT_NE(MotivoSinBaseSqlServer(p2).find("NOMBRE_BASE BASE2003.MDB"), std::string::npos);
}

// Codes are upper-cased but not trimmed: "caja_defecto" is recognised, while " SERIE" with its
// leading space counts as an unknown code and leaves the series empty. An unknown code is neither
// a failure nor a line in the log.
TEST(LecturaParametrosLocalesTest, CodesAreUpperCasedAndUnknownOnesPassSilently) {
  ArranquePrueba a(
      {{"caja_defecto", "3"}, {" SERIE", "B"}, {"NO_EXISTE", "x"}, {"MESA_DEFECTO", "1"}});
  a.Lee();
  EXPECT_EQ(a.p().Parte<AjustesPedidos>().CajaDefecto, "3");
  EXPECT_EQ(a.p().Parte<AjustesVenta>().Serie, "");
  EXPECT_TRUE(a.fallos().empty());
  EXPECT_EQ(Log(a.prueba()), "");
  // A code counts as read under its upper-case name, whatever case the row used.
  EXPECT_TRUE(ParametroLocalLeido(a.p(), "CAJA_DEFECTO"));
  EXPECT_FALSE(ParametroLocalLeido(a.p(), "SERIE"));
  // The status label showed each row and is left on the last; the pointer
  // stays the hourglass.
  EXPECT_EQ(a.p().Parte<FormularioInicio>().Frm().Label1.Caption(), "MESA_DEFECTO = 1");
  EXPECT_EQ(a.p().Pantalla().MousePointer(), 11);
  EXPECT_EQ(a.p().Parte<VariablesInicio>().TextoPaso, "");
}

// OPERADOR and CAMARERO feed the same setting, so the later row wins: 5 is stored first and 7
// replaces it. The same holds for two rows of one code, where table 1 gives way to 2.
TEST(LecturaParametrosLocalesTest, TwoRowsOfACodeAreBothHandledInTheOrderReturned) {
  ArranquePrueba a(
      {{"OPERADOR", "5"}, {"CAMARERO", "7"}, {"MESA_DEFECTO", "1"}, {"MESA_DEFECTO", "2"}});
  a.Lee();
  EXPECT_EQ(a.p().Parte<AjustesVenta>().OperadorDefecto, "7");
  EXPECT_EQ(a.p().Parte<AjustesVenta>().MesaDefecto, "2");
}

TEST(LecturaParametrosLocalesTest, AFailingRowIsNamedInTextoPasoAndTheReadingGoesOn) {
  // Two rows fail for different reasons and a good one follows. Null cannot become text, and 300
  // is too large for the layout number, so the conversion reports an overflow instead of cutting
  // the number down.
  ArranquePrueba a({{"PUERTOTICKET", Variant::Null()}, {"FACTURASNUMERO", "300"}, {"SERIE", "B"}});
  // A value set beforehand shows that the failed row leaves the setting alone; with an empty one,
  // "not touched" and "cleared" would look the same.
  a.p().Parte<AjustesImpresion>().PuertoTicket = "antes";
  a.Lee();
  ASSERT_EQ(a.fallos().size(), 2u);
  EXPECT_EQ(a.FallosDe("PUERTOTICKET").at(0).Numero, platform::kInvalidUseOfNull);
  EXPECT_EQ(a.FallosDe("FACTURASNUMERO").at(0).Numero, platform::kOverflow);
  EXPECT_EQ(a.p().Parte<AjustesImpresion>().PuertoTicket, "antes");
  EXPECT_EQ(a.p().Parte<VariablesInicio>().NumeroFormatoFactura, 0);
  EXPECT_EQ(a.p().Parte<AjustesVenta>().Serie, "B");
  // The step text is empty again once the reading is over, so a failure in a later step cannot be
  // blamed on one of these rows.
  EXPECT_EQ(a.p().Parte<VariablesInicio>().TextoPaso, "");
}

TEST(LecturaParametrosLocalesTest, WithoutAStoreNoRowIsWalkedAndTheValuesBeforeTheRowsHold) {
  ArranquePrueba a;
  // The file has to go before Lee, so that the connection cannot be opened and stays at state 0
  // for the whole reading.
  std::filesystem::remove(RutaAlmacenLocal(a.prueba()));
  a.Lee();
  Programa& p = a.p();
  EXPECT_EQ(DE(p).Connection2().State(), 0);
  EXPECT_EQ(p.Parte<AjustesImpresion>().ImpresoraTicket, "EPSON");
  EXPECT_EQ(p.Parte<AjustesImpresion>().PuertoOfficeExclu, "NoExiste");
  // The adders' inserts fail: the silent ones say nothing, the others reach
  // the handler and leave their settings as before the rows.
  EXPECT_EQ(p.Parte<AjustesVisor>().VisorTipo, "NOTENGONADADENADA");
  EXPECT_EQ(p.Parte<AjustesDispositivos>().BalanzaConf, "NOTENGONADADENADA");
  // It is -1 here and 0 on a fresh store. The adder's insert failed before it could set the
  // number, so the value from before the rows remains.
  EXPECT_EQ(p.Parte<VariablesInicio>().NumeroFormatoTicket, -1);
  // The fetch, COCINA_WINDOWS, COCINA_COD_BARRAS, TICKETNUMERO,
  // BALANZA_CONF, FACTURASNUMERO_Z and FACTURASNUMERO_EMAIL.
  EXPECT_EQ(a.fallos().size(), 7u);
  for (const auto& f : a.fallos()) EXPECT_EQ(f.Numero, platform::kClosedObject);
  // This adder is one of the silent ones: it sets its value although its row could not be written,
  // and it does not appear among the seven failures.
  EXPECT_EQ(p.Parte<AjustesDispositivos>().CajonAutoOn, "S");
}

// The Null row makes the handler answer kTermina. SERIE, which comes after it, is then not read,
// and the work after the rows does not run either, so CAJA_FAMILIAS does not get the row it would
// otherwise be given.
TEST(LecturaParametrosLocalesTest, WhenTheHandlerEndsTheStepNothingMoreRuns) {
  ArranquePrueba a({{"PUERTOTICKET", Variant::Null()}, {"SERIE", "B"}});
  PasoInicio paso([](const std::exception&) { return PasoInicio::kTermina; });
  // Called directly instead of through Lee, so that the failure reaches the handler made here.
  LeeFilasParametrosLocales(a.p(), paso);
  EXPECT_EQ(a.p().Parte<AjustesVenta>().Serie, "");
  EXPECT_TRUE(FilasDe(a.prueba(), "CAJA_FAMILIAS").empty());
}

// The order of preference is the row, then the registry, then the built-in folder. A row holding
// only spaces counts as no row, which the third case shows by falling back to d:\tpv\envio. Text
// from a row is upper-cased, while text from the registry keeps its case.
TEST(LecturaParametrosLocalesTest, CardTerminalFoldersComeFromTheRegistryUnlessARowGivesOne) {
  struct Caso {
    const char* registro;  // nullptr: no registry value
    const char* fila;      // nullptr: no row
    const char* esperado;
  };
  const Caso casos[] = {
      {nullptr, nullptr, "c:\\estrix\\TARJETAS\\T_ENVIO"},
      {"d:\\tpv\\envio", nullptr, "d:\\tpv\\envio"},
      {"d:\\tpv\\envio", "  ", "d:\\tpv\\envio"},
      {"d:\\tpv\\envio", "e:\\otra", "E:\\OTRA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.registro ? c.registro : "-") + " / " + (c.fila ? c.fila : "-"));
    std::vector<ArranquePrueba::Fila> filas;
    if (c.fila) filas.push_back({"TARJETA_RUTA", c.fila});
    ArranquePrueba a(ConRelleno(filas));
    if (c.registro) {
      // Saved before Lee, because the reading is what picks the value up.
      a.p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, "TARJETA_RUTA", c.registro);
    }
    a.Lee();
    EXPECT_EQ(a.p().Parte<AjustesDispositivos>().TarjetaRuta, c.esperado);
    // No case gives the result folder a row or a registry value, so it keeps the built-in one even
    // when the sending folder changes.
    EXPECT_EQ(a.p().Parte<AjustesDispositivos>().TarjetaRutaResult,
              "c:\\estrix\\TARJETAS\\T_RECEP");
    // With the row e:\otra the registry must still say d:\tpv\envio. Were the row copied there, it
    // would go on taking effect after it had been deleted from the store.
    EXPECT_EQ(Registro(a.p(), "TARJETA_RUTA"), c.registro ? c.registro : "(nada)")
        << "the card folders are not mirrored";
  }
}

TEST(LecturaParametrosLocalesTest, SettingsOfTheTillAreSettledAfterTheRows) {
  // A store without CAJA_FAMILIAS gets the row "1", and the families of
  // this till for this run; PEDIDOS_MESA with letters gives the default
  // table.
  ArranquePrueba a({{"CAJA_DEFECTO", "2"},
                    {"MESA_DEFECTO", "10"},
                    {"PEDIDOS_MESA", "9a9"},
                    {"RUTA_SERVIDOR", "local"},
                    {"IMPRESORAFACTURAAUX", " "}});
  a.Lee();
  // The setting and the new row differ on purpose: this run takes the till's own number, 2, and
  // the row's "1" counts from the next start.
  EXPECT_EQ(a.p().Parte<AjustesVenta>().CajaFamilias, "2");
  EXPECT_EQ(FilasDe(a.prueba(), "CAJA_FAMILIAS").at(0).Valor.AsText(), "1");
  EXPECT_EQ(a.p().Parte<AjustesPedidos>().PedidosMesa, "10");
  // A blank auxiliary printer is turned into a placeholder name, and the flag beside it says that
  // there is none. Code that prints has to look at the flag or know that name.
  EXPECT_EQ(a.p().Parte<AjustesImpresion>().ImpresoraFacturaAux, "SINIMPRESORA");
  EXPECT_FALSE(a.p().Parte<AjustesImpresion>().HayImpresoraFacturaAux);
  // PERMITE_COMPACTAR is added as "S" on a local main database, and takes
  // effect at the next start.
  EXPECT_EQ(FilasDe(a.prueba(), "PERMITE_COMPACTAR").at(0).Valor.AsText(), "S");
  EXPECT_FALSE(a.p().Parte<AjustesSistema>().PermiteCompactar);

  // The code has been met, so the till's number 2 is not used as a fallback. Of the two rows,
  // "abc" is ignored and 7 stays.
  ArranquePrueba b({{"CAJA_FAMILIAS", "7"}, {"CAJA_FAMILIAS", "abc"}, {"CAJA_DEFECTO", "2"}});
  b.Lee();
  EXPECT_EQ(b.p().Parte<AjustesVenta>().CajaFamilias, "7") << "letters leave the value before";
}

// The invoice layout, 3, is the value the others fall back on, so it must be settled before them.
// The receipt number 70000 overflows and becomes 3, the e-mail layout has no row and becomes 3,
// and the Z layout has a row with letters and becomes 2.
TEST(LecturaParametrosLocalesTest, LayoutNumbersNotMetTakeTheInvoiceLayoutAndGetTheirRows) {
  ArranquePrueba a({{"FACTURASNUMERO", "3"},
                    {"TICKETNUMERO", "70000"},
                    {"FACTURASNUMERO_Z", "x"},
                    {"IMPRESORAFACTURA_PDF", "pdf"}});
  a.Lee();
  auto& inicio = a.p().Parte<VariablesInicio>();
  EXPECT_EQ(inicio.NumeroFormatoFactura, 3);
  ASSERT_EQ(a.FallosDe("TICKETNUMERO").size(), 1u);
  EXPECT_EQ(a.FallosDe("TICKETNUMERO")[0].Numero, platform::kOverflow);
  EXPECT_EQ(inicio.NumeroFormatoTicket, 3) << "a failed row is handled like a missing one";
  EXPECT_EQ(FilasDe(a.prueba(), "TICKETNUMERO").size(), 2u);
  // The adder appends its row and leaves the one holding 70000 in place, so the new one is at
  // index 1.
  EXPECT_EQ(FilasDe(a.prueba(), "TICKETNUMERO")[1].Valor.AsText(), "3");
  EXPECT_EQ(inicio.NumeroFormatoZeta, 2) << "letters give 2";
  EXPECT_EQ(inicio.NumeroFormatoEmail, 3);
  EXPECT_EQ(FilasDe(a.prueba(), "IMPRESORAFACTURA_PDF").size(), 2u);
  EXPECT_EQ(FilasDe(a.prueba(), "IMPRESORAFACTURA_PDF")[1].Valor.AsText(), " ");
  EXPECT_EQ(a.p().Parte<AjustesImpresion>().ImpresoraFacturaPdf, "");
}

// Adders work by group: one code that was met can stop the rows of its whole group. CAMARAS_IP
// keeps CAMARAS_PUERTO from being added, and VISOR_TIPO does the same for VISOR_PUBLI.
TEST(LecturaParametrosLocalesTest, RowsOfTheAddersAreOnlyAddedForCodesNotMet) {
  ArranquePrueba a({{"CAJON_AUTO_ON", ""},
                    {"CAJON_RUTA", "d:\\caja"},
                    {"CAMARAS_IP", "10.0.0.9"},
                    {"VISOR_TIPO", "1"},
                    {"SALIR_MODO_TABLET", "S"},
                    {"CAJON_CONTROL", "S"}});
  a.Lee();
  auto& d = a.p().Parte<AjustesDispositivos>();
  // An empty CAJON_AUTO_ON counts as missing.
  EXPECT_EQ(d.CajonAutoOn, "S");
  EXPECT_EQ(FilasDe(a.prueba(), "CAJON_AUTO_ON").size(), 2u);
  // CAJON_RUTA met: no drawer rows; the result folder takes the request
  // folder.
  EXPECT_TRUE(FilasDe(a.prueba(), "CAJON_SERVIDOR").empty());
  EXPECT_EQ(d.CajonRutaResult, "D:\\CAJA");
  EXPECT_EQ(FilasDe(a.prueba(), "CAJON_RUTA_RESULT").size(), 1u);
  EXPECT_EQ(d.CamarasIp, "10.0.0.9");
  EXPECT_TRUE(FilasDe(a.prueba(), "CAMARAS_PUERTO").empty());
  EXPECT_TRUE(FilasDe(a.prueba(), "VISOR_PUBLI").empty());
  EXPECT_TRUE(a.p().Parte<AjustesSistema>().SalirModoTablet);
  EXPECT_TRUE(d.CajonControl);
  EXPECT_FALSE(a.p().Parte<AjustesImpresion>().CocinaWindows)
      << "an added row takes effect at the next start";
}

// The setting is assigned before it is copied to the registry. When the copy fails the row is
// reported, but the program keeps the new folder, upper-cased and with its line break, and the
// next row is still read.
TEST(LecturaParametrosLocalesTest, AFailedRegistryWriteIsAFailureOfTheRowAfterItsSetting) {
  // The settings store holds no line break.
  ArranquePrueba a({{"CAJON_RUTA", "d:\\a\nb"}, {"SERIE", "B"}});
  a.Lee();
  ASSERT_EQ(a.FallosDe("CAJON_RUTA").size(), 1u);
  EXPECT_EQ(a.FallosDe("CAJON_RUTA")[0].Numero, platform::kInvalidProcedureCall);
  EXPECT_EQ(a.p().Parte<AjustesDispositivos>().CajonRuta, "D:\\A\nB");
  EXPECT_EQ(a.p().Parte<AjustesVenta>().Serie, "B");
}

}  // namespace

namespace {

// The comparison is of plain text, without trimming, so "999" and " 999" are different tables. Two
// empty codes are equal, which means that with neither a current table nor an orders table set the
// answer is true.
TEST(EsMesaPedidosTest, TheCurrentTableIsTheOrdersTableOnlyWhenItsCodeIsTheSame) {
  struct Caso {
    const char *mesa_actual, *pedidos_mesa;
    bool es;
  };
  const Caso casos[] = {
      {"999", "999", true}, {"999", " 999", false}, {"12", "999", false}, {"", "", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.mesa_actual) + " / " + c.pedidos_mesa);
    ProgramaPrueba prueba;
    prueba.p().Parte<SesionVenta>().HazMesaActual(c.mesa_actual);
    prueba.p().Parte<AjustesPedidos>().PedidosMesa = c.pedidos_mesa;
    EXPECT_EQ(EsMesaPedidos(prueba.p()), c.es);
  }
}

}  // namespace
