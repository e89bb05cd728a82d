/*
 * Shows a card operation in a window, runs its exchange with the terminal and leaves the outcome
 * in the shared EstadoTarjeta. Form_Load presets a cancelled reply, fills the boxes and starts a
 * timer; its first tick runs EnviaTramaEmv and, after a complete reply, a second tick closes the
 * window. Three flags steer this: `enviando_` while the exchange runs, `parado_` once it must stop
 * and `respondido_` once a complete reply is on show. The keys go through Termina, which must not
 * close the window under a running exchange.
 */
#include "devices/frm_tarjetas_vuviz.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "devices/estado_dispositivos.h"
#include "devices/trama_emv.h"
#include "platform/regional.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAltoFila = 420;
constexpr int32_t kAnchoEtiqueta = 1920;
constexpr int32_t kAnchoCaja = 2640;
// The memo column starts after the label and box columns: one margin on the left and two between,
// so 4560 plus three margins.
constexpr int32_t kIzquierdaMemo = t::kMargen + kAnchoEtiqueta + kAnchoCaja + 2 * t::kMargen;
constexpr int32_t kAnchoMemo = 5160;
constexpr int32_t kAnchoForma = kIzquierdaMemo + kAnchoMemo + t::kMargen;
constexpr int32_t kTopTeclas = 6360;
constexpr int32_t kAltoTecla = 900;
// Measured from the keys' top, so moving or enlarging them resizes the window as well; the title
// bar's height is included.
constexpr int32_t kAltoForma = kTopTeclas + kAltoTecla + t::kMargen + t::kBarraTitulo;
// How long a reply stays on the window before it closes.
constexpr int32_t kMuestraRespuestaMs = 500;

// Form_Load selects by position, 0 for "V" and 1 for "D", so these two must stay first and in this
// order.
const char* const kOperaciones[] = {"V Venta", "D Devolución", "T Test saldo", "P Preautorización",
                                    "X Cancelación"};

// The reply's labels, by field 1 to 21.
const char* const kEtiquetas[] = {"Tipo operación :",
                                  "Nº comercio :",
                                  "TCod :",
                                  "Fecha :",
                                  "Hora :",
                                  "Resultado :",
                                  "Codigo resultado :",
                                  "Nº autorización :",
                                  "noppaytef :",
                                  "Importe :",
                                  "Nº tarjeta:",
                                  "Firma :",
                                  "Texto resultado :",
                                  "Modo autorización :",
                                  "Respuesta autorización :",
                                  "Modo entrada datos :",
                                  "Modo verificación usuario :",
                                  "HCP :",
                                  "Id aplicación :",
                                  "Etiq aplicación :",
                                  "Tipo tarjeta :"};

// CamposTarjeta may hold fewer fields than the window shows; a missing one reads as blank instead
// of going past the end.
std::string CampoOEnBlanco(const std::vector<std::string>& campos, size_t i) {
  return i < campos.size() ? campos[i] : std::string();
}

// The card number as the logs keep it: the last four digits.
std::string Enmascarada(const std::string& tarjeta) {
  // Trimmed first, so that trailing blanks do not take the place of the visible digits. Ten digits
  // such as 1234567890 become ******7890; four or fewer stay as they are.
  const std::string limpio = platform::Trim(tarjeta);
  if (limpio.size() <= 4) return limpio;
  return std::string(limpio.size() - 4, '*') + limpio.substr(limpio.size() - 4);
}

}  // namespace

Frm_TarjetasVuviz::Frm_TarjetasVuviz(Programa& p)
    : platform::Form(p.Pantalla(), kFrmTarjetasVuviz), p_(p) {
  t::Formulario(*this, kAnchoForma, kAltoForma, "Tarjetillas");
  struct Fila {
    platform::Label& etiqueta;
    platform::TextBox& caja;
    const char* texto;
    const char* defecto;
  };
  int32_t fila = 0;
  // The texts given here last only until Form_Load, which replaces every box with its operation
  // field, blank when that is missing.
  for (const Fila& f :
       {Fila{LblIP, eIP, "IP", "127.0.0.1"}, Fila{LblPuerto, ePuerto, "Puerto", "8888"},
        Fila{LblCodigoLector, eCodigoLector, "Código lector", "74200018"},
        Fila{LblImporte, eImporte, "Importe", "2560"},
        Fila{LblReferencia, eReferencia, "Referencia", "Factura nº"},
        Fila{LblTCod, eTCod, "TCOD", ""}}) {
    // Rows are 480 apart (420 plus a gap of 60), so after the six rows the operation list starts
    // at 2880 plus the margin.
    const int32_t top = t::kMargen + fila * (kAltoFila + 60);
    f.etiqueta.Move(t::kMargen, top, kAnchoEtiqueta, kAltoFila);
    f.etiqueta.SetCaption(f.texto);
    f.etiqueta.SetBackColor(t::kFondo);
    f.etiqueta.SetForeColor(t::kBlanco);
    t::Letra(f.etiqueta, 10, true);
    f.caja.Move(t::kMargen + kAnchoEtiqueta, top, kAnchoCaja, kAltoFila);
    f.caja.SetText(f.defecto);
    t::Letra(f.caja, 10, false);
    ++fila;
  }
  const int32_t top_lista = t::kMargen + fila * (kAltoFila + 60);
  LblTipoOperacion.Move(t::kMargen, top_lista, kAnchoEtiqueta, kAltoFila);
  LblTipoOperacion.SetCaption("Tipo operación");
  LblTipoOperacion.SetBackColor(t::kFondo);
  LblTipoOperacion.SetForeColor(t::kBlanco);
  t::Letra(LblTipoOperacion, 10, true);
  cTipoOperacion.Move(t::kMargen + kAnchoEtiqueta, top_lista, kAnchoCaja, 1500);
  t::Letra(cTipoOperacion, 10, false);
  for (const char* o : kOperaciones) cTipoOperacion.AddItem(o);
  mMemo.Move(kIzquierdaMemo, t::kMargen, kAnchoMemo, 4140);
  t::Letra(mMemo, 9, false);
  List1.Move(kIzquierdaMemo, t::kMargen + 4140 + t::kMargen, kAnchoMemo, 1860);
  t::Letra(List1, 9, false);
  Command1.Move(t::kMargen, kTopTeclas, 3600, kAltoTecla);
  Command1.SetCaption("Cancelar operación");
  btSalir.Move(kAnchoForma - t::kMargen - 2400, kTopTeclas, 2400, kAltoTecla);
  btSalir.SetCaption("Salir");
  for (platform::CommandButton* b : {&Command1, &btSalir}) t::Letra(*b, 12, true);
  TmrIntercambio.SetEnabled(false);
  TmrIntercambio.Timer = [this] {
    // Switched off before anything else, so each start gives a single tick: a repeated one during
    // the exchange, while window events run, would begin a second exchange.
    TmrIntercambio.SetEnabled(false);
    // The same timer serves both ends: before a reply its tick sends, after one it closes the
    // window.
    if (respondido_) {
      Unload();
    } else {
      EnviaTramaEmv();
    }
  };
  Command1.Click = [this] { Termina(); };
  btSalir.Click = [this] { Termina(); };
}

void Frm_TarjetasVuviz::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoTarjeta& t = p_.Parte<EstadoTarjeta>();
  // Nothing answered yet: a close now is a cancel.
  t.RespuestaTarjeta = RespuestaCancelada();
  // The flags are reset at each load, so a window opened again does not start out as stopped or
  // answered.
  enviando_ = false;
  parado_ = false;
  respondido_ = false;
  mMemo.Clear();
  List1.Clear();
  std::vector<std::string>& campos = t.CamposTarjeta;
  // Changed in the shared fields themselves, not just on the window, so later readers of the
  // operation also find a capital letter.
  if (campos.size() > 2) campos[2] = platform::UCase(campos[2]);
  const std::string letra = CampoOEnBlanco(campos, 2);
  // Any letter other than "D" is shown as a sale. This is display only: EnviaTramaEmv does not
  // pass the controls to the exchange.
  cTipoOperacion.SetListIndex(letra == "D" ? 1 : 0);
  eIP.SetText(CampoOEnBlanco(campos, 0));
  ePuerto.SetText(CampoOEnBlanco(campos, 1));
  eCodigoLector.SetText(CampoOEnBlanco(campos, 3));
  eImporte.SetText(CampoOEnBlanco(campos, 4));
  eReferencia.SetText(CampoOEnBlanco(campos, 5));
  eTCod.SetText(CampoOEnBlanco(campos, 6));
  // Sent once the window shows, so its keys can end the wait.
  TmrIntercambio.SetInterval(1);
  TmrIntercambio.SetEnabled(true);
}

void Frm_TarjetasVuviz::Form_Unload(int16_t& Cancel) {
  // Set before the base class acts, so an exchange still running finds it at its next look.
  parado_ = true;
  platform::Form::Form_Unload(Cancel);
}

void Frm_TarjetasVuviz::EnviaTramaEmv() {
  EstadoTarjeta& t = p_.Parte<EstadoTarjeta>();
  enviando_ = true;
  List1.AddItem("Voy a enviarr");
  // Returns only when the exchange has ended. The keys work meanwhile, and the lambda lets it see
  // `parado_` change.
  IntercambioTarjetaTcp(p_, t.Esperas, [this] { return parado_; });
  enviando_ = false;
  // The window may have been closed during the exchange; the controls must not be touched then.
  if (!HasWindow()) return;
  const std::vector<std::string>& r = t.RespuestaTarjeta;
  // A complete reply has 22 entries, field 0 and the 21 labelled ones. The loop below reads up to
  // index 21, so a shorter one is handled as a failure.
  if (parado_ || r.size() < 22) {
    if (!parado_) {
      List1.AddItem("winsock errorr");
      const std::string motivo = CampoOEnBlanco(r, 0);
      // Drops the three-character code but keeps the blank after it: "003 abc" is shown as "ERROR
      // abc".
      mMemo.AddItem("ERROR" + (motivo.size() > 3 ? motivo.substr(3) : motivo));
    }
    Unload();
    return;
  }
  List1.AddItem("enviado");
  List1.AddItem("LLegan datos");
  mMemo.AddItem("Enviado");
  mMemo.AddItem("RECIBIDO");
  for (size_t i = 1; i < 22; ++i) {
    // Labels count from 0 and fields from 1, hence the shift. Field 11 is the card number, the one
    // value masked on the window; RespuestaTarjeta keeps it whole.
    mMemo.AddItem(std::string(kEtiquetas[i - 1]) + (i == 11 ? Enmascarada(r[i]) : r[i]));
  }
  List1.AddItem("Recibiendo");
  // Must be set before the timer starts, or its tick would send the operation again instead of
  // closing.
  respondido_ = true;
  TmrIntercambio.SetInterval(kMuestraRespuestaMs);
  TmrIntercambio.SetEnabled(true);
}

void Frm_TarjetasVuviz::Termina() {
  // A complete reply is already recorded: closing early only shortens its display and must not
  // replace it with the cancelled one.
  if (respondido_) {
    Unload();
    return;
  }
  parado_ = true;
  p_.Parte<EstadoTarjeta>().RespuestaTarjeta = RespuestaCancelada();
  // A wait under way ends at its next look and closes the window then.
  if (!enviando_) Unload();
}
