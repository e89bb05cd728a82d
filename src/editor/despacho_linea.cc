#include "editor/despacho_linea.h"

#include <string>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa.h"
#include "data/usuarios.h"
#include "dialogos/listado_mesa.h"
#include "dialogos/platos.h"
#include "editor/bonos.h"
#include "editor/borrado_linea.h"
#include "editor/borrado_mesa.h"
#include "editor/cambio_linea.h"
#include "editor/cantidad_linea.h"
#include "editor/descuento_linea.h"
#include "editor/estado_editor.h"
#include "editor/frm_modificar_linea.h"
#include "editor/invitaciones.h"
#include "editor/menu_modificado.h"
#include "editor/orden_platos.h"
#include "editor/precio_linea.h"
#include "keyboard/clic_linea.h"
#include "kitchen/avisos_cambio.h"
#include "platform/screen.h"

namespace {

constexpr char kTextoErrorDespacho[] = "botonmodifica_Click ";
constexpr char kCalificadoresDespacho[] = "CALIFICADORES";

// A key's supervisor code: the operation key, the keypad's prompt, the
// failure text and whether a verified code lets printed lines change.
struct ClaveTecla {
  const char* clave;
  const char* prompt;
  const char* fallo;
  bool concede_borrado;
};
constexpr ClaveTecla kClaveBorrarLinea{"C_B_LINEA", "Introduzca la clave para Borrar Linea",
                                       kFalloBorrarLinea, true};
constexpr ClaveTecla kClaveCantidad{"C_M_CANT", "Introduzca la clave para modificar cantidad",
                                    kFalloCantidad, false};
constexpr ClaveTecla kClaveBorrarTodo{"C_B_LINEA", "Introduzca la clave para Borrar todo",
                                      kFalloBorrarTodo, true};
constexpr ClaveTecla kClaveDescuento{"DESCUENTO", "Introduzca la clave para DESCUENTO",
                                     kFalloDescuento, true};

// PermiteBorrado as it was before a key's code, whatever way the key ends.
class PermiteBorradoDespacho {
 public:
  explicit PermiteBorradoDespacho(Programa& p)
      : venta_(p.Parte<AjustesVenta>()), antes_(venta_.PermiteBorrado) {}
  ~PermiteBorradoDespacho() { venta_.PermiteBorrado = antes_; }
  PermiteBorradoDespacho(const PermiteBorradoDespacho&) = delete;
  PermiteBorradoDespacho& operator=(const PermiteBorradoDespacho&) = delete;

 private:
  AjustesVenta& venta_;
  const bool antes_;
};

// The access-code step of a key guarded while `activa`: true when the
// operation may run; a refusal is logged and closes the editor.
bool ClaveDespachoConcedida(Programa& p, bool activa, const ClaveTecla& tecla) {
  if (!activa) return true;
  // Looked up at every press: a code stored later is asked for.
  if (DameClaveAcceso(p, tecla.clave).empty()) return true;
  EstadoNucleo& n = p.Nucleo();
  PideClave(p, tecla.prompt, ComprobacionAcceso(p, tecla.clave));
  const std::string codigo = n.ValorIntroducido;
  n.ValorIntroducido.clear();
  if (!n.Cancelado && VerificaClaveAcceso(p, tecla.clave, codigo)) {
    if (tecla.concede_borrado) p.Parte<AjustesVenta>().PermiteBorrado = true;
    return true;
  }
  EscribeLog(p, tecla.fallo);
  CerrarEditorLinea(p);
  return false;
}

void PunteroDespacho(Programa& p, int16_t puntero) { p.Pantalla().SetMousePointer(puntero); }

// The caption of the editor's key, "" when the editor is not loaded.
std::string RotuloDespacho(Programa& p, int16_t b) {
  auto* frm = dynamic_cast<FrmModificarLinea*>(p.Pantalla().FindForm(kEditorLinea));
  if (frm == nullptr || !frm->HasWindow()) return "";
  return frm->botonmodifica[b].Caption();
}

// One of the forms the keys hand over to, shown modally. A form the
// program does not have, or one that fails, is logged; the key goes on.
void FormularioDespacho(Programa& p, const std::string& nombre) {
  ConRegistro(p, kTextoErrorDespacho, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(nombre); });
}

// Whether the form just shown changed the line: the course form keeps its
// flag in the dialogs' folder, the editor's own forms in the editor's.
// Both are cleared before such a form is shown.
void OlvidaModificadoDespacho(Programa& p) {
  p.Parte<EstadoEditorLinea>().ModificadoAlgo = false;
  p.Parte<EstadoModificarLinea>().ModificadoAlgo = false;
}
bool ModificadoDespacho(Programa& p) {
  return p.Parte<EstadoEditorLinea>().ModificadoAlgo ||
         p.Parte<EstadoModificarLinea>().ModificadoAlgo;
}

// Runs the operation of a key guarded by `tecla` while `activa`, with the
// hourglass on while it works; PermiteBorrado is as it was afterwards.
template <class F>
void ConClaveDespacho(Programa& p, bool activa, const ClaveTecla& tecla, F operacion) {
  PermiteBorradoDespacho permite(p);
  if (!ClaveDespachoConcedida(p, activa, tecla)) {
    PunteroDespacho(p, platform::kPointerDefault);
    return;
  }
  PunteroDespacho(p, platform::kPointerHourglass);
  operacion(p);
  PunteroDespacho(p, platform::kPointerDefault);
}

void BorrarTodoDespacho(Programa& p) {
  if (RotuloDespacho(p, 3) == kRotuloPararTiempo) {
    const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
    MarcarLineaTipoO(p, editor.Mesa, editor.CodigoInterno);
    CerrarEditorLinea(p);
    return;
  }
  const bool con_clave = p.Parte<AjustesVenta>().ClaveBorraLinea;
  if (!con_clave && !PreguntaSiNo(p, "¿Desea borrar todo?")) return;
  ConClaveDespacho(p, con_clave, kClaveBorrarTodo, BorrarTodoMesa);
}

// The kitchen hears of a line a form of the editor changed; the change is
// in the store already, so a notice that fails is reported and undoes
// nothing.
void AvisaModificadaDespacho(Programa& p) {
  if (!ModificadoDespacho(p)) return;
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  AvisoCocinaEditor(p, kTextoErrorDespacho, LineaYLugar(d.Producto, d.AuxCocina),
                    [&] { ModificarLineaLugarPreparacion(p); });
}

void DescriptoresDespacho(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  OlvidaModificadoDespacho(p);
  n.ValorIntroducido = p.Parte<DatosModificarLinea>().CodigoInterno;
  FormularioDespacho(p, "FrmDescriptores");
  AvisaModificadaDespacho(p);
  n.ValorIntroducido = kCalificadoresDespacho;
  CerrarEditorLinea(p);
}

void OrdenPlatosDespacho(Programa& p) {
  OlvidaModificadoDespacho(p);
  CambiarOrdenPlatos(p);
  AvisaModificadaDespacho(p);
  CerrarEditorLinea(p);
}

void InvitarTodoOMenuDespacho(Programa& p) {
  if (RotuloDespacho(p, 7) == kRotuloModificaMenu) {
    // The menu edit closes the editor itself, whatever happens.
    EditarMenuLinea(p);
    return;
  }
  InvitarTodo(p);
  CerrarEditorLinea(p);
}

// "Ver Documento": the document list gets the table's operator; no road
// of this program shows it.
void ListadoMesaDespacho(Programa& p) {
  DatosListadoMesa& listado = p.Parte<DatosListadoMesa>();
  listado.listadomesa = true;
  listado.MiCamareroActual = p.Parte<DatosModificarLinea>().AuxCamareroAperturaMesa;
  CerrarEditorLinea(p);
}

void Despacha(Programa& p, int16_t b) {
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  switch (b) {
    case 0:
      ConClaveDespacho(p, venta.ClaveBorraLinea, kClaveBorrarLinea, BorrarLineaEditada);
      return;
    case 1:
      CambiarPrecioLinea(p);
      return;
    case 2: {
      // A verified quantity code lets no printed line change.
      if (!ClaveDespachoConcedida(p, venta.ClaveModificaCant, kClaveCantidad)) return;
      CambiarCantidadLinea(p);
      return;
    }
    case 3:
      BorrarTodoDespacho(p);
      return;
    case 4:
      DescriptoresDespacho(p);
      return;
    case 5:
      OrdenPlatosDespacho(p);
      return;
    case 6:
      InvitarLinea(p);
      CerrarEditorLinea(p);
      return;
    case 7:
      InvitarTodoOMenuDespacho(p);
      return;
    case 8:
      ListadoMesaDespacho(p);
      return;
    case 9:
      AbreBuscaCodigoBono(p);
      CerrarEditorLinea(p);
      return;
    case 10:
      ConClaveDespacho(p, venta.ClaveDescuento, kClaveDescuento, AplicarDescuentoLinea);
      return;
    case 11:
      MostrarSiguientesPlatos(p);
      CerrarEditorLinea(p);
      return;
    case 12:
      FormularioDespacho(p, "FrmReclamarPlatos");
      CerrarEditorLinea(p);
      return;
    default:
      return;
  }
}

}  // namespace

void MostrarSiguientesPlatos(Programa& p) { FormularioDespacho(p, "FrmSiguientesPlatos"); }

void botonmodifica_Click(Programa& p, int16_t Index) {
  if (Index < 0 || Index >= FrmModificarLinea::kBotones) return;
  if (ConRegistro(p, kTextoErrorDespacho, [&] { Despacha(p, Index); })) return;
  IgnoraError([&] { PunteroDespacho(p, platform::kPointerDefault); });
  IgnoraError([&] { CerrarEditorLinea(p); });
}
