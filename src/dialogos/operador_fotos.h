#ifndef ZOV_DIALOGOS_OPERADOR_FOTOS_H_
#define ZOV_DIALOGOS_OPERADOR_FOTOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"

class Programa;

// The picture screen of operators of the operator key (tables/operador.h,
// kElegirCamareroGrafico): one touch key per active operator of the loaded
// cache (CamarerosMemoria::ListaCamareros, in its order), fifteen to a page,
// each showing the operator's photo with the name on a strip below it, or,
// when the photo file does not exist, the name on a tall key. The load takes
// the current operator from p.Nucleo().ValorIntroducido, where the road
// presets it, opens on its page with its key in the marked colour, and sets
// Cancelado on, so a close by any other means than its keys chooses nobody.
// A press on an operator's key (or strip) hands its code back in
// ValorIntroducido with Cancelado off and closes; "Cancelar" closes with
// Cancelado on and ValorIntroducido as it was given. With no active
// operator, LblAviso says so and only "Cancelar" shows.
class FrmCamareroGrafico final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 15;
  // The current operator's key (or strip) and the others'.
  static constexpr int32_t kColorActual = 255;
  static constexpr int32_t kColorTecla = 33023;
  static constexpr int32_t kColorTira = 0;

  explicit FrmCamareroGrafico(Programa& p);

  // Pair k (0 to 14, rows of five, 0 to 4 the top row): the key, which shows
  // the photo, and the name strip below it.
  platform::ControlArray<platform::CommandButton> Nombres{this, "Nombres", kPorPagina};
  platform::ControlArray<platform::CommandButton> fOTO{this, "fOTO", kPorPagina};
  // Previous and next page.
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};
  platform::Label LblAviso{this, "LblAviso"};

 protected:
  void Form_Load() override;

 private:
  struct OperadorFoto {
    std::string Nombre;
    std::string Codigo;
    std::string Foto;
  };

  void MuestraPagina(int16_t pagina);
  void PulsaOperador(int16_t k);
  void Cancela();

  Programa& p_;
  std::vector<OperadorFoto> operadores_;
  std::string actual_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_OPERADOR_FOTOS_H_
