/*
 * Turns a table's close order into the list of documents to charge, or into the reason it cannot
 * be charged. LeeOrdenCierre drives the work: it checks the amounts, reads the customer text as
 * one code or as a list of entries, makes the entries add up to the table's total, shares out
 * split payments and applies the fiscal check. In these checks an empty text means accepted, and
 * the caller's list is filled only when all of them pass. Sums are compared in whole cents.
 */
#include "cobro/orden_cierre.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "fiscal/datos_fiscales.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/formas_pago.h"
#include "platform/regional.h"

namespace {

inline const ComandoAlmacenado kModificadorImpresion{
    "ModificadorImpresion", "SELECT Descripcion FROM modificadoresImpresion WHERE codigo = ?", 1};

// Keeps empty pieces, so the number of fields can be checked: "a##b" gives three pieces, an empty
// text gives one, and a trailing comma in the order gives a last empty entry that is refused for
// its field count.
std::vector<std::string> Parte(const std::string& texto, char separador) {
  std::vector<std::string> piezas;
  size_t desde = 0;
  for (;;) {
    const size_t hasta = texto.find(separador, desde);
    piezas.push_back(texto.substr(desde, hasta == std::string::npos ? hasta : hasta - desde));
    if (hasta == std::string::npos) return piezas;
    desde = hasta + 1;
  }
}

// No sign, space or separator passes, and an empty text is refused, which also makes EsImporte
// turn down "5." and ".5".
bool SoloCifras(const std::string& t) {
  if (t.empty()) return false;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Digits with at most one point and digits after it.
bool EsImporte(const std::string& t) {
  const size_t punto = t.find('.');
  if (punto == std::string::npos) return SoloCifras(t);
  return SoloCifras(t.substr(0, punto)) && SoloCifras(t.substr(punto + 1));
}

// The order writes a decimal point while CDbl is given a comma, so "12.50" is converted as
// "12,50". CDbl can raise platform::Error, which LeeOrdenCierre turns into a reason.
double ValorImporte(const std::string& t) {
  std::string coma = t;
  for (char& ch : coma) {
    if (ch == '.') ch = ',';
  }
  return platform::CDbl(coma);
}

// The program's own cash, card, on-account and courtesy codes, or a row of
// FormasPago.
bool FormaSimple(Programa& p, const std::string& forma) {
  if (EsPagoContado(forma) || EsPagoTarjeta(forma) || EsPagoCredito(forma) || EsPagoCortesia(forma))
    return true;
  for (const RegistroFormaPago& f : p.Parte<FormasPagoMemoria>().TablaFormasPago) {
    // Rows without a code are skipped, so an empty form cannot match one of them.
    if (!f.Codigo.empty() && f.Codigo == forma) return true;
  }
  return false;
}

// Why `forma` cannot pay a document of the order, or an empty text: a
// single form, or the split over the order's two single forms.
std::string FormaRechazada(Programa& p, const std::string& forma, const OrdenCierre& orden) {
  if (!EsPagoMixto(forma)) {
    return FormaSimple(p, forma) ? "" : "forma de pago \"" + forma + "\" desconocida";
  }
  for (const std::string& parte : {orden.FormaPago1, orden.FormaPago2}) {
    // A half left empty counts as cash, the same default ReparteFormas uses in its message.
    const std::string f = parte.empty() ? kFormaPagoContado : parte;
    if (!FormaSimple(p, f)) return "forma de pago \"" + f + "\" del reparto desconocida";
  }
  return "";
}

// The description of modifier `codigo`, or false when no row has it.
bool DescripcionModificador(Programa& p, const std::string& codigo, std::string& descripcion) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kModificadorImpresion, {NumeroParametro(p, codigo)});
  platform::Recordset& rs = de.Rs(kModificadorImpresion.Nombre);
  const bool hay = !rs.Eof();
  // A NULL description still counts as a known modifier, with an empty text; only a missing row
  // answers false.
  if (hay) descripcion = rs.Field("Descripcion").IsNull() ? "" : rs.Field("Descripcion").AsText();
  rs.Close();
  return hay;
}

// Entries are numbered from 1 in the messages, so index 0 reads "entrada 1: ".
std::string Entrada(size_t i) { return "entrada " + std::to_string(i + 1) + ": "; }

// The order's two split amounts shared out among its documents paid "XXX"
// (see orden_cierre.h); the reason they cannot be, or an empty text.
std::string ReparteFormas(const OrdenCierre& orden, std::vector<EntradaOrdenCierre>& entradas) {
  const auto dividido = [](const EntradaOrdenCierre& e) { return EsPagoMixto(e.FormaPago); };
  // With no split document the order's two amounts are not compared with anything.
  if (std::none_of(entradas.begin(), entradas.end(), dividido)) return "";
  int64_t divididos = 0;
  for (const EntradaOrdenCierre& e : entradas) {
    if (dividido(e)) divididos += ::ACentimos(e.Importe);
  }
  const int64_t primera = ::ACentimos(orden.Importe1);
  const int64_t segunda = ::ACentimos(orden.Importe2);
  // Negative halves are refused on their own, since -5.00 and 30.00 would otherwise pass for
  // 25.00.
  if (primera < 0 || segunda < 0 || primera + segunda != divididos) {
    const auto forma = [](const std::string& f) {
      return f.empty() ? std::string(kFormaPagoContado) : f;
    };
    return "reparto de " + FormatoImporte(::AEuros(divididos)) + " en " + forma(orden.FormaPago1) +
           " " + FormatoImporte(orden.Importe1) + " y " + forma(orden.FormaPago2) + " " +
           FormatoImporte(orden.Importe2);
  }
  // The first form is used up in document order and the second covers the rest. With split
  // documents of 10.00 and 15.00 and halves of 12.00 and 13.00, the first document gets 10.00 and
  // 0.00, the second 2.00 and 13.00. The equality checked above makes the second parts add up to
  // Importe2.
  int64_t queda = primera;
  for (EntradaOrdenCierre& e : entradas) {
    if (!dividido(e)) continue;
    const int64_t importe = ::ACentimos(e.Importe);
    const int64_t en_primera = std::min(queda, importe);
    queda -= en_primera;
    e.ImportePago1 = ::AEuros(en_primera);
    e.ImportePago2 = ::AEuros(importe - en_primera);
  }
  return "";
}

// Under certified invoicing, each document as the regulation takes it,
// before any is numbered: its amount, and its customer as its fiscal
// document must carry it (an invoice names one with a NIF, and the schema
// takes its data).
std::string DocumentosNoDeclarables(Programa& p, const OrdenCierre& orden,
                                    const std::vector<EntradaOrdenCierre>& entradas) {
  for (size_t i = 0; i < entradas.size(); ++i) {
    const std::string motivo =
        DocumentoNoAdmitido(p, orden.TipoDocumento, entradas[i].Importe, entradas[i].Cliente);
    if (!motivo.empty()) return entradas.size() > 1 ? Entrada(i) + motivo : motivo;
  }
  return "";
}

}  // namespace

bool SonPartesIguales(const std::vector<double>& importes) {
  const int64_t n = static_cast<int64_t>(importes.size());
  int64_t suma = 0;
  for (double importe : importes) suma += ::ACentimos(importe);
  return std::all_of(importes.begin(), importes.end(), [&](double importe) {
    // Multiplying by the count avoids dividing: each amount must lie less than one cent from the
    // exact mean. For 10.00 in three, 3.34 gives 334 * 3 - 1000 = 2 and 3.33 gives -1, both under
    // 3; 3.35 gives 5 and fails. An empty list answers true.
    return std::llabs(::ACentimos(importe) * n - suma) < n;
  });
}

// Exact capital letters only; an empty type is refused. LeeOrdenCierre does not make this test
// itself.
bool TipoDocumentoOrdenCierre(const std::string& tipo) {
  return tipo == "T" || tipo == "F" || tipo == "A";
}

std::string LeeOrdenCierre(Programa& p, const OrdenCierre& orden, double total,
                           std::vector<EntradaOrdenCierre>& entradas) {
  // Cleared first, so a refused order leaves the caller no entries from an earlier reading.
  entradas.clear();
  // The limits are checked before any of these amounts is converted to cents, and even when
  // nothing is split.
  for (const auto& [campo, valor] : {std::pair<const char*, double>{"total de la mesa", total},
                                     {"Importe1", orden.Importe1},
                                     {"Importe2", orden.Importe2}}) {
    if (const std::string motivo = MotivoImporte(campo, valor); !motivo.empty()) return motivo;
  }
  const std::string& clientes = orden.Clientes;
  // Without a "#" the text is a single customer code, and one document takes the whole total.
  if (clientes.find('#') == std::string::npos) {
    if (!SoloCifras(clientes)) return "cliente \"" + clientes + "\" no es un codigo";
    const std::string forma = orden.FormaPago.empty() ? kFormaPagoContado : orden.FormaPago;
    if (const std::string motivo = FormaRechazada(p, forma, orden); !motivo.empty()) return motivo;
    EntradaOrdenCierre e;
    e.Importe = ::AEuros(::ACentimos(total));
    e.Cliente = clientes;
    e.FormaPago = forma;
    std::vector<EntradaOrdenCierre> una{e};
    if (const std::string motivo = ReparteFormas(orden, una); !motivo.empty()) return motivo;
    if (const std::string motivo = DocumentosNoDeclarables(p, orden, una); !motivo.empty()) {
      return motivo;
    }
    entradas = una;
    return "";
  }
  std::vector<EntradaOrdenCierre> leidas;
  Centimos suma = 0;
  const std::vector<std::string> lista = Parte(clientes, ',');
  for (size_t i = 0; i < lista.size(); ++i) {
    const std::vector<std::string> campos = Parte(lista[i], '#');
    // The fields are amount, customer, modifier quantity, modifier code and payment form, as in
    // "12.50#7#1#0#CON".
    if (campos.size() != 5) {
      return Entrada(i) + std::to_string(campos.size()) + " campos en \"" + lista[i] + "\"";
    }
    if (!EsImporte(campos[0])) return Entrada(i) + "importe \"" + campos[0] + "\" no es un numero";
    if (!SoloCifras(campos[1])) return Entrada(i) + "cliente \"" + campos[1] + "\" no es un codigo";
    if (!EsImporte(campos[2])) {
      return Entrada(i) + "cantidad \"" + campos[2] + "\" no es un numero";
    }
    if (!SoloCifras(campos[3])) {
      return Entrada(i) + "modificador \"" + campos[3] + "\" no es un codigo";
    }
    if (const std::string motivo = FormaRechazada(p, campos[4], orden); !motivo.empty()) {
      return Entrada(i) + motivo;
    }
    // The digits may still spell a number too large to use, so both amounts pass the limits before
    // the cents conversion below. When the conversion itself fails, the message quotes at most 40
    // characters.
    for (size_t k : {size_t{0}, size_t{2}}) {
      const char* campo = k == 0 ? "importe" : "cantidad";
      std::string motivo;
      try {
        motivo = MotivoImporte(campo, ValorImporte(campos[k]));
      } catch (const platform::Error&) {
        motivo = std::string(campo) + " fuera de limites (" + campos[k].substr(0, 40) + ")";
      }
      if (!motivo.empty()) return Entrada(i) + motivo;
    }
    EntradaOrdenCierre e;
    e.Importe = ::AEuros(::ACentimos(ValorImporte(campos[0])));
    e.Cliente = campos[1];
    e.FormaPago = campos[4];
    // Modifier code 0 means none: the quantity was still validated, but neither it nor a
    // description is kept.
    if (platform::Val(campos[3]) != 0) {
      e.CodigoModificador = campos[3];
      e.CantidadModificador = campos[2];
      if (!DescripcionModificador(p, campos[3], e.DescripcionModificador)) {
        return Entrada(i) + "modificador " + campos[3] + " desconocido";
      }
    }
    // Adds the amount already rounded to cents, so the sum matches what the documents will charge.
    suma += ::ACentimos(e.Importe);
    leidas.push_back(e);
  }
  // Money is counted in cents: the documents add up to the table, no
  // more and no less.
  if (suma != ::ACentimos(total)) {
    return "los importes suman " + FormatoImporte(::AEuros(suma)) + " y la mesa " +
           FormatoImporte(total);
  }
  // The split is shared out only once the entries are known to match the table, and the fiscal
  // check comes last.
  if (const std::string motivo = ReparteFormas(orden, leidas); !motivo.empty()) return motivo;
  if (const std::string motivo = DocumentosNoDeclarables(p, orden, leidas); !motivo.empty()) {
    return motivo;
  }
  entradas = leidas;
  return "";
}
