#include "dialogos/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/tipo_repetir.h"

void InstalaDialogos(Programa& p) {
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  anfitrion.Registra("FrmSeleccTipoRepetir",
                     [](Programa& q) { return std::make_unique<FrmSeleccTipoRepetir>(q); });
}
