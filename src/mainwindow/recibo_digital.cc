/*
 * Turns the document being printed into a one-line JSON receipt and drops it as a file in the
 * connector's input folder. GrabarFicheroFandol drives it: LineaReciboDigital builds the text and
 * GrabaReciboDigital writes it, unless the text is empty. The content comes from shared program
 * parts (DocumentoImpresion, TiposIvaMemoria, SesionVenta and TextosTicket), which must already
 * hold the document when the line is built. DameFandolQrCliente looks up a customer's key
 * separately. Failures end in a log line or an empty text, not in an exception to the caller.
 */
#include "mainwindow/recibo_digital.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/programa.h"
#include "core/registro.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"

namespace {

using Json = nlohmann::ordered_json;

inline const ComandoAlmacenado kFandolCliente{
    "FandolCliente", "SELECT fandolqr FROM Clientes WHERE codinterno = ?", 1};

constexpr char kCarpetaConector[] = "\\ConectorFandol";
constexpr char kCarpetaEntrada[] = "\\INPUT";
constexpr char kNoPuedoCrear[] = "No puedo crear fandol";
constexpr char kDatosEnviados[] = "Datos enviados, en breve estaran actualizados en la web";
constexpr size_t kLineasCabecera = 6;

// "dd/mm/yy" (or already "dd/mm/yyyy") with its year in four digits, the
// old runtime's window: 00 to 29 this century, 30 to 99 the last.
std::string FechaCuatroCifras(const std::string& fecha) {
  // Any text that is not eight characters with slashes at positions 2 and 5 comes back unchanged.
  // "05/03/24" becomes "05/03/2024" and "05/03/99" becomes "05/03/1999". A year that is not
  // numeric makes stoi throw, which LineaReciboDigital catches.
  if (fecha.size() != 8 || fecha[2] != '/' || fecha[5] != '/') return fecha;
  const int anio = std::stoi(fecha.substr(6));
  return fecha.substr(0, 6) + (anio < 30 ? "20" : "19") + fecha.substr(6);
}

// Makes the folder when it is missing; whether it is there now.
bool Carpeta(Programa& p, const std::string& ruta) {
  std::error_code error;
  const std::string host = p.Rutas().ToHost(ruta);
  if (std::filesystem::is_directory(host, error)) return true;
  // Creates one level only, so the parent folder must exist first. The error_code forms do not
  // throw on a file system error; the second is_directory decides the answer.
  std::filesystem::create_directory(host, error);
  return std::filesystem::is_directory(host, error);
}

// The receipt written as the JSON library writes it compactly, members in
// the order given, without building its tree: a text of plain printable
// ASCII needs no escape, any other is escaped by the library itself.
class ReciboJson {
 public:
  // The comma belongs before the bracket, so Separa runs first; primero_ is then set so that the
  // first element inside gets none.
  void Abre(char c) {
    Separa();
    texto_ += c;
    primero_ = true;
  }
  // The closed object or array is itself an element of its parent, so whatever follows it needs a
  // comma.
  void Cierra(char c) {
    texto_ += c;
    primero_ = false;
  }
  void Clave(const std::string& clave) {
    Separa();
    Cadena(clave);
    texto_ += ':';
    // Marks the value after the colon as first, or Separa would write a comma between key and
    // value.
    primero_ = true;
  }
  void Valor(const std::string& valor) {
    Separa();
    Cadena(valor);
  }
  void Miembro(const std::string& clave, const std::string& valor) {
    Clave(clave);
    Valor(valor);
  }
  const std::string& Texto() const { return texto_; }

 private:
  void Separa() {
    if (!primero_) texto_ += ',';
    primero_ = false;
  }
  void Cadena(const std::string& t) {
    // Bytes of accented letters fall outside this range whether char is signed or not, so such
    // text goes to the library.
    const bool plano = std::all_of(
        t.begin(), t.end(), [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
    if (!plano) {
      // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
      // would throw and lose the whole receipt.
      texto_ += Json(t).dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
    texto_ += '"';
    texto_ += t;
    texto_ += '"';
  }

  std::string texto_;
  bool primero_ = true;
};

}  // namespace

std::string DameFandolQrCliente(Programa& p, const std::string& cliente) {
  try {
    DataEnvironment1& de = DE(p);
    de.Ejecuta(kFandolCliente, {platform::Variant(cliente)});
    platform::Recordset& rs = de.Rs(kFandolCliente.Nombre);
    std::string qr = cliente;
    // Three outcomes: no such customer gives back the code passed in, a null field gives "", and
    // otherwise the stored text is returned.
    if (!rs.Eof()) qr = rs.Field("fandolqr").IsNull() ? "" : rs.Field("fandolqr").AsText();
    rs.Close();
    return qr;
  } catch (const std::exception&) {
    return "";
  }
}

std::string LineaReciboDigital(Programa& p, const std::string& ClaveCliente) {
  try {
    const DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
    // The original document's code wins when there is one, and it also decides the type below.
    const std::string& codigo =
        doc.CodigoDocumentoOriginal.empty() ? doc.CodigoDocumento : doc.CodigoDocumentoOriginal;
    // Codes starting with "A" get no receipt: the empty text makes GrabarFicheroFandol stop
    // without writing or logging.
    if (codigo.rfind("A", 0) == 0) return "";
    ReciboJson recibo;
    recibo.Abre('{');
    recibo.Miembro("tipo", codigo.rfind("T", 0) == 0 ? "ticket" : "factura");
    recibo.Miembro("qr", ClaveCliente);
    recibo.Miembro("doc", codigo);
    recibo.Miembro("fecha", FechaCuatroCifras(doc.FechaDocumento) + " " +
                                platform::FormatDate(doc.HoraDocumento, "hh:nn:ss"));
    double total = 0;
    double subtotal = 0;
    // A rate met twice keeps its first place and its last amount.
    std::vector<std::pair<std::string, std::string>> iva;
    const std::vector<TotalesIva>& tipos = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    // Slot 0 is not read. Rates with a zero base are left out of both the sums and the "iva"
    // object.
    for (size_t i = 1; i < tipos.size(); ++i) {
      if (tipos[i].Base == 0) continue;
      subtotal += tipos[i].Base;
      total += tipos[i].Total;
      std::string tipo = NumeroSql(p, tipos[i].CodigoIva);
      std::string cuota = NumeroSql(p, tipos[i].Cuota);
      // A linear search keeps the rates in order of appearance. With 10 -> 1.00, 21 -> 2.10 and 10
      // -> 0.50 the object holds 10 -> 0.50, then 21 -> 2.10, while total and subtotal add all
      // three entries.
      auto visto = std::find_if(iva.begin(), iva.end(),
                                [&tipo](const auto& par) { return par.first == tipo; });
      if (visto == iva.end()) {
        iva.emplace_back(std::move(tipo), std::move(cuota));
      } else {
        visto->second = std::move(cuota);
      }
    }
    recibo.Miembro("total", NumeroSql(p, total));
    // The amount received repeats the total and the change is fixed at "0"; no payment data is
    // read here.
    recibo.Miembro("recibido", NumeroSql(p, total));
    recibo.Miembro("cambio", "0");
    recibo.Miembro("subtotal", NumeroSql(p, subtotal));
    recibo.Clave("iva");
    recibo.Abre('{');
    for (const auto& [tipo, cuota] : iva) recibo.Miembro(tipo, cuota);
    recibo.Cierra('}');
    recibo.Clave("lineas");
    recibo.Abre('[');
    const std::vector<LineaPedido>& mesa = p.Parte<SesionVenta>().LineasMesa.Todas();
    // Lines also count from 1. An order without lines gives an empty array.
    for (size_t i = 1; i < mesa.size(); ++i) {
      recibo.Abre('{');
      recibo.Miembro("cantidad", NumeroSql(p, mesa[i].Cantidad));
      recibo.Miembro("precioUnitario", NumeroSql(p, mesa[i].Punitario));
      recibo.Miembro("descripcion", mesa[i].Descripcion);
      recibo.Miembro("precio", NumeroSql(p, mesa[i].Precio));
      recibo.Cierra('}');
    }
    recibo.Cierra(']');
    recibo.Clave("datos_fiscales");
    recibo.Abre('[');
    const TextosTicket& textos = p.Parte<TextosTicket>();
    // Reads slots 0 to 5; a line not marked Mostrar is dropped without leaving an empty entry.
    for (size_t i = 0; i < kLineasCabecera; ++i) {
      const LineaCabeceraTicket& l = textos.LineasCabeceraTicket[i];
      if (l.Mostrar) recibo.Valor(platform::Trim(l.Texto));
    }
    recibo.Cierra(']');
    recibo.Miembro("mensaje", "Gracias por su visita");
    recibo.Cierra('}');
    return recibo.Texto();
  } catch (const std::exception&) {
    EscribeLog(p, kNoPuedoCrear);
    return "";
  }
}

void GrabaReciboDigital(Programa& p, const std::string& linea) {
  try {
    const std::string conector = RutaAplicacion(p) + kCarpetaConector;
    const std::string entrada = conector + kCarpetaEntrada;
    // In this format "nn" is minutes, so 5 March 2024 at 14:07:09 gives
    // "\ticket-05032024140709.json".
    const std::string nombre =
        "\\ticket-" + platform::FormatDate(p.Reloj().Now(), "ddmmyyyyhhnnss") + ".json";
    // The order matters: INPUT can only be created inside an existing connector folder, and the
    // first step that fails stops the rest and logs the failure text.
    const bool escrito = Carpeta(p, conector) && Carpeta(p, entrada) &&
                         AnadeLineaFichero(p, linea, entrada + nombre);
    EscribeLog(p, escrito ? kDatosEnviados : kNoPuedoCrear);
  } catch (const std::exception&) {
    EscribeLog(p, kNoPuedoCrear);
  }
}

void GrabarFicheroFandol(Programa& p, const std::string& ClaveCliente) {
  const std::string linea = LineaReciboDigital(p, ClaveCliente);
  // Empty means a code starting with "A" or a failure that LineaReciboDigital has already logged.
  if (!linea.empty()) GrabaReciboDigital(p, linea);
}
