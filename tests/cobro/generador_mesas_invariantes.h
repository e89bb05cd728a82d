#ifndef ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_
#define ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cobro/generador_mesas.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/escritor_ticketbai.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/desglose_iva.h"

// What a collection must leave to the cent, checked on the records of
// VentasSinZeta and LineasVentasSinZeta and on the tickets printed. Each
// check adds one text per fault to `fallos`.

// One recorded document as its rows hold it, in cents.
struct DocumentoRegistrado {
  std::string codigo;
  std::string forma_pago;
  Centimos importe = 0;
  Centimos base = 0;
  Centimos iva = 0;
  Centimos importe1 = 0;
  Centimos importe2 = 0;
  // The lines' amounts by VAT rate and by article code.
  std::map<int, Centimos> por_tipo;
  std::map<std::string, Centimos> por_codigo;
  // The rates in the order its lines first show them.
  std::vector<int> tipos_en_orden;
  Centimos lineas = 0;
};

// The documents recorded, in code order.
inline std::vector<DocumentoRegistrado> DocumentosRegistrados(MesaEnPantalla& m) {
  std::vector<DocumentoRegistrado> docs;
  platform::Recordset rs = m.Consulta(
      "SELECT Documento, FormaPago, Importe, Base, IVA, Importe1, Importe2 FROM VentasSinZeta "
      "ORDER BY Documento");
  for (; !rs.Eof(); rs.MoveNext()) {
    DocumentoRegistrado d;
    d.codigo = rs.Field(0).AsText();
    d.forma_pago = rs.Field(1).IsNull() ? "" : rs.Field(1).AsText();
    d.importe = ACentimos(rs.Field(2).IsNull() ? 0 : rs.Field(2).AsDouble());
    d.base = ACentimos(rs.Field(3).IsNull() ? 0 : rs.Field(3).AsDouble());
    d.iva = ACentimos(rs.Field(4).IsNull() ? 0 : rs.Field(4).AsDouble());
    d.importe1 = ACentimos(rs.Field(5).IsNull() ? 0 : rs.Field(5).AsDouble());
    d.importe2 = ACentimos(rs.Field(6).IsNull() ? 0 : rs.Field(6).AsDouble());
    docs.push_back(d);
  }
  for (DocumentoRegistrado& d : docs) {
    platform::Recordset l = m.Consulta(
        "SELECT codigoarticulo, Numerico, IvaArticulo FROM LineasVentasSinZeta WHERE Documento = "
        "? ORDER BY Linea",
        {platform::Variant(d.codigo)});
    for (; !l.Eof(); l.MoveNext()) {
      const Centimos importe = ACentimos(l.Field(1).IsNull() ? 0 : l.Field(1).AsDouble());
      d.lineas += importe;
      const int tipo =
          static_cast<int>(std::lround(l.Field(2).IsNull() ? 0 : l.Field(2).AsDouble()));
      if (d.por_tipo.count(tipo) == 0) d.tipos_en_orden.push_back(tipo);
      d.por_tipo[tipo] += importe;
      d.por_codigo[l.Field(0).AsText()] += importe;
    }
  }
  return docs;
}

inline std::string Euros(Centimos c) { return FormatoImporte(AEuros(c)); }

// A document's VAT rows by rate, in cents: base and VAT.
using FilasIva = std::map<int, std::pair<Centimos, Centimos>>;

// The rates the VAT master (TiposIva) holds a row for, ascending.
inline std::vector<int> TiposConFila(MesaEnPantalla& m) {
  std::vector<int> tipos;
  platform::Recordset rs = m.Consulta("SELECT CodigoIva FROM TiposIva ORDER BY CodigoIva");
  for (; !rs.Eof(); rs.MoveNext())
    tipos.push_back(static_cast<int>(std::lround(rs.Field(0).AsDouble())));
  return tipos;
}

// The rows a document must record, print and declare: the VAT rule on its
// own lines of each rate (BaseDeTotal with prices with VAT, CuotaDeBase
// without); without VAT in the prices, adjusted to the VAT its header
// records (AjustaCuotaDocumento), the rows in the order the breakdown
// keeps them (the master's rates ascending, then each rate without a row
// as the lines first show it), since that order breaks the adjustment's
// ties.
inline FilasIva FilasDocumento(const MesaGenerada& mesa, const DocumentoRegistrado& d,
                               const std::vector<int>& con_fila) {
  const auto en = [](const std::vector<int>& v, int t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  std::vector<int> orden;
  for (int t : con_fila) {
    if (d.por_tipo.count(t) != 0) orden.push_back(t);
  }
  for (int t : d.tipos_en_orden) {
    if (!en(orden, t)) orden.push_back(t);
  }
  std::vector<TotalesIva> filas(1);
  for (int t : orden) {
    const Centimos importe = d.por_tipo.at(t);
    TotalesIva f;
    f.CodigoIva = t;
    const Centimos base = mesa.iva_incluido ? BaseDeTotal(importe, t) : importe;
    const Centimos cuota = mesa.iva_incluido ? importe - base : CuotaDeBase(importe, t);
    f.Base = AEuros(base);
    f.Cuota = AEuros(cuota);
    f.Total = AEuros(base + cuota);
    filas.push_back(f);
  }
  if (!mesa.iva_incluido) AjustaCuotaDocumento(filas, AEuros(d.iva));
  FilasIva resultado;
  for (size_t i = 1; i < filas.size(); ++i) {
    resultado[static_cast<int>(filas[i].CodigoIva)] = {ACentimos(filas[i].Base),
                                                       ACentimos(filas[i].Cuota)};
  }
  return resultado;
}

inline std::string TextoFilas(const FilasIva& filas) {
  std::string t;
  for (const auto& [tipo, bc] : filas) {
    t += " " + std::to_string(tipo) + "%:" + Euros(bc.first) + "+" + Euros(bc.second);
  }
  return t;
}

// Each document on its own: its lines add up to its amount (prices with
// VAT; then the header carries no VAT) or to its base, its amount the base
// and its VAT (prices without). Without VAT in the prices a document that
// stands alone records the VAT rule on its own lines; the documents of a
// split (`reparto`: equal parts, customers' amounts) each record their
// share, and their VAT adds up to the table's. The payments of a split
// over two forms add up to the document.
inline void CuadraCadaDocumento(const MesaGenerada& mesa,
                                const std::vector<DocumentoRegistrado>& docs, bool reparto,
                                std::vector<std::string>& fallos) {
  Centimos iva_documentos = 0;
  for (const DocumentoRegistrado& d : docs) {
    iva_documentos += d.iva;
    if (mesa.iva_incluido) {
      if (d.lineas != d.importe) {
        fallos.push_back(d.codigo + ": sus lineas suman " + Euros(d.lineas) + " y su importe es " +
                         Euros(d.importe));
      }
    } else {
      Centimos cuota = 0;
      for (const auto& [tipo, base] : d.por_tipo) cuota += CuotaDeBase(base, tipo);
      if (d.lineas != d.base || (!reparto && d.iva != cuota) || d.importe != d.base + d.iva) {
        fallos.push_back(d.codigo + ": sus lineas suman " + Euros(d.lineas) + ", IVA de ellas " +
                         Euros(cuota) + "; registra base " + Euros(d.base) + " IVA " +
                         Euros(d.iva) + " importe " + Euros(d.importe));
      }
    }
    if (d.forma_pago == "XXX" && d.importe1 + d.importe2 != d.importe) {
      fallos.push_back(d.codigo + ": sus pagos " + Euros(d.importe1) + " y " + Euros(d.importe2) +
                       " no suman su importe " + Euros(d.importe));
    }
  }
  if (reparto && !mesa.iva_incluido && iva_documentos != mesa.Iva()) {
    fallos.push_back("el IVA de los documentos suma " + Euros(iva_documentos) +
                     " y el de la mesa " + Euros(mesa.Iva()));
  }
}

// The documents of the whole table together: per VAT rate they add up to
// the table's lines of that rate (less the table's discount), and per
// article to that article's lines. The discount comes off the whole table
// once, or with `descuento_por_documento` (a table collected in goes) off
// the whole of each document's lines.
inline void CuadraConLaMesa(const MesaGenerada& mesa, const std::vector<DocumentoRegistrado>& docs,
                            bool descuento_por_documento, std::vector<std::string>& fallos) {
  std::map<int, Centimos> tipos;
  std::map<std::string, Centimos> codigos;
  for (const DocumentoRegistrado& d : docs) {
    for (const auto& [tipo, importe] : d.por_tipo) tipos[tipo] += importe;
    for (const auto& [codigo, importe] : d.por_codigo) codigos[codigo] += importe;
  }
  std::map<int, Centimos> esperados;
  std::map<std::string, Centimos> lineas;
  if (!descuento_por_documento) {
    esperados = mesa.PorTipo();
    const std::vector<Centimos> importes = mesa.ImportesConDescuento();
    for (size_t i = 0; i < mesa.lineas.size(); ++i) lineas[mesa.lineas[i].Codigo] += importes[i];
  } else {
    // Each document's lines of the table, less the discount off their
    // whole; a line recorded nowhere is the last document's.
    std::vector<bool> vista(mesa.lineas.size(), false);
    for (size_t k = 0; k < docs.size(); ++k) {
      std::vector<size_t> suyas;
      for (size_t i = 0; i < mesa.lineas.size(); ++i) {
        const bool suya = docs[k].por_codigo.count(mesa.lineas[i].Codigo) != 0;
        if (!vista[i] && (suya || k + 1 == docs.size())) suyas.push_back(i);
      }
      std::vector<Centimos> importes;
      for (size_t i : suyas) importes.push_back(ACentimos(mesa.lineas[i].Precio));
      const std::vector<Centimos> con_descuento = LineasConDescuento(importes, mesa.descuento);
      for (size_t j = 0; j < suyas.size(); ++j) {
        vista[suyas[j]] = true;
        lineas[mesa.lineas[suyas[j]].Codigo] += con_descuento[j];
        esperados[static_cast<int>(mesa.lineas[suyas[j]].IvaArticulo)] += con_descuento[j];
      }
    }
  }
  for (const auto& [tipo, importe] : esperados) {
    if (tipos[tipo] != importe) {
      fallos.push_back("IVA " + std::to_string(tipo) + " %: los documentos suman " +
                       Euros(tipos[tipo]) + " y la mesa " + Euros(importe));
    }
  }
  for (const auto& [tipo, importe] : tipos) {
    if (esperados.count(tipo) == 0 && importe != 0) {
      fallos.push_back("IVA " + std::to_string(tipo) + " %: " + Euros(importe) +
                       " en documentos, ninguna linea de la mesa");
    }
  }
  for (const auto& [codigo, importe] : lineas) {
    if (codigos[codigo] != importe) {
      fallos.push_back("linea " + codigo + ": sus partes suman " + Euros(codigos[codigo]) +
                       " y la linea " + Euros(importe));
    }
  }
}

// A printed ticket read back: the amounts of its lines, its discount row,
// each rate's base and VAT, and its total.
struct TicketLeido {
  Centimos lineas = 0;
  Centimos descuento = 0;
  std::map<int, std::pair<Centimos, Centimos>> por_tipo;
  Centimos total = 0;
  bool con_total = false;
};

// The amount a ticket's row ends with ("1.234,56" or "-3,10"), without the
// printer's escapes after it.
inline bool ImporteAlFinal(const std::string& fila, Centimos& importe) {
  size_t fin = fila.size();
  while (fin > 0 && !std::isdigit(static_cast<unsigned char>(fila[fin - 1]))) --fin;
  size_t inicio = fin;
  while (inicio > 0 && (std::isdigit(static_cast<unsigned char>(fila[inicio - 1])) ||
                        fila[inicio - 1] == ',' || fila[inicio - 1] == '.')) {
    --inicio;
  }
  if (inicio == fin) return false;
  std::string cifras;
  for (size_t i = inicio; i < fin; ++i) {
    if (fila[i] == ',')
      cifras += '.';
    else if (fila[i] != '.')
      cifras += fila[i];
  }
  importe = ACentimos(std::stod(cifras));
  if (inicio > 0 && fila[inicio - 1] == '-') importe = -importe;
  return true;
}

inline TicketLeido LeeTicket(const std::string& texto) {
  TicketLeido t;
  bool en_lineas = false;
  int tipo_pendiente = -1;
  Centimos base_pendiente = 0;
  for (size_t desde = 0; desde < texto.size();) {
    const size_t fin = std::min(texto.find("\r\n", desde), texto.size());
    std::string fila = texto.substr(desde, fin - desde);
    desde = fin + 2;
    // The printer's escapes around the total keep their byte after ESC.
    size_t total = fila.find("Total");
    if (total == std::string::npos) total = fila.find("TOTAL");
    if (total != std::string::npos) {
      std::string limpia = fila.substr(total);
      const size_t esc = limpia.find('\x1b');
      if (esc != std::string::npos && esc + 3 <= limpia.size()) {
        const size_t fin_cifra = limpia.find('\x1b', esc + 3);
        limpia = limpia.substr(
            esc + 3, fin_cifra == std::string::npos ? std::string::npos : fin_cifra - esc - 3);
      }
      t.con_total = ImporteAlFinal(limpia, t.total);
      en_lineas = false;
      continue;
    }
    if (fila.find("Cant") != std::string::npos && fila.find("Articulo") != std::string::npos) {
      en_lineas = true;
      continue;
    }
    if (fila.rfind("____", 0) == 0) {
      en_lineas = false;
      continue;
    }
    Centimos importe = 0;
    if (en_lineas) {
      if (ImporteAlFinal(fila, importe)) t.lineas += importe;
      continue;
    }
    const size_t dto = fila.find("Dto ");
    if (dto != std::string::npos && ImporteAlFinal(fila, importe)) {
      t.descuento += importe;
    } else if (fila.find("Base") != std::string::npos && ImporteAlFinal(fila, importe)) {
      base_pendiente = importe;
      tipo_pendiente = 0;
    } else if (fila.find("IVA ") != std::string::npos && ImporteAlFinal(fila, importe) &&
               tipo_pendiente == 0) {
      const size_t p = fila.find("IVA ") + 4;
      const int tipo = std::atoi(fila.c_str() + p);
      t.por_tipo[tipo] = {base_pendiente, importe};
      tipo_pendiente = -1;
    }
  }
  return t;
}

// The printed ticket against its document's record: its total is the
// amount; its lines less its discount row are the lines recorded; its VAT
// rows, negative ones included, are the document's (FilasDocumento).
inline void CuadraTicket(const MesaGenerada& mesa, const DocumentoRegistrado& d,
                         const std::vector<int>& con_fila, const std::string& texto,
                         std::vector<std::string>& fallos) {
  const TicketLeido t = LeeTicket(texto);
  if (!t.con_total || t.total != d.importe) {
    fallos.push_back(d.codigo + ": el ticket imprime total " + Euros(t.total) +
                     " y su importe es " + Euros(d.importe));
  }
  if (t.lineas + t.descuento != d.lineas) {
    fallos.push_back(d.codigo + ": el ticket imprime lineas por " + Euros(t.lineas) +
                     " y descuento " + Euros(t.descuento) + "; sus lineas registradas suman " +
                     Euros(d.lineas));
  }
  // A rate at 0 % or whose lines hold nothing prints no row worth reading.
  FilasIva esperado = FilasDocumento(mesa, d, con_fila);
  for (auto it = esperado.begin(); it != esperado.end();) {
    it = it->first == 0 || d.por_tipo.at(it->first) == 0 ? esperado.erase(it) : std::next(it);
  }
  FilasIva impreso = t.por_tipo;
  impreso.erase(0);
  if (impreso != esperado) {
    fallos.push_back(d.codigo + ": el ticket desglosa" + TextoFilas(impreso) + " y el documento" +
                     TextoFilas(esperado));
  }
}

// The fiscal document of a recorded sale (LeeDocumentoTicketBai) against
// its record: one VAT detail per rate the document's rows hold, each of
// their base and VAT (FilasDocumento, a rate whose lines hold nothing
// aside), and its total the document's amount.
inline void CuadraFiscal(Programa& p, const MesaGenerada& mesa, const DocumentoRegistrado& d,
                         const std::vector<int>& con_fila, std::vector<std::string>& fallos) {
  const DocumentoTicketBai fiscal = LeeDocumentoTicketBai(p, d.codigo);
  if (ACentimos(fiscal.ImporteTotalFactura) != d.importe) {
    fallos.push_back(d.codigo + ": el documento fiscal declara " +
                     Euros(ACentimos(fiscal.ImporteTotalFactura)) + " y su importe es " +
                     Euros(d.importe));
  }
  FilasIva esperado = FilasDocumento(mesa, d, con_fila);
  for (auto it = esperado.begin(); it != esperado.end();) {
    it = d.por_tipo.at(it->first) == 0 ? esperado.erase(it) : std::next(it);
  }
  FilasIva declarado;
  for (const DetalleIvaTicketBai& iva : fiscal.DesgloseIva) {
    const int tipo = static_cast<int>(std::lround(iva.TipoImpositivo));
    declarado[tipo].first += ACentimos(iva.BaseImponible);
    declarado[tipo].second += ACentimos(iva.CuotaImpuesto);
  }
  // A rate whose lines hold nothing may be declared at 0 or not at all.
  for (auto it = declarado.begin(); it != declarado.end();) {
    it = it->second == std::pair<Centimos, Centimos>{0, 0} ? declarado.erase(it) : std::next(it);
  }
  if (declarado != esperado) {
    fallos.push_back(d.codigo + ": el documento fiscal desglosa" + TextoFilas(declarado) +
                     " y el documento" + TextoFilas(esperado));
  }
}

#endif  // ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_
