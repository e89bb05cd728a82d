/*
 * Supplies the steps that the editor's deletions and changes have in common. Before the
 * transaction an operation can ask for a number and test the result against the till's limits;
 * inside it, the stock and log writers let errors through so that everything is undone together.
 * Kitchen notices come after the commit and turn a failure into a message, while
 * FalloOperacionEditor ends an operation that raised. Prompts and messages travel through the
 * shared EstadoNucleo fields, so a caller must copy an answer before the next prompt or message.
 */
#include "editor/cambio_linea.h"

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/registros_anulacion.h"
#include "data/sesion_venta.h"
#include "editor/estado_editor.h"
#include "entry/pasos_linea.h"
#include "keyboard/graba_linea.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/screen.h"

void MueveStockDia(Programa& p, double cantidad, const std::string& codigo) {
  if (!p.Parte<AjustesTarifasArticulos>().ControlStockDia) return;
  DE(p).Ejecuta(kModificaStockDia,
                {NumeroParametro(p, platform::CStr(cantidad)), platform::Variant(codigo)});
}

void GrabaCambioLinea(Programa& p, const std::string& cambio, bool impresa,
                      const std::string& en_cocina) {
  // The clock is read once, so date and time belong to the same instant even when midnight passes
  // during the call.
  const platform::DateTime ahora = p.Reloj().Now();
  // 30 December 1899 is day zero of OLE dates, so the value holds a time of day and no date.
  const platform::DateTime hora =
      platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), ahora.Second());
  GrabarAnulacion(p, p.Parte<SesionVenta>().NombreOperadorActual(), "1", "*** CAMBIO " + cambio,
                  ahora.DateOnly(), hora, impresa ? "-1" : "0", en_cocina, "000", " ", "0", "0",
                  "00", p.Parte<AjustesPedidos>().CajaDefecto);
}

bool PideNumeroEditor(Programa& p, const char* registro, const std::string& prompt,
                      const std::string& ofrecido, const std::string& modo) {
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = prompt;
  n.ValorIntroducido = ofrecido;
  n.ParametroDialogo = modo;
  n.Cancelado = false;
  AnfitrionDialogos& dialogos = p.Parte<AnfitrionDialogos>();
  // Without a keypad, or nobody to use it, the offered value is no answer.
  if (p.Pantalla().Unattended() || !dialogos.Existe(kDialogoTecladoNumerico) ||
      !ConRegistro(p, registro, [&] { dialogos.MuestraModal(kDialogoTecladoNumerico); })) {
    // An absent keypad, an unattended screen and a failed dialog all become a cancellation,
    // leaving callers a single case to test.
    n.Cancelado = true;
  }
  return !n.Cancelado;
}

void AvisoEditor(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}

bool RechazaCambioFueraDeLimites(Programa& p, const std::string& descripcion,
                                 const std::string& nlinea, double cantidad, double punitario,
                                 double importe) {
  std::string motivo = MotivoLinea(cantidad, punitario, importe);
  if (motivo.empty()) {
    const LineasMesaActual& lineas = p.Parte<SesionVenta>().LineasMesa;
    // Starts from the new amount and skips the edited line's old one, so that line counts once:
    // with lines of 10, 20 and 30, changing the 20 to 50 gives 50 + 10 + 30 = 90. Entry 0 of the
    // list is not added.
    double total = importe;
    for (size_t i = 1; i < lineas.size(); ++i) {
      if (lineas[i].Nlinea != nlinea) total += lineas[i].Precio;
    }
    motivo = MotivoImporte("Total de la mesa", total);
  }
  if (motivo.empty()) return false;
  const std::string texto = "No se cambia " + descripcion + ": " + motivo;
  EscribeLog(p, texto);
  AvisoEditor(p, texto);
  return true;
}

bool AvisoCocinaEditor(Programa& p, const char* registro, const std::string& que,
                       const std::function<void()>& aviso) {
  try {
    aviso();
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, registro + que + ": " + DescripcionError(e));
    // Trapped separately: an error from the message list would otherwise reach the caller and make
    // a committed change look failed.
    IgnoraError(
        [&] { AvisoEditor(p, "No se pudo avisar a cocina de " + que + ": " + MotivoLlano(e)); });
    return false;
  }
}

std::string LineaYLugar(const std::string& descripcion, const std::string& lugar) {
  return descripcion + " (" + lugar + ")";
}

void FalloOperacionEditor(Programa& p, const char* registro, const std::exception& e) {
  EscribeLog(p, registro + DescripcionError(e));
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  IgnoraError([&] {
    AvisoEditor(p, NumeroError(e) == platform::kNoCurrentRecord
                       ? std::string(kLineaBorradaPorOtro)
                       : "No se ha podido cambiar la línea: " + MotivoLlano(e));
  });
  // Has its own trap, so the editor is closed even when the message above could not be shown.
  IgnoraError([&] { CerrarEditorLinea(p); });
}
