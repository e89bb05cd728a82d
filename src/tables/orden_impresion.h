#ifndef ZOV_TABLES_ORDEN_IMPRESION_H_
#define ZOV_TABLES_ORDEN_IMPRESION_H_

#include <vector>

#include "data/linea_pedido.h"

class Programa;
struct AjustesDocumentos;
struct AjustesImpresion;

// ordenarparaimprimir1: the print copy (entries 1 to n, entry 0 unused)
// with its equal lines merged, their descriptions stripped up to the
// first "}", and the print groups summed. Nothing happens with
// ImprimirAgrupar off. With ImprimirGrupo on the groups are cleared first
// and every line of the copy, merged or not, summed into its family's
// group afterwards. Merging is off when a line has code "0098", or with
// ImprimeEntradas on and a line of type "G". Merging: a line not yet
// absorbed starts an entry with its ten fields (quantity, code,
// description, family, amount, unit price, type, VAT, caption, operator);
// unless it is of type "F" or "W", every later line not yet absorbed with
// the same code, description and unit price (and, with TickVerOpera, the
// same operator) is absorbed: its quantity and amount are added, its code,
// description, unit price, type, VAT and caption carried, the first line's
// operator kept. Every other field of a merged copy is empty, Puntos
// included. A step that fails is logged "ordenarparaimprimir1" and its
// description and the pass goes on with the next.
void ordenarparaimprimir1(Programa& p, std::vector<LineaPedido>& LineasImpresion,
                          std::vector<LineaPedido>& GruposImpresion,
                          const AjustesImpresion& impresion, const AjustesDocumentos& documentos);

// The same on the copy of the document in memory
// (DocumentoImpresion::LineasImpresion) and the print groups of memory,
// under the program's settings: the options pop-up, the customer orders'
// pre-bill and the line editor's copy.
void ordenarparaimprimir1(Programa& p);

#endif  // ZOV_TABLES_ORDEN_IMPRESION_H_
