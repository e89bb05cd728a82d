/*
 * Reads families, till buttons, articles and kitchen-order articles from the main database into
 * vectors whose rows start at index 1, entry 0 staying empty. CargaFamiliasArticulos drives the
 * sequence and calls CargaFamiliasCaja between its family and article queries. The Lee functions
 * turn a row into a struct, reading through a LectorFila that notes Null fields for one log line
 * per row. Picture paths pass through DameFotoValida before they are cached. The progress bar
 * belongs to the caller and is handed back at the end.
 */
#include "masterdata/familias_articulos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <vector>

#include "core/errores.h"
#include "core/familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/lectura_campos.h"
#include "platform/regional.h"

namespace {

constexpr char kSinFoto[] = "SINFOTO";

// The bar set to count a step of n rows; Value first, so the new Max is
// never below it.
void PreparaBarra(ProgresoCarga& progreso, int64_t filas) {
  progreso.SetValue(0);
  // Ten rows give a Max of 12, so counting them ends at 10, short of a full bar.
  progreso.SetMax(static_cast<int32_t>(filas + 2));
}

// A family is kept in an article struct with only these three fields filled; the others keep their
// defaults.
DatosArticulo LeeFamilia(Programa& p, const platform::Recordset& rs) {
  LectorFila fila(rs);
  DatosArticulo f;
  f.Codigo = fila.Texto("Codigo");
  f.Descripcion = fila.Texto("Descripcion");
  f.DescripcionTactil = fila.Texto("DTactil");
  // Comes last, once the fields have been read through fila and the code is known for the log
  // line.
  AnotaFilaConNulos(p, "CargaFamiliasArticulos", "familia", f.Codigo, fila);
  return f;
}

// A barcode column whose Null reads "0"; a Null there is a rule, not a
// fault of the row.
std::string CodigoBarrasExtra(const platform::Recordset& rs, const char* campo) {
  const platform::Variant& v = rs[campo];
  return v.IsNull() ? std::string("0") : v.AsText();
}

DatosArticulo LeeArticulo(Programa& p, const platform::Recordset& rs) {
  LectorFila fila(rs);
  DatosArticulo a;
  a.PararCantidad = fila.Bandera("PararCantidad");
  a.Puntos = fila.Doble("Puntos");
  a.Codigo = fila.Texto("Codigo");
  a.Descripcion = fila.Texto("Descripcion");
  a.DescripcionTactil = fila.Texto("descripciontactil");
  a.CodigoFamilia = fila.Texto("CodigoFamilia");
  // Needs the CodigoFamilia read just before.
  a.NombreFamilia = BuscaNombreFamilia(p, a.CodigoFamilia);
  a.TipoArticulo = fila.Texto("TipoArticulo");
  double* precios[] = {&a.Pvp1, &a.Pvp2, &a.Pvp3, &a.Pvp4, &a.Pvp5,
                       &a.Pvp6, &a.Pvp7, &a.Pvp8, &a.Pvp9, &a.Pvp10};
  // The pointer order must match the column numbers: t = 0 reads "Pvp1" into Pvp1, t = 9 reads
  // "Pvp10" into Pvp10.
  for (int t = 0; t < 10; ++t) *precios[t] = fila.Doble("Pvp" + std::to_string(t + 1));
  a.IvaCompra = fila.Doble("IvaCompra");
  a.IvaArticulo = fila.Doble("IvaArticulo");
  a.Stock = fila.Doble("Stock");
  a.Costo = fila.Doble("costo");
  a.EsCompra = fila.Bandera("EsCompra");
  a.CodigoBarras = fila.Texto("CodigoBarras");
  a.CodigoBarras2 = CodigoBarrasExtra(rs, "Codigobarras2");
  a.CodigoBarras3 = CodigoBarrasExtra(rs, "Codigobarras3");
  a.CodigoBarras4 = CodigoBarrasExtra(rs, "Codigobarras4");
  a.CodigoBarras5 = CodigoBarrasExtra(rs, "Codigobarras5");
  a.CodigoBarras6 = CodigoBarrasExtra(rs, "Codigobarras6");
  // Only whether the number is zero is kept; a Null reads as 0 and gives false.
  a.TieneStockMax = fila.Doble("stockmax") != 0;
  // This field and the next two are read from rs and not through fila, so a Null takes its default
  // without the row being logged for it.
  const platform::Variant& recargo = rs["RecargoEquivalencia"];
  a.RecargoEquivalencia = recargo.IsNull() ? 0.0 : recargo.AsDouble();
  const platform::Variant& lugar = rs["LugarPreparacion"];
  a.LugarPreparacion = lugar.IsNull() ? std::string() : lugar.AsText();
  const platform::Variant& foto = rs["fOTO"];
  a.Foto = DameFotoValida(p, foto.IsNull() ? std::string() : foto.AsText());
  AnotaFilaConNulos(p, "CargaFamiliasArticulos", "articulo", a.Codigo, fila);
  return a;
}

DatosFamilia LeeFamiliaCaja(Programa& p, const platform::Recordset& rs) {
  LectorFila fila(rs);
  DatosFamilia f;
  f.Codigo = fila.Texto("Codigo");
  f.Descripcion = fila.Texto("DESCRIPCION");
  f.DTactil = fila.Texto("DTACTIL");
  // Read through fila, unlike an article's picture, so a Null is logged here as well as becoming
  // "SINFOTO".
  f.Dibujo = DameFotoValida(p, fila.Texto("Dibujo"));
  f.Color = fila.Texto("Color");
  f.ColorTexto = fila.Texto("ColorTexto");
  f.norden = fila.Entero16("norden");
  f.ncaja = fila.Entero16("ncaja");
  f.TipoCalifica = fila.Entero16("TipoCalifica");
  // A Null parent has a meaning of its own, "XX", and bypasses fila so that it is not logged.
  const platform::Variant& padre = rs["Padre"];
  f.Padre = padre.IsNull() ? std::string("XX") : padre.AsText();
  f.VerENBarra = fila.Bandera("VerENBarra");
  f.invent = fila.Bandera("invent");
  AnotaFilaConNulos(p, "CargaFamiliasCaja", "familia", f.Codigo, fila);
  return f;
}

}  // namespace

bool EnCarpetaImagenes(Programa& p, const std::string& ruta) {
  namespace fs = std::filesystem;
  std::error_code error;
  // canonical fails on a path that does not exist; the error_code form turns that into false
  // instead of an exception.
  const fs::path real = fs::canonical(p.Rutas().ToHost(ruta), error);
  if (error) return false;
  const fs::path carpeta = fs::canonical(fs::path(p.CarpetaPrograma()) / kCarpetaImagenes, error);
  if (error) return false;
  // Links followed, the file must lie below the folder itself.
  const auto [en_carpeta, en_fichero] =
      std::mismatch(carpeta.begin(), carpeta.end(), real.begin(), real.end());
  // The comparison goes by path component. With the folder /app/imagenes, /app/imagenes/a.jpg
  // passes, /app/imagenes2/a.jpg differs at the second component, and the folder itself fails
  // because nothing of the path is left after it.
  return en_carpeta == carpeta.end() && en_fichero != real.end();
}

std::string DameFotoValida(Programa& p, const std::string& ruta) {
  try {
    if (platform::Trim(ruta).empty()) return kSinFoto;
    if (ExisteFichero(p, ruta).empty()) return kSinFoto;
    if (!EnCarpetaImagenes(p, ruta)) return kSinFoto;
    return ruta;
  } catch (const std::exception&) {
    return kSinFoto;
  }
}

void CargaFamiliasCaja(Programa& p, ProgresoCarga& progreso) {
  std::vector<DatosFamilia>& tactil = p.Parte<FamiliasMemoria>().FamiliasTactil;
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        std::string("SELECT maestrofamilia.invent, maestrofamilia.VerENBarra , familiacaja.ncaja, "
                    "familiacaja.norden , MaestroFamilia.Codigo, MaestroFamilia.Color, "
                    "MaestroFamilia.ColorTexto, MaestroFamilia.DESCRIPCION, MaestroFamilia.Dibujo, "
                    "MaestroFamilia.DTACTIL, maestrofamilia.Padre , maestrofamilia.TipoCalifica") +
        " From maestrofamilia, familiacaja Where maestrofamilia.Codigo = familiacaja.Codigo "
        "ORDER BY familiacaja.ncaja, familiacaja.norden, maestrofamilia.DTactil");
    progreso.MuestraEstado("Cargando Familias subfamilias");
    PreparaBarra(progreso, rs.RecordCount());
    tactil.assign(static_cast<size_t>(rs.RecordCount()) + 1, DatosFamilia{});
    for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) tactil[i] = LeeFamiliaCaja(p, rs);
  } catch (const std::exception&) {
    // Rows read before the failure are dropped too, so the list is either complete or just entry
    // 0, and the caller goes on to the articles.
    tactil.assign(1, DatosFamilia{});
  }
}

void CargaFamiliasArticulos(Programa& p, ProgresoCarga& progreso) {
  // Saved before PreparaBarra overwrites both.
  const int32_t max_antes = progreso.Max();
  const int32_t valor_antes = progreso.Value();
  ArticulosMemoria& memoria = p.Parte<ArticulosMemoria>();
  platform::Connection& c = DE(p).Connection1();

  platform::Recordset familias = c.Execute("sELECT * FROM maestrofamilia ");
  // Three rows give entries 0 to 3, and the loop fills 1 to 3.
  memoria.TablaFamilias.assign(static_cast<size_t>(familias.RecordCount()) + 1, DatosArticulo{});
  progreso.MuestraEstado("Cargando Familias");
  PreparaBarra(progreso, familias.RecordCount());
  for (size_t i = 1; !familias.Eof(); ++i) {
    memoria.TablaFamilias[i] = LeeFamilia(p, familias);
    familias.MoveNext();
    progreso.SetValue(progreso.Value() + 1);
  }
  familias.Close();

  // Leaves the bar at 0 with a Max of its own, so the article step has to prepare it again.
  CargaFamiliasCaja(p, progreso);

  platform::Recordset articulos =
      c.Execute(p.Parte<AjustesGlobalesDatos>().OrdenacionDtactil
                    ? "sELECT * FROM maestroarticulos order by codigofamilia, descripciontactil"
                    : "sELECT * FROM maestroarticulos order by codigofamilia, descripcion");
  memoria.ArticulosEnMemoria.assign(static_cast<size_t>(articulos.RecordCount()) + 1,
                                    DatosArticulo{});
  progreso.MuestraEstado("Cargando Articulos");
  PreparaBarra(progreso, articulos.RecordCount());
  for (size_t j = 1; !articulos.Eof(); ++j) {
    memoria.ArticulosEnMemoria[j] = LeeArticulo(p, articulos);
    articulos.MoveNext();
    progreso.SetValue(progreso.Value() + 1);
  }
  articulos.Close();

  platform::Recordset cocina = c.Execute("Select * from maestroarticulos where tipoarticulo='I'");
  memoria.ArticulosOrdenCocina.assign(static_cast<size_t>(cocina.RecordCount()) + 1,
                                      DatosArticulo{});
  for (size_t k = 1; !cocina.Eof(); ++k, cocina.MoveNext()) {
    // Only the code and the preparation place are filled in these entries, although the query
    // returns whole rows.
    DatosArticulo& a = memoria.ArticulosOrdenCocina[k];
    LectorFila fila(cocina);
    a.Codigo = fila.Texto("Codigo");
    const platform::Variant& lugar = cocina["LugarPreparacion"];
    a.LugarPreparacion = lugar.IsNull() ? std::string() : lugar.AsText();
    AnotaFilaConNulos(p, "CargaFamiliasArticulos", "articulo", a.Codigo, fila);
  }
  cocina.Close();

  progreso.MuestraEstado(" ");
  // Value drops to 0 first so that the old Max is never set below it; the old Value goes in only
  // once its Max is back.
  progreso.SetValue(0);
  progreso.SetMax(max_antes);
  progreso.SetValue(valor_antes);
}
