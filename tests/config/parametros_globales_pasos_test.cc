// The follow-up steps of the reading of the installation-wide parameters:
// the rows they add, the settings they settle, and the services they run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales.h"
#include "config/parametros_globales_pasos.h"
#include "config/parametros_globales_prueba.h"
#include "data/esquema_operaciones.h"
#include "data/linea_pedido.h"

namespace {

using Fila = ArranqueGlobal::FilaTabla;
using platform::Variant;

// Takes a copy and sorts it by code, so comparisons do not depend on the order in which the table
// returns its rows. Repeated codes are kept, so a row added twice still makes the comparison fail.
std::vector<Fila> Ordenadas(std::vector<Fila> filas) {
  std::sort(filas.begin(), filas.end(),
            [](const Fila& a, const Fila& b) { return a.Codigo < b.Codigo; });
  return filas;
}

// What an empty table holds after one start, the RECARGO_EQUIVALENCIA row
// being the surcharge upkeep's.
const std::vector<Fila>& FilasDeUnaTablaVacia() {
  // Each entry is code, description and value. Adding, renaming or changing the default of a
  // follow-up row in the steps means changing it here too.
  static const std::vector<Fila> filas = {
      {"CLAVE_CONEXION", "Codigo Inicial para acceso internet", "4719"},
      {"TRASPASO_MESA_PVP", "Modifica Precio al traspasar", "S"},
      {"CAJA_LUGAR", "Mostrar las familias como si fuese otra caja", "N"},
      {"ORDERMAN_ART_BLOQUE", "Art.en bloques no lista", "N"},
      {"MENU_LINEA_PVP10", "Pvp para platos del menu con incremento", "N"},
      {"TEXTO_MENU", "Texto que aparece delante de platos de menu ", "Menú"},
      {"ENVIO_HORARIO_CAJAS", "Horario envio cajas.Ej 07:00-01:00", "07:00-01:00"},
      {"ENVIO_TIEMPO_CAJAS", "Cada cuantas horas e envia mail.", "3"},
      {"COMBI_VER_PVP", "Activar para solo ver combi con pvp", "N"},
      {"TIPO_MONEDA", "tipo moneda a poner", "EURO"},
      {"Z_IMP_DTALL_MOV", "En zeta listar detalles movimientos", "N"},
      {"MAIL_DTALL_MOV", "En mail listar detalles movimientos", "N"},
      {"CLAVE_ENTRADA$", "en movimientos de caja pedir clave", "N"},
      {"CLAVE_SALIDA$", "en movimientos de caja pedir clave", "S"},
      {"Z_CIEGA_AUTO_HORARIO", "OPCION*Cuando cerrar zeta si apagamos equipo", "20:00-05:00"},
      {"Z_CIEGA_AUTO", "OPCION*Cuando salimos del equipo hacer zeta ", "N"},
      {"PLANING_NUMERO", "OPCION*planing por numero", "N"},
      {"ARTICULO_NUEVO_AUTO", "Si no existe un codigo barras->nuevo articulo", "N"},
      {"ARTICULO_NUEVO_FAM", "el ultimo articulo de la familia es nuevo articulo", "N"},
      {"BOTON_TIPO", "0-20", "0"},
      {"BOTON_COLOR", "Color Fondo", "4210752"},
      {"BOTON_TXT_COLOR", "Color texto", "16777215"},
      {"CODIGO_QR_LOCAL", "Codigo QR codificar", "1234"},
      {"CODIGO_QR_DIMENSION", "DIMENSIONES ", "175"},
      {"GRABA_SHADOW", "intenta realizar copia", "S"},
      {"MOSTRAR_ANULA_ZETA", "Mostrar anulaciones borrados", "S"},
      {"PINCODE_ACTUALIZA", "tiempo en minutos para solicitar mas ", "5"},
      {"CAJON_TIPO", "1 CASHDRO 2 CASHLOGIC 3 CG", "1"},
      {"TIENDA_OPER_MESA", "operador en tienda funciona como una mesa", "N"},
      {"MOSTRAR_MULTIPLICAD", "OPCION*Ver los num suman cantidades ventas", "S"},
      {"MAIL_TIPO_AUTO", "MAIL*1-2-3-4-5", "3"},
      {"ARTICULO_EDICION", "Permite editar art pulsando", "N"},
      {"TIPO_MESAS", "Modifica el estilo de las mesas", "2"},
      {"SERIE_POR_LUGARES", "La serie la marca el lugar", "N"},
      {"CAJON_IMP_COBRO", "OPCION*Imprime ticket cuando confirma cobro", "S"},
      {"PEDIDOS_SIN_REPARTO", "Actualizacion pedidos sin botones", "N"},
      {"CODIGO_BARR_ALBA", "OPCION*N 2 primeros digitos del codigo barras", "26"},
      {"CODIGO_BARR_ARTI", "OPCION*N 2 primeros digitos del codigo barras", "24"},
      {"CODIGO_BARR_DEPT", "OPCION*N 2 primeros digitos del codigo barras", "20"},
      {"Z_IMP_DOCUM", "OPCION*Listar documentos emitidos", "N"},
  };
  return filas;
}

// The parameter is the kind of main database, so each TEST_P below runs once against SQL Server
// and once against Access.
class PasosPorBaseTest : public testing::TestWithParam<ArranqueGlobal::Base> {};

INSTANTIATE_TEST_SUITE_P(Dialectos, PasosPorBaseTest,
                         testing::Values(ArranqueGlobal::Base::kSqlServer,
                                         ArranqueGlobal::Base::kAccess),
                         [](const auto& caso) {
                           // These names become part of the test names, so they have to be unique
                           // and made of letters, digits or underscores. A third kind of database
                           // would also be called Access here and clash.
                           return caso.param == ArranqueGlobal::Base::kSqlServer ? "SqlServer"
                                                                                 : "Access";
                         });

TEST_P(PasosPorBaseTest, AnEmptyTableGetsExactlyTheFollowUpRows) {
  ArranqueGlobal a({}, GetParam());
  a.Lee();

  EXPECT_EQ(Ordenadas(a.Filas()), Ordenadas(FilasDeUnaTablaVacia()));
  // The surcharge upkeep and the counter check are counted calls in this fixture; one start must
  // run each exactly once.
  EXPECT_EQ(a.recargos, 1);
  EXPECT_EQ(a.contadores, 1);
  EXPECT_EQ(a.Log(), "");
}

// The guest-code table is made in the main database's dialect when the
// feature is on and the table is missing; a second start leaves it.
TEST_P(PasosPorBaseTest, TheGuestCodeTableIsCreatedInTheMainDatabasesDialect) {
  ArranqueGlobal a({}, GetParam());
  // Set directly on the part rather than through a row, and before Lee, because the step looks at
  // the switch while it runs.
  a.Parte<AjustesDispositivosGlobales>().PinCodeActivo = true;
  a.Lee();
  ASSERT_TRUE(ExisteTabla(a.p(), "PinCode"));
  // This row is the witness for the second start: if the table were dropped and made again, the
  // count below would be 0 instead of 1.
  a.Ejecuta("INSERT INTO PinCode (Codigo, HoraIngreso, DiaIngreso) VALUES (?, ?, ?)",
            {"ABCD", "10:30", platform::DateTime::FromCivil(2026, 12, 15, 0, 0, 0)});
  EXPECT_EQ(a.Ejecuta("SELECT Id, Codigo FROM PinCode")["Codigo"].AsText(), "ABCD");
  a.Lee();
  EXPECT_EQ(a.Ejecuta("SELECT Id FROM PinCode").RecordCount(), 1);
  EXPECT_EQ(a.Log(), "");
}

TEST(PasosParametrosGlobalesTest, TheRunThatAddsTheRowsKeepsTheValuesTheStepsName) {
  ArranqueGlobal a;
  a.Lee();

  EXPECT_EQ(a.Parte<AjustesClavesGlobales>().ClaveConexion, "4719");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp, "S");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10, "N");
  // The setting gets a blank after the word, so a dish name can follow it directly; the row itself
  // holds the word without the blank.
  EXPECT_EQ(a.Parte<AjustesDocumentos>().TextoMenu, "Menú ");
  EXPECT_FALSE(a.Parte<AjustesDocumentos>().TextoMenuSinMen);
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().EnvioHorarioCajas, "07:00-01:00");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().EnvioTiempoCajas, "3");
  EXPECT_EQ(a.Parte<AjustesTarifasArticulos>().CombiVerPvp, "N");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().TipoMoneda, "EURO");
  // The two switches come from different defaults, N for the entrance key and S for the exit key,
  // so mixing them up would show here.
  EXPECT_FALSE(a.Parte<AjustesGlobalesAnadidos>().ClaveEntrada);
  EXPECT_TRUE(a.Parte<AjustesGlobalesAnadidos>().ClaveSalida);
  // The blind Z band applies from the next start only.
  EXPECT_EQ(a.Parte<AjustesSistema>().ZCiegaAutoHorario, "sin horario");
  EXPECT_FALSE(a.Parte<AjustesCierreDia>().ZCiegaAuto);
  // The QR text of this run stays empty, and the code pool refills every
  // minute.
  EXPECT_EQ(a.Parte<AjustesDocumentos>().CodigoQrLocal, "");
  // Unlike the QR text, the dimension does take the new row's value in the same run, converted
  // from "175" to a number.
  EXPECT_EQ(a.Parte<AjustesDocumentos>().CodigoQrDimension, 175);
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().PincodeActualiza, 0);
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().CajonTipo, "1");
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().MailTipoAuto, "3");
  EXPECT_EQ(a.Parte<AjustesAspectoVentas>().TipoMesas, 2);
  EXPECT_TRUE(a.Parte<AjustesDispositivosGlobales>().CajonImpCobro);
  EXPECT_TRUE(a.Parte<AjustesCierreDia>().GrabaShadow);
  EXPECT_EQ(a.Parte<AjustesDocumentos>().CodigoBarrAlba, "26");
  EXPECT_EQ(a.Parte<AjustesDocumentos>().CodigoBarrArti, "24");
  EXPECT_EQ(a.Parte<AjustesDocumentos>().CodigoBarrDept, "20");
}

TEST(PasosParametrosGlobalesTest, TheNextStartReadsTheAddedRowsAndAddsNothing) {
  ArranqueGlobal primero;
  primero.Lee();
  std::vector<ArranqueGlobal::Fila> filas;
  // Carries over code and value but not the description, which is enough for the second start to
  // find the codes as read.
  for (const Fila& f : primero.Filas()) filas.push_back({f.Codigo, f.Valor});

  ArranqueGlobal segundo(filas);
  // Taken before the second reading, so the comparison catches a changed value as well as an added
  // row.
  const std::vector<Fila> antes = segundo.Filas();
  segundo.Lee();

  EXPECT_EQ(segundo.Filas(), antes);
  EXPECT_EQ(segundo.recargos, 1) << "RECARGO_EQUIVALENCIA is the upkeep's own row";
  // The three settings that the first run left at other values now follow their rows: the band was
  // "sin horario", the QR text empty and the refill time 0.
  EXPECT_EQ(segundo.Parte<AjustesSistema>().ZCiegaAutoHorario, "20:00-05:00");
  EXPECT_EQ(segundo.Parte<AjustesDocumentos>().CodigoQrLocal, "1234");
  EXPECT_EQ(segundo.Parte<AjustesDispositivosGlobales>().PincodeActualiza, 5);
  // Still a single blank at the end: it is added to the setting during the reading and not written
  // back to the row, so it does not pile up from start to start.
  EXPECT_EQ(segundo.Parte<AjustesDocumentos>().TextoMenu, "Menú ");
  EXPECT_EQ(segundo.Parte<AjustesClavesGlobales>().ClaveConexion, "4719");
}

// A code present with an empty value is not added again, even where the
// table has no key that would refuse a second row.
TEST(PasosParametrosGlobalesTest, ACodeReadWithAnEmptyValueIsNotAddedAgain) {
  struct Caso {
    const char* codigo;
  };
  const Caso casos[] = {{"CLAVE_CONEXION"}, {"TRASPASO_MESA_PVP"}, {"MAIL_TIPO_AUTO"},
                        {"COMBI_VER_PVP"},  {"TIPO_MONEDA"},       {"MENU_LINEA_PVP10"},
                        {"TIPO_MESAS"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // TIPO_MESAS is a number, and 0 is its equivalent of an empty value.
    const std::string valor = std::string(c.codigo) == "TIPO_MESAS" ? "0" : "";
    // The table is made without a key on purpose. With one, the database would refuse the second
    // row and a wrong insert would go unseen in the count.
    ArranqueGlobal a(ArranqueGlobal::SinClave{}, {{c.codigo, valor}});
    a.Lee();
    int filas = 0;
    // The comparison counts as 0 or 1, so the sum is the number of rows with this code.
    for (const Fila& f : a.Filas()) filas += f.Codigo == c.codigo;
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(a.Log(), "");
  }
}

// A code read with an empty value (or 0) gets the step's value for the run,
// as a code without a row does; only the row is not added again.
TEST(PasosParametrosGlobalesTest, SettingsOfCodesReadWithEmptyValuesAfterTheSteps) {
  // Covers the different forms of "no value" together: empty text, Null, a zero and a text of
  // blanks. The defaults expected below are the same ones that an empty table gives.
  ArranqueGlobal a({{"CLAVE_CONEXION", ""},
                    {"TRASPASO_MESA_PVP", ""},
                    {"MAIL_TIPO_AUTO", ""},
                    {"COMBI_VER_PVP", ""},
                    {"TIPO_MONEDA", Variant::Null()},
                    {"TIPO_MESAS", "0"},
                    {"MENU_LINEA_PVP10", "  "}});
  a.Lee();
  EXPECT_EQ(a.Parte<AjustesClavesGlobales>().ClaveConexion, "4719");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp, "S");
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().MailTipoAuto, "3");
  EXPECT_EQ(a.Parte<AjustesTarifasArticulos>().CombiVerPvp, "N");
  EXPECT_EQ(a.Parte<AjustesAspectoVentas>().TipoMesas, 2);
  // Checks that the run's defaults did not also produce rows; the values in the settings and the
  // rows in the table are separate results.
  for (const char* codigo :
       {"CLAVE_CONEXION", "TRASPASO_MESA_PVP", "MAIL_TIPO_AUTO", "COMBI_VER_PVP", "TIPO_MESAS"}) {
    int filas = 0;
    for (const Fila& f : a.Filas()) filas += f.Codigo == codigo;
    EXPECT_EQ(filas, 1) << codigo;
  }
  // A Null currency keeps the euro settings and is EURO after the reading.
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().TipoMoneda, "EURO");
  EXPECT_EQ(a.Parte<AjustesDocumentos>().SimboloMoneda, "€");
  // A blank menu-dish price rule is "N" for the run.
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10, "N");
}

// A step that adds several codes inserts those that were not read, and
// leaves the settings of those that were.
TEST(PasosParametrosGlobalesTest, AStepOfSeveralCodesAddsOnlyThoseNotRead) {
  struct Caso {
    std::vector<ArranqueGlobal::Fila> filas;
    const char* anadido;
    const char* no_anadido;
  };
  // Each case supplies one code of a step and expects the other to be inserted. With
  // ENVIO_TIEMPO_CAJAS present, for example, ENVIO_HORARIO_CAJAS appears once and
  // ENVIO_TIEMPO_CAJAS stays at its single row.
  const Caso casos[] = {
      {{{"ORDERMAN_ART_BLOQUE", "S"}}, "MENU_LINEA_PVP10", "ORDERMAN_ART_BLOQUE"},
      {{{"ENVIO_TIEMPO_CAJAS", "5"}}, "ENVIO_HORARIO_CAJAS", "ENVIO_TIEMPO_CAJAS"},
      {{{"MAIL_DTALL_MOV", "S"}}, "Z_IMP_DTALL_MOV", "MAIL_DTALL_MOV"},
      {{{"Z_CIEGA_AUTO", "S"}}, "Z_CIEGA_AUTO_HORARIO", "Z_CIEGA_AUTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anadido);
    ArranqueGlobal a(c.filas);
    a.Lee();
    int anadidas = 0, no_anadidas = 0;
    for (const Fila& f : a.Filas()) {
      anadidas += f.Codigo == c.anadido;
      no_anadidas += f.Codigo == c.no_anadido;
    }
    EXPECT_EQ(anadidas, 1);
    // A count of 1 rules out both a second insert and the loss of the row that was given.
    EXPECT_EQ(no_anadidas, 1);
  }
}

// The step must fill in the missing half without resetting the other: the interval stays at 5
// instead of the default 3, and the mail detail stays on although its default is N.
TEST(PasosParametrosGlobalesTest, ARowOfAPairKeepsItsValueWhenTheOtherIsAdded) {
  ArranqueGlobal a({{"ENVIO_TIEMPO_CAJAS", "5"}, {"MAIL_DTALL_MOV", "S"}});
  a.Lee();
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().EnvioHorarioCajas, "07:00-01:00");
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().EnvioTiempoCajas, "5");
  EXPECT_TRUE(a.Parte<AjustesGlobalesAnadidos>().MailDtallMov);
  EXPECT_FALSE(a.Parte<AjustesGlobalesAnadidos>().ZImpDtallMov);
}

// These steps behave differently from the ones above. Reading one code of the group is enough for
// the step to add nothing, so the absent codes stay without a row.
TEST(PasosParametrosGlobalesTest, GroupsCountAsMetWhenOneOfTheirCodesIsRead) {
  struct Caso {
    const char* presente;
    std::vector<const char*> ausentes;
  };
  const Caso casos[] = {
      {"BOTON_COLOR", {"BOTON_TIPO", "BOTON_TXT_COLOR"}},
      {"CODIGO_BARR_ARTI", {"CODIGO_BARR_ALBA", "CODIGO_BARR_DEPT"}},
      {"CLAVE_ENTRADA$", {"CLAVE_SALIDA$"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.presente);
    // The same value serves all three groups because what matters here is that the code was read,
    // not what it holds.
    ArranqueGlobal a({{c.presente, "24"}});
    a.Lee();
    for (const Fila& f : a.Filas()) {
      for (const char* ausente : c.ausentes) EXPECT_NE(f.Codigo, ausente);
    }
  }
  ArranqueGlobal barras({{"CODIGO_BARR_ARTI", "24"}});
  barras.Lee();
  // The settings of the absent codes get no default either: they stay empty instead of becoming
  // "26" and "20" as they do on an empty table.
  EXPECT_EQ(barras.Parte<AjustesDocumentos>().CodigoBarrAlba, "");
  EXPECT_EQ(barras.Parte<AjustesDocumentos>().CodigoBarrDept, "");
}

TEST(PasosParametrosGlobalesTest, SettingsThatDependOnOtherRowsAreSettled) {
  // Bottles switch vouchers on; entrance tickets put the touch order off.
  ArranqueGlobal a({{"BOTELLAS_VIP", "2"},
                    {"USO_BONOS", "N"},
                    {"IMPRIME_ENTRADAS", "S"},
                    {"ORDENACION_DTACTIL", "S"}});
  a.Lee();
  EXPECT_TRUE(a.Parte<AjustesOfertasBonos>().UsoBonos);
  EXPECT_FALSE(a.Parte<AjustesGlobalesDatos>().OrdenacionDtactil);

  // The counterpart without bottles or entrance tickets: vouchers stay off and the touch order
  // keeps its S, so the changes above come from those rows.
  ArranqueGlobal b({{"ORDENACION_DTACTIL", "S"}});
  b.Lee();
  EXPECT_FALSE(b.Parte<AjustesOfertasBonos>().UsoBonos);
  EXPECT_TRUE(b.Parte<AjustesGlobalesDatos>().OrdenacionDtactil);
}

TEST(PasosParametrosGlobalesTest, DrawerModelOneWithoutTheDrawerOnSwitchesTheDrawerOff) {
  struct Caso {
    const char* tipo;
    const char* auto_on;
    bool activo;
  };
  // The drawer goes off when the model is 1 and the local setting is not S. Model 3 ignores that
  // setting, and the last case shows that blanks around the model are dropped and that an empty
  // setting counts as not S.
  const Caso casos[] = {{"1", "N", false}, {"1", "S", true}, {"3", "N", true}, {" 1 ", "", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " / " + c.auto_on);
    ArranqueGlobal a({{"CAJON_TIPO", c.tipo}});
    a.Parte<AjustesDispositivos>().CajonAutoOn = c.auto_on;
    // No CAJON_AUTOMATICO row is given and Lee does not reset the switch, so a true result is this
    // value surviving the steps.
    a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    // Held at the same value in the four cases, so that they differ just in the model and the
    // local setting.
    a.Parte<AjustesDispositivos>().CajonServidor = false;
    a.Lee();
    EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo, c.activo);
  }
}

TEST(PasosParametrosGlobalesTest, AGuestCodeTableThatCannotBeMadeIsLoggedAndTheStepsGoOn) {
  ArranqueGlobal a;
  a.Parte<AjustesDispositivosGlobales>().PinCodeActivo = true;
  // The match is on the beginning of the statement, so the inserts of the other steps reach the
  // database as usual.
  a.FallaSentencias(
      [](const std::string& sql) { return sql.rfind("CREATE TABLE PinCode", 0) == 0; },
      platform::kTypeMismatch);
  a.Lee();
  // The error is handled inside the table's own step: it leaves this one log line, under the
  // fixture's clock, and does not reach the caller.
  EXPECT_EQ(a.Log(), "15/12/2026 10:30:00 CreaTablaPinCode: Fallo de prueba\r\n");
  EXPECT_FALSE(ExisteTabla(a.p(), "PinCode"));
  // The steps after it ran.
  EXPECT_EQ(a.contadores, 1);
  int filas = 0;
  for (const Fila& f : a.Filas())
    filas += f.Codigo == "CODIGO_BARR_ALBA" || f.Codigo == "Z_IMP_DOCUM";
  // One row for each of the two codes, which are added by steps that come after the failed table.
  EXPECT_EQ(filas, 2);
}

// Contrasts with the failed table above: an insert that a step makes itself is not trapped, so its
// error leaves Lee and the remaining steps do not run.
TEST(PasosParametrosGlobalesTest, ARefusedInsertOfAStepEndsTheStepsAndReachesTheCaller) {
  ArranqueGlobal a;
  // Refuses inserts into the parameter table while reads go on working, so the steps find no rows
  // and try to add theirs.
  a.FallaSentencias([](const std::string& sql) { return sql.find("INSERT INTO Parametros") == 0; },
                    platform::kErr80040E07);
  try {
    a.Lee();
    // Reached when Lee returns normally, which would mean that the error had been swallowed on the
    // way.
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kErr80040E07);
  }
  // The trapped adders of steps 1 to 6 went on; step 7's own insert ended
  // the steps, so the counters were not checked.
  EXPECT_EQ(a.recargos, 1);
  EXPECT_EQ(a.contadores, 0);
  // With working inserts these three settings would be "S", "Menú " and "4719". Here they keep the
  // values they had without the steps, so a refused insert does not leave its default behind in
  // the setting.
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp, "N");
  EXPECT_EQ(a.Parte<AjustesDocumentos>().TextoMenu, "");
  EXPECT_EQ(a.Parte<AjustesClavesGlobales>().ClaveConexion, "");
}

}  // namespace
