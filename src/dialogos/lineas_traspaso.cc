/*
 * Moves chosen order lines from one table to another. The load reads the source table's lines into
 * lineas_, the keys mark them a page at a time, and Traspasa moves the marked ones in a single
 * transaction. The tables and the till come from DatosTraspasoLineas, which the caller fills
 * beforehand. The outcome goes back in Cancelado, which is off once some line has moved, even if
 * the waiter then leaves with "Salir".
 */
#include "dialogos/lineas_traspaso.h"

#include <exception>
#include <string>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "dialogos/eleccion_tactil.h"
#include "platform/regional.h"
#include "station/ciclo_panel.h"
#include "tables/contadores_apertura.h"
#include "tables/trampa_mesa.h"
#include "tables/traspaso_lineas.h"
#include "tables/traspaso_mesa.h"

namespace t = teclas_tactiles;

namespace {

using platform::Variant;

constexpr char kNombreLogTraspaso[] = "FrmTraspasoLineas";

constexpr int16_t kPorFilaTraspaso = 3;
constexpr int32_t kAnchoTeclaTraspaso = 2400;
constexpr int32_t kAltoTeclaTraspaso = 975;
constexpr int32_t kAltoRotuloTraspaso = 495;
constexpr int32_t kTopLineasTraspaso = t::kMargen + 2 * kAltoRotuloTraspaso;
constexpr int32_t kAnchoFormularioTraspaso =
    2 * t::kMargen + kPorFilaTraspaso * kAnchoTeclaTraspaso + (kPorFilaTraspaso - 1) * t::kHueco;
// The division must be whole, so kPorPagina has to be a multiple of three; otherwise the last
// short row would overlap the command keys.
constexpr int32_t kTopMandosTraspaso =
    kTopLineasTraspaso +
    (FrmTraspasoLineas::kPorPagina / kPorFilaTraspaso) * (kAltoTeclaTraspaso + t::kHueco);
constexpr int16_t kMandosTraspaso = 5;
// Five keys share the inner width after their four gaps are taken off. That width is three line
// keys of 2400 and two gaps, so each gets (7200 - 2 gaps) / 5, rounded down.
constexpr int32_t kAnchoMandoTraspaso =
    (kAnchoFormularioTraspaso - 2 * t::kMargen - (kMandosTraspaso - 1) * t::kHueco) /
    kMandosTraspaso;
constexpr int32_t kAltoFormularioTraspaso =
    kTopMandosTraspaso + kAltoTeclaTraspaso + t::kMargen + t::kBarraTitulo;

constexpr int32_t kAmarilloTraspaso = 0x00FFFF;

std::string TextoTraspaso(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? std::string() : v.AsText();
}

// Tells whether the database holds the table as open. No row, a Null or a result that is not open
// all count as not open, which makes Traspasa open the table when lines arrive.
bool MesaAbiertaGuardada(Programa& p, const std::string& mesa) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?", {mesa});
  if (rs.State() != 1 || rs.Eof()) return false;
  const Variant& v = rs["MesaAbierta"];
  return !v.IsNull() && v.AsBool();
}

}  // namespace

FrmTraspasoLineas::FrmTraspasoLineas(Programa& p)
    : platform::Form(p.Pantalla(), "FrmTraspasoLineas"), p_(p) {
  t::Formulario(*this, kAnchoFormularioTraspaso, kAltoFormularioTraspaso, "Traspaso de líneas");
  LblTitulo.Move(t::kMargen, t::kMargen, kAnchoFormularioTraspaso - 2 * t::kMargen,
                 kAltoRotuloTraspaso);
  LblTitulo.SetForeColor(t::kBlanco);
  LblAviso.Move(t::kMargen, t::kMargen + kAltoRotuloTraspaso,
                kAnchoFormularioTraspaso - 2 * t::kMargen, kAltoRotuloTraspaso);
  LblAviso.SetForeColor(kAmarilloTraspaso);
  for (platform::Label* rotulo : {&LblTitulo, &LblAviso}) {
    rotulo->SetBackColor(t::kFondo);
    t::Letra(*rotulo, 14);
  }
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtLinea[k];
    tecla.Move(t::kMargen + (k % kPorFilaTraspaso) * (kAnchoTeclaTraspaso + t::kHueco),
               kTopLineasTraspaso + (k / kPorFilaTraspaso) * (kAltoTeclaTraspaso + t::kHueco),
               kAnchoTeclaTraspaso, kAltoTeclaTraspaso);
    t::Letra(tecla, 11);
    tecla.Click = [this, k] { Pulsa(k); };
  }
  // The array holds references to the form's own keys, so the loop places and letters the real
  // controls. Its order is their order from left to right.
  const struct {
    platform::CommandButton& tecla;
    const char* texto;
  } mandos[kMandosTraspaso] = {{CmdAnterior, "<"},
                               {CmdSiguiente, ">"},
                               {CmdTodas, "Todas"},
                               {CmdTraspasar, "Traspasar"},
                               {CmdSalir, "Salir"}};
  for (int16_t i = 0; i < kMandosTraspaso; ++i) {
    platform::CommandButton& tecla = mandos[i].tecla;
    tecla.Move(t::kMargen + i * (kAnchoMandoTraspaso + t::kHueco), kTopMandosTraspaso,
               kAnchoMandoTraspaso, kAltoTeclaTraspaso);
    tecla.SetCaption(mandos[i].texto);
    t::Letra(tecla, 14);
  }
  // The page keys change pagina_ itself through a reference, so MuestraPagina takes no argument
  // and reads the member.
  teclas_tactiles::ConectaPaginas(CmdAnterior, CmdSiguiente, pagina_, [this] { MuestraPagina(); });
  CmdTodas.Click = [this] { EligeTodas(); };
  CmdTraspasar.Click = [this] { Traspasa(); };
  CmdSalir.Click = [this] { Cancela(); };
}

void FrmTraspasoLineas::Form_Load() {
  RedondeaFormulario(*this, 25);
  // Set before anything is read, so closing the form by other means counts as cancelled.
  p_.Nucleo().Cancelado = true;
  const DatosTraspasoLineas& datos = p_.Parte<DatosTraspasoLineas>();
  LblTitulo.SetCaption("De la mesa " + datos.Origen + " a la mesa " + datos.Destino);
  LblAviso.SetCaption("");
  lineas_.clear();
  pagina_ = 0;
  // Remembers a move across reloads of the list, so it is reset here and not in CargaLineas, which
  // Traspasa calls again.
  movido_ = false;
  CargaLineas();
  MuestraPagina();
}

void FrmTraspasoLineas::CargaLineas() {
  const DatosTraspasoLineas& datos = p_.Parte<DatosTraspasoLineas>();
  ConRegistro(p_, kNombreLogTraspaso, [&] {
    CompruebaMesaAccess(p_, datos.Origen);
    for (platform::Recordset rs = LeerLineasMesa(p_, datos.Origen); rs.State() == 1 && !rs.Eof();
         rs.MoveNext()) {
      LineaOrigen l;
      l.Nlinea = TextoTraspaso(rs, "Nlinea");
      // The values are kept as listed and handed over later with the line number, so the move
      // works from what the waiter saw.
      l.Valores = ValoresFilaLinea(rs, datos.Destino, datos.CajaOrigen);
      // The key has two rows: quantity and description above, the price with two decimals below.
      l.Rotulo = l.Valores.Cantidad + " " + l.Valores.Descripcion + "\n" +
                 platform::FormatNumber(platform::CDbl(l.Valores.Precio), "0.00");
      lineas_.push_back(std::move(l));
    }
  });
  if (lineas_.empty()) LblAviso.SetCaption("No hay líneas que traspasar");
}

void FrmTraspasoLineas::MuestraPagina() {
  teclas_tactiles::MuestraPaginaTeclas(
      BtLinea, kPorPagina, pagina_, lineas_.size(), CmdAnterior, CmdSiguiente,
      [this](platform::CommandButton& tecla, size_t e) {
        const LineaOrigen& l = lineas_[e];
        tecla.SetCaption(l.Rotulo);
        tecla.SetBackColor(l.Elegida ? kColorElegida : kColorLinea);
      });
  CmdTodas.SetVisible(!lineas_.empty());
  // Worked out on each repaint over the whole list, so lines marked on other pages keep the key
  // visible.
  CmdTraspasar.SetVisible(teclas_tactiles::AlgunaElegida(lineas_));
}

void FrmTraspasoLineas::Pulsa(int16_t k) {
  if (teclas_tactiles::AlternaElegida(lineas_, kPorPagina, pagina_, k)) MuestraPagina();
}

void FrmTraspasoLineas::EligeTodas() {
  // Marks the lines of all pages, not just those on show.
  for (LineaOrigen& l : lineas_) l.Elegida = true;
  MuestraPagina();
}

void FrmTraspasoLineas::Traspasa() {
  if (!teclas_tactiles::AlgunaElegida(lineas_)) return;
  const DatosTraspasoLineas& datos = p_.Parte<DatosTraspasoLineas>();
  platform::Connection& c = DE(p_).Connection1();
  bool abierta = true;
  int movidas = 0;
  bool idas = false;
  try {
    CompruebaMesaAccess(p_, datos.Destino);
    c.BeginTrans();
    // Read inside the transaction and before any line is moved, so it tells the destination's
    // state before this transfer.
    abierta = MesaAbiertaGuardada(p_, datos.Destino);
    for (const LineaOrigen& l : lineas_) {
      if (!l.Elegida) continue;
      // A false result does not stop the loop. With three lines marked and one gone, the other two
      // still move and are committed, and the list is then read again.
      if (TraspasaLineaListada(p_, datos.Origen, l.Nlinea, l.Valores, datos.Destino,
                               datos.CajaOrigen)) {
        ++movidas;
      } else {
        idas = true;
      }
    }
    // The destination's first lines open it, as a first article does, in
    // the transaction that puts them there: no moment holds it free with
    // them.
    if (movidas > 0 && !abierta) AbreMesaEnBase(p_, datos.Destino);
    c.CommitTrans();
  } catch (const std::exception& e) {
    // The error may come from the check before BeginTrans, when there is nothing to roll back. A
    // failing rollback is therefore ignored, so that the first error is the one logged and shown.
    IgnoraError([&] { c.RollbackTrans(); });
    EscribeLog(p_, kNombreLogTraspaso + DescripcionError(e));
    LblAviso.SetCaption("No se ha podido traspasar: " + MotivoLlano(e));
    // The form stays open with its marks in place, and movido_ keeps what earlier transfers
    // achieved.
    return;
  }
  // Adds to earlier transfers. If a first one moved two lines and a second moves none, movido_
  // stays true and Cancelado stays off.
  movido_ = movido_ || movidas > 0;
  p_.Nucleo().Cancelado = !movido_;
  if (idas) {
    // Another terminal took some of the listed lines: the waiter sees what
    // the source holds now before anything else moves.
    lineas_.clear();
    pagina_ = 0;
    CargaLineas();
    MuestraPagina();
    // Set after the reload, because CargaLineas writes its own notice in the same label when no
    // line is left.
    LblAviso.SetCaption(kAvisoLineasIdas);
    // The lines are already committed, so a failure to note this on the panel is ignored.
    IgnoraError([&] { AnotaEnPanel(p_, kAvisoLineasIdas); });
    return;
  }
  Unload();
}

void FrmTraspasoLineas::Cancela() {
  p_.Nucleo().Cancelado = !movido_;
  Unload();
}
