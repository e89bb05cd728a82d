#include "station/ciclo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "fiscal/facturacion_certificada.h"
#include "platform/controls_text.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"
#include "station/ciclo_panel.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"

namespace {

using platform::DateTime;
using platform::Variant;
using ::testing::Contains;

// The test day starts at 10:30 on 15/12/2026: five days before is
// 10:30 on 10/12/2026.
class PurgaColasTest : public ::testing::TestWithParam<bool> {
 protected:
  PurgaColasTest() : base_(GetParam()) {}

  int32_t AvisoDe(DateTime cuando) {
    AvisoPrueba aviso;
    aviso.FechaHora = cuando;
    return base_.InsertaAviso(aviso);
  }
  std::string Cuenta() { return base_.Consulta("select count(*) from avisococina")[0][0]; }

  EstacionPrueba base_;
};

TEST_P(PurgaColasTest, RowsOlderThanFiveDaysAreDeletedAndNewerOnesKept) {
  AvisoDe(DateTime::FromCivil(2026, 12, 10, 10, 29, 59));
  AvisoDe(DateTime::FromCivil(2026, 12, 1, 8, 0, 0));
  const int32_t reciente = AvisoDe(DateTime::FromCivil(2026, 12, 10, 10, 30, 1));
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(base_.Consulta("select id from avisococina")[0][0], std::to_string(reciente));
  EXPECT_EQ(Cuenta(), "1");
}

TEST_P(PurgaColasTest, AnOldRowThatNeverPrintedIsLoggedAsItGoes) {
  AvisoPrueba impreso;
  impreso.FechaHora = DateTime::FromCivil(2026, 12, 1, 8, 0, 0);
  impreso.Impreso = true;
  base_.InsertaAviso(impreso);
  const int32_t pendiente = AvisoDe(DateTime::FromCivil(2026, 12, 2, 8, 0, 0));
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(Cuenta(), "0");
  EXPECT_THAT(base_.Log(), ::testing::ElementsAre("Aviso de cocina " + std::to_string(pendiente) +
                                                  " descartado (pedido 340, mesa 12, lugar "
                                                  "COCINA): sin imprimir tras cinco dias"));
}

// Other stations may store FechaHora as day-first text: its age is the
// date it reads as, and a text that reads as no date is never old.
TEST_P(PurgaColasTest, DatesStoredAsTextAreComparedAsDates) {
  const auto aviso = [this](const char* fecha) {
    AvisoPrueba a;
    a.FechaHora = Variant(fecha);
    return base_.InsertaAviso(a);
  };
  const int32_t fresco = aviso("15/12/2026 10:00:00");
  const int32_t limite = aviso("10/12/2026 10:30:01");
  aviso("10/12/2026 10:29:59");
  const int32_t viejo = aviso("01/12/2026 08:00:00");
  const int32_t ilegible = aviso("no es fecha");
  PurgaColasAntiguas(base_.p());
  const std::vector<std::vector<std::string>> quedan =
      base_.Consulta("select id from avisococina order by id");
  EXPECT_EQ(quedan,
            (std::vector<std::vector<std::string>>{
                {std::to_string(fresco)}, {std::to_string(limite)}, {std::to_string(ilegible)}}));
  EXPECT_THAT(base_.Log(), Contains("Aviso de cocina " + std::to_string(ilegible) +
                                    " sin fecha legible: no se purga"));
  EXPECT_THAT(base_.Log(), Contains("Aviso de cocina " + std::to_string(viejo) +
                                    " descartado (pedido 340, mesa 12, lugar COCINA): sin "
                                    "imprimir tras cinco dias"));
  EXPECT_EQ(base_.Log().size(), 3U);
}

// Every form a writer may store is judged by the date it reads as, also
// those that sort among the recent dates' texts or around them: a day-first
// date of any day, a time alone (a day of 1899), a number of the date
// range, a date far ahead, a blank.
TEST_P(PurgaColasTest, EveryStoredFormIsJudgedByItsDate) {
  struct Caso {
    Variant fecha;
    bool queda;
  };
  const Caso casos[] = {
      {Variant("20/12/2026 10:00:00"), true},
      {Variant("21/12/2026 10:00:00"), true},
      {Variant("29/11/2026 10:00:00"), false},
      {Variant("30/11/2026 10:00:00"), false},
      {Variant("20/11/2026 10:00:00"), false},
      {Variant("2/12/2026 10:00:00"), false},
      {Variant("21-11-2026 10:00:00"), false},
      {Variant("23:00:00"), false},
      {Variant("9:00"), false},
      {Variant(DateTime::FromCivil(2026, 12, 1).ToOleDate()), false},
      {Variant(DateTime::FromCivil(2026, 12, 14).ToOleDate()), true},
      {Variant(DateTime::FromCivil(2031, 1, 1)), true},
      {Variant(DateTime::FromCivil(2026, 12, 10, 10, 29, 59)), false},
      {Variant(DateTime::FromCivil(2026, 12, 15, 9, 0, 0)), true},
      {Variant(" 01/12/2026"), false},
  };
  std::vector<std::vector<std::string>> quedan;
  for (const Caso& c : casos) {
    AvisoPrueba a;
    a.FechaHora = c.fecha;
    const int32_t id = base_.InsertaAviso(a);
    if (c.queda) quedan.push_back({std::to_string(id)});
  }
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(base_.Consulta("select id from avisococina order by id"), quedan);
}

// The old rows go a few hundred per statement; every one of them goes.
TEST_P(PurgaColasTest, ManyOldRowsAreAllDeleted) {
  for (int i = 0; i < 450; ++i) AvisoDe(DateTime::FromCivil(2026, 12, 1, 8, 0, i % 60));
  const int32_t reciente = AvisoDe(DateTime::FromCivil(2026, 12, 14, 8, 0, 0));
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(base_.Consulta("select id from avisococina")[0][0], std::to_string(reciente));
  EXPECT_EQ(Cuenta(), "1");
  EXPECT_EQ(base_.Log().size(), 450U);
}

TEST_P(PurgaColasTest, WithoutOldRowsNothingIsDeleted) {
  AvisoDe(DateTime::FromCivil(2026, 12, 14, 22, 0, 0));
  base_.Sentencias();
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(Cuenta(), "1");
  for (const std::string& sql : base_.Sentencias()) {
    EXPECT_EQ(sql.find("delete"), std::string::npos) << sql;
  }
}

TEST_P(PurgaColasTest, ThePurgeOfBothQueuesEmptiesTheTableAndKeepsTheStationState) {
  AvisoDe(DateTime::FromCivil(2026, 12, 15, 10, 0, 0));
  base_.p().Parte<EstadoEstacion>().UltimoIdAviso = "7";
  base_.Ejecuta("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo) VALUES (12, 0, 1)");
  BorraColasPendientes(base_.p());
  EXPECT_EQ(Cuenta(), "0");
  EXPECT_EQ(base_.Consulta("select count(*) from OrdenesImpresion")[0][0], "0");
  EXPECT_EQ(base_.p().Parte<EstadoEstacion>().UltimoIdAviso, "7");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PurgaColasTest, ::testing::Bool(), NombreDialectoSqlServer);

TEST(CicloEstacionTest, AnErrorOfAStepIsLoggedTheConnectionReleasedAndTheNextCycleRuns) {
  EstacionPrueba base;
  Programa& p = base.p();
  base.Impresoras({{"COCINA", 1}});
  base.prueba().grabacion().AddPrinter("COCINA");
  p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  int pasos = 0;
  p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion = [&pasos] {
    ++pasos;
    throw platform::Error(platform::kInvalidProcedureCall, "fallo de prueba");
  };

  const int32_t primero = base.InsertaAviso();
  CicloEstacion(p);
  EXPECT_EQ(pasos, 1);
  EXPECT_TRUE(DE(p).Connection1().Released());
  // The steps before the failing one did their work, and the lines they
  // showed on the panel reached the daily log after the error's own.
  Reconectar(p);
  EXPECT_EQ(base.EstadoFila(primero), "1/0");
  const std::vector<std::string> log = base.Log();
  EXPECT_THAT(log, Contains("Timer7_Timer fallo de prueba"));
  EXPECT_THAT(log, Contains("Consulta n " + std::to_string(primero)));
  EXPECT_THAT(log, Contains("Imprimiendo  pedido 340"));

  AvisoPrueba otro;
  otro.NumeroPedido = 341.0;
  const int32_t segundo = base.InsertaAviso(otro);
  CicloEstacion(p);
  EXPECT_EQ(pasos, 2);
  EXPECT_TRUE(DE(p).Connection1().Released());
  Reconectar(p);
  EXPECT_EQ(base.EstadoFila(segundo), "1/0");
  // Each notice printed once: the failed cycle left nothing to print again.
  EXPECT_EQ(base.prueba().grabacion().documents().size(), 2u);
}

// A signed copy that came after its closing stopped waiting is archived by
// the next cycle, also by one whose print orders failed.
TEST(CicloEstacionTest, TheCycleArchivesASignedCopyThatCameAfterItsWait) {
  EstacionPrueba base;
  Programa& p = base.p();
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  fc.FacturacionCertificada = true;
  fc.CarpetaSalidaFirmador = RutaAplicacion(p) + "\\Durlix\\output";
  p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion = [] {
    throw platform::Error(platform::kInvalidProcedureCall, "fallo de prueba");
  };
  const std::string salida = base.prueba().carpeta() + "/Durlix/output";
  std::filesystem::create_directories(salida);
  EscribirTodo(salida + "/TA0000000000001_firma.txt", "firma");
  EscribirTodo(salida + "/TA0000000000001.xml", "firmado");
  CicloEstacion(p);
  EXPECT_TRUE(std::filesystem::is_empty(salida));
  EXPECT_EQ(LeerTodo(base.prueba().carpeta() + "/XmlCertificados/TA0000000000001.xml"), "firmado");
  EXPECT_THAT(base.Log(), Contains("Copia firmada archivada TA0000000000001"));
}

// The kitchen text of an article is read once per cycle however many of
// its lines print, and a change made between two cycles shows in the next.
TEST(CicloEstacionTest, KitchenTextsAreReadOncePerArticleAndCycle) {
  EstacionPrueba base;
  Programa& p = base.p();
  base.Impresoras({{"COCINA", 1}});
  base.prueba().grabacion().AddPrinter("COCINA");
  p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  base.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  base.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, TextoImpresoraRemota) VALUES ('ENS', "
      "'Ensalada', 'ENSALADA MIXTA'), ('SOP', 'Sopa', 'SOPA DEL DIA')");
  const auto lecturas = [&base] {
    int n = 0;
    for (const std::string& sql : base.Sentencias()) {
      n += sql.find("from MaestroArticulos") != std::string::npos ? 1 : 0;
    }
    return n;
  };
  // The lines of the last slip that hold `texto`.
  const auto en_la_comanda = [&base](const std::string& texto) {
    const auto& documentos = base.prueba().grabacion().documents();
    if (documentos.empty()) return -1;
    int n = 0;
    for (const std::string& linea : documentos.back().Texts()) {
      n += linea.find(texto) != std::string::npos ? 1 : 0;
    }
    return n;
  };
  AvisoPrueba sopa;
  sopa.Codigo = "SOP";
  sopa.Descripcion = "Sopa";
  for (int k = 0; k < 3; ++k) base.InsertaAviso();
  base.InsertaAviso(sopa);
  base.InsertaAviso(sopa);
  base.Sentencias();
  CicloEstacion(p);
  EXPECT_EQ(lecturas(), 2);
  EXPECT_EQ(en_la_comanda("ENSALADA MIXTA"), 3);
  EXPECT_EQ(en_la_comanda("SOPA DEL DIA"), 2);

  Reconectar(p);
  base.Ejecuta(
      "UPDATE MaestroArticulos SET TextoImpresoraRemota = 'ENSALADA VERDE' WHERE "
      "Codigo = 'ENS'");
  AvisoPrueba otra;
  otra.NumeroPedido = 341.0;
  base.InsertaAviso(otra);
  base.InsertaAviso(otra);
  base.Sentencias();
  CicloEstacion(p);
  EXPECT_EQ(lecturas(), 1);
  EXPECT_EQ(en_la_comanda("ENSALADA VERDE"), 2);
  EXPECT_EQ(en_la_comanda("ENSALADA MIXTA"), 0);
  EXPECT_EQ(base.prueba().grabacion().documents().size(), 2u);
}

}  // namespace

// A connection released by the last cycle, or open again since, is taken
// as it is when it answers on the program's string: what it read stays
// readable, as the release promises. On another string, or closed, the
// cycle connects anew.
TEST(CicloEstacionTest, TheCycleKeepsAConnectionThatAnswersOnTheProgramsString) {
  EstacionPrueba base;
  Programa& p = base.p();
  platform::Connection& c = DE(p).Connection1();
  const std::string cadena = p.Parte<EstadoConexion>().UltimaCadenaConexion;
  ASSERT_EQ(c.ConnectionString(), cadena);

  platform::Recordset liberada = c.Execute("select * from equiposred");
  LiberaConexion(p);
  ReconectarConservando(p);
  EXPECT_FALSE(c.Released());
  EXPECT_EQ(c.State(), 1);
  EXPECT_EQ(liberada.State(), 1);
  platform::Recordset abierta = c.Execute("select * from equiposred");
  ReconectarConservando(p);
  EXPECT_EQ(abierta.State(), 1);
  EXPECT_EQ(liberada.State(), 1);

  CreaCatalogo(base.prueba(), "OTRA", "create table equiposred (nombre varchar(50))");
  p.Parte<EstadoConexion>().UltimaCadenaConexion = CadenaServidorPrueba("OTRA");
  LiberaConexion(p);
  ReconectarConservando(p);
  EXPECT_EQ(c.ConnectionString(), CadenaServidorPrueba("OTRA"));
  EXPECT_TRUE(ProbarConexion(p));
  EXPECT_EQ(abierta.State(), 0);

  p.Parte<EstadoConexion>().UltimaCadenaConexion = cadena;
  CerrarConexion(p);
  ReconectarConservando(p);
  EXPECT_EQ(c.ConnectionString(), cadena);
  EXPECT_TRUE(ProbarConexion(p));
}

// The cycle starts by dropping the older half of the panel's log, as so
// many removals of the first entry would: the newest half stays in order,
// a selection among them moves with its entry, one among the dropped goes.
TEST(CicloEstacionTest, ThePanelKeepsItsNewestHalfAndItsBound) {
  EstacionPrueba base;
  platform::ListBox& lista = ListaPanel(base.p());
  const int32_t tope = lista.MaxItems();
  ASSERT_GT(tope, 4);
  for (const int32_t elegida : {tope - 1, 1}) {
    SCOPED_TRACE(elegida);
    lista.Clear();
    for (int32_t i = 0; i < tope; ++i) lista.AddItem(std::to_string(i));
    lista.SetListIndex(elegida);
    const int32_t quedan = tope / 2;
    EXPECT_EQ(InicioLineasPanel(lista), quedan);
    EXPECT_EQ(lista.ListCount(), quedan);
    EXPECT_EQ(lista.MaxItems(), tope);
    EXPECT_EQ(lista.List(0), std::to_string(tope - quedan));
    EXPECT_EQ(lista.List(quedan - 1), std::to_string(tope - 1));
    EXPECT_EQ(lista.ListIndex(), elegida >= tope - quedan ? elegida - (tope - quedan) : -1);
  }
  // Half full or less: nothing goes.
  lista.Clear();
  lista.AddItem("solo");
  EXPECT_EQ(InicioLineasPanel(lista), 1);
}
