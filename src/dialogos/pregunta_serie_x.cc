/*
 * Asks whether a document is to be numbered in the X series, as a ticket or as an invoice, and
 * previews the number it would get. Form_Load clears the answer and calls Elige with the type the
 * document already has. Elige keeps type and number in tipo_ and numero_ each time a type key is
 * pressed. Nothing reaches the shared state until Acepta copies both there, while Cancela leaves
 * the cleared values.
 */
#include "dialogos/pregunta_serie_x.h"

#include <string>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "masterdata/contadores_documento.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"
#include "tables/preticket_pedidos.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kMargenSerieX = 240;
constexpr int32_t kAnchoTeclaSerieX = 2280;
constexpr int32_t kAltoTeclaSerieX = 960;
constexpr int32_t kHuecoSerieX = 240;
constexpr int32_t kAnchoSerieX = 2 * kMargenSerieX + 2 * kAnchoTeclaSerieX + kHuecoSerieX;

// The number the X counter of the type gives next, without taking it: its
// last number plus one, 1 for a counter not created yet.
std::string SiguienteNumeroX(Programa& p, const std::string& tipo) {
  // The counter's code is the type followed by X, so "T" asks for "TX". The row is only read: a
  // last number of 41 gives "42", and asking again gives "42" until something else moves the
  // counter.
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kSiguienteCodigo, {platform::Variant(tipo + "X")});
  platform::Recordset& rs = de.Rs(kSiguienteCodigo.Nombre);
  // A missing row and a Null number both count as 0, which makes the next number 1.
  const double ultimo =
      rs.Eof() || rs["Numero"].IsNull() ? 0 : platform::Val(rs["Numero"].AsText());
  // The recordset is the environment's, held here by reference, so it is closed once the number
  // has been taken out and before the command is run for another type.
  rs.Close();
  return platform::CStr(ultimo + 1);
}

}  // namespace

FrmPreguntaSerieX::FrmPreguntaSerieX(Programa& p)
    : platform::Form(p.Pantalla(), "FrmPreguntaSerieX"), p_(p) {
  t::Formulario(*this, kAnchoSerieX, 4 * kMargenSerieX + 2 * kAltoTeclaSerieX + 1500 + 360,
                "Serie X");
  LblPregunta.Move(kMargenSerieX, kMargenSerieX, kAnchoSerieX - 2 * kMargenSerieX, 600);
  LblPregunta.SetCaption("¿Numerar el documento en la serie X?");
  // White on the form's own grey: on the labels' default grey it could
  // not be read.
  t::Rotulo(LblPregunta, 12);
  // Each row starts where the one above ends plus a gap: the type keys at 240 + 600 + 240 = 1080,
  // and the command keys at 1080 + 960 + 240 + 420 + 240 = 2940.
  const int32_t fila_tipos = kMargenSerieX + 600 + kHuecoSerieX;
  CmdTicket.Move(kMargenSerieX, fila_tipos, kAnchoTeclaSerieX, kAltoTeclaSerieX);
  CmdTicket.SetCaption("Ticket");
  CmdFactura.Move(kMargenSerieX + kAnchoTeclaSerieX + kHuecoSerieX, fila_tipos, kAnchoTeclaSerieX,
                  kAltoTeclaSerieX);
  CmdFactura.SetCaption("Factura");
  LblNumero.Move(kMargenSerieX, fila_tipos + kAltoTeclaSerieX + kHuecoSerieX,
                 kAnchoSerieX - 2 * kMargenSerieX, 420);
  t::Rotulo(LblNumero, 12);
  const int32_t fila_mandos = fila_tipos + kAltoTeclaSerieX + kHuecoSerieX + 420 + kHuecoSerieX;
  CmdSerieX.Move(kMargenSerieX, fila_mandos, kAnchoTeclaSerieX, kAltoTeclaSerieX);
  CmdSerieX.SetCaption("Serie X");
  CmdSerieLugar.Move(kMargenSerieX + kAnchoTeclaSerieX + kHuecoSerieX, fila_mandos,
                     kAnchoTeclaSerieX, kAltoTeclaSerieX);
  for (platform::CommandButton* tecla : {&CmdTicket, &CmdFactura, &CmdSerieX, &CmdSerieLugar}) {
    t::Letra(*tecla, 14);
  }
  CmdTicket.Click = [this] { Elige("T"); };
  CmdFactura.Click = [this] { Elige("F"); };
  CmdSerieX.Click = [this] { Acepta(); };
  CmdSerieLugar.Click = [this] { Cancela(); };
}

void FrmPreguntaSerieX::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  DatosPreticketPedidos& datos = p_.Parte<DatosPreticketPedidos>();
  // The previous answer is cleared and Cancelado set before the counter is read, so closing the
  // dialog without a key gives no type and no number.
  datos.MiTipoDocumento.clear();
  n.ValorIntroducido.clear();
  n.Cancelado = true;
  CmdSerieLugar.SetCaption("Serie " + datos.MiNserie);
  // Goes through the same path as a key press, so the dialog opens with one type marked and its
  // number already looked up.
  Elige(datos.EsTicket ? "T" : "F");
}

void FrmPreguntaSerieX::Elige(const std::string& tipo) {
  tipo_ = tipo;
  CmdTicket.SetBackColor(tipo == "T" ? kColorElegido : kColorOtro);
  CmdFactura.SetBackColor(tipo == "F" ? kColorElegido : kColorOtro);
  // Emptied before the read, so a failure leaves the label blank instead of showing the number of
  // the type chosen before.
  numero_.clear();
  ConRegistro(p_, "FrmPreguntaSerieX ", [&] { numero_ = SiguienteNumeroX(p_, tipo); });
  LblNumero.SetCaption(numero_.empty() ? "" : "Número " + numero_);
}

// Hands back the number last shown on the label, without reading the counter again; it is empty if
// that read failed.
void FrmPreguntaSerieX::Acepta() {
  EstadoNucleo& n = p_.Nucleo();
  p_.Parte<DatosPreticketPedidos>().MiTipoDocumento = tipo_;
  n.ValorIntroducido = numero_;
  n.Cancelado = false;
  Unload();
}

void FrmPreguntaSerieX::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
