// The ticket counter, the opening stamp of a table and the re-reading of
// the terminal's local parameters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "tables/contador_ticket.h"
#include "tables/contadores_apertura.h"
#include "tables/parametros_terminal.h"

namespace {

// Keys of one type and series have zeros in front up to a fixed length, so comparing them as text
// gives the order of the numbers: "TA0000000000010" comes after "TA0000000000009". The F key must
// not count for type T.
TEST(ContadorTicketTest, TheGreatestKeyOfTheTypeComparedAsText) {
  MesaEnPantalla m;
  m.Sql(
      "INSERT INTO Ventas (Tipo, Documento) VALUES ('T', 'TA0000000000009'), "
      "('T', 'TA0000000000010'), ('F', 'FA0000000000099'), ('A', '')");
  EXPECT_EQ(DameUltimoNumero(m.p(), "T"), "TA0000000000010");
  // The only document of type A has an empty key, which is a maximum but not a number, and the
  // answer is "0".
  EXPECT_EQ(DameUltimoNumero(m.p(), "A"), "0");
  // A type without any document has no maximum: the caller gets the error.
  try {
    DameUltimoNumero(m.p(), "X");
    // Reached only when the call returns normally; without it the test would pass with no error
    // thrown.
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
}

class ContadoresAperturaTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  // Table 5 gets its table of lines first, because in Access each restaurant table needs one of
  // its own.
  ContadoresAperturaTest() { m_.inst().CreaTablaLineas("5"); }

  MesaEnPantalla m_{GetParam()};
};

TEST_P(ContadoresAperturaTest, TheFirstArticleStampsTheTableOpenNow) {
  // The warning and the end time start with other values, so the check can see the stamp put them
  // back to false and "SinHora".
  m_.Sql("UPDATE DefMesas SET Avisado = 1, horaFin = '23:00' WHERE nMesa = 5");
  m_.Abre("5");
  PonerContadoresDeMesaAbierta(m_.p());
  platform::Recordset rs = m_.Consulta(
      "SELECT Avisado, Fecha, hora, MesaAbierta, horaFin FROM DefMesas WHERE nMesa = 5");
  EXPECT_FALSE(rs["Avisado"].AsBool());
  // The date and time expected are those of the test's fixed clock, 15/12/2026 at 10:30.
  EXPECT_EQ(platform::FormatDate(rs["Fecha"].AsDateTime(), "DD/MM/YYYY"), "15/12/2026");
  EXPECT_EQ(platform::FormatDate(rs["hora"].AsDateTime(), "HH:MM"), "10:30");
  EXPECT_TRUE(rs["MesaAbierta"].AsBool());
  EXPECT_EQ(rs["horaFin"].AsText(), "SinHora");
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
}

TEST_P(ContadoresAperturaTest, AFailedStampIsLoggedAndLeavesTheRow) {
  m_.Abre("5");
  // Only the stamp's own update contains this text, so opening the table is not disturbed.
  m_.inst().FallaSi(
      [](const std::string& sql) { return sql.find("SET Avisado") != std::string::npos; });
  PonerContadoresDeMesaAbierta(m_.p());
  // The error stays inside the call: it ends in the log, after the function's name with no space
  // between, and the caller sees nothing.
  EXPECT_EQ(m_.Log(), std::vector<std::string>{"PonerContadoresDeMesaAbiertaFallo simulado"});
  // Valor writes a Null as "Null"; a stamp that had gone through would have left "SinHora".
  EXPECT_EQ(m_.Valor("SELECT horaFin FROM DefMesas WHERE nMesa = 5"), "Null");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ContadoresAperturaTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

// Without a dash the whole text is kept, trimmed; with a dash in front nothing is left. Only the
// first dash cuts, so "1-2-3" gives "1".
TEST(CalculaLaHoraProductoTest, TheTextBeforeTheFirstDashTrimmed) {
  const std::pair<const char*, const char*> casos[] = {{" 12/05/24-13:40", "12/05/24"},
                                                       {"13:40 ", "13:40"},
                                                       {"", ""},
                                                       {"-13:40", ""},
                                                       {"1-2-3", "1"}};
  for (const auto& [texto, esperado] : casos) {
    EXPECT_EQ(CalculaLaHoraProducto(texto), esperado) << texto;
  }
}

// Builds a store of local parameters for each test and connects to it, so that reloading reads
// exactly the rows the test chose.
class RecargaParametrosTest : public ::testing::Test {
 protected:
  // The per-computer store with the rows given, Connection2 on it.
  void Almacen(const std::string& filas) {
    // The file has to exist before the connection is made, and the connection string is kept in
    // the program's state as well as used to connect.
    const std::string ruta = m_.inst().prueba().Fichero("ParametrosLocales.mdb");
    CreaFicheroAccess(m_.inst().prueba(), ruta,
                      "CREATE TABLE ParametrosLocales (Codigo nvarchar(50), Descripcion "
                      "nvarchar(100), Valor nvarchar(255));" +
                          filas);
    const std::string cadena = CadenaParametrosLocales(m_.p());
    m_.p().Parte<EstadoConexion>().CadenaConexionLocal = cadena;
    ConectarParametrosLocales(m_.p(), cadena);
  }
  // The connection string expected for an Access file, with the password the program itself gives.
  std::string Jet(const std::string& fichero) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero +
           ";Jet OLEDB:DataBase Password=" + ClaveAccess(m_.p());
  }

  MesaEnPantalla m_;
};

TEST_F(RecargaParametrosTest, TheTerminalsSettingsAreReadAgainAndTheMainDatabaseIsTheLocalFile) {
  // Some rows are there for their edge cases: the drawer port has spaces to trim, the ticket port
  // is Null and loads as empty, and CAMARERO differs from OPERADOR to show which of them gives the
  // default operator.
  Almacen(
      "INSERT INTO ParametrosLocales (Codigo, Valor) VALUES ('MESA_DEFECTO', '7'), "
      "('CAMARERO', '3'), ('OPERADOR', '4'), ('CAJA_DEFECTO', '2'), ('RUTA_SERVIDOR', 'LOCAL'), "
      "('PUERTOCAJON', '  COM3 '), ('PUERTOTICKET', NULL), ('IMPRESORAFACTURA', 'PDF'), "
      "('IMPRESORAALBARANES', 'LPT1'), ('SERIE', 'Z')");
  // The Access main database that the settings name, in the program folder.
  CreaFicheroAccess(m_.inst().prueba(), m_.inst().prueba().Fichero("Base2002.mdb"),
                    "CREATE TABLE equiposred (Nombre nvarchar(50))");
  // Both values are set beforehand: the base name must be replaced by the local file's, while the
  // series must stay "A" although the store has a SERIE row with "Z".
  m_.p().Parte<RutasYNombreBase>().NombreBase = "ZUPBASE";
  m_.p().Parte<AjustesVenta>().Serie = "A";
  RecargarParametrosLocales(m_.p());
  Programa& p = m_.p();
  EXPECT_EQ(p.Parte<AjustesVenta>().MesaDefecto, "7");
  EXPECT_EQ(p.Parte<AjustesVenta>().OperadorDefecto, "4");
  EXPECT_EQ(p.Parte<AjustesPedidos>().CajaDefecto, "2");
  EXPECT_EQ(p.Parte<RutasYNombreBase>().RutaServidor, "LOCAL");
  EXPECT_EQ(p.Parte<RutasYNombreBase>().NombreBase, "Base2002.mdb");
  EXPECT_EQ(p.Parte<AjustesDispositivos>().PuertoCajon, "COM3");
  EXPECT_EQ(p.Parte<AjustesImpresion>().PuertoTicket, "");
  EXPECT_EQ(p.Parte<AjustesImpresion>().ImpresoraFactura, "PDF");
  EXPECT_EQ(p.Parte<AjustesImpresion>().ImpresoraAlbaranes, "LPT1");
  EXPECT_EQ(p.Parte<AjustesVenta>().Serie, "A");
  // The open main connection was moved to the file, and is open on it.
  platform::Connection& c1 = DE(p).Connection1();
  // For "LOCAL" the path is the program's folder, a backslash and the file name.
  EXPECT_EQ(c1.ConnectionString(), Jet(RutaAplicacion(p) + "\\Base2002.mdb"));
  EXPECT_EQ(c1.State(), 1);
  EXPECT_NO_THROW(c1.Execute("SELECT * FROM equiposred"));
  // Reading the settings again leaves the connection to the local parameters open.
  EXPECT_EQ(DE(p).Connection2().State(), 1);
}

TEST_F(RecargaParametrosTest, AnotherFolderIsPutRightBeforeTheFileName) {
  Almacen(
      "INSERT INTO ParametrosLocales (Codigo, Valor) VALUES ('RUTA_SERVIDOR', 'C:\\datos\\'), "
      "('NOMBRE_BASE', 'Bar.mdb')");
  // With the main connection closed, the reload only changes its connection string and does not
  // open it, so the path need not exist.
  CerrarConexion(m_.p());
  RecargarParametrosLocales(m_.p());
  // The folder already ends in a backslash and the name follows it directly, with no second one
  // added.
  EXPECT_EQ(DE(m_.p()).Connection1().ConnectionString(), Jet("C:\\datos\\Bar.mdb"));
  EXPECT_EQ(DE(m_.p()).Connection1().State(), 0);
}

TEST_F(RecargaParametrosTest, ANullWhereATextIsNeededReachesTheCaller) {
  // A Null is accepted for the ticket port but not for the default table, where the reload stops
  // with an error.
  Almacen("INSERT INTO ParametrosLocales (Codigo, Valor) VALUES ('MESA_DEFECTO', NULL)");
  CerrarConexion(m_.p());
  const std::string antes = DE(m_.p()).Connection1().ConnectionString();
  try {
    RecargarParametrosLocales(m_.p());
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
  // The error comes before the main connection is pointed elsewhere, so its string is still the
  // earlier one.
  EXPECT_EQ(DE(m_.p()).Connection1().ConnectionString(), antes);
}

}  // namespace
