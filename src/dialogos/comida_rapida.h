#ifndef ZOV_DIALOGOS_COMIDA_RAPIDA_H_
#define ZOV_DIALOGOS_COMIDA_RAPIDA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The recipe's components of an article, in the keyboard's order.
inline const ComandoAlmacenado kRecetaComidaRapida{
    "RecetaComidaRapida",
    "SELECT MaestroArticulos.* FROM LineasEscandallos INNER JOIN MaestroArticulos ON "
    "LineasEscandallos.Codigo = MaestroArticulos.Codigo WHERE LineasEscandallos.CodigoEscandallo "
    "= ? ORDER BY MaestroArticulos.orden, MaestroArticulos.Descripcion",
    1};
// The other articles of an article's family but fast-food ones, which may
// be added to it.
inline const ComandoAlmacenado kExtrasComidaRapida{
    "ExtrasComidaRapida",
    "SELECT * FROM MaestroArticulos WHERE CodigoFamilia = (SELECT CodigoFamilia FROM "
    "MaestroArticulos WHERE Codigo = ?) AND Codigo <> ? AND (TipoArticulo IS NULL OR "
    "TipoArticulo <> 'F') ORDER BY orden, Descripcion",
    1};

// The fast-food dialog (entry/comida_rapida.h, kDialogoComidaRapida): the
// components that may be added to or taken away from the article
// DialogoComidaRapida::CodigoArticuloEscandallar, its recipe's first and
// then the other articles of its family, read afresh, one touch key each,
// kPorPagina to a page. With "Con" on (at the load), a key adds one of its
// component; with "Sin" on, it takes one away: a component's count goes
// below 0 for one taken from the recipe. The keys show each count.
//
// The load sets Cancelado on and empties group 1 of
// PlatosMenu::ComponentesFastFood, so a close by other means chooses no
// component. "Aceptar" leaves each component whose count is not 0 there
// from slot 1 on, ended by an empty Codigo: Codigo, Cantidad (the count),
// Descripcion (the article's) and Precio (for one added, its price of the
// tariff DialogoComidaRapida::PvpAplicar, PVP1 when that is no tariff from
// 1 to 10; 0 for one taken away); Cancelado off. "Cancelar" leaves the
// group empty with Cancelado on. A failed read is written to the daily log
// as "FrmComidaRapida " and its description, and says "No se pueden leer
// los componentes".
class FrmComidaRapida final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 15;

  explicit FrmComidaRapida(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::ControlArray<platform::CommandButton> BtComponente{this, "BtComponente", kPorPagina};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdCon{this, "CmdCon"};
  platform::CommandButton CmdSin{this, "CmdSin"};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  struct Componente {
    std::string Codigo;
    std::string Descripcion;
    std::string Tecla;
    double Precio = 0;
    int32_t Cuenta = 0;
  };

  void Lee(const std::string& articulo, int32_t tarifa);
  void MuestraPagina(int16_t pagina);
  void Modo(bool con);
  void Pulsa(int16_t k);
  void Acepta();
  void Cancela();

  Programa& p_;
  std::vector<Componente> componentes_;
  bool con_ = true;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_COMIDA_RAPIDA_H_
