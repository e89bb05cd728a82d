#ifndef ZOV_KEYBOARD_TECLAS_ARTICULOS_H_
#define ZOV_KEYBOARD_TECLAS_ARTICULOS_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The article-maintenance window a long press on an article key opens:
// another program's window, opened by name through the dialog host, and
// the property it reads at its load, p.Parte<DatosEdicionArticulo>().
inline constexpr char kDialogoEdicionArticulo[] = "FrmEdicionArticulo";
struct DatosEdicionArticulo {
  explicit DatosEdicionArticulo(Programa&) {}

  std::string CodigoDelArticuloaModificar;
};

// The article keys of the main window: the page keys Command4 (next) and
// Command6 (previous), the 30 keys BtArticulo (pressing one down arms the
// long-press timer TmrPulsacionLarga for 4000 ms; its click enters the
// article) and their caption lines LblTextoArti, whose click is the key's.
class TeclasArticulos final : public platform::FormHandler {
 public:
  static constexpr int32_t kPulsacionLargaMs = 4000;

  TeclasArticulos(Programa& p, FrmVentasTactilSuper& frm);

  // One page forward or back: the operator-key guard first (GuardiaOperador:
  // nothing else happens when it fires); then the page moves, the key of
  // the other direction shows, this key hides on the last (first) page,
  // MueveArticulos lays the page. An error is
  // logged as "error en command4 click" ("error en command6 click") and
  // ends the click.
  void Command4_Click();
  void Command6_Click();

  // The press of key `Index`: the long-press timer stops (tag "ARTICULO"),
  // the idle count restarts, the operator-key guard may end it; the code
  // box gets the record's Codigo (the total key hides) and
  // DescripcionTactilActual its touch description less a leading "&".
  // Then the new-article key raises the code box's Enter with
  // NuevoArticuloPulsado set (cleared again whatever the Enter does); a
  // long press with ArticuloEdicion opens the article-maintenance window
  // on the record's code (an absent window is logged and skipped) and then
  // the family key FamiliaPulsada again (BtFamilia_Click); otherwise the
  // record itself goes to VerificaCodigoTactilMulti while VariosOperadores
  // is set, else to VerificaCodigoTactil. Last the quantity box reads "1",
  // the weight label turns black. An error is
  // logged as "Error en pulsar articulo " and its description and ends the
  // press there.
  void BtArticulo_Click(int16_t Index);
  // The caption line's click is its key's; an error is logged as
  // "lbltextoarti_click" and its description.
  void LblTextoArti_Click(int16_t Index);

 private:
  void BtArticulo_MouseDown();
  // Which page key moves: +1 next, -1 previous.
  void MuevePagina(int16_t sentido);
  void Pulsa(int16_t indice);

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_TECLAS_ARTICULOS_H_
