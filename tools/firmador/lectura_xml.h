// The TicketBAI document as this signer reads it: parsed without the
// network, its elements found by their local names, so the namespace
// prefixes a writer chose do not matter.
#ifndef ZOV_TOOLS_FIRMADOR_LECTURA_XML_H_
#define ZOV_TOOLS_FIRMADOR_LECTURA_XML_H_

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

using DocXml = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// Null when the bytes are not well-formed XML.
DocXml LeeXml(const std::string& bytes);

// The value of an XPath string expression, "" when none.
std::string Expresion(xmlDocPtr doc, const std::string& expresion);

// The text of the element of a local path under the root ("Factura/
// CabeceraFactura/SerieFactura"), its `n`th occurrence from 1; "" when
// there is none.
std::string Valor(xmlDocPtr doc, const std::string& ruta, int n = 1);

// The texts of the nodes an XPath expression selects, in document order.
std::vector<std::string> Textos(xmlDocPtr doc, const std::string& expresion);

// How many elements of that local name the document holds.
int Cuenta(xmlDocPtr doc, const std::string& nombre);

#endif  // ZOV_TOOLS_FIRMADOR_LECTURA_XML_H_
