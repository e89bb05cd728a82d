/*
 * Turns article queries into an in-memory matrix of key records and lays one page of it on the
 * article keys. Both builders reset the shared counters in PaginasArticulos, put a new matrix
 * there and walk the rows while LlenaBoton copies the columns. They differ in the step runner they
 * hand over: the family build traps each field, the quick products' build lets the first error
 * out. MueveArticulos later reads the matrix and the page number, so a build changes no article
 * key until it is called.
 */
#include "keyboard/paginas_articulos.h"

#include <exception>
#include <functional>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "masterdata/familias_articulos.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "salesrules/tarifas.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Recordset;
using platform::Variant;

constexpr int16_t kTeclasPagina = FrmVentasTactilSuper::kTeclasPagina;
// A key's row and column are the quotient and remainder of its index by this number, so
// kTeclasPagina / kColumnas has to equal MatrizBotones::kFilas.
constexpr int16_t kColumnas = 5;
constexpr char kProcedimientoFamilia[] = "DimensionaArticulos";
constexpr char kProcedimientoRapidos[] = "DimensionaArticulosRapidos";
constexpr char kFalloRuta[] = "Fallo en la ruta de la base de datos";
constexpr char kPrefijoRapidos[] = "Articulos Rapidos .";
// The key colours of an article without its own: a light blue key with
// black text; and the new-article key, red with black text.
constexpr char kColorDefecto[] = "5237992";
constexpr char kColorTextoDefecto[] = "0";
constexpr char kRojo[] = "255";
constexpr char kTextoArticuloNuevo[] = "NUEVO Articulo";
constexpr char kFamiliaArticuloNuevo[] = "00";

// Runs one step of filling a key: the family build traps it, the quick
// products' build lets its error end the build.
using Paso = std::function<void(const std::function<void()>&)>;

// A column of the result; a result the query could not give raises
// kNoCurrentRecord, as a missing row does.
const Variant& Col(const Recordset& rs, const char* nombre) { return Columna(rs, nombre); }

// A result that is not open raises kNoCurrentRecord here, before RecordCount can raise a
// closed-object error that the family build's trap would take for a lost connection.
int64_t Filas(const Recordset& rs) {
  if (rs.State() != 1) platform::Raise(platform::kNoCurrentRecord);
  return rs.RecordCount();
}

// Fills the record from the current row of the result, field by field in
// the builders' order; a field whose step fails keeps its empty value.
void LlenaBoton(Programa& p, const Recordset& rs, BotonArticulo& b, bool familia,
                const Paso& paso) {
  const bool stock_dia = p.Parte<AjustesTarifasArticulos>().ControlStockDia;
  // Only an exact 1 turns the flag on; Null and any other number leave it false.
  paso([&] {
    const Variant& v = Col(rs, "StockMax");
    b.StockMax = !v.IsNull() && v.AsDouble() == 1;
  });
  // The colours stay as decimal text in the record; MueveArticulos converts them when it paints
  // the key.
  paso([&] {
    const Variant& v = Col(rs, "Color");
    b.Color = v.IsNull() ? kColorDefecto : v.AsText();
  });
  paso([&] {
    const Variant& v = Col(rs, "ColorTexto");
    b.ColorTexto = v.IsNull() ? kColorTextoDefecto : v.AsText();
  });
  paso([&] {
    const Variant& v = Col(rs, "Foto");
    // Null is tested first, so AsText is not asked of a Null; only a real picture name goes
    // through DameFotoValida.
    b.Foto = v.IsNull() || v.AsText() == kSinFoto ? kSinFoto : DameFotoValida(p, v.AsText());
  });
  paso([&] { b.Descripcion = Col(rs, "Descripcion").AsText(); });
  paso([&] { b.DescripcionTactil = Col(rs, "DescripcionTactil").AsText(); });
  paso([&] { b.Codigo = Col(rs, "Codigo").AsText(); });
  paso([&] { b.Calificador = Col(rs, "Calificador").AsBool(); });
  paso([&] { b.CodigoFamilia = Col(rs, "CodigoFamilia").AsText(); });
  paso([&] {
    const Variant& v = Col(rs, "LugarPreparacion");
    b.LugarPreparacion = v.IsNull() ? "0" : v.AsText();
  });
  paso([&] { b.PararCantidad = Col(rs, "PararCantidad").AsBool(); });
  // The pointers let one loop fill ten separate fields: i = 0 reads column PVP1 into Pvp1, i = 9
  // reads PVP10 into Pvp10. Each price is its own step, so under the family build's trap one
  // unreadable price leaves the other nine intact.
  double* pvp[] = {&b.Pvp1, &b.Pvp2, &b.Pvp3, &b.Pvp4, &b.Pvp5,
                   &b.Pvp6, &b.Pvp7, &b.Pvp8, &b.Pvp9, &b.Pvp10};
  for (int i = 0; i < 10; ++i) {
    const std::string columna = "PVP" + std::to_string(i + 1);
    paso([&] { *pvp[i] = Col(rs, columna.c_str()).AsDouble(); });
  }
  paso([&] { b.TipoArticulo = Col(rs, "TipoArticulo").AsText(); });
  paso([&] { b.IvaArticulo = Col(rs, "IVAarticulo").AsDouble(); });
  // Kept as a lambda because the two builds read Puntos at different points: the quick products
  // before the day stock, the family after it. The order decides which errors are reported first,
  // and which fields are already filled when one ends the quick build.
  auto puntos = [&] {
    paso([&] {
      const Variant& v = Col(rs, "Puntos");
      b.Puntos = v.IsNull() ? 0 : platform::CLng(v.AsDouble());
    });
  };
  if (familia) {
    paso([&] { b.Perecedero = Col(rs, "Perecedero").AsBool(); });
  } else {
    puntos();
  }
  if (stock_dia) {
    // Starts as true so that a trapped failure to read StockDia counts as Null and the four day
    // stock fields become 0, which also keeps the low stock warning off.
    bool nulo = true;
    paso([&] { nulo = Col(rs, "StockDia").IsNull(); });
    if (nulo) {
      b.StockDia = b.CantidadRestarDia = b.MinimoDia = b.StockActualDia = 0;
    } else {
      paso([&] { b.StockDia = Col(rs, "StockDia").AsDouble(); });
      paso([&] { b.CantidadRestarDia = Col(rs, "CantidadRestarDia").AsDouble(); });
      paso([&] { b.MinimoDia = Col(rs, "MinimoDia").AsDouble(); });
      paso([&] { b.StockActualDia = Col(rs, "StockActualDia").AsDouble(); });
    }
  }
  if (familia) puntos();
}

// Needs no row of the result. The description must not be empty, because MueveArticulos hides a
// key whose record has none.
BotonArticulo BotonArticuloNuevo() {
  BotonArticulo b;
  b.Descripcion = kTextoArticuloNuevo;
  b.DescripcionTactil = kTextoArticuloNuevo;
  b.Codigo = kCodigoArticuloNuevo;
  b.CodigoFamilia = kFamiliaArticuloNuevo;
  b.TipoArticulo = kTipoArticuloNuevo;
  b.Foto = kSinFoto;
  b.Color = kRojo;
  b.ColorTexto = "0";
  return b;
}

// The place after (fila, posicion) in the order the keys fill: row by row
// across one page, then the next page.
struct Recorrido {
  // `posicion` is the column counted across all pages and `base` the first column of the current
  // page. The first page runs (0,0) to (0,4), then (1,0), and ends at (5,4); the 31st place is
  // (0,5), with base 5 and pagina 2.
  int16_t fila = 0;
  int32_t posicion = 0;
  int32_t pagina = 1;
  int32_t base = 0;

  void Avanza() {
    ++posicion;
    if (posicion == kColumnas * pagina) {
      posicion = base;
      ++fila;
    }
    // Runs after the column wrap, which is what raises `fila`. `posicion` takes the next page's
    // first column from the old `pagina`, so `pagina` may only grow after that: leaving page 1
    // gives 5 * 1 = 5.
    if (fila == MatrizBotones::kFilas) {
      fila = 0;
      posicion = kColumnas * pagina;
      base += kColumnas;
      ++pagina;
    }
  }
};

// The pages made anew for P pages (1 when there are none), back on the
// first, and the page keys as a build leaves them.
void NuevasPaginas(PaginasArticulos& paginas, FrmVentasTactilSuper& frm, int16_t total) {
  paginas.DesplazamientoArticulos = 0;
  paginas.FilasArticulos = total;
  // Only ever shows the key; the builders hide it beforehand, otherwise a one-page family would
  // keep the key of a longer one.
  if (total > 1) frm.Command4.SetVisible(true);
}

// The highest position is 6 * p, while the keys of p pages reach only 5 * p - 1: two pages give
// positions 0 to 12, of which 0 to 9 are used. Zero pages still get one page of cells, so the
// pointer can be dereferenced and a new-article key has a place.
void HazMatriz(PaginasArticulos& paginas, int16_t total) {
  const int32_t p = total == 0 ? 1 : total;
  paginas.ArticulosPagina = std::make_shared<MatrizBotones>(kTeclasPagina / kColumnas * p);
}

}  // namespace

// `ultima` is the highest index and not a count, hence the + 1: a matrix made with 0 still has six
// cells, one in each row.
MatrizBotones::MatrizBotones(int32_t ultima)
    : ultima_(ultima), celdas_(static_cast<size_t>(kFilas) * static_cast<size_t>(ultima + 1)) {}

BotonArticulo& MatrizBotones::Boton(int16_t fila, int32_t posicion) {
  // The vector's own indexing checks nothing, and a position too large for its row would otherwise
  // land in the next row's cells.
  if (fila < 0 || fila >= kFilas || posicion < 0 || posicion > ultima_) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  // The rows lie one after another: with ultima_ 6 each takes 7 cells, so (2, 3) is cell 2 * 7 + 3
  // = 17.
  return celdas_[static_cast<size_t>(fila) * static_cast<size_t>(ultima_ + 1) +
                 static_cast<size_t>(posicion)];
}

int16_t PaginasPara(int64_t n) {
  // Rounds up with whole numbers: 31 keys give (31 + 29) / 30 = 2, and 30 keys give 59 / 30 = 1.
  return static_cast<int16_t>((n + kTeclasPagina - 1) / kTeclasPagina);
}

void DimensionaArticulos(Programa& p, const std::string& familia) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  PaginasArticulos& paginas = p.Parte<PaginasArticulos>();
  EstadoNucleo& nucleo = p.Nucleo();
  // The first handler serves a lost connection, after which the step runs again; the second
  // reports any other error and the build moves on. A step may therefore run more than once, so
  // whatever must happen exactly once, such as ++n or lugar.Avanza(), stays outside the steps.
  TrampaPasos paso(
      [&](const std::exception& e) {
        EscribeLog(p, kProcedimientoFamilia + DescripcionError(e));
        nucleo.TextoMensaje = kFalloRuta;
        AnotaMensaje(p);
        RecuperaConexion(p);
      },
      [&](const std::exception& e) {
        nucleo.TipoMensaje = 1;
        nucleo.TextoMensaje = "No se pueden mostrar los articulos de la familia: " + MotivoLlano(e);
        EscribeLog(p, kProcedimientoFamilia + DescripcionError(e));
        IgnoraError([&] { AgregaMensajeLista(p); });
      });
  const bool nuevo = p.Parte<AjustesTarifasArticulos>().ArticuloNuevoFam;

  paso([&] { frm.Command6.SetVisible(false); });
  paso([&] { frm.Command4.SetVisible(false); });
  Recordset rs;
  // If the query fails, `rs` stays as it was constructed, and the Filas calls below turn that into
  // a trapped error.
  paso([&] {
    rs = p.Parte<AjustesGlobalesDatos>().OrdenacionDtactil ? ArticulosFamiliaTactil(p, familia)
                                                           : ArticulosFamilia(p, familia);
  });
  int64_t n = 0;
  paso([&] { n = Filas(rs); });
  // The new-article key counts as the last item: 12 rows give n = 13, rows fill items 1 to 12 and
  // item 13 is the fixed record. After a failed query n is 1 and that key alone is placed.
  if (nuevo) ++n;
  // The page count is read from the result itself: a result the query
  // could not give counts no page, even for the new-article key alone.
  int16_t total = 0;
  paso([&] { total = PaginasPara(Filas(rs) + (nuevo ? 1 : 0)); });
  paso([&] { NuevasPaginas(paginas, frm, total); });
  HazMatriz(paginas, total);
  MatrizBotones& matriz = *paginas.ArticulosPagina;

  const Paso paso_campo = [&](const std::function<void()>& f) { paso(f); };
  Recorrido lugar;
  for (int64_t i = 1; i <= n; ++i) {
    if (i == n && nuevo) {
      paso([&] { matriz.Boton(lugar.fila, lugar.posicion) = BotonArticuloNuevo(); });
      break;
    }
    // Stays null when the place lies outside the matrix; the row is then skipped, but the walk and
    // the cursor still advance together.
    BotonArticulo* b = nullptr;
    paso([&] { b = &matriz.Boton(lugar.fila, lugar.posicion); });
    if (b != nullptr) LlenaBoton(p, rs, *b, true, paso_campo);
    lugar.Avanza();
    paso([&] {
      // Called only for its check that the result is open; the count is not used.
      Filas(rs);
      rs.MoveNext();
    });
  }
  // A result the query never gave is not closed: closing it would raise
  // the closed-object error, which reads as a lost connection.
  paso([&] {
    if (rs.State() == 1) rs.Close();
  });
}

void DimensionaArticulosRapidos(Programa& p) {
  try {
    FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
    PaginasArticulos& paginas = p.Parte<PaginasArticulos>();
    frm.Command4.SetVisible(false);
    frm.Command6.SetVisible(false);
    const FiltroSql filtro = DameFiltroRapidosHora(p, p.Parte<SesionVenta>().LugarServicioMesa());
    const std::string orden = p.Parte<AjustesGlobalesDatos>().OrdenacionDtactil
                                  ? "orden, DescripcionTactil"
                                  : "orden, Descripcion";
    std::string sql =
        "SELECT MaestroArticulos.* From MaestroArticulos, ProductosRapidos Where "
        "MaestroArticulos.codigo = ProductosRapidos.codigo ";
    // The parentheses keep an OR inside the filter from escaping the join condition, which would
    // pair articles with unrelated ProductosRapidos rows. The filter's values travel apart as
    // parameters of Execute.
    sql += filtro.condicion.empty() ? " ORDER BY " + orden
                                    : "and (" + filtro.condicion + ") ORDER BY  " + orden;
    std::vector<Variant> valores(filtro.valores.begin(), filtro.valores.end());
    Recordset rs = DE(p).Connection1().Execute(sql, valores);
    // Comes after the query, so a failed query leaves through the catch before the shared pages
    // are touched.
    const int16_t total = PaginasPara(rs.RecordCount());
    NuevasPaginas(paginas, frm, total);
    HazMatriz(paginas, total);
    frm.TxtCodigo.SetText("");
    MatrizBotones& matriz = *paginas.ArticulosPagina;
    // Runs the step bare, so an error in any field reaches the catch below and the remaining rows
    // are not read.
    const Paso directo = [](const std::function<void()>& f) { f(); };
    for (Recorrido lugar; !rs.Eof(); lugar.Avanza(), rs.MoveNext()) {
      LlenaBoton(p, rs, matriz.Boton(lugar.fila, lugar.posicion), false, directo);
    }
    rs.Close();
  } catch (const std::exception& e) {
    EscribeLog(p, kProcedimientoRapidos + DescripcionError(e));
    EstadoNucleo& nucleo = p.Nucleo();
    nucleo.TipoMensaje = 1;
    nucleo.TextoMensaje = kPrefijoRapidos + MotivoLlano(e);
    IgnoraError([&] { AgregaMensajeLista(p); });
  }
}

void MueveArticulos(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  PaginasArticulos& paginas = p.Parte<PaginasArticulos>();
  // The local copy of the pointer keeps this matrix alive for the whole layout, even if
  // ArticulosPagina is replaced meanwhile.
  const std::shared_ptr<MatrizBotones> matriz = paginas.ArticulosPagina;
  const bool imprime_entradas = p.Parte<AjustesImpresion>().ImprimeEntradas;
  const bool stock_dia = p.Parte<AjustesTarifasArticulos>().ControlStockDia;
  TrampaPasos paso(nullptr, [&](const std::exception& e) {
    EscribeLog(p, "MueveArticulos" + DescripcionError(e));
  });
  for (int16_t n = 0; n < kTeclasPagina; ++n) {
    platform::CommandButton& tecla = frm.BtArticulo[n];
    platform::Label& etiqueta = frm.LblTextoArti[n];
    const int16_t fila = n / kColumnas;
    // Key 7 on page 2 shows row 7 / 5 = 1 and position 5 * 2 + 7 % 5 = 12.
    const int32_t posicion = kColumnas * paginas.DesplazamientoArticulos + n % kColumnas;
    // A lambda and not a stored reference, because Boton can raise: called inside each step, its
    // error is logged there and does not end the layout.
    auto r = [&]() -> BotonArticulo& { return matriz->Boton(fila, posicion); };

    if (paso.Si([&] { return r().Descripcion.empty(); })) {
      paso([&] { tecla.SetVisible(false); });
      paso([&] { etiqueta.SetVisible(false); });
    } else {
      paso([&] { tecla.SetVisible(true); });
      if (paso.Si([&] { return r().Foto == kSinFoto; })) {
        std::string texto;
        if (paso.Si([&] { return platform::Trim(r().DescripcionTactil).empty(); })) {
          // Writes to the shared record, so the next layout of this page finds the touch
          // description already filled.
          paso([&] { r().DescripcionTactil = r().Descripcion; });
          paso([&] { texto = r().Descripcion; });
        } else {
          paso([&] { texto = imprime_entradas ? r().Descripcion : r().DescripcionTactil; });
        }
        // "Menu&" is shown as "Menu", red with black text, whatever colours the record holds. The
        // empty test comes first because back() needs at least one character.
        if (!texto.empty() && texto.back() == '&') {
          paso([&] { tecla.SetCaption(texto.substr(0, texto.size() - 1)); });
          paso([&] { tecla.SetBackColor(255); });
          paso([&] { tecla.SetForeColor(0); });
        } else {
          paso([&] { tecla.SetCaption(texto); });
          paso([&] { tecla.SetBackColor(platform::CLng(r().Color)); });
          paso([&] { tecla.SetForeColor(platform::CLng(r().ColorTexto)); });
        }
        // The same 30 keys serve every page, so the picture of the article shown before has to be
        // taken off.
        paso([&] { tecla.SetPicture(""); });
        paso([&] { tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaArticulo); });
        paso([&] { etiqueta.SetVisible(false); });
      } else {
        paso([&] { tecla.SetCaption(""); });
        if (paso.Si([&] { return platform::Trim(r().DescripcionTactil).empty(); })) {
          paso([&] { tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaArticulo); });
          paso([&] { tecla.SetVisible(true); });
          paso([&] { etiqueta.SetCaption(""); });
          paso([&] { etiqueta.SetVisible(false); });
        } else {
          paso([&] { tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaArticuloConTexto); });
          paso([&] { etiqueta.SetVisible(true); });
          paso([&] { etiqueta.SetCaption(r().DescripcionTactil); });
        }
        // A picture that cannot be loaded leaves the key without one, not
        // with the picture of whatever it showed before.
        paso([&] {
          tecla.SetPicture("");
          // An empty answer is raised as an error so that the step logs it; the picture was
          // cleared just before.
          if (ExisteFichero(p, r().Foto).empty()) platform::Raise(platform::kFileNotFound);
          tecla.SetPicture(r().Foto);
        });
      }
    }
    // Must come after the normal layout, whose picture, height and caption line it overrides. With
    // a minimum of 5, a stock of 3 reads " * BAJO MIN =3", while a stock of 5 gives no warning; a
    // minimum of 0 turns the warning off.
    if (stock_dia &&
        paso.Si([&] { return r().MinimoDia > 0 && r().StockActualDia < r().MinimoDia; })) {
      paso([&] { tecla.SetPicture(""); });
      paso([&] { tecla.SetHeight(FrmVentasTactilSuper::kAltoTeclaArticuloConTexto); });
      paso([&] { etiqueta.SetVisible(true); });
      paso([&] {
        // A picture key had its caption emptied above, so without its picture it would show no
        // name.
        if (tecla.Caption().empty()) tecla.SetCaption(r().Descripcion);
      });
      paso([&] { etiqueta.SetCaption(" * BAJO MIN =" + platform::CStr(r().StockActualDia)); });
    }
  }
}
