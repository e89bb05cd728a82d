#ifndef ZOV_EDITOR_BONOS_LISTA_H_
#define ZOV_EDITOR_BONOS_LISTA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"

class Programa;

// The list of every voucher card (kListaBonos) that the voucher window's
// "Consulta" opens. Its load sets Cancelado on and reads the cards afresh
// (TodosBonos), one touch key each (code, name, what it covers and its
// uses left), kPorPagina a page; touching one hands its code back in
// ValorIntroducido with Cancelado off and closes. "Salir" closes with
// Cancelado on. A failed read is written to the daily log as
// "FrmListaBonos " and its description, and leaves only "Salir" with
// "No se pueden leer los bonos" on LblAviso.
class FrmListaBonos final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 8;

  explicit FrmListaBonos(Programa& p);

  platform::ControlArray<platform::CommandButton> BtBono{this, "BtBono", kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  struct Bono {
    std::string Codigo;
    std::string Texto;
  };
  void Lee();
  void MuestraPagina(int16_t pagina);
  void Elige(int16_t k);

  Programa& p_;
  std::vector<Bono> bonos_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_EDITOR_BONOS_LISTA_H_
