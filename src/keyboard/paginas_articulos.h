#ifndef ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_
#define ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "masterdata/boton_articulo.h"

class Programa;

// The article keys' pages: every page of one family's articles, or of the
// quick products, built in memory at once and laid one page at a time on
// the 30 article keys of the sales screen. 30 keys a page, 6 rows of 5:
// the key in row r, column c of page p is the element (r, 5 * p + c).

// The key records of one build: rows 0 to 5 by positions 0 to `ultima`.
class MatrizBotones {
 public:
  static constexpr int16_t kFilas = 6;

  MatrizBotones() : MatrizBotones(0) {}
  explicit MatrizBotones(int32_t ultima);

  // The record at (fila, posicion); Error(kSubscriptOutOfRange) outside
  // the array.
  BotonArticulo& Boton(int16_t fila, int32_t posicion);
  int32_t UltimaPosicion() const { return ultima_; }

 private:
  int32_t ultima_;
  std::vector<BotonArticulo> celdas_;
};

// The pages of the article keys, p.Parte<PaginasArticulos>().
struct PaginasArticulos {
  explicit PaginasArticulos(Programa&) {}

  // Made anew by each build. Shared so that a press holds the generation
  // whose record it handed to the entry while that entry runs, even if
  // something rebuilds the pages meanwhile.
  std::shared_ptr<MatrizBotones> ArticulosPagina = std::make_shared<MatrizBotones>();
  // The page shown, 0-based; 0 after each build.
  int16_t DesplazamientoArticulos = 0;
  // The number of pages built; 0 when there is nothing to show.
  int16_t FilasArticulos = 0;
};

// The new-article key's code and type, and what a key without a picture
// holds in Foto.
inline constexpr char kCodigoArticuloNuevo[] = "3150927846";
inline constexpr char kTipoArticuloNuevo[] = "NUEVO";
inline constexpr char kSinFoto[] = "SINFOTO";

// The number of 30-key pages that hold n keys: 0 for none, 1 for 30, 2 for
// 31.
int16_t PaginasPara(int64_t n);

// Builds the pages of the family's saleable articles other than mixers, by
// orden and the touch description (OrdenacionDtactil) or the description,
// followed by the new-article key while ArticuloNuevoFam is on; the day
// stock fields only while ControlStockDia is on. Back on the first page;
// Command6 hidden, Command4 shown only with more than one page. Every step
// runs under the trap: a lost connection is written to the log as
// "DimensionaArticulos" and its description, "Fallo en la ruta de la base
// de datos" goes to the message list, RecuperaConexion runs and the step
// runs again (at most three times, then it counts as any other error); any
// other error is logged the same way and its description put on the
// message list (TipoMensaje 1), and the build goes on with the next step,
// so a column that cannot be read leaves its field empty. Shows nothing.
void DimensionaArticulos(Programa& p, const std::string& familia);

// Builds the pages of the articles listed in ProductosRapidos that the
// hour filter (DameFiltroRapidosHora over the current table's place)
// admits, saleable or not, with no new-article key and Perecedero never
// read; back on the first page, and empties the code box. The first error
// ends the build: logged as "DimensionaArticulosRapidos" and its
// description, "Articulos Rapidos ." and the description on the message
// list; a failed query leaves the former pages, counters and code box as
// they were, and a column that cannot be read leaves the keys filled
// before it. Shows nothing.
void DimensionaArticulosRapidos(Programa& p);

// Lays the page shown onto the 30 article keys and their caption lines:
// a key whose record has no Descripcion is hidden; a text key shows its
// touch description (the description with ImprimeEntradas), on red with
// black text when it ends in "&", which is not shown; a picture key shows
// its picture with the touch description on its caption line; with
// ControlStockDia, a key whose day stock is below its positive minimum
// loses its picture and reads " * BAJO MIN =" and the stock on its caption
// line. A blank touch description of a text key is filled from the
// description in the record itself. Each failed step is logged as
// "MueveArticulos" and its description, and the layout goes on.
void MueveArticulos(Programa& p);

#endif  // ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_
