/*
 * Filters the articles held in memory by the text in a search box and shows the matches as pages
 * of touch keys. A change of the text runs Busca, which rebuilds encontrados_ from the whole table
 * and shows its first page. MuestraPagina and Elige both turn a key's position into an index of
 * that list through pagina_, so the two must work it out alike. A choice leaves by the main
 * window's code box and the Cancelado flag.
 */
#include "dialogos/buscador_articulos.h"

#include <string>
#include <vector>

#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "masterdata/articulos_memoria.h"
#include "platform/regional_text.h"
#include "platform/screen.h"

namespace t = teclas_tactiles;

namespace {

// What each key of the keyboard types, row by row; the fortieth deletes.
constexpr const char* kCaracteresBusqueda[FrmBuscarArticulos::kTeclas - 1] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E",
    "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G", "H",
    "J", "K", "L", "Ñ", "Z", "X", "C", "V", "B", "N", "M", " ", "."};

constexpr int32_t kHuecoBusqueda = 90;
constexpr int32_t kLadoLetra = 735;
constexpr int32_t kAltoArticulo = 960;
constexpr int32_t kPorFilaArticulos = 4;
// Ten letter keys and nine gaps make 7350 + 810 = 8160 between the margins. The article keys
// divide the same width: (8160 - 270) / 4 gives 1972, the half being dropped.
constexpr int32_t kAnchoBusqueda = 2 * t::kMargen + 10 * kLadoLetra + 9 * kHuecoBusqueda;
// The article keys share the keyboard's width.
constexpr int32_t kAnchoArticulo =
    (kAnchoBusqueda - 2 * t::kMargen - (kPorFilaArticulos - 1) * kHuecoBusqueda) /
    kPorFilaArticulos;
constexpr int32_t kTopTeclasBusqueda = t::kMargen + 600 + kHuecoBusqueda;
// The 4 is the keyboard's rows, kTeclas / 10. In the same way the 3 below is kArticulosPorPagina /
// kPorFilaArticulos, so these figures must change along with those counts.
constexpr int32_t kTopArticulos = kTopTeclasBusqueda + 4 * (kLadoLetra + kHuecoBusqueda) + 120;
constexpr int32_t kTopInferiorBusqueda = kTopArticulos + 3 * (kAltoArticulo + kHuecoBusqueda);
constexpr int32_t kAltoBusqueda = kTopInferiorBusqueda + 840 + t::kMargen + t::kBarraTitulo;

// Folds the case of texto alone: buscado must come in upper case already, as Busca passes it.
bool Contiene(const std::string& texto, const std::string& buscado) {
  return platform::InStr(platform::UCase(texto), buscado) > 0;
}

}  // namespace

FrmBuscarArticulos::FrmBuscarArticulos(Programa& p)
    : platform::Form(p.Pantalla(), "FrmBuscarArticulos"), p_(p) {
  t::Formulario(*this, kAnchoBusqueda, kAltoBusqueda, "Buscar artículos");
  TxtBusqueda.Move(t::kMargen, t::kMargen, kAnchoBusqueda - 2 * t::kMargen, 600);
  t::Letra(TxtBusqueda, 16);
  // The screen keys just alter the text and leave the search to this handler, so typing by either
  // way ends in Busca.
  TxtBusqueda.Change = [this] { Busca(); };
  for (int16_t i = 0; i < kTeclas; ++i) {
    platform::CommandButton& tecla = Teclas[i];
    // Key 23, the "F", falls in column 3 of row 2, both counted from 0.
    tecla.Move(t::kMargen + (i % 10) * (kLadoLetra + kHuecoBusqueda),
               kTopTeclasBusqueda + (i / 10) * (kLadoLetra + kHuecoBusqueda), kLadoLetra,
               kLadoLetra);
    t::Letra(tecla, 14);
    if (i == kTeclas - 1) {
      tecla.SetCaption("<");
      tecla.Click = [this] {
        const std::string texto = TxtBusqueda.Text();
        const int largo = platform::Len(texto);
        // With an empty box nothing happens, which keeps a length of -1 from reaching Left.
        if (largo > 0) TxtBusqueda.SetText(platform::Left(texto, largo - 1));
      };
    } else {
      // Captured by value below, because this string ends with its turn of the loop while the
      // handler lives on. The blank is drawn as "_" but types a real blank.
      const std::string caracter = kCaracteresBusqueda[i];
      tecla.SetCaption(caracter == " " ? "_" : caracter);
      tecla.Click = [this, caracter] { TxtBusqueda.SetText(TxtBusqueda.Text() + caracter); };
    }
  }
  for (int16_t k = 0; k < kArticulosPorPagina; ++k) {
    platform::CommandButton& tecla = Articulos[k];
    tecla.Move(t::kMargen + (k % kPorFilaArticulos) * (kAnchoArticulo + kHuecoBusqueda),
               kTopArticulos + (k / kPorFilaArticulos) * (kAltoArticulo + kHuecoBusqueda),
               kAnchoArticulo, kAltoArticulo);
    t::Letra(tecla, 10);
    tecla.Click = [this, k] { Elige(k); };
  }
  CmdAnterior.Move(t::kMargen, kTopInferiorBusqueda, 1080, 840);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + 1080 + kHuecoBusqueda, kTopInferiorBusqueda, 1080, 840);
  CmdSiguiente.SetCaption(">");
  CmdSalir.Move(kAnchoBusqueda - t::kMargen - kAnchoArticulo, kTopInferiorBusqueda, kAnchoArticulo,
                840);
  CmdSalir.SetCaption("Salir");
  LblAviso.Move(t::kMargen + 2 * (1080 + kHuecoBusqueda), kTopInferiorBusqueda + 180, 3000, 480);
  t::MandosListaPaginada(p_, *this, CmdAnterior, CmdSiguiente, CmdSalir, LblAviso, pagina_,
                         [this](int16_t pagina) { MuestraPagina(pagina); });
}

void FrmBuscarArticulos::Form_Load() {
  RedondeaFormulario(*this, 25);
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
  p_.Nucleo().Cancelado = true;
  TxtBusqueda.SetText("");
  // Called outright, so the list is filled even if setting an already empty box raises no Change.
  Busca();
}

void FrmBuscarArticulos::Busca() {
  const std::string buscado = platform::UCase(TxtBusqueda.Text());
  const std::vector<DatosArticulo>& articulos = p_.Parte<ArticulosMemoria>().ArticulosEnMemoria;
  encontrados_.clear();
  // Entry 0 of the table is passed over, and so is an entry without a code, since the code is what
  // a choice hands back.
  for (size_t i = 1; i < articulos.size(); ++i) {
    const DatosArticulo& a = articulos[i];
    if (a.Codigo.empty()) continue;
    if (buscado.empty() || Contiene(a.Descripcion, buscado) ||
        Contiene(a.DescripcionTactil, buscado) || Contiene(a.Codigo, buscado)) {
      encontrados_.push_back(
          {a.Codigo, a.Descripcion.empty() ? a.DescripcionTactil : a.Descripcion});
    }
  }
  LblAviso.SetCaption(encontrados_.empty() ? "Ningún artículo" : "");
  // Back to the first page, since the page in view may lie past the end of a shorter result.
  MuestraPagina(0);
}

void FrmBuscarArticulos::MuestraPagina(int16_t pagina) {
  pagina_ = pagina;
  // With 25 matches, page 2 starts at index 24 and shows one key; 24 + 12 is not below 25, so the
  // next key is hidden.
  const size_t desde = static_cast<size_t>(pagina) * kArticulosPorPagina;
  for (int16_t k = 0; k < kArticulosPorPagina; ++k) {
    const size_t e = desde + static_cast<size_t>(k);
    platform::CommandButton& tecla = Articulos[k];
    tecla.SetVisible(e < encontrados_.size());
    if (e < encontrados_.size()) {
      tecla.SetCaption(encontrados_[e].Texto + "\n" + encontrados_[e].Codigo);
    }
  }
  CmdAnterior.SetVisible(pagina > 0);
  CmdSiguiente.SetVisible(desde + kArticulosPorPagina < encontrados_.size());
}

void FrmBuscarArticulos::Elige(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kArticulosPorPagina + static_cast<size_t>(k);
  if (e >= encontrados_.size()) return;
  VentanaPrincipal& ventana = p_.Parte<VentanaPrincipal>();
  // Without a main window there is nowhere to put the code, so the form stays open with Cancelado
  // still on.
  if (!ventana.Existe()) return;
  ventana.Frm().TxtCodigo.SetText(encontrados_[e].Codigo);
  p_.Nucleo().Cancelado = false;
  Unload();
}
