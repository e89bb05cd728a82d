#include "core/clave.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/programa.h"
#include "core/registro.h"
#include "core/teclado.h"
#include "core/ventanas.h"
#include "platform/regional_numbers.h"

namespace {

// The background of the keypad's design: red.
constexpr int32_t kFondoRojo = 255;

// The keys, 735 twips square, inside FrameCentrado: three columns of
// digits and a fourth of commands, under the title and the code.
constexpr int32_t kLado = kLadoTecla;
constexpr const int32_t (&kColumnas)[4] = kColumnasTeclado;

// What each typed character of a code is shown as.
constexpr char kPunto[] = "\u2022";

// The longest wait wrong codes impose, and the wrong codes in a row from
// which they impose one.
constexpr int64_t kEsperaMaximaMs = 60000;
constexpr int32_t kErroneasSinEspera = 2;

// Drops the last character (a whole UTF-8 sequence, should a reader have
// delivered one).
void QuitaUltimoCaracter(std::string& texto) {
  while (!texto.empty() && (static_cast<unsigned char>(texto.back()) & 0xC0) == 0x80) {
    texto.pop_back();
  }
  if (!texto.empty()) texto.pop_back();
}

}  // namespace

FrmClave::FrmClave(Programa& p) : platform::Form(p.Pantalla(), "FrmClave"), p_(p) {
  // Room below the frame for the title bar a viewer draws; in the middle
  // of the screen, whichever road asks for a code.
  Move(0, 0, 5040, 6240);
  SetStartUpPosition(kStartUpCenterScreen);
  SetBackColor(kFondoRojo);
  FrameCentrado.Move(240, 240, 4560, 5400);
  LblTitulo.SetCaption("Contraseña");
  LblTitulo.SetContainer(&FrameCentrado);
  LblTitulo.Move(120, 120, 4320, 975);
  txtCantidad.SetFontName("Arial");
  txtCantidad.SetContainer(&FrameCentrado);
  txtCantidad.Move(kColumnas[0], 1215, kColumnas[3] + kLado - kColumnas[0], 495);
  ColocaDigitosTeclado(FrameCentrado, Numeros);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    Numeros[i].Click = [this, i] {
      OlvidaRechazo();
      if (txtCantidad.SelLength() == 0) {
        txtCantidad.SetText(txtCantidad.Text() + std::to_string(i));
      } else {
        txtCantidad.SetText(std::to_string(i));
      }
    };
  }
  ColocaMandosTeclado(FrameCentrado, Aceptarr[0], Aceptarr[1], CmdSalir);
  Aceptarr[0].Click = [this] { AceptaClave(); };
  Aceptarr[1].Click = [this] {
    OlvidaRechazo();
    std::string texto = txtCantidad.Text();
    if (texto.empty()) return;
    QuitaUltimoCaracter(texto);
    txtCantidad.SetText(texto);
  };
  CmdSalir.Click = [this] { CancelaClave(); };
  txtCantidad.KeyPress = [this](int16_t& KeyAscii) {
    if (KeyAscii != kTeclaIntro && KeyAscii != kTeclaEscape) OlvidaRechazo();
    if (KeyAscii == kTeclaIntro) {
      KeyAscii = 0;
      AceptaClave();
    } else if (KeyAscii == kTeclaEscape) {
      KeyAscii = 0;
      CancelaClave();
    } else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' ||
                 KeyAscii == kTeclaBorrar)) {
      KeyAscii = 0;
    }
  };
  Timer1.SetInterval(250);
  Timer1.Timer = [this] { ParpadeaFondo(*this, ContadorParpadeo); };
}

void FrmClave::Form_Load() {
  EstadoNucleo& n = p_.Nucleo();
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  ContadorParpadeo = 0;
  prompt_ = n.TextoMensaje;
  LblTitulo.SetCaption(prompt_);
  sin_cancelar_ = n.ValorIntroducido == "1";
  if (sin_cancelar_) CmdSalir.SetVisible(false);
  txtCantidad.SetPasswordChar(n.TecladoMuestraDigitos ? "" : kPunto);
  n.TecladoMuestraDigitos = false;
  comprobacion_ = std::move(p_.Parte<DialogoClave>().siguiente);
  p_.Parte<DialogoClave>().siguiente = ComprobacionClave{};
  rechazo_dicho_ = false;
  const bool devuelta = !comprobacion_.tipo.empty() && comprobacion_.tipo == devuelta_;
  devuelta_.clear();
  // The input is read: from here on both values are this keypad's answer,
  // so nothing an earlier dialog left in them can pass for one.
  n.ValorIntroducido.clear();
  n.Cancelado = false;
  respondido_ = false;
  txtCantidad.SetText("");
  SeleccionaTodo();
  if (devuelta) Rechaza(TextoRechazo());
}

std::string FrmClave::TextoRechazo() {
  const int64_t espera = EsperaClave(p_, comprobacion_.tipo);
  return espera > 0 ? "Clave erronea. Espere " + std::to_string((espera + 999) / 1000) +
                          " s: demasiadas claves erroneas"
                    : std::string("Clave erronea");
}

void FrmClave::Form_Unload(int16_t& Cancel) {
  // Closed without its keys: no code was given.
  if (!respondido_) p_.Nucleo().Cancelado = true;
  platform::Form::Form_Unload(Cancel);
}

void FrmClave::MarcaOperadorTarjetas() { AceptaClave(); }

void FrmClave::AceptaClave() {
  const std::string texto = txtCantidad.Text();
  if (texto.empty() && sin_cancelar_) {
    CancelaClave();
    return;
  }
  const bool con_tipo = !comprobacion_.tipo.empty();
  const int64_t espera = con_tipo ? EsperaClave(p_, comprobacion_.tipo) : 0;
  if (espera > 0 && !texto.empty()) {
    Rechaza("Espere " + std::to_string((espera + 999) / 1000) + " s: demasiadas claves erroneas");
    return;
  }
  LblTitulo.SetCaption(prompt_);
  rechazo_dicho_ = false;
  if (!platform::IsNumeric(texto)) {
    SeleccionaTodo();
    return;
  }
  ClaveComprobada veredicto = ClaveComprobada::kCorrecta;
  if (comprobacion_.comprueba) veredicto = comprobacion_.comprueba(texto);
  if (con_tipo && comprobacion_.comprueba) {
    if (veredicto == ClaveComprobada::kCorrecta) AnotaClaveCorrecta(p_, comprobacion_.tipo);
    if (veredicto == ClaveComprobada::kErronea || veredicto == ClaveComprobada::kDevuelta) {
      AnotaClaveErronea(p_, comprobacion_.tipo);
    }
    if (veredicto == ClaveComprobada::kDevuelta) devuelta_ = comprobacion_.tipo;
  }
  if (veredicto == ClaveComprobada::kErronea) {
    Rechaza(TextoRechazo());
    return;
  }
  p_.Nucleo().ValorIntroducido = texto;
  p_.Nucleo().Cancelado = false;
  respondido_ = true;
  Unload();
}

void FrmClave::Rechaza(const std::string& texto) {
  LblTitulo.SetCaption(texto);
  rechazo_dicho_ = true;
  txtCantidad.SetText("");
}

void FrmClave::OlvidaRechazo() {
  if (!rechazo_dicho_) return;
  rechazo_dicho_ = false;
  LblTitulo.SetCaption(prompt_);
}

void FrmClave::CancelaClave() {
  p_.Nucleo().Cancelado = true;
  respondido_ = true;
  Unload();
}

void FrmClave::SeleccionaTodo() {
  txtCantidad.SetSelStart(0);
  txtCantidad.SetSelLength(static_cast<int32_t>(txtCantidad.Text().size()));
}

namespace {

// The wait a count of wrong codes in a row imposes from its last one.
int64_t EsperaTras(int32_t seguidas) {
  const int32_t sobran = seguidas - kErroneasSinEspera;
  if (sobran <= 0) return 0;
  return sobran > 7 ? kEsperaMaximaMs
                    : std::min<int64_t>(kEsperaMaximaMs, int64_t{1000} << (sobran - 1));
}

int64_t AhoraCivilMs(Programa& p) { return p.Reloj().Now().milliseconds(); }

}  // namespace

void AnotaClaveErronea(Programa& p, std::string_view tipo) {
  auto& todas = p.Nucleo().ClavesErroneas;
  auto it = todas.find(tipo);
  if (it == todas.end()) it = todas.emplace(std::string(tipo), EstadoNucleo::ErroresClave{}).first;
  EstadoNucleo::ErroresClave& e = it->second;
  ++e.seguidas;
  const int64_t espera = EsperaTras(e.seguidas);
  if (espera > 0) e.esperan_hasta = p.Reloj().MonotonicMs() + espera;
  const std::optional<CuentaClavesErroneas> cuenta =
      p.Parte<ClavesErroneasCompartidas>().Suma(std::string(tipo), AhoraCivilMs(p));
  if (!cuenta) e.fuera_de_cuenta = true;
  EscribeLog(p, "Clave erronea de " + std::string(tipo) + ": " +
                    std::to_string(cuenta ? cuenta->seguidas : e.seguidas) + " seguidas");
}

void AnotaClaveCorrecta(Programa& p, std::string_view tipo) {
  auto& todas = p.Nucleo().ClavesErroneas;
  auto it = todas.find(tipo);
  if (it != todas.end()) todas.erase(it);
  p.Parte<ClavesErroneasCompartidas>().Olvida(std::string(tipo));
}

int64_t EsperaClave(Programa& p, std::string_view tipo) {
  auto& todas = p.Nucleo().ClavesErroneas;
  auto it = todas.find(tipo);
  const int64_t ahora = p.Reloj().MonotonicMs();
  const int64_t propia =
      it == todas.end() ? 0 : std::max<int64_t>(0, it->second.esperan_hasta - ahora);
  const std::optional<CuentaClavesErroneas> cuenta =
      p.Parte<ClavesErroneasCompartidas>().Lee(std::string(tipo));
  if (!cuenta) return propia;
  const int64_t espera = EsperaTras(cuenta->seguidas);
  const int64_t pasado = AhoraCivilMs(p) - cuenta->ultima_ms;
  int64_t comun = espera - std::clamp<int64_t>(pasado, 0, espera);
  if (pasado < 0 && espera > 0) {
    // Given by a clock ahead of this one (another till's, or this one's
    // before it was set back): the wait runs from when this till first saw
    // that count, so no clock keeps a kind waiting for longer than its wait.
    if (it == todas.end()) {
      it = todas.emplace(std::string(tipo), EstadoNucleo::ErroresClave{}).first;
    }
    EstadoNucleo::ErroresClave& e = it->second;
    if (e.vista_seguidas != cuenta->seguidas || e.vista_ultima_ms != cuenta->ultima_ms) {
      e.vista_seguidas = cuenta->seguidas;
      e.vista_ultima_ms = cuenta->ultima_ms;
      e.vista_en = ahora;
    }
    comun = std::max<int64_t>(0, espera - (ahora - e.vista_en));
  }
  // Wrong codes the restaurant's count lacks still slow this till.
  return it != todas.end() && it->second.fuera_de_cuenta ? std::max(comun, propia) : comun;
}

void ArmaComprobacionClave(Programa& p, ComprobacionClave comprobacion) {
  p.Parte<DialogoClave>().siguiente = std::move(comprobacion);
}
