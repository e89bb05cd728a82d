// A power cut in the middle of a burst of kitchen slips, on the real
// station: twenty notices in the queue print in one step, the power goes
// once the twentieth slip is on the disk (its folder synced), and the
// catalog's files are put back as the disk holds them then (the
// write-ahead log cut back to its last sync). After the restart every
// notice has printed, and at most one dish twice: the slip that was out
// but not yet marked on the disk, as after a kill.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/corte_luz.h"

namespace {

constexpr int kAvisos = 20;
const std::string kMarca = "> Aviso ";

// How many slips of the printer each notice came out on, by its number.
std::map<int, int> VecesImpreso(const InstalacionReal& inst) {
  std::map<int, int> veces;
  for (const std::string& texto : TextosPdf(Comandas(inst, "COCINA"))) {
    for (const std::string& l : LineasDe(texto)) {
      if (l.rfind(kMarca, 0) == 0) ++veces[std::stoi(l.substr(kMarca.size()))];
    }
  }
  return veces;
}

TEST(CorteLuzComandas, APowerCutAtTheTwentiethSlipOfABurstPrintsAtMostOneDishTwice) {
  InstalacionReal inst;
  inst.Ajusta("IntervaloEstacionMs", "100");
  // Twenty orders of one dish each: twenty slips of one printing step.
  for (int n = 1; n <= kAvisos; ++n) {
    InsertaAviso(inst, {.mesa = 1 + n % 15,
                        .cantidad = 1,
                        .pedido = 900 + n,
                        .calificador1 = "Aviso " + std::to_string(n)});
  }
  const std::string cocina = inst.carpeta() + "/impresoras/COCINA";
  CorteLuz corte({inst.carpeta() + "/servidor", cocina});
  std::unique_ptr<ProcesoHijo> estacion;
  // Each slip is synced twice in the printer's folder: its bytes under a
  // temporary name, then the folder once it is renamed into place.
  corte.Arranca([&] { estacion.reset(new ProcesoHijo(inst.Inicia({}))); },
                "impresoras/COCINA#" + std::to_string(2 * kAvisos));
  const SalidaPrograma muerta = estacion->Espera(120);
  ASSERT_EQ(muerta.codigo, -1) << "the power cut never came\n" << muerta.texto << corte.Diario();
  ASSERT_EQ(Comandas(inst, "COCINA").size(), static_cast<size_t>(kAvisos)) << corte.Diario();
  const std::string cambios = corte.Corta(CorteLuz::Nombres::kPerdidos);
  SCOPED_TRACE(cambios);

  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Pendientes(inst), "0\n");
  const std::map<int, int> veces = VecesImpreso(inst);
  int dos_veces = 0;
  for (int n = 1; n <= kAvisos; ++n) {
    const auto v = veces.find(n);
    ASSERT_NE(v, veces.end()) << "Aviso " << n << " never printed";
    EXPECT_LE(v->second, 2) << "Aviso " << n;
    dos_veces += v->second > 1;
  }
  EXPECT_LE(dos_veces, 1) << "dishes printed twice after the power cut";
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

}  // namespace
