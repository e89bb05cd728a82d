#include "core/fecha_hora.h"

#include <cstdio>
#include <string>

#include "core/clave.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "platform/regional_dates.h"

namespace {

// "HH:MM", two digits each.
std::string TextoHora(int hora, int minutos) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "%02d:%02d", hora, minutos);
  return texto;
}

// A whole number from 0 to maximo written only with digits; -1 otherwise.
int ParteHora(const std::string& texto, int maximo) {
  if (texto.empty() || texto.size() > 2) return -1;
  int valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return -1;
    valor = valor * 10 + (c - '0');
  }
  return valor <= maximo ? valor : -1;
}

}  // namespace

FRmCambioFechaHora::FRmCambioFechaHora(Programa& p)
    : platform::Form(p.Pantalla(), "FRmCambioFechaHora"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 6480, 4560);
  FrameCentrado.Move(240, 240, 6000, 3720);
  Label2.SetContainer(&FrameCentrado);
  Label2.Move(240, 240, 5520, 495);
  Label2.SetCaption("Selecciones nueva hora y día para los albaranes");
  dtPicker.SetContainer(&FrameCentrado);
  dtPicker.Move(240, 960, 3480, 615);
  dtPicker.SetFormat(platform::DTPicker::kCustom);
  dtPicker.SetCustomFormat("dddd dd MMMM");
  Label1.SetContainer(&FrameCentrado);
  Label1.Move(3960, 960, 1800, 615);
  Label1.SetCaption("8:00");
  Label1.SetFontSize(18);
  Command1.SetContainer(&FrameCentrado);
  Command1.Move(1920, 2160, 2160, 1095);
  Command1.SetCaption("Aceptar");
  Label1.Click = [this] { CambiaHora(); };
  Command1.Click = [this] {
    p_.Nucleo().ValorIntroducido =
        platform::FormatDate(dtPicker.Value(), "DD/MM/YYYY") + "#" + Label1.Caption();
    aceptado_ = true;
    Unload();
  };
}

void FRmCambioFechaHora::Form_Load() {
  p_.Nucleo().ValorIntroducido.clear();
  aceptado_ = false;
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  const platform::DateTime ahora = p_.Reloj().Now();
  Label1.SetCaption(platform::FormatDate(ahora, "HH:MM"));
  dtPicker.SetValue(ahora);
}

void FRmCambioFechaHora::Form_Unload(int16_t& Cancel) {
  // Closed otherwise, the last keypad entry must not pass for the answer.
  if (!aceptado_) p_.Nucleo().ValorIntroducido.clear();
  platform::Form::Form_Unload(Cancel);
}

void FRmCambioFechaHora::CambiaHora() {
  const std::string actual = Label1.Caption();
  const size_t dos_puntos = actual.find(':');
  const int hora = ParteHora(actual.substr(0, dos_puntos), 23);
  const int minutos =
      dos_puntos == std::string::npos ? -1 : ParteHora(actual.substr(dos_puntos + 1), 59);
  const int nueva_hora = PideParte("Hora", hora < 0 ? 0 : hora, 23);
  const int nuevos_minutos = PideParte("Minutos", minutos < 0 ? 0 : minutos, 59);
  Label1.SetCaption(TextoHora(nueva_hora, nuevos_minutos));
}

int FRmCambioFechaHora::PideParte(const char* prompt, int actual, int maximo) {
  EstadoNucleo& n = p_.Nucleo();
  n.TextoMensaje = prompt;
  // Empty: the keypad offers its cancel key ("1" would hide it).
  n.ValorIntroducido.clear();
  // An hour, not a code: its digits are shown.
  n.TecladoMuestraDigitos = true;
  p_.Parte<DialogoClave>().formulario->ShowModal();
  const int tecleado = n.Cancelado ? -1 : ParteHora(n.ValorIntroducido, maximo);
  // The keypad's answer is this dialog's business only.
  n.ValorIntroducido.clear();
  n.Cancelado = false;
  return tecleado < 0 ? actual : tecleado;
}
