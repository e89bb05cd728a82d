/*
 * Offers stored quotations as a paged grid of touch keys and hands the picked one to
 * TraePresupuesto. Form_Load resets the shared result and has Lee fill presupuestos_;
 * MuestraPagina then paints one page of keys from that vector. Elige uses pagina_ to turn a key
 * position back into a vector index, stores the number in elegido_ and repaints, which is what
 * enables "Traer". Trae and Cancela report through Cancelado in Nucleo and unload the form. The
 * form's own reads run inside ConRegistro, whose false result means that the read failed.
 */
#include "dialogos/presupuestos.h"

#include <string>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"
#include "tables/trae_documentos.h"

namespace t = teclas_tactiles;

namespace {

constexpr char kRegistroPresupuestos[] = "FrmPresupuestos ";

constexpr int16_t kPorFilaPresupuestos = 2;
constexpr int32_t kRojoPresupuestos = 0x0000FF;

constexpr int32_t kMargenPresupuestos = 240;
constexpr int32_t kAnchoClavePresupuesto = 2760;
constexpr int32_t kAltoClavePresupuesto = 960;
constexpr int32_t kAnchoListaPresupuestos = 4800;
constexpr int32_t kAltoAvisoPresupuestos = 480;

constexpr int32_t kAnchoClavesPresupuestos =
    kPorFilaPresupuestos * kAnchoClavePresupuesto + (kPorFilaPresupuestos - 1) * t::kHueco;
// Integer division: 8 keys at 2 a row give 4 rows. kPorPagina must stay a multiple of
// kPorFilaPresupuestos, or the keys of a last, partly filled row fall outside the height reserved
// for the grid.
constexpr int32_t kFilasPresupuestos = FrmPresupuestos::kPorPagina / kPorFilaPresupuestos;
constexpr int32_t kAltoClavesPresupuestos =
    kFilasPresupuestos * kAltoClavePresupuesto + (kFilasPresupuestos - 1) * t::kHueco;
constexpr int32_t kIzquierdaListaPresupuestos =
    kMargenPresupuestos + kAnchoClavesPresupuestos + kMargenPresupuestos;
// With 4 rows this is 240 + 4 * 960 + 240 = 4320 plus three gaps of kHueco.
constexpr int32_t kTopMandosPresupuestos =
    kMargenPresupuestos + kAltoClavesPresupuestos + kMargenPresupuestos;
constexpr int32_t kAnchoPresupuestos =
    kIzquierdaListaPresupuestos + kAnchoListaPresupuestos + kMargenPresupuestos;
constexpr int32_t kAltoPresupuestos =
    kTopMandosPresupuestos + t::kAltoInferior + kMargenPresupuestos + t::kBarraTitulo;

// Null becomes empty text. The LEFT JOIN of kPresupuestosElegibles gives a null Nombre for a
// quotation without a matching customer.
std::string TextoPresupuesto(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }
double NumeroPresupuesto(const platform::Variant& v) { return v.IsNull() ? 0 : v.AsDouble(); }

}  // namespace

FrmPresupuestos::FrmPresupuestos(Programa& p)
    : platform::Form(p.Pantalla(), "FrmPresupuestos"), p_(p) {
  t::Formulario(*this, kAnchoPresupuestos, kAltoPresupuestos, "Presupuestos");
  // Keys run left to right, then down: key 5 has 5 % 2 = 1 and 5 / 2 = 2, so it stands in the
  // second column of the third row.
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtPresupuesto[k];
    tecla.Move(
        kMargenPresupuestos + (k % kPorFilaPresupuestos) * (kAnchoClavePresupuesto + t::kHueco),
        kMargenPresupuestos + (k / kPorFilaPresupuestos) * (kAltoClavePresupuesto + t::kHueco),
        kAnchoClavePresupuesto, kAltoClavePresupuesto);
    t::Letra(tecla, 10);
    // k is captured by value because the loop variable no longer exists when the key is pressed.
    tecla.Click = [this, k] { Elige(k); };
  }
  const int32_t ancho_pagina = (kAnchoClavesPresupuestos - t::kHueco) / 2;
  CmdAnterior.Move(kMargenPresupuestos, kTopMandosPresupuestos, ancho_pagina, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(kMargenPresupuestos + ancho_pagina + t::kHueco, kTopMandosPresupuestos,
                    ancho_pagina, t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  LblAviso.Move(kIzquierdaListaPresupuestos, kMargenPresupuestos, kAnchoListaPresupuestos,
                kAltoAvisoPresupuestos);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(kRojoPresupuestos);
  t::Letra(LblAviso, 11);
  LstLineas.Move(kIzquierdaListaPresupuestos,
                 kMargenPresupuestos + kAltoAvisoPresupuestos + t::kHueco, kAnchoListaPresupuestos,
                 kAltoClavesPresupuestos - kAltoAvisoPresupuestos - t::kHueco);
  LstLineas.SetFontName("Arial");
  LstLineas.SetFontSize(11);
  const int32_t ancho_mando = (kAnchoListaPresupuestos - t::kHueco) / 2;
  CmdTraer.Move(kIzquierdaListaPresupuestos, kTopMandosPresupuestos, ancho_mando, t::kAltoInferior);
  CmdTraer.SetCaption("Traer");
  CmdSalir.Move(kIzquierdaListaPresupuestos + ancho_mando + t::kHueco, kTopMandosPresupuestos,
                ancho_mando, t::kAltoInferior);
  CmdSalir.SetCaption("Salir");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdTraer, &CmdSalir}) {
    t::Letra(*tecla, 14);
  }
  // Neither paging key checks its target page; MuestraPagina hides the key that would lead past an
  // end.
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdTraer.Click = [this] { Trae(); };
  CmdSalir.Click = [this] { Cancela(); };
}

void FrmPresupuestos::Form_Load() {
  RedondeaFormulario(*this, 25);
  p_.Nucleo().Cancelado = true;
  DocumentoImpresion& doc = p_.Parte<DocumentoImpresion>();
  doc.LineasImpresion.clear();
  doc.IvaDocumento = 0;
  presupuestos_.clear();
  elegido_.clear();
  LstLineas.Clear();
  LblAviso.SetCaption("");
  if (!ConRegistro(p_, kRegistroPresupuestos, [this] { Lee(); })) {
    presupuestos_.clear();
    LblAviso.SetCaption("No se pueden leer los presupuestos");
  }
  // Painted after a failed read too: with presupuestos_ empty, the quotation keys, both paging
  // keys and "Traer" are hidden, and "Salir" remains.
  MuestraPagina(0);
}

// Collects the rows in a local vector and moves it into presupuestos_ after the recordset is
// closed, so an error halfway through never leaves a partial list on the keys. Dates and amounts
// are stored as finished text, since the form only shows them.
void FrmPresupuestos::Lee() {
  DataEnvironment1& de = DE(p_);
  de.Ejecuta(kPresupuestosElegibles, {});
  platform::Recordset& rs = de.Rs(kPresupuestosElegibles.Nombre);
  std::vector<Presupuesto> leidos;
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& fecha = rs["Fecha"];
    leidos.push_back({TextoPresupuesto(rs["npre"]), TextoPresupuesto(rs["Nombre"]),
                      fecha.IsNull() ? "" : platform::FormatDate(fecha.AsDateTime(), "dd/mm/yyyy"),
                      FormatoImporte(NumeroPresupuesto(rs["Importe"]))});
  }
  rs.Close();
  presupuestos_ = std::move(leidos);
}

// Paints the keys from the first index of the page: page 1 starts at 8, so with 10 quotations its
// first two keys show entries 8 and 9 and the other six are hidden. A negative page counts as 0.
void FrmPresupuestos::MuestraPagina(int16_t pagina) {
  const size_t desde = static_cast<size_t>(pagina < 0 ? 0 : pagina) * kPorPagina;
  pagina_ = pagina < 0 ? 0 : pagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtPresupuesto[k];
    const size_t e = desde + static_cast<size_t>(k);
    tecla.SetVisible(e < presupuestos_.size());
    if (e >= presupuestos_.size()) continue;
    const Presupuesto& pr = presupuestos_[e];
    tecla.SetCaption(pr.Numero + "  " + pr.Cliente + "\n" + pr.Fecha + "  " + pr.Importe);
    tecla.SetBackColor(pr.Numero == elegido_ ? kColorElegido : kColorOtro);
  }
  CmdAnterior.SetVisible(pagina_ > 0);
  // The next page exists only if an entry follows this page's last slot: 8 quotations on page 0
  // give 8 < 8, so the key is hidden.
  CmdSiguiente.SetVisible(desde + kPorPagina < presupuestos_.size());
  CmdTraer.SetVisible(!presupuestos_.empty());
  CmdTraer.SetEnabled(!elegido_.empty());
}

// k is the key's place on the page, not in the list; key 3 on page 1 is entry 11. The range check
// covers a key without an entry behind it.
void FrmPresupuestos::Elige(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= presupuestos_.size()) return;
  elegido_ = presupuestos_[e].Numero;
  LstLineas.Clear();
  LblAviso.SetCaption("");
  // The result is ignored on purpose of the selection: elegido_ is already set, so the quotation
  // stays selected even if its lines cannot be read.
  ConRegistro(p_, kRegistroPresupuestos, [this] {
    DataEnvironment1& de = DE(p_);
    de.Ejecuta(kLineasPresupuestoElegido, {platform::Variant(elegido_)});
    platform::Recordset& rs = de.Rs(kLineasPresupuestoElegido.Nombre);
    for (; !rs.Eof(); rs.MoveNext()) {
      LstLineas.AddItem(platform::CStr(NumeroPresupuesto(rs["Cantidad"])) + " x " +
                        TextoPresupuesto(rs["Producto"]) + "  " +
                        FormatoImporte(NumeroPresupuesto(rs["Precio"])));
    }
    rs.Close();
  });
  // Repaints the same page to move the highlight to the new choice and enable "Traer".
  MuestraPagina(pagina_);
}

void FrmPresupuestos::Trae() {
  if (elegido_.empty()) return;
  if (!TraePresupuesto(p_, elegido_)) {
    LblAviso.SetCaption("No se puede traer el presupuesto " + elegido_);
    return;
  }
  // Cancelado goes off only once the quotation has been brought, because the caller takes that
  // flag as the sign that there is something to use.
  p_.Nucleo().Cancelado = false;
  Unload();
}

void FrmPresupuestos::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
