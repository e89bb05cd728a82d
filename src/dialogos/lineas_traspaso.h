#ifndef ZOV_DIALOGOS_LINEAS_TRASPASO_H_
#define ZOV_DIALOGOS_LINEAS_TRASPASO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/lineas_mesa.h"
#include "platform/forms.h"

class Programa;

// The line-transfer form of the transfer key (tables/traspaso_mesa.h): the
// waiter picks on touch keys which lines of the source table go to the
// destination. Its exchange is the transfer road's: the tables come in
// DatosTraspasoLineas (Origen, CajaOrigen, Destino) and the destination is
// the current table while it is open.
//
// Posted on the form and on the panel's list when some listed lines were
// no longer on the source as listed.
inline constexpr char kAvisoLineasIdas[] =
    "Alguna línea ya no estaba en la mesa de origen: se ha vuelto a leer";

// The load sets Cancelado on, so a close by any other means than its keys
// moves nothing and says so, whatever an earlier dialog left, and reads the
// source's lines from the line store, in line order, twelve keys to a page,
// each with its quantity, description and amount. A key picks its line or
// drops it (kColorElegida); "Todas" picks every line; "Traspasar" shows
// while a line is picked. "Traspasar" moves the picked lines, in one
// transaction of the main connection that reads the source as the
// database holds it (TraspasaLineaListada): each line still there as
// listed leaves Origen and becomes a new line of Destino with its values
// (flags, group, operator, date and time, prices) and CajaOrigen as its
// till; a line another terminal voided, changed or moved meanwhile is not
// moved; a destination not open that got a line is stamped open in that
// transaction, as a first article does (AbreMesaEnBase), so that it is
// never stored free with them. When every picked line moved, Cancelado
// off and the form closes; when some had gone, the form stays, lists the
// source's lines again, and kAvisoLineasIdas is on LblAviso and the
// panel's list; Cancelado is off from the first line moved, so leaving
// then reports the move. A move that fails is rolled back whole, its
// description shown on LblAviso, and the form stays open. "Salir" closes
// with Cancelado on unless a line moved. A source without lines (or whose
// lines cannot be read: logged as "FrmTraspasoLineas" and the description)
// offers only "Salir".
class FrmTraspasoLineas final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 12;
  static constexpr int32_t kColorLinea = 0x00C0C0C0;
  static constexpr int32_t kColorElegida = 0x000000FF;

  explicit FrmTraspasoLineas(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::ControlArray<platform::CommandButton> BtLinea{this, "BtLinea", kPorPagina};
  // Previous and next page.
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdTodas{this, "CmdTodas"};
  platform::CommandButton CmdTraspasar{this, "CmdTraspasar"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  struct LineaOrigen {
    std::string Nlinea;
    std::string Rotulo;
    ValoresLineaMesa Valores;
    bool Elegida = false;
  };

  void CargaLineas();
  void MuestraPagina();
  void Pulsa(int16_t k);
  void EligeTodas();
  void Traspasa();
  void Cancela();

  Programa& p_;
  std::vector<LineaOrigen> lineas_;
  int16_t pagina_ = 0;
  // A line moved since the form was loaded.
  bool movido_ = false;
};

#endif  // ZOV_DIALOGOS_LINEAS_TRASPASO_H_
