#ifndef ZOV_DIALOGOS_CAMAREROS_MULTI_H_
#define ZOV_DIALOGOS_CAMAREROS_MULTI_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms.h"

class Programa;

// The modal choice of one or more operators on touch keys, fifteen to a
// page, for a document shared by several of them. It offers the operators
// of the loaded cache (CamarerosMemoria::CamarerosPorCodigo) whose Reparto
// flag is set, in code order; each key shows the operator's photo with the
// name on a strip below it, or, when the photo file does not exist, the
// name on a tall key. A press on either key of a pair selects or deselects
// the operator; "Aceptar" shows while at least one is selected.
//
// "Aceptar" leaves the chosen operators, in code
// order, in EstadoNucleo::OperadoresSeleccionados and Cancelado false;
// "Cancelar" leaves Cancelado true and the previous choice as it was. With
// no flagged operator, loading appends the information message to the main
// window's list and the dialog offers only "Cancelar". Every opening starts
// on page 0 with nothing selected.
class FrmCamareroGraficoMulti final : public platform::Form {
 public:
  explicit FrmCamareroGraficoMulti(Programa& p);

  // Pair k (0 to 14, rows of five, 0 to 4 the top row): the name key, which
  // shows the photo, and the name strip below it.
  platform::ControlArray<platform::CommandButton> Nombres{this, "Nombres", 15};
  platform::ControlArray<platform::CommandButton> fOTO{this, "fOTO", 15};
  // Previous and next page.
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton Command3{this, "Command3"};
  platform::CommandButton Command4{this, "Command4"};

 protected:
  void Form_Load() override;

 private:
  struct OperadorMultiple {
    std::string Nombre;
    std::string Codigo;
    std::string Foto;
    bool Seleccionado = false;
  };

  void CargaOperadoresMultiples();
  void OcultaBotonesOperadores();
  void MuestraPaginaOperadores();
  void PulsaOperador(int16_t k);
  void Acepta();
  void Cancela();
  void PaginaSiguiente();
  void PaginaAnterior();

  Programa& p_;
  std::vector<OperadorMultiple> operadores_;
  int16_t PaginaActual = 0;
  int16_t UltimaPagina = 0;
  int16_t NumeroSeleccionados = 0;
};

#endif  // ZOV_DIALOGOS_CAMAREROS_MULTI_H_
