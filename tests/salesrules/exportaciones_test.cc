/*
 * Drives the order export and the mail text files against a test program whose folder and clock
 * the tests control. The fixture sets the server path to "LOCAL", so exported files land in the
 * program's own folder, where Lee reads them back for byte-by-byte comparison. Results depend on
 * what earlier calls in the same test left on disk, because an order already in the file is not
 * written again and mail text is appended.
 */
#include "salesrules/exportaciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "platform/datetime.h"

namespace {

namespace fs = std::filesystem;

class ExportacionesTest : public ::testing::Test {
 protected:
  ExportacionesTest() { p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL"; }
  Programa& p() { return prueba_.p(); }
  std::string Lee(const std::string& nombre) { return LeerTodo(prueba_.Fichero(nombre)); }
  ProgramaPrueba prueba_;
};

TEST_F(ExportacionesTest, AnOrderIsRecordedOnceAndTheMarkerTellsWhen) {
  ExportaPedidoCsv(p(), "341", true);
  // 65000 milliseconds are 1 minute and 5 seconds, so the second order is stamped 10:31:05 after
  // 10:30:00.
  prueba_.reloj().Advance(65000);
  ExportaPedidoCsv(p(), "342", false);
  EXPECT_EQ(Lee("pedidos.csv"), "341;15/12/26 10:30:00;LLEVAR\r\n342;15/12/26 10:31:05;LOCAL\r\n");
  // The marker holds only the time of the latest export, since it is overwritten while pedidos.csv
  // grows.
  EXPECT_EQ(Lee("ALGONUEVO.csv"), "15/12/26 10:31:05\r\n");

  // The same order again, later: nothing is written, not even the marker.
  prueba_.reloj().Advance(60000);
  ExportaPedidoCsv(p(), "341", false);
  EXPECT_EQ(Lee("pedidos.csv"), "341;15/12/26 10:30:00;LLEVAR\r\n342;15/12/26 10:31:05;LOCAL\r\n");
  EXPECT_EQ(Lee("ALGONUEVO.csv"), "15/12/26 10:31:05\r\n");
}

TEST_F(ExportacionesTest, TheOrderNumberIsComparedTrimmedAndWhole) {
  struct Caso {
    const char* fichero;
    const char* pedido;
    bool hay;
  };
  // The number is the text before the first ";", so "341 " matches " 341" after trimming, but
  // "3410" does not match "341", and letter case counts.
  const Caso casos[] = {
      {"341 ;x;LOCAL\r\n", " 341", true}, {"3410;x;LOCAL\r\n", "341", false},
      {"341\r\n;341\r\n", "341", false},  // a line without ";" is skipped
      {"7;x\r\nABC;x\r\n", "abc", false}, {"7;x\r\nABC;x\r\n", "ABC", true},
  };
  const std::string ruta = RutaAplicacion(p()) + "\\pedidos.csv";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    // Binary mode keeps "\r\n" exactly as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(prueba_.Fichero("pedidos.csv"), std::ios::binary | std::ios::trunc) << c.fichero;
    EXPECT_EQ(ExistePedidoEnCsv(p(), ruta, c.pedido), c.hay);
  }
  // A file that does not exist means the order is not recorded; it is not an error.
  EXPECT_FALSE(ExistePedidoEnCsv(p(), RutaAplicacion(p()) + "\\ninguno.csv", "1"));
}

TEST_F(ExportacionesTest, TheFilesGoToTheServerFolderUnlessItIsLocal) {
  // The folder has to exist first, because the export does not create it.
  fs::create_directory(prueba_.Fichero("servidor"));
  p().Parte<RutasYNombreBase>().RutaServidor = RutaAplicacion(p()) + "\\servidor\\";
  ExportaPedidoCsv(p(), "9", false);
  EXPECT_EQ(Lee("servidor/pedidos.csv"), "9;15/12/26 10:30:00;LOCAL\r\n");
  EXPECT_FALSE(fs::exists(prueba_.Fichero("pedidos.csv")));
}

TEST_F(ExportacionesTest, AFolderThatCannotBeWrittenIsLogged) {
  p().Parte<RutasYNombreBase>().RutaServidor = RutaAplicacion(p()) + "\\no\\existe\\";
  ExportaPedidoCsv(p(), "9", false);
  EXPECT_EQ(prueba_.Log(), std::vector<std::string>{"No se puede escribir pedido"});
}

TEST_F(ExportacionesTest, TheMailFileIsNamedAfterTheSubjectAndAppended) {
  auto& g = p().Parte<AjustesCierreDia>();
  g.CabListado1 = "BAR CENTRAL";
  g.CabListado3 = "CIF B00000000";
  const std::string carpeta = RutaAplicacion(p()) + "\\correo";
  std::string asunto = "Caja 14/12/2026 3:22:16";
  // The subject is passed by reference and comes back as the file name without its extension:
  // "CAJA1#" goes in front, "/" becomes "-" and ":" becomes "_". The empty first entry leaves no
  // line in the file, nor does the heading left unset between the two that are filled.
  EscribeFicheroCarpetaEmail(p(), {"", "Total 10,00", "Efectivo 10,00"}, true, asunto, carpeta,
                             "CAJA1");
  EXPECT_EQ(asunto, "CAJA1#Caja 14-12-2026 3_22_16");
  const std::string fichero = "correo/CAJA1#Caja 14-12-2026 3_22_16.txt";
  const std::string equipo = "Equipo " + DameNombreOrdenador(p()) + "\r\n";
  const std::string bloque =
      equipo + "BAR CENTRAL\r\nCIF B00000000\r\nTotal 10,00\r\nEfectivo 10,00\r\n";
  EXPECT_EQ(Lee(fichero), bloque);

  // The same subject again, without headings: a second block after the first.
  std::string otra = "CAJA1#Caja 14-12-2026 3_22_16";
  // With an empty prefix no "#" is added, so this text gives the same file name as the first call.
  EscribeFicheroCarpetaEmail(p(), {"", "Z 5"}, false, otra, carpeta, "");
  EXPECT_EQ(Lee(fichero), bloque + equipo + "Z 5\r\n");
}

TEST_F(ExportacionesTest, NoLinesMakeAnEmptyFileAndASubjectNeverNamesAnotherFolder) {
  const std::string carpeta = RutaAplicacion(p()) + "\\correo";
  std::string asunto = "..\\..\\fuera";
  // Backslashes turn into "-", which keeps the file inside carpeta. With no text to write, even
  // the headings and the computer name are left out, yet the file is created.
  EscribeFicheroCarpetaEmail(p(), {""}, true, asunto, carpeta, "");
  EXPECT_EQ(asunto, "..-..-fuera");
  EXPECT_TRUE(fs::exists(prueba_.Fichero("correo/..-..-fuera.txt")));
  EXPECT_EQ(Lee("correo/..-..-fuera.txt"), "");
  EXPECT_TRUE(prueba_.Log().empty());
}

}  // namespace
