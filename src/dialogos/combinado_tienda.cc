/*
 * Shows a master article's sizes and colours as a grid and collects one combination for each unit
 * sold. Loading finds the two extras groups, joins each pair of extras to the master's code to
 * look up the combination article, and keeps the result in celdas_, whose indexes match the grid's
 * rows and columns. Each tap adds to a cell and to UnidadesElegidas, and the tap that reaches the
 * quantity writes the codes to ComponentesCombinado and unloads. Until then the choices live only
 * in the cells, so clearing them or leaving does not alter the shared list.
 */
#include "dialogos/combinado_tienda.h"

#include <cstddef>
#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/articulos_memoria.h"
#include "platform/database.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/screen.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

using platform::FlexGrid;
using platform::Variant;

const std::string kTitulo = " Tallas & colores de ";

// The extras group's code as the number it stands for. The group is a
// number written into the statement, so a code that is not one (empty
// above all) makes the statement fail, as it always has, before it runs.
int64_t NumeroGrupo(const std::string& codigo) {
  // Only spaces at the ends are dropped, so " 12 " is read as 12, while a space inside the code
  // makes it fail the digit test.
  size_t desde = codigo.find_first_not_of(' ');
  size_t hasta = codigo.find_last_not_of(' ');
  const std::string recortado =
      desde == std::string::npos ? "" : codigo.substr(desde, hasta - desde + 1);
  const size_t cifras_desde = !recortado.empty() && recortado[0] == '-' ? 1 : 0;
  // At least one digit must follow the optional sign, so "" and "-" are refused. The limit of 18
  // digits keeps std::stoll from overflowing, as a 64-bit integer holds every number of that
  // length.
  const bool es_numero =
      recortado.size() > cifras_desde && recortado.size() - cifras_desde <= 18 &&
      recortado.find_first_not_of("0123456789", cifras_desde) == std::string::npos;
  if (!es_numero) {
    throw platform::Error(platform::kCommandError,
                          "El grupo de extras '" + codigo + "' no es un número");
  }
  return std::stoll(recortado);
}

// The extras of one group, each an article: its code and description, in
// the articles' order.
platform::Recordset ExtrasDelGrupo(Programa& p, const std::string& grupo) {
  // The join leaves out an extra whose article is not in MaestroArticulos. The order matters
  // beyond the display: it fixes the grid's rows and columns and, through them, the order of the
  // codes handed back.
  return DE(p).Connection1().Execute(
      "SELECT MaestroArticulos.DESCRIPCION AS descripcionarticulo, Extras.CodArticulo AS "
      "codigoarticulo From Extras, MaestroArticulos WHERE Extras.CodArticulo = "
      "MaestroArticulos.Codigo AND codextras = ? ORDER BY MaestroArticulos.ORDEN",
      {Variant(NumeroGrupo(grupo))});
}

struct Extra {
  std::string codigo;
  std::string descripcion;
};

std::vector<Extra> Extras(platform::Recordset rs) {
  std::vector<Extra> extras;
  for (; !rs.Eof(); rs.MoveNext()) {
    extras.push_back(
        {rs.Field("codigoarticulo").AsText(), rs.Field("descripcionarticulo").AsText()});
  }
  return extras;
}

// The article's price of tariff "1" to "10"; 0 for any other text.
double PrecioTarifa(const DatosArticulo& a, const std::string& tarifa) {
  const double precios[] = {a.Pvp1, a.Pvp2, a.Pvp3, a.Pvp4, a.Pvp5,
                            a.Pvp6, a.Pvp7, a.Pvp8, a.Pvp9, a.Pvp10};
  for (int i = 1; i <= 10; ++i) {
    // The comparison is of exact text, so "1" finds Pvp1 but "01" or " 1" matches nothing and
    // gives 0.
    if (tarifa == std::to_string(i)) return precios[i - 1];
  }
  return 0;
}

// The entries 0 to the quantity rounded half to even, all empty.
std::vector<std::string> ComponentesVacios(double cantidad) {
  const int32_t ultimo = platform::CLng(cantidad);
  // Has to come before the conversion to size_t, which would turn a negative number into an
  // enormous size. It tests the rounded value, so -0.4 becomes 0 and yields a single entry.
  if (ultimo < 0) throw platform::Error(platform::kSubscriptOutOfRange, "Subscript out of range");
  return std::vector<std::string>(static_cast<size_t>(ultimo) + 1);
}

// The grid's cell properties act on its current cell, so centring one means selecting it first;
// the selection stays on that cell afterwards.
void Centra(FlexGrid& rejilla, int32_t fila, int32_t columna) {
  rejilla.SetRow(fila);
  rejilla.SetCol(columna);
  rejilla.SetCellAlignment(FlexGrid::kAlignCenterCenter);
}

}  // namespace

// datos_ is a reference to the shared part, not a copy, so whatever the caller sets there before
// showing the form is what Form_Load sees.
FrmCombinadoTienda::FrmCombinadoTienda(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCombinadoTienda"),
      p_(p),
      datos_(p.Parte<DatosCombinadoTienda>()) {
  Move(1680, 1260, 12000, 9000);
  SetBackColor(0xFFFFFF);
  Label1.Move(240, 120, 11520, 600);
  t::Letra(Label1, 14);
  MshTallaColor.Move(240, 840, 11520, 6600);
  MshTallaColor.SetFontName("Arial");
  MshTallaColor.SetFontSize(12);
  Label2.Move(240, 7740, 3600, 600);
  Label2.SetFontName("Arial");
  Label2.SetFontSize(14);
  // Placeholder text, replaced during the load when BorraSeleccion calls MuestraContador.
  Label2.SetCaption("1 de 1");
  SonicClickUltra1.Move(6480, 7620, 2520, 900);
  SonicClickUltra1.SetCaption("Borrar");
  SonicClickUltra2.Move(9240, 7620, 2520, 900);
  SonicClickUltra2.SetCaption("Salir");
  MshTallaColor.Click = [this] { PulsaCelda(MshTallaColor.MouseRow(), MshTallaColor.MouseCol()); };
  SonicClickUltra1.Click = [this] { BorraSeleccion(); };
  SonicClickUltra2.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

// The cells must exist before BorraSeleccion, which clears their counts and sets the title and
// counter for the new article. The groups are read first because CargaCombinaciones takes its rows
// from CodTalla1 and its columns from CodTalla2.
void FrmCombinadoTienda::Form_Load() {
  platform::Recordset escandallo = DE(p_).Connection1().Execute(
      "select * from escandallos where codigo=?", {Variant(datos_.CodigoArticulo)});
  CodTalla1 = escandallo.Field("codextras").AsText();
  CodTalla2 = escandallo.Field("loca").AsText();
  p_.Nucleo().ComponentesCombinado = ComponentesVacios(datos_.CantidadArticulo);
  CargaCombinaciones();
  BorraSeleccion();
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
}

// Works in two passes: it fills celdas_ with codes, existence and prices, then draws the grid from
// them. Both groups are read before celdas_ is replaced, so an error in either leaves the previous
// cells as they were.
void FrmCombinadoTienda::CargaCombinaciones() {
  const std::vector<Extra> filas = Extras(ExtrasDelGrupo(p_, CodTalla1));
  const std::vector<Extra> columnas = Extras(ExtrasDelGrupo(p_, CodTalla2));
  const int32_t r = static_cast<int32_t>(filas.size());
  const int32_t c = static_cast<int32_t>(columnas.size());
  // One more row and column than there are extras, so that celdas_[i][j] is the grid cell (i, j)
  // and index 0 lines up with the headings. An empty group leaves just the heading row or column.
  celdas_.assign(static_cast<size_t>(r) + 1,
                 std::vector<CeldaCombinacion>(static_cast<size_t>(c) + 1));
  for (int32_t i = 1; i <= r; ++i) {
    for (int32_t j = 1; j <= c; ++j) {
      CeldaCombinacion& celda = celdas_[i][j];
      celda.CodigoFila = filas[i - 1].codigo;
      celda.DescripcionFila = filas[i - 1].descripcion;
      celda.CodigoColumna = columnas[j - 1].codigo;
      celda.DescripcionColumna = columnas[j - 1].descripcion;
      // One lookup for each pair: four sizes and three colours make twelve. Master "100" with row
      // "01" and column "02" looks for "1000102", and an empty Codigo in the answer means there is
      // no such article.
      const DatosArticulo articulo =
          DameRegistroArticulo(p_, datos_.CodigoArticulo + celda.CodigoFila + celda.CodigoColumna);
      if (!articulo.Codigo.empty()) {
        celda.Existe = true;
        celda.Precio = PrecioTarifa(articulo, datos_.TarifaAplicar);
      }
    }
  }

  MshTallaColor.SetCols(c + 1);
  MshTallaColor.SetRows(r + 1);
  for (int32_t j = 1; j <= c; ++j) MshTallaColor.SetTextMatrix(0, j, columnas[j - 1].descripcion);
  for (int32_t i = 1; i <= r; ++i) MshTallaColor.SetTextMatrix(i, 0, filas[i - 1].descripcion);
  for (int32_t i = 1; i <= r; ++i) {
    for (int32_t j = 1; j <= c; ++j) {
      MshTallaColor.SetRow(i);
      MshTallaColor.SetCol(j);
      if (celdas_[i][j].Existe) {
        MshTallaColor.SetCellText("Pvp " + platform::CStr(celdas_[i][j].Precio));
        MshTallaColor.SetCellAlignment(FlexGrid::kAlignCenterCenter);
      } else {
        MshTallaColor.SetCellText("");
        MshTallaColor.SetCellBackColor(0);
      }
    }
  }
  // The headings count as a column and a row, which also keeps the divisor above zero when a group
  // is empty. With three colours and four sizes, 11520 / 4 gives columns of 2880 and 6600 / 5
  // gives rows of 1320.
  const int32_t ancho = platform::CLng(static_cast<double>(MshTallaColor.Width()) / (c + 1));
  const int32_t alto = platform::CLng(static_cast<double>(MshTallaColor.Height()) / (r + 1));
  for (int32_t j = 0; j <= c; ++j) {
    MshTallaColor.SetColWidth(j, ancho);
    MshTallaColor.SetColAlignment(j, FlexGrid::kAlignCenterCenter);
    Centra(MshTallaColor, 0, j);
  }
  for (int32_t i = 0; i <= r; ++i) {
    MshTallaColor.SetRowHeight(i, alto);
    Centra(MshTallaColor, i, 0);
  }
}

// Serves both the load and "Borrar". The counts in the cells and UnidadesElegidas are reset
// together because the total must equal the sum of the cells. The title returns to the master's
// description, without the last combination touched.
void FrmCombinadoTienda::BorraSeleccion() {
  for (std::vector<CeldaCombinacion>& fila : celdas_) {
    for (CeldaCombinacion& celda : fila) celda.CantidadElegida = 0;
  }
  UnidadesElegidas = 0;
  Label1.SetCaption(kTitulo + datos_.DescripcionArticuloMaster);
  MuestraContador();
}

// The quantity is shown as received, not rounded, so it can differ from the whole number used to
// size ComponentesCombinado at the load.
void FrmCombinadoTienda::MuestraContador() {
  Label2.SetCaption(platform::CStr(UnidadesElegidas) + " de " +
                    platform::CStr(datos_.CantidadArticulo));
}

void FrmCombinadoTienda::PulsaCelda(int32_t fila, int32_t columna) {
  // The lower bounds come first because a negative number cast to size_t would be huge, and the
  // row is checked before it is used to index. Headings are row or column 0, so pressing them does
  // nothing, and the same goes for a combination that does not exist.
  if (fila < 1 || columna < 1 || static_cast<size_t>(fila) >= celdas_.size() ||
      static_cast<size_t>(columna) >= celdas_[fila].size() || !celdas_[fila][columna].Existe) {
    return;
  }
  // Tapping the same cell again adds another unit of it.
  celdas_[fila][columna].CantidadElegida += 1;
  UnidadesElegidas += 1;
  Label1.SetCaption(kTitulo + datos_.DescripcionArticuloMaster + " " +
                    MshTallaColor.TextMatrix(0, columna) + " " + MshTallaColor.TextMatrix(fila, 0));
  MuestraContador();
  // Compares with the unrounded quantity: for 2.5 the third tap is the one that closes the dialog,
  // and for 0 the first tap does.
  if (UnidadesElegidas >= datos_.CantidadArticulo) ConfirmaCombinaciones();
}

// Called from PulsaCelda once enough units are chosen. It rebuilds the list from the cells instead
// of following the taps, so the order in which they were touched is lost.
void FrmCombinadoTienda::ConfirmaCombinaciones() {
  std::vector<std::string>& componentes = p_.Nucleo().ComponentesCombinado;
  // Drops the size given at the load and starts with the unused index 0 and one slot; the loop
  // adds entries as needed. This way the list matches the units really tapped, even when a
  // fractional quantity was rounded to another number.
  componentes.assign(2, "");
  size_t siguiente = 1;
  for (size_t i = 1; i < celdas_.size(); ++i) {
    for (size_t j = 1; j < celdas_[i].size(); ++j) {
      const CeldaCombinacion& celda = celdas_[i][j];
      // Repeats the code once per unit: two of cell (1, 2) and one of (2, 1) fill indexes 1 and 2
      // with the first code and index 3 with the second.
      for (double u = 0; u < celda.CantidadElegida; u += 1) {
        if (siguiente >= componentes.size()) componentes.emplace_back();
        componentes[siguiente++] = datos_.CodigoArticulo + celda.CodigoFila + celda.CodigoColumna;
      }
    }
  }
  Unload();
}
