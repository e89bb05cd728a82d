#ifndef ZOV_DIALOGOS_AVISOS_PLATOS_H_
#define ZOV_DIALOGOS_AVISOS_PLATOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "platform/forms.h"

class Programa;

// The line editor's two calls to the kitchen about dishes it already has,
// shown by these names: the next courses to make now, and a claim for
// dishes that are late.
inline constexpr char kSiguientesPlatos[] = "FrmSiguientesPlatos";
inline constexpr char kReclamarPlatos[] = "FrmReclamarPlatos";

// Both forms, opened from the line editor on a line of the table
// (DatosModificarLinea: Mesa and CodigoInterno; CamareroActual,
// AuxDefinicionMesaActual and AuxLugarServicio sign the notices). Each
// call is a pending kitchen notice (avisococina) per dish, which the print
// station prints on the kitchen printers of the dish's places, under
// "*** Siguientes Platos" (TIPOORDEN 7) or "*** Reclamacion PRODUCTO"
// (TIPOORDEN 6).
//
// The load sets Cancelado on and reads the table's lines from the line
// store (both dialects): those the kitchen has (Cocina), with a place other
// than "0" or none, that are no information line ("I"), in line order,
// twelve keys to a page, each with its quantity, its kitchen text and its
// course's name. The next courses leave out of each line's places those
// the station sends no next courses to (LugaresSinSiguientes and
// PuertoOfficeExclu, as the station's own next-course requests do); a line
// left with none is not offered. Chosen at the load: for a claim the edited
// line; for the next courses every line of the edited line's course
// (a Grupo other than "0" or empty), else the edited line.
//
// A key chooses its line or lets it go (kColorElegida); "Enviar" shows
// while one is chosen. It writes the chosen lines' notices in one
// transaction of the main connection: the line's number, code, kitchen
// text (TextoCocinaLinea), quantity, course, type and modifiers' texts,
// the places offered, the table, its order number and diners, the
// operator's name, this computer (EnviadoDesde), now, Estado 0, not
// printed; every value bound. Then "Siguientes platos enviados a cocina"
// or "Platos reclamados a cocina" goes to the message list, Cancelado off
// and the form closes. A write that fails is rolled back whole, logged as
// the form's name, a blank and the description, shown on LblAviso, and the
// form stays open. A table whose lines cannot be read (logged the same
// way) or that has nothing in the kitchen offers only "Salir", which
// closes with Cancelado on and writes nothing.
class FrmAvisoPlatos final : public platform::Form {
 public:
  enum class Aviso { kSiguientes, kReclamacion };
  static constexpr int16_t kPorPagina = 12;
  static constexpr int32_t kColorLinea = 0x00C0C0C0;
  static constexpr int32_t kColorElegida = 0x000000FF;

  FrmAvisoPlatos(Programa& p, Aviso aviso);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::ControlArray<platform::CommandButton> BtLinea{this, "BtLinea", kPorPagina};
  // Previous and next page.
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdEnviar{this, "CmdEnviar"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  struct LineaCocina {
    LineaPedido Linea;
    // The places the notice goes to.
    std::string Lugares;
    std::string Rotulo;
    bool Elegida = false;
  };

  void CargaLineas();
  // The places of a line the notice goes to; "" when none.
  std::string LugaresAviso(const std::string& lugares);
  void MuestraPagina();
  void Pulsa(int16_t k);
  void Envia();
  void Cancela();

  Programa& p_;
  Aviso aviso_;
  std::vector<LineaCocina> lineas_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_AVISOS_PLATOS_H_
