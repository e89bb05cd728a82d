#include "dialogos/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/camareros_multi.h"
#include "dialogos/combinado_tienda.h"
#include "dialogos/platos.h"

void InstalaDialogos(Programa& p) {
  // The choice among several operators.
  p.Parte<AnfitrionDialogos>().Registra("FrmCamareroGraficoMulti", [](Programa& q) {
    return std::make_unique<FrmCamareroGraficoMulti>(q);
  });
  // The course dialogs and the line editor's flag they set.
  p.Registra<EstadoModificarLinea>();
  p.Parte<AnfitrionDialogos>().Registra("FrmPlatos",
                                        [](Programa& q) { return std::make_unique<FrmPlatos>(q); });
  p.Parte<AnfitrionDialogos>().Registra(
      "FRmCambioPlatos", [](Programa& q) { return std::make_unique<FRmCambioPlatos>(q); });
  // The shop sizes and colours, with what its callers set.
  p.Registra<DatosCombinadoTienda>();
  p.Parte<AnfitrionDialogos>().Registra(
      "FrmCombinadoTienda", [](Programa& q) { return std::make_unique<FrmCombinadoTienda>(q); });
}
