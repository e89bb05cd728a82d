#ifndef ZOV_EDITOR_DESCRIPTORES_H_
#define ZOV_EDITOR_DESCRIPTORES_H_

#include <string>

#include "dialogos/calificadores.h"

class Programa;

// The line editor's descriptors form, shown by its name.
inline constexpr char kDescriptores[] = "FrmDescriptores";

// The descriptors (modifiers) of a line already on the table: the line
// editor shows it with the line's number in ValorIntroducido, which the
// load reads and empties. It is the modifiers dialog of the article entry
// opened on the codes the line has in the store (DatosModificarLinea's
// Mesa, both dialects), titled "Descriptores de " and the editor's
// Producto.
//
// "Aceptar" with codes other than the stored ones writes them to the line
// in the store and sets the editor's ModificadoAlgo, so the kitchen hears
// of the change; the same codes change nothing. Either way the codes are
// left in CalificadoresElegidos, which the kitchen's change notice prints
// and the line-modify key writes into the line it re-reads. A write that
// fails is logged as "FrmDescriptores " and its description, said in the
// title, and keeps the form open on the line as it was; one that finds the
// line gone (another till took it while the form was open) is said in the
// title as "Este producto ya ha sido borrado por otro usuario". "Cancelar", or
// a close by other means, leaves CalificadoresElegidos as the line has
// them.
//
// A line that cannot be read (no number given, no such line, a failed
// statement: logged as above) is named in the title and left as it is:
// "Aceptar" refuses, CalificadoresElegidos keep what the editor's caller
// left there.
class FrmDescriptores final : public FrmCalificadores {
 public:
  explicit FrmDescriptores(Programa& p);

 protected:
  std::string Titulo() override;
  Codigos Iniciales() override;
  bool Elegidos(const Codigos& codigos) override;

 private:
  Programa& p_;
  std::string nlinea_;
  bool hay_linea_ = false;
  Codigos guardados_{};
};

#endif  // ZOV_EDITOR_DESCRIPTORES_H_
