/*
 * Reduces one XML reply on disk to a single number, or to -1 with a log line. LeeRespuestaXmlCajon
 * picks the walk from the kind asked for, loads and parses the file and lets Recorre visit the
 * tree depth first. PonMarcas and Recorre share one Marcas, which carries from an element's name
 * to the text below it whether that text counts. The accepted values build a string, which
 * SumaNiveles totals for the two level kinds and NumeroXml reads as one amount for the other two.
 */
#include "devices/respuesta_xml_cajon.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "core/limite_importe.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/ascii_text.h"
#include "platform/regional.h"

namespace {

enum class Recorrido { kNiveles, kCirculante, kRetirada, kIngreso };

// What the next text node is taken for. At most one mark is set at a time, because PonMarcas
// replaces the whole struct whenever it sets one.
struct Marcas {
  bool pieza = false;
  bool valor = false;
  bool importe = false;
};

std::string NombreNodo(const xmlNode* nodo) {
  std::string nombre = reinterpret_cast<const char*>(nodo->name);
  if (nodo->ns != nullptr && nodo->ns->prefix != nullptr)
    nombre = std::string(reinterpret_cast<const char*>(nodo->ns->prefix)) + ":" + nombre;
  return platform::AsciiLower(nombre);
}

// The marks the walk sets, from the name of the node whose child it walks
// next.
void PonMarcas(Recorrido r, const std::string& nombre, Marcas& m) {
  const bool niveles = r == Recorrido::kNiveles || r == Recorrido::kCirculante;
  const char* cuenta = r == Recorrido::kNiveles ? "cantidad" : "nivelreciclador";
  const char* importe = r == Recorrido::kRetirada  ? "importeretirado"
                        : r == Recorrido::kIngreso ? "importecargado"
                                                   : "importecassette";
  if (nombre == importe) {
    m = Marcas{false, false, true};
  } else if (!niveles) {
    m.importe = false;
  } else if (nombre == "pieza") {
    m = Marcas{true, false, false};
  } else if (nombre == cuenta) {
    m = Marcas{false, true, false};
  } else if (nombre == "cantidad" || nombre == "nivelreciclador" || nombre == "nivelcassette" ||
             nombre == "tipo") {
    // These names drop a mark still pending: after a Pieza holding only blanks, which use up no
    // mark, the text of a "tipo" would otherwise be taken as the denomination.
    m = Marcas{};
  } else {
    // Marks pieza and valor survive here, so a value wrapped in one more element inside Pieza
    // still counts; an amount has to be the direct text of its own element.
    m.importe = false;
  }
}

void Recorre(Recorrido r, const xmlNode* nodo, Marcas& m, std::string& texto,
             std::vector<std::string>* nodos, size_t nivel) {
  const std::string sangria(2 * nivel, ' ');
  if (nodo->type == XML_TEXT_NODE) {
    const std::string valor =
        nodo->content != nullptr ? reinterpret_cast<const char*>(nodo->content) : "";
    // Whitespace between elements is no value.
    if (valor.find_first_not_of(" \t\r\n") == std::string::npos) return;
    if (nodos != nullptr) nodos->push_back(sangria + valor);
    if (r == Recorrido::kRetirada || r == Recorrido::kIngreso) {
      if (m.importe) texto = valor;
      return;
    }
    // Under kNiveles, Pieza 500, Cantidad 3 and ImporteCassette 20 build " 500=3#$20$", the form
    // SumaNiveles takes apart.
    if (m.valor) {
      texto += "=" + valor + "#";
      m.valor = false;
    }
    if (m.pieza) {
      texto += " " + valor;
      // Used up by one text: an element of another name leaves this mark alone, so its text would
      // otherwise be added as a second denomination.
      m.pieza = false;
    }
    if (m.importe) texto += "$" + valor + "$";
    return;
  }
  // Comments, processing instructions and CDATA sections stop here, so text inside CDATA does not
  // count.
  if (nodo->type != XML_ELEMENT_NODE) return;
  if (nodos != nullptr) {
    nodos->push_back(sangria + "<" + reinterpret_cast<const char*>(nodo->name) + ">");
  }
  const std::string nombre = NombreNodo(nodo);
  for (const xmlNode* hijo = nodo->children; hijo != nullptr; hijo = hijo->next) {
    // Repeated before each child, since walking the previous one may have changed the shared
    // marks.
    PonMarcas(r, nombre, m);
    Recorre(r, hijo, m, texto, nodos, nivel + 1);
  }
}

// A number of the reply, as a till holds one: none beyond the amounts'
// bound (core/limite_importe.h).
bool NumeroXml(const std::string& texto, double& valor) {
  const std::string limpio = platform::Trim(texto);
  if (limpio.empty() || !platform::IsNumeric(limpio)) return false;
  // Written before the bound is checked, so callers may use valor only when the answer is true.
  valor = platform::CDbl(limpio);
  return ImporteAdmisible(valor);
}

// The levels total of the walk's text; false when it cannot be read.
bool SumaNiveles(const std::string& texto, double& total) {
  const size_t dolar = texto.find('$');
  // Without a "$" the counted list has no known end, so the reply is refused; a "$" with no
  // entries before it gives a total of 0.
  if (dolar == std::string::npos) return false;
  const std::string lista = texto.substr(0, dolar);
  total = 0;
  size_t desde = 0;
  while (desde <= lista.size()) {
    size_t fin = lista.find('#', desde);
    if (fin == std::string::npos) fin = lista.size();
    const std::string entrada = lista.substr(desde, fin - desde);
    desde = fin + 1;
    if (platform::Trim(entrada).empty()) continue;
    const size_t igual = entrada.find('=');
    double pieza = 0;
    double cuenta = 0;
    // Both sides must be numbers: a count with no denomination before it leaves "=3", whose empty
    // left side fails the whole reading instead of being skipped.
    if (igual == std::string::npos || !NumeroXml(entrada.substr(0, igual), pieza) ||
        !NumeroXml(entrada.substr(igual + 1), cuenta))
      return false;
    // Denomination 500 with count 3 adds 500 / 100 * 3 = 15.
    total += pieza / 100 * cuenta;
  }
  return true;
}

// Lets unique_ptr free the parsed tree on each early return.
struct LiberaDoc {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

}  // namespace

double LeeRespuestaXmlCajon(Programa& p, const std::string& ruta, const std::string& consulta,
                            LecturaXmlCajon* lectura) {
  Recorrido r;
  if (consulta == "NIVELES") {
    r = Recorrido::kNiveles;
  } else if (consulta == "NIVELESCIRCULANTE") {
    r = Recorrido::kCirculante;
  } else if (consulta == "RETIRADACASSETTE") {
    r = Recorrido::kRetirada;
  } else if (consulta == "INGRESO") {
    r = Recorrido::kIngreso;
  } else {
    EscribeLog(p, "Respuesta xml del cajon de tipo desconocido " + consulta);
    return -1;
  }
  const auto falla = [&](const std::string& motivo) {
    EscribeLog(p, "Respuesta xml del cajon no valida " + ruta + ": " + motivo);
    return -1.0;
  };
  std::ifstream f(p.Rutas().ToHost(ruta), std::ios::binary);
  if (!f) return falla("no se puede leer");
  std::string bytes;
  // One byte above the limit is asked for, so that an oversized file shows itself without being
  // read whole.
  bytes.resize(kMaximoRespuestaXml + 1);
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(f.gcount()));
  if (bytes.size() > kMaximoRespuestaXml) return falla("demasiado grande");
  // The size cast fits an int because of the limit just checked. XML_PARSE_HUGE is not given, so
  // libxml2's own depth limit also bounds the recursion of Recorre.
  std::unique_ptr<xmlDoc, LiberaDoc> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) return falla("mal formada");
  // A declared document type could bring entities or outside files.
  if (doc->intSubset != nullptr || doc->extSubset != nullptr) return falla("con tipo de documento");
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (raiz == nullptr) return falla("vacia");
  Marcas marcas;
  std::string texto;
  Recorre(r, raiz, marcas, texto, lectura != nullptr ? &lectura->nodos : nullptr, 0);
  // Handed over before the numbers are checked, so the caller still sees the text when the reading
  // then fails.
  if (lectura != nullptr) lectura->texto = texto;
  double resultado = 0;
  if (r == Recorrido::kNiveles || r == Recorrido::kCirculante) {
    if (!SumaNiveles(texto, resultado)) return falla("niveles ilegibles");
    return resultado;
  }
  if (texto.empty()) return 0;
  if (!NumeroXml(texto, resultado)) return falla("importe ilegible");
  return resultado;
}
