/*
 * Checks how document numbers are handed out under a lock row shared by several tills, and how
 * they are stored, skipped, replaced or rolled back. Taking a number locks the BL row with a token
 * and reads the counter; storing it moves the counter and frees the lock, so a test that takes
 * numbers repeatedly must store or reset the lock in between. A spy around the SQLite driver lets
 * a test act just before a chosen statement, which makes races and failures repeatable. Waiting is
 * measured on the test program's clock.
 */
#include "fiscal/numeracion_documentos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/maestros_prueba.h"
#include "platform/cp1252.h"
#include "platform/database_errors.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "startup/inicio_estado.h"

namespace {

// What the program asked the main database, with a hook that runs before
// each statement: there another till changes the lock row through its own
// connection, or the statement is refused.
struct Espia {
  std::vector<std::string> sentencias;
  // May be left empty. A hook that throws stops the statement from reaching the database.
  std::function<void(const std::string& sql)> antes;
};

class SesionEspiada final : public platform::DatabaseSessionWrapper {
 public:
  SesionEspiada(std::unique_ptr<platform::DatabaseSession> real, std::shared_ptr<Espia> espia)
      : platform::DatabaseSessionWrapper(std::move(real)), espia_(std::move(espia)) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    // Recorded before the hook runs, so a statement that the hook refuses is still in the list.
    espia_->sentencias.push_back(sql);
    if (espia_->antes) espia_->antes(sql);
    return platform::DatabaseSessionWrapper::Execute(sql, valores);
  }
  // The commit goes to the hook under the name "COMMIT" but is not added to the recorded
  // statements. If the hook throws, the real commit is not reached.
  void CommitTransaction() override {
    if (espia_->antes) espia_->antes("COMMIT");
    platform::DatabaseSessionWrapper::CommitTransaction();
  }

 private:
  std::shared_ptr<Espia> espia_;
};

class DriverEspiado final : public platform::DatabaseDriverWrapper {
 public:
  // The base is initialised before the members, so *real is read while the parameter still owns
  // the driver. Moving the pointer into real_ afterwards leaves the driver itself where it was.
  DriverEspiado(std::unique_ptr<platform::DatabaseDriver> real, std::shared_ptr<Espia> espia)
      : platform::DatabaseDriverWrapper(*real), real_(std::move(real)), espia_(std::move(espia)) {}
  // Sessions opened here share one Espia, so a reconnection keeps the same hook and the same list.
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionEspiada>(real_->Open(cadena), espia_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::shared_ptr<Espia> espia_;
};

// rfind limited to position 0 tests the start of the text alone, without searching further. The
// comparison is case-sensitive, so "Select *" and "SELECT *" differ.
bool Empieza(const std::string& sql, const std::string& inicio) {
  return sql.rfind(inicio, 0) == 0;
}

// Compared for equality with the statement text, so it must match the numbering code's query to
// the letter. The query of the Numero helper has a parameter instead and does not match, so tests
// can call that helper inside a hook.
const std::string kLecturaBloqueo = "SELECT Numero FROM ContadorDocumentos WHERE codigo='BL'";

class NumeracionTest : public ::testing::Test {
 protected:
  NumeracionTest() {
    // The factory must be in place before the installation is created, so that its connections are
    // opened through the spy. The lambda holds its own shared pointer to the spy.
    p().FabricaBasesDatos() = [espia = espia_](const platform::DatabaseEnvironment& entorno) {
      return std::unique_ptr<platform::DatabaseDriver>(
          std::make_unique<DriverEspiado>(platform::NewSqliteDatabaseDriver(entorno), espia));
    };
    CreaInstalacionPrueba(prueba_);
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
  }

  Programa& p() { return prueba_.p(); }
  void Ejecuta(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    DE(p()).Connection1().Execute(sql, valores);
  }
  // Another till writes the lock row through a connection of its own.
  void OtraCajaPone(const std::string& titular) {
    // This bypasses the spy, so freeing the lock with "0" is not counted as a forced release by
    // the tests that look for that same UPDATE. The holder is pasted into the SQL and must not
    // contain quotes.
    EjecutaEnCatalogo(
        prueba_, "ZUPBASE",
        "UPDATE ContadorDocumentos SET Numero = '" + titular + "' WHERE codigo = 'BL'");
  }
  void Contador(const std::string& codigo, const std::string& numero) {
    Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)", {codigo, numero});
  }
  // The Numero of a counter row, "-" when missing.
  std::string Numero(const std::string& codigo) {
    platform::Recordset rs = DE(p()).Connection1().Execute(
        "SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?", {codigo});
    if (rs.RecordCount() == 0) return "-";
    return rs["Numero"].IsNull() ? "Null" : rs["Numero"].AsText();
  }
  void Venta(const std::string& documento) {
    Ejecuta("INSERT INTO VentasSinZeta (Documento) VALUES (?)", {documento});
  }
  // Statements run since the last call.
  std::vector<std::string> Sentencias() {
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
    // statements are recorded.
    std::vector<std::string> hechas = std::move(espia_->sentencias);
    espia_->sentencias.clear();
    return hechas;
  }
  int Cuenta(const std::vector<std::string>& sentencias, const std::string& inicio) {
    return static_cast<int>(
        std::count_if(sentencias.begin(), sentencias.end(),
                      [&](const std::string& s) { return Empieza(s, inicio); }));
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    // Without a main window there is no list to read, and the result is empty.
    if (!p().Parte<VentanaPrincipal>().Existe()) return mensajes;
    platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }
  // Time on the test clock: it is still 0 after a numbering that did not have to wait.
  int64_t Ahora() { return prueba_.reloj().MonotonicMs(); }
  // A token of this till's holding: its code, ":" and a serial.
  static bool DeEstaCaja(const std::string& valor) {
    return valor.size() > 2 && valor.rfind("1:", 0) == 0 &&
           valor.find_first_not_of("0123456789", 2) == std::string::npos;
  }

  ProgramaPrueba prueba_;
  std::shared_ptr<Espia> espia_ = std::make_shared<Espia>();
};

TEST_F(NumeracionTest, FirstUseCreatesTheLockAndTheCounterAndHoldsTheLockUntilStored) {
  // The number given is the counter plus one. The row is created with 0 and stays there until the
  // store, so a number taken but not stored does not move the counter.
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "1"), "1");
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
  EXPECT_EQ(Numero("TA"), "0");
  GrabaSiguienteCodigo(p(), "1", "TA");
  EXPECT_EQ(Numero("BL"), "0");
  EXPECT_EQ(Numero("TA"), "1");
  // The counter is now 1, so the next number is 2; type "T" continues the same counter that "1"
  // used.
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "2");
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(Ahora(), 0);
}

TEST_F(NumeracionTest, TheTypeCodeOrLetterChoosesTheCounter) {
  for (auto [codigo, numero] :
       {std::pair{"FA", "10"}, {"TA", "20"}, {"AA", "30"}, {"PA", "40"}, {"XA", "50"}}) {
    Contador(codigo, numero);
  }
  struct Caso {
    const char* tipo;
    const char* ultimo_documento;
    const char* numero;
  };
  // The counters hold different tens, so each expected value reveals which row was read: 31 can
  // come from AA alone. The last two cases have types with no counter of their own: "9" with no
  // last document falls to tickets, and "Z" after AA0000000000007 goes to AA.
  const Caso casos[] = {
      {"0", "", "11"},
      {"F", "", "11"},
      {"1", "", "21"},
      {"T", "", "21"},
      {"2", "", "31"},
      {"A", "", "31"},
      {"3", "", "41"},
      {"4", "", "41"},
      {"P", "", "41"},
      {"5", "", "51"},
      {"X", "", "51"},
      {"9", "", "21"},
      {"Z", "AA0000000000007", "31"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    p().Parte<VariablesArranque>().UltimoDocumentoGrabado = c.ultimo_documento;
    EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", c.tipo), c.numero);
    // Nothing is stored in this loop, so the lock is still held and has to be freed by hand. The
    // counters keep their values, which is why 21 can be expected several times.
    Ejecuta("UPDATE ContadorDocumentos SET Numero = '0' WHERE Codigo = 'BL'");
  }
}

TEST_F(NumeracionTest, ALockAnotherTillHoldsIsWaitedForAndNeverBroken) {
  // A bare till code, without a serial, also counts as a holder.
  Contador("BL", "3");
  int lecturas = 0;
  espia_->antes = [&](const std::string& sql) {
    // The lock is freed just before the fourth reading. The first three see till 3 and are
    // followed by one pause each, which gives the three pauses expected below.
    if (sql == kLecturaBloqueo && ++lecturas == 4) OtraCajaPone("0");
  };
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "1");
  EXPECT_EQ(lecturas, 4);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Espere por favor ...", "Espere por favor ..."}));
  EXPECT_EQ(Ahora(), 3 * kPausaBloqueoMs);
  // The lock was released by its holder, so this till must not have issued a forced release.
  EXPECT_EQ(Cuenta(Sentencias(), "UPDATE ContadorDocumentos SET Numero = '0'"), 0);
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
}

TEST_F(NumeracionTest, AStaleLockIsForcedFreeOnlyWhileItsHolderStillHasIt) {
  Contador("BL", "3");
  int forzados = 0;
  int64_t cambio = -1;
  espia_->antes = [&](const std::string& sql) {
    // Other statements pass untouched; what matters here is the moment just before a forced
    // release.
    if (!Empieza(sql, "UPDATE ContadorDocumentos SET Numero = '0'")) return;
    // The first forcing meets a till that has just taken the lock anew.
    if (++forzados == 1) {
      // Till 5 replaces till 3 after this till has judged the lock stale but before its UPDATE
      // runs. The release must therefore depend on the holder that was seen, or it would break the
      // fresh lock of till 5.
      OtraCajaPone("5");
      cambio = Ahora();
    }
  };
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "1");
  // The first release misses because the holder has changed; the second, after a new full wait,
  // frees the lock of till 5.
  EXPECT_EQ(forzados, 2);
  // The change cannot come before the stale time has passed, and pauses are discrete steps, so the
  // upper bound leaves room for two of them.
  EXPECT_GE(cambio, kBloqueoCaducadoMs);
  EXPECT_LT(cambio, kBloqueoCaducadoMs + 2 * kPausaBloqueoMs);
  // "5" is waited for a whole stale time of its own.
  EXPECT_GE(Ahora(), cambio + kBloqueoCaducadoMs);
  EXPECT_LT(Ahora(), cambio + kBloqueoCaducadoMs + 3 * kPausaBloqueoMs);
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
  const std::vector<std::string> mensajes = Mensajes();
  // Two stale periods are waited through, with about one message per pause; the 2 taken off allows
  // for pauses that show none.
  EXPECT_GE(mensajes.size(), static_cast<size_t>(2 * kBloqueoCaducadoMs / kPausaBloqueoMs - 2));
  EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), "Espere por favor ..."),
            static_cast<long>(mensajes.size()));
}

TEST_F(NumeracionTest, ATillThatLosesTheRaceForTheLockWaitsForTheWinner) {
  Contador("TA", "7");
  int tomas = 0;
  int lecturas_ganador = 0;
  bool contador_leido_con_ganador = false;
  espia_->antes = [&](const std::string& sql) {
    // Till 7 writes its code between our reading and our take.
    if (Empieza(sql, "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL' AND") &&
        ++tomas == 1) {
      // The lock was read as free, but till 7 is in it when the conditional UPDATE runs. That
      // UPDATE then matches no row, and this till has to go back to waiting.
      OtraCajaPone("7");
    }
    // Counts readings after the lost take. Two of them see till 7, and the lock is freed just
    // before the third.
    if (sql == kLecturaBloqueo && tomas == 1 && ++lecturas_ganador == 3) OtraCajaPone("0");
    // Reading the counter this early would mean numbering while till 7 still holds the lock, with
    // the risk of a duplicate number.
    if (Empieza(sql, "Select * from ContadorDocumentos") && lecturas_ganador < 3) {
      contador_leido_con_ganador = true;
    }
  };
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "8");
  // One take is lost to till 7 and the second succeeds, so the counter of 7 gives 8.
  EXPECT_EQ(tomas, 2);
  EXPECT_FALSE(contador_leido_con_ganador);
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
}

TEST_F(NumeracionTest, ATillThatKeepsWinningTheLockIsNotTakenForStale) {
  Contador("BL", "3");
  bool soltado = false;
  int64_t forzado = -1;
  espia_->antes = [&](const std::string& sql) {
    // After 4 s till 3 frees the lock and takes it again before us.
    if (sql == kLecturaBloqueo && !soltado && Ahora() >= 4000) {
      // Set before the row is changed, so the lock is freed this way a single time.
      soltado = true;
      OtraCajaPone("0");
    } else if (Empieza(sql, "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL' AND") &&
               Ahora() < 5000) {
      // Runs just before this till's own take, so till 3 is back in the row and the take fails.
      // The limit of 5000 ms lets the take that follows the later forced release go through.
      OtraCajaPone("3");
    } else if (Empieza(sql, "UPDATE ContadorDocumentos SET Numero = '0'") && forzado < 0) {
      forzado = Ahora();
    }
  };
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "1");
  EXPECT_TRUE(soltado);
  // The lost take shows that the lock had been free, so the stale time counts from there and not
  // from 0. Counting from the start would force the lock about 4 s too early.
  EXPECT_GE(forzado, 4000 + kBloqueoCaducadoMs);
  EXPECT_TRUE(DeEstaCaja(Numero("BL"))) << Numero("BL");
}

TEST_F(NumeracionTest, EachHoldingOfTheLockHasATokenOfItsOwn) {
  std::vector<std::string> testigos;
  for (const char* esperado : {"1", "2", "3"}) {
    EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), esperado);
    testigos.push_back(Numero("BL"));
    EXPECT_TRUE(DeEstaCaja(testigos.back())) << testigos.back();
    // Storing frees the lock, so the next turn has to take it again and gets a new token.
    GrabaSiguienteCodigo(p(), esperado, "TA");
  }
  // A station that reads only the till code still sees till 1 holding it.
  EXPECT_EQ(platform::Val(testigos[0]), 1);
  // Back to back, each holding is a new holder for a waiter.
  std::sort(testigos.begin(), testigos.end());
  // std::unique drops equal neighbours, which is why the tokens are sorted first. It returns the
  // end iterator when there was nothing to drop.
  EXPECT_EQ(std::unique(testigos.begin(), testigos.end()), testigos.end());
  EXPECT_EQ(Numero("BL"), "0");
}

// This till took number 5 (TA read 4) and was then taken for stale: what
// the others did meanwhile must survive its late store.
TEST_F(NumeracionTest, AStoreAfterTheLockWasForcedFreeFailsAndTouchesNothing) {
  struct Caso {
    const char* como;
    const char* ta;  // the counter when the late store comes
    const char* bl;  // the lock; "" for this till's holding still
  };
  // In the second case the counter is still 4, so a check of the counter alone would let the store
  // through; the lock shows that the holding is lost. In the last case the lock is still this
  // till's, and the counter alone gives the change away.
  const Caso casos[] = {
      {"another till numbered on and holds the lock", "7", "2:9"},
      {"another till holds the lock and has not stored yet", "4", "2:9"},
      {"another till numbered on and freed the lock", "6", "0"},
      {"the counter moved under this holding", "6", ""},
  };
  Contador("TA", "4");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    // Both rows are reset, so that each case takes number 5 again without waiting for the holder
    // left by the case before.
    Ejecuta("UPDATE ContadorDocumentos SET Numero = '4' WHERE Codigo = 'TA'");
    Ejecuta("UPDATE ContadorDocumentos SET Numero = '0' WHERE Codigo = 'BL'");
    ASSERT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "5");
    EjecutaEnCatalogo(
        prueba_, "ZUPBASE",
        std::string("UPDATE ContadorDocumentos SET Numero = '") + c.ta + "' WHERE Codigo = 'TA'");
    // An empty text leaves this till's own token in the row.
    if (*c.bl != '\0') OtraCajaPone(c.bl);
    try {
      GrabaSiguienteCodigo(p(), "5", "TA");
      ADD_FAILURE() << "the store did not fail";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kApplicationDefined);
      EXPECT_STREQ(e.what(), "Numero 5 de TA no grabado");
    }
    // The counter must keep what the others left there. Writing 5 over 7 would hand out 6 and 7 a
    // second time.
    EXPECT_EQ(Numero("TA"), c.ta);
    // The failed store still frees the lock if the token is its own, hence "0" in the last case; a
    // foreign holder such as "2:9" stays.
    EXPECT_EQ(Numero("BL"), *c.bl != '\0' ? c.bl : "0");
  }
  // The log keeps one line of a text repeated.
  EXPECT_EQ(prueba_.Log(),
            std::vector<std::string>{"GrabaSiguienteCodigoNumero 5 de TA no grabado"});
}

// Before, a store that failed left the counter behind and said nothing, so
// the next document was given the same number: now the document that took
// it fails with the store's error.
TEST_F(NumeracionTest, AFailedCounterStoreFailsTheDocumentThatTookTheNumber) {
  Contador("TA", "4");
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "5");
  espia_->antes = [](const std::string& sql) {
    // Refuses the counter's UPDATE alone. The statement that frees the lock is a different one and
    // still goes through.
    if (sql == kActualizaCodigo.CommandText) throw platform::Error(platform::kEFail, "rechazada");
  };
  try {
    GrabaSiguienteCodigo(p(), "5", "TA");
    ADD_FAILURE() << "the store did not fail";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kEFail);
  }
  EXPECT_EQ(Numero("TA"), "4");
  EXPECT_EQ(Numero("BL"), "0") << "the holding frees its lock all the same";
  // The log line joins the routine's name and the error text without a separator.
  EXPECT_EQ(prueba_.Log(), std::vector<std::string>{"GrabaSiguienteCodigorechazada"});
}

// Before, the store freed the lock whoever held it.
TEST_F(NumeracionTest, AStoreWithoutTheHoldingOfThatCounterFailsAndFreesNoOtherLock) {
  Contador("BL", "0");
  Contador("TA", "4");
  Contador("FA", "2");
  struct Caso {
    const char* como;
    bool reserva;  // this till took a ticket number first
    const char* codigo;
    const char* numero;  // the counter stored to, after
    const char* bl;
  };
  // The first case offers a store with no number taken. The other two take a ticket number from TA
  // and then try to store it to another counter.
  const Caso casos[] = {
      {"no holding, another till holds the lock", false, "TA", "4", "3:7"},
      {"a counter other than the one read, which has no row", true, "QQ", "-", "0"},
      {"a counter other than the one read", true, "FA", "2", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    if (c.reserva) {
      // The first case leaves "3:7" in the lock, and without this reset the numbering would wait
      // for that till.
      Ejecuta("UPDATE ContadorDocumentos SET Numero = '0' WHERE Codigo = 'BL'");
      ASSERT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "5");
    } else {
      OtraCajaPone(c.bl);
    }
    // The 9 must not show up anywhere: the target counter and TA are both checked afterwards.
    EXPECT_THROW(GrabaSiguienteCodigo(p(), "9", c.codigo), platform::Error);
    EXPECT_EQ(Numero(c.codigo), c.numero);
    EXPECT_EQ(Numero("TA"), "4");
    // "3:7" belongs to another till and stays. The "0" in the other cases shows that this till's
    // own holding ends even though its store was refused.
    EXPECT_EQ(Numero("BL"), c.bl);
  }
}

TEST_F(NumeracionTest, AFailedLookUpWhileSkippingFreesTheLockAndReachesTheCaller) {
  Contador("TA", "41");
  // Switches on the skipping of used numbers, and with it the search in VentasSinZeta that the
  // hook makes fail.
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  espia_->antes = [](const std::string& sql) {
    if (Empieza(sql, "SELECT Documento FROM VentasSinZeta")) {
      throw platform::Error(platform::kCommandError, "sin tabla");
    }
  };
  EXPECT_THROW(SiguienteNumeroDocumento(p(), "A", "T"), platform::Error);
  // The failure comes while the lock is held. Left in place, it would keep the other tills waiting
  // until it went stale.
  EXPECT_EQ(Numero("BL"), "0");
  EXPECT_EQ(Numero("TA"), "41");
}

TEST_F(NumeracionTest, AnErrorWhileReservingIsReportedFreesTheLockAndTheNumberStillComes) {
  Contador("FA", "2");
  // After a failed reservation the connection is recovered, here at once.
  p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  bool fallado = false;
  bool bloqueo_libre_tras_fallo = false;
  espia_->antes = [&](const std::string& sql) {
    // Checked at the next lock reading after the failure, before the lock is taken again. Numero
    // runs through the spy too, but its SQL matches neither condition here, so the nested hook
    // does nothing.
    if (sql == kLecturaBloqueo && fallado) bloqueo_libre_tras_fallo = Numero("BL") == "0";
    // The first reading of the counter fails and later ones pass, so the retry can give 3 from the
    // counter of 2.
    if (Empieza(sql, "Select * from ContadorDocumentos") && !fallado) {
      fallado = true;
      throw platform::Error(platform::kCommandError, "sintaxis");
    }
  };
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "0"), "3");
  EXPECT_TRUE(bloqueo_libre_tras_fallo);
  const std::vector<std::string> mensajes = Mensajes();
  ASSERT_FALSE(mensajes.empty());
  // In plain words on the list; the driver's text once in the log.
  EXPECT_EQ(mensajes[0], "Error al asignar nº de Factura \rerror en la base de datos");
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  // The daily log is written in the ANSI code page.
  EXPECT_EQ(platform::FromCp1252(prueba_.Log().at(0)), "Error al asignar nº de Factura sintaxis");
}

TEST_F(NumeracionTest, CertifiedInvoicingSkipsNumbersOfTheOpenDay) {
  Contador("TA", "41");
  Venta("TA0000000000042");
  Venta("TA0000000000043");
  // With certified invoicing off, 42 is given although a sale already has it, and the sales are
  // not searched.
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "1"), "42");
  EXPECT_EQ(Cuenta(Sentencias(), "SELECT Documento FROM VentasSinZeta"), 0);
  // Stores the value the counter already has. This ends the holding and frees the lock without
  // using up a number.
  GrabaSiguienteCodigo(p(), "41", "TA");

  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  // 42 and 43 are both in the open day, so the search ends at 44. The log names the number tried
  // next, which is why it reads TA43 and TA44.
  EXPECT_EQ(SiguienteNumeroDocumento(p(), "A", "1"), "44");
  EXPECT_EQ(prueba_.Log(),
            (std::vector<std::string>{"Colision temporal TA43", "Colision temporal TA44"}));
  // Only the caller's store moves the counter.
  EXPECT_EQ(Numero("TA"), "41");
  // A type without skipping ("3") never looks.
  GrabaSiguienteCodigo(p(), "41", "TA");
  // Discards the statements recorded so far, so that the count below covers the next numbering
  // alone.
  Sentencias();
  SiguienteNumeroDocumento(p(), "A", "3");
  EXPECT_EQ(Cuenta(Sentencias(), "SELECT Documento FROM VentasSinZeta"), 0);
}

TEST_F(NumeracionTest, ACollidingOrMalformedIdentifierIsReplacedWithAStoredNumber) {
  Contador("TA", "42");
  Venta("TA0000000000042");
  // 42 is taken, so a new number is drawn from the counter and stored in the same call: the
  // counter ends at 43 and the lock is free.
  EXPECT_EQ(ResuelveColisionDocumento(p(), "TA0000000000042", "A", "T"), "TA0000000000043");
  EXPECT_EQ(prueba_.Log(), std::vector<std::string>{"Colision TA0000000000042->TA0000000000043"});
  EXPECT_EQ(Numero("TA"), "43");
  EXPECT_EQ(Numero("BL"), "0");

  struct Caso {
    const char* numero;
    const char* id;
  };
  // A bare number is padded into a full key, and a full key comes back as it is. Both are free
  // here and leave the counter alone.
  const Caso casos[] = {
      {"50", "TA0000000000050"},
      {"TA0000000000051", "TA0000000000051"},
      // A number part of 0 is no document number.
      {"0", "TA0000000000044"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(ResuelveColisionDocumento(p(), c.numero, "A", "T"), c.id);
  }
  // Of the three cases only "0" drew a number, from 43 to 44; the 50 and 51 did not move the
  // counter.
  EXPECT_EQ(Numero("TA"), "44");
}

TEST_F(NumeracionTest, AnEmptySeriesIsASeriesAndNoSeriesTakesNumbersForEver) {
  Contador("T", "7");
  Venta("T0000000000007");
  struct Caso {
    const char* numero;
    const char* id;
  };
  // With an empty series the key is the type letter followed directly by the padded number, and
  // its counter is the row "T".
  const Caso casos[] = {
      {"5", "T0000000000005"},
      {"T0000000000006", "T0000000000006"},
      // Taken: the next number of the counter of the empty series.
      {"7", "T0000000000008"},
      {"0", "T0000000000009"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(ResuelveColisionDocumento(p(), c.numero, "", "T"), c.id);
  }
  // Two of the four cases drew a number, 8 and 9. The log repeats the number as it was passed in,
  // not its full key.
  EXPECT_EQ(Numero("T"), "9");
  EXPECT_EQ(prueba_.Log(),
            (std::vector<std::string>{"Colision 7->T0000000000008", "Colision 0->T0000000000009"}));

  // A digit series leaves every key malformed: refused before a number is
  // taken.
  Contador("T1", "3");
  EXPECT_THROW(ResuelveColisionDocumento(p(), "4", "1", "T"), platform::Error);
  // The refusal comes before the counter is read for numbering, so it stays at 3 and no lock is
  // left behind.
  EXPECT_EQ(Numero("T1"), "3");
  EXPECT_EQ(Numero("BL"), "0");
}

TEST_F(NumeracionTest, TransactionsFrameTheNumberingAndReportTheirEnd) {
  auto& estado = p().Parte<EstadoNumeracionDocumentos>();
  Contador("TA", "1");
  IniciaTransaccion(p());
  EXPECT_TRUE(estado.TransaccionTicketBaiAbierta);
  // The argument is evaluated before the call, so the number is taken before it is stored.
  GrabaSiguienteCodigo(p(), SiguienteNumeroDocumento(p(), "A", "T"), "TA");
  DeshaceTransaccion(p());
  EXPECT_FALSE(estado.TransaccionTicketBaiAbierta);
  // The store ran inside the transaction, so undoing it brings the counter back from 2 to 1, and
  // the next attempt gets 2 again.
  EXPECT_EQ(Numero("TA"), "1");

  IniciaTransaccion(p());
  GrabaSiguienteCodigo(p(), SiguienteNumeroDocumento(p(), "A", "T"), "TA");
  ConfirmaTransaccion(p());
  EXPECT_EQ(Numero("TA"), "2");
  // Nothing pending: the commit does nothing, the rollback reports.
  ConfirmaTransaccion(p());
  DeshaceTransaccion(p());
  std::vector<std::string> log = prueba_.Log();
  // Two starts, one undo, one commit and the last undo make five lines. The commit with nothing
  // pending adds none.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"Transaccion Ini", "Transaccion ko", "Transaccion Ini",
                                      "Transaccion ok"}));
  EXPECT_EQ(log[4].rfind("Transaccion ko. Pero :", 0), 0u);
  // The prefix checked above has 22 characters, so a longer line means that a reason follows it.
  EXPECT_GT(log[4].size(), 22u);
}

// A document numbered under the lock inside the transaction: a failure of
// its writing or a refused commit leaves no number given and the lock free.
TEST_F(NumeracionTest, AFailedRecordingUnderTheLockLeavesNothingAndFreesTheLock) {
  struct Caso {
    const char* como;
    bool falla_escritura;
    bool rehusa_commit;
    const char* error;  // "" when the recording stands
  };
  // An error in the writing reaches the caller with its own text, while a refused commit is
  // reported with the label given to GrabaBajoBloqueo followed by "sin grabar".
  const Caso casos[] = {
      {"recorded", false, false, ""},
      {"the writing fails", true, false, "rota"},
      {"the commit is refused", false, true, "Anulacion de TA1 sin grabar"},
  };
  Contador("TA", "1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    Ejecuta("UPDATE ContadorDocumentos SET Numero = '1' WHERE Codigo = 'TA'");
    espia_->antes = [&c](const std::string& sql) {
      // In this case the writing and the store have already succeeded, so what is tested is that
      // both are undone.
      if (c.rehusa_commit && sql == "COMMIT") throw platform::Error(platform::kEFail, "rehusado");
    };
    try {
      GrabaBajoBloqueo(p(), "Anulacion de TA1", [&] {
        // Numbered and held: a failure comes before the store frees it.
        ASSERT_EQ(SiguienteNumeroDocumento(p(), "A", "T"), "2");
        Venta("TA0000000000002");
        // Thrown after the sale is inserted and before the number is stored, so there is a written
        // row to undo and a held lock to free.
        if (c.falla_escritura) throw platform::Error(platform::kEFail, "rota");
        GrabaSiguienteCodigo(p(), "2", "TA");
      });
      // Reached when nothing was thrown, so a case that expects an error fails here.
      EXPECT_STREQ(c.error, "");
    } catch (const platform::Error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    // Removes the hook, which refers to this turn's case, before the checks run.
    espia_->antes = nullptr;
    const bool stands = *c.error == '\0';
    EXPECT_EQ(Numero("TA"), stands ? "2" : "1");
    EXPECT_EQ(DE(p()).Connection1().Execute("SELECT Documento FROM VentasSinZeta").Eof(), !stands);
    EXPECT_EQ(Numero("BL"), "0");
    // The till's own memory of its holding must be cleared as well as the row, or a later store
    // could take itself for the holder.
    EXPECT_TRUE(p().Parte<EstadoNumeracionDocumentos>().Testigo.empty());
    EXPECT_FALSE(p().Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta);
    // The successful case leaves its sale behind, which would make the next case look as if it had
    // recorded something.
    Ejecuta("DELETE FROM VentasSinZeta");
  }
}

}  // namespace
