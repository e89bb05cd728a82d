#include "lectura_xml.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using ContextoXPath = std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)>;
using ObjetoXPath = std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)>;

ObjetoXPath Evalua(xmlDocPtr doc, const std::string& expresion) {
  ContextoXPath contexto(xmlXPathNewContext(doc), xmlXPathFreeContext);
  return ObjetoXPath(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expresion.c_str()), contexto.get()),
      xmlXPathFreeObject);
}

// The XPath expression of a local path under the root.
std::string RutaLocal(const std::string& ruta) {
  std::string expresion = "/*";
  size_t desde = 0;
  while (desde <= ruta.size()) {
    const size_t barra = std::min(ruta.find('/', desde), ruta.size());
    expresion += "/*[local-name()='" + ruta.substr(desde, barra - desde) + "']";
    desde = barra + 1;
  }
  return expresion;
}

}  // namespace

DocXml LeeXml(const std::string& bytes) {
  return DocXml(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "documento.xml",
                              nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                xmlFreeDoc);
}

std::string Expresion(xmlDocPtr doc, const std::string& expresion) {
  const ObjetoXPath r = Evalua(doc, expresion);
  if (!r || r->type != XPATH_STRING || r->stringval == nullptr) return "";
  return reinterpret_cast<const char*>(r->stringval);
}

std::string Valor(xmlDocPtr doc, const std::string& ruta, int n) {
  return Expresion(doc, "string((" + RutaLocal(ruta) + ")[" + std::to_string(n) + "])");
}

std::vector<std::string> Textos(xmlDocPtr doc, const std::string& expresion) {
  std::vector<std::string> textos;
  const ObjetoXPath r = Evalua(doc, expresion);
  if (!r || r->type != XPATH_NODESET || r->nodesetval == nullptr) return textos;
  for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
    xmlChar* texto = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
    textos.emplace_back(texto == nullptr ? "" : reinterpret_cast<const char*>(texto));
    xmlFree(texto);
  }
  return textos;
}

int Cuenta(xmlDocPtr doc, const std::string& nombre) {
  return std::stoi(Expresion(doc, "string(count(//*[local-name()='" + nombre + "']))"));
}
