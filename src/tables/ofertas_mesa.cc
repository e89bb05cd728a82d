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
  if (!item.empty()) numeros.push_back(item);
  return numeros;
}

// The split into units and the tariff offer or the line branch, shared by
// both passes; `texto` goes before the descriptions the tariff re-prices,
// over at most `cuantas` lines.
void AplicaOfertasMesa(Programa& p, std::string texto, int cuantas) {
  SesionVenta& s = p.Parte<SesionVenta>();
  std::vector<LineaPedido>& lineas = s.LineasMesa.GuardaAntesDeOfertas();
  s.EmpiezaPasoOfertas();
  DesglosaLineasUnidades(lineas);
  const int16_t tarifa = DameTarifaOfertaNPvp(p);
  if (tarifa >= 1) {
    AplicaTarifaOfertaLineas(p, lineas, tarifa, texto, cuantas);
    s.OfertasDelPaso(true);
  } else {
    s.OfertasDelPaso(AplicaOfertasLineaALinea(p, lineas));
  }
}

// The sum of the lines under the VAT mode, with their VAT apart; the print
// copy and the points of the document.
double SumaLineasOfertas(Programa& p, bool iva_incluido, double& cuota) {
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  double suma = 0;
  cuota = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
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
      doc.PuntosDocumento = platform::CLng(l.Puntos * l.Precio + doc.PuntosDocumento);
    }
  }
  return suma;
}

// The customer's offer numbers from BuscaCliente's row; "" when there are
// none (no row, Null, "0", "NO").
std::string NumerosCliente(Programa& p) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kBuscaCliente, {Variant(p.Parte<SesionVenta>().ClienteMesa())});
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
  for (int k = 1; k <= kNumerosDameOferta; ++k) valores.emplace_back(lista[static_cast<size_t>(k)]);
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kDameOferta, valores);
  CargaTodasOfertasCliente(p, de.Rs(kDameOferta.Nombre));
}

void MuestraTotalVisor(Programa& p) {
  if (!p.Parte<AjustesVisor>().VisorActivo) return;
  const std::string linea = "Total " + TextoImporte(p, Ventana(p).Label1.Caption());
  const int32_t blancos =
      kCaracteresVisorCliente - static_cast<int32_t>(platform::Utf8Length(linea));
  EscribeVisor(p, RepiteTextoVisor(" ", static_cast<int16_t>(blancos)) + linea);
}

}  // namespace

void PasaOfertasMesa(Programa& p, bool IvaIncluidoMesa) {
  if (!p.Parte<AjustesOfertasBonos>().UsarOfertas) return;
  SesionVenta& s = p.Parte<SesionVenta>();
  s.LineasMesa.GuardaAntesDeOfertas();
  s.EmpiezaPasoOfertas();
  if (s.BonoCliente().empty() || s.BonoCliente() == "0") {
    ofertasclientesvarios(p, IvaIncluidoMesa);
  } else {
    std::string bono = s.BonoCliente();
    pasabonocliente(p, bono);
  }
}

void ofertasclientesvarios(Programa& p, bool IvaIncluidoMesa) {
  ConRegistro(p, kRegistroGeneral, [&] {
    FrmVentasTactilSuper& frm = Ventana(p);
    frm.Label1.SetCaption(frm.LblTotal.Caption());
    const std::string vigentes = DameOfertasVigentes(p);
    if (vigentes.empty()) return;
    FiltraOfertasCliente(p, NumerosOfertas(vigentes));
    AplicaOfertasMesa(p, "Promo", kLineasTarifaOferta);
    SesionVenta& s = p.Parte<SesionVenta>();
    if (s.OfertaAplicada()) {
      TotalesOfertas(p, IvaIncluidoMesa);
    } else {
      s.LineasMesa.RestauraAntesDeOfertas();
    }
    DescuentoOfertasMesa(p);
  });
}

void pasabonocliente(Programa& p, std::string&) {
  ConRegistro(p, kRegistroCliente, [&] {
    FrmVentasTactilSuper& frm = Ventana(p);
    frm.Label1.SetCaption(frm.LblTotal.Caption());
    SesionVenta& s = p.Parte<SesionVenta>();
    if (p.Parte<AjustesOfertasBonos>().UsarOfertas) {
      const std::string noferta = NumerosCliente(p);
      if (!noferta.empty()) {
        CargaOfertasDelCliente(p, noferta);
        const bool entrada =
            s.ClienteMesa() == kClienteEntradas && p.Parte<AjustesImpresion>().ImprimeEntradas;
        AplicaOfertasMesa(p, entrada ? "Dto.Entrada " : "", entrada ? 1 : kLineasTarifaOferta);
        if (s.OfertaAplicada()) {
          TotalesOfertasCliente(p);
        } else {
          s.LineasMesa.RestauraAntesDeOfertas();
        }
      }
      Recordset& cliente = DE(p).Rs(kBuscaCliente.Nombre);
      if (cliente.State() == 1) cliente.Close();
    }
    DescuentoOfertasMesa(p);
    MuestraTotalVisor(p);
  });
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
  SesionVenta& s = p.Parte<SesionVenta>();
  double cuota = 0;
  const double suma = SumaLineasOfertas(p, IvaIncluidoMesa, cuota);
  Ventana(p).Label1.SetCaption(FormatoImporte(suma));
  s.TotalesEnTexto(Ventana(p).Label1.Caption(), platform::CStr(cuota));
}

void TotalesOfertasCliente(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  FrmVentasTactilSuper& frm = Ventana(p);
  const bool incluido = !frm.LblTotal.FontUnderline();
  double cuota = 0;
  const double suma = SumaLineasOfertas(p, incluido, cuota);
  frm.Label1.SetCaption(FormatoImporte(suma));
  s.TotalMostrado(frm.Label1.Caption());
  frm.LblTotal.SetCaption(frm.Label1.Caption());
  TotalesIva& totales = p.Parte<TotalesMesaMemoria>().TotalesMesa;
  std::vector<TotalesIva>& tipos = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  // No road of this program charges the equivalence surcharge on a bill.
  CalculaDesgloseIva(tipos, totales, s.LineasMesa, s.PorcentajeDescuento(), false, incluido);
  totales = SumaTotalesIva(tipos, false);
  s.TotalesEnTexto(platform::CStr(RedondeaImporte(totales.Total)),
                   incluido ? "0" : platform::CStr(RedondeaImporte(totales.Cuota)));
}

void DescuentoOfertasMesa(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  const double global = DameDescuentoGlobalOferta(p);
  s.SubeADescuentoGlobal(global);
  if (s.PorcentajeDescuento() == 0) {
    doc.DescuentoDocumento = 0;
    doc.ImporteDescuentoDocumento = 0;
    return;
  }
  FrmVentasTactilSuper& frm = Ventana(p);
  const double a = platform::CDbl(frm.Label1.Caption());
  const double x = a - a * s.PorcentajeDescuento() / 100;
  s.DescuentoCalculado(a - x);
  frm.Label1.SetCaption(platform::CStr(RedondeaImporte(x)));
  frm.Label3.SetCaption("0");
  doc.DescuentoDocumento = s.PorcentajeDescuento();
  doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
}
