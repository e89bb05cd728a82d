// The order in which a slip and its marking reach the disk, on real files
// and a real database: a slip's rows are marked only once its file is on
// the disk under its final name, and its marking is on the disk before the
// next slip is written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/sincronias_prueba.h"
#include "config/ajustes_locales.h"
#include "data/entorno_datos.h"
#include "platform/durable_file.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/reparto.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;

// Kitchen printer COCINA on a folder print queue (CocinaWindows off), the
// steps of its files and the program's statements written in one diary.
class MarcasSegurasTest : public ::testing::Test {
 protected:
  MarcasSegurasTest() {
    Programa& p = base_.p();
    p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
    p.Parte<AjustesImpresion>().CocinaWindows = false;
    base_.Impresoras({{"COCINA", 1}});
    base_.prueba().grabacion().AddPrinter("COCINA");
    fs::create_directories(Cola());
    p.Parte<MapaImpresoras>().spooler =
        platform::NewFolderRawSpooler(base_.prueba().Fichero("colas"));
  }
  ~MarcasSegurasTest() override { platform::WatchFileSteps(nullptr); }

  std::string Cola() { return base_.prueba().Fichero("colas/COCINA"); }

  // Two orders of one line each, handed to the printer as the intake does.
  void DosPedidos() {
    for (double numero : {340.0, 341.0}) {
      AvisoPrueba aviso;
      aviso.NumeroPedido = numero;
      const int32_t id = base_.InsertaAviso(aviso);
      ids_.push_back(id);
      platform::Recordset rs = DE(base_.p()).Connection1().Execute(
          "select * from avisococina where id = ?", {platform::Variant(id)});
      EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
    }
  }

  // From now on: each file step, with whether the slip is whole under its
  // name then, and each marking statement, in the order they happen; each
  // slip's sync says how many syncs of the database's log came before it.
  void Anota() {
    const int base = sincronias_.Syncs("-wal");
    platform::WatchFileSteps([this, base](platform::FileStep paso, const std::string& ruta) {
      if (paso == platform::FileStep::kSyncFile) {
        diario_.push_back("sync slip after " + std::to_string(sincronias_.Syncs("-wal") - base) +
                          " log syncs");
      }
      if (paso == platform::FileStep::kRename) {
        diario_.push_back(fs::file_size(ruta) > 0 ? "rename whole" : "rename empty");
      }
      if (paso == platform::FileStep::kSyncFolder) {
        diario_.push_back(ruta == Cola() ? "sync folder" : "sync another folder");
      }
    });
    base_.FallaSi([this](const std::string& sql) {
      if (sql.rfind("update avisococina set impreso=1", 0) == 0) diario_.push_back("mark");
      return false;
    });
  }

  // Declared first: the program's connections open through it.
  ContadorSincronias sincronias_;
  EstacionPrueba base_;
  std::vector<int32_t> ids_;
  std::vector<std::string> diario_;
};

TEST_F(MarcasSegurasTest, EachSlipIsOnTheDiskBeforeItsRowsAreMarkedAndItsMarkingBeforeTheNextSlip) {
  DosPedidos();
  Anota();
  const int antes = sincronias_.Syncs("-wal");
  EXPECT_TRUE(ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p())));
  // The second slip is written only once the first one's marking is on
  // the disk: a power cut repeats at most the slip last out.
  EXPECT_THAT(diario_,
              ElementsAre("sync slip after 0 log syncs", "rename whole", "sync folder", "mark",
                          "sync slip after 1 log syncs", "rename whole", "sync folder", "mark"));
  EXPECT_EQ(sincronias_.Syncs("-wal") - antes, 2) << "one sync a slip";
  EXPECT_EQ(base_.EstadoFila(ids_[0]), "1/0");
  EXPECT_EQ(base_.EstadoFila(ids_[1]), "1/0");
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(Cola())) nombres.push_back(e.path().filename());
  std::sort(nombres.begin(), nombres.end());
  EXPECT_THAT(nombres, ElementsAre("TICKET-0001.prn", "TICKET-0002.prn"));
}

TEST_F(MarcasSegurasTest, ASlipThatCannotBeMadeSafeMarksNothing) {
  DosPedidos();
  Anota();
  // The queue's folder goes: the job cannot be written.
  fs::remove_all(Cola());
  const int antes = sincronias_.Syncs("-wal");
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(diario_, ::testing::IsEmpty());
  EXPECT_EQ(sincronias_.Syncs("-wal"), antes) << "nothing to sync";
  EXPECT_EQ(base_.EstadoFila(ids_[0]), "0/0");
  EXPECT_EQ(base_.EstadoFila(ids_[1]), "0/0");
}

}  // namespace
