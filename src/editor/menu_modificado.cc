/*
 * Replaces a stored menu, one head line and its course lines, with the courses chosen anew on a
 * modal form. EditarMenuLinea reads the head line, copies the staged courses that are already in
 * the store to PlatosMenuAnteriores and opens the form; InsertarMenuModificado then deletes the
 * old lines and inserts the new ones. PlatosPendientesMenu serves twice, as the old courses before
 * the form and as the choice after it, so the copy has to be taken before the form opens.
 */
#include "editor/menu_modificado.h"

#include <array>
#include <exception>
#include <string>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "editor/cambio_linea.h"
#include "editor/estado_editor.h"
#include "editor/operacion_editor.h"
#include "entry/menus.h"
#include "keyboard/clic_linea.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"

namespace {

// A flag as the text the line values take; LineaEnCocina is kept in the same form.
const char* MenuBandera(bool marca) { return marca ? "-1" : "0"; }

// The values every line of the edited menu shares.
ValoresLineaMesa MenuValoresComunes(Programa& p, const MenuEditado& menu) {
  ValoresLineaMesa v;
  v.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
  v.NMESA = p.Parte<DatosModificarLinea>().Mesa;
  v.Impreso = MenuBandera(menu.Impreso);
  // Operator and printed flag come from the head line for the courses as well, whatever their own
  // slots hold.
  v.Operador = menu.Cabecera.Operador;
  v.Fecha = platform::FormatDate(p.Reloj().Now(), "dd/mm/yy");
  return v;
}

// Quantity, unit price and amount are copied as read, without computing them again, so a price
// changed on the line earlier survives the edit. What the chosen courses cost goes on their own
// lines.
ValoresLineaMesa MenuCabecera(Programa& p, const MenuEditado& menu) {
  const LineaPedido& c = menu.Cabecera;
  ValoresLineaMesa v = MenuValoresComunes(p, menu);
  v.Cantidad = platform::CStr(c.Cantidad);
  v.Cocina = MenuBandera(c.Cocina);
  v.Codigo = c.Codigo;
  v.CodigoFamilia = c.CodigoFamilia;
  v.Descripcion = c.Descripcion;
  v.Grupo = "0";
  v.Hora = platform::FormatDate(p.Reloj().Now(), "hh:mm");
  v.IvaArticulo = platform::CStr(c.IvaArticulo);
  v.LugarPreparacion = c.LugarPreparacion;
  v.Precio = platform::CStr(c.Precio);
  v.Punitario = platform::CStr(c.Punitario);
  v.TipoArticulo = "M";
  v.puntos = std::to_string(c.Puntos);
  return v;
}

ValoresLineaMesa MenuPlato(Programa& p, const MenuEditado& menu, const LineaPedido& plato) {
  ValoresLineaMesa v = MenuValoresComunes(p, menu);
  const std::array<int16_t, 5> calificadores = CalificadoresDe(plato);
  for (size_t i = 0; i < calificadores.size(); ++i) {
    v.Calificador[i] = std::to_string(calificadores[i]);
  }
  double punitario = plato.Punitario;
  double precio = plato.Precio;
  // A course with a price of its own is charged at it.
  if (plato.PrecioIncrementoMenu != 0) {
    // Both values change together so that the line stays consistent: a course price of 1.50 with
    // quantity 2 gives unit price 1.50 and amount 3.00. With 0 the slot's own two prices are
    // written.
    punitario = plato.PrecioIncrementoMenu;
    precio = RedondeaImporte(plato.Cantidad * punitario);
  }
  v.Cantidad = platform::CStr(plato.Cantidad);
  v.Cocina = MenuBandera(plato.Cocina);
  v.Codigo = plato.Codigo;
  v.CodigoFamilia = plato.CodigoFamilia;
  v.Descripcion = plato.Descripcion;
  v.Grupo = plato.Grupo;
  v.Hora = platform::FormatDate(p.Reloj().Now(), "hh:mm:ss");
  v.IvaArticulo = platform::CStr(plato.IvaArticulo);
  v.LugarPreparacion = plato.LugarPreparacion;
  v.Precio = platform::CStr(precio);
  v.Punitario = platform::CStr(punitario);
  v.TipoArticulo = plato.TipoArticulo;
  v.puntos = std::to_string(plato.Puntos);
  return v;
}

// The deletes and inserts, inside the caller's transaction.
void MenuReescribe(Programa& p, const MenuEditado& menu) {
  const std::string& mesa = p.Parte<DatosModificarLinea>().Mesa;
  const HuecosMenu& anteriores = p.Parte<EstadoEditorLinea>().PlatosMenuAnteriores;
  // A menu taken elsewhere since it was read is not written again.
  ExigeLineaTocada(BorrarLineaMesa(p, mesa, menu.Cabecera.Nlinea), mesa, menu.Cabecera.Nlinea);
  for (int32_t g = 1; g <= HuecosMenu::kGrupos; ++g) {
    for (int32_t h = 1; h <= HuecosMenu::kHuecos; ++h) {
      const LineaPedido& anterior = anteriores(g, h);
      // The former courses were copied slot by slot and may leave gaps, so an empty slot is passed
      // over here and does not end the group.
      if (anterior.Nlinea.empty()) continue;
      // A course already gone gave its stock back when it went.
      if (BorrarLineaMesa(p, mesa, anterior.Nlinea) == 0) continue;
      // A course taken gives its stock back, and one chosen takes it, as
      // the entry and the deletion of a menu do; the menu's own line goes
      // back as it was.
      MueveStockDia(p, -anterior.Cantidad, anterior.Codigo);
    }
  }
  // The former lines are all gone by now, and a course kept in the new choice is inserted like a
  // new one: with quantity 2 its stock moves by -2 above and by 2 below, so the edit leaves it
  // even.
  InsertarLineaMesa(p, MenuCabecera(p, menu));
  const HuecosMenu& elegidos = p.Parte<PlatosMenu>().PlatosPendientesMenu;
  for (int32_t g = 1; g <= HuecosMenu::kGrupos; ++g) {
    for (int32_t h = 1; h <= HuecosMenu::kHuecos; ++h) {
      const LineaPedido& plato = elegidos(g, h);
      // The first empty Codigo ends the group: with dishes in slots 1, 2 and 4, slot 4 is not
      // read. A quantity of 0 skips just its own slot.
      if (plato.Codigo.empty()) break;
      if (plato.Cantidad == 0) continue;
      InsertarLineaMesa(p, MenuPlato(p, menu, plato));
      MueveStockDia(p, plato.Cantidad, plato.Codigo);
    }
  }
}

}  // namespace

void InsertarMenuModificado(Programa& p, const MenuEditado& menu) {
  EnTransaccionEditor(p, [&] { MenuReescribe(p, menu); });
  SesionVenta& s = p.Parte<SesionVenta>();
  // Runs only after the commit; when the write raises, the session's group and the editor are
  // still untouched as the caller's handler takes over.
  s.ActivaGrupoPlatos(false);
  s.EligeGrupo({});
  CerrarEditorLinea(p);
}

void EditarMenuLinea(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  EstadoEditorLinea& estado = p.Parte<EstadoEditorLinea>();
  EstadoNucleo& n = p.Nucleo();
  MenuEditado menu;
  try {
    // Courses left from an earlier edit would otherwise be deleted along with this menu's.
    estado.PlatosMenuAnteriores.Vacia();
    const platform::Recordset rs = LeerLineaMesa(p, editor.Mesa, editor.CodigoInterno);
    menu.Cabecera = LineaGuardadaEditor(rs);
    menu.Impreso = LineaGuardadaImpresa(rs);
    estado.LineaEnCocina = MenuBandera(menu.Cabecera.Cocina);
    const HuecosMenu& preparados = p.Parte<PlatosMenu>().PlatosPendientesMenu;
    for (int32_t g = 1; g <= HuecosMenu::kGrupos; ++g) {
      for (int32_t h = 1; h <= HuecosMenu::kHuecos; ++h) {
        // A staged course without a line number has no row to delete, so it is left out.
        if (!preparados(g, h).Nlinea.empty()) estado.PlatosMenuAnteriores(g, h) = preparados(g, h);
      }
    }
    n.ValorIntroducido = editor.Codigo;
    n.TextoMensaje = editor.Cantidad;
    n.ParametroDialogo = editor.Producto;
    n.Cancelado = false;
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "EditarMenuLinea ", e);
    return;
  }
  // The form opens on the menu's own courses, not on a new menu.
  bool& pendientes = p.Parte<DialogoMenu>().PlatosPendientes;
  pendientes = true;
  // A form that cannot be shown chose nothing.
  const bool mostrado = ConRegistro(
      p, "EditarMenuLinea ", [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kFormMenuPlatos); });
  pendientes = false;
  // The first test is needed because Cancelado was cleared beforehand: a form that never opened
  // would otherwise pass for an accepted choice and the menu would be rewritten.
  if (!mostrado || n.Cancelado) {
    CerrarEditorLinea(p);
    return;
  }
  try {
    InsertarMenuModificado(p, menu);
    n.ValorIntroducido = kMenuModificado;
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "InsertarMenuModificado ", e);
  }
}
