#include "dialogos/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/camareros_multi.h"

void InstalaDialogos(Programa& p) {
  p.Parte<AnfitrionDialogos>().Registra("FrmCamareroGraficoMulti", [](Programa& q) {
    return std::make_unique<FrmCamareroGraficoMulti>(q);
  });
}
