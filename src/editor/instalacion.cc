#include "editor/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "editor/estado_editor.h"
#include "editor/frm_modificar_linea.h"

void InstalaEditor(Programa& p) {
  // The editor's own variables, which its operations share.
  p.Registra<EstadoEditorLinea>();

  // The line editor the sales screen opens by name.
  p.Parte<AnfitrionDialogos>().Registra(
      kEditorLinea, [](Programa& q) { return std::make_unique<FrmModificarLinea>(q); });
}
