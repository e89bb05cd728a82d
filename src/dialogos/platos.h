#ifndef ZOV_DIALOGOS_PLATOS_H_
#define ZOV_DIALOGOS_PLATOS_H_

#include <cstdint>

#include "platform/controls_grid.h"
#include "platform/forms.h"

class Programa;

// The line editor's public state that the dialogs opened from it write,
// p.Parte<EstadoModificarLinea>().
struct EstadoModificarLinea {
  explicit EstadoModificarLinea(Programa&) {}
  // Something of the edited line has changed; FRmCambioPlatos sets it when
  // a course group is chosen. Nothing here clears it: the line editor does.
  bool ModificadoAlgo = false;
};

// The course a new order line takes. Shown modally with no input; it lists
// the course types of GruposPlato (code and colour in hidden columns, the
// description on the course colour). A row sets the current group
// (SesionVenta: GrupoActual, DescripcionGrupoActual, ColorGrupoActual) and
// leaves GrupoPlatosActivo as the caller set it; Command1 turns
// GrupoPlatosActivo off and leaves the current group. Either closes the
// dialog. Loading sizes the dialog to the grid (500 twips a row) and the
// key below it; a course colour that is not a number makes loading fail
// with the conversion's error, which reaches the caller.
class FrmPlatos final : public platform::Form {
 public:
  explicit FrmPlatos(Programa& p);

  platform::FlexGrid MSHPlatos{this, "MSHPlatos"};
  platform::CommandButton Command1{this, "Command1"};

 protected:
  void Form_Load() override;

 private:
  Programa& p_;
};

// Changes the course group of one line. The caller puts the line's product
// text in p.Nucleo().TextoMensaje and its present course code in
// ParametroDialogo. A row of MSHPlatos sets the current group to that
// course, the single row of MsAnulacion to "0", "Anular Grupo" and the
// colour 8454143 (&H80FFFF); either sets ModificadoAlgo and closes the
// dialog, which has no other way out. Its background flashes (Timer1,
// ParpadeaFondo) while it is the active window. Loading fails as
// FrmPlatos's does.
class FRmCambioPlatos final : public platform::Form {
 public:
  explicit FRmCambioPlatos(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label2{this, "Label2"};
  // The line's text, " que esta en los " and its present course's
  // description (nothing after it when no course type has that code).
  platform::Label Label3{this, "Label3"};
  platform::FlexGrid MsAnulacion{this, "MsAnulacion"};
  platform::FlexGrid MSHPlatos{this, "MSHPlatos"};
  platform::TimerControl Timer1{this, "Timer1"};

  int16_t ContadorParpadeo = 0;

 protected:
  void Form_Load() override;

 private:
  // The current group from row `fila` of the grid, and ModificadoAlgo.
  void EligeGrupo(const platform::FlexGrid& rejilla, int32_t fila);

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_PLATOS_H_
