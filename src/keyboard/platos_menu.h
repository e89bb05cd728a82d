#ifndef ZOV_KEYBOARD_PLATOS_MENU_H_
#define ZOV_KEYBOARD_PLATOS_MENU_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;

// One menu slot array: 20 course groups (the numeric value of the course
// type code) of 120 slots each, both counted from 1. A slot is free while
// its Codigo is empty; a group is filled from slot 1 on.
class HuecosMenu {
 public:
  static constexpr int32_t kGrupos = 20;
  static constexpr int32_t kHuecos = 120;

  // The slot (grupo, hueco); Error(kSubscriptOutOfRange) outside the
  // array, which is never written outside its bounds.
  LineaPedido& operator()(int32_t grupo, int32_t hueco);
  const LineaPedido& operator()(int32_t grupo, int32_t hueco) const;

  // Every slot empty, every field of it (texts empty, numbers 0, flags
  // off), so that no slot keeps a course of an earlier menu.
  void Vacia();

 private:
  std::vector<LineaPedido> huecos_ = std::vector<LineaPedido>(kGrupos * kHuecos);
};

// The menu slot arrays, p.Parte<PlatosMenu>(): how the article entry, the
// line click, the line-modify key and the line editor pass the courses of
// menus and fast-food menus to each other. They keep what the last staging
// or menu entry left until the next one.
struct PlatosMenu {
  explicit PlatosMenu(Programa&) {}

  // The courses of a menu still to be chosen or sent; for a staged menu
  // line, its course lines by group.
  HuecosMenu PlatosPendientesMenu;
  // Components of menu lines; a staging only empties it.
  HuecosMenu MenuComponentes;
  // The courses or components of the staged menu line, by group and
  // position.
  HuecosMenu LineasMenuFastFood;
  // For a staged menu line every course line in order, in group 1; the
  // fast-food entry reads the chosen components from group 1 too. (The
  // line-modify key's texts call it DatosComponentesFastFood.)
  HuecosMenu ComponentesFastFood;
};

// The first free slot of group `grupo` of PlatosPendientesMenu, 1 to 120,
// or 121 when the group has none. A group 0 is turned into 1 in the
// caller's variable first. A group outside 1 to 20 is logged as
// "UltimoLibre" and its description, and answers 121.
int16_t UltimoLibre(Programa& p, int16_t& grupo);

// Empties every slot of PlatosPendientesMenu before a menu's courses are
// collected. Raises nothing.
void BorrarGridMenusFastFood(Programa& p);

// Stages for the line editor the courses of the menu line at LineasMesa
// element `fila` (its grid row), of kind `tipo`: "F" (a fast-food menu or
// recipe) empties LineasMenuFastFood and MenuComponentes; "M" (a menu)
// empties all four arrays. Then the run of "P" and "W" lines right after
// the menu line, up to the first line of another type, is copied whole:
// each into LineasMenuFastFood at (its group, the next position of that
// group), and for "M" also into ComponentesFastFood at (1, its place in
// the run) and into PlatosPendientesMenu at (its group, the group's next
// free slot, UltimoLibre). A line takes the group of its Grupo read as a
// whole number, group 1 for "0"; a line whose Grupo text equals the one
// before keeps that one's group, so an empty Grupo at the start of the run
// is group 1. A group that comes back after another resumes after its
// slots already staged: no staged course is overwritten. Any other kind
// stages nothing. A Grupo that is no number (Error(kTypeMismatch)), a group
// outside 1 to 20 or a slot beyond 120 (Error(kSubscriptOutOfRange)), and
// a row that is no line of the table (the same), reach the caller, the
// slots staged before it kept. Touches no database.
void PreparaComponentesMenu(Programa& p, int32_t fila, const std::string& tipo);

#endif  // ZOV_KEYBOARD_PLATOS_MENU_H_
