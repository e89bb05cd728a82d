#ifndef ZOV_DIALOGOS_MENU_PLATOS_H_
#define ZOV_DIALOGOS_MENU_PLATOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The saleable dishes of a menu, with their course type (LineasMenus.Orden,
// a TiposPlatos code), its description and the dish's increment price
// (PVP10), in the order they were given to the menu.
inline const ComandoAlmacenado kMenus{
    "Menus",
    "SELECT LineasMenus.CodigoArticulo, LineasMenus.Orden, TiposPlatos.Descripcion AS "
    "DescripcionTipo, MaestroArticulos.Descripcion, MaestroArticulos.DescripcionTactil, "
    "MaestroArticulos.PVP10 FROM (LineasMenus INNER JOIN MaestroArticulos ON "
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
class FrmMenus final : public platform::Form {
 public:
  static constexpr int16_t kCursos = 6;
  static constexpr int16_t kPorPagina = 15;

  explicit FrmMenus(Programa& p);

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
    int32_t Veces = 0;
  };
  struct Curso {
    int32_t Grupo = 1;
    std::string Orden;
    std::string Descripcion;
    std::vector<Plato> Platos;
    int32_t Elegidos() const;
  };

  void Lee(const std::string& menu);
  void MuestraCurso(int16_t c);
  void Pulsa(int16_t k);
  void Borra();
  void Acepta();
  void Cancela();

  Programa& p_;
  std::vector<Curso> cursos_;
  int32_t menus_ = 1;
  int16_t curso_ = 0;
};

#endif  // ZOV_DIALOGOS_MENU_PLATOS_H_
