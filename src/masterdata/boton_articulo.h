#ifndef ZOV_MASTERDATA_BOTON_ARTICULO_H_
#define ZOV_MASTERDATA_BOTON_ARTICULO_H_

#include <cstdint>
#include <string>

// The record behind one article key of the sales screen, and the record in
// which an article is handed to the touch entry. The article pages and the
// quick products fill one per key from MaestroArticulos; the code look-up
// of shop mode builds one from the articles in memory. A fresh record holds
// empty texts, zeros and false; a field its builder does not fill keeps
// that value.
struct BotonArticulo {
  // What the key shows.
  std::string DescripcionTactil;
  // The key's picture, or "SINFOTO".
  std::string Foto;
  // The preparation places, "#"-separated; "0" when the column is Null.
  std::string LugarPreparacion;
  std::string CodigoFamilia;
  // What a press enters into the code box.
  std::string Codigo;
  // A key whose Descripcion is empty is hidden; an entry whose record has
  // none found no article.
  std::string Descripcion;
  double Pvp1 = 0, Pvp2 = 0, Pvp3 = 0, Pvp4 = 0, Pvp5 = 0;
  double Pvp6 = 0, Pvp7 = 0, Pvp8 = 0, Pvp9 = 0, Pvp10 = 0;
  // The entry stops to ask for a quantity; the weight rule of the entry
  // writes it on the caller's record.
  bool PararCantidad = false;
  // The article takes modifiers.
  bool Calificador = false;
  // The article-type letter; "NUEVO" on the new-article key.
  std::string TipoArticulo;
  double IvaArticulo = 0;
  int32_t Puntos = 0;
  // Filled on family pages only.
  bool Perecedero = false;
  // The key's back and text colours, as the decimal text of a window-system
  // colour number (red in the low byte).
  std::string Color;
  std::string ColorTexto;
  // The daily stock: the stock, the units taken per unit sold, its minimum
  // and what is left.
  double StockDia = 0;
  double CantidadRestarDia = 0;
  double MinimoDia = 0;
  double StockActualDia = 0;
  // Sold by weight from the scale (the column StockMax holds 1).
  bool StockMax = false;
};

#endif  // ZOV_MASTERDATA_BOTON_ARTICULO_H_
