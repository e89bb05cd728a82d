#ifndef ZOV_EDITOR_ESTADO_EDITOR_H_
#define ZOV_EDITOR_ESTADO_EDITOR_H_

#include <cstdint>
#include <string>

#include "keyboard/platos_menu.h"

class Programa;

// The line editor's own variables, p.Parte<EstadoEditorLinea>(), beside
// the public ones the sales screen hands over (DatosModificarLinea,
// keyboard/clic_linea.h). The editor's activation clears ModificadoAlgo
// and NumeroColor; the rest keep what the last operation left.
struct EstadoEditorLinea {
  explicit EstadoEditorLinea(Programa&) {}

  // The last query text built by LineasMesaPorImpreso.
  std::string Sql;
  // Set by the course-order and descriptors forms when they changed the
  // line.
  bool ModificadoAlgo = false;
  // The colour step of the pulse timer.
  int16_t NumeroColor = 0;
  // The access code stored for the key of the operation being run.
  std::string ClaveOperacion;
  // The edited line's Cocina flag as last read: "-1" or "0".
  std::string LineaEnCocina = "0";
  // The kind of line the editor was opened on ("MENU" and "FASTFOOD").
  bool EsLineaMenu = false;
  bool EsLineaFastFood = false;
  // The courses of the menu being edited as they stood before the edit.
  HuecosMenu PlatosMenuAnteriores;
};

// The editor form's name with the dialog host.
inline constexpr char kEditorLinea[] = "FrmModificarLinea";

// Stops the editor's pulse timer and unloads the editor when it is loaded;
// control goes back to the sales screen. Raises nothing when the editor is
// not loaded.
void CerrarEditorLinea(Programa& p);

#endif  // ZOV_EDITOR_ESTADO_EDITOR_H_
