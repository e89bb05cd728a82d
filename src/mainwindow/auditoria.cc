/*
 * Writes the audit rows of sensitive till actions through one shared routine. The public functions
 * choose the description, marker, amount and failure text; GrabaFila adds clock, operator and
 * till. A standard exception while writing becomes a log line and a list message, so the action
 * being audited can carry on.
 */
#include "mainwindow/auditoria.h"

#include <exception>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/registros_anulacion.h"
#include "data/sesion_venta.h"
#include "platform/datetime.h"
#include "platform/regional_text.h"
#include "platform/screen.h"

namespace {

using platform::DateTime;

// The longest description the two document cancellations keep.
constexpr int kLargoDescripcionDoc = 75;

constexpr char kFalloAnulaciones[] = "Fallo al guardar Anulaciones";
// Shared by the drawer opening, the refused cancellation and the row of a document action.
constexpr char kFalloApertura[] = "Fallo al guardar apertura cajon";
constexpr char kFalloDesactiva[] = "Fallo al guardar desactiva cajon";
constexpr char kFalloCierre[] = "Fallo al guardar cerrar cajon";

// The blank marker of the rows that name no document part.
constexpr char kSinMarca[] = " ";

void GrabaFila(Programa& p, const std::string& descripcion, const std::string& marca,
               const std::string& importe, const char* texto_fallo) {
  try {
    // Read once, so that the date and the time of a row belong to the same instant, even at
    // midnight.
    const DateTime ahora = p.Reloj().Now();
    // Day zero of OLE Automation dates: the value carries a time alone, 18:45:10 being held as
    // 1899-12-30 18:45:10.
    const DateTime hora =
        DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), ahora.Second());
    GrabarAnulacion(p, p.Parte<SesionVenta>().NombreOperadorActual(), "1", descripcion,
                    ahora.DateOnly(), hora, "-1", "-1", "000", marca, importe, "0", "00",
                    p.Parte<AjustesPedidos>().CajaDefecto);
  } catch (const std::exception& e) {
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    // Logged before the list is tried, so the failure leaves a trace even if the list fails too.
    EscribeLog(p, std::string(texto_fallo) + " " + DescripcionError(e));
    p.Nucleo().TextoMensaje = std::string(texto_fallo) + "\r" + MotivoLlano(e);
    // The till goes on even when the list cannot take the notice.
    IgnoraError([&] { AgregaMensajeLista(p); });
  }
}

}  // namespace

// Only the text is cut: one of 80 characters loses its last five without notice.
void GrabaAnulaLineaDoc(Programa& p, const std::string& texto, const std::string& importe) {
  GrabaFila(p, platform::Left(texto, kLargoDescripcionDoc), "*** ANULA LINEA DOC", importe,
            kFalloAnulaciones);
}

void GrabaAnulaDoc(Programa& p, const std::string& texto, const std::string& importe) {
  GrabaFila(p, platform::Left(texto, kLargoDescripcionDoc), "*** ANULA DOC", importe,
            kFalloAnulaciones);
}

void GrabaIntentoAnulacion(Programa& p, const std::string& texto) {
  GrabaFila(p, "*** Intento anulacion sin validar cajon " + texto, kSinMarca, "0", kFalloApertura);
}

// The arguments come in the reverse of their printed order, and no space is added between them:
// asunto "A12" with etiqueta "Repite doc " gives "Repite doc A12".
void GrabaAuditoria(Programa& p, const std::string& asunto, const std::string& etiqueta) {
  GrabaFila(p, etiqueta + asunto, kSinMarca, "0", kFalloApertura);
}

void GrabaAperturaCajon(Programa& p) {
  GrabaFila(p, "*** Apertura cajon", kSinMarca, "0", kFalloApertura);
}

void GrabaDesactivaControlCajon(Programa& p) {
  GrabaFila(p, "*** DESACTIVA CONTROL cajon", kSinMarca, "0", kFalloDesactiva);
}

void GrabaCierreCajon(Programa& p) {
  GrabaFila(p, "*** Cerrado cajon", kSinMarca, "0", kFalloCierre);
}
