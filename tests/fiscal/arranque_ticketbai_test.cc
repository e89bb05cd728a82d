/*
 * Runs PreparaTicketBai on a test installation and checks the state it leaves. Each case first
 * lays out tables, files and a listed process from its input flags, then makes the one call, and
 * the expected flags are compared with the program's state, the database and the log. The inputs
 * must all be in place before that call.
 */
#include "fiscal/arranque_ticketbai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/emergencia_inicio.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "fiscal/facturacion_certificada.h"
#include "platform/process_recording.h"
#include "startup/inicio_estado.h"

namespace {

namespace fs = std::filesystem;

// Five inputs come first, then the expected results. The cases fill them by position, so a field
// added in the middle shifts the values after it.
struct CasoArranque {
  const char* nombre;
  bool marca = false;         // ActivoCertificado
  bool ajustes = false;       // FCertificada already there
  bool pruebas = false;       // tbai_pruebas.dat
  bool programa = false;      // the signer's file
  bool corriendo = false;     // the signer running
  bool certificada = false;   // FacturacionCertificada after
  bool modo_pruebas = false;  // ModoPruebasTicketBai after
  bool bloqueo = false;       // BloqueoCierreDocumentos after
  const char* log = nullptr;
};

class ArranqueTicketBaiTest : public ::testing::TestWithParam<CasoArranque> {};

TEST_P(ArranqueTicketBaiTest, TheStartUpSetsTheSwitches) {
  const CasoArranque& c = GetParam();
  ProgramaPrueba prueba;
  CreaInstalacionPrueba(prueba);
  Programa& p = prueba.p();
  platform::Connection& c1 = DE(p).Connection1();
  // Dropped so that the check below proves the start-up adds the column instead of finding it
  // there.
  c1.Execute("ALTER TABLE OrdenesImpresion DROP COLUMN operador");
  if (c.marca) c1.Execute("CREATE TABLE ActivoCertificado (Id int)");
  if (c.ajustes)
    c1.Execute("CREATE TABLE FCertificada (id int, Activo bit, DimensionQr nvarchar(10))");
  if (c.pruebas) EscribirTodo(prueba.Fichero("tbai_pruebas.dat"), "");
  if (c.programa) {
    fs::create_directories(prueba.Fichero("Durlix"));
    EscribirTodo(prueba.Fichero("Durlix/Durlix.exe"), "");
  }
  if (c.corriendo) {
    // The cast holds only while the test program is built with the recording process control. The
    // signer is listed as running without being started.
    static_cast<platform::RecordingProcessControl&>(p.Procesos())
        .AddRunningExecutable(prueba.Fichero("Durlix/Durlix.exe"));
  }
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  PreparaTicketBai(p);
  EXPECT_TRUE(p.Parte<VariablesArranque>().ModoDocumentoCertificado);
  EXPECT_TRUE(fc.NumerarAlCobrar);
  EXPECT_EQ(fc.FacturacionCertificada, c.certificada);
  EXPECT_EQ(fc.HayFacturacionCertificada, c.certificada);
  EXPECT_EQ(fc.ModoPruebasTicketBai, c.modo_pruebas);
  EXPECT_EQ(fc.BloqueoCierreDocumentos, c.bloqueo);
  EXPECT_EQ(p.Parte<EstadoEmergenciasInicio>().EmergenciasActivo, !c.certificada);
  // Every installation gets the print orders' operator column.
  EXPECT_TRUE(ExisteColumna(p, "operador", "OrdenesImpresion"));
  for (const char* tabla : {"FCertificadaDocumento", "FCertificadaConcatena", "FCertificada"}) {
    EXPECT_EQ(ExisteTabla(p, tabla), c.marca) << tabla;
  }
  EXPECT_EQ(ExisteColumna(p, "huella", "VentasSinZeta"), c.marca);
  // With FCertificada there beforehand, the territories are left unchecked.
  if (c.marca && !c.ajustes) {
    EXPECT_EQ(c1.Execute("SELECT Territorio FROM OrganismoCertificacion").RecordCount(), 3);
  }
  // A whole log entry must match, not a part of it; a null log skips the check.
  if (c.log) {
    const auto log = prueba.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), c.log), log.end()) << c.log;
  }
  // The path is expected even with no program file on disk, as in SinPrograma.
  if (c.certificada) {
    EXPECT_EQ(fc.RutaProgramaFirma, RutaAplicacion(p) + "\\Durlix\\Durlix.exe");
  }
}

// SinMarca has the test file, the program and the process, yet expects certified invoicing off:
// the mark table decides. MarcaSinAjustes and MarcaAjustesPruebas differ in input only by ajustes,
// and just the second ends in test mode. ProgramaParado and SinPrograma keep certified invoicing
// on but block the closing of documents.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArranqueTicketBaiTest,
    ::testing::Values(CasoArranque{"SinMarca", false, false, true, true, true, false, false, false,
                                   nullptr},
                      CasoArranque{"MarcaSinAjustes", true, false, true, true, true, true, false,
                                   false, "Fcetifica corriendo"},
                      CasoArranque{"MarcaAjustesPruebas", true, true, true, true, true, true, true,
                                   false, "Fcetifica corriendo"},
                      CasoArranque{"ProgramaParado", true, true, false, true, false, true, false,
                                   true, "No se encuentra el proceso firmas activo"},
                      CasoArranque{"SinPrograma", true, true, false, false, false, true, false,
                                   true, "No hay programa de firmas "}),
    [](const ::testing::TestParamInfo<CasoArranque>& i) { return std::string(i.param.nombre); });

}  // namespace
