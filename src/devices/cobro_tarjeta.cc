/*
 * Charges and refunds cards by two roads. The direct one fills the terminal's fields, shows a
 * modal dialog, judges the reply left in EstadoTarjeta and records the operation before returning
 * "OK" or "FALLO". The pinpad one exchanges request files in a folder: the request is prepared
 * before the sale's commit, then handed over after it or discarded on a rollback, and a start-up
 * pass settles those left prepared. Payments already approved for a cancelled sale can stand in
 * for a request: they are chosen first, taken while preparing, and remembered per document in
 * PagadosConAprobacion until the handover or the discard.
 */
#include "devices/cobro_tarjeta.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "devices/ajustes_tarjeta.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/recibo_tarjeta.h"
#include "devices/registro_tarjeta.h"
#include "platform/durable_file.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"

namespace {

// Gives cents only when the text carries two decimals: "12,35" becomes "1235", but "12,5" would
// become "125". A minus sign is kept.
std::string SinSeparadores(const std::string& importe) {
  std::string centimos;
  for (char c : importe) {
    if (c != ',' && c != '.') centimos += c;
  }
  return centimos;
}

// Tests the text before converting it, so a blank or non-numeric field of a reply counts as 0 in
// the comparisons.
double ImporteDeTexto(const std::string& texto) {
  const std::string limpio = platform::Trim(texto);
  return limpio.empty() || !platform::IsNumeric(limpio) ? 0 : platform::CDbl(limpio);
}

// Whether the reply in hand accepted the operation. An accepted reply for
// another operation or amount than asked is accepted all the same: the
// terminal has moved that money, and only a record of it lets the till
// square up; the log tells what was asked.
bool Aceptada(Programa& p, const std::string& letra, const std::string& centimos) {
  const std::vector<std::string>& r = p.Parte<EstadoTarjeta>().RespuestaTarjeta;
  if (CodigoResultadoTarjeta(p) != "000") return false;
  // The size test comes first, so that fields 1 and 10 are read only when they exist. A short
  // reply still enters the branch, which is why the log line checks the size again for each field.
  if (r.size() < 22 || platform::UCase(platform::Trim(r[1])) != letra ||
      ImporteDeTexto(r[10]) != ImporteDeTexto(centimos)) {
    EscribeLog(p, "Respuesta del terminal que no es la pedida: " + letra + " " + centimos +
                      " aceptada " + (r.size() > 1 ? platform::Trim(r[1]) : std::string()) + " " +
                      (r.size() > 10 ? platform::Trim(r[10]) : std::string()));
  }
  return true;
}

// Runs one operation from start to end; the letter is "V" for a sale and "D" for a refund, and it
// also decides how the result is recorded. A refusal leaves no sale or movement record.
std::string OperacionTcp(Programa& p, const std::string& letra, const std::string& importe,
                         const std::string& referencia, const std::string& documento) {
  const std::string centimos = SinSeparadores(importe);
  // The terminal's address, port and codes only from the settings file:
  // a pinpad result read since may have put others in CamposTarjeta.
  CargaAjustesTarjeta(p);
  std::vector<std::string>& campos = p.Parte<EstadoTarjeta>().CamposTarjeta;
  // Set after the settings are loaded, so that the load cannot overwrite the letter, the cents or
  // the reference of this operation.
  campos[2] = letra;
  campos[4] = centimos;
  campos[5] = referencia;
  p.Parte<AnfitrionDialogos>().MuestraModal(kFrmTarjetasVuviz);
  EstadoNucleo& n = p.Nucleo();
  // Evaluated once and kept: Aceptada may write a log line, which a second call would repeat.
  const bool aceptada = Aceptada(p, letra, centimos);
  n.TipoMensaje = 1;
  n.TextoMensaje = aceptada ? "" : TextoFalloTarjeta(p);
  if (!aceptada) {
    ImprimeFalloTarjeta(p);
    if (letra == "V") AgregaMensajeLista(p);
    return "FALLO";
  }
  GrabaVentaTarjeta(p, referencia, documento);
  if (letra == "V") {
    SesionVenta& s = p.Parte<SesionVenta>();
    std::string& titular = p.Parte<DocumentoImpresion>().NombreTitularTarjeta;
    s.PagoTarjetaSinClienteVacio();
    // titular is a reference, so the blank is stored in DocumentoImpresion and not just passed to
    // the movement below.
    if (titular.empty()) titular = " ";
    GrabaMovimientoTarjeta(p, s.ClienteMesa(), "VENTA PAY", ImporteDeTexto(importe), titular,
                           documento);
  } else {
    GrabaMovimientoTarjeta(p, "0", "DEVOLUCION PAY", ImporteDeTexto(importe), "", documento);
  }
  ImprimeReciboTarjeta(p);
  return "OK";
}

}  // namespace

namespace {

const std::string& CarpetaPinpad(Programa& p) { return p.Parte<AjustesDispositivos>().TarjetaRuta; }

std::string PeticionPinpad(Programa& p, const std::string& documento) {
  return RutaEn(CarpetaPinpad(p), "V" + documento + ".txt");
}

// The request's line for an amount (12,5 gives 1250); none for 0.
std::vector<std::string> CentimosPinpad(const std::vector<std::string>& importes) {
  std::vector<std::string> centimos;
  for (const std::string& importe : importes) {
    const double valor = platform::CDbl(importe);
    // This exact text is also what held approvals and paid parts are compared with, so amounts
    // must go through this same conversion to match. Order and repeats are kept: "10", "0", "10"
    // gives "1000", "1000".
    if (valor != 0) centimos.push_back(platform::CStr(valor * 100));
  }
  return centimos;
}

// Whether every line of a prepared request is one of the card parts of
// the document's recorded sale, still standing: the request of that very
// sale, not of one whose commit never came (its number then given to
// another) nor of one undone since. Database errors reach the caller.
bool DeSuVenta(Programa& p, const std::string& documento,
               const std::vector<std::string>& centimos) {
  const std::vector<double> partes = PartesVentaVigente(p, documento, EsPagoTarjeta);
  if (centimos.empty()) return false;
  for (const std::string& c : centimos) {
    bool hay = false;
    // Both sides are rounded to whole cents, so binary fractions in an amount such as 12,35 cannot
    // make equal amounts differ. The sale may have more card parts than the request has lines,
    // because parts paid with a held approval are never requested.
    for (double parte : partes) hay |= std::llround(parte * 100) == std::llround(platform::CDbl(c));
    if (!hay) return false;
  }
  return true;
}

}  // namespace

// For each non-zero amount, offers the table's held approvals of that amount one by one until the
// waiter accepts one. Nothing is taken here: PreparaCobroPinpad does that with the returned list.
std::vector<AprobacionRetenida> EligeAprobacionesRetenidas(
    Programa& p, const std::string& mesa, const std::vector<std::string>& importes) {
  std::vector<AprobacionRetenida> elegidas;
  // Only a waiter can say whether the held payment was refunded: with
  // nobody at the screen the terminal is asked, as on every other road.
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo || p.Pantalla().Unattended()) {
    return elegidas;
  }
  for (const std::string& c : CentimosPinpad(importes)) {
    for (const AprobacionRetenida& a : AprobacionesRetenidas(p, mesa, c)) {
      // Two parts of the same amount get the same candidates, since a chosen approval is still
      // held at this point. Comparing linea keeps one approval from paying both.
      if (std::any_of(elegidas.begin(), elegidas.end(),
                      [&](const AprobacionRetenida& e) { return e.linea == a.linea; })) {
        continue;
      }
      const std::string importe = TextoImporteTarjeta(p, c);
      if (PreguntaSiNoExplicada(
              p, "¿Cobrar con el pago ya aprobado del Doc " + a.documento + " (" + importe + ")?",
              "No si lo devolvió en el terminal")) {
        elegidas.push_back(a);
        break;
      }
      // A "no" means the waiter already refunded it on the terminal, so the approval is given back
      // and the next candidate is offered. The log line is written only when that succeeds.
      if (DevuelveAprobacionRetenida(p, a)) {
        EscribeLog(p, "Pago con tarjeta del Doc " + a.documento +
                          " aprobado tras su anulacion devuelto en el terminal: " + importe);
      }
    }
  }
  return elegidas;
}

// Moves out of elegidas one approval per matching amount and leaves the rest for later calls. With
// approvals of 1000, 1000 and 500 and the amount "10", the first 1000 is returned and the other
// two stay.
std::vector<AprobacionRetenida> ApartaAprobaciones(std::vector<AprobacionRetenida>& elegidas,
                                                   const std::vector<std::string>& importes) {
  std::vector<AprobacionRetenida> apartadas;
  for (const std::string& c : CentimosPinpad(importes)) {
    const auto a = std::find_if(elegidas.begin(), elegidas.end(),
                                [&](const AprobacionRetenida& e) { return e.centimos == c; });
    if (a == elegidas.end()) continue;
    apartadas.push_back(*a);
    elegidas.erase(a);
  }
  return apartadas;
}

// Splits the amounts between held approvals and a request to the terminal, and throws when that
// request cannot be written, so the caller must not go on to commit. elegidas is a copy, so using
// it up here leaves the caller's list alone.
void PreparaCobroPinpad(Programa& p, const std::vector<std::string>& importes,
                        const std::string& documento, std::vector<AprobacionRetenida> elegidas) {
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) return;
  std::vector<std::string> centimos = CentimosPinpad(importes);
  // A card the terminal approved for this table's sale after that sale was
  // cancelled pays the same amount here when the waiter said so: the
  // terminal is not asked again.
  std::vector<std::pair<std::string, std::string>>& pagados =
      p.Parte<EstadoTarjeta>().PagadosConAprobacion[documento];
  // Drops what an earlier attempt with the same document number may have left, which would
  // otherwise pass for payments of this sale.
  pagados.clear();
  std::vector<std::string> pedir;
  for (const std::string& c : centimos) {
    const auto elegida = std::find_if(elegidas.begin(), elegidas.end(),
                                      [&](const AprobacionRetenida& a) { return a.centimos == c; });
    if (elegida == elegidas.end()) {
      pedir.push_back(c);
      continue;
    }
    const AprobacionRetenida a = *elegida;
    elegidas.erase(elegida);
    // The approval may have gone since the waiter chose it; the amount is then asked of the
    // terminal like one without an approval.
    if (!TomaAprobacionRetenida(p, documento, a)) {
      EscribeLog(p, "El pago aprobado del Doc " + a.documento + " ya no esta retenido: el Doc " +
                        documento + " se pide al terminal");
      pedir.push_back(c);
      continue;
    }
    // Keeps the cents with the document that was approved, so that EntregaCobroPinpad can skip
    // this part and name its origin in the message.
    pagados.emplace_back(c, a.documento);
    GrabaCobroManualDocumento(p, documento, platform::CStr(platform::CDbl(c) / 100), "0", false, 0,
                              -1, "");
  }
  if (pedir.empty()) return;
  AseguraCarpeta(p, CarpetaPinpad(p));
  if (!PreparaPeticion(p, PeticionPinpad(p, documento), pedir)) {
    EscribeLog(p, "PreparaCobroPinpad " + PeticionPinpad(p, documento));
    throw ErrorLlano(platform::kPathFileAccessError,
                     "No se puede preparar el cobro con tarjeta del Doc " + documento);
  }
}

// Call it after the commit with the same amounts that were prepared. False means that a step
// failed; exceptions are logged and do not reach the caller, whose sale is already recorded.
bool EntregaCobroPinpad(Programa& p, const std::vector<std::string>& importes,
                        const std::string& documento) {
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) return true;
  try {
    EstadoTarjeta& t = p.Parte<EstadoTarjeta>();
    std::vector<std::pair<std::string, std::string>> pagados;
    if (const auto it = t.PagadosConAprobacion.find(documento);
        it != t.PagadosConAprobacion.end()) {
      // Moved out and erased from the shared map, so a second call for this document cannot count
      // the same approvals again.
      pagados = std::move(it->second);
      t.PagadosConAprobacion.erase(it);
    }
    EstadoNucleo& n = p.Nucleo();
    std::vector<std::string> centimos;
    for (const std::string& importe : importes) {
      const std::vector<std::string> c = CentimosPinpad({importe});
      // c holds one line, or none for an amount of 0, which therefore never matches a paid part.
      const auto pagado = c.empty()
                              ? pagados.end()
                              : std::find_if(pagados.begin(), pagados.end(),
                                             [&](const auto& par) { return par.first == c[0]; });
      if (pagado != pagados.end()) {
        n.TextoMensaje = "Cobro con tarjeta del Doc " + documento +
                         " con el pago aprobado del Doc " + pagado->second + ": " +
                         TextoImporteTarjeta(p, pagado->first);
        AgregaMensajeLista(p);
        EscribeLog(p, n.TextoMensaje);
        // Used up by this part, so two parts of 1000 need two approvals of 1000 to be skipped.
        pagados.erase(pagado);
        continue;
      }
      n.TextoMensaje = "Enviando datos al pinpad..." + importe;
      AgregaMensajeLista(p);
      EscribeLog(p, "Enviando datos al pinpad..." + importe);
      if (platform::CDbl(importe) < 0) {
        EscribeLog(p, "Pasamos importe negativo a la tarjeta. Raro raro");
        EscribeLog(p, documento);
      }
      centimos.insert(centimos.end(), c.begin(), c.end());
    }
    // Nothing asked of the terminal: no answer to await.
    if (centimos.empty() && !CentimosPinpad(importes).empty()) return true;
    // The answer is awaited before the terminal can give it: a restart
    // that finds the request finds the document listed.
    AnotaDocumentoTratado(p, documento);
    // Reached with no lines only when there was no non-zero amount: the document is listed, but
    // there is no request to hand over.
    if (centimos.empty()) return true;
    std::vector<std::string>& pedidos = t.Pedidos[documento];
    // Appended, not replaced, so amounts already asked for this document stay on record.
    pedidos.insert(pedidos.end(), centimos.begin(), centimos.end());
    if (EntregaPeticionPreparada(p, PeticionPinpad(p, documento))) return true;
    // Prepared on the disk still: the next start hands it over.
    EscribeLog(p, "EnviaCobroPinpad no entregado " + PeticionPinpad(p, documento));
    return false;
  } catch (const std::exception& e) {
    EscribeLog(p, "EnviaCobroPinpad " + DescripcionError(e));
    return false;
  }
}

void DescartaCobroPinpad(Programa& p, const std::string& documento) {
  // What the rollback took back pays nothing.
  p.Parte<EstadoTarjeta>().PagadosConAprobacion.erase(documento);
  DescartaPeticionPreparada(p, PeticionPinpad(p, documento));
}

// Does both steps with no commit between them, turning the exception of the first into a logged
// false.
bool EnviaCobroPinpad(Programa& p, const std::string& importe, const std::string& documento) {
  try {
    PreparaCobroPinpad(p, {importe}, documento);
  } catch (const std::exception& e) {
    EscribeLog(p, "EnviaCobroPinpad " + DescripcionError(e));
    return false;
  }
  return EntregaCobroPinpad(p, {importe}, documento);
}

// For each request left prepared, checks it against the recorded sale and then either hands it
// over or discards it, so a stop between the commit and the handover does not lose the charge.
void EntregaCobrosPinpadPreparados(Programa& p) {
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) return;
  // Hidden files of writers killed before their rename.
  IgnoraError([&] { platform::RemoveStaleTemporaries(p.Rutas().ToHost(CarpetaPinpad(p))); });
  for (const std::string& nombre : PeticionesPreparadas(p, CarpetaPinpad(p))) {
    const std::string ruta = RutaEn(CarpetaPinpad(p), nombre);
    const size_t punto = nombre.rfind('.');
    // The name must have a leading letter, a document and an extension: "V12.txt" has its dot at 3
    // and gives "12", while "V.txt" is skipped and stays where it is.
    if (nombre.size() < 2 || punto == std::string::npos || punto < 2) continue;
    const std::string documento = nombre.substr(1, punto - 1);
    const std::vector<std::string> centimos = LineasPeticionPreparada(p, ruta);
    bool de_su_venta = false;
    IgnoraError([&] { de_su_venta = DeSuVenta(p, documento, centimos); });
    if (!de_su_venta) {
      EscribeLog(p, "Cobro con tarjeta del Doc " + documento + " sin venta grabada: no se envia");
      DescartaPeticionPreparada(p, ruta);
      continue;
    }
    // The document may have been listed before the stop, as EntregaCobroPinpad lists it ahead of
    // the handover; the check avoids listing it twice.
    if (!EstaDocumentoTratado(p, documento)) AnotaDocumentoTratado(p, documento);
    std::vector<std::string>& pedidos = p.Parte<EstadoTarjeta>().Pedidos[documento];
    pedidos.insert(pedidos.end(), centimos.begin(), centimos.end());
    // When this fails the prepared file stays, and the next start tries again.
    const bool entregado = EntregaPeticionPreparada(p, ruta);
    EscribeLog(p, "Cobro con tarjeta del Doc " + documento +
                      (entregado ? " enviado al arrancar" : " no entregado al arrancar"));
  }
}

// Returns once the dialog has closed and the outcome is recorded, unlike the pinpad road, which
// leaves a request and does not wait for the answer.
std::string VentaTarjetaTcp(Programa& p, const std::string& importe, const std::string& referencia,
                            const std::string& documento) {
  return OperacionTcp(p, "V", importe, referencia, documento);
}

std::string DevolucionTarjetaTcp(Programa& p, const std::string& importe,
                                 const std::string& referencia, const std::string& documento) {
  return OperacionTcp(p, "D", importe, referencia, documento);
}
