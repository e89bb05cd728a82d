#include "editor/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "editor/descriptores.h"
#include "editor/estado_editor.h"

void InstalaEditor(Programa& p) {
  // The editor's own variables, which its operations share.
  p.Registra<EstadoEditorLinea>();

  // The forms the editor opens that change its state: the descriptors.
  p.Parte<AnfitrionDialogos>().Registra(
      kDescriptores, [](Programa& q) { return std::make_unique<FrmDescriptores>(q); });
}
