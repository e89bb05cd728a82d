#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/conexion.h"
#include "platform/page_printer_recording.h"
#include "platform/variant.h"
#include "station/ciclo.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"

namespace {

using platform::Variant;

// What becomes of a notice row with one value another station should never
// have written: it prints once, showing `texto` on one line of a slip, or
// it is given up once, with a log line ending in `motivo`.
struct CasoHostil {
  const char* nombre;
  const char* columna;
  Variant valor;
  // A text that one slip line holds once the row printed; empty when the
  // row is given up.
  std::string texto;
  std::string motivo = "";
};

const char kSinPerfil[] = "sin perfil de impresoras para la mesa";
const char kSinSeccion[] = "ninguna seccion de la comanda lo imprime";

const std::string kMuyLargo = "Hostil" + std::string(1'000'000, 'x');

std::vector<CasoHostil> Casos() {
  const double inf = INFINITY;
  return {
      {"IdBeyond32Bits", "Id", int64_t{5'000'000'000}, "2  Hostil"},
      {"NegativeId", "Id", int64_t{-7}, "2  Hostil"},
      {"NullTable", "NMesa", Variant::Null(), "", kSinPerfil},
      {"TextTable", "NMesa", "doce", "", kSinPerfil},
      {"TableBeyond32Bits", "NMesa", int64_t{99'999'999'999}, "2  Hostil"},
      {"NullDescription", "Descripcion", Variant::Null(), "2   "},
      {"ControlCharacters", "Descripcion", "Hos\ttil\x07", "2  Hos til "},
      {"HugeDescription", "Descripcion", kMuyLargo, "2  Hostilxxxx"},
      {"NoWindows1252Character", "Descripcion", "Hostil \u2603", "2  Hostil ?"},
      {"MalformedUtf8", "Descripcion", "Hostil \xC0\xFF", "2  Hostil ??"},
      {"TextQuantity", "Cantidad", "dos", "?  Hostil"},
      {"InfiniteQuantity", "Cantidad", inf, "?  Hostil"},
      {"NullQuantity", "Cantidad", Variant::Null(), "0  Hostil"},
      {"UnknownCourse", "Grupo", "ZZ", "Hostil"},
      {"HugeCourse", "Grupo", kMuyLargo, "Hostil"},
      {"NoSuchPlace", "LugarPreparacion", "NINGUNO", "", "ninguna impresora para sus lugares"},
      {"NullWaiter", "Operador", Variant::Null(), "2  Hostil"},
      {"NullTime", "FechaHora", Variant::Null(), "2  Hostil"},
      {"TextTime", "FechaHora", "ayer", "2  Hostil"},
      {"TimeNoDateCanBe", "FechaHora", 1e300, "2  Hostil"},
      {"HugeModifier", "Calificador1", kMuyLargo, "2  Hostil"},
      {"TextKind", "TIPOORDEN", "nuevo", "2  Hostil"},
      {"NullKind", "TIPOORDEN", Variant::Null(), "2  Hostil"},
      {"KindNoSectionPrints", "TIPOORDEN", 3, "", kSinSeccion},
      {"UpdateOfTextLine", "NLineaActualizar", "otra", "*** MODIFICACION PRODUCTO"},
      {"NullOrder", "NumeroPedido", Variant::Null(), "2  Hostil"},
      {"TextOrder", "NumeroPedido", "cuatro", "2  Hostil"},
      {"InfiniteOrder", "NumeroPedido", inf, "2  Hostil"},
      {"StateBeyond16Bits", "Estado", 99'999, "", kSinSeccion},
      {"TextState", "Estado", "impreso", "", kSinSeccion},
      {"EmptyState", "Estado", "", "2  Hostil"},
      {"NullState", "Estado", Variant::Null(), "2  Hostil"},
      {"StateNoWholeNumberCanBe", "Estado", 1e300, "", kSinSeccion},
      {"TextDiners", "Comensales", "dos", "2  Hostil"},
      {"TextTakeAway", "ParaLlevar", "quizas", "2  Hostil"},
      {"HugeExtras", "ArticulosPonerExtras", "+1" + kMuyLargo, "2  Hostil"},
      {"HugeCode", "Codigo", kMuyLargo, "2  Hostil"},
      {"HugeTableName", "DescripcionMesa", kMuyLargo, "2  Hostil"},
  };
}

void PrintTo(const CasoHostil& caso, std::ostream* os) { *os << caso.nombre; }

// Three good notices and a hostile one of order 340 for table 12 reach the
// station in whole cycles: the good ones on either side of it in the queue,
// one of them of order 341 for the bar.
class FilasHostilesTest : public ::testing::TestWithParam<CasoHostil> {
 protected:
  FilasHostilesTest() {
    base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
    base_.prueba().grabacion().AddPrinter("COCINA");
    base_.prueba().grabacion().AddPrinter("BARRA");
    base_.p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  }

  // Inserts a notice of the default values with `cambios` written over
  // them; its Id.
  int64_t Inserta(const std::map<std::string, Variant>& cambios) {
    std::map<std::string, Variant> fila = {
        {"NMesa", 12},
        {"Descripcion", "Hostil"},
        {"Cantidad", 2.0},
        {"Grupo", "1"},
        {"LugarPreparacion", "COCINA"},
        {"Operador", "Ana"},
        {"FechaHora", platform::DateTime::FromCivil(2026, 12, 15, 10)},
        {"TipoArticulo", "N"},
        {"DescripcionMesa", "Mesa 12"},
        {"TIPOORDEN", 0},
        {"NLineaActualizar", 0},
        {"NumeroPedido", 340.0},
        {"Estado", 0},
        {"Comensales", 2},
        {"Codigo", "ENS"},
        {"Impreso", false}};
    for (const auto& [columna, valor] : cambios) fila[columna] = valor;
    std::string columnas, marcas;
    std::vector<Variant> valores;
    for (const auto& [columna, valor] : fila) {
      columnas += (columnas.empty() ? "" : ", ") + columna;
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(valor);
    }
    base_.Ejecuta("INSERT INTO avisococina (" + columnas + ") VALUES (" + marcas + ")", valores);
    const auto it = cambios.find("Id");
    return it != cambios.end()
               ? it->second.AsInt()
               : std::stoll(base_.Consulta("select max(Id) from avisococina")[0][0]);
  }

  void Ciclo() {
    CicloEstacion(base_.p());
    Reconectar(base_.p());
  }

  // How many slip lines hold the text.
  int Lineas(const std::string& texto) {
    int n = 0;
    for (const auto& documento : base_.prueba().grabacion().documents()) {
      for (const std::string& linea : documento.Texts())
        n += linea.find(texto) != std::string::npos;
    }
    return n;
  }

  bool Impreso(int64_t id) {
    const Filas filas =
        base_.Consulta("select impreso from avisococina where id = " + std::to_string(id));
    return !filas.empty() && (filas[0][0] == "True" || filas[0][0] == "1");
  }

  // The log lines that give the row up.
  std::vector<std::string> Descartes(int64_t id) {
    std::vector<std::string> lineas;
    for (const std::string& linea : base_.Log()) {
      if (linea.find("Aviso de cocina " + std::to_string(id) + " descartado") != std::string::npos)
        lineas.push_back(linea);
    }
    return lineas;
  }

  EstacionPrueba base_;
};

TEST_P(FilasHostilesTest, TheRowPrintsOnceOrIsGivenUpOnceAndTheGoodRowsPrintOnce) {
  const CasoHostil& caso = GetParam();
  std::vector<int64_t> buenas = {Inserta({{"Descripcion", "Primera"}})};
  std::map<std::string, Variant> hostil = {{caso.columna, caso.valor}};
  if (std::string(caso.columna) == "NLineaActualizar") hostil["TIPOORDEN"] = 1;
  const int64_t id = Inserta(hostil);
  buenas.push_back(Inserta({{"Descripcion", "Segunda"}}));
  buenas.push_back(Inserta({{"Descripcion", "Cerveza"},
                            {"LugarPreparacion", "BARRA"},
                            {"NumeroPedido", 341.0},
                            {"Grupo", "0"}}));
  // A row read without a date is only in the id window of the cycles after
  // the first one that took a row.
  for (int i = 0; i < 3; ++i) Ciclo();

  for (const char* bueno : {"2  Primera", "2  Segunda", "2  Cerveza"}) {
    EXPECT_EQ(Lineas(bueno), 1) << bueno;
  }
  for (int64_t b : buenas) {
    EXPECT_TRUE(Impreso(b)) << b;
    EXPECT_TRUE(Descartes(b).empty()) << b;
  }
  EXPECT_TRUE(Impreso(id));
  const std::vector<std::string> descartes = Descartes(id);
  if (caso.texto.empty()) {
    ASSERT_EQ(descartes.size(), 1u);
    EXPECT_TRUE(descartes[0].ends_with(": " + caso.motivo)) << descartes[0];
    EXPECT_EQ(Lineas("Hostil"), 0);
  } else {
    EXPECT_TRUE(descartes.empty()) << descartes[0];
    if (HasFailure()) ADD_FAILURE() << base_.prueba().TextoLog();
    EXPECT_EQ(Lineas(caso.texto), 1) << caso.texto;
  }
}

INSTANTIATE_TEST_SUITE_P(Columnas, FilasHostilesTest, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<CasoHostil>& caso) {
                           return std::string(caso.param.nombre);
                         });

}  // namespace
