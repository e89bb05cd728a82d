#ifndef ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_
#define ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cobro/generador_mesas.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "core/dinero.h"
#include "core/formato.h"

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
        "?",
        {platform::Variant(d.codigo)});
    for (; !l.Eof(); l.MoveNext()) {
      const Centimos importe = ACentimos(l.Field(1).IsNull() ? 0 : l.Field(1).AsDouble());
      d.lineas += importe;
      d.por_tipo[static_cast<int>(std::lround(l.Field(2).IsNull() ? 0 : l.Field(2).AsDouble()))] +=
          importe;
      d.por_codigo[l.Field(0).AsText()] += importe;
    }
  }
  return docs;
}

inline std::string Euros(Centimos c) { return FormatoImporte(AEuros(c)); }

// Each document on its own: its lines add up to its amount (prices with
// VAT; then the header carries no VAT) or to its base, with the amount
// the base and the VAT of each rate's lines (prices without); the
// payments of a split add up to the document.
inline void CuadraCadaDocumento(const MesaGenerada& mesa,
                                const std::vector<DocumentoRegistrado>& docs,
                                std::vector<std::string>& fallos) {
  for (const DocumentoRegistrado& d : docs) {
    if (mesa.iva_incluido) {
      if (d.lineas != d.importe) {
        fallos.push_back(d.codigo + ": sus lineas suman " + Euros(d.lineas) + " y su importe es " +
                         Euros(d.importe));
      }
    } else {
      Centimos cuota = 0;
      for (const auto& [tipo, base] : d.por_tipo) cuota += CuotaDeBase(base, tipo);
      if (d.lineas != d.base || d.iva != cuota || d.importe != d.base + d.iva) {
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
}

// The documents of the whole table together: per VAT rate they add up to
// the table's lines of that rate (less the table's discount), and per
// article to that article's lines.
inline void CuadraConLaMesa(const MesaGenerada& mesa, const std::vector<DocumentoRegistrado>& docs,
                            std::vector<std::string>& fallos) {
  std::map<int, Centimos> tipos;
  std::map<std::string, Centimos> codigos;
  for (const DocumentoRegistrado& d : docs) {
    for (const auto& [tipo, importe] : d.por_tipo) tipos[tipo] += importe;
    for (const auto& [codigo, importe] : d.por_codigo) codigos[codigo] += importe;
  }
  std::map<int, Centimos> esperados = mesa.PorTipo();
  std::map<std::string, Centimos> lineas;
  const std::vector<Centimos> importes = mesa.ImportesConDescuento();
  for (size_t i = 0; i < mesa.lineas.size(); ++i) lineas[mesa.lineas[i].Codigo] += importes[i];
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
// amount; its lines less its discount row are the lines recorded; each
// rate's base and VAT are those of the recorded lines of the rate (the
// VAT inside them with prices with VAT, on top without).
inline void CuadraTicket(const MesaGenerada& mesa, const DocumentoRegistrado& d,
                         const std::string& texto, std::vector<std::string>& fallos) {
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
  std::map<int, std::pair<Centimos, Centimos>> esperado;
  for (const auto& [tipo, importe] : d.por_tipo) {
    if (tipo == 0 || importe == 0) continue;
    if (mesa.iva_incluido) {
      const Centimos base = BaseDeTotal(importe, tipo);
      esperado[tipo] = {base, importe - base};
    } else {
      esperado[tipo] = {importe, CuotaDeBase(importe, tipo)};
    }
  }
  std::map<int, std::pair<Centimos, Centimos>> impreso = t.por_tipo;
  impreso.erase(0);
  if (impreso != esperado) {
    std::string e, i;
    for (const auto& [tipo, bc] : esperado) {
      e += " " + std::to_string(tipo) + "%:" + Euros(bc.first) + "+" + Euros(bc.second);
    }
    for (const auto& [tipo, bc] : impreso) {
      i += " " + std::to_string(tipo) + "%:" + Euros(bc.first) + "+" + Euros(bc.second);
    }
    fallos.push_back(d.codigo + ": el ticket desglosa" + i + " y sus lineas" + e);
  }
}

#endif  // ZOV_TESTS_COBRO_GENERADOR_MESAS_INVARIANTES_H_
