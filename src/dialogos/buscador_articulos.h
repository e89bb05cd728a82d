#ifndef ZOV_DIALOGOS_BUSCADOR_ARTICULOS_H_
#define ZOV_DIALOGOS_BUSCADOR_ARTICULOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"

class Programa;

// The article search of the sales screen (mainwindow/teclas_ventana.h
// names it, kBuscadorArticulos, and gives its exchange). The load puts the
// screen pointer back to the default and sets Cancelado on, so a close by
// any way but an article's key chooses nothing. The text typed on its
// keys (or in TxtBusqueda) finds the articles in memory whose description,
// touch description or code holds it, in any case (all of them while it
// is empty), kArticulosPorPagina at a time; touching one puts its code in
// the main window's TxtCodigo with Cancelado off and closes. "Salir"
// closes with Cancelado on.
class FrmBuscarArticulos final : public platform::Form {
 public:
  static constexpr int16_t kArticulosPorPagina = 12;
  // The touch keyboard: ten keys a row, digits, letters, blank and point;
  // its last key deletes the last character.
  static constexpr int16_t kTeclas = 40;

  explicit FrmBuscarArticulos(Programa& p);

  platform::TextBox TxtBusqueda{this, "TxtBusqueda"};
  // kTeclas - 1 characters, then the delete key.
  platform::ControlArray<platform::CommandButton> Teclas{this, "Teclas", kTeclas};
  platform::ControlArray<platform::CommandButton> Articulos{this, "Articulos", kArticulosPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  platform::Label LblAviso{this, "LblAviso"};

 protected:
  void Form_Load() override;

 private:
  struct Encontrado {
    std::string Codigo;
    std::string Texto;
  };
  void Busca();
  void MuestraPagina(int16_t pagina);
  void Elige(int16_t k);

  Programa& p_;
  std::vector<Encontrado> encontrados_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_BUSCADOR_ARTICULOS_H_
