/*
 * Works on a real local store to check its upgrade, the adders and deletions that change its rows,
 * and the test for a column. The upgrade is guarded by a marker in the registry, written only at
 * its end, so a run that breaks off is repeated at the next start and has to cope with what the
 * first one left. Smaller tests cover the splitting of the default entries, the table of known
 * codes and the file with the SQL port.
 */
#include "config/parametros_locales.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ajustes_locales.h"
#include "config/almacen_local_prueba.h"
#include "config/parametros_locales_anadidos.h"
#include "config/parametros_locales_reglas.h"
#include "config/tabla_parametros_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

namespace {

// Gives a test a newly created store with the second connection open on it. Tests about a closed
// store close that connection themselves.
class AlmacenLocalTest : public ::testing::Test {
 protected:
  // The store has to exist before it is connected. The ASSERT ends the test here if the connection
  // did not open, since the failures that followed would say nothing about the upgrade.
  void SetUp() override {
    CreaAlmacenLocal(prueba_);
    ConectarParametrosLocales(p(), CadenaParametrosLocales(p()));
    ASSERT_EQ(DE(p()).Connection2().State(), 1);
  }

  Programa& p() { return prueba_.p(); }
  // A marker that was never written reads as "0", so "0" after a run means that the upgrade did
  // not reach its end.
  std::string Marcador() {
    return p().Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto,
                                    kUltimaActualizacion, "0");
  }
  bool HayColumna(const std::string& columna) {
    return ExisteColumnaConexion2(p(), columna, "IMPRESORASCOCINA");
  }
  // Whether the kitchen printers' table takes a second row of the code with
  // the same emergency flag.
  bool AdmiteDuplicado() {
    // This first insert stands outside the try, so an error in it fails the test instead of
    // passing for a refused duplicate. The row stays in the table: where the key exists, a second
    // call would already fail here.
    EjecutaEnAlmacen(prueba_, "INSERT INTO ImpresorasCocina (Codigo, Emergencias) VALUES ('D', 0)");
    try {
      EjecutaEnAlmacen(prueba_,
                       "INSERT INTO ImpresorasCocina (Codigo, Emergencias) VALUES ('D', 0)");
      return true;
    } catch (const platform::Error&) {
      return false;
    }
  }

  ProgramaPrueba prueba_;
};

TEST_F(AlmacenLocalTest, UpgradeOfAFreshStoreWritesTheDefaultListAndMarksTheStore) {
  // A printer entered before the upgrade shows what the new columns hold in rows that were already
  // there.
  EjecutaEnAlmacen(prueba_, "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('1', 'X')");
  ActualizaParametrosLocales(p());

  // 99 entries, less OPERADOR, PEDIR_CAMARERO and TACTIL: they are obsolete
  // too, and the deletion runs after the inserts.
  std::vector<FilaLocal> filas = FilasLocales(prueba_);
  EXPECT_EQ(filas.size(), 96u);
  for (const char* obsoleto : {"OPERADOR", "PEDIR_CAMARERO", "TACTIL"}) {
    EXPECT_TRUE(FilasDe(prueba_, obsoleto).empty()) << obsoleto;
  }
  struct Caso {
    const char *codigo, *valor, *descripcion;
  };
  // The samples cover the ways an entry can be filled: a blank value, a missing description, a
  // description that is itself a space, backslashes, commas inside a value, and a code with a
  // letter outside ASCII.
  const Caso casos[] = {
      {"FAMILIA_DEFECTO", " ", "Sin Descripcion"},
      {"IMPRESORAFACTURAAUX", " ", "Sin Descripcion"},
      {"PEDIR_OPERADOR_CAJA", "N", " "},
      {"PEDIDOS_MESA", "999", "pedidos de 990-999"},
      {"RUTASECUNDARIA", "\\\\SERVIDOR\\C\\DATOS\\", "Sin Descripcion"},
      {"APERTURACAJON", "27,112,0", "Sin Descripcion"},
      {"IMPRESORAFACTURAUX_E", " ", "EMERGENCIAS"},
      {"TAMAÑOLETRAARTICULO", "1", "Sin Descripcion"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    std::vector<FilaLocal> de = FilasDe(prueba_, c.codigo);
    ASSERT_EQ(de.size(), 1u);
    EXPECT_EQ(de[0].Valor.AsText(), c.valor);
    EXPECT_EQ(de[0].Descripcion, c.descripcion);
  }
  EXPECT_EQ(Marcador(), "2");

  for (const char* columna : {"ImpresionDirecta", "OrdenadorRemoto", "PuertoVirtual", "Emergencias",
                              "EspacioCab", "EspacioPie"}) {
    EXPECT_TRUE(HayColumna(columna)) << columna;
  }
  platform::Recordset impresora = EjecutaEnAlmacen(prueba_, "select * from ImpresorasCocina");
  ASSERT_EQ(impresora.RecordCount(), 1);
  EXPECT_EQ(impresora["OrdenadorRemoto"].AsText(), "-");
  EXPECT_EQ(impresora["PuertoVirtual"].AsText(), "-");
  EXPECT_FALSE(impresora["Emergencias"].AsBool());
  EXPECT_EQ(impresora["EspacioPie"].AsDouble(), 0);
  // A printer may now have a normal and an emergency row, not two normal
  // ones.
  EjecutaEnAlmacen(prueba_, "INSERT INTO ImpresorasCocina (Codigo, Emergencias) VALUES ('1', -1)");
  EXPECT_FALSE(AdmiteDuplicado());
}

// A code that is present keeps both its value and its description. The total is still 96, as the
// existing row stands in for the default one.
TEST_F(AlmacenLocalTest, UpgradeKeepsTheRowsThatExistAndAddsOnlyTheMissingCodes) {
  EscribeFilaLocal(prueba_, "PUERTOTICKET", "LPT1", "mi impresora");
  ActualizaParametrosLocales(p());
  std::vector<FilaLocal> ticket = FilasDe(prueba_, "PUERTOTICKET");
  ASSERT_EQ(ticket.size(), 1u);
  EXPECT_EQ(ticket[0].Valor.AsText(), "LPT1");
  EXPECT_EQ(ticket[0].Descripcion, "mi impresora");
  EXPECT_EQ(FilasLocales(prueba_).size(), 96u);
}

// OPERADOR is an obsolete code that a run of the upgrade would delete. Finding it untouched, with
// no other rows and no new column, shows that the marker stops all the steps and not just the
// inserts.
TEST_F(AlmacenLocalTest, WithTheMarkerAtTwoTheUpgradeChangesNothing) {
  MarcaAlmacenActualizado(prueba_);
  EscribeFilaLocal(prueba_, "OPERADOR", "3");
  ActualizaParametrosLocales(p());
  std::vector<FilaLocal> filas = FilasLocales(prueba_);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].Codigo, "OPERADOR");
  EXPECT_FALSE(HayColumna("Emergencias"));
}

TEST_F(AlmacenLocalTest, AFailedKeyDropEndsTheUpgradeAndTheNextOneCompletesWithoutTheKey) {
  // Removing the key beforehand makes the upgrade's own removal of it fail, which breaks the run
  // off halfway. The expectations that follow show the order of the steps: default rows,
  // Emergencias, the key, EspacioPie, obsolete codes, marker.
  EjecutaEnAlmacen(prueba_, "DROP INDEX PrimaryKey ON ImpresorasCocina");

  ActualizaParametrosLocales(p());
  EXPECT_TRUE(HayColumna("Emergencias"));
  EXPECT_FALSE(HayColumna("EspacioPie"));
  EXPECT_EQ(FilasDe(prueba_, "OPERADOR").size(), 1u) << "the obsolete codes were not reached";
  EXPECT_EQ(Marcador(), "0");

  // Emergencias now exists, so this run does not stumble over the key again and goes on to the
  // end. The default rows of the first run are not doubled, which keeps the total at 96.
  ActualizaParametrosLocales(p());
  EXPECT_TRUE(HayColumna("EspacioPie"));
  EXPECT_TRUE(FilasDe(prueba_, "OPERADOR").empty());
  EXPECT_EQ(FilasLocales(prueba_).size(), 96u);
  EXPECT_EQ(Marcador(), "2");
  EXPECT_TRUE(AdmiteDuplicado()) << "the key is never added";
}

// The error does not reach the caller, and the marker stays at "0", so the upgrade is tried again
// at a later start.
TEST_F(AlmacenLocalTest, UpgradeOnAClosedStoreEndsSilentlyWithoutTheMarker) {
  DE(p()).Connection2().Close();
  ActualizaParametrosLocales(p());
  EXPECT_EQ(Marcador(), "0");
}

TEST_F(AlmacenLocalTest, ColumnTestIgnoresLetterCaseAndAMissingTableHasNoColumns) {
  EXPECT_TRUE(ExisteColumnaConexion2(p(), "impresora", "IMPRESORASCOCINA"));
  EXPECT_TRUE(ExisteColumnaConexion2(p(), "VALOR", "parametroslocales"));
  EXPECT_FALSE(ExisteColumnaConexion2(p(), "Grupo", "IMPRESORASCOCINA"));
  EXPECT_FALSE(ExisteColumnaConexion2(p(), "Codigo", "NoHayTabla"));
  // Text with a second statement in it is just the name of a table that does not exist. The next
  // line finds DefTi still in place.
  EXPECT_FALSE(ExisteColumnaConexion2(p(), "Codigo", "ImpresorasCocina; drop table DefTi"));
  EXPECT_TRUE(ExisteColumnaConexion2(p(), "cod", "DefTi"));
  DE(p()).Connection2().Close();
  // A closed connection is an error and not a "no", so that a caller does not go on to add a
  // column that may already be there.
  EXPECT_THROW(ExisteColumnaConexion2(p(), "Codigo", "DefTi"), platform::Error);
}

// Only the three MySQL codes go. SERIE keeps its place and the server row comes after it, which is
// the order the indexes below rely on.
TEST_F(AlmacenLocalTest, MeteMysqlAddsTheServerRowAndRemovesTheMysqlRows) {
  for (const char* codigo : {"RUTA_SERVIDOR_MYSQL", "NOMBRE_DRIVER_MYSQL", "NOMBRE_BASE_MYSQL"}) {
    EscribeFilaLocal(prueba_, codigo, "x");
  }
  EscribeFilaLocal(prueba_, "SERIE", "A");
  MeteMysql(p());
  std::vector<FilaLocal> filas = FilasLocales(prueba_);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].Codigo, "SERIE");
  EXPECT_EQ(filas[1].Codigo, "RUTA_SERVIDOR_SQL");
  EXPECT_EQ(filas[1].Valor.AsText(), "127.0.0.1");
  EXPECT_EQ(filas[1].Descripcion, "Nombre Servidor Sql Server\\SqlExpress");
}

TEST_F(AlmacenLocalTest, TheAddersOfLaterCodesWriteTheirRowsExactly) {
  CreaParametroRutaBackoffice(p());
  AñadeParametroCarpetaEmail(p());
  CreaParametroPincodeDireccion(p());
  EXPECT_EQ(FilasDe(prueba_, "RUTA_BACKOFFICE").at(0).Valor.AsText(),
            "C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe\"");
  EXPECT_EQ(FilasDe(prueba_, "CARPETA_EMAIL").at(0).Valor.AsText(),
            RutaAplicacion(p()) + "\\envio");
  FilaLocal pincode = FilasDe(prueba_, "PINCODE_DIRECCION").at(0);
  EXPECT_EQ(pincode.Valor.AsText(), "");
  EXPECT_EQ(pincode.Descripcion, "url para el pincode");
}

TEST_F(AlmacenLocalTest, AddersOnAClosedStoreEndSilently) {
  DE(p()).Connection2().Close();
  EXPECT_NO_THROW(CreaParametroRutaBackoffice(p()));
  EXPECT_NO_THROW(AñadeParametroCarpetaEmail(p()));
  EXPECT_NO_THROW(CreaParametroPincodeDireccion(p()));
  EXPECT_NO_THROW(MeteMysql(p()));
  EXPECT_NO_THROW(BorraParametrosObsoletos(p()));
  // The plain insert does throw, so the silence of the calls above is their own doing. Code that
  // calls it directly has to handle the error.
  EXPECT_THROW(AñadeParametro(p(), "X", "Y", "Z"), platform::Error);
}

// An empty value becomes one space and an empty or absent description becomes "Sin Descripcion",
// but an empty code stays empty. Spaces are kept as written, and fields after the third are
// dropped, so "A*B*C*D*E" gives A, B and C.
TEST(PartesEntradaTest, SplitsAtAsterisksAndFillsTheEmptyFields) {
  struct Caso {
    const char *entrada, *codigo, *valor, *descripcion;
  };
  const Caso casos[] = {
      {"FAMILIA_DEFECTO* *", "FAMILIA_DEFECTO", " ", "Sin Descripcion"},
      {"IMPRESORAFACTURAAUX**", "IMPRESORAFACTURAAUX", " ", "Sin Descripcion"},
      {"PEDIR_OPERADOR_CAJA*N* ", "PEDIR_OPERADOR_CAJA", "N", " "},
      {"SERIE*A", "SERIE", "A", "Sin Descripcion"},
      {"A*B*C*D*E", "A", "B", "C"},
      {" X * y *", " X ", " y ", "Sin Descripcion"},
      {"*V*D", "", "V", "D"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    FilaPorDefecto fila = PartesEntrada(c.entrada);
    EXPECT_EQ(fila.Codigo, c.codigo);
    EXPECT_EQ(fila.Valor, c.valor);
    EXPECT_EQ(fila.Descripcion, c.descripcion);
  }
}

TEST(TablaParametrosLocalesTest, FindsEveryCodeReadAndOnlyByItsUpperCaseName) {
  int leidos = 0;
  // The entry is taken by reference because the lookup is compared by address. That also catches a
  // code listed twice, since the search would return the same entry for both.
  for (const CodigoLocal& codigo : TablaParametrosLocales()) {
    if (codigo.Regla != Conversion::kNoLeido) ++leidos;
    EXPECT_EQ(BuscaCodigoLocal(codigo.Codigo), &codigo);
  }
  // The totals here and below have to be changed along with the tables; they make an entry lost by
  // accident show up.
  EXPECT_EQ(leidos, 141);
  // The lookup neither upper-cases nor trims. Whoever reads the rows must do the upper-casing
  // first.
  EXPECT_EQ(BuscaCodigoLocal("caja_defecto"), nullptr);
  EXPECT_EQ(BuscaCodigoLocal(" CAJA_DEFECTO"), nullptr);
  EXPECT_EQ(CodigosObsoletos().size(), 14u);
}

// The text is not checked to be a number: "abc" comes through as "ABC". A missing file and an
// empty one both give 1433, and the line end is not part of the port.
TEST(LeePuertoSqlTest, FirstLineOfTheFileUpperCasedOrTheDefaultPort) {
  struct Caso {
    const char* fichero;  // nullptr: no file
    const char* puerto;
  };
  const Caso casos[] = {{nullptr, "1433"}, {"", "1433"}, {"1500\r\n", "1500"}, {"abc\r\n", "ABC"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero ? c.fichero : "(none)");
    // A new program for each case, so that neither the file nor the port of the case before
    // carries over.
    ProgramaPrueba prueba;
    if (c.fichero) EscribirTodo(prueba.Fichero("SQL_PUERTO.DAT"), c.fichero);
    LeePuertoSql(prueba.p());
    EXPECT_EQ(prueba.p().Parte<AjustesSistema>().PuertoSql, c.puerto);
  }
}

}  // namespace
