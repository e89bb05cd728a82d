// The reading of the installation-wide parameters: the order of the rows,
// what is shown, the bad row that costs only itself, and the errors that
// reach the caller.

#include "config/parametros_globales.h"

#include <gtest/gtest.h>

#include <string>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales_prueba.h"
#include "data/linea_pedido.h"
#include "data/servicios_inicio.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// The full text of one log entry. Tests join several and compare them with the whole log, so both
// the order and the absence of anything else are checked. The time is written out, so it matches
// only while the test program's clock stands at that moment.
std::string LineaFallo(const std::string& codigo, const std::string& error) {
  return "15/12/2026 10:30:00 Fallo al iniciar parametros Locales.\rPosible error en Parametros "
         "Globales en " +
         codigo + "\rSE RECOMIENDA Apagar y Encender EL ORDENADOR.\r\r" + error + "\r\n";
}

std::string Etiqueta(ArranqueGlobal& a) {
  return a.Parte<FormularioInicio>().Frm().Label1.Caption();
}

TEST(LecturaParametrosGlobalesTest, CodesAreUpperCasedAndUnknownOrBlankPaddedOnesPassSilently) {
  // The blanks make " COCINA_SALA" and "COCINA_LLEVAR " other codes, so their settings stay at the
  // defaults. The ñ of "tamañococina" shows that upper-casing goes beyond the plain ASCII letters.
  ArranqueGlobal a({{"cocina_perfil", "3"},
                    {" COCINA_SALA", "Barra"},
                    {"COCINA_LLEVAR ", "Fuera"},
                    {"NO_EXISTE", "abc"},
                    {"tamañococina", "2"}});
  a.Lee();
  EXPECT_EQ(a.Parte<AjustesCocinaEstacion>().CocinaPerfil, 3);
  EXPECT_EQ(a.Parte<AjustesCocinaEstacion>().TamanoCocina, 2);
  EXPECT_EQ(a.Parte<AjustesCocinaEstacion>().CocinaSala, "En SALA");
  EXPECT_EQ(a.Parte<AjustesCocinaEstacion>().CocinaLlevar, "Para LLEVAR");
  EXPECT_TRUE(ParametroGlobalLeido(a.p(), "COCINA_PERFIL"));
  EXPECT_FALSE(ParametroGlobalLeido(a.p(), "COCINA_SALA"));
  EXPECT_EQ(a.Log(), "");
}

// The rows come in ascending code order whatever order they were written
// in, so PEDIDOS, read after BOTONCOCINA, switches the kitchen key on.
TEST(LecturaParametrosGlobalesTest, ALaterCodeSeesTheRowOfAnEarlierOne) {
  // BOTONCOCINA is read first and puts the key off with "N"; PEDIDOS then puts it on. Read in the
  // order written, the "N" would come last.
  ArranqueGlobal a({{"PEDIDOS", "s"}, {"BOTONCOCINA", "N"}});
  a.Lee();
  EXPECT_TRUE(a.Parte<AjustesGlobalesDatos>().PedidosActivos);
  EXPECT_TRUE(a.Parte<AjustesGlobalesDatos>().BotonCocina);
  // The orders' service place was made.
  EXPECT_EQ(a.Ejecuta("SELECT Codigo FROM LugaresServicios WHERE Codigo = '000'").RecordCount(), 1);

  // PEDIDOS with "N" only refrains from switching the key on; it does not undo the "S" of
  // BOTONCOCINA.
  ArranqueGlobal b({{"PEDIDOS", "N"}, {"BOTONCOCINA", "S"}});
  b.Lee();
  EXPECT_FALSE(b.Parte<AjustesGlobalesDatos>().PedidosActivos);
  EXPECT_TRUE(b.Parte<AjustesGlobalesDatos>().BotonCocina);
}

TEST(LecturaParametrosGlobalesTest, TheKeyOfTheTableIgnoresLetterCase) {
  // The constructor writes the first row; the second differs from it in case alone. The reading
  // upper-cases codes, so without the key both rows would feed the same setting.
  ArranqueGlobal a({{"TIPO_MESAS", "1"}});
  EXPECT_THROW(a.Ejecuta("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES (?, ?, ?)",
                         {"tipo_mesas", "otra", "2"}),
               platform::Error);
}

// A bad row is logged with its code and the error, never with its value;
// its setting keeps its value, and the rows after it and the follow-up
// steps are still made.
TEST(LecturaParametrosGlobalesTest, ABadRowIsLoggedAndSkippedAndTheReadingGoesOn) {
  ArranqueGlobal a({{"CANTIDAD_MEDIA", Variant::Null()},
                    {"DEVOLUCIONES_DIAS", "40000"},
                    {"MAIL_CLAVE", "xxsecreto"},
                    {"TIPO_MESAS", "secreto"},
                    {"USO_BONOS", "S"},
                    {"IMPRIMIR_GRUPO_3", Variant::Null()}});
  a.Lee();

  // The entries come in code order, not in the order of the rows above, where TIPO_MESAS stands
  // before IMPRIMIR_GRUPO_3. The comparison is with the whole log, so "secreto" from the bad
  // TIPO_MESAS row cannot be in it.
  EXPECT_EQ(a.Log(), LineaFallo("CANTIDAD_MEDIA", "Invalid use of Null") +
                         LineaFallo("DEVOLUCIONES_DIAS", "Overflow") +
                         LineaFallo("IMPRIMIR_GRUPO_3", "Invalid use of Null") +
                         LineaFallo("TIPO_MESAS", "Type mismatch"));
  EXPECT_EQ(a.Parte<AjustesDocumentos>().DevolucionesDias, 15);
  // The bad row leaves the style at 0, which the follow-up step makes 2.
  EXPECT_EQ(a.Parte<AjustesAspectoVentas>().TipoMesas, 2);
  EXPECT_TRUE(a.Parte<AjustesOfertasBonos>().UsoBonos);
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().MailClave, "secreto");
  EXPECT_EQ(a.Parte<VariablesInicio>().TextoPaso, "");
  // The follow-up steps ran; a bad row's code counts as met.
  EXPECT_EQ(a.contadores, 1);
  // A comparison adds 0 or 1, so these count rows. TIPO_MESAS was bad but met and gets no second
  // row, while Z_IMP_DOCUM was not given and is added by a follow-up step.
  int tipo_mesas = 0, z_imp_docum = 0;
  for (const auto& f : a.Filas()) {
    tipo_mesas += f.Codigo == "TIPO_MESAS";
    z_imp_docum += f.Codigo == "Z_IMP_DOCUM";
  }
  EXPECT_EQ(tipo_mesas, 1);
  EXPECT_EQ(z_imp_docum, 1);
}

TEST(LecturaParametrosGlobalesTest, ADrawerModelThatIsNoNumberKeepsTheModelBeforeTheRows) {
  ArranqueGlobal a({{"CAJON_TIPO", ""}});
  a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  a.Lee();
  EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().CajonTipo, "1");
  EXPECT_EQ(a.cajones, 0);
  EXPECT_EQ(a.Log(), LineaFallo("CAJON_TIPO", "Type mismatch"));
}

TEST(LecturaParametrosGlobalesTest, TheRecyclerLinkStartsForModelTwoOnTheDrivingComputer) {
  struct Caso {
    const char* tipo;
    bool activo, servidor;
    int inicios;
  };
  // The link needs both flags and a model of at least 2. "4" starts it as "2" does, and "1,5" does
  // not, so the number is not rounded up to 2 before it is compared; it is still kept as the model
  // in the form written.
  const Caso casos[] = {
      {"2", true, true, 1},  {"4", true, true, 1},  {"1", true, true, 0},
      {"2", false, true, 0}, {"2", true, false, 0}, {"1,5", true, true, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo + std::string(c.activo ? " activo" : "") + (c.servidor ? " servidor" : ""));
    ArranqueGlobal a({{"CAJON_TIPO", c.tipo}});
    a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = c.activo;
    a.Parte<AjustesDispositivos>().CajonServidor = c.servidor;
    a.Lee();
    EXPECT_EQ(a.cajones, c.inicios);
    EXPECT_EQ(a.Parte<AjustesDispositivosGlobales>().CajonTipo, c.tipo);
  }
}

TEST(LecturaParametrosGlobalesTest, TheStatusLabelShowsEachRowButNoSecretValue) {
  struct Caso {
    const char* codigo;
    Variant valor;
    const char* etiqueta;
  };
  // The label shows the code as stored, lower case included, but secrecy ignores case:
  // "clave_conexion" shows nothing after the equals sign. An unknown code is shown like a known
  // one.
  const Caso casos[] = {
      {"COCINA_SALA", "En barra", "COCINA_SALA = En barra"},
      {"cocina_sala", Variant::Null(), "cocina_sala = "},
      {"NO_EXISTE", "x", "NO_EXISTE = x"},
      {"MAIL_CLAVE", "xxclave", "MAIL_CLAVE = "},
      {"clave_conexion", "9876", "clave_conexion = "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    ArranqueGlobal a({{c.codigo, c.valor}});
    a.Lee();
    EXPECT_EQ(Etiqueta(a), c.etiqueta);
  }
}

TEST(LecturaParametrosGlobalesTest, AFailedFetchReachesTheCallerAfterTheFirstStartValuesOnly) {
  ArranqueGlobal a;
  a.Ejecuta("DROP TABLE Parametros");
  // The first two get values that the first-start step must overwrite, the third one that it must
  // leave, so the checks show that the reading got past that step but not as far as the rows.
  a.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 = "S";
  a.Parte<AjustesCierreDia>().GrabaShadow = false;
  a.Parte<AjustesCocinaEstacion>().CocinaSala = "antes";
  try {
    a.Lee();
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kNoSuchTable);
  }
  EXPECT_EQ(a.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10, "");
  EXPECT_TRUE(a.Parte<AjustesCierreDia>().GrabaShadow);
  EXPECT_EQ(a.Parte<AjustesCocinaEstacion>().CocinaSala, "antes");
  EXPECT_EQ(a.contadores, 0);
}

// A lost connection inside the reading is left to the caller's connection
// fallbacks, with TextoPaso naming where it happened.
TEST(LecturaParametrosGlobalesTest, ALostConnectionInAStepReachesTheCaller) {
  ArranqueGlobal a({{"PEDIDOS_SIN_REPARTO", "N"}});
  // Installed after the constructor has written its rows, and limited to statements that begin
  // with this text. The fetch of the rows thus works, and the error comes from a step that adds a
  // row; it must be passed on, not logged as a bad row.
  a.FallaSentencias([](const std::string& sql) { return sql.find("INSERT INTO Parametros") == 0; },
                    platform::kEFail);
  try {
    a.Lee();
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kEFail);
  }
  EXPECT_EQ(a.Parte<VariablesInicio>().TextoPaso, "");
  EXPECT_EQ(a.Log(), "");
}

TEST(LecturaParametrosGlobalesTest, TheValuesNoCodeFeedsAreSetBeforeTheRows) {
  ArranqueGlobal a;
  // Set to true beforehand, so that false afterwards can come only from the reading.
  a.Parte<AjustesParametrosGlobales>().TarjetaEmpresaActiva = true;
  a.Lee();
  const auto& globales = a.Parte<AjustesParametrosGlobales>();
  EXPECT_EQ(globales.TextoTicketRegalo, "Ticket Regalo");
  EXPECT_FALSE(globales.TarjetaEmpresaActiva);
  EXPECT_EQ(globales.EsperaMs, 11);
  EXPECT_FALSE(globales.IpInternet.empty());
}

}  // namespace
