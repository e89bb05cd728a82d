#ifndef ZOV_DIALOGOS_MENU_PLATOS_H_
#define ZOV_DIALOGOS_MENU_PLATOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/forms.h"

class Programa;

// The line editor's menu change opens the menu-courses dialog by this name.
inline constexpr char kMenuPlatosEditor[] = "FrmMenuPlatos";

// The saleable dishes of a menu, with their course type (LineasMenus.Orden,
// a TiposPlatos code), its description and the dish's increment price
// (PVP10), family and preparation places, in the order they were given to
// the menu.
inline const ComandoAlmacenado kMenus{
    "Menus",
    "SELECT LineasMenus.CodigoArticulo, LineasMenus.Orden, TiposPlatos.Descripcion AS "
    "DescripcionTipo, MaestroArticulos.Descripcion, MaestroArticulos.DescripcionTactil, "
    "MaestroArticulos.PVP10, MaestroArticulos.CodigoFamilia, MaestroArticulos.LugarPreparacion "
    "FROM (LineasMenus INNER JOIN MaestroArticulos ON "
    "LineasMenus.CodigoArticulo = MaestroArticulos.Codigo) LEFT JOIN TiposPlatos ON "
    "LineasMenus.Orden = TiposPlatos.Codigo WHERE LineasMenus.CodigoMenu = ? AND "
    "MaestroArticulos.Vendible <> 0 ORDER BY LineasMenus.id",
    1};

// The menu-courses dialog (entry/menus.h, kDialogoMenu): the dishes of the
// menu whose code the road leaves in ValorIntroducido, read afresh at each
// load, course by course: a key per course on top (in course order), the
// chosen course's dishes below. Each touch of a dish gives it to one more
// of the menus (TextoMensaje, a number; at least one, a fraction rounded
// up); once every menu has its dish of a course the next course is shown.
// "Borrar" empties the course shown.
//
// The load sets Cancelado on and empties the menus' slot arrays the roads
// read (PlatosMenu::MenuComponentes and PlatosPendientesMenu), so a close by
// other means leaves no dish. "Aceptar" leaves each chosen dish, with how
// many menus took it, in both arrays (the typed road and the several
// operators' read the first, the touch road the second) in the group of its
// course type, from slot 1 on: Codigo, Cantidad, Grupo (the course type
// code), Descripcion, TipoArticulo "P", Precio 0 and PrecioIncrementoMenu;
// Cancelado off. "Cancelar" leaves the arrays empty and Cancelado on. A
// course type that is no number from 1 to 20 is offered as course 1. A
// failed read is written to the daily log as "FrmMenus " and its
// description, and says "No se pueden leer los platos del menú".
//
// Opened with DialogoMenu::PlatosPendientes on (the load reads it and
// turns it off), it is the line editor's menu change (kMenuPlatosEditor):
// the dishes the menu already has, staged in PlatosPendientesMenu, come up
// chosen (a dish no longer offered under its course shows there all the
// same), and the slots it leaves are whole order lines for the menu to be
// written again. A dish kept keeps its slot (modifiers, kitchen flag,
// prices, description, type) for as many units as it had, its amount
// Cantidad x Punitario to the cent where its quantity shrinks; each unit
// more is a new slot like a dish newly chosen: the menu dish's text
// (TextoMenu, " --- " in shop mode) before its description, type "P",
// Precio and Punitario 0, the increment price PVP10 as PrecioIncrementoMenu
// only while MenuLineaPvp10 is "S", its family and places ("0" for none),
// the menu's VAT rate and points, no modifiers, not in the kitchen. No slot
// names a line (Nlinea empty). "Cancelar", or a close by other means,
// leaves PlatosPendientesMenu as it came, so the menu goes back as it was.
class FrmMenus final : public platform::Form {
 public:
  static constexpr int16_t kCursos = 6;
  static constexpr int16_t kPorPagina = 15;

  explicit FrmMenus(Programa& p, const char* nombre = "FrmMenus");

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::ControlArray<platform::CommandButton> BtCurso{this, "BtCurso", kCursos};
  platform::ControlArray<platform::CommandButton> BtPlato{this, "BtPlato", kPorPagina};
  platform::Label LblElegidos{this, "LblElegidos"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdBorrar{this, "CmdBorrar"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  struct Plato {
    std::string Codigo;
    std::string Descripcion;
    // What its key shows: the touch description, else the description.
    std::string Tecla;
    double PrecioIncremento = 0;
    std::string CodigoFamilia;
    std::string LugarPreparacion;
    int32_t Veces = 0;
    // The menu change: the slots of this dish the menu had.
    std::vector<LineaPedido> Anteriores;
  };
  struct Curso {
    int32_t Grupo = 1;
    std::string Orden;
    std::string Descripcion;
    std::vector<Plato> Platos;
    int32_t Elegidos() const;
  };

  void Lee(const std::string& menu);
  // The menu change: the staged dishes chosen, and the menu's VAT and
  // points for the new ones.
  void TomaPendientes(const std::string& menu);
  // The slots a chosen dish leaves.
  std::vector<LineaPedido> Huecos(const Curso& curso, const Plato& plato) const;
  void MuestraCurso(int16_t c);
  void Pulsa(int16_t k);
  void Borra();
  void Acepta();
  void Cancela();

  Programa& p_;
  std::vector<Curso> cursos_;
  int32_t menus_ = 1;
  int16_t curso_ = 0;
  bool pendientes_ = false;
  double iva_menu_ = 0;
  int32_t puntos_menu_ = 0;
};

#endif  // ZOV_DIALOGOS_MENU_PLATOS_H_
