// The restaurant's count of wrong codes, kept in the main database: tills
// that are separate programs on one database file slow as one, a new
// program goes on from the count, a right code starts only its kind again,
// and a count the database cannot keep never lets a guess through unslowed.

#include "data/claves_erroneas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/lineas_prueba.h"
#include "comun/programa_prueba.h"
#include "core/clave.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database_router.h"
#include "platform/error.h"

namespace {

constexpr char kCajon[] = "C_CAJON";

bool EnCuentas(const std::string& sql) {
  return sql.find(kTablaClavesErroneas) != std::string::npos;
}

// What a test makes a till's session do: fail every statement on the
// counts, or let another till act once, right before the next transaction
// or right after the next statement on the counts, whichever comes first.
struct Maniobras {
  bool falla = false;
  std::function<void()> cede;
  void Cede() {
    if (!cede) return;
    std::function<void()> ahora = std::move(cede);
    cede = nullptr;
    ahora();
  }
};

class SesionManiobrada final : public platform::DatabaseSessionWrapper {
 public:
  SesionManiobrada(std::unique_ptr<platform::DatabaseSession> real, Maniobras& m)
      : platform::DatabaseSessionWrapper(std::move(real)), m_(m) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    if (m_.falla && EnCuentas(sql)) throw platform::Error(platform::kEFail, "Fallo de prueba");
    platform::Recordset rs = platform::DatabaseSessionWrapper::Execute(sql, valores);
    if (EnCuentas(sql)) m_.Cede();
    return rs;
  }
  void BeginTransaction() override {
    m_.Cede();
    platform::DatabaseSessionWrapper::BeginTransaction();
  }

 private:
  Maniobras& m_;
};

class DriverManiobrado final : public platform::DatabaseDriverWrapper {
 public:
  DriverManiobrado(std::unique_ptr<platform::DatabaseDriver> real, Maniobras& m)
      : platform::DatabaseDriverWrapper(*real), real_(std::move(real)), m_(m) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionManiobrada>(real_->Open(cadena), m_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  Maniobras& m_;
};

// One till: a program of its own on the test's main database.
struct Caja {
  explicit Caja(platform::DateTime inicio) : prueba(inicio) {
    prueba.p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& entorno) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverManiobrado>(
          platform::NewInstallationDatabaseDriver(entorno), maniobras));
    };
  }
  Programa& p() { return prueba.p(); }
  int64_t Espera(const std::string& tipo = kCajon) { return EsperaClave(p(), tipo); }
  void Erronea(const std::string& tipo = kCajon, int veces = 1) {
    for (int i = 0; i < veces; ++i) AnotaClaveErronea(p(), tipo);
  }
  bool EnLog(const std::string& texto) {
    return prueba.TextoLog().find(texto) != std::string::npos;
  }

  Maniobras maniobras;
  ProgramaPrueba prueba;
};

class ClavesErroneasTest : public testing::TestWithParam<Dialecto> {
 protected:
  ClavesErroneasTest() {
    if (Sql()) {
      CreaCatalogo(uno_->prueba, "ZUPBASE", EsquemaInstalacion());
      cadena_ = CadenaServidorPrueba("ZUPBASE");
    } else {
      cadena_ = CadenaJetPrueba(uno_->prueba.Fichero("ZupBase.mdb"));
      CopiaPlantillaInstalacion(uno_->prueba.Fichero("ZupBase.mdb"));
    }
    Conecta(*uno_);
  }

  bool Sql() const { return GetParam() == Dialecto::kSqlServer; }
  void Conecta(Caja& caja) {
    if (Sql() && &caja != uno_.get()) {
      std::filesystem::create_directory_symlink(uno_->prueba.carpeta() + "/servidor",
                                                caja.prueba.carpeta() + "/servidor");
    }
    caja.p().Nucleo().EsSqlServer = Sql();
    ConectarBaseDatos(caja.p(), cadena_);
  }
  // Another till on the database, its clock at the first one's time (or
  // that far ahead of it).
  std::unique_ptr<Caja> OtraCaja(int64_t adelanto_ms = 0) {
    auto caja = std::make_unique<Caja>(uno_->p().Reloj().Now().AddMilliseconds(adelanto_ms));
    Conecta(*caja);
    return caja;
  }
  std::string Filas() {
    platform::Recordset rs = DE(uno_->p()).Connection1().Execute(
        "SELECT Tipo, Seguidas FROM ClavesErroneas ORDER BY Tipo");
    std::string filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas += rs["Tipo"].AsText() + "=" + rs["Seguidas"].AsText() + " ";
    }
    return filas;
  }

  std::unique_ptr<Caja> uno_ =
      std::make_unique<Caja>(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0));
  std::string cadena_;
};

TEST_P(ClavesErroneasTest, TwoTillsSlowAsOneAndANewProgramGoesOnFromTheCount) {
  std::unique_ptr<Caja> dos = OtraCaja();
  uno_->Erronea(kCajon, 2);
  EXPECT_EQ(uno_->Espera(), 0);
  EXPECT_EQ(dos->Espera(), 0) << "two wrong codes impose no wait";
  dos->Erronea();
  EXPECT_TRUE(dos->EnLog("Clave erronea de C_CAJON: 3 seguidas")) << dos->prueba.TextoLog();
  EXPECT_EQ(dos->Espera(), 1000);
  EXPECT_EQ(uno_->Espera(), 1000) << "the third wrong code was the other till's";
  // The wait runs from the last wrong code, whichever till's clock reads it.
  uno_->prueba.reloj().Advance(400);
  EXPECT_EQ(uno_->Espera(), 600);

  // Till 2 ends; a program started anew on its database waits the rest
  // and counts on.
  dos.reset();
  std::unique_ptr<Caja> tres = OtraCaja();
  EXPECT_EQ(tres->Espera(), 600);
  tres->prueba.reloj().Advance(600);
  tres->Erronea();
  EXPECT_TRUE(tres->EnLog("Clave erronea de C_CAJON: 4 seguidas")) << tres->prueba.TextoLog();
  EXPECT_EQ(tres->Espera(), 2000);
  uno_->prueba.reloj().Advance(600);
  EXPECT_EQ(uno_->Espera(), 2000);
  EXPECT_EQ(Filas(), "C_CAJON=4 ");
}

TEST_P(ClavesErroneasTest, AClockAheadOfTheTillsKeepsNoKindWaitingLongerThanItsWait) {
  // Till 2's clock is ten minutes ahead: its wrong code is, to till 1, one
  // given in ten minutes' time.
  std::unique_ptr<Caja> dos = OtraCaja(600000);
  uno_->Erronea(kCajon, 2);
  dos->Erronea();
  EXPECT_EQ(uno_->Espera(), 1000) << "waited from when till 1 saw it";
  uno_->prueba.reloj().Advance(400);
  EXPECT_EQ(uno_->Espera(), 600);
  uno_->prueba.reloj().Advance(600);
  EXPECT_EQ(uno_->Espera(), 0);
  uno_->Erronea();
  EXPECT_EQ(uno_->Espera(), 2000);
  EXPECT_EQ(Filas(), "C_CAJON=4 ");
}

TEST_P(ClavesErroneasTest, TwoTillsCountingAtOneMomentBothCount) {
  std::unique_ptr<Caja> dos = OtraCaja();
  uno_->Erronea();
  // Till 2's wrong code lands while till 1 counts its second.
  uno_->maniobras.cede = [&] { dos->Erronea(); };
  uno_->Erronea();
  EXPECT_FALSE(uno_->maniobras.cede) << "till 2 counted meanwhile";
  EXPECT_EQ(Filas(), "C_CAJON=3 ");
  EXPECT_EQ(uno_->Espera(), 1000);
}

TEST_P(ClavesErroneasTest, ARightCodeStartsOnlyItsKindAgainAtEveryTill) {
  std::unique_ptr<Caja> dos = OtraCaja();
  uno_->Erronea(kCajon, 3);
  uno_->Erronea(kClavesUsuarios, 3);
  AnotaClaveCorrecta(dos->p(), kCajon);
  EXPECT_EQ(uno_->Espera(kCajon), 0) << "till 1's own count gives way to the restaurant's";
  EXPECT_EQ(uno_->Espera(kClavesUsuarios), 1000);
  EXPECT_EQ(dos->Espera(kClavesUsuarios), 1000);
  EXPECT_EQ(Filas(), "USUARIOS=3 ");
  uno_->Erronea(kCajon);
  EXPECT_EQ(Filas(), "C_CAJON=1 USUARIOS=3 ");
  EXPECT_EQ(uno_->Espera(kCajon), 0);
}

TEST_P(ClavesErroneasTest, ACountTheDatabaseCannotKeepNeverLetsAGuessThroughUnslowed) {
  struct Caso {
    const char* nombre;
    bool falla_al_contar;  // the wrong codes are not counted in the database
    bool falla_al_leer;    // nor is the count read
  };
  for (const Caso c :
       {Caso{"neither counted nor read", true, true}, Caso{"counted, then not read", false, true},
        Caso{"not counted, read again", true, false}}) {
    SCOPED_TRACE(c.nombre);
    std::unique_ptr<Caja> caja = OtraCaja();
    caja->maniobras.falla = c.falla_al_contar;
    caja->Erronea(kCajon, 3);
    caja->maniobras.falla = c.falla_al_leer;
    EXPECT_EQ(caja->Espera(), 1000) << "slowed by the till's own count";
    EXPECT_TRUE(caja->EnLog("Error en la cuenta de claves erroneas de C_CAJON"))
        << caja->prueba.TextoLog();
    caja->maniobras.falla = false;
    AnotaClaveCorrecta(caja->p(), kCajon);
    EXPECT_EQ(caja->Espera(), 0) << "a right code at the till ends its own count too";
  }
  // A closed connection: the same, with nothing to log.
  std::unique_ptr<Caja> caja = OtraCaja();
  DE(caja->p()).Connection1().Close();
  caja->Erronea(kCajon, 4);
  EXPECT_EQ(caja->Espera(), 2000);
  EXPECT_EQ(Filas(), "");
}

TEST_P(ClavesErroneasTest, ADatabaseWithoutTheCountsGetsTheTableAtItsFirstUse) {
  DE(uno_->p()).Connection1().Execute("DROP TABLE ClavesErroneas");
  std::unique_ptr<Caja> dos = OtraCaja();
  EXPECT_EQ(dos->Espera(), 0);
  uno_->Erronea(kCajon, 3);
  EXPECT_EQ(dos->Espera(), 1000);
  EXPECT_EQ(Filas(), "C_CAJON=3 ");
  EXPECT_FALSE(uno_->EnLog("Error en la cuenta")) << uno_->prueba.TextoLog();
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ClavesErroneasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
