/*
 * Rewrites a table's lines in memory with the offers that apply to it, then reworks its totals,
 * print copy and discount. The passes and totals steps work through an OfertasMesa, which wraps
 * either the screen's table or the caller's own, so the same code serves both. PasaOfertas keeps a
 * copy of the lines and picks the generic or the customer pass; that pass fills the offers in
 * memory, has the lines changed, and then either works out new totals or puts the lines back.
 * Descuento comes after that because it reads the total the earlier steps left in Label1.
 */
#include "tables/ofertas_mesa.h"

#include <cstdint>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/sesion_venta.h"
#include "mainwindow/visor_cliente.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/utf8.h"
#include "salesrules/comandos_busqueda.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/ofertas_venta.h"
#include "salesrules/ofertas_vigentes.h"
#include "tables/total_mesa.h"

namespace {

using platform::Recordset;
using platform::Variant;

constexpr char kRegistroGeneral[] = "Error en ofertasclientesvarios ";
constexpr char kRegistroCliente[] = "error pasabonocliente ";
constexpr char kRegistroCarga[] = "CargaTodasOfertasCliente";
constexpr int kLineasTarifaOferta = 99;

// The offer numbers of a list joined by "*", at 1 to n (entry 0 unused),
// as many as the list holds: the offers in force are never capped.
std::vector<std::string> NumerosOfertas(const std::string& lista) {
  std::vector<std::string> numeros(1);
  std::string item;
  for (char c : lista) {
    if (c == '*') {
      numeros.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  // The list may end with "*" or not: "3*7*" and "3*7" both give "3" at 1 and "7" at 2. Only an
  // empty last item is dropped; "3**7" keeps an empty entry at 2.
  if (!item.empty()) numeros.push_back(item);
  return numeros;
}

// What a pass works on: the table, its print data, VAT rows and totals, and
// where the totals it works out are shown: the sales window's labels for
// the screen's table, texts of its own for a table of no screen, whose
// pass touches nothing of the screen.
struct OfertasMesa {
  Programa& p;
  MesaEnCurso& s;
  DocumentoImpresion& doc;
  std::vector<TotalesIva>& tipos;
  TotalesIva& totales;
  // The screen's table: its window is looked up at each use, as the window
  // may be made meanwhile.
  bool pantalla = false;
  std::string label1 = "";
  std::string total = "";
  bool incluido = true;

  std::string Label1() const { return pantalla ? Ventana(p).Label1.Caption() : label1; }
  void Label1(const std::string& t) {
    if (pantalla) {
      Ventana(p).Label1.SetCaption(t);
    } else {
      label1 = t;
    }
  }
  std::string LblTotal() const { return pantalla ? Ventana(p).LblTotal.Caption() : total; }
  void LblTotal(const std::string& t) {
    if (pantalla) {
      Ventana(p).LblTotal.SetCaption(t);
    } else {
      total = t;
    }
  }
  bool Incluido() const { return pantalla ? !Ventana(p).LblTotal.FontUnderline() : incluido; }
  void Label3(const std::string& t) {
    if (pantalla) Ventana(p).Label3.SetCaption(t);
  }
};

OfertasMesa DeLaPantalla(Programa& p) {
  return OfertasMesa{p,
                     p.Parte<SesionVenta>(),
                     p.Parte<DocumentoImpresion>(),
                     p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria,
                     p.Parte<TotalesMesaMemoria>().TotalesMesa,
                     true};
}

// The split into units and the tariff offer or the line branch, shared by
// both passes; `texto` goes before the descriptions the tariff re-prices,
// over at most `cuantas` lines.
void AplicaOfertasMesa(OfertasMesa& o, std::string texto, int cuantas) {
  Programa& p = o.p;
  MesaEnCurso& s = o.s;
  // PasaOfertas has already made this copy, but ofertasclientesvarios and pasabonocliente get here
  // without it. It must be taken before the split into units, so that RestauraAntesDeOfertas
  // brings back the unsplit lines.
  std::vector<LineaPedido>& lineas = s.LineasMesa.GuardaAntesDeOfertas();
  s.EmpiezaPasoOfertas();
  DesglosaLineasUnidades(lineas);
  const int16_t tarifa = DameTarifaOfertaNPvp(p);
  if (tarifa >= 1) {
    AplicaTarifaOfertaLineas(p, lineas, tarifa, texto, cuantas);
    // The tariff branch counts as applied whether or not a line was re-priced, so the totals step
    // follows it in both passes.
    s.OfertasDelPaso(true);
  } else {
    s.OfertasDelPaso(AplicaOfertasLineaALinea(p, lineas));
  }
}

// The sum of the lines under the VAT mode, with their VAT apart; the print
// copy and the points of the document.
double SumaLineasOfertas(OfertasMesa& o, bool iva_incluido, double& cuota) {
  const std::vector<LineaPedido>& lineas = o.s.LineasMesa;
  DocumentoImpresion& doc = o.doc;
  double suma = 0;
  cuota = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    // With prices excluding VAT, a line of 10 at 10 percent adds 10 and then 1, so suma grows by
    // 11; with VAT included it adds 10 and cuota stays 0.
    suma += l.Precio;
    if (!iva_incluido) {
      suma += l.Precio * l.IvaArticulo / 100;
      cuota += l.IvaArticulo / 100 * l.Precio;
    }
  }
  doc.LineasImpresion.assign(lineas.empty() ? 1 : lineas.size(), LineaPedido{});
  doc.PuntosDocumento = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    doc.LineasImpresion[i] = CopiaImpresion(l);
    if (l.Precio > 0) {
      // Rounding after each line can lose points: two lines worth 0.5 each give 0, not 1, because
      // 0.5 rounds to 0 and the next 0.5 + 0 does so again.
      doc.PuntosDocumento = platform::CLng(l.Puntos * l.Precio + doc.PuntosDocumento);
    }
  }
  return suma;
}

// The customer's offer numbers from BuscaCliente's row; "" when there are
// none (no row, Null, "0", "NO").
std::string NumerosCliente(Programa& p, const MesaEnCurso& s) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kBuscaCliente, {Variant(s.ClienteMesa())});
  // The record set is still open on return, also when the answer is ""; BonoCliente closes it
  // after applying the offers.
  Recordset& rs = de.Rs(kBuscaCliente.Nombre);
  if (rs.Eof()) return "";
  const Variant& noferta = rs["noferta"];
  if (noferta.IsNull()) return "";
  const std::string numeros = noferta.AsText();
  return numeros == "0" || numeros == "NO" ? "" : numeros;
}

void CargaOfertasDelCliente(Programa& p, const std::string& noferta) {
  std::vector<std::string> lista;
  PartirListaAsteriscos(noferta, lista);
  std::vector<Variant> valores;
  // The statement has 31 markers, so 31 values are passed however few offers the customer has.
  // PartirListaAsteriscos must therefore leave lista with entries up to index 31, the numbers
  // starting at 1.
  for (int k = 1; k <= kNumerosDameOferta; ++k) valores.emplace_back(lista[static_cast<size_t>(k)]);
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kDameOferta, valores);
  CargaTodasOfertasCliente(p, de.Rs(kDameOferta.Nombre));
}

void MuestraTotalVisor(const OfertasMesa& o) {
  Programa& p = o.p;
  if (!o.pantalla || !p.Parte<AjustesVisor>().VisorActivo) return;
  const std::string linea = "Total " + TextoImporte(p, o.Label1());
  // Characters are counted rather than bytes, since a non-ASCII one takes several bytes but one
  // place. A text of 11 characters gets 29 blanks before it on the 40-place display.
  const int32_t blancos =
      kCaracteresVisorCliente - static_cast<int32_t>(platform::Utf8Length(linea));
  EscribeVisor(p, RepiteTextoVisor(" ", static_cast<int16_t>(blancos)) + linea);
}

void Totales(OfertasMesa& o, bool IvaIncluidoMesa);
void TotalesCliente(OfertasMesa& o);
void Descuento(OfertasMesa& o);

void ClientesVarios(OfertasMesa& o, bool IvaIncluidoMesa) {
  Programa& p = o.p;
  ConRegistro(p, kRegistroGeneral, [&] {
    o.Label1(o.LblTotal());
    const std::string vigentes = DameOfertasVigentes(p);
    // Leaves the lambda and so the whole pass: Descuento is skipped too, and Label1 keeps the
    // total just copied. BonoCliente differs here, as it runs Descuento even when the customer has
    // no offers.
    if (vigentes.empty()) return;
    FiltraOfertasCliente(p, NumerosOfertas(vigentes));
    AplicaOfertasMesa(o, "Promo", kLineasTarifaOferta);
    if (o.s.OfertaAplicada()) {
      Totales(o, IvaIncluidoMesa);
    } else {
      o.s.LineasMesa.RestauraAntesDeOfertas();
    }
    Descuento(o);
  });
}

void BonoCliente(OfertasMesa& o) {
  Programa& p = o.p;
  ConRegistro(p, kRegistroCliente, [&] {
    o.Label1(o.LblTotal());
    MesaEnCurso& s = o.s;
    if (p.Parte<AjustesOfertasBonos>().UsarOfertas) {
      const std::string noferta = NumerosCliente(p, s);
      if (!noferta.empty()) {
        CargaOfertasDelCliente(p, noferta);
        const bool entrada =
            s.ClienteMesa() == kClienteEntradas && p.Parte<AjustesImpresion>().ImprimeEntradas;
        AplicaOfertasMesa(o, entrada ? "Dto.Entrada " : "", entrada ? 1 : kLineasTarifaOferta);
        if (s.OfertaAplicada()) {
          TotalesCliente(o);
        } else {
          s.LineasMesa.RestauraAntesDeOfertas();
        }
      }
      Recordset& cliente = DE(p).Rs(kBuscaCliente.Nombre);
      if (cliente.State() == 1) cliente.Close();
    }
    Descuento(o);
    // Comes after Descuento so that the display shows Label1 with the discount already taken off.
    MuestraTotalVisor(o);
  });
}

void PasaOfertas(OfertasMesa& o, bool IvaIncluidoMesa) {
  if (!o.p.Parte<AjustesOfertasBonos>().UsarOfertas) return;
  MesaEnCurso& s = o.s;
  // A pass can end before AplicaOfertasMesa is reached, for instance with no offer in force.
  // Copying the lines and clearing the mark here keeps both in step with this table even then.
  s.LineasMesa.GuardaAntesDeOfertas();
  s.EmpiezaPasoOfertas();
  if (s.BonoCliente().empty() || s.BonoCliente() == "0") {
    ClientesVarios(o, IvaIncluidoMesa);
  } else {
    BonoCliente(o);
  }
}

void Totales(OfertasMesa& o, bool IvaIncluidoMesa) {
  double cuota = 0;
  const double suma = SumaLineasOfertas(o, IvaIncluidoMesa, cuota);
  o.Label1(FormatoImporte(suma));
  o.s.TotalesEnTexto(o.Label1(), platform::CStr(cuota));
}

void TotalesCliente(OfertasMesa& o) {
  MesaEnCurso& s = o.s;
  const bool incluido = o.Incluido();
  double cuota = 0;
  const double suma = SumaLineasOfertas(o, incluido, cuota);
  o.Label1(FormatoImporte(suma));
  s.TotalMostrado(o.Label1());
  o.LblTotal(o.Label1());
  // No road of this program charges the equivalence surcharge on a bill.
  CalculaDesgloseIva(o.tipos, o.totales, s.LineasMesa, s.PorcentajeDescuento(), false, incluido);
  o.totales = SumaTotalesIva(o.tipos, false);
  // TotalTexto comes from the VAT breakdown, which is given the table's discount, while Label1 and
  // LblTotal hold the plain sum of the lines. Descuento takes the discount off Label1 later.
  s.TotalesEnTexto(platform::CStr(RedondeaImporte(o.totales.Total)),
                   incluido ? "0" : platform::CStr(RedondeaImporte(o.totales.Cuota)));
}

void Descuento(OfertasMesa& o) {
  Programa& p = o.p;
  MesaEnCurso& s = o.s;
  DocumentoImpresion& doc = o.doc;
  const double global = DameDescuentoGlobalOferta(p);
  // Must come before the test for 0, so that a table with no discount of its own still gets a
  // global offer.
  s.SubeADescuentoGlobal(global);
  if (s.PorcentajeDescuento() == 0) {
    doc.DescuentoDocumento = 0;
    doc.ImporteDescuentoDocumento = 0;
    return;
  }
  const double a = platform::CDbl(o.Label1());
  // With Label1 at 50 and 10 percent, x is 45 and the discount 5; a negative percentage adds
  // instead, -10 giving 55 and -5. The difference is handed on unrounded, and only the text for
  // Label1 is rounded.
  const double x = a - a * s.PorcentajeDescuento() / 100;
  s.DescuentoCalculado(a - x);
  o.Label1(platform::CStr(RedondeaImporte(x)));
  o.Label3("0");
  doc.DescuentoDocumento = s.PorcentajeDescuento();
  doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
}

}  // namespace

void PasaOfertasMesa(Programa& p, bool IvaIncluidoMesa) {
  if (!p.Parte<AjustesOfertasBonos>().UsarOfertas) return;
  OfertasMesa o = DeLaPantalla(p);
  PasaOfertas(o, IvaIncluidoMesa);
}

std::string PasaOfertasMesa(Programa& p, MesaEnCurso& m, DocumentoImpresion& doc,
                            std::vector<TotalesIva>& tipos, TotalesIva& totales,
                            bool IvaIncluidoMesa) {
  OfertasMesa o{p, m, doc, tipos, totales};
  // The total the screen's grid would show for the table, and its VAT mode.
  o.total = FormatoImporte(TotalDeMesa(p, m, o.incluido));
  PasaOfertas(o, IvaIncluidoMesa);
  // Within the pass only TotalesCliente changes this total, so after the generic pass it is still
  // the grid's. The amount after the discount is in label1 and is not returned.
  return o.total;
}

void ofertasclientesvarios(Programa& p, bool IvaIncluidoMesa) {
  OfertasMesa o = DeLaPantalla(p);
  ClientesVarios(o, IvaIncluidoMesa);
}

void pasabonocliente(Programa& p, std::string&) {
  OfertasMesa o = DeLaPantalla(p);
  BonoCliente(o);
}

void CargaTodasOfertasCliente(Programa& p, Recordset& rs) {
  auto paso = [&p](auto&& sentencia) { return ConRegistro(p, kRegistroCarga, sentencia); };
  OfertasMemoria& ofertas = p.Parte<OfertasMemoria>();
  int64_t filas = 0;
  paso([&] { filas = rs.RecordCount(); });
  ofertas.OfertasEnMemoria.assign(static_cast<size_t>(filas) + 1, Oferta{});
  for (size_t h = 1; h < ofertas.OfertasEnMemoria.size(); ++h) {
    Oferta& o = ofertas.OfertasEnMemoria[h];
    paso([&] { o.Articulo = rs["Articulo"].AsText(); });
    paso([&] { o.Descripcion = rs["Descripcion"].AsText(); });
    paso([&] { o.Dias = rs["Dias"].AsText(); });
    paso([&] { o.DiasFijos = rs["DiasFijos"].AsText(); });
    paso([&] { o.DTo = rs["DTo"].AsDouble(); });
    paso([&] { o.DtoFamilia = rs["DtoFamilia"].AsBool(); });
    paso([&] { o.Familia = rs["Familia"].AsText(); });
    paso([&] { o.HoraFin = rs["HoraFin"].AsText(); });
    paso([&] { o.HoraInicio = rs["HoraInicio"].AsText(); });
    paso([&] { o.Tipo = rs["Tipo"].AsText(); });
    paso([&] { o.SinLimiteHora = rs["SinLimiteHora"].AsBool(); });
    // Numbered by position: the engine finds the customer's offers by it.
    o.Norden = std::to_string(h);
    paso([&] { rs.MoveNext(); });
  }
  // Entry 0 stays blank and the offers start at 1. The list is emptied even when no row was
  // loaded, so an earlier customer's offers cannot be applied to this table.
  ofertas.OfertasCliente.assign(1, Oferta{});
  for (size_t h = 1; h < ofertas.OfertasEnMemoria.size(); ++h) {
    const Oferta& o = ofertas.OfertasEnMemoria[h];
    bool vigente = false;
    // An offer whose hours cannot be read is never taken as in force.
    if (paso([&] { vigente = OfertaVigenteAhora(p, o); }) && vigente) {
      ofertas.OfertasCliente.push_back(o);
    }
  }
}

bool AplicaOfertasLineaALinea(Programa& p, std::vector<LineaPedido>& lineas, bool tarifas) {
  bool aplicada = false;
  const std::vector<Oferta>& ofertas = p.Parte<OfertasMemoria>().OfertasCliente;
  const size_t n = lineas.size();
  for (size_t i = 1; i < n; ++i) {
    if (!(lineas[i].Precio > 0) || lineas[i].EnOferta) continue;
    const ResultadoOferta r = BuscaOfertaArticulo(p, lineas[i].Codigo, lineas[i].CodigoFamilia);
    if (r.SinOferta) continue;
    aplicada = true;
    const size_t indice = static_cast<size_t>(platform::Val(r.Indice));
    // Matters only to callers that pass tarifas as false; AplicaOfertasMesa leaves the default.
    // aplicada is already set by now, so the skipped line still counts as having an offer.
    if (!tarifas && indice < ofertas.size() && ofertas[indice].Tipo == "N PVP") continue;
    const int linea = static_cast<int>(i);
    if (r.PorFamilia) {
      AplicaOfertaFamilia(p, lineas, linea, r.Indice);
    } else {
      AplicaOfertaArticulo(p, lineas, linea, r.Indice);
    }
  }
  return aplicada;
}

void TotalesOfertas(Programa& p, bool IvaIncluidoMesa) {
  OfertasMesa o = DeLaPantalla(p);
  Totales(o, IvaIncluidoMesa);
}

void TotalesOfertasCliente(Programa& p) {
  OfertasMesa o = DeLaPantalla(p);
  TotalesCliente(o);
}

// Label1 must already hold a total that reads as a number. The result is written back to Label1,
// so a second call discounts again: at 10 percent, 50 becomes 45 and then 40.5.
void DescuentoOfertasMesa(Programa& p) {
  OfertasMesa o = DeLaPantalla(p);
  Descuento(o);
}
