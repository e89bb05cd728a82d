// The fill of the text-grid document's grids: the header elements, the
// line rows, the base and VAT, the footer elements.

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/filas_pie.h"
#include "documentos/pie_factura.h"
#include "documentos/rejilla_documento.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/sql_dialect_dates.h"
#include "salesrules/comandos_busqueda.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

// The old runtime's Str of a number: a leading blank for 0 and positive
// numbers, a point as decimal separator, no zero before it (0.5 gives
// " .5").
std::string FormaFija(double valor) {
  std::string t = platform::CStr(std::fabs(valor));
  for (char& c : t) {
    if (c == ',') c = '.';
  }
  if (t.starts_with("0.")) t.erase(0, 1);
  return (valor < 0 ? "-" : " ") + t;
}

// The customer's texts the header writes; empty when there is none.
struct TextosCliente {
  std::string Nombre, CodigoPostal, Direccion, poblacion, Telefono, Dni;
};

// Looks the table's customer up, each read on its own: a customer without
// a row, or a Null column, leaves that text empty and the discount as it
// was.
TextosCliente BuscaClienteMesa(Programa& p, CabeceraMesa& sesion) {
  TextosCliente c;
  const std::string& cliente = sesion.ClienteMesa();
  if (cliente.empty() || cliente == "0") return c;
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kBuscaCliente.Nombre);
  IgnoraError([&] { CierraSiAbierto(rs); });
  IgnoraError([&] { de.Ejecuta(kBuscaCliente, {cliente}); });
  auto texto = [&](const char* columna, std::string& destino) {
    IgnoraError([&] {
      const platform::Variant v = rs[columna];
      if (v.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
      destino = v.AsText();
    });
  };
  IgnoraError([&] {
    const platform::Variant v = rs["Descuento"];
    if (v.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
    sesion.DescuentoDelCliente(v.AsDouble());
  });
  texto("Nombre", c.Nombre);
  texto("CodigoPostal", c.CodigoPostal);
  texto("Direccion", c.Direccion);
  texto("poblacion", c.poblacion);
  texto("Telefono", c.Telefono);
  texto("Dni", c.Dni);
  IgnoraError([&] { CierraSiAbierto(rs); });
  return c;
}

// Writes an element into its cell in four steps, each on its own; a cell
// outside the grid fails them all. texto empty: no text is given, and the
// cell keeps its own.
void Escribe(Rejilla& rejilla, int fila, double columna_campo, const CampoFormato& campo,
             const std::function<std::string()>& texto, bool texto_primero = false) {
  auto celda = [&]() -> CeldaRejilla& {
    return rejilla.Celda(fila, platform::CInt(columna_campo));
  };
  auto pon_texto = [&] {
    IgnoraError([&] {
      if (texto) celda().Texto = texto();
    });
  };
  if (texto_primero) pon_texto();
  IgnoraError([&] { celda().Negrita = campo.Negrita; });
  if (!texto_primero) pon_texto();
  IgnoraError([&] { celda().Ancho = platform::CInt(campo.Alto); });
  IgnoraError([&] { celda().EsNumero = campo.EsNumero; });
}

void PasoCabecera(Programa& p, const DatosDocumentoTicket& datos, Rejilla& rejilla,
                  const CamposFormato& campos) {
  const TextosCliente cliente = BuscaClienteMesa(p, datos.mesa);
  const DocumentoImpresion& doc = datos.doc;
  const CabeceraMesa& sesion = datos.mesa;
  using Valor = std::function<std::string()>;
  auto fijo = [](const std::string& t) { return Valor([t] { return t; }); };
  const std::map<std::string, Valor> valores = {
      {"CODIGOPOSTAL", fijo(cliente.CodigoPostal)},
      {"COMENSALES", fijo(doc.ComensalesDocumento)},
      {"DESCUENTO", [&] { return FormaFija(sesion.PorcentajeDescuento()); }},
      {"DIRECCION", fijo(cliente.Direccion)},
      {"DNI", fijo(cliente.Dni)},
      {"FECHA",
       [&] {
         const auto fecha = platform::ParseDateText(doc.FechaDocumento, {.two_digit_pivot = 30});
         if (!fecha) platform::Raise(platform::kTypeMismatch);
         return platform::FormatDate(*fecha, "dd/mm/yy");
       }},
      {"NDOCUMENTO",
       [&] {
         const std::string declarada = SerieDeclaradaDocumento(p, doc.CodigoDocumento);
         const double numero = platform::Val(doc.NumeroDocumento);
         return declarada.empty() ? FormaFija(numero)
                                  : " " + declarada + "/" + platform::CStr(numero);
       }},
      {"NMESA", [&] { return DameTextoMesaLugar(p, doc.MesaDocumento); }},
      {"NOMBRE", fijo(cliente.Nombre)},
      {"POBLACION", fijo(cliente.poblacion)},
      {"TELEFONO", fijo(cliente.Telefono)},
  };
  IgnoraError([&] {
    for (const CampoFormato& c : campos.Elementos()) {
      const int fila = [&] {
        int f = -1;
        IgnoraError([&] { f = platform::CInt(c.Fila); });
        return f;
      }();
      if (c.TipoDato == "TEXTO") {
        Escribe(rejilla, fila, c.Columna, c, fijo(c.Texto));
      } else if (c.TipoDato == "TIPODOCUMENTO") {
        const std::string& tipo = doc.TipoDocumento;
        const std::string nombre = tipo == "T"   ? "Ticket"
                                   : tipo == "A" ? "Albaran"
                                   : tipo == "F" ? "Factura"
                                                 : "";
        Escribe(rejilla, fila, c.Columna, c, nombre.empty() ? Valor() : fijo(nombre), true);
      } else if (auto v = valores.find(c.TipoDato); v != valores.end()) {
        Escribe(rejilla, fila, c.Columna, c, v->second);
      }
    }
  });
}

void PasoCuerpo(Rejilla& rejilla, const CamposFormato& campos,
                const std::vector<LineaPedido>& lineas) {
  IgnoraError([&] {
    const std::span<const CampoFormato> elementos = campos.Elementos();
    for (size_t i = 1; i < lineas.size(); ++i) {
      const LineaPedido& l = lineas[i];
      for (const CampoFormato& c : elementos) {
        std::function<std::string()> valor;
        if (c.TipoDato == "TEXTO") {
          valor = [&] { return c.Texto; };
        } else if (c.TipoDato == "CANTIDAD") {
          valor = [&] { return platform::CStr(l.Cantidad); };
        } else if (c.TipoDato == "CODIGO") {
          valor = [&] { return l.Codigo; };
        } else if (c.TipoDato == "DESCRIPCION") {
          valor = [&] { return l.Descripcion; };
        } else if (c.TipoDato == "IMPORTE") {
          valor = [&] { return FormatoImporte(l.Precio); };
        } else if (c.TipoDato == "PUNITARIO") {
          valor = [&] { return FormatoImporte(l.Punitario); };
        } else {
          continue;
        }
        Escribe(rejilla, static_cast<int>(i), c.Columna, c, valor);
      }
    }
  });
}

// The rates a BASE or IVA element prints a row for.
int FilasPorTipoEnUso(const std::vector<TotalesIva>& tipos) {
  int n = 0;
  for (size_t i = 1; i < tipos.size(); ++i) {
    if (FilaIvaImprimible(tipos[i])) ++n;
  }
  return n;
}

// One row per VAT rate in use of the document's breakdown, from the row the
// element prints at down: the base of each rate ("BASE") or its VAT with
// the rate ("IVA", "  0,20 al 10%", widened so that no row is cut).
void FilasPorTipo(Rejilla& rejilla, const CampoFormato& c, int fila,
                  const std::vector<TotalesIva>& tipos) {
  for (size_t i = 1; i < tipos.size(); ++i) {
    const TotalesIva& t = tipos[i];
    if (!FilaIvaImprimible(t)) continue;
    CampoFormato campo = c;
    std::string texto = FormatoImporte(t.Base);
    if (c.TipoDato == "IVA")
      texto = TextoFilaImpuesto(campo, "", FormatoImporte(t.Cuota), t.CodigoIva);
    Escribe(rejilla, fila, campo.Columna, campo, [texto] { return texto; });
    if (fila >= 0) ++fila;
  }
}

// An amount the payment forms left as text, with two decimals; any other
// text as it is.
std::string ImporteDeTexto(const std::string& texto) {
  return platform::IsNumeric(texto) ? FormatoImporte(platform::CDbl(texto)) : texto;
}

// The grid row each footer element prints at, the rate rows moving the
// rows below them down; -1 for an element whose row is no grid index. The
// footer grid grows, and the log says so, when what it prints runs past
// the rows the layout gives the footer.
std::vector<int> FilasPie(Programa& p, Rejilla& rejilla, std::span<const CampoFormato> campos,
                          const std::vector<TotalesIva>& tipos) {
  std::vector<FilaElementoPie> elementos;
  std::vector<size_t> de;
  std::vector<int> filas(campos.size(), -1);
  const int en_uso = FilasPorTipoEnUso(tipos);
  for (size_t i = 0; i < campos.size(); ++i) {
    const CampoFormato& c = campos[i];
    IgnoraError([&] {
      const int fila = platform::CInt(c.Fila);
      const bool por_tipo = c.TipoDato == "BASE" || c.TipoDato == "IVA";
      elementos.push_back({.Fila = static_cast<double>(fila), .Filas = por_tipo ? en_uso : 1});
      de.push_back(i);
    });
  }
  const std::vector<double> colocadas = ColocaFilasPie(elementos, 1);
  for (size_t k = 0; k < de.size(); ++k) filas[de[k]] = static_cast<int>(colocadas[k]);
  // The rows printed are 0 to the last but one.
  const int impresas = rejilla.UltimaFila() - 1;
  const double ultima = UltimaFilaPie(elementos, colocadas, 1, impresas);
  if (ultima > impresas) {
    rejilla.Dimensiona(static_cast<int>(ultima) + 1, rejilla.UltimaColumna());
    EscribeLog(p, kPieSinSitio);
  }
  return filas;
}

// The discount the document takes off its lines, as the designed footer
// words it, without the currency sign: the element's text, the percentage
// and the amount; with prices including VAT a negative percentage is a
// supplement.
std::string TextoDescuentoRejilla(const DocumentoImpresion& doc, const CampoFormato& c,
                                  bool IvaIncluido) {
  if (IvaIncluido && doc.DescuentoDocumento < 0) {
    return "Suplemento " + platform::CStr(doc.DescuentoDocumento) + "%   " +
           FormatoImporte(doc.ImporteDescuentoDocumento) + " " + c.Texto;
  }
  return c.Texto + " " + platform::CStr(doc.DescuentoDocumento) + "%  -" +
         FormatoImporte(doc.ImporteDescuentoDocumento);
}

void PasoPie(Programa& p, const DatosDocumentoTicket& datos, Rejilla& rejilla,
             const CamposFormato& campos, bool IvaIncluido) {
  const DocumentoImpresion& doc = datos.doc;
  const std::vector<TotalesIva>& tipos = datos.tipos_iva;
  IgnoraError([&] {
    // A discount the layout has no place for takes the total's rows, which
    // move a row down. The grid's header prints the percentage alone.
    const std::span<const CampoFormato> pie = campos.Elementos();
    const std::optional<DescuentoSinElemento> descuento =
        DescuentoSinElementoDe(doc, "", {}, true, pie, 1, IvaIncluido, 0, 0);
    std::vector<CampoFormato> elementos(pie.begin(), pie.end());
    if (descuento) {
      for (CampoFormato& c : elementos) c.Fila = descuento->Fila(c.Fila, 1);
      elementos.push_back(descuento->campo);
    }
    const std::vector<int> filas = FilasPie(p, rejilla, elementos, tipos);
    for (size_t i = 0; i < elementos.size(); ++i) {
      const CampoFormato& c = elementos[i];
      const int fila = filas[i];
      std::function<std::string()> valor;
      if (c.TipoDato == "TEXTO") {
        valor = [&] { return c.Texto; };
      } else if (c.TipoDato == "TOTAL") {
        valor = [&] { return FormatoImporte(doc.ImporteDocumento); };
      } else if (c.TipoDato == "IVA" || c.TipoDato == "BASE") {
        FilasPorTipo(rejilla, c, fila, tipos);
        continue;
      } else if (c.TipoDato == "DESCUENTO") {
        // A document without a discount leaves its row as it was.
        if (doc.DescuentoDocumento == 0) continue;
        valor = [&] { return TextoDescuentoRejilla(doc, c, IvaIncluido); };
      } else if (c.TipoDato == "FORMAPAGO") {
        // Without a payment form the element writes nothing at all.
        if (doc.FormaPagoDocumento.empty()) continue;
        valor = [&] { return doc.FormaPagoDocumento; };
      } else if (c.TipoDato == "ENTREGADO") {
        valor = [&] { return ImporteDeTexto(doc.ImporteEntregado); };
      } else if (c.TipoDato == "DEVOLUCION") {
        valor = [&] { return ImporteDeTexto(doc.ImporteDevolucion); };
      } else {
        continue;
      }
      Escribe(rejilla, fila, c.Columna, c, valor);
    }
  });
}

}  // namespace

void CargaRejillasDocumento(Programa& p, bool IvaIncluido) {
  CargaRejillasDocumento(p, DatosDocumentoEnCurso(p), IvaIncluido);
}

void CargaRejillasDocumento(Programa& p, const DatosDocumentoTicket& datos, bool IvaIncluido) {
  const ConjuntoFormato& factura = p.Parte<FormatosDocumento>().FormatoFactura;
  RejillasDocumento& r = p.Parte<RejillasDocumento>();
  DocumentoImpresion& doc = datos.doc;

  PasoCabecera(p, datos, r.RejillaCabecera, factura.CamposCabecera);
  PasoCuerpo(r.RejillaCuerpo, factura.CamposCuerpo, doc.LineasImpresion);
  // The base and VAT are those of the document's own breakdown, rate by
  // rate, as the designed footers print them: a whole total taken at one
  // sales rate misstates every document with lines at another rate.
  IgnoraError([&] { BaseIvaDelDesglose(datos.tipos_iva, doc); });
  PasoPie(p, datos, r.RejillaPie, factura.CamposPie, IvaIncluido);
}
