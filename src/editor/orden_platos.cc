/*
 * Moves the edited line to the course group picked in a modal dialog. The dialog answers through
 * shared state: the group in SesionVenta, and whether a row was picked in the ModificadoAlgo of
 * EstadoModificarLinea. The ModificadoAlgo of EstadoEditorLinea is another flag, set once the
 * change is committed.
 */
#include "editor/orden_platos.h"

#include <exception>
#include <string>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "dialogos/platos.h"
#include "editor/cambio_linea.h"
#include "editor/estado_editor.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"

void CambiarOrdenPlatos(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  SesionVenta& s = p.Parte<SesionVenta>();
  // A reference, so the test after the dialog sees what the dialog set.
  bool& elegido = p.Parte<EstadoModificarLinea>().ModificadoAlgo;
  const GrupoPlatos grupo = s.Grupo();
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = editor.Producto;
  n.ParametroDialogo = s.GrupoActual();
  // Only a row chosen this time counts.
  elegido = false;
  if (!ConRegistro(p, "CambiarOrdenPlatos ",
                   [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kCambioPlatos); })) {
    elegido = false;
  }
  if (elegido) {
    CambiosLineaMesa cambios;
    cambios.Grupo = s.GrupoActual();
    try {
      EnTransaccionEditor(p, [&] {
        ExigeLineaTocada(ModificarLineaMesa(p, editor.Mesa, cambios, editor.CodigoInterno),
                         editor.Mesa, editor.CodigoInterno);
      });
      p.Parte<EstadoEditorLinea>().ModificadoAlgo = true;
    } catch (const std::exception& e) {
      // Nothing changed, so nothing is to be told to the kitchen.
      elegido = false;
      FalloOperacionEditor(p, "CambiarOrdenPlatos ", e);
    }
  }
  // Must follow the write, which takes the chosen group from the session.
  s.EligeGrupo(grupo);
}
