#ifndef ZOV_DEVICES_RESPUESTA_XML_CAJON_H_
#define ZOV_DEVICES_RESPUESTA_XML_CAJON_H_

#include <string>
#include <vector>

class Programa;

// The XML replies of the cash recycler of model "1" (FrmXml, which needs
// no user action and so shows nothing here). The reply is any well-formed
// document of at most kMaximoRespuestaXml bytes without a document type
// declaration; it is parsed with network access, DTD loading and entity
// substitution off. Only the text of these elements counts, their names
// (a prefix is part of the name) compared ignoring case: Pieza
// (denomination in cents), Cantidad or NivelReciclador (the count, for
// "NIVELES" and "NIVELESCIRCULANTE"), ImporteCassette (ends the counted
// list), importeretirado ("RETIRADACASSETTE") and ImporteCARGADO
// ("INGRESO"); the last of the amount elements counts. Each reading starts
// anew.

inline constexpr size_t kMaximoRespuestaXml = 1 << 20;

// The result of the reply at the path (a program path) for the kind:
// "NIVELES" and "NIVELESCIRCULANTE" the money held in euros (each
// denomination / 100 times its count, summed in document order up to the
// first ImporteCassette); "RETIRADACASSETTE" and "INGRESO" the amount as
// the document gives it, 0 without one. -1, with a log line naming the
// reply, for an unknown kind, a missing, oversized or malformed file, a
// level reply without ImporteCassette, or an entry or amount that is no
// number. Never raises.
//
// `lectura`, when given, gets what the walk saw: one line per node, in
// document order, "<name>" for an element and the value for a text, two
// blanks of indent per level, and the text the walk built from the values.
struct LecturaXmlCajon {
  std::vector<std::string> nodos;
  std::string texto;
};
double LeeRespuestaXmlCajon(Programa& p, const std::string& ruta, const std::string& consulta,
                            LecturaXmlCajon* lectura = nullptr);

#endif  // ZOV_DEVICES_RESPUESTA_XML_CAJON_H_
