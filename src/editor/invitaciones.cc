/*
 * Switches order lines between charged and on the house by rewriting their description and amount
 * and nothing else. Both operations check the access code and whether a line may be changed, work
 * out the toggle, write it in one transaction and tell the cameras after the commit. The direction
 * of a toggle comes from the row in the store, not from the editor's copy of the line.
 */
#include "editor/invitaciones.h"

#include <exception>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "editor/cambio_linea.h"
#include "editor/clave_operacion.h"
#include "editor/consultas_linea.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kEtiquetaCamaraInvitacion[] = "Invita Linea";
// The line invitation cuts the prefixed description to this.
constexpr int kLargoInvitacion = 100;

// One line's toggle: what is written and what the camera feed is told.
struct CambioInvitacion {
  std::string Nlinea;
  std::string Descripcion;
  double Precio = 0;
  // Quantity and unit price travel only as far as the camera event. The write leaves the stored
  // ones alone, so the amount can be worked out again when the invitation is taken back.
  double Cantidad = 0;
  double Punitario = 0;
  std::string TextoCamara;
};

// The toggle of the stored line `l`. `de_linea`: the line invitation's
// cut and camera texts, else the whole document's.
CambioInvitacion InvitacionConmutada(Programa& p, const LineaPedido& l, bool de_linea) {
  const std::string& invitacion = p.Parte<AjustesDocumentos>().TInvitacion;
  CambioInvitacion c;
  c.Nlinea = l.Nlinea;
  c.Cantidad = l.Cantidad;
  c.Punitario = l.Punitario;
  if (LineaInvitada(p, l.Descripcion, l.Precio)) {
    // Mid counts from 1, so Len + 1 is the first character after the prefix. The amount is
    // computed anew because the invitation overwrote it with 0: 3 units at 2.50 come back as 7.50.
    c.Descripcion = platform::Mid(l.Descripcion, platform::Len(invitacion) + 1);
    c.Precio = RedondeaImporte(l.Cantidad * l.Punitario);
    c.TextoCamara = de_linea ? "Quita " + invitacion + " " + c.Descripcion
                             : "*** QUITA " + invitacion + " " + l.Descripcion;
  } else {
    c.Descripcion = invitacion + l.Descripcion;
    // The cut falls on the joined text, so it is the tail of the description that goes. With a
    // prefix of 10 characters, a description of 95 keeps its first 90, and taking the invitation
    // back does not restore the other 5.
    if (de_linea) c.Descripcion = platform::Left(c.Descripcion, kLargoInvitacion);
    c.Precio = 0;
    c.TextoCamara = "*** " + (de_linea ? c.Descripcion : l.Descripcion);
  }
  return c;
}

void InvitacionEscribe(Programa& p, const std::string& mesa, const CambioInvitacion& c) {
  CambiosLineaMesa cambios;
  cambios.Precio = platform::CStr(c.Precio);
  cambios.Descripcion = c.Descripcion;
  // An update that finds no line raises here, which rolls back the other lines of the same batch
  // too.
  ExigeLineaTocada(ModificarLineaMesa(p, mesa, cambios, c.Nlinea), mesa, c.Nlinea);
}

void InvitacionCamara(Programa& p, const std::string& mesa, const CambioInvitacion& c) {
  if (!p.Parte<InterruptoresServicios>().CamarasActivas) return;
  EnviaEventoCamaras(p, kEventoTextoLibre, "0", platform::CStr(c.Precio),
                     platform::CStr(c.Cantidad), platform::CStr(c.Punitario), c.TextoCamara,
                     p.Parte<SesionVenta>().NombreOperadorActual(), mesa, mesa,
                     p.Parte<AjustesPedidos>().CajaDefecto, kEtiquetaCamaraInvitacion);
}

// Writes the toggles in one transaction; its error reaches the caller with
// no line changed.
void InvitacionGraba(Programa& p, const std::string& mesa,
                     const std::vector<CambioInvitacion>& cambios) {
  EnTransaccionEditor(p, [&] {
    for (const CambioInvitacion& c : cambios) InvitacionEscribe(p, mesa, c);
  });
}

}  // namespace

bool LineaInvitada(Programa& p, const std::string& descripcion, double precio) {
  const std::string& invitacion = p.Parte<AjustesDocumentos>().TInvitacion;
  return platform::Left(descripcion, platform::Len(invitacion)) == invitacion && precio == 0;
}

void InvitarLinea(Programa& p) {
  DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  try {
    // The code "0" asks for nothing here, unlike the whole document's.
    const bool concedida = DameClaveAcceso(p, kClaveInvitacion) == "0" ||
                           ClaveOperacionConcedida(p, kClaveInvitacion, kPideClaveInvitacion);
    // Tested before the answer to the code is, so a line that may not be changed gives its notice
    // even when the code was refused.
    if (!LineaModificable(p)) {
      Avisa(p, kLineaImpresaNoModificable);
      return;
    }
    if (!concedida) return;
    const platform::Recordset rs = LeerLineaMesa(p, editor.Mesa, editor.CodigoInterno);
    const CambioInvitacion cambio = InvitacionConmutada(p, LineaGuardadaEditor(rs), true);
    InvitacionGraba(p, editor.Mesa, {cambio});
    // Reached only after the commit, so the editor does not show a toggle that was rolled back.
    editor.Producto = cambio.Descripcion;
    editor.PVP = platform::CStr(cambio.Precio);
    InvitacionCamara(p, editor.Mesa, cambio);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "InvitarLinea ", e);
  }
}

void InvitarTodo(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  try {
    if (!ClaveOperacionConcedida(p, kClaveInvitacion, kPideClaveInvitacion)) return;
    if (!PreguntaSiNo(p, kPreguntaInvitarTodo)) return;
    std::vector<CambioInvitacion> cambios;
    platform::Recordset rs = LeerLineasMesa(p, editor.Mesa);
    for (; !rs.Eof(); rs.MoveNext()) {
      if (!LineaModificable(p, editor.Mesa, rs["Nlinea"].AsText())) continue;
      // Each line turns on its own state: a table with two charged lines and one invited ends with
      // two invited and one charged. Toggles are gathered here and written once the walk is over.
      cambios.push_back(InvitacionConmutada(p, LineaGuardadaEditor(rs), false));
    }
    InvitacionGraba(p, editor.Mesa, cambios);
    for (const CambioInvitacion& c : cambios) InvitacionCamara(p, editor.Mesa, c);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "InvitarTodo ", e);
  }
}
