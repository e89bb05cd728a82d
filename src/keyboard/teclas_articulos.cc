/*
 * Wires the article keys, their captions and the two page keys to the form, and turns a press into
 * an article entry. Pressing a key down starts the long-press timer; the click stops it, passes
 * the operator guard and finds the record behind the key in the matrix held by PaginasArticulos.
 * From there the press goes to the code box's Enter, the maintenance window or the reader
 * services. The page offset in PaginasArticulos is shared: the page keys move it and a press reads
 * it to pick the record.
 */
#include "keyboard/teclas_articulos.h"

#include <exception>
#include <memory>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/ranura.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "masterdata/boton_articulo.h"

namespace {

// Keys per row: the 30 keys of a page fill rows 0 to 5, and each further page takes the next five
// columns of the matrix.
constexpr int16_t kColumnasArticulos = 5;

// The new-article key's press, ended however the code box's Enter ends:
// left on, every later Enter in the code box would take the new-article
// road.
class PulsacionNuevoArticulo {
 public:
  explicit PulsacionNuevoArticulo(EstadoVentas& ventas) : ventas_(ventas) {
    ventas_.PulsaNuevoArticulo(true);
  }
  ~PulsacionNuevoArticulo() { ventas_.PulsaNuevoArticulo(false); }
  // A copy would clear the flag in its own destructor while the press is still running.
  PulsacionNuevoArticulo(const PulsacionNuevoArticulo&) = delete;
  PulsacionNuevoArticulo& operator=(const PulsacionNuevoArticulo&) = delete;

 private:
  EstadoVentas& ventas_;
};

}  // namespace

TeclasArticulos::TeclasArticulos(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Command4.Click = [this] { Command4_Click(); };
  frm.Command6.Click = [this] { Command6_Click(); };
  for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
    frm.BtArticulo[k].MouseDown = [this](int16_t, int16_t, float, float) {
      BtArticulo_MouseDown();
    };
    // k is captured by value, since the loop variable is gone when the click comes; this is a bare
    // pointer, so the handler must outlive the form's events.
    frm.BtArticulo[k].Click = [this, k] { BtArticulo_Click(k); };
    frm.LblTextoArti[k].Click = [this, k] { LblTextoArti_Click(k); };
  }
}

void TeclasArticulos::Command4_Click() {
  try {
    MuevePagina(1);
  } catch (const std::exception&) {
    EscribeLog(p_, "error en command4 click");
  }
}

void TeclasArticulos::Command6_Click() {
  try {
    MuevePagina(-1);
  } catch (const std::exception&) {
    EscribeLog(p_, "error en command6 click");
  }
}

void TeclasArticulos::MuevePagina(int16_t sentido) {
  if (GuardiaOperador(p_)) return;
  PaginasArticulos& paginas = p_.Parte<PaginasArticulos>();
  // The offset is not clamped here: hiding the key at either end is what keeps it in range. With
  // three pages, the step from 1 to 2 hides Command4.
  paginas.DesplazamientoArticulos = static_cast<int16_t>(paginas.DesplazamientoArticulos + sentido);
  if (sentido > 0) {
    frm_.Command6.SetVisible(true);
    frm_.Command4.SetVisible(paginas.DesplazamientoArticulos != paginas.FilasArticulos - 1);
  } else {
    frm_.Command4.SetVisible(true);
    frm_.Command6.SetVisible(paginas.DesplazamientoArticulos > 0);
  }
  MueveArticulos(p_);
}

void TeclasArticulos::BtArticulo_MouseDown() {
  // The interval has to be set again each time, because Pulsa leaves it at 0.
  frm_.TmrPulsacionLarga.SetInterval(kPulsacionLargaMs);
  frm_.TmrPulsacionLarga.SetEnabled(true);
}

void TeclasArticulos::BtArticulo_Click(int16_t Index) {
  try {
    Pulsa(Index);
  } catch (const std::exception& e) {
    EscribeLog(p_, "Error en pulsar articulo " + DescripcionError(e));
  }
}

void TeclasArticulos::LblTextoArti_Click(int16_t Index) {
  ConRegistro(p_, "lbltextoarti_click", [&] { BtArticulo_Click(Index); });
}

void TeclasArticulos::Pulsa(int16_t indice) {
  SesionVenta& sesion = p_.Parte<SesionVenta>();
  TeclasVentana* teclas = frm_.Handler<TeclasVentana>();
  // Stopped ahead of the guard, so a press that the guard ends leaves no timer running.
  frm_.TmrPulsacionLarga.SetEnabled(false);
  frm_.TmrPulsacionLarga.SetInterval(0);
  frm_.TmrPulsacionLarga.SetTag("ARTICULO");
  if (teclas != nullptr) teclas->ReiniciaInactividad();
  if (GuardiaOperador(p_)) return;
  frm_.TxtCodigo.SetText("");
  if (teclas != nullptr) teclas->MuestraBotonTotal(false);

  PaginasArticulos& paginas = p_.Parte<PaginasArticulos>();
  // Held for the whole press: the entry writes into this very record.
  const std::shared_ptr<MatrizBotones> matriz = paginas.ArticulosPagina;
  // Row and column come from the key's index: on page 1, key 12 gives row 12 / 5 = 2 and column 5
  // x 1 + 12 % 5 = 7.
  BotonArticulo& r = matriz->Boton(
      static_cast<int16_t>(indice / kColumnasArticulos),
      kColumnasArticulos * paginas.DesplazamientoArticulos + indice % kColumnasArticulos);
  frm_.TxtCodigo.SetText(r.Codigo);
  sesion.DescripcionDeLinea(!r.DescripcionTactil.empty() && r.DescripcionTactil.front() == '&'
                                ? r.DescripcionTactil.substr(1)
                                : r.DescripcionTactil);

  bool& larga = p_.Parte<EstadoTemporizadores>().PulsacionLarga;
  if (r.TipoArticulo == kTipoArticuloNuevo) {
    PulsacionNuevoArticulo nuevo(sesion);
    int16_t tecla = 13;
    frm_.TxtCodigo.KeyPress.Raise(tecla);
  } else if (larga) {
    // Cleared before the window opens, through the reference to the shared flag: a failure in
    // there must not turn the next press into a long one.
    larga = false;
    p_.Parte<DatosEdicionArticulo>().CodigoDelArticuloaModificar = r.Codigo;
    // The maintenance window belongs to another program of the suite: an
    // absent one is logged and the family's pages are rebuilt all the same.
    try {
      p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoEdicionArticulo);
    } catch (const std::exception& e) {
      EscribeLog(p_, "Error en pulsar articulo " + DescripcionError(e));
    }
    BtFamilia_Click(p_, sesion.FamiliaPulsada());
  } else {
    ServiciosLectores& lectores = p_.Parte<ServiciosLectores>();
    if (sesion.VariosOperadores()) {
      SiHay(lectores.VerificaCodigoTactilMulti, r);
    } else {
      SiHay(lectores.VerificaCodigoTactil, r);
    }
  }
  // The weight label keeps its colours: turning its background black left
  // its black "0,000" a black box until the scale starts.
  frm_.txtCantidad.SetText("1");
}
