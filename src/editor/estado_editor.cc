/*
 * Closes the line editor for its operations: finds the form by name, stops its pulse timer if
 * there is one, then unloads it.
 */
#include "editor/estado_editor.h"

#include "core/programa.h"
#include "platform/controls_timer.h"
#include "platform/form.h"
#include "platform/screen.h"

void CerrarEditorLinea(Programa& p) {
  platform::Form* editor = p.Pantalla().FindForm(kEditorLinea);
  if (editor == nullptr || !editor->HasWindow()) return;
  if (auto* pulso = dynamic_cast<platform::TimerControl*>(editor->FindControl("Timer1"))) {
    pulso->SetInterval(0);
    pulso->SetEnabled(false);
  }
  editor->Unload();
}
