/*
 * Takes an operator's number from a touch keypad and checks it against the operators cache.
 * OperadorActivo is the single test of a code: MuestraNombre runs it at each change of the text to
 * preview the name, and Acepta runs it again before answering, so the preview and the answer
 * follow the same rule. The result travels in ValorIntroducido and Cancelado of the core state,
 * which the load presets and the closing keys settle before Unload.
 */
#include "dialogos/operador_teclado.h"

#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/teclado.h"
#include "core/ventanas.h"
#include "data/sesion_venta.h"
#include "platform/regional_text.h"
#include "salesrules/mesas_camareros.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAvisoCodigo = 0x0000FF;
constexpr int32_t kNombreCodigo = 0x008000;

bool SoloCifrasCodigo(const std::string& texto) {
  if (texto.empty()) return false;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

const RegistroCamarero* OperadorActivo(Programa& p, const std::string& codigo) {
  // These two tests keep std::stoul from throwing: signs, blanks and empty text are refused, and
  // five digits give at most 99999. Leading zeros pass, so "007" looks up entry 7.
  if (!SoloCifrasCodigo(codigo) || codigo.size() > 5) return nullptr;
  const std::vector<RegistroCamarero>& cache = p.Parte<CamarerosMemoria>().CamarerosPorCodigo;
  const size_t i = std::stoul(codigo);
  if (i >= cache.size()) return nullptr;
  const RegistroCamarero& c = cache[i];
  if (c.Codigo.empty() || !c.Activo) return nullptr;
  // Points into the cache itself, so it must not be kept beyond a change to that vector.
  return &c;
}

FrmCamareroCodigo::FrmCamareroCodigo(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCamareroCodigo"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  t::Formulario(*this, 5040, 6240, "Operador");
  ColocaCabeceraTeclado(FrameCentrado, LblTitulo, txtCodigo, LblAviso);
  LblTitulo.SetCaption("Código de operador");
  ColocaDigitosTeclado(FrameCentrado, Numeros);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    t::Letra(Numeros[i], 16);
    Numeros[i].Click = [this, i] { TecleaDigito(txtCodigo, i); };
  }
  ColocaMandosTeclado(FrameCentrado, Aceptarr[0], Aceptarr[1], CmdSalir);
  for (platform::CommandButton* tecla : {&Aceptarr[0], &Aceptarr[1], &CmdSalir}) {
    t::Letra(*tecla, 12);
  }
  ConectaMandosDigitos(
      txtCodigo, Aceptarr[0], Aceptarr[1], CmdSalir, [this] { Acepta(); }, [this] { Cancela(); });
  txtCodigo.Change = [this] { MuestraNombre(); };
}

void FrmCamareroCodigo::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  EstadoNucleo& n = p_.Nucleo();
  // The road presets nothing for the keypad: whatever an earlier dialog
  // left would otherwise be read back as the operator.
  n.ValorIntroducido = p_.Parte<SesionVenta>().OperadorMesa();
  n.Cancelado = true;
  txtCodigo.SetText("");
  // Called directly so that a notice from an earlier use is cleared even if the text was already
  // empty.
  MuestraNombre();
}

void FrmCamareroCodigo::MuestraNombre() {
  const RegistroCamarero* operador = OperadorActivo(p_, txtCodigo.Text());
  // The label is shared with the refusal in Acepta, which leaves it in the other colour.
  LblAviso.SetForeColor(kNombreCodigo);
  LblAviso.SetCaption(operador == nullptr ? "" : operador->Nombre);
}

void FrmCamareroCodigo::Acepta() {
  const std::string texto = txtCodigo.Text();
  const RegistroCamarero* operador = OperadorActivo(p_, texto);
  if (operador == nullptr) {
    LblAviso.SetForeColor(kAvisoCodigo);
    LblAviso.SetCaption("No existe el operador " + texto);
    // Selecting the whole refused text lets the next digit replace it instead of being appended.
    txtCodigo.SetSelStart(0);
    txtCodigo.SetSelLength(platform::Len(texto));
    return;
  }
  EstadoNucleo& n = p_.Nucleo();
  // The stored code is returned, not the text typed, which may carry leading zeros.
  n.ValorIntroducido = operador->Codigo;
  n.Cancelado = false;
  Unload();
}

void FrmCamareroCodigo::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
