/*
 * Handles the family keys: a press sets the title and the code box, then goes one level back,
 * shows sub-families or lays the family's articles. BtFamilia_Click runs as a chain of steps, and
 * a step that finally fails ends the press with the earlier ones left done. The page keys work the
 * other way: a failing statement is logged and the next one runs. SesionVenta carries the pressed
 * and the selected family, PaginasFamilias the current page. The quick-products key goes past the
 * families and fills the same article keys.
 */
#include "keyboard/teclas_familias.h"

#include <exception>
#include <utility>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/paginas_familias.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "tables/trampa_mesa.h"

namespace {

// The title's length from which it takes the smaller font.
constexpr int kLargoTituloGrande = 34;

// Runs each statement of a click under its own log line and goes on with
// the next one.
class PasosRegistrados {
 public:
  PasosRegistrados(Programa& p, std::string nombre) : p_(p), nombre_(std::move(nombre)) {}

  template <class F>
  bool operator()(F&& sentencia) {
    return ConRegistro(p_, nombre_, std::forward<F>(sentencia));
  }

 private:
  Programa& p_;
  const std::string nombre_;
};

}  // namespace

bool TieneSubfamilias(Programa& p, const std::string& familia, std::string& caja) {
  try {
    // Written through the reference: BtFamilia_Click passes the CajaFamilias setting itself, so an
    // empty one holds CajaDefecto from then on.
    if (caja.empty()) caja = p.Parte<AjustesPedidos>().CajaDefecto;
    const int16_t numero = platform::CInt(caja);
    const std::vector<DatosFamilia>& familias = p.Parte<FamiliasMemoria>().FamiliasTactil;
    // Element 0 is skipped, and the till is compared as a number, so "01" finds the families of
    // till 1.
    for (size_t i = 1; i < familias.size(); ++i) {
      if (familias[i].ncaja == numero && familias[i].Padre == familia) return true;
    }
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

void MuestraArticulosRapidos(Programa& p) {
  try {
    p.Parte<VentanaPrincipal>().Frm().FpbFamilias.SetCaption(kTituloRapidos);
    // The pages must be built before MueveArticulos can lay one on the keys.
    DimensionaArticulosRapidos(p);
    MueveArticulos(p);
  } catch (const std::exception&) {
    EscribeLog(p, "Error Rapidos");
  }
}

void BtFamilia_Click(Programa& p, int16_t indice) {
  if (auto* teclas = p.Parte<VentanaPrincipal>().Frm().Handler<TeclasFamilias>()) {
    teclas->BtFamilia_Click(indice);
  }
}

TeclasFamilias::TeclasFamilias(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
    frm.BtFamilia[k].Click = [this, k] { BtFamilia_Click(k); };
    frm.LblTexto[k].Click = [this, k] { LblTexto_Click(k); };
  }
  frm.IMAGE1.Click = [this] { IMAGE1_Click(); };
  frm.IMAGE2.Click = [this] { IMAGE2_Click(); };
  frm.CmdRapidos.Click = [this] { CmdRapidos_Click(); };
  // The print key beside the bill key: the table's pre-bill.
  frm.CmdF1.Click = [&p] { p.Parte<PuertoDocumentos>().CmdF1_Click(); };
}

void TeclasFamilias::BtFamilia_Click(int16_t Index) {
  // The first handler serves a lost connection, after which the step runs again from its start;
  // the second logs any other error. paso gives false once a step is given up.
  TrampaPasos paso(
      [this](const std::exception&) {
        EscribeLog(p_, "No hay conexion con base de datos Carga mesa");
        AvisaYRecupera(p_, "");
      },
      [this](const std::exception& e) {
        EscribeLog(p_, "Error al pulsar familia " + DescripcionError(e));
      });
  SesionVenta& sesion = p_.Parte<SesionVenta>();
  if (!paso([&] { sesion.PulsaFamilia(Index); })) return;
  if (!paso([&] { frm_.TmrPulsacionLarga.SetTag(kEtiquetaPulsacionFamilia); })) return;
  if (!paso([&] {
        if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->ReiniciaInactividad();
      })) {
    return;
  }
  bool guardia = false;
  // A guard that fired and a guard that failed both end the press here, before the title or the
  // code box changes.
  if (!paso([&] { guardia = GuardiaOperador(p_); }) || guardia) return;
  BotonFamilia* boton = nullptr;
  if (!paso([&] { boton = &p_.Parte<PaginasFamilias>().DeTecla(Index); })) return;
  // Copied so that the title, the code box and the article pages all work from one record,
  // whatever later steps do to the page boton points into.
  const BotonFamilia r = *boton;
  if (!paso([&] {
        std::string titulo = frm_.BtFamilia[Index].Caption();
        if (titulo.empty()) titulo = frm_.LblTexto[Index].Caption();
        if (titulo.empty()) titulo = r.Descripcion;
        // A title of 34 characters still gets 14 points, one of 35 gets 12.
        frm_.FpbFamilias.SetFontSize(platform::Len(titulo) > kLargoTituloGrande ? 12 : 14);
        frm_.FpbFamilias.SetCaption(titulo);
      })) {
    return;
  }
  if (!paso([&] {
        // A second press of the same family empties the box; otherwise typing
        // replaces the code it shows.
        if (frm_.TxtCodigo.Text() == r.Codigo) {
          frm_.TxtCodigo.SetText("");
        } else {
          frm_.TxtCodigo.SetText(r.Codigo);
          frm_.TxtCodigo.SetSelStart(0);
          frm_.TxtCodigo.SetSelLength(platform::Len(r.Codigo));
        }
      })) {
    return;
  }
  // Sets the FamiliaSeleccionada that the branches below read; it holds a code, while PulsaFamilia
  // above took the key's index.
  if (!paso([&] { sesion.MuestraFamilia(r.Codigo); })) return;
  // TieneSubfamilias answers false on its own errors too, so a family whose till cannot be read is
  // treated as one with articles.
  if (sesion.FamiliaSeleccionada() == kCodigoAtras) {
    if (!paso([&] { frm_.TxtCodigo.SetText(""); })) return;
    if (!paso([&] { FamiliaAtras(p_); })) return;
  } else if (TieneSubfamilias(p_, sesion.FamiliaSeleccionada(),
                              p_.Parte<AjustesVenta>().CajaFamilias)) {
    if (!paso([&] { MuestraSubfamilias(p_, sesion.FamiliaSeleccionada()); })) return;
    if (!paso([&] { frm_.Frame4.SetVisible(false); })) return;
  } else {
    if (!paso([&] { frm_.Frame4.SetVisible(true); })) return;
    if (!paso([&] { DimensionaArticulos(p_, r.Codigo); })) return;
    if (!paso([&] { MueveArticulos(p_); })) return;
  }
}

void TeclasFamilias::LblTexto_Click(int16_t Index) {
  ConRegistro(p_, "lbltexto_click", [&] { BtFamilia_Click(Index); });
}

void TeclasFamilias::IMAGE1_Click() {
  PasosRegistrados paso(p_, "image1_click");
  // A guard that failed half-way has done what it does: the key stops.
  bool guardia = true;
  paso([&] { guardia = GuardiaOperador(p_); });
  if (guardia) return;
  PaginasFamilias& paginas = p_.Parte<PaginasFamilias>();
  paso([&] { --paginas.PaginaFamilias; });
  paso([&] { frm_.IMAGE2.SetVisible(true); });
  paso([&] { frm_.IMAGE1.SetVisible(paginas.PaginaFamilias >= 1); });
  paso([&] { PintaPaginaFamilias(p_); });
}

void TeclasFamilias::IMAGE2_Click() {
  PasosRegistrados paso(p_, "Image2_click");
  bool guardia = true;
  paso([&] { guardia = GuardiaOperador(p_); });
  if (guardia) return;
  PaginasFamilias& paginas = p_.Parte<PaginasFamilias>();
  paso([&] { ++paginas.PaginaFamilias; });
  paso([&] { frm_.IMAGE1.SetVisible(true); });
  // Pages count from 0: with three of them, page 2 is the last, 2 + 1 equals NumeroPaginasFamilias
  // and the next key hides.
  paso(
      [&] { frm_.IMAGE2.SetVisible(paginas.PaginaFamilias + 1 != paginas.NumeroPaginasFamilias); });
  paso([&] { PintaPaginaFamilias(p_); });
}

void TeclasFamilias::CmdRapidos_Click() {
  // Emptied ahead of the guard, so the selection is gone even when the guard ends the press.
  p_.Parte<SesionVenta>().MuestraFamilia("");
  if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->ReiniciaInactividad();
  if (GuardiaOperador(p_)) return;
  bool& cargando = p_.Parte<PaginasFamilias>().CargandoRapidos;
  // The housekeeping timer must see the flag off again even when the
  // display failed.
  struct Apaga {
    bool& bandera;
    ~Apaga() { bandera = false; }
  } apaga{cargando};
  // Raised only once apaga exists, so that no exit leaves it on.
  cargando = true;
  MuestraArticulosRapidos(p_);
  cargando = false;
}
