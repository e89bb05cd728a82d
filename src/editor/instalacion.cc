#include "editor/instalacion.h"

#include "core/programa.h"
#include "editor/estado_editor.h"

void InstalaEditor(Programa& p) {
  // The editor's own variables, which its operations share.
  p.Registra<EstadoEditorLinea>();
}
