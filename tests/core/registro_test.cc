/*
 * Checks the program's text-file helpers: the daily log with its repeat rule, the one-line writers
 * and reader, the file lookup with wildcards, the program folder's text and the remembered
 * computer name. The state they share is UltimoMensajeLog: EscribeLog compares each text with it,
 * and AnadeTextoFichero and EscribeFichero set it too, so the order of calls in a test decides
 * what reaches the log. Time comes from virtual clocks, which makes the stamps and the day in the
 * log's file name exact. ProgramaEn builds further programs where a test needs another folder, a
 * second writer or a system service that fails.
 */
#include "core/registro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"

namespace {

using platform::DateTime;

// A computer whose name the test chooses, or that cannot give one.
class SistemaPrueba final : public platform::SystemServices {
 public:
  // Counts the request before it can throw, so failed requests are counted as well.
  std::string ComputerName() override {
    ++llamadas;
    if (falla) throw platform::Error(platform::kEFail, "sin nombre");
    return nombre;
  }
  bool EndSession(platform::SessionEnd, bool) override { return false; }

  std::string nombre = "CAJA1";
  bool falla = false;
  int llamadas = 0;
};

// A second program over the test's folders whose program folder is a text as
// an installation gives it ("C:\", a folder that does not exist ...).
std::unique_ptr<Programa> ProgramaEn(
    ProgramaPrueba& prueba, const std::string& carpeta,
    std::unique_ptr<platform::SystemServices> sistema = platform::NewLinuxSystemServices(false)) {
  // The new program gets a clock of its own, set to 15/12/2026 10:30:00. Moving prueba_.reloj()
  // does not move it.
  Plataforma plataforma = PlataformaPrueba(
      prueba.carpeta(), carpeta,
      std::make_unique<platform::VirtualClock>(DateTime::FromCivil(2026, 12, 15, 10, 30, 0)));
  // The system services have to be in place before plataforma is moved into the Programa on the
  // next line.
  plataforma.sistema = std::move(sistema);
  auto programa = std::make_unique<Programa>(std::move(plataforma));
  InstalaPrueba(*programa, kCapaPrueba);
  return programa;
}

// Each test gets a fresh program and folder, so it starts with no log file and an empty last text.
// Log and HayLog name the file by day as ddmmyy, and their default, 151226, is the day on which
// the clock starts.
class RegistroTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // The daily log of the given date, as bytes.
  std::string Log(const char* ddmmyy = "151226") const {
    return LeerTodo(prueba_.Fichero(std::string("log_impresoras_") + ddmmyy + ".dat"));
  }
  bool HayLog(const char* ddmmyy = "151226") const {
    return std::filesystem::exists(
        prueba_.Fichero(std::string("log_impresoras_") + ddmmyy + ".dat"));
  }
  // The program's own text for a file in its folder.
  std::string Ruta(const std::string& nombre) { return RutaAplicacion(p()) + "\\" + nombre; }

  ProgramaPrueba prueba_;
};

TEST_F(RegistroTest, LogLineIsDateTimeBlankTextCrLf) {
  // One-digit hour, minute and second show the padding: the hour stays "5", while minutes and
  // seconds become "07" and "09".
  prueba_.reloj().SetNow(DateTime::FromCivil(2026, 12, 15, 5, 7, 9));
  EXPECT_TRUE(EscribeLog(p(), "ConectarSqlServer: Unspecified error"));
  EXPECT_EQ(Log(), "15/12/2026 5:07:09 ConectarSqlServer: Unspecified error\r\n");
}

TEST_F(RegistroTest, RepeatedTextIsLoggedOnceUntilAnotherComesBetween) {
  EXPECT_TRUE(EscribeLog(p(), "A"));
  // "A" is still the last text, so it is refused. "B" then takes its place, which is why the next
  // "A" is written again.
  EXPECT_FALSE(EscribeLog(p(), "A"));
  EXPECT_TRUE(EscribeLog(p(), "B"));
  EXPECT_TRUE(EscribeLog(p(), "A"));
  EXPECT_TRUE(EscribeLog(p(), "a"));  // Case counts: "a" is another text.
  EXPECT_EQ(Log(),
            "15/12/2026 10:30:00 A\r\n"
            "15/12/2026 10:30:00 B\r\n"
            "15/12/2026 10:30:00 A\r\n"
            "15/12/2026 10:30:00 a\r\n");
}

TEST_F(RegistroTest, EmptyTextIsSkippedFirstAndLoggedAfterAnother) {
  // The last text starts out empty, so an empty one counts as a repeat and does not even create
  // the file. Once "X" has been logged it differs, and gives a line with only the stamp and its
  // blank.
  EXPECT_FALSE(EscribeLog(p(), ""));
  EXPECT_FALSE(HayLog());
  EXPECT_TRUE(EscribeLog(p(), "X"));
  EXPECT_TRUE(EscribeLog(p(), ""));
  EXPECT_EQ(Log(), "15/12/2026 10:30:00 X\r\n15/12/2026 10:30:00 \r\n");
}

// Both writers leave their text in UltimoMensajeLog, so EscribeLog takes the same text for a
// repeat although the log never received it.
TEST_F(RegistroTest, TextJustWrittenToAFileIsNotLogged) {
  struct Caso {
    const char* nombre;
    std::function<bool(Programa&, const std::string&)> escribe;
  } casos[] = {
      {"AnadeTextoFichero",
       [&](Programa& q, const std::string& t) { return AnadeTextoFichero(q, Ruta("f.txt"), t); }},
      {"EscribeFichero",
       [&](Programa& q, const std::string& t) { return EscribeFichero(q, Ruta("g.txt"), t); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ASSERT_TRUE(caso.escribe(p(), std::string("estacion ") + caso.nombre));
    EXPECT_FALSE(EscribeLog(p(), std::string("estacion ") + caso.nombre));
  }
  EXPECT_FALSE(HayLog());
}

TEST_F(RegistroTest, AnadeLineaFicheroLeavesTheLastLoggedTextAlone) {
  ASSERT_TRUE(EscribeLog(p(), "A"));
  // This writer takes the text before the path, the reverse of AnadeTextoFichero and
  // EscribeFichero. Both are strings, so the compiler does not notice a swap.
  EXPECT_TRUE(AnadeLineaFichero(p(), "A", Ruta("nuevo.txt")));
  EXPECT_EQ(LeerTodo(prueba_.Fichero("nuevo.txt")), "A\r\n");
  EXPECT_EQ(p().Nucleo().UltimoMensajeLog, "A");
  EXPECT_TRUE(AnadeLineaFichero(p(), "B", Ruta("nuevo.txt")));
  EXPECT_EQ(LeerTodo(prueba_.Fichero("nuevo.txt")), "A\r\nB\r\n");
  // The file's last line is now "B", but the log's last text is still "A", so "A" is refused.
  EXPECT_FALSE(EscribeLog(p(), "A"));
}

TEST_F(RegistroTest, LinesOnEitherSideOfMidnightGoToTheirOwnDaysFiles) {
  prueba_.reloj().SetNow(DateTime::FromCivil(2026, 12, 15, 23, 59, 59));
  EXPECT_TRUE(EscribeLog(p(), "antes"));
  // 2000 ms lead from 23:59:59 to 0:00:01 of the next day. The file must follow the time of each
  // line; staying with the file already open would put "despues" in the wrong day.
  prueba_.reloj().Advance(2000);
  EXPECT_TRUE(EscribeLog(p(), "despues"));
  EXPECT_EQ(Log("151226"), "15/12/2026 23:59:59 antes\r\n");
  EXPECT_EQ(Log("161226"), "16/12/2026 0:00:01 despues\r\n");
}

// The day's file stays open between lines, yet each line is in it when
// the writer returns, and a log removed meanwhile is made again.
TEST_F(RegistroTest, EachLineIsInTheFileAtOnceAndARemovedLogIsMadeAgain) {
  EXPECT_TRUE(EscribeLog(p(), "uno"));
  EXPECT_EQ(Log(), "15/12/2026 10:30:00 uno\r\n");
  EXPECT_TRUE(EscribeLog(p(), "dos"));
  EXPECT_EQ(Log(), "15/12/2026 10:30:00 uno\r\n15/12/2026 10:30:00 dos\r\n");
  // On Linux a removed file still accepts writes through an open handle, but no name leads to them
  // any more. The writer has to notice the removal, or "tres" would be lost.
  std::filesystem::remove(prueba_.Fichero("log_impresoras_151226.dat"));
  EXPECT_TRUE(EscribeLog(p(), "tres"));
  EXPECT_EQ(Log(), "15/12/2026 10:30:00 tres\r\n");
  // A second program on the same folder appends to the same file, each
  // line whole.
  auto otro = ProgramaEn(prueba_, prueba_.carpeta());
  // Both programs now write to one file. The line "cuatro" must land after the other program's
  // line, not at the position where p() last stopped.
  EXPECT_TRUE(EscribeLog(*otro, "del otro"));
  EXPECT_TRUE(EscribeLog(p(), "cuatro"));
  EXPECT_EQ(Log(),
            "15/12/2026 10:30:00 tres\r\n15/12/2026 10:30:00 del otro\r\n"
            "15/12/2026 10:30:00 cuatro\r\n");
}

// Many lines at once leave the log as so many single lines would, the
// repeat rule applied line by line.
TEST_F(RegistroTest, LinesWrittenTogetherFollowTheRulesOfOneLineEach) {
  EXPECT_TRUE(EscribeLog(p(), "A"));
  // The last text is "A" on entry, so the first "A" is dropped, "B" is written, the second "B" is
  // dropped, and "Camión" and the final "A" are written: 3 lines.
  EXPECT_EQ(EscribeLogLineas(p(), {"A", "B", "B", "Camión", "A"}), 3);
  EXPECT_EQ(Log(),
            "15/12/2026 10:30:00 A\r\n15/12/2026 10:30:00 B\r\n"
            "15/12/2026 10:30:00 Cami\xF3n\r\n15/12/2026 10:30:00 A\r\n");
  EXPECT_EQ(p().Nucleo().UltimoMensajeLog, "A");
  EXPECT_EQ(EscribeLogLineas(p(), {}), 0);
  // The list above ended with "A", so the repeat rule also holds from one call to the next.
  EXPECT_EQ(EscribeLogLineas(p(), {"A"}), 0);
  auto sin_carpeta = ProgramaEn(prueba_, prueba_.Fichero("no_existe"));
  // The count covers lines that reached the file, so it is 0 here, yet the last text still moves
  // on to "Y".
  EXPECT_EQ(EscribeLogLineas(*sin_carpeta, {"X", "Y"}), 0);
  EXPECT_EQ(sin_carpeta->Nucleo().UltimoMensajeLog, "Y");
}

TEST_F(RegistroTest, TextGoesOutInWindows1252) {
  // Each accented letter and the euro sign take several bytes in UTF-8 but one in the file: F3 for
  // "ó", F1 for "ñ" and 80 for "€".
  EXPECT_TRUE(EscribeLog(p(), "Camión ñ 5€"));
  EXPECT_EQ(Log(), "15/12/2026 10:30:00 Cami\xF3n \xF1 5\x80\r\n");
  EXPECT_TRUE(AnadeLineaFichero(p(), "Añadir", Ruta("ansi.txt")));
  // The literal is split because a hexadecimal escape takes in every hex digit after it: joined
  // up, the "ad" of "adir" would become part of the number.
  EXPECT_EQ(LeerTodo(prueba_.Fichero("ansi.txt")),
            "A\xF1"
            "adir\r\n");
  // Reading converts back, so the caller gets UTF-8 again.
  EXPECT_EQ(LeeFichero(p(), Ruta("ansi.txt")), "Añadir");
}

TEST_F(RegistroTest, EscribeFicheroLeavesOnlyItsLine) {
  EscribirTodo(prueba_.Fichero("estacion.txt"), "uno\r\ndos\r\ntres\r\n");
  // The name in capitals must find the existing estacion.txt even on a file system that tells case
  // apart; otherwise the three old lines would still be there.
  EXPECT_TRUE(EscribeFichero(p(), Ruta("ESTACION.TXT"), "nuevo"));
  EXPECT_EQ(LeerTodo(prueba_.Fichero("estacion.txt")), "nuevo\r\n");
}

TEST_F(RegistroTest, AnadeTextoFicheroAppendsOneLinePerCall) {
  EXPECT_TRUE(AnadeTextoFichero(p(), Ruta("lista.txt"), "uno"));
  EXPECT_TRUE(AnadeTextoFichero(p(), Ruta("lista.txt"), "dos"));
  EXPECT_EQ(LeerTodo(prueba_.Fichero("lista.txt")), "uno\r\ndos\r\n");
  EXPECT_EQ(p().Nucleo().UltimoMensajeLog, "dos");
}

TEST_F(RegistroTest, FailedWriteIsFalseAndStillBlocksTheSameText) {
  const std::string ruta = Ruta("no_existe\\f.txt");
  struct Caso {
    const char* nombre;
    std::function<bool()> escribe;
    // Whether the writer leaves its text in UltimoMensajeLog even when the write fails.
    bool fija_ultimo;
  } casos[] = {
      {"AnadeTextoFichero", [&] { return AnadeTextoFichero(p(), ruta, "t1"); }, true},
      {"EscribeFichero", [&] { return EscribeFichero(p(), ruta, "t2"); }, true},
      {"AnadeLineaFichero", [&] { return AnadeLineaFichero(p(), "t3", ruta); }, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Reset in each round, so that a changed value can only come from the writer under test.
    p().Nucleo().UltimoMensajeLog = "antes";
    EXPECT_FALSE(caso.escribe());
    EXPECT_EQ(p().Nucleo().UltimoMensajeLog != "antes", caso.fija_ultimo);
  }

  auto sin_carpeta = ProgramaEn(prueba_, prueba_.Fichero("no_existe"));
  // False alone does not tell a failed write from a repeat. UltimoMensajeLog shows that the text
  // was taken in although nothing was written.
  EXPECT_FALSE(EscribeLog(*sin_carpeta, "Sin carpeta"));
  EXPECT_EQ(sin_carpeta->Nucleo().UltimoMensajeLog, "Sin carpeta");
  EXPECT_FALSE(EscribeLog(*sin_carpeta, "Sin carpeta"));
}

TEST_F(RegistroTest, LeeFicheroGivesTheFirstLineOrNothing) {
  // CR LF, a lone LF and a lone CR each end the first line, and the end of the file does too. An
  // empty file, a blank first line, a missing file and a folder all give "", so a caller cannot
  // tell these apart.
  EscribirTodo(prueba_.Fichero("crlf.dat"), "SQLEXPRESS\r\notra\r\n");
  EscribirTodo(prueba_.Fichero("lf.dat"), "1433\nx\n");
  EscribirTodo(prueba_.Fichero("cr.dat"), "uno\rdos");
  EscribirTodo(prueba_.Fichero("sin_fin.dat"), "solo");
  EscribirTodo(prueba_.Fichero("vacio.dat"), "");
  EscribirTodo(prueba_.Fichero("primera_vacia.dat"), "\r\nsegunda\r\n");
  std::filesystem::create_directories(prueba_.Fichero("carpeta.dat"));
  struct Caso {
    const char* nombre;
    const char* linea;
  } casos[] = {
      {"CRLF.DAT", "SQLEXPRESS"}, {"lf.dat", "1433"},  {"cr.dat", "uno"},
      {"sin_fin.dat", "solo"},    {"vacio.dat", ""},   {"primera_vacia.dat", ""},
      {"falta.dat", ""},          {"carpeta.dat", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(LeeFichero(p(), Ruta(caso.nombre)), caso.linea);
  }
}

TEST_F(RegistroTest, ExisteFicheroNamesTheFirstMatchingFileOnly) {
  EscribirTodo(prueba_.Fichero("ParametrosLocales.mdb"), "x");
  EscribirTodo(prueba_.Fichero(".oculto.txt"), "x");
  std::filesystem::create_directories(prueba_.Fichero("sub.txt"));
  std::filesystem::create_directories(prueba_.Fichero("envio"));
  EscribirTodo(prueba_.Fichero("envio/F_0002.xml"), "x");
  EscribirTodo(prueba_.Fichero("envio/f_0001.XML"), "x");
  struct Caso {
    std::string ruta;
    // The name as it is stored on disk, without its folder, whatever case the request used; empty
    // when no file matches.
    const char* nombre;
  } casos[] = {
      {Ruta("parametroslocales.mdb"), "ParametrosLocales.mdb"},
      {Ruta("*.MDB"), "ParametrosLocales.mdb"},
      {Ruta("parametros?ocales.*"), "ParametrosLocales.mdb"},
      {Ruta("envio\\f_*.xml"), "F_0002.xml"},  // Byte order: "F" before "f".
      {Ruta("envio\\*.*"), "F_0002.xml"},
      {Ruta("*.txt"), ""},  // Only a hidden file and a folder match.
      {Ruta(".oculto.txt"), ""},
      {Ruta("sub.txt"), ""},
      {Ruta("envio"), ""},
      {RutaAplicacion(p()), ""},
      {Ruta("envio\\"), ""},
      {Ruta("falta.mdb"), ""},
      {"Q:\\no\\hay\\*.txt", ""},
      {"Q:\\no\\hay\\x.txt", ""},
      {"", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    EXPECT_EQ(ExisteFichero(p(), caso.ruta), caso.nombre);
  }
}

TEST_F(RegistroTest, RutaAplicacionDropsOneTrailingSeparator) {
  // Only one separator goes, so callers can append "\\" and a name: "C:\" becomes "C:", and a file
  // in it "C:\x". A lone "/" is kept, as nothing would remain of it.
  struct Caso {
    const char* carpeta;
    const char* ruta;
  } casos[] = {
      {"C:\\", "C:"},
      {"C:\\ZupRestaurantes", "C:\\ZupRestaurantes"},
      {"C:\\ZupRestaurantes\\", "C:\\ZupRestaurantes"},
      {"/opt/zup/", "/opt/zup"},
      {"/", "/"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.carpeta);
    EXPECT_EQ(RutaAplicacion(*ProgramaEn(prueba_, caso.carpeta)), caso.ruta);
  }
  EXPECT_EQ(RutaAplicacion(p()), prueba_.carpeta());
}

TEST_F(RegistroTest, ProgramInADriveRootLogsInThatDrivesFolder) {
  // In these tests drive C: is the folder unidades/c below the test's own folder. It must exist
  // first, since a log in a missing folder is not written.
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
  auto en_raiz = ProgramaEn(prueba_, "C:\\");
  EXPECT_TRUE(EscribeLog(*en_raiz, "Arrancamos"));
  EXPECT_EQ(LeerTodo(prueba_.carpeta() + "/unidades/c/log_impresoras_151226.dat"),
            "15/12/2026 10:30:00 Arrancamos\r\n");
}

TEST_F(RegistroTest, EveryWriterAndReaderPutsTheDefaultPointerBack) {
  // The cases depend on their order: the second "uno" is a repeat only because the first was
  // logged, and a.txt exists for LeeFichero because earlier cases wrote it.
  const std::string falta = Ruta("no_existe\\f.txt");
  struct Caso {
    const char* nombre;
    std::function<void()> llamada;
  } casos[] = {
      {"EscribeLog escrito", [&] { EscribeLog(p(), "uno"); }},
      {"EscribeLog repetido", [&] { EscribeLog(p(), "uno"); }},
      {"EscribeFichero", [&] { EscribeFichero(p(), Ruta("a.txt"), "x"); }},
      {"EscribeFichero fallido", [&] { EscribeFichero(p(), falta, "x"); }},
      {"AnadeTextoFichero", [&] { AnadeTextoFichero(p(), Ruta("a.txt"), "y"); }},
      {"AnadeTextoFichero fallido", [&] { AnadeTextoFichero(p(), falta, "y"); }},
      {"AnadeLineaFichero", [&] { AnadeLineaFichero(p(), "z", Ruta("a.txt")); }},
      {"AnadeLineaFichero fallido", [&] { AnadeLineaFichero(p(), "z", falta); }},
      {"LeeFichero", [&] { LeeFichero(p(), Ruta("a.txt")); }},
      {"LeeFichero sin fichero", [&] { LeeFichero(p(), falta); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Starts each case from a pointer other than the default, so the 0 read afterwards must have
    // been set by the call, also when it refused a repeat or failed.
    p().Pantalla().SetMousePointer(11);
    caso.llamada();
    EXPECT_EQ(p().Pantalla().MousePointer(), 0);
  }
}

TEST(DameNombreOrdenadorTest, NameIsAskedOnceAndKept) {
  ProgramaPrueba prueba;
  auto sistema = std::make_unique<SistemaPrueba>();
  // Moving the unique_ptr does not move the object it owns, so this reference still reaches it to
  // change the name and read the count.
  SistemaPrueba& s = *sistema;
  auto p = ProgramaEn(prueba, prueba.carpeta(), std::move(sistema));
  EXPECT_EQ(DameNombreOrdenador(*p), "CAJA1");
  s.nombre = "OTRO";
  // The second answer comes from NombreEquipo, so a later change of the computer's name goes
  // unseen.
  EXPECT_EQ(DameNombreOrdenador(*p), "CAJA1");
  EXPECT_EQ(s.llamadas, 1);
  EXPECT_EQ(p->Nucleo().NombreEquipo, "CAJA1");
}

TEST(DameNombreOrdenadorTest, AnEmptyNameIsAskedForAgain) {
  ProgramaPrueba prueba;
  auto sistema = std::make_unique<SistemaPrueba>();
  SistemaPrueba& s = *sistema;
  s.nombre = "";
  auto p = ProgramaEn(prueba, prueba.carpeta(), std::move(sistema));
  EXPECT_EQ(DameNombreOrdenador(*p), "");
  s.nombre = "CAJA2";
  // An empty NombreEquipo means that no name is known yet, so an empty answer is never kept as
  // final and the system is asked a second time.
  EXPECT_EQ(DameNombreOrdenador(*p), "CAJA2");
  EXPECT_EQ(s.llamadas, 2);
}

TEST(DameNombreOrdenadorTest, FailureGivesFalloNombreAndALogLine) {
  ProgramaPrueba prueba;
  auto sistema = std::make_unique<SistemaPrueba>();
  sistema->falla = true;
  auto p = ProgramaEn(prueba, prueba.carpeta(), std::move(sistema));
  EXPECT_EQ(DameNombreOrdenador(*p), "FalloNombre");
  // "FalloNombre" goes to the caller only. It is not stored as the computer's name.
  EXPECT_EQ(p->Nucleo().NombreEquipo, "");
  EXPECT_EQ(LeerTodo(prueba.Fichero("log_impresoras_151226.dat")),
            "15/12/2026 10:30:00 Fallo al devolver nombre equipo\r\n");
}

TEST(DameNombreOrdenadorTest, TheLinuxComputerGivesItsHostName) {
  ProgramaPrueba prueba;
  // The kernel ends this file with a newline that is not part of the host name, so it is stripped
  // before comparing.
  std::string esperado = LeerTodo("/proc/sys/kernel/hostname");
  while (!esperado.empty() && esperado.back() == '\n') esperado.pop_back();
  EXPECT_EQ(DameNombreOrdenador(prueba.p()), esperado);
}

}  // namespace
