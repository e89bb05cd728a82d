#include "station/avisos_cocina.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"

namespace {

using platform::DateTime;
using platform::Variant;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The intake of one cycle with the printers COCINA and BARRA of profile 1
// (COCINA_PERFIL is not stored, so profile 1 is forced).
class AvisosCocinaTest : public ::testing::Test {
 protected:
  AvisosCocinaTest() {
    base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
    estado().MuestraLabel11 = [this](const std::string& t) { label11_.push_back(t); };
    estado().MuestraLabel19 = [this](const std::string& t) { label19_ = t; };
  }

  EstadoEstacion& estado() { return base_.p().Parte<EstadoEstacion>(); }
  void Ciclo() { LeeAvisosCocina(base_.p(), IngresoAvisosDe(base_.p())); }
  std::string Consulta(int32_t id) { return "Consulta n " + std::to_string(id); }

  EstacionPrueba base_;
  std::vector<std::string> label11_;
  std::string label19_;
};

TEST_F(AvisosCocinaTest, FirstCycleTakesThePendingNoticesOfTheLastDayThatHaveAPlace) {
  AvisoPrueba impreso;
  impreso.Impreso = true;
  AvisoPrueba antiguo;
  antiguo.FechaHora = DateTime::FromCivil(2026, 12, 13, 10, 0, 0);
  AvisoPrueba sin_lugar;
  sin_lugar.LugarPreparacion = "";
  AvisoPrueba barra;
  barra.LugarPreparacion = "BARRA";
  const int32_t a = base_.InsertaAviso();
  base_.InsertaAviso(impreso);
  const int32_t viejo = base_.InsertaAviso(antiguo);
  base_.InsertaAviso(sin_lugar);
  const int32_t b = base_.InsertaAviso(barra);
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(a), Consulta(b)));
  EXPECT_EQ(base_.IdsEnLote(0), std::vector<int32_t>{a});
  EXPECT_EQ(base_.IdsEnLote(1), std::vector<int32_t>{b});
  EXPECT_EQ(estado().UltimoIdAviso, std::to_string(b));
  EXPECT_THAT(label11_, ElementsAre("", std::to_string(b)));
  EXPECT_EQ(label19_, "Perfil impresoras 1");
  EXPECT_EQ(base_.EstadoFila(viejo), "0/0");
}

// The first cycle reads the day of each row as the row reader does: a
// day-first text is a date, a text that is no date is the moment of the read.
// The text is written as another station's statement writes it, literally.
TEST_F(AvisosCocinaTest, FirstCycleReadsTheDayOfTextDatesAsDates) {
  const auto aviso = [this](const std::string& fecha) {
    const int32_t id = base_.InsertaAviso();
    base_.Ejecuta("update avisococina set FechaHora = '" + fecha + "' where id = ?", {id});
    return id;
  };
  const int32_t fresco = aviso("15/12/2026 10:00:00");
  const int32_t viejo = aviso("13/12/2026 10:00:00");
  const int32_t ilegible = aviso("no es fecha");
  const int32_t iso = aviso("2026-12-15 09:00:00");
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(fresco), Consulta(ilegible), Consulta(iso)));
  EXPECT_EQ(base_.IdsEnLote(0), (std::vector<int32_t>{fresco, ilegible, iso}));
  EXPECT_EQ(base_.EstadoFila(viejo), "0/0");
}

// A read whose rows are all outside the day changes neither the window nor
// the profile.
TEST_F(AvisosCocinaTest, FirstCycleWithOnlyOldRowsTakesNothing) {
  AvisoPrueba antiguo;
  antiguo.FechaHora = Variant("01/12/2026 10:00:00");
  base_.InsertaAviso(antiguo);
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), IsEmpty());
  EXPECT_EQ(estado().UltimoIdAviso, "");
  EXPECT_EQ(label19_, "");
}

TEST_F(AvisosCocinaTest, QuietCyclesLowerTheIdWindowBy200) {
  estado().UltimoIdAviso = "1500";
  Ciclo();
  EXPECT_EQ(estado().UltimoIdAviso, "1300");
  Ciclo();
  EXPECT_EQ(estado().UltimoIdAviso, "1100");
  EXPECT_THAT(label11_, ElementsAre("1500", "1300", "1300", "1100"));
  // With no row, the forced profile is not read.
  EXPECT_EQ(label19_, "");
}

TEST_F(AvisosCocinaTest, CancellationBelowTheIdWindowIsStillRead) {
  const int32_t id = base_.InsertaAviso();
  Ciclo();
  base_.Ejecuta("update avisococina set impreso = 1 where id = ?", {id});
  // Far more notices arrived since; the line editor cancels the old line.
  estado().UltimoIdAviso = std::to_string(id + 5000);
  base_.Ejecuta("update avisococina set impreso = 0, estado = 2, fechahora = ? where id = ?",
                {Variant(DateTime::FromCivil(2026, 12, 15, 10, 29, 0)), id});
  Ciclo();
  EXPECT_EQ(base_.IdsEnLote(0), (std::vector<int32_t>{id, id}));
  EXPECT_EQ(base_.Impresora(0).Pedidos.at(0).Lineas.at(1).Estado, 2);
  // Pending rows of the last day are read once per cycle, not stored again.
  Ciclo();
  EXPECT_EQ(base_.IdsEnLote(0).size(), 2u);
}

// A notice left pending (its printer refuses) is read at every cycle but
// logged only when it is first taken; once it printed, a cancellation of
// its line is a new notice and is logged again.
TEST_F(AvisosCocinaTest, AWaitingNoticeIsLoggedOnceAndItsCancellationAgain) {
  const int32_t a = base_.InsertaAviso();
  Ciclo();
  const int32_t b = base_.InsertaAviso();
  for (int i = 0; i < 5; ++i) Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(a), Consulta(b)));
  base_.Ejecuta("update avisococina set impreso = 1 where id = ?", {a});
  Ciclo();
  base_.Ejecuta("update avisococina set impreso = 0, estado = 2 where id = ?", {a});
  Ciclo();
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(a), Consulta(b), Consulta(a)));
  // A printed notice set back to pending as it was is taken up anew.
  base_.Ejecuta("update avisococina set impreso = 1 where id in (?, ?)", {a, b});
  Ciclo();
  base_.Ejecuta("update avisococina set impreso = 0 where id = ?", {b});
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(a), Consulta(b), Consulta(a), Consulta(b)));
}

// A station that writes no Impreso leaves it Null or empty: the row was
// never printed. It is taken, and stored as pending so that its marking
// finds it.
TEST_F(AvisosCocinaTest, ARowWithoutImpresoIsTakenAsPendingAndStoredSo) {
  for (const bool primera : {true, false}) {
    SCOPED_TRACE(primera ? "first window" : "id window");
    if (!primera) estado().UltimoIdAviso = "1";
    AvisoPrueba nulo;
    nulo.Impreso = Variant::Null();
    AvisoPrueba vacio;
    vacio.Impreso = Variant("");
    const int32_t a = base_.InsertaAviso(nulo);
    const int32_t b = base_.InsertaAviso(vacio);
    Ciclo();
    EXPECT_THAT(base_.Mensajes(), ::testing::IsSupersetOf({Consulta(a), Consulta(b)}));
    EXPECT_THAT(base_.IdsEnLote(0), ::testing::IsSupersetOf({a, b}));
    EXPECT_EQ(base_.EstadoFila(a), "0/0");
    EXPECT_EQ(base_.EstadoFila(b), "0/0");
    base_.Ejecuta("update avisococina set impreso = 1 where impreso = 0");
  }
}

TEST_F(AvisosCocinaTest, NoticesOfUnservedZonesStayPendingUnlogged) {
  estado().Text1 = "SALON";
  CargaListasZonas(estado());
  const int32_t terraza = base_.InsertaAviso();
  AvisoPrueba salon;
  salon.NMesa = 1;
  const int32_t s = base_.InsertaAviso(salon);
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), ElementsAre(Consulta(s)));
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), Not(Contains(Consulta(terraza))));
  EXPECT_EQ(base_.IdsEnLote(0), std::vector<int32_t>{s});
  EXPECT_EQ(base_.EstadoFila(terraza), "0/0");
}

TEST_F(AvisosCocinaTest, NullWaiterIsADashAndMenuTextWithoutMenGivesCourseZero) {
  base_.p().Parte<AjustesDocumentos>().TextoMenuSinMen = true;
  AvisoPrueba aviso;
  aviso.Operador = Variant::Null();
  base_.InsertaAviso(aviso);
  Ciclo();
  const PedidoLote& pedido = base_.Impresora(0).Pedidos.at(0);
  EXPECT_EQ(pedido.Operador, "-");
  EXPECT_EQ(pedido.Lineas.at(0).Grupo, "0");
}

TEST_F(AvisosCocinaTest, ForcedProfileIsRefreshedFromTheParameter) {
  base_.Ejecuta(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('COCINA_PERFIL', 'p', '2')");
  base_.Impresoras({{"COCINA", 1}, {"COCINA", 2}});
  base_.InsertaAviso();
  Ciclo();
  EXPECT_EQ(base_.p().Parte<AjustesCocinaEstacion>().CocinaPerfil, 2);
  EXPECT_EQ(label19_, "Perfil impresoras 2");
  EXPECT_THAT(base_.IdsEnLote(0), IsEmpty());
  EXPECT_EQ(base_.IdsEnLote(1).size(), 1u);
}

TEST_F(AvisosCocinaTest, RewritesRunFirstInOrder) {
  // The new table has a line in the kitchen at COCINA.
  base_.Ejecuta(
      "INSERT INTO mesas (NMESA, DESCRIPCION, Lugarpreparacion, cocina, TipoArticulo) VALUES "
      "('15', 'linea', 'COCINA', 1, 'N')");
  // A table change has no place: the first rewrite makes it an information
  // line on table 15, the second gives it the places of that table, and the
  // same cycle takes it; the other way round it would wait a cycle.
  AvisoPrueba cambio;
  cambio.Descripcion = "15";
  cambio.TIPOORDEN = 3;
  cambio.LugarPreparacion = "";
  cambio.Codigo = "";
  const int32_t id = base_.InsertaAviso(cambio);
  Ciclo();
  EXPECT_THAT(base_.Mensajes(), Contains("Cambio mesa  de nº12 a nº15"));
  EXPECT_EQ(base_.IdsEnLote(0), std::vector<int32_t>{id});
  EXPECT_THAT(base_.IdsEnLote(1), IsEmpty());
}

TEST_F(AvisosCocinaTest, FailingQueryTakesNothingAndRaisesNothing) {
  base_.InsertaAviso();
  estado().UltimoIdAviso = "10";
  base_.FallaSi(
      [](const std::string& sql) { return sql.rfind("select * from avisococina", 0) == 0; });
  Ciclo();
  EXPECT_THAT(base_.IdsEnLote(0), IsEmpty());
  EXPECT_THAT(label11_, ElementsAre("10", "-190"));
}

}  // namespace
