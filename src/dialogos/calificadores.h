#ifndef ZOV_DIALOGOS_CALIFICADORES_H_
#define ZOV_DIALOGOS_CALIFICADORES_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The installation's modifiers, by code.
inline const ComandoAlmacenado kCalificadoresDialogo{
    "CalificadoresDialogo", "SELECT codigo, Descripcion FROM Calificadores ORDER BY codigo", 1};

// The modifiers dialog of the article entry (entry/pasos_linea.h,
// kDialogoCalificadores): the installation's modifiers read afresh at each
// load, one touch key each, kPorPagina to a page. A key chooses its
// modifier (up to five, in the order touched) or lets it go again; the
// chosen ones are listed on LblElegidos.
//
// The load sets Cancelado on and SesionVenta::CalificadoresElegidos 1 to 5
// to the codes the form opens with (0 here), so a close by other means
// hands back nothing new. "Aceptar" leaves the chosen codes in
// CalificadoresElegidos 1 to 5 (0 for a slot left empty) with Cancelado
// off; "Cancelar" leaves those it opened with, and Cancelado on. A failed
// read is written to the daily log as "FrmCalificadores " and its
// description, and says "No se pueden leer los calificadores".
//
// A form that changes the modifiers a line already has derives from it:
// its load starts from the codes Iniciales() gives (chosen, and handed
// back by a cancel or a close by other means), and its "Aceptar" hands
// the choice to Elegidos() first, which may refuse it and keep the form
// open.
class FrmCalificadores : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 20;
  static constexpr size_t kMaximo = 5;
  using Codigos = std::array<int16_t, kMaximo>;

  explicit FrmCalificadores(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::ControlArray<platform::CommandButton> BtCalificador{this, "BtCalificador", kPorPagina};
  platform::Label LblElegidos{this, "LblElegidos"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  FrmCalificadores(Programa& p, const char* nombre);

  void Form_Load() override;

  // The caption of LblTitulo: "Calificadores de " and the entry's
  // description (TxtDescripcion).
  virtual std::string Titulo();
  // The codes chosen when the form opens, 0 for an empty slot; none here.
  // A code the installation has no modifier of is offered as
  // "Calificador " and its number.
  virtual Codigos Iniciales() { return {}; }
  // Takes the codes "Aceptar" chose; false keeps the form open, with
  // CalificadoresElegidos as the load left them. Here it takes them.
  virtual bool Elegidos(const Codigos& /*codigos*/) { return true; }

 private:
  struct Calificador {
    int16_t Codigo = 0;
    std::string Descripcion;
  };

  void Lee();
  void MuestraPagina(int16_t pagina);
  void Pulsa(int16_t k);
  void MuestraElegidos();
  void Acepta();
  void Cancela();

  Programa& p_;
  std::vector<Calificador> calificadores_;
  // Indexes into calificadores_, in the order chosen.
  std::vector<size_t> elegidos_;
  Codigos iniciales_{};
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_CALIFICADORES_H_
