/*
 * Runs a whole start on a prepared test installation and checks what happens once the local
 * parameters are read: the main database is connected, the later services run in a fixed order,
 * and errors either end the program or let the step go on. A typical test builds an InicioPrueba
 * from rows of the local store, prepares tables and replaces services, and then calls Arranca(),
 * which gives an empty optional when the start went through and a FinPrograma when the program
 * ended. Whatever a test replaces must be in place before that call. Results are then read from
 * the parts of Programa, from the messages shown (Lista) and from the log (Log). The lost network
 * drive is also tested by calling its error handler directly.
 */
#include "config/conexion_inicio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/emergencia_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/hotel_inicio.h"
#include "config/inicio_prueba.h"
#include "config/parametros_locales.h"
#include "config/parametros_locales_reglas.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "data/frm_inicio.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// Shared tail of the messages that end the program. The tests append it to the cause and compare
// whole strings, so its two leading carriage returns count as well.
const char kImposible[] = "\r\rIMPOSIBLE ARRANCAR LA APLICACION\r\rContacte con su proveedor";

// Reads the label at the moment of the call. Servicios relies on this by calling it inside its
// callbacks, which is how it learns what the user would see while a service runs.
std::string Etiqueta(Programa& p) { return p.Parte<FormularioInicio>().Frm().Label1.Caption(); }

// Notes the order in which the step runs the later subsystems' services,
// with the status label and TextoPaso each one finds.
struct Servicios {
  // The installed callbacks hold this object's address and a reference to the program. The object
  // must therefore stay where it is, uncopied, until Arranca() has returned.
  explicit Servicios(InicioPrueba& inicio) {
    Programa& p = inicio.p();
    // Builds a callback that notes "name|label|TextoPaso" when it is called. In
    // "LeerPubli||Intentando cargar tabla horarios" the label was blank and TextoPaso named the
    // timetable.
    auto nota = [this, &p](const char* nombre) {
      return [this, &p, nombre] {
        llamadas.push_back(std::string(nombre) + "|" + Etiqueta(p) + "|" +
                           p.Parte<VariablesInicio>().TextoPaso);
      };
    };
    // From here on the four real services are replaced, so a start under this recorder does none
    // of their work. A test that needs other behaviour from one of them has to set it after
    // building Servicios.
    ServiciosPasoInicio& s = p.Parte<ServiciosPasoInicio>();
    s.CArgaComboMovCAjaBelmo = nota("CArgaComboMovCAjaBelmo");
    s.CargaPatrones = nota("CargaPatrones");
    s.ComprobarContadorDocumento = nota("ComprobarContadorDocumento");
    s.LeerPubli = nota("LeerPubli");
  }
  // One entry per call, in call order, so comparing the whole vector checks the order and also
  // that no service ran twice.
  std::vector<std::string> llamadas;
};

TEST(ConexionInicioTest, ANormalStartConnectsTheCatalogAndRunsEveryStep) {
  // Both values are followed to the end of the start: COM3 is opened as the host device
  // /dev/ttyS2, whose numbering begins at 0, and "com12" is reduced to the bare number 12.
  InicioPrueba inicio({{"PUERTOTICKET", "COM3"}, {"PUERTOSCANER", "com12"}});
  // The timetable has to be in the database before the start, which loads it into
  // HorariosTarifaMemoria; the entry (1, 2, 1) is checked below.
  inicio.LlenaHorarios(kFilasHorarios);
  Servicios servicios(inicio);
  EXPECT_FALSE(inicio.Arranca().has_value());
  Programa& p = inicio.p();

  EXPECT_TRUE(p.Nucleo().EsSqlServer);
  EXPECT_TRUE(p.Nucleo().HayConexion) << "the main window's timers may work";
  // Written in lower case in the store; upper-cased for the rest of the run.
  EXPECT_EQ(inicio.Parte<RutasYNombreBase>().NombreBase, "ZUPBASE");
  // State() follows the ADO values: 1 is an open connection and 0 a closed one. The connection
  // string is checked too, since an open state alone would not tell which database was reached.
  platform::Connection& c1 = DE(p).Connection1();
  EXPECT_EQ(c1.State(), 1);
  EXPECT_NE(c1.ConnectionString().find("ZUPBASE"), std::string::npos);
  EXPECT_GT(inicio.EnBase("SELECT COUNT(*) AS n FROM Parametros")["n"].AsInt(), 0)
      << "the installation-wide parameters were read and completed";
  // The types load after the emergency copy, which named its work.
  EXPECT_EQ(servicios.llamadas,
            (std::vector<std::string>{
                "CArgaComboMovCAjaBelmo|Creando la base de datos de emergencia...|",
                "ComprobarContadorDocumento||", "LeerPubli||Intentando cargar tabla horarios"}));
  EXPECT_EQ(inicio.Parte<HorariosTarifaMemoria>()(1, 2, 1).Dia, 2);
  // The port is opened a single time and closed again, so the start does not keep the device from
  // a later print.
  EXPECT_EQ(inicio.puertos().Described(),
            (std::vector<std::string>{"open /dev/ttyS2 9600,N,8,1 1", "close /dev/ttyS2"}));
  // The reading rule by itself would give "COM12"; a later part of the start takes the prefix off.
  // The conversion tests, which stop after the reading, therefore expect "COM4" for " com4 ".
  EXPECT_EQ(inicio.Parte<AjustesDispositivos>().PuertoScaner, "12");
  // The hotel step is over by now: the hotel stays active, but the flag that marks a connection in
  // progress is down again and Connection3 is closed.
  EXPECT_TRUE(inicio.Parte<EstadoHotel>().HotelActivo);
  EXPECT_FALSE(inicio.Parte<EstadoHotel>().ConectandoHotel);
  EXPECT_EQ(DE(p).Connection3().State(), 0);
  EXPECT_TRUE(inicio.Parte<EstadoCorreo>().EmailPreparado);
  EXPECT_EQ(inicio.Parte<EstadoCorreo>().LineasEmail, std::vector<std::string>{""});
  EXPECT_EQ(inicio.Parte<VariablesInicio>().TextoPaso, "");
  EXPECT_EQ(Etiqueta(p), "");
  EXPECT_EQ(p.Pantalla().MousePointer(), 0);
  EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});
  EXPECT_EQ(inicio.Log(), std::vector<std::string>{});
}

TEST(ConexionInicioTest, WithoutASqlServerMainDatabaseTheProgramEndsSilentlyBeforeConnecting) {
  // The reason is expected with the database name in capitals, because the name is upper-cased
  // before it is judged and logged.
  struct Caso {
    Variant servidor;
    const char* base;
    const char* motivo;
  };
  // ".MDB" counts in any letter case and also inside the name, so "copia.MDB.bak" ends the start
  // like "Base2003.mdb". The last row has two faults, and its expected reason shows that the
  // server is examined before the name.
  const Caso casos[] = {
      {"SERVIDOR", "Base2003.mdb", "NOMBRE_BASE BASE2003.MDB"},
      {"SERVIDOR", "copia.MDB.bak", "NOMBRE_BASE COPIA.MDB.BAK"},
      {Variant::Null(), "zupbase", "sin RUTA_SERVIDOR_SQL"},
      {"", "Base2003.mdb", "sin RUTA_SERVIDOR_SQL"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.base);
    InicioPrueba inicio({{"RUTA_SERVIDOR_SQL", c.servidor}, {"NOMBRE_BASE", c.base}});
    Servicios servicios(inicio);
    std::optional<FinPrograma> fin = inicio.Arranca();
    ASSERT_TRUE(fin.has_value());
    EXPECT_FALSE(inicio.p().Nucleo().EsSqlServer);
    EXPECT_FALSE(inicio.p().Nucleo().HayConexion);
    EXPECT_EQ(DE(inicio.p()).Connection1().ConnectionString(), "") << "never connected";
    EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});
    EXPECT_TRUE(servicios.llamadas.empty());
    const std::vector<std::string> log = inicio.Log();
    ASSERT_EQ(log.size(), 1u) << "one line for the installer";
    EXPECT_NE(log[0].find(c.motivo), std::string::npos) << log[0];
  }
}

TEST(ConexionInicioTest, AFreshStoreEndsItsFirstTwoStartsSilentlyEachWithItsReason) {
  ArranquePrueba primero;
  Programa& p1 = primero.p();
  p1.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "0");
  // Set again for the second start below, because what passes from one start to the next is the
  // store and the registry settings, not the running program's memory.
  p1.Nucleo().NombreEquipo = "CAJA1";
  // The reading is called directly here, without Arranca(), so the end of the program arrives as
  // the FinPrograma exception itself.
  EXPECT_THROW(LeerParametrosLocales(p1), FinPrograma);
  // Must be built after the first reading, since it copies the store as that reading left it. The
  // second reason is about the database name, which is judged after the server, so the first start
  // must have added a server row to the store.
  ArranquePrueba segundo(primero);
  segundo.p().Nucleo().NombreEquipo = "CAJA1";
  EXPECT_THROW(LeerParametrosLocales(segundo.p()), FinPrograma);

  const std::string log1 = LeerTodo(primero.prueba().Fichero("log_impresoras_151226.dat"));
  const std::string log2 = LeerTodo(segundo.prueba().Fichero("log_impresoras_151226.dat"));
  EXPECT_NE(log1.find("sin RUTA_SERVIDOR_SQL"), std::string::npos) << log1;
  EXPECT_NE(log2.find("NOMBRE_BASE BASE2003.MDB"), std::string::npos) << log2;
  EXPECT_FALSE(p1.Parte<VentanaPrincipal>().Existe()) << "no message";
  EXPECT_FALSE(segundo.p().Parte<VentanaPrincipal>().Existe());
}

TEST(ConexionInicioTest, AMissingParameterStoreEndsTheProgramWithoutTouchingTheMainDatabase) {
  ProgramaPrueba prueba;
  // The main database exists, so the end can only be put down to the missing local store.
  CreaCatalogo(prueba, "ZUPBASE", EsquemaInstalacion());
  Programa& p = prueba.p();
  // Caught by hand instead of with EXPECT_THROW, because the exit code and the reason inside the
  // exception are checked as well.
  try {
    ComprobarParametrosLocales(p);
    ADD_FAILURE() << "the program did not end";
  } catch (const FinPrograma& fin) {
    EXPECT_EQ(fin.codigo, 1);
    EXPECT_NE(fin.motivo.find("ParametrosLocales.mdb"), std::string::npos);
  }
  // Even when the step runs regardless, it ends before any connection.
  EXPECT_THROW(LeerParametrosLocales(p), FinPrograma);
  EXPECT_EQ(DE(p).Connection1().ConnectionString(), "");
  EXPECT_FALSE(p.Parte<VentanaPrincipal>().Existe());

  // The same program passes once the store exists, so the check looks at the disk on each call and
  // keeps no earlier answer.
  CreaAlmacenLocal(prueba);
  EXPECT_NO_THROW(ComprobarParametrosLocales(p));
}

TEST(ConexionInicioTest, OnlyAScaleOfType5UpdatesTheArticles) {
  struct Caso {
    const char* tipo;
    bool actualiza;
  };
  // The type is compared as a number with a decimal comma: "5,0" equals 5, while a blank or
  // "CINCO" is no number and must neither update the articles nor log an error.
  const Caso casos[] = {{"5", true}, {"5,0", true}, {"0", false}, {" ", false}, {"CINCO", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    InicioPrueba inicio({{"BALANZA_TIPO", c.tipo}});
    inicio.LlenaHorarios(kFilasHorarios);
    // A and B both start with PararCantidad 0 and differ in StockMax, 1 against 2. With type 5
    // only A may change; B guards against an update that touches the whole table.
    inicio.EnBase(
        "INSERT INTO MaestroArticulos (Codigo, StockMax, PararCantidad) VALUES ('A', 1, 0);"
        "INSERT INTO MaestroArticulos (Codigo, StockMax, PararCantidad) VALUES ('B', 2, 0)");
    EXPECT_FALSE(inicio.Arranca().has_value());
    platform::Recordset rs =
        inicio.EnBase("SELECT Codigo, PararCantidad FROM MaestroArticulos ORDER BY Codigo");
    EXPECT_EQ(rs["PararCantidad"].AsBool(), c.actualiza);
    rs.MoveNext();
    EXPECT_FALSE(rs["PararCantidad"].AsBool());
    EXPECT_EQ(inicio.Log(), std::vector<std::string>{}) << "a type that is no number is not 5";
  }
}

TEST(ConexionInicioTest, TheInstallationWideSettingsAreAdjustedAfterTheirReading) {
  struct Caso {
    const char* nombre;
    std::vector<InicioPrueba::Fila> locales;
    // Rows for the table Parametros of the main database, whereas `locales` goes into the local
    // store. They are split at the first '=' below.
    std::vector<std::string> globales;  // "CODE=value"
    bool borra_linea, boton_cocina, uso_bonos, cocina_auto;
    const char* impresora_pedidos;
    std::vector<std::string> patrones;
    std::vector<std::string> grupos;  // records 1 to 5; empty: left as it was
  };
  // The two cases change several codes at once, so a failing flag has to be traced to its code by
  // hand. COCINA_AUTO is "S" in both, yet the result is on only in the second; CAMARA_BORRA_LINEA
  // is "S" in both, yet it holds with camera type 2 and not with 3. The orders printer is emptied
  // in the case without PEDIDOS.
  const Caso casos[] = {
      {"tienda con pedidos",
       {{"ES_TIENDA", "S"}, {"IMPRESORAPEDIDOS", "pedidos"}},
       {"CAMARA_SEGUR_TIPO=3", "CAMARA_BORRA_LINEA=S", "PEDIDOS=S", "COCINA_AUTO=S",
        "MODIFICA_CAN=1", "IMPRIMIR_GRUPO=S", "IMPRIMIR_GRUPO_1=Bebidas",
        "IMPRIMIR_GRUPO_2=Entrantes", "IMPRIMIR_GRUPO_3=Carnes", "IMPRIMIR_GRUPO_4=Pescados",
        "IMPRIMIR_GRUPO_5=Postres"},
       false,
       false,
       true,
       false,
       "PEDIDOS",
       {"CargaPatrones|Pb|CP"},
       {"Bebidas", "Entrantes", "Carnes", "Pescados", "Postres"}},
      {"restaurante sin pedidos",
       {{"ES_TIENDA", "N"}, {"IMPRESORAPEDIDOS", "pedidos"}},
       {"CAMARA_SEGUR_TIPO=2", "CAMARA_BORRA_LINEA=S", "BOTONCOCINA=S", "COCINA_AUTO=S",
        "IMPRIMIR_GRUPO=N", "IMPRIMIR_GRUPO_1=Bebidas"},
       true,
       true,
       false,
       true,
       "",
       {},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    InicioPrueba inicio(c.locales);
    inicio.LlenaHorarios(kFilasHorarios);
    std::string sql;
    for (const std::string& g : c.globales) {
      // "CAMARA_SEGUR_TIPO=3" becomes the code CAMARA_SEGUR_TIPO with the value 3. The text is
      // pasted into the SQL unescaped, so an entry needs an '=' and must not contain a single
      // quote.
      const size_t igual = g.find('=');
      sql += "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('" + g.substr(0, igual) +
             "', 'prueba', '" + g.substr(igual + 1) + "');";
    }
    inicio.EnBase(sql);
    Servicios servicios(inicio);
    // A reference to the vector itself, not to a record, so it stays valid when the start resizes
    // the vector. The text "antes" in record 1 reveals whether the start touched the groups.
    std::vector<LineaPedido>& grupos = inicio.Parte<GruposImpresionMemoria>().GruposImpresion;
    grupos.assign(2, LineaPedido{});
    grupos[1].Descripcion = "antes";

    EXPECT_FALSE(inicio.Arranca().has_value());
    EXPECT_EQ(inicio.Parte<AjustesDispositivosGlobales>().CamaraBorraLinea, c.borra_linea);
    EXPECT_EQ(inicio.Parte<AjustesGlobalesDatos>().BotonCocina, c.boton_cocina);
    EXPECT_EQ(inicio.Parte<AjustesOfertasBonos>().UsoBonos, c.uso_bonos);
    EXPECT_EQ(inicio.Parte<AjustesCocinaEstacion>().CocinaAutoActual, c.cocina_auto);
    EXPECT_EQ(inicio.Parte<AjustesImpresion>().ImpresoraPedidos, c.impresora_pedidos);
    // Only the pattern loading depends on the settings of these cases, so the other services'
    // entries are left out of the comparison.
    std::vector<std::string> patrones;
    for (const std::string& l : servicios.llamadas) {
      if (l.rfind("CargaPatrones", 0) == 0) patrones.push_back(l);
    }
    EXPECT_EQ(patrones, c.patrones);
    // With IMPRIMIR_GRUPO "N" the two records must survive although IMPRIMIR_GRUPO_1 has a value.
    // With "S" there are six records, because group i is stored at index i and record 0 stays
    // blank.
    if (c.grupos.empty()) {
      ASSERT_EQ(grupos.size(), 2u);
      EXPECT_EQ(grupos[1].Descripcion, "antes");
    } else {
      ASSERT_EQ(grupos.size(), 6u);
      EXPECT_EQ(grupos[0].Descripcion, "");
      for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(grupos[i].Descripcion, c.grupos[i - 1]);
    }
    EXPECT_EQ(inicio.FallosDelPaso(), std::vector<std::string>{});
  }
}

TEST(ConexionInicioTest, AMissingSigPlatosRowIsAddedOnce) {
  InicioPrueba inicio({{"SIGUI_PLATOSOFFICE", "N"}});
  // Without the row: the filler rows leave it out when the test names it.
  EjecutaEnAlmacen(inicio.prueba(), "DELETE FROM ParametrosLocales WHERE Codigo = ?",
                   {"SIGUI_PLATOSOFFICE"});
  EXPECT_FALSE(inicio.Arranca().has_value());
  const std::vector<FilaLocal> filas = FilasDe(inicio.prueba(), "SIGUI_PLATOSOFFICE");
  // A single row proves that the start added it once, and its description tells it apart from a
  // row written by the test.
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].Descripcion, "IMP.SIGPLATOS");
  EXPECT_EQ(filas[0].Valor.AsText(), "N");
  EXPECT_FALSE(inicio.Parte<AjustesImpresion>().SiguiPlatosOffice);
}

TEST(ConexionInicioTest, AnErrorOfAnotherNumberIsLoggedWithTheWorkInProgressAndTheStepGoesOn) {
  // Scale type 5 makes the article update run and MODIFICA_CAN below makes the pattern loading
  // run; these are the two pieces of work that are made to fail.
  InicioPrueba inicio({{"BALANZA_TIPO", "5"}});
  inicio.LlenaHorarios(kFilasHorarios);
  inicio.EnBase(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('MODIFICA_CAN', "
      "'x', '2')");
  Servicios servicios(inicio);
  // Has to come after Servicios is built, since that constructor would replace this throwing
  // callback with its recorder.
  inicio.Parte<ServiciosPasoInicio>().CargaPatrones = [] {
    throw platform::Error(platform::kTypeMismatch, "Type mismatch");
  };
  // Matches statements that begin with exactly this text, in this letter case. If the update were
  // worded differently, nothing would fail here and the second log line would be missing.
  inicio.FallaSentencias(
      [](const std::string& sql) { return sql.rfind("update MaestroArticulos", 0) == 0; },
      platform::kErr80040E07);
  EXPECT_FALSE(inicio.Arranca().has_value());
  // TextoPaso keeps "CP" after the patterns, until the hotel step's end.
  EXPECT_EQ(inicio.FallosDelPaso(),
            (std::vector<std::string>{LineaFallo("CP", "Type mismatch"),
                                      LineaFallo("CP", "Fallo de prueba")}));
  // The timetable's TextoPaso in the last entry shows that the step reached its late services
  // after both errors.
  EXPECT_EQ(servicios.llamadas.back(), "LeerPubli||Intentando cargar tabla horarios");
  EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});
}

TEST(ConexionInicioTest, ALostServerEndsTheProgramWithAnImportantMessage) {
  InicioPrueba inicio;
  Servicios servicios(inicio);
  // The failure hits the reading of the installation-wide parameters, which comes before the four
  // recorded services; that is why their list must stay empty.
  inicio.FallaSentencias(
      [](const std::string& sql) { return sql.find("FROM Parametros") != std::string::npos; },
      platform::kBadFileNameOrNumber);
  std::optional<FinPrograma> fin = inicio.Arranca();
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(inicio.Lista(), std::vector<std::string>{"No se puede conectar con el servidor de "
                                                     "datos " +
                                                     std::string(kImposible)});
  EXPECT_EQ(inicio.Parte<DialogosMensaje>().frmMensaje->EsImportante, 0) << "left as found";
  EXPECT_EQ(servicios.llamadas, std::vector<std::string>{}) << "nothing after it ran";
}

// The lost network drive (0x80040200): the main database's Access file on
// the secondary folder.
class RutaSecundariaTest : public ::testing::Test {
 protected:
  // Sets in memory what a start would have read, so the handler can be tested without one. The
  // secondary file's path is RutaSecundaria followed by NombreBase, here C:\COPIA\BASE2003.MDB.
  RutaSecundariaTest() {
    RutasYNombreBase& rutas = inicio_.Parte<RutasYNombreBase>();
    rutas.RutaServidor = "C:\\DATOS\\";
    rutas.RutaSecundaria = "C:\\COPIA\\";
    rutas.NombreBase = "BASE2003.MDB";
  }
  // Calls the error handler as the step would for a lost drive. kSigue tells the step to go on;
  // when the program has to end, FinPrograma is thrown instead.
  PasoInicio::Respuesta Maneja() {
    return ManejaErrorParametrosLocales(
        inicio_.p(), platform::Error(platform::kErr80040200, "Unidad de red perdida"));
  }
  const std::string kAviso =
      "Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria \r"
      "C:\\COPIA\\BASE2003.MDB";

  InicioPrueba inicio_;
};

TEST_F(RutaSecundariaTest, TheSecondaryFileBecomesTheMainDatabase) {
  inicio_.CreaBaseAccess("C:\\COPIA\\BASE2003.MDB");
  // A marker text: the handler must leave the server's string alone and change
  // UltimaCadenaConexion only. EsSqlServer is likewise set first, so that its false below is the
  // handler's doing.
  inicio_.Parte<EstadoConexion>().CadenaConexion = "la del servidor";
  inicio_.p().Nucleo().EsSqlServer = true;
  EXPECT_EQ(Maneja(), PasoInicio::kSigue);
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{kAviso});
  EXPECT_EQ(inicio_.Parte<RutasYNombreBase>().RutaServidor, "C:\\COPIA\\");
  EXPECT_TRUE(inicio_.p().Nucleo().HayConexion);
  platform::Connection& c1 = DE(inicio_.p()).Connection1();
  EXPECT_EQ(c1.State(), 1);
  EXPECT_EQ(c1.ConnectionString(),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\COPIA\\BASE2003.MDB; Jet "
            "OLEDB:DataBase Password=" +
                ClaveAccess(inicio_.p()));
  EXPECT_EQ(inicio_.Parte<EstadoConexion>().CadenaConexion, "la del servidor");
  // Every later reconnection opens the secondary file, not the lost drive.
  EXPECT_EQ(inicio_.Parte<EstadoConexion>().UltimaCadenaConexion, c1.ConnectionString());
  // Its statements are written in the Access file's dialect.
  EXPECT_FALSE(inicio_.p().Nucleo().EsSqlServer);
  EXPECT_EQ(inicio_.Log(), std::vector<std::string>{}) << "the password is not logged";
}

TEST_F(RutaSecundariaTest, WithoutTheSecondaryFileTheProgramEnds) {
  // Nothing was created under C:\COPIA, so the warning comes first and the message that ends the
  // program follows it.
  EXPECT_THROW(Maneja(), FinPrograma);
  EXPECT_EQ(inicio_.Lista(),
            (std::vector<std::string>{
                kAviso, "No se puede conectar con la ruta secundaria " + std::string(kImposible)}));
  EXPECT_EQ(inicio_.Parte<DialogosMensaje>().frmMensaje->EsImportante, 0) << "left as found";
}

TEST(RutaSecundariaEnElPasoTest, AnErrorInsideTheHandlerLeavesTheStep) {
  // Once the server is connected, the main connection cannot take the
  // Access file's string: that error is no longer the step's.
  InicioPrueba inicio({{"RUTASECUNDARIA", "C:\\COPIA\\"}});
  // The file has no extension because its name is the store's database name in capitals, ZUPBASE.
  inicio.CreaBaseAccess("C:\\COPIA\\ZUPBASE");
  Servicios servicios(inicio);
  // Fails after the server is connected, unlike the next test, where the server's folder is gone
  // before the start.
  inicio.FallaSentencias(
      [](const std::string& sql) { return sql.find("FROM Parametros") != std::string::npos; },
      platform::kErr80040200);
  EXPECT_THROW(inicio.Arranca(), platform::Error);
  // Up after the server's connection, down once the switch failed.
  EXPECT_FALSE(inicio.p().Nucleo().HayConexion);
  EXPECT_EQ(inicio.Lista().size(), 1u);
  // The folder is switched before the connection is tried and is not put back when that fails.
  EXPECT_EQ(inicio.Parte<RutasYNombreBase>().RutaServidor, "C:\\COPIA\\");
  EXPECT_EQ(servicios.llamadas, std::vector<std::string>{});
}

TEST(RutaSecundariaEnElPasoTest, WithTheServerFolderGoneTheWholeStepRunsOnTheSecondaryCopy) {
  InicioPrueba inicio({{"RUTASECUNDARIA", "C:\\COPIA\\"}});
  // Turned on so that the missing emergency copy below means it was skipped, and not that it was
  // disabled.
  inicio.Parte<EstadoEmergenciasInicio>().EmergenciasActivo = true;
  inicio.LlenaHorarios(kFilasHorarios);
  Servicios servicios(inicio);
  const std::string servidor = inicio.prueba().carpeta() + "/servidor";
  inicio.CreaFichero("C:\\COPIA\\ZUPBASE");
  // CreaFichero has already made the target, so the copy needs overwrite_existing to succeed. The
  // timetable was filled earlier, which puts it in the copy too; the server's folder may be
  // renamed only after this.
  std::filesystem::copy_file(servidor + "/ZUPBASE.sqlite",
                             inicio.p().Rutas().ToHost("C:\\COPIA\\ZUPBASE"),
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::rename(servidor, servidor + "-ido");
  EXPECT_FALSE(inicio.Arranca().has_value());
  EXPECT_EQ(inicio.Lista(),
            std::vector<std::string>{"Se ha perdido la unidad de red, Se tratara de conectar con "
                                     "la ruta secundaria \rC:\\COPIA\\ZUPBASE"});
  EXPECT_EQ(inicio.FallosDelPaso(), std::vector<std::string>{});
  // Every later step ran; the emergency copy, whose server is the one lost,
  // did not (it would have named its work), and left the copy open.
  EXPECT_EQ(servicios.llamadas,
            (std::vector<std::string>{"CArgaComboMovCAjaBelmo|Buscando la base de datos...|",
                                      "ComprobarContadorDocumento||",
                                      "LeerPubli||Intentando cargar tabla horarios"}));
  platform::Connection& c1 = DE(inicio.p()).Connection1();
  EXPECT_EQ(c1.State(), 1);
  EXPECT_EQ(inicio.Parte<EstadoConexion>().UltimaCadenaConexion, c1.ConnectionString());
  EXPECT_NE(c1.ConnectionString().find("Data Source=C:\\COPIA\\ZUPBASE;"), std::string::npos);
  EXPECT_EQ(inicio.Parte<EstadoConexion>().CadenaConexion, "");
  EXPECT_FALSE(inicio.p().Nucleo().EsSqlServer);
  EXPECT_TRUE(ProbarConexion(inicio.p()));
}

}  // namespace
