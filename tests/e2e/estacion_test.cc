// The print station's main road run for real: notices inserted into the
// demo's queue with plain SQL come out as PDF slips of its file printers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;

struct Aviso {
  int mesa = 12;
  std::string articulo = "Ensalada";
  double cantidad = 2;
  std::string lugar = "COCINA";
  int pedido = 340;
  std::string codigo = "101";
};

// Inserts a pending notice as a sales station writes it, timed now; its Id.
std::string InsertaAviso(InstalacionReal& inst, const Aviso& a) {
  const std::string zona = a.mesa <= 10 ? "SALON" : a.mesa <= 15 ? "TERRAZA" : "BARRA";
  inst.Sql(
      "INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, "
      "Operador, FechaHora, TipoArticulo, DescripcionMesa, DescripcionLugar, TIPOORDEN, "
      "NLineaActualizar, NumeroPedido, Estado, Comensales, Codigo, Impreso) VALUES (1, " +
      std::to_string(a.mesa) + ", '" + a.articulo + "', " + std::to_string(a.cantidad) +
      ", '1', '" + a.lugar + "', 'ANA', datetime('now', 'localtime'), 'N', 'Mesa " +
      std::to_string(a.mesa) + "', '" + zona + "', 0, 0, " + std::to_string(a.pedido) +
      ", 0, 2, '" + a.codigo + "', 0)");
  std::string id = inst.Sql("SELECT max(Id) FROM avisococina");
  id.erase(id.find_last_not_of('\n') + 1);
  return id;
}

std::string Impreso(InstalacionReal& inst, const std::string& id) {
  return inst.Sql("SELECT Impreso FROM avisococina WHERE Id = " + id);
}

// The PDF slips of a printer, in printing order.
std::vector<fs::path> Comandas(const InstalacionReal& inst, const std::string& impresora) {
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(inst.carpeta() + "/impresoras/" + impresora)) {
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  }
  std::sort(pdfs.begin(), pdfs.end());
  return pdfs;
}

// The text of a PDF with every run of blanks collapsed to one blank.
std::string TextoPdf(const fs::path& pdf) {
  const InstalacionReal::Salida s =
      EjecutaPrograma({"pdftotext", "-layout", pdf.string(), "-"}, 30);
  std::string texto;
  bool blanco = false;
  for (char c : s.texto) {
    if (c == ' ' || c == '\t') {
      if (!blanco) texto += ' ';
      blanco = true;
    } else {
      texto += c;
      blanco = false;
    }
  }
  return texto;
}

bool Contiene(const std::vector<std::string>& lineas, const std::string& texto) {
  return std::find(lineas.begin(), lineas.end(), texto) != lineas.end();
}

long Cuenta(const std::vector<std::string>& lineas, const std::string& texto) {
  return std::count(lineas.begin(), lineas.end(), texto);
}

TEST(EstacionReal, UnAvisoSaleEnUnaComandaDeSuImpresoraYLaFilaQuedaImpresa) {
  InstalacionReal inst;
  const std::string id = InsertaAviso(inst, {});
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;

  const std::vector<fs::path> comandas = Comandas(inst, "COCINA");
  ASSERT_EQ(comandas.size(), 1u);
  const std::string texto = TextoPdf(comandas[0]);
  for (const char* esperado :
       {"COCINA", "MESA 12(TERRAZA)", "Comensales 2", "ANA", "PRIMEROS", "2 Ensalada"}) {
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " in:\n" << texto;
  }
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
  EXPECT_EQ(Impreso(inst, id), "1\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Consulta n " + id)) << ::testing::PrintToString(log);
  EXPECT_TRUE(Contiene(log, "Imprimiendo  pedido 340")) << ::testing::PrintToString(log);

  // A further run finds nothing pending.
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "1"}).codigo, 0);
  EXPECT_EQ(Comandas(inst, "COCINA").size(), 1u);
  EXPECT_EQ(Cuenta(inst.Log(), "Imprimiendo  pedido 340"), 1);
}

TEST(EstacionReal, UnPedidoParaDosLugaresSaleEnDosComandasEnElOrdenDeLasImpresoras) {
  InstalacionReal inst;
  const std::string cocina = InsertaAviso(inst, {.pedido = 341});
  const std::string barra = InsertaAviso(
      inst, {.articulo = "Caña", .cantidad = 1, .lugar = "BARRA", .pedido = 341, .codigo = "401"});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "1"}).codigo, 0);

  const std::vector<fs::path> en_cocina = Comandas(inst, "COCINA");
  const std::vector<fs::path> en_barra = Comandas(inst, "BARRA");
  ASSERT_EQ(en_cocina.size(), 1u);
  ASSERT_EQ(en_barra.size(), 1u);
  EXPECT_NE(TextoPdf(en_cocina[0]).find("2 Ensalada"), std::string::npos);
  EXPECT_EQ(TextoPdf(en_cocina[0]).find("Caña"), std::string::npos);
  EXPECT_NE(TextoPdf(en_barra[0]).find("1 Caña"), std::string::npos);
  // The kitchen printer comes first in the computer's list.
  EXPECT_LE(fs::last_write_time(en_cocina[0]), fs::last_write_time(en_barra[0]));
  // The daily log writes a line repeated at once only the first time.
  EXPECT_TRUE(Contiene(inst.Log(), "Imprimiendo  pedido 341"));
  EXPECT_EQ(Impreso(inst, cocina), "1\n");
  EXPECT_EQ(Impreso(inst, barra), "1\n");
  // The table counted one kitchen send per slip.
  EXPECT_EQ(inst.Sql("SELECT cantidadenviococina FROM DefMesas WHERE nMesa = 12"), "2\n");
}

TEST(EstacionReal, UnAvisoDeUnaZonaNoServidaQuedaPendienteYSinRegistrar) {
  InstalacionReal inst;
  // Table 16 is in BARRA, a zone the demo station does not serve.
  const std::string id =
      InsertaAviso(inst, {.mesa = 16, .articulo = "Caña", .lugar = "BARRA", .codigo = "401"});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
  EXPECT_TRUE(Comandas(inst, "COCINA").empty());
  EXPECT_EQ(Impreso(inst, id), "0\n");
  EXPECT_FALSE(Contiene(inst.Log(), "Consulta n " + id));
}

TEST(EstacionReal, UnaImpresoraQueRechazaDejaLasFilasPendientesYLuegoSaleUnaSolaComanda) {
  InstalacionReal inst;
  const std::string rechazo = inst.carpeta() + "/impresoras/COCINA/rechazar";
  std::ofstream(rechazo).close();
  const std::string id = InsertaAviso(inst, {});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  EXPECT_TRUE(Comandas(inst, "COCINA").empty());
  EXPECT_EQ(Impreso(inst, id), "0\n");

  fs::remove(rechazo);
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  const std::vector<fs::path> comandas = Comandas(inst, "COCINA");
  ASSERT_EQ(comandas.size(), 1u);
  EXPECT_NE(TextoPdf(comandas[0]).find("2 Ensalada"), std::string::npos);
  EXPECT_EQ(Impreso(inst, id), "1\n");
}

}  // namespace
