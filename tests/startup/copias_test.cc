/*
 * Exercises the copies made at shutdown: the weekday shadow in C:\shadow, the server's backup
 * file, the copy jobs of the CopiasSeguridad table and the recursive CopyFiles beneath a folder.
 * Each test builds a throwaway installation for one dialect, takes its shutdown form, runs one
 * method and then looks at both the form's messages and the files left on disk. Database copies
 * are opened and their rows counted, so a file of the right name with old content does not pass.
 * Settings, rows and jobs must be in place before the method is called.
 */
#include "startup/copias.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/modos_fichero.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "startup/apagar.h"
#include "startup/apagar_prueba.h"

namespace {

namespace fs = std::filesystem;

// The lines of txtInfo, the empty first one (each line begins with CR LF)
// left out.
std::vector<std::string> Lineas(const std::string& texto) {
  // Cuts at each CR LF and drops empty pieces. With "\r\nA\r\nB", of 6 characters, the first find
  // gives 0 and nothing is kept; from 2 it finds 3 and keeps "A"; from 5 it finds none, takes the
  // end, 6, and keeps "B".
  std::vector<std::string> lineas;
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fin = texto.find("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    if (fin > inicio) lineas.push_back(texto.substr(inicio, fin - inicio));
    // Past the CR LF. When none was found fin is the size, so this goes 2 beyond it and ends the
    // loop.
    inicio = fin + 2;
  }
  return lineas;
}

// Creates the missing parent folders first, so a test can name a file at any depth.
void Crea(const std::string& ruta, const std::string& texto = "x") {
  fs::create_directories(fs::path(ruta).parent_path());
  EscribirTodo(ruta, texto);
}

TEST(CopiasTest, PosicionUltimaBarraTakesTheLastSeparatorOfEitherKind) {
  struct Caso {
    const char* ruta;
    int posicion;
  };
  // Positions count from 1, and 0 means no separator. In C:\Año\x.mdb the last bar is the 7th
  // character but the 8th byte in UTF-8, so the count goes by characters.
  const Caso casos[] = {{"C:\\datos\\*.MDB", 9},
                        {"C:\\datos/sub\\x", 13},
                        {"c:/a/b\\c/d.txt", 9},
                        {"BASE2003.MDB", 0},
                        {"", 0},
                        {"\\", 1},
                        {"C:\\Año\\x.mdb", 7},
                        {"C:\\datos\\", 9}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(PosicionUltimaBarra(c.ruta), c.posicion);
  }
}

TEST(CopiasTest, TheDayPrefixIsTheSpanishWeekdayCutToFourCharacters) {
  // The accented ones are four characters but five bytes, so cutting at four bytes would give a
  // wrong prefix on Wednesday and Saturday.
  const char* prefijos[] = {"lune", "mart", "miér", "juev", "vier", "sába", "domi"};
  for (int dia = 0; dia < 7; ++dia) {
    SCOPED_TRACE(dia);
    // 14 December 2026 is a Monday, so dia 0 to 6 runs from Monday to Sunday, the 20th, in the
    // order of the list.
    ProgramaPrueba prueba(platform::DateTime::FromCivil(2026, 12, 14 + dia, 22, 0, 0));
    EXPECT_EQ(PrefijoDia(prueba.p()), prefijos[dia]);
    EXPECT_EQ(CarpetaShadowDia(prueba.p()), std::string("C:\\shadow\\") + prefijos[dia]);
  }
}

TEST(CopiasTest, TheSqlServerShadowGoesToTheWeekdayFolderAndReplacesLastWeeks) {
  const struct {
    int dia;
    const char* prefijo;
  } dias[] = {{14, "lune"}, {16, "miér"}, {19, "sába"}};
  for (const auto& d : dias) {
    SCOPED_TRACE(d.prefijo);
    InstalacionApagado in(Dialecto::kSqlServer,
                          platform::DateTime::FromCivil(2026, 12, d.dia, 22, 0, 0));
    const std::string prefijo = d.prefijo;
    // A file of the day's name directly in C:\shadow, outside the weekday folder; the shadow is
    // expected to delete it.
    Crea(in.Host("C:\\shadow\\" + prefijo + "_ZUPBASE"));
    // Last week's file is plain text, not a database: the row count below could not be read from
    // it if it had not been replaced.
    Crea(in.Host("C:\\shadow\\" + prefijo + "\\" + prefijo + "_ZUPBASE.Bak"), "la semana pasada");
    in.Sql("INSERT INTO Operadores (Codigo, Nombre) VALUES ('7', 'Ana')");
    FrmApagar& frm = in.FormularioSuelto();

    frm.RealizaShadowSql();

    EXPECT_EQ(frm.Label2.Caption(), "Realizando Shadow Correcta");
    EXPECT_EQ(in.FilasEnFichero(in.Host("C:\\shadow\\" + prefijo + "\\" + prefijo + "_ZUPBASE.Bak"),
                                "Operadores"),
              1);
    EXPECT_FALSE(fs::exists(in.Host("C:\\shadow\\" + prefijo + "_ZUPBASE")));
    // The pointer is back to its default once the shadow is finished.
    EXPECT_EQ(in.p().Pantalla().MousePointer(), 0);
  }
}

TEST(CopiasTest, TheSqlServerShadowOfAnotherComputerOrAFailedOneSaysSo) {
  {
    InstalacionApagado in(Dialecto::kSqlServer);
    // With the server on another computer no backup is written, yet the caption still says
    // Correcta and the weekday folder is made; hence the check that the folder exists and is
    // empty.
    in.p().Parte<AjustesSistema>().RutaServidorSql = "OTRO\\SQLEXPRESS";
    in.FormularioSuelto().RealizaShadowSql();
    EXPECT_EQ(in.FormularioSuelto().Label2.Caption(), "Realizando Shadow Correcta");
    EXPECT_TRUE(fs::is_directory(in.Host("C:\\shadow\\lune")));
    EXPECT_TRUE(fs::is_empty(in.Host("C:\\shadow\\lune")));
  }
  {
    InstalacionApagado in(Dialecto::kSqlServer);
    in.p().Parte<RutasYNombreBase>().NombreBase = "NoHay";
    in.FormularioSuelto().RealizaShadowSql();
    const std::string label = in.FormularioSuelto().Label2.Caption();
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix; more text may follow the error's description.
    EXPECT_EQ(label.rfind("Error al crear Shadow \rDatabase 'NoHay' does not exist.", 0), 0u)
        << label;
    EXPECT_TRUE(in.EnLog("No se puede shadow Database 'NoHay' does not exist."));
  }
  {
    // No drive C to hold the shadow folder.
    InstalacionApagado in(Dialecto::kSqlServer);
    fs::remove_all(in.Host("C:\\"));
    FrmApagar& frm = in.FormularioSuelto();
    frm.RealizaShadowSql();
    EXPECT_EQ(frm.Label2.Caption().rfind("Error al crear Shadow \r", 0), 0u);
    EXPECT_TRUE(in.EnLog("Error copia seg en acceso a C:\\shadow"));
    EXPECT_EQ(
        frm.txtInfo.Text().rfind("\r ***********\r ***********Error al acceso a C:\\shadow", 0),
        0u);
  }
}

TEST(CopiasTest, TheAccessShadowCopiesTheDatabaseAndTheParametersBeforeGoingOn) {
  InstalacionApagado in(Dialecto::kAccess);
  // Leftovers under older names, this one and the zip below, that a successful shadow has to
  // remove.
  Crea(in.Host("C:\\shadow\\lune_BASE2003.MDB"));
  Crea(in.prueba().Fichero("seg_BASE2003.MDB.zip"));
  in.Sql("INSERT INTO Operadores (Codigo, Nombre) VALUES ('7', 'Ana')");
  FrmApagar& frm = in.FormularioSuelto();

  frm.RealizaShadowAccess();

  EXPECT_EQ(frm.Label2.Caption(), "Realizando Shadow Correcta");
  // The row inserted above is in the shadow, so the copy was made from the current data.
  EXPECT_EQ(in.FilasEnFichero(in.Host("C:\\shadow\\lune\\BASE2003.MDB"), "Operadores"), 1);
  // The parameters go to C:\shadow itself and not to the weekday folder. The name is joined by
  // hand after Host, so its capitals are checked too.
  EXPECT_TRUE(fs::exists(in.Host("C:\\shadow") + "/ParametrosLocales.mdb"));
  EXPECT_FALSE(fs::exists(in.Host("C:\\shadow\\lune_BASE2003.MDB")));
  EXPECT_EQ(in.FilasEnFichero(in.prueba().Fichero("seg_BASE2003.MDB"), "Operadores"), 1);
  EXPECT_FALSE(fs::exists(in.prueba().Fichero("seg_BASE2003.MDB.zip")));
  // State 0 is a closed connection. Both end closed after a full shadow, so a caller that wants
  // the database afterwards must connect again.
  EXPECT_EQ(DE(in.p()).Connection1().State(), 0);
  EXPECT_EQ(DE(in.p()).Connection2().State(), 0);
}

TEST(CopiasTest, TheAccessShadowWithoutGrabaShadowOnlyRefreshesTheLocalCopy) {
  InstalacionApagado in(Dialecto::kAccess);
  in.p().Parte<AjustesCierreDia>().GrabaShadow = false;
  FrmApagar& frm = in.FormularioSuelto();
  frm.RealizaShadowAccess();
  EXPECT_EQ(frm.Label2.Caption(), "Realizando Shadow Correcta");
  EXPECT_FALSE(fs::exists(in.Host("C:\\shadow")));
  // The seg_ copy beside the database is made even when GrabaShadow is off; only C:\shadow is left
  // alone, and the connection stays open.
  EXPECT_TRUE(fs::exists(in.prueba().Fichero("seg_BASE2003.MDB")));
  EXPECT_EQ(DE(in.p()).Connection1().State(), 1);
}

TEST(CopiasTest, AnAccessShadowThatCannotCopyIsReportedAsFailed) {
  InstalacionApagado in(Dialecto::kAccess);
  // Points the server path at a folder that does not exist, so that copying the database fails
  // while the parameters can still be copied.
  in.p().Parte<RutasYNombreBase>().RutaServidor = "C:\\DATOS\\";
  FrmApagar& frm = in.FormularioSuelto();
  frm.RealizaShadowAccess();
  EXPECT_EQ(frm.Label2.Caption(),
            "Error al crear Shadow \rFile not found - C:\\DATOS\\BASE2003.MDB");
  EXPECT_TRUE(in.EnLog("Error al crear Shadow.File not found - C:\\DATOS\\BASE2003.MDB"));
  // The parameters were copied all the same.
  EXPECT_TRUE(fs::exists(in.Host("C:\\shadow\\parametroslocales.mdb")));
}

TEST(CopiasTest, CopiaSeguridadSqlServerWritesARealBackupOrFailsOnAMissingFolder) {
  InstalacionApagado in(Dialecto::kSqlServer);
  in.Sql("INSERT INTO Operadores (Codigo, Nombre) VALUES ('7', 'Ana')");
  FrmApagar& frm = in.FormularioSuelto();
  // The result is the path of the file written, in the program's own form; an empty string is the
  // sign of failure, since no error reaches the caller.
  EXPECT_EQ(frm.CopiaSeguridadSqlServer(), in.Texto("backup\\lune_ZUPBASE.Bak"));
  EXPECT_EQ(in.FilasEnFichero(in.prueba().Fichero("backup/lune_ZUPBASE.Bak"), "Operadores"), 1);

  // With the folder gone the method logs the error and returns "", and it does not create the
  // folder again.
  fs::remove_all(in.prueba().Fichero("backup"));
  EXPECT_EQ(frm.CopiaSeguridadSqlServer(), "");
  EXPECT_TRUE(in.EnLog("Error en la copia de seguridad"));
  EXPECT_FALSE(fs::exists(in.prueba().Fichero("backup")));

  InstalacionApagado access(Dialecto::kAccess);
  // On Access there is no server to ask: the same empty result, and no file is written.
  EXPECT_EQ(access.FormularioSuelto().CopiaSeguridadSqlServer(), "");
  EXPECT_FALSE(fs::exists(access.prueba().Fichero("backup/lune_BASE2003.MDB.Bak")));
}

// The copy jobs, with the bar's values as the user saw them.
class TrabajosTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  TrabajosTest() : in_(GetParam()) {
    // Records the bar at every change, so the tests see the whole course of the values and not
    // only the last. It is hung on the form before any copy starts.
    frm().ProgressBar1.Change = [this] { valores_.push_back(frm().ProgressBar1.Value()); };
  }
  // The tests count on getting the same form at each call: the handler set in the constructor and
  // the captions read after the copy belong to one form.
  FrmApagar& frm() { return in_.FormularioSuelto(); }
  std::string F(const std::string& relativa) { return in_.prueba().Fichero(relativa); }

  InstalacionApagado in_;
  std::vector<int32_t> valores_;
};

TEST_P(TrabajosTest, TwoJobsCopyTheirPatternsWithTheBarGoingToItsEnd) {
  const UmaskPrueba umask(022);
  Crea(F("datos/A.MDB"));
  Crea(F("datos/b.mdb"));
  Crea(F("datos/c.txt"));
  Crea(F("datos/sub/d.mdb"));
  Crea(F("otros/notas.txt"), "notas");
  fs::create_directories(F("copia1"));
  fs::create_directories(F("copia2"));
  // The jobs are added in the reverse of their order: the last argument, 2 here and 1 below,
  // decides which runs first, as the lines of txtInfo show.
  in_.AnadeTrabajo(in_.Texto("otros/notas.txt"), in_.Texto("copia2"), 2);
  // The pattern is in capitals and must also take b.mdb. It leaves out c.txt and does not go down
  // into sub. This destination ends in a bar and the other does not; both are valid.
  in_.AnadeTrabajo(in_.Texto("datos\\*.MDB"), in_.Texto("copia1\\"), 1);

  frm().EjecutaCopiasSeguridad();

  // The end is one more than the jobs: 2 jobs give 3, and no jobs give 1 in the next test. It does
  // not count files, as SQL Server copies four here and Access three.
  EXPECT_EQ(frm().ProgressBar1.Max(), 3);
  EXPECT_EQ(valores_, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(frm().ProgressBar1.Visible());
  EXPECT_EQ(frm().Label2.Caption(), "Copia de seguridad Completada con exito");
  EXPECT_TRUE(fs::exists(F("copia1/A.MDB")));
  EXPECT_TRUE(fs::exists(F("copia1/b.mdb")));
  EXPECT_FALSE(fs::exists(F("copia1/c.txt")));
  EXPECT_FALSE(fs::exists(F("copia1/sub")));
  EXPECT_EQ(LeerTodo(F("copia2/notas.txt")), "notas");
  const bool servidor = GetParam() == Dialecto::kSqlServer;
  // On SQL Server the first job also gets the server's backup, first.
  EXPECT_EQ(fs::exists(F("copia1/lune_ZUPBASE.Bak")), servidor);
  // Every copy its owner's, as the database is.
  std::vector<std::string> copias = {"copia1/A.MDB", "copia1/b.mdb", "copia2/notas.txt"};
  if (servidor) copias.insert(copias.end(), {"backup/lune_ZUPBASE.Bak", "copia1/lune_ZUPBASE.Bak"});
  for (const std::string& copia : copias) {
    // With the umask at 022 an ordinary copy would come out as 0644; 0600 has to be set by the
    // copy itself.
    EXPECT_EQ(ModoFichero(F(copia)), 0600u) << copia << " " << std::oct << ModoFichero(F(copia));
  }
  std::vector<std::string> lineas = Lineas(frm().txtInfo.Text());
  // The messages show the folders in capitals but each file name as it is on disk, b.mdb for one;
  // the slash of otros/notas.txt is also kept as it was given.
  const std::string carpeta = platform::UCase(in_.prueba().carpeta());
  std::vector<std::string> esperadas = {
      "Copiando " + carpeta + "\\DATOS\\A.MDB a " + carpeta + "\\COPIA1\\A.MDB",
      "Copiando " + carpeta + "\\DATOS\\b.mdb a " + carpeta + "\\COPIA1\\b.mdb",
      "Copiando " + carpeta + "\\OTROS/notas.txt a " + carpeta + "\\COPIA2\\notas.txt"};
  if (servidor) {
    // The server's backup goes at the front because it is copied before the first job's own files.
    esperadas.insert(esperadas.begin(), "Copiando " + carpeta + "\\BACKUP\\lune_ZUPBASE.Bak a " +
                                            carpeta + "\\COPIA1\\lune_ZUPBASE.Bak");
  }
  EXPECT_EQ(lineas, esperadas);
  EXPECT_FALSE(frm().txtInfo.Visible());
  EXPECT_EQ(in_.p().Pantalla().MousePointer(), 0);
  EXPECT_EQ(in_.p().Reloj().MonotonicMs(), 1000);
}

TEST_P(TrabajosTest, NoJobsLeaveNothingToCopy) {
  frm().EjecutaCopiasSeguridad();
  EXPECT_EQ(frm().Label2.Caption(), "No hay nada para copiar");
  EXPECT_FALSE(frm().ProgressBar1.Visible());
  // With no jobs the bar never moves and its end stays at 1.
  EXPECT_EQ(frm().ProgressBar1.Max(), 1);
  EXPECT_TRUE(valores_.empty());
  // The server's backup does not depend on there being jobs: on SQL Server the file is written
  // even when the caption says there was nothing to copy.
  EXPECT_EQ(fs::exists(F("backup/lune_ZUPBASE.Bak")), GetParam() == Dialecto::kSqlServer);
}

TEST_P(TrabajosTest, AJobThatCopiedNothingIsReportedAsFailed) {
  struct Caso {
    const char* nombre;
    const char* segundo_origen;
    const char* segundo_destino;
    const char* texto;
  };
  // In both cases the first job works and the second fails, so 1 of 2 is done and the message says
  // 50 %. The text after the CR is the cause.
  const Caso casos[] = {
      {"destination missing", "datos\\*.*", "nohay",
       "La Copia de seguridad ha fallado al 50 %\r"
       "Path/File access error"},
      {"source missing", "nohay\\*.*", "copia",
       "La Copia de seguridad ha fallado al 50 %\r"
       "Path not found"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A shutdown form copies once: each case on a computer of its own.
    InstalacionApagado in(GetParam());
    const std::string f = in.prueba().carpeta();
    Crea(f + "/datos/a.mdb");
    fs::create_directories(f + "/copia");
    in.AnadeTrabajo(in.Texto("datos\\a.mdb"), in.Texto("copia"), 1);
    in.AnadeTrabajo(in.Texto(c.segundo_origen), in.Texto(c.segundo_destino), 2);
    FrmApagar& frm = in.FormularioSuelto();
    frm.EjecutaCopiasSeguridad();
    EXPECT_EQ(frm.Label2.Caption(), c.texto);
    // What the first job copied stays in place after the second has failed.
    EXPECT_TRUE(fs::exists(f + "/copia/a.mdb"));
    EXPECT_TRUE(in.EnLog("La Copia de seguridad ha fallado al 50 %"));
  }
}

TEST_P(TrabajosTest, AFailedReadingOfTheJobsIsAFailureOfTheCopy) {
  // Without the table the list of jobs cannot be read, so the failure comes at 0 %. The bar, the
  // text box and the pointer must be put back all the same.
  in_.Sql("DROP TABLE CopiasSeguridad");
  frm().EjecutaCopiasSeguridad();
  EXPECT_EQ(frm().Label2.Caption().rfind("La Copia de seguridad ha fallado al 0 %\r", 0), 0u);
  EXPECT_FALSE(frm().ProgressBar1.Visible());
  EXPECT_FALSE(frm().txtInfo.Visible());
  EXPECT_EQ(in_.p().Pantalla().MousePointer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, TrabajosTest,
                         ::testing::Values(Dialecto::kAccess, Dialecto::kSqlServer),
                         [](const ::testing::TestParamInfo<Dialecto>& caso) {
                           // The returned text becomes part of the test's name, where GoogleTest
                           // admits only letters, digits and underscores and wants each one
                           // different.
                           return caso.param == Dialecto::kAccess ? "Access" : "SqlServer";
                         });

TEST(CopiasTest, AFailedServerBackupIsReportedAsFailedWithOrWithoutJobs) {
  for (bool con_trabajo : {false, true}) {
    SCOPED_TRACE(con_trabajo);
    InstalacionApagado in(Dialecto::kSqlServer);
    // Without this folder the server's backup fails, while the copying of ordinary files can still
    // work.
    fs::remove_all(in.prueba().Fichero("backup"));
    Crea(in.prueba().Fichero("datos/a.mdb"));
    fs::create_directories(in.prueba().Fichero("copia"));
    if (con_trabajo) in.AnadeTrabajo(in.Texto("datos\\a.mdb"), in.Texto("copia"), 1);
    FrmApagar& frm = in.FormularioSuelto();
    frm.EjecutaCopiasSeguridad();
    const std::string label = frm.Label2.Caption();
    // The server's error is the one shown even when the job after it succeeds; a later
    // "Completada" must not cover it.
    EXPECT_EQ(label.rfind("Error en la copia de seguridad\rCannot open backup device", 0), 0u)
        << label;
    EXPECT_EQ(label.find("Completada"), std::string::npos);
    // A failed server backup does not stop the jobs: the file is copied whenever there was a job
    // for it.
    EXPECT_EQ(fs::exists(in.prueba().Fichero("copia/a.mdb")), con_trabajo);
  }
}

TEST(CopiasTest, CopyFilesEntersSubfoldersCreatingTheMissingOnes) {
  InstalacionApagado in(Dialecto::kAccess);
  const std::string f = in.prueba().carpeta();
  Crea(f + "/origen/a.txt");
  Crea(f + "/origen/uno/b.txt");
  Crea(f + "/origen/uno/dos/c.txt");
  Crea(f + "/origen/uno/dos/d.bin");
  Crea(f + "/origen/.oculto");
  // The destination has UNO where the source has uno. The walk must use the existing folder and
  // not make a second one beside it, which a case-sensitive disk would allow.
  fs::create_directories(f + "/destino/UNO");
  FrmApagar& frm = in.FormularioSuelto();

  // The third argument asks for the subfolders; the pattern applies to files at every level, so
  // d.bin is left out although its folder is entered.
  EXPECT_TRUE(frm.CopyFiles(in.Texto("origen\\"), in.Texto("destino"), true, "*.txt"));

  EXPECT_TRUE(fs::exists(f + "/destino/a.txt"));
  EXPECT_TRUE(fs::exists(f + "/destino/UNO/b.txt"));
  // The folder takes the source's own name, as the walk found it.
  EXPECT_TRUE(fs::exists(f + "/destino/UNO/dos/c.txt"));
  EXPECT_FALSE(fs::exists(f + "/destino/UNO/dos/d.bin"));
  EXPECT_FALSE(fs::exists(f + "/destino/.oculto"));
  const std::string c = platform::UCase(f);
  // A folder's files come before its subfolders. Only dos is announced as created, since UNO was
  // there; it appears in lower case in that line and in capitals in the copying lines, where it is
  // part of the path.
  EXPECT_EQ(Lineas(frm.txtInfo.Text()),
            (std::vector<std::string>{
                "Copiando " + c + "\\ORIGEN\\a.txt a " + c + "\\DESTINO\\a.txt",
                "Copiando " + c + "\\ORIGEN\\UNO\\b.txt a " + c + "\\DESTINO\\UNO\\b.txt",
                "Creamos el directorio " + c + "\\DESTINO\\UNO\\dos",
                "Copiando " + c + "\\ORIGEN\\UNO\\DOS\\c.txt a " + c + "\\DESTINO\\UNO\\DOS\\c.txt",
            }));
}

TEST(CopiasTest, CopyFilesStopsWithAnErrorOnTooManySubfoldersOrNoSource) {
  InstalacionApagado in(Dialecto::kAccess);
  const std::string f = in.prueba().carpeta();
  // One more than the 100 subfolders that a folder may have. The limit is checked from both sides:
  // 101 fails, and removing folder 0 makes the same call succeed.
  for (int i = 0; i < 101; ++i) fs::create_directories(f + "/muchas/" + std::to_string(i));
  fs::create_directories(f + "/destino");
  FrmApagar& frm = in.FormularioSuelto();
  EXPECT_FALSE(frm.CopyFiles(in.Texto("muchas\\"), in.Texto("destino"), true, "*.*"));
  EXPECT_EQ(frm.txtInfo.Text(), "Error: Subscript out of range");
  fs::remove_all(f + "/muchas/0");
  EXPECT_TRUE(frm.CopyFiles(in.Texto("muchas\\"), in.Texto("destino"), true, "*.*"));
  // Empty folders are created too, 1 to 100. Had the failed call left folder 0 behind, there would
  // be 101.
  EXPECT_EQ(std::distance(fs::directory_iterator(f + "/destino"), fs::directory_iterator()), 100);
  EXPECT_FALSE(frm.CopyFiles(in.Texto("nohay\\"), in.Texto("destino"), false, "*.*"));
  // The whole text is compared: the error replaces the lines that the previous call wrote and is
  // not added to them.
  EXPECT_EQ(frm.txtInfo.Text(), "Error: Path not found");
}

}  // namespace
