#include "data/servicios_inicio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"

namespace {

namespace fs = std::filesystem;

// A server that can make backups, which the embedded one cannot: BACKUP
// DATABASE [x] TO DISK = '...' copies the catalog file there; every other
// statement goes to the embedded server. Keeps the backups it made.
class SesionConCopias final : public platform::DatabaseSessionWrapper {
 public:
  SesionConCopias(std::unique_ptr<platform::DatabaseSession> real, ProgramaPrueba& prueba,
                  std::vector<std::string>& copias)
      : platform::DatabaseSessionWrapper(std::move(real)), prueba_(prueba), copias_(copias) {}

  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    if (sql.rfind("BACKUP DATABASE [", 0) != 0)
      return DatabaseSessionWrapper::Execute(sql, valores);
    const std::string base = sql.substr(17, sql.find(']') - 17);
    const size_t abre = sql.find('\''), cierra = sql.rfind('\'');
    const std::string destino = sql.substr(abre + 1, cierra - abre - 1);
    fs::copy_file(prueba_.carpeta() + "/servidor/" + base + ".sqlite",
                  prueba_.p().Rutas().ToHost(destino), fs::copy_options::overwrite_existing);
    copias_.push_back(destino);
    return platform::Recordset();
  }

 private:
  ProgramaPrueba& prueba_;
  std::vector<std::string>& copias_;
};

class DriverConCopias final : public platform::DatabaseDriverWrapper {
 public:
  DriverConCopias(std::unique_ptr<platform::DatabaseDriver> real, ProgramaPrueba& prueba,
                  std::vector<std::string>& copias)
      : platform::DatabaseDriverWrapper(*real),
        real_(std::move(real)),
        prueba_(prueba),
        copias_(copias) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionConCopias>(real_->Open(cadena), prueba_, copias_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  ProgramaPrueba& prueba_;
  std::vector<std::string>& copias_;
};

class ServiciosInicioTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  int16_t Puntero() { return p().Pantalla().MousePointer(); }
  // Host path of a program folder's file or folder.
  std::string En(const std::string& relativa) { return prueba_.Fichero(relativa); }
  // The program's text of the same path.
  std::string Texto(const std::string& relativa) { return prueba_.carpeta() + "\\" + relativa; }

  // The SQL Server main database ZUPBASE, connected, on a server that makes
  // backups.
  void CreaServidor() {
    CreaCatalogo(prueba_, "ZUPBASE", "CREATE TABLE equiposred (Nombre nvarchar(50))");
    p().Parte<EntornoDatos>().fabrica_driver = [this](const platform::DatabaseEnvironment& e) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverConCopias>(
          platform::NewSqliteDatabaseDriver(e), prueba_, copias_));
    };
    p().Parte<EntornoDatos>().Libera();
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    auto& estado = p().Parte<RutasYNombreBase>();
    estado.NombreBase = "ZUPBASE";
    estado.RutaServidor = "LOCAL";
  }

  ProgramaPrueba prueba_;
  std::vector<std::string> copias_;
};

TEST_F(ServiciosInicioTest, HoraConsumidaAfterFifteenDaysOrWithoutADate) {
  struct Caso {
    const char* fecha;  // nullptr: no Fecha.txt
    bool vencida;
  };
  const Caso casos[] = {{nullptr, true},          {"15/12/2026\r\n", false}, {"30/11/2026", false},
                        {"29/11/2026\r\n", true}, {"no es fecha", true},     {"", true}};
  fs::create_directories(En("copia"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fecha ? c.fecha : "(none)");
    fs::remove(En("copia/Fecha.txt"));
    if (c.fecha) EscribirTodo(En("copia/Fecha.txt"), c.fecha);
    p().Pantalla().SetMousePointer(0);
    EXPECT_EQ(HoraConsumida(p(), Texto("copia")), c.vencida);
    EXPECT_EQ(Puntero(), 11);
  }
}

TEST_F(ServiciosInicioTest, CopiaEmergenciaReplacesTheCopyAndItsDateInAnyLetterCase) {
  p().Nucleo().EsSqlServer = true;
  fs::create_directories(En("desde"));
  EscribirTodo(En("desde/Emergencias.Bak"), "nueva");
  EscribirTodo(En("desde/FECHA.TXT"), "15/12/2026\r\n");
  fs::create_directories(En("hasta"));
  EscribirTodo(En("hasta/EMERGENCIAS.BAK"), "vieja");

  CopiaEmergencia(p(), Texto("desde"), Texto("hasta/sub"));  // a folder it creates
  EXPECT_EQ(LeerTodo(En("hasta/sub/emergencias.Bak")), "nueva");
  EXPECT_EQ(LeerTodo(En("hasta/sub/Fecha.txt")), "15/12/2026\r\n");

  CopiaEmergencia(p(), Texto("desde"), Texto("hasta"));
  EXPECT_EQ(LeerTodo(En("hasta/EMERGENCIAS.BAK")), "nueva");
  EXPECT_FALSE(fs::exists(En("hasta/emergencias.Bak")));
  EXPECT_EQ(std::distance(fs::directory_iterator(En("hasta")), fs::directory_iterator()), 3);
}

TEST_F(ServiciosInicioTest, CopiaEmergenciaStopsSilentlyAtAMissingCopy) {
  fs::create_directories(En("desde"));
  EscribirTodo(En("desde/Fecha.txt"), "15/12/2026\r\n");
  EscribirTodo(En("desde/emergencias.Bak"), "de SQL Server");  // not the Access copy
  EXPECT_NO_THROW(CopiaEmergencia(p(), Texto("desde"), Texto("hasta")));
  EXPECT_TRUE(fs::is_directory(En("hasta")));
  EXPECT_FALSE(fs::exists(En("hasta/Fecha.txt")));
  EXPECT_TRUE(fs::is_empty(En("hasta")));
}

TEST_F(ServiciosInicioTest, ActualizaEmergenciaOfAFolderWithoutDateBacksUpAndDatesIt) {
  CreaServidor();
  fs::create_directories(En("emergencias_servidor"));

  EXPECT_TRUE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("emergencias_servidor")));

  ASSERT_EQ(copias_.size(), 1u);
  EXPECT_EQ(copias_[0], Texto("emergencias_servidor") + "\\Emergencias.Bak");
  EXPECT_TRUE(fs::exists(En("emergencias_servidor/Emergencias.Bak")));
  EXPECT_EQ(LeerTodo(En("emergencias_servidor/Fecha.txt")), "15/12/2026\r\n");
  // On the server computer the preparation only connects master.
  EXPECT_NE(c1().ConnectionString().find("Initial Catalog='master'"), std::string::npos);

  // Not due again for fifteen days.
  EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("emergencias_servidor")));
  EXPECT_EQ(copias_.size(), 1u);
  EXPECT_EQ(Puntero(), 0);
}

TEST_F(ServiciosInicioTest, ActualizaEmergenciaOfANewFolderCreatesItAndReportsNotDue) {
  CreaServidor();
  EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("nueva")));
  EXPECT_EQ(copias_.size(), 1u);
  EXPECT_TRUE(fs::exists(En("nueva/Emergencias.Bak")));
  EXPECT_EQ(LeerTodo(En("nueva/Fecha.txt")), "15/12/2026\r\n");
  EXPECT_EQ(Puntero(), 0);
}

TEST_F(ServiciosInicioTest, ActualizaEmergenciaFailsWithTheDateKeptWhenNoBackupCanBeMade) {
  struct Caso {
    const char* nombre;
    const char* fecha;
    bool con_copias;
  };
  const Caso casos[] = {{"a date file that holds no date", "ayer", true},
                        {"a server that cannot back up", "01/11/2026\r\n", false}};
  CreaServidor();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (!c.con_copias) {
      p().Parte<EntornoDatos>().fabrica_driver = nullptr;
      p().Parte<EntornoDatos>().Libera();
      ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    }
    fs::create_directories(En("carpeta"));
    EscribirTodo(En("carpeta/Fecha.txt"), c.fecha);
    p().Pantalla().SetMousePointer(11);

    EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("carpeta")));

    EXPECT_EQ(LeerTodo(En("carpeta/Fecha.txt")), c.fecha);
    EXPECT_FALSE(fs::exists(En("carpeta/Emergencias.Bak")));
    EXPECT_EQ(Puntero(), 0);
    copias_.clear();
  }
}

TEST_F(ServiciosInicioTest, PreparaEmergenciaOfAnotherComputerClearsTheRestoredCopy) {
  std::string sql;
  for (const char* t :
       {"Ventas", "VentasR", "Zetas", "ZetasR", "VentasSinZeta", "lineasVentasSinZeta", "MovCaja",
        "aparcados", "aparcadospedidos", "LineasVentas", "LineasVentasR", "CuadresCaja", "cobros",
        "bote", "anulaciones", "aperturacajon", "Mesas"}) {
    sql += std::string("CREATE TABLE ") + t + " (n int); INSERT INTO " + t + " VALUES (1);";
  }
  sql +=
      "CREATE TABLE MaestroArticulos (Codigo nvarchar(10), Stock float);"
      "INSERT INTO MaestroArticulos VALUES ('A', 5);"
      "CREATE TABLE almacenproductos (Stock float); INSERT INTO almacenproductos VALUES (3);"
      "CREATE TABLE ContadorDocumentos (Codigo nvarchar(10), Numero nvarchar(10));"
      "INSERT INTO ContadorDocumentos VALUES ('TA', '41');"
      "CREATE TABLE DefMesas (nMesa int, MesaAbierta bit, Norden nvarchar(15), Impreso bit, "
      "Modificado bit); INSERT INTO DefMesas VALUES (1, 1, 'T12', 1, 1);"
      "CREATE TABLE Usuarios (Descripcion nvarchar(100), Grupo nvarchar(50));"
      "INSERT INTO Usuarios VALUES ('EME', 'EMER'), ('EME', 'OTRO'), ('1234', 'JEFE')";
  CreaCatalogo(prueba_, "ORIGEN", sql);
  fs::copy_file(prueba_.carpeta() + "/servidor/ORIGEN.sqlite", En("Emergencias.Bak"));
  p().Nucleo().EsSqlServer = true;

  EXPECT_TRUE(PreparaEmergencia(p(), Texto("Emergencias.Bak"), "\\\\SERVIDOR\\zup\\"));

  EXPECT_NE(c1().ConnectionString().find("Initial Catalog='Emergencias'"), std::string::npos);
  for (const char* t : {"Ventas", "Zetas", "VentasSinZeta", "MovCaja", "cobros", "Mesas"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(c1().Execute(std::string("select * from ") + t).RecordCount(), 0);
  }
  EXPECT_EQ(c1().Execute("select Stock from MaestroArticulos")["Stock"].AsDouble(), 0);
  EXPECT_EQ(c1().Execute("select Numero from ContadorDocumentos")["Numero"].AsText(), "0");
  platform::Recordset mesa = c1().Execute("select * from DefMesas");
  EXPECT_FALSE(mesa["MesaAbierta"].AsBool());
  EXPECT_EQ(mesa["Norden"].AsText(), "0");
  platform::Recordset eme = c1().Execute("select * from Usuarios where Descripcion = 'EME'");
  ASSERT_EQ(eme.RecordCount(), 1);
  EXPECT_EQ(eme["Grupo"].AsText(), "EMER");
  EXPECT_EQ(c1().Execute("select * from Usuarios").RecordCount(), 2);
  // The main database it came from is untouched.
  EXPECT_EQ(EjecutaEnCatalogo(prueba_, "ORIGEN", "select * from Ventas").RecordCount(), 1);
}

TEST_F(ServiciosInicioTest, PreparaEmergenciaWithoutABackupRaisesToTheCaller) {
  p().Nucleo().EsSqlServer = true;
  fs::create_directories(prueba_.carpeta() + "/servidor");
  EXPECT_THROW(PreparaEmergencia(p(), Texto("no_hay.Bak"), "\\\\SERVIDOR\\zup\\"), platform::Error);
}

TEST_F(ServiciosInicioTest, ReemplazaFicheroLeavesTheTargetWholeWhenItCannotCopy) {
  EscribirTodo(En("destino"), "antiguo");
  EXPECT_FALSE(ReemplazaFichero(En("no_hay"), En("destino")));
  EXPECT_EQ(LeerTodo(En("destino")), "antiguo");
  EscribirTodo(En("origen"), "nuevo");
  EXPECT_FALSE(ReemplazaFichero(En("origen"), En("no_hay_carpeta/destino")));
  EXPECT_TRUE(ReemplazaFichero(En("origen"), En("destino")));
  EXPECT_EQ(LeerTodo(En("destino")), "nuevo");
  for (const auto& e : fs::directory_iterator(prueba_.carpeta())) {
    EXPECT_EQ(e.path().string().find(".zov_copia"), std::string::npos) << e.path();
  }
}

TEST_F(ServiciosInicioTest, MuestraEstadoInicioUsesTheStartFormTheStartUpInstalls) {
  class FrmInicioCompleto : public frmInicio {
   public:
    using frmInicio::frmInicio;
    platform::Label LBLemergencias{this, "LBLemergencias"};
  };
  FrmInicioCompleto* hecho = nullptr;
  p().Parte<FormularioInicio>().fabrica = [&](Programa& programa) {
    auto f = std::make_unique<FrmInicioCompleto>(programa);
    hecho = f.get();
    return f;
  };
  MuestraEstadoInicio(p(), "Creando la base de datos de emergencia...");
  ASSERT_NE(hecho, nullptr);
  EXPECT_EQ(hecho->Label1.Caption(), "Creando la base de datos de emergencia...");
  EXPECT_TRUE(hecho->HasWindow());
}

}  // namespace
