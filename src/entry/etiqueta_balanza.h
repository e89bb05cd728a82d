#ifndef ZOV_ENTRY_ETIQUETA_BALANZA_H_
#define ZOV_ENTRY_ETIQUETA_BALANZA_H_

#include <string>

class Programa;
struct BotonArticulo;

// The code look-up of shop mode over the articles in memory
// (ArticulosMemoria::ArticulosEnMemoria, never the database): in-store
// labels of a shop scale or label printer, and plain codes and barcodes.

// An in-store label: at least 13 characters, the first two one of the
// prefixes CodigoBarrDept, CodigoBarrArti or CodigoBarrAlba; characters 3
// to 7 the article code, 8 to 12 a weight (grams for an article sold by
// weight, units otherwise) or a price in hundredths. An article with a
// price (ArticuloConPrecio) gets a weight label, any other a price label.
//
// Trims the code of blanks in place and fills the record from the first
// article it names; the record stays empty (no Descripcion) when none
// does. A label puts its quantity into txtCantidad (the weight with three
// decimals; for a price label, the price over the article's Pvp1, or "1"
// with the price as all ten prices when the article has none) and leaves
// PararCantidad and StockMax off; a label whose value is not a number
// notes "La etiqueta no tiene un peso correcto" (or "La etiqueta no tiene
// un precio correcto", with two blanks before "un") on the message list
// and the whole code is looked up as a plain one. A plain code matches an
// article whose code is the same text, or one of whose six barcodes is the
// same text or the same number (leading zeros do not count); empty and
// "0" barcodes (a Null column) match nothing, and neither does an empty
// code. The record's Foto and LugarPreparacion stay empty. Traps nothing.
void LeeEtiquetaBalanza(Programa& p, std::string& codigo, BotonArticulo& articulo);

// Whether the first article whose code, written with five digits, is
// codigo5 has a Pvp1 of at least one whole unit (0,50 counts as none);
// false when there is no such article.
bool ArticuloConPrecio(Programa& p, const std::string& codigo5);

// Whether the first article whose code, written with five digits, is
// codigo5 is sold by weight; false when there is no such article.
bool ArticuloAlPeso(Programa& p, const std::string& codigo5);

#endif  // ZOV_ENTRY_ETIQUETA_BALANZA_H_
