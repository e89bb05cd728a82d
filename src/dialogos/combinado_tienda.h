#ifndef ZOV_DIALOGOS_COMBINADO_TIENDA_H_
#define ZOV_DIALOGOS_COMBINADO_TIENDA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls_grid.h"
#include "platform/forms.h"

class Programa;

// What the caller of FrmCombinadoTienda sets before showing it,
// p.Parte<DatosCombinadoTienda>(). The values stay from one showing to the
// next, so a caller that does not set TarifaAplicar gets the last one set.
struct DatosCombinadoTienda {
  explicit DatosCombinadoTienda(Programa&) {}
  // The master article, sold in sizes and colours.
  std::string CodigoArticulo;
  std::string DescripcionArticuloMaster;
  // The units to choose.
  double CantidadArticulo = 0;
  // "1" to "10": which of a combination's prices is shown; any other text
  // shows 0.
  std::string TarifaAplicar;
};

// One size-and-colour combination of the grid: the row's and the column's
// extra (an article each), the combination article's price and the units
// chosen of it.
struct CeldaCombinacion {
  std::string CodigoFila;
  std::string DescripcionFila;
  std::string CodigoColumna;
  std::string DescripcionColumna;
  double Precio = 0;
  bool Existe = false;
  double CantidadElegida = 0;
};

// The sizes (rows) and colours (columns) of a shop master article. Loading
// reads the master's two extras groups from escandallos (codextras and
// loca of its first row), empties ComponentesCombinado to the entries 0 to
// the quantity rounded half to even, and fills the grid: a combination
// article, whose code is the master's, the size's and the colour's codes
// joined, shows "Pvp " and its price; a missing one is a black empty cell.
// The user taps one existing combination per unit; once the units are
// complete ComponentesCombinado holds from index 1 one code per unit, in
// row-then-column order of the cells, and the dialog closes. "Salir" sets
// Cancelado and closes, leaving ComponentesCombinado empty; Cancelado is
// not touched otherwise.
//
// Loading traps nothing: a master without a row in escandallos raises
// kNoCurrentRecord before ComponentesCombinado is touched, an extras group
// code that is not a whole number raises kCommandError, a negative quantity
// kSubscriptOutOfRange, and a failed statement its own error; each reaches
// the caller of ShowModal.
class FrmCombinadoTienda final : public platform::Form {
 public:
  explicit FrmCombinadoTienda(Programa& p);

  platform::Label Label1{this, "Label1"};
  platform::FlexGrid MshTallaColor{this, "MshTallaColor"};
  // The units chosen " de " the units to choose.
  platform::Label Label2{this, "Label2"};
  // "Borrar": back to no unit chosen, the dialog stays open.
  platform::CommandButton SonicClickUltra1{this, "SonicClickUltra1"};
  // "Salir".
  platform::CommandButton SonicClickUltra2{this, "SonicClickUltra2"};

  // The extras groups of the master article: the sizes and the colours.
  std::string CodTalla1;
  std::string CodTalla2;

 protected:
  void Form_Load() override;

 private:
  void CargaCombinaciones();
  void BorraSeleccion();
  void MuestraContador();
  void PulsaCelda(int32_t fila, int32_t columna);
  void ConfirmaCombinaciones();

  Programa& p_;
  DatosCombinadoTienda& datos_;
  // Indexed [row][column] from 1; index 0 of each holds nothing.
  std::vector<std::vector<CeldaCombinacion>> celdas_;
  double UnidadesElegidas = 0;
};

#endif  // ZOV_DIALOGOS_COMBINADO_TIENDA_H_
