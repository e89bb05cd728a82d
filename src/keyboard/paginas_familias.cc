/*
 * Builds the pages of family keys, from the families in memory or from a query, and paints the
 * current page. CargaPaginasFamilias lists the children of one parent in the shared
 * PaginasFamilias and PintaPaginaFamilias reads them from there, so loading has to come first.
 * Showing the root or a subfamily also pushes it on the family stack. These procedures run their
 * steps through PasoLista, so a failed step is followed by the next. PreparaTeclado sets the
 * starting order: key styles, root families, then the default family's articles or the quick
 * products.
 */
#include "keyboard/paginas_familias.h"

#include <exception>
#include <initializer_list>
#include <utility>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/familias.h"
#include "core/mensajes.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/familias_articulos.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "tables/trampa_mesa.h"

namespace {

constexpr char kTextoAtras[] = "Anterior";
constexpr int32_t kBlanco = 0xFFFFFF;

// One statement of a procedure whose trap reports on the message list and
// resumes with the next statement; with `calla_52` a bad file name or
// number is passed over silently. True when the statement ran.
template <class F>
bool PasoLista(Programa& p, bool calla_52, F&& sentencia) {
  try {
    std::forward<F>(sentencia)();
    return true;
  } catch (const std::exception& e) {
    // Tested before anything is logged or listed. The caller gets false either way, so it cannot
    // tell a silent failure from a reported one.
    if (calla_52 && NumeroError(e) == platform::kBadFileNameOrNumber) return false;
    EstadoNucleo& n = p.Nucleo();
    // The error's own text is for the log; the list says it plainly.
    EscribeLog(p, "Paginas de familias " + DescripcionError(e));
    // AgregaMensajeLista receives only `p`, so the type and text have to be in the shared state
    // before the call.
    n.TipoMensaje = 1;
    n.TextoMensaje = "No se pueden mostrar las familias: " + MotivoLlano(e);
    AgregaMensajeLista(p);
    return false;
  }
}

// Called before each load, since loading only ever shows IMAGE2 and would leave it visible from a
// longer list.
void OcultaPaginas(FrmVentasTactilSuper& frm) {
  frm.IMAGE1.SetVisible(false);
  frm.IMAGE2.SetVisible(false);
}

// Sizes the list for its pages, every element empty; a list without pages
// cannot be sized and is left as it was (the till has no family to show).
void DimensionaBotones(PaginasFamilias& paginas, int16_t numero_paginas) {
  if (numero_paginas < 1) {
    throw ErrorLlano(platform::kSubscriptOutOfRange, "la caja no tiene familias que mostrar");
  }
  // Each row gets one column more than six a page, though the keys use five a page: two pages give
  // 13 columns, of which 0 to 9 are used.
  const size_t columnas = static_cast<size_t>(6 * numero_paginas) + 1;
  for (std::vector<BotonFamilia>& fila : paginas.BotonesFamilias) {
    // Replaces every element, so no key of an earlier list survives past the end of a shorter one.
    fila.assign(columnas, BotonFamilia{});
  }
}

// Where key i of a list goes: page i div 30, key position i mod 30.
BotonFamilia& PosicionLista(PaginasFamilias& paginas, size_t i) {
  // Entry 37 goes to page 1, key 7, which is row 1, column 5 * 1 + 2 = 7. DeTecla uses the same
  // layout to read it back, so the two must change together.
  const int32_t pagina = static_cast<int32_t>(i / PaginasFamilias::kTeclasPagina);
  const int32_t tecla = static_cast<int32_t>(i % PaginasFamilias::kTeclasPagina);
  return paginas.Elemento(
      tecla / PaginasFamilias::kColumnasPagina,
      PaginasFamilias::kColumnasPagina * pagina + tecla % PaginasFamilias::kColumnasPagina);
}

// The text of a column that must hold one: Null raises invalid use of Null,
// as putting it into a text does.
std::string Texto(const platform::Recordset& rs, const char* columna) {
  const platform::Variant& v = rs[columna];
  if (v.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
  return v.AsText();
}

// Any code other than 0 and 2 gives 9. The article keys accept more codes, so a 3 means 9 here and
// 11 there.
int16_t TamanoLetraFamilia(uint8_t codigo) {
  switch (codigo) {
    case 0:
      return 8;
    case 2:
      return 10;
    default:
      return 9;
  }
}

// The sizes do not rise with the codes: 3 gives 11, but 4 gives 7 and 5 gives 6. Code 1 and
// unknown codes give 9.
int16_t TamanoLetraArticulo(uint8_t codigo) {
  switch (codigo) {
    case 0:
      return 8;
    case 2:
      return 10;
    case 3:
      return 11;
    case 4:
      return 7;
    case 5:
      return 6;
    default:
      return 9;
  }
}

void PonEstilo(EstiloTecla& estilo, platform::CommandButton& tecla, uint8_t efecto, bool estilo_fan,
               bool negrita, int16_t tamano) {
  // An effect above 4 is ignored and the key keeps the one it had. Estilo holds the opposite of
  // the setting passed in.
  if (efecto <= 4) estilo.Efecto = efecto;
  estilo.Estilo = !estilo_fan;
  tecla.SetFontBold(negrita);
  tecla.SetFontSize(tamano);
}

}  // namespace

BotonFamilia& PaginasFamilias::Elemento(int32_t fila, int32_t columna) {
  // A negative column must be refused before the cast below, which would turn it into a huge
  // unsigned number.
  if (fila < 0 || fila >= kFilas || columna < 0) platform::Raise(platform::kSubscriptOutOfRange);
  std::vector<BotonFamilia>& columnas = BotonesFamilias[static_cast<size_t>(fila)];
  // The width depends on the last list loaded, so it is checked against the row itself and not a
  // constant.
  if (static_cast<size_t>(columna) >= columnas.size()) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return columnas[static_cast<size_t>(columna)];
}

BotonFamilia& PaginasFamilias::DeTecla(int16_t tecla) {
  // Reads relative to the page shown: with PaginaFamilias 1, key 12 is row 2, column 5 * 1 + 2 =
  // 7.
  return Elemento(tecla / kColumnasPagina,
                  kColumnasPagina * PaginaFamilias + tecla % kColumnasPagina);
}

// Rounds up: 31 keys give 60 / 30 = 2 pages. No keys give 0, which DimensionaBotones refuses.
int16_t PaginasDeTeclas(size_t teclas) {
  return static_cast<int16_t>((teclas + PaginasFamilias::kTeclasPagina - 1) /
                              PaginasFamilias::kTeclasPagina);
}

bool EsMesaBarra(Programa& p) {
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  // Being at the default table is not enough; MesaDefectoBarra must also mark that table as the
  // bar.
  return p.Parte<SesionVenta>().MesaActual() == venta.MesaDefecto && venta.MesaDefectoBarra;
}

// Errors are left to the caller's PasoLista. The entries are gathered in a local list first, so a
// colour that cannot be converted ends the load before the shared pages change.
void CargaPaginasFamilias(Programa& p, bool barra, int16_t caja, const std::string& padre) {
  std::vector<BotonFamilia> lista;
  // Below the root the back key takes the first place and counts towards the 30, so 30 subfamilies
  // need two pages. Its Dibujo carries kCodigoAtras, by which PintaPaginaFamilias recognises it;
  // it is black with white text.
  if (padre != kFamiliaRaiz) {
    lista.push_back(
        BotonFamilia{kCodigoAtras, kTextoAtras, "", 0, kBlanco, kCodigoAtras, kCodigoAtras});
  }
  const std::vector<DatosFamilia>& familias = p.Parte<FamiliasMemoria>().FamiliasTactil;
  // Element 0 is passed over, which is why PreparaTeclado asks for a size above 1 before showing
  // families.
  for (size_t i = 1; i < familias.size(); ++i) {
    const DatosFamilia& f = familias[i];
    // A family must match the till and the parent exactly. The bar flag must match too, unless
    // `invent` is set: such a family appears both at the bar and at the tables.
    if (f.ncaja != caja || f.Padre != padre || (f.VerENBarra != barra && !f.invent)) continue;
    lista.push_back(BotonFamilia{f.Codigo, f.Descripcion, f.DTactil, platform::CLng(f.Color),
                                 platform::CLng(f.ColorTexto), f.Dibujo, f.Padre});
  }
  PaginasFamilias& paginas = p.Parte<PaginasFamilias>();
  paginas.NumeroPaginasFamilias = PaginasDeTeclas(lista.size());
  if (paginas.NumeroPaginasFamilias > 1) Ventana(p).IMAGE2.SetVisible(true);
  DimensionaBotones(paginas, paginas.NumeroPaginasFamilias);
  const bool corta = p.Parte<AjustesDocumentos>().ImprimirGrupo;
  for (size_t i = 0; i < lista.size(); ++i) {
    BotonFamilia& b = PosicionLista(paginas, i);
    b = std::move(lista[i]);
    // The print group after the "#" is no part of the caption.
    const int almohadilla = platform::InStr(b.DTactil, "#");
    // InStr counts from 1 and gives 0 when nothing is found: in "Cafes#2" the mark is at 6, so the
    // first 5 characters, "Cafes", remain.
    if (corta && almohadilla > 0) b.DTactil = platform::Left(b.DTactil, almohadilla - 1);
  }
  paginas.PaginaFamilias = 0;
}

void MuestraPrimeraPaginaFamilias(Programa& p, bool barra) {
  PasoLista(p, true, [&] { OcultaPaginas(Ventana(p)); });
  PasoLista(p, true, [&] {
    LIFOStack& pila = p.Parte<PilaFamiliasParte>().PilaFamilias;
    pila.SetSize(20);
    // The root goes in first, so the subfamilies pushed later lie above it.
    pila.Push(std::string(kFamiliaRaiz));
  });
  // Stays 0 if neither setting can be converted, and the load then looks for families of till 0.
  int16_t caja = 0;
  PasoLista(p, true, [&] {
    const std::string& familias = p.Parte<AjustesVenta>().CajaFamilias;
    caja = platform::CInt(familias.empty() ? p.Parte<AjustesPedidos>().CajaDefecto : familias);
  });
  PasoLista(p, true, [&] { CargaPaginasFamilias(p, barra, caja, kFamiliaRaiz); });
  PasoLista(p, true, [&] { PintaPaginaFamilias(p); });
}

void MuestraSubfamilias(Programa& p, const std::string& familia) {
  PasoLista(p, true, [&] { OcultaPaginas(Ventana(p)); });
  // Every call pushes the family, also when FamiliaAtras is the caller.
  PasoLista(p, true, [&] { p.Parte<PilaFamiliasParte>().PilaFamilias.Push(familia); });
  PasoLista(p, true, [&] {
    CargaPaginasFamilias(p, EsMesaBarra(p), platform::CInt(p.Parte<AjustesVenta>().CajaFamilias),
                         familia);
  });
  PasoLista(p, true, [&] { PintaPaginaFamilias(p); });
}

void PintaPaginaFamilias(Programa& p) {
  FrmVentasTactilSuper& frm = Ventana(p);
  PaginasFamilias& paginas = p.Parte<PaginasFamilias>();
  for (int16_t k = 0; k < PaginasFamilias::kTeclasPagina; ++k) {
    // Raises if the list was never sized or has no such page, which ends the painting at this key;
    // the callers here catch it in PasoLista.
    const BotonFamilia& b = paginas.DeTecla(k);
    platform::CommandButton& tecla = frm.BtFamilia[k];
    platform::Label& linea = frm.LblTexto[k];
    // Places after the last family hold empty elements, so this hides the unused keys of the final
    // page.
    if (b.Descripcion.empty()) {
      tecla.SetVisible(false);
      linea.SetVisible(false);
      continue;
    }
    tecla.SetVisible(true);
    if (b.Dibujo == kSinFoto) {
      tecla.SetCaption(b.DTactil);
      tecla.SetPicture("");
      tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaFamilia);
      // The keys are reused from page to page, so each branch sets caption, picture, height and
      // line visibility; one left out would show what the former family had.
      linea.SetVisible(false);
    } else {
      // The back key has no picture of its own: it says what it does.
      const bool atras = b.Dibujo == kCodigoAtras;
      tecla.SetCaption(atras ? b.Descripcion : "");
      tecla.SetPicture(atras ? "" : b.Dibujo);
      if (b.DTactil.empty()) {
        tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaFamilia);
        linea.SetVisible(false);
        linea.SetCaption("");
      } else {
        tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaFamiliaConTexto);
        linea.SetVisible(true);
        linea.SetCaption(b.DTactil);
      }
    }
    tecla.SetBackColor(b.Color);
    tecla.SetForeColor(b.ColorTexto);
  }
}

void FamiliaAtras(Programa& p) {
  // The result decides the route: the root is rebuilt with its title cleared, any other family is
  // shown under its name.
  const std::string familia = FamiliaAnterior(p);
  FrmVentasTactilSuper& frm = Ventana(p);
  if (familia != kFamiliaRaiz) {
    frm.FpbFamilias.SetCaption(NombreFamiliaMemoria(p, familia));
    MuestraSubfamilias(p, familia);
  } else {
    frm.FpbFamilias.SetCaption("");
    MuestraPrimeraPaginaFamilias(p, EsMesaBarra(p));
  }
}

void CargaTodasFamilias(Programa& p) {
  PaginasFamilias& paginas = p.Parte<PaginasFamilias>();
  PasoLista(p, false, [&] { OcultaPaginas(Ventana(p)); });
  platform::Recordset filas;
  // Without rows there is nothing the later steps could lay out: the keys
  // stay as they were.
  if (!PasoLista(p, false, [&] {
        DE(p).Ejecuta(kFamiliasTodoTodo, {});
        filas = TomaFilas(p, kFamiliasTodoTodo.Nombre);
      })) {
    return;
  }
  PasoLista(p, false, [&] {
    paginas.NumeroPaginasFamilias = PaginasDeTeclas(static_cast<size_t>(filas.RecordCount()));
  });
  PasoLista(p, false, [&] {
    if (paginas.NumeroPaginasFamilias > 1) Ventana(p).IMAGE2.SetVisible(true);
  });
  const bool dimensionada =
      PasoLista(p, false, [&] { DimensionaBotones(paginas, paginas.NumeroPaginasFamilias); });
  // Only a list sized for these rows takes them; each field that cannot be
  // read is reported and the next one is read.
  if (dimensionada) {
    // The open check comes first so that Eof is not asked of a closed result.
    for (size_t i = 0; filas.State() == 1 && !filas.Eof(); ++i) {
      BotonFamilia& b = PosicionLista(paginas, i);
      // A Null or unreadable field keeps the empty value given by DimensionaBotones. Without a
      // Descripcion the family still takes its place in the list, but its key is painted hidden.
      PasoLista(p, false, [&] { b.Codigo = Texto(filas, "Codigo"); });
      PasoLista(p, false, [&] { b.Descripcion = Texto(filas, "Descripcion"); });
      PasoLista(p, false, [&] { b.DTactil = Texto(filas, "DTactil"); });
      PasoLista(p, false, [&] { b.Color = platform::CLng(Texto(filas, "Color")); });
      PasoLista(p, false, [&] { b.ColorTexto = platform::CLng(Texto(filas, "ColorTexto")); });
      PasoLista(p, false, [&] {
        const platform::Variant& dibujo = filas["Dibujo"];
        b.Dibujo = dibujo.IsNull() || dibujo.AsText() == kSinFoto
                       ? kSinFoto
                       : DameFotoValida(p, dibujo.AsText());
      });
      filas.MoveNext();
    }
  }
  PasoLista(p, false, [&] { filas.Close(); });
  // Set even when the list could not be sized, so that painting starts from the first page of
  // whatever list is there.
  paginas.PaginaFamilias = 0;
  PasoLista(p, false, [&] { PintaPaginaFamilias(p); });
}

void AplicaEstiloTeclas(Programa& p) {
  FrmVentasTactilSuper& frm = Ventana(p);
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  PaginasFamilias& paginas = p.Parte<PaginasFamilias>();
  for (int16_t k = 0; k < PaginasFamilias::kTeclasPagina; ++k) {
    PonEstilo(paginas.EstiloBtFamilia[static_cast<size_t>(k)], frm.BtFamilia[k],
              venta.EfectoFamilias, venta.EstiloBotonFan, venta.NegritaLetraFamilia,
              TamanoLetraFamilia(venta.TamañoLetraFamilia));
    PonEstilo(paginas.EstiloBtArticulo[static_cast<size_t>(k)], frm.BtArticulo[k],
              venta.EfectoArticulos, venta.EstiloBotonArt, venta.NegritaLetraArticulo,
              TamanoLetraArticulo(venta.TamañoLetraArticulo));
  }
  if (venta.BotonContado) {
    frm.FpContado.SetVisible(true);
    TeclasVentana::PonColoresBoton(-10, -25, 110, 5, frm.FpContado);
  } else {
    frm.FpContado.SetVisible(false);
    // Saved before CmdF12 moves, because CmdF1 takes that old place. With the three keys at 0, 100
    // and 200, CmdF12 goes to 0 and CmdF1 to 100. The shift is meant for one run per window: a
    // second would put CmdF1 at 0 as well.
    const int32_t izquierda_cuenta = frm.CmdF12.Left();
    frm.CmdF12.SetLeft(frm.FpContado.Left());
    frm.CmdF1.SetLeft(izquierda_cuenta);
  }
  // Follows the shift above, since CmdParcial takes over the final place and size of CmdF1.
  if (!p.Parte<AjustesImpresion>().BotonImprimir) {
    frm.CmdF1.SetVisible(false);
    frm.CmdParcial.Move(frm.CmdF1.Left(), frm.CmdF1.Top(), frm.CmdF1.Width(), frm.CmdF1.Height());
  }
}

// False tells the caller to show the quick products; that is the answer for no default family, for
// the quick products' own mark and for an unknown family.
bool MuestraFamiliaDefecto(Programa& p) {
  const std::string& familia = p.Parte<AjustesVenta>().FamiliaDefecto;
  if (familia.empty() || familia == kFamiliaDefectoRapidos) return false;
  const std::string nombre = NombreFamiliaMemoria(p, familia);
  // A family this till does not know leaves the quick products.
  if (nombre.empty()) return false;
  FrmVentasTactilSuper& frm = Ventana(p);
  frm.FpbFamilias.SetFontSize(platform::Len(nombre) > kLargoTituloFamilia ? 12 : 14);
  frm.FpbFamilias.SetCaption(nombre);
  p.Parte<SesionVenta>().MuestraFamilia(familia);
  frm.Frame4.SetVisible(true);
  // Only fills the pages in memory; MueveArticulos must follow to put them on the keys.
  DimensionaArticulos(p, familia);
  MueveArticulos(p);
  return true;
}

void PreparaTeclado(Programa& p) {
  ConRegistro(p, "AplicaEstiloTeclas", [&p] { AplicaEstiloTeclas(p); });
  if (p.Parte<FamiliasMemoria>().FamiliasTactil.size() > 1) {
    MuestraPrimeraPaginaFamilias(p, EsMesaBarra(p));
    // Stays false unless the call returns true, so a default family that could not be shown leads
    // to the quick products.
    bool mostrada = false;
    ConRegistro(p, "MuestraFamiliaDefecto",
                [&p, &mostrada] { mostrada = MuestraFamiliaDefecto(p); });
    if (!mostrada) MuestraArticulosRapidos(p);
  }
}
