#include "tables/trae_documentos.h"

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/dialecto_sql.h"
#include "data/esquema_operaciones.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "devices/deshace_cobro.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/numeracion_documentos.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cobro.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_teclado.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/total_mesa.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

Variant BanderaDocumentos(Programa& p, const char* valor) {
  return ValorColumna(p, valor, TipoColumna::kBit);
}

// The message of a refusal or a failure: mode 1 on the message list.
void Avisa1(Programa& p, const std::string& texto) {
  EstadoNucleo& n = p.Nucleo();
  n.TipoMensaje = 1;
  n.TextoMensaje = texto;
  AgregaMensajeLista(p);
}

// The text of a column that may be Null: "" for Null.
std::string TextoONada(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? std::string() : v.AsText();
}

double NumeroONada(const platform::Recordset& rs, const std::string& columna) {
  const Variant& v = Columna(rs, columna);
  return v.IsNull() ? 0 : v.AsDouble();
}

// The elements of a "#" list.
std::vector<std::string> Partes(const std::string& texto) {
  std::vector<std::string> partes;
  size_t inicio = 0;
  for (;;) {
    const size_t fin = texto.find('#', inicio);
    partes.push_back(texto.substr(inicio, fin == std::string::npos ? fin : fin - inicio));
    if (fin == std::string::npos) return partes;
    inicio = fin + 1;
  }
}

// The table's VAT switch by the quotation's VAT, and its total on LblTotal.
void AjustaIvaYTotal(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const bool sin_iva = p.Parte<DocumentoImpresion>().IvaDocumento > 0;
  DE(p).Ejecuta(kQuitaIvaMesa,
                {Variant(AdaptarSql(p, sin_iva ? "-1" : "0")), Variant(s.MesaActual())});
  const double total = DameTotalMesa(p);
  if (p.Parte<VentanaPrincipal>().Existe()) {
    p.Parte<VentanaPrincipal>().Frm().LblTotal.SetCaption(FormatoImporte(total));
  }
}

// A brought line in the entry boxes (code, description, quantity and unit
// price as text) and its touch description in the entry.
void PonLineaEnCajas(Programa& p, const LineaPedido& linea) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  frm.TxtCodigo.SetText(linea.Codigo);
  frm.TxtDescripcion.SetCaption(linea.Descripcion);
  frm.txtCantidad.SetText(platform::CStr(linea.Cantidad));
  frm.txtPrecio.SetText(platform::CStr(linea.Punitario));
  p.Parte<SesionVenta>().DescripcionDeLinea(linea.DescripcionTactil);
}

// The article that the code box names, as code and as barcode.
platform::Recordset ArticuloDelCodigo(Programa& p, FrmVentasTactilSuper& frm) {
  return BuscarArticuloCodigo(p, frm.TxtCodigo.Text(), frm.TxtCodigo.Text());
}

// The code box's article is gone from the master: said on the message list
// and the box's text selected, so the waiter sees which one.
void AvisaProductoNoExiste(Programa& p, FrmVentasTactilSuper& frm) {
  Avisa1(p, kProductoNoExiste);
  frm.TxtCodigo.SetSelStart(0);
  frm.TxtCodigo.SetSelLength(static_cast<int32_t>(frm.TxtCodigo.Text().size()));
}

// The entry takes the article's type, VAT, preparation place ("0" when
// none) and family.
void TomaDatosArticulo(Programa& p, const platform::Recordset& articulo) {
  SesionVenta& s = p.Parte<SesionVenta>();
  s.ArticuloTomado(TextoONada(articulo, "TipoArticulo"), NumeroONada(articulo, "IVAarticulo"));
  s.PreparacionYFamilia(TextoONada(articulo, "LugarPreparacion"),
                        TextoONada(articulo, "CodigoFamilia"));
}

// The recorded lines of the ticket `clave`, in line order, as they were
// sold: code, description, quantity, unit price and amount (both with the
// table's discount already taken off), family, type, VAT and operator.
std::vector<LineaPedido> LineasVendidas(Programa& p, const std::string& clave) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kLineasVendidasParaTraer, {Variant(clave)});
  platform::Recordset filas = TomaFilas(p, kLineasVendidasParaTraer.Nombre);
  std::vector<LineaPedido> lineas;
  for (; !filas.Eof(); filas.MoveNext()) {
    LineaPedido l;
    l.Nlinea = TextoONada(filas, "Linea");
    l.Codigo = TextoONada(filas, "codigoarticulo");
    l.Descripcion = TextoONada(filas, "DESCRIPCION");
    l.Cantidad = NumeroONada(filas, "Cantidad");
    l.Punitario = NumeroONada(filas, "PUnitario");
    l.Precio = NumeroONada(filas, "Numerico");
    l.CodigoFamilia = TextoONada(filas, "CodigoFamilia");
    l.TipoArticulo = TextoONada(filas, "TipoArticulo");
    l.IvaArticulo = NumeroONada(filas, "IvaArticulo");
    l.Operador = TextoONada(filas, "Operador");
    lineas.push_back(std::move(l));
  }
  return lineas;
}

// The lines of one rate (exact equality, as the VAT breakdown groups
// them) that carry an amount, by index, in the order the rates first
// appear.
struct GrupoTipo {
  double tipo = 0;
  std::vector<size_t> lineas;
  std::vector<Centimos> importes;
};

std::vector<GrupoTipo> GruposPorTipo(const std::vector<LineaPedido>& lineas) {
  std::vector<GrupoTipo> grupos;
  for (size_t k = 0; k < lineas.size(); ++k) {
    const Centimos c = ACentimos(lineas[k].Precio);
    if (c == 0) continue;
    size_t g = 0;
    while (g < grupos.size() && grupos[g].tipo != lineas[k].IvaArticulo) ++g;
    if (g == grupos.size()) grupos.push_back({lineas[k].IvaArticulo, {}, {}});
    grupos[g].lineas.push_back(k);
    grupos[g].importes.push_back(c);
  }
  return grupos;
}

// Each rate's lines given `totales[g]` among them by their amounts.
void ReparteEnGrupos(std::vector<LineaPedido>& lineas, const std::vector<GrupoTipo>& grupos,
                     const std::vector<Centimos>& totales) {
  for (size_t g = 0; g < grupos.size(); ++g) {
    const std::vector<Centimos> partes = Reparte(totales[g], grupos[g].importes);
    for (size_t j = 0; j < grupos[g].lineas.size(); ++j) {
      lineas[grupos[g].lineas[j]].Precio = AEuros(partes[j]);
    }
  }
}

// A base with the VAT the table's rule puts on it.
Centimos ConSuIva(Centimos base, double tipo) { return base + CuotaDeBase(base, tipo); }

// The rates' bases moved by a few cents, one rate or two, the fewest cents
// first, so that with the rule's VAT on each they come to `importe`;
// empty when no such bases are near.
std::vector<Centimos> BasesQueDanElTotal(const std::vector<GrupoTipo>& grupos, Centimos importe) {
  constexpr Centimos kAlcance = 4;
  std::vector<Centimos> bases;
  Centimos total = 0;
  for (const GrupoTipo& g : grupos) {
    bases.push_back(Suma(g.importes));
    total += ConSuIva(bases.back(), g.tipo);
  }
  if (total == importe) return bases;
  // A base keeps its sign: a tiny share never turns into a refund.
  const auto movido = [&](size_t g, Centimos d) -> std::optional<Centimos> {
    if (bases[g] == 0 || bases[g] + d == 0 || (bases[g] + d > 0) != (bases[g] > 0)) {
      return std::nullopt;
    }
    return ConSuIva(bases[g] + d, grupos[g].tipo) - ConSuIva(bases[g], grupos[g].tipo);
  };
  for (Centimos cuanto = 1; cuanto <= 2 * kAlcance; ++cuanto) {
    for (size_t a = 0; a < grupos.size(); ++a) {
      for (const Centimos da : {-cuanto, cuanto}) {
        const std::optional<Centimos> ma = movido(a, da);
        if (std::llabs(da) <= kAlcance && ma && total + *ma == importe) {
          bases[a] += da;
          return bases;
        }
      }
      for (size_t b = a + 1; b < grupos.size(); ++b) {
        for (Centimos da = -kAlcance; da <= kAlcance; ++da) {
          const Centimos resto = cuanto - std::llabs(da);
          if (da == 0 || resto <= 0 || resto > kAlcance) continue;
          for (const Centimos db : {-resto, resto}) {
            const std::optional<Centimos> ma = movido(a, da);
            const std::optional<Centimos> mb = movido(b, db);
            if (ma && mb && total + *ma + *mb == importe) {
              bases[a] += da;
              bases[b] += db;
              return bases;
            }
          }
        }
      }
    }
  }
  return {};
}

// Whether the ticket was priced without VAT: its header records no
// switch, but its lines then add up to its base (the VAT went on top of
// them), and with prices including VAT to its amount, whose base the
// collection records equal to it. A ticket whose base is its amount (no
// VAT at all) comes to the same either way.
bool VendidoSinIva(const std::vector<LineaPedido>& lineas, Centimos total, Centimos sin_iva) {
  Centimos suma = 0;
  for (size_t k = 0; k < lineas.size(); ++k) suma += ACentimos(lineas[k].Precio);
  return sin_iva != total && std::llabs(suma - sin_iva) <= std::llabs(total - suma);
}

// Prices including VAT: the lines' amounts made to add up to the ticket's
// total to the cent, where they miss it only by their own rounding (a cent
// at most a line).
void AjustaConIva(std::vector<LineaPedido>& lineas, Centimos total) {
  std::vector<size_t> con_importe;
  std::vector<Centimos> importes;
  for (size_t k = 0; k < lineas.size(); ++k) {
    const Centimos c = ACentimos(lineas[k].Precio);
    if (c == 0) continue;
    con_importe.push_back(k);
    importes.push_back(c);
  }
  const Centimos diferencia = total - Suma(importes);
  if (diferencia == 0 || importes.empty()) return;
  if (std::llabs(diferencia) > static_cast<Centimos>(importes.size())) return;
  const std::vector<Centimos> partes = Reparte(total, importes);
  for (size_t j = 0; j < con_importe.size(); ++j) {
    lineas[con_importe[j]].Precio = AEuros(partes[j]);
  }
}

// Prices without VAT whose VAT no bases near the lines' carry: each rate's
// total as the ticket recorded it (the rule's VAT on its lines, adjusted to
// the recorded VAT by the largest remainder, weighted by the rates' VAT as
// the reprint adjusts it) shared over its lines, to be charged with VAT
// included.
void PasaAConIva(std::vector<LineaPedido>& lineas, const std::vector<GrupoTipo>& grupos,
                 Centimos total) {
  std::vector<Centimos> bases;
  std::vector<Centimos> cuotas;
  for (const GrupoTipo& g : grupos) {
    bases.push_back(Suma(g.importes));
    cuotas.push_back(CuotaDeBase(bases.back(), g.tipo));
  }
  const Centimos falta = total - Suma(bases) - Suma(cuotas);
  const bool sin_cuota = Suma(cuotas) == 0;
  const std::vector<Centimos> ajustes = Reparte(falta, sin_cuota ? bases : cuotas);
  std::vector<Centimos> totales;
  for (size_t g = 0; g < grupos.size(); ++g) totales.push_back(bases[g] + cuotas[g] + ajustes[g]);
  ReparteEnGrupos(lineas, grupos, totales);
}

}  // namespace

bool PreciaLineasTraidas(std::vector<LineaPedido>& lineas, double importe, double base) {
  const Centimos total = ACentimos(importe);
  if (!VendidoSinIva(lineas, total, ACentimos(base))) {
    AjustaConIva(lineas, total);
    return false;
  }
  // The VAT of a share of a table split without VAT is its share of the
  // table's, which can differ by a cent from the rule's on its own lines:
  // the bases move by that cent, so the rule gives the ticket's amount
  // again; where no bases near do, the ticket comes back with its VAT in
  // its lines.
  const std::vector<GrupoTipo> grupos = GruposPorTipo(lineas);
  if (grupos.empty()) return true;
  const std::vector<Centimos> bases = BasesQueDanElTotal(grupos, total);
  if (bases.empty()) {
    PasaAConIva(lineas, grupos, total);
    return false;
  }
  ReparteEnGrupos(lineas, grupos, bases);
  return true;
}

namespace {

// The table priced as the ticket was: its VAT switch turns the place's
// setting, so it is set where the place's setting differs from the
// ticket's. Raises on a failure, inside the road's transaction.
void PonIvaComoElTicket(Programa& p, bool sin_iva) {
  SesionVenta& s = p.Parte<SesionVenta>();
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kImpreso, {Variant(s.MesaActual())});
  const platform::Recordset mesa = TomaFilas(p, kImpreso.Nombre);
  const Variant& lugar = Columna(mesa, "IvaIncluido");
  const bool lugar_con_iva = !lugar.IsNull() && lugar.AsBool();
  const bool invierte = lugar_con_iva == sin_iva;
  de.Ejecuta(kQuitaIvaMesa, {BanderaDocumentos(p, invierte ? "1" : "0"), Variant(s.MesaActual())});
}

// One line of a taken-back ticket put back on the table as it was sold:
// its type, quantity, unit price, amount, description, family, VAT and
// operator as recorded; the article master gives only its preparation
// place. False when its article left the master (said as
// VerificaCodgotraeDatos says it, and the ticket goes on without it). No
// trap of its own: a failure raises, so the road stops before it commits
// part of the ticket.
bool RestauraLineaVendida(Programa& p, const LineaPedido& linea) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  SesionVenta& s = p.Parte<SesionVenta>();
  // Looked up by the line's own code: the code box is the waiter's, and a
  // code left in it would take the next one typed onto its end.
  const platform::Recordset articulo = BuscarArticuloCodigo(p, linea.Codigo, linea.Codigo);
  if (articulo.Eof()) {
    frm.TxtCodigo.SetText(linea.Codigo);
    AvisaProductoNoExiste(p, frm);
    return false;
  }
  const platform::DateTime ahora = p.Reloj().Now();
  ValoresLineaMesa v;
  v.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
  v.Cantidad = platform::CStr(linea.Cantidad);
  v.Codigo = linea.Codigo;
  v.CodigoFamilia =
      linea.CodigoFamilia.empty() ? TextoONada(articulo, "CodigoFamilia") : linea.CodigoFamilia;
  v.Descripcion = linea.Descripcion;
  v.Fecha = platform::FormatDate(ahora, "dd/mm/yy");
  v.Grupo = "0";
  v.Hora = platform::FormatDate(ahora, "hh:mm:ss");
  v.IvaArticulo = platform::CStr(linea.IvaArticulo);
  v.LugarPreparacion = TextoONada(articulo, "LugarPreparacion");
  if (v.LugarPreparacion.empty()) v.LugarPreparacion = "0";
  v.NMESA = s.MesaActual();
  v.Operador = linea.Operador.empty() ? s.OperadorMesa() : linea.Operador;
  v.Precio = platform::CStr(linea.Precio);
  v.Punitario = platform::CStr(linea.Punitario);
  v.TipoArticulo =
      linea.TipoArticulo.empty() ? TextoONada(articulo, "TipoArticulo") : linea.TipoArticulo;
  try {
    InsertarLineaMesa(p, v);
  } catch (const std::exception& e) {
    // The road's handler says the line in plain words; the log keeps the
    // writer's own text. The number stays the one it always raised.
    const std::string que = "no se ha grabado la linea " + linea.Codigo + " " + linea.Descripcion;
    EscribeLog(p, "MeterDatosEnPedido " + que + " " + DescripcionError(e));
    throw ErrorLlano(platform::kEFail, que + ": " + MotivoLlano(e));
  }
  return true;
}

}  // namespace

bool VaciaMesaParaTraer(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  if (TavaciaMesa(p, s.MesaActual())) return true;
  p.Parte<PuertoAparcados>().AparcaPedidoOperador();
  AbrirMesa(p, s.MesaActual());
  CargarMesa(p, s.MesaActual());
  p.Parte<PuertoTeclado>().Cargagrid();
  s.CursorTrasUltima();
  p.Parte<PuertoTeclado>().Colocacursor();
  // Without parking the lines stay: bringing a document onto them would
  // mix two orders under one document number.
  return TavaciaMesa(p, s.MesaActual());
}

bool TraePresupuesto(Programa& p, const std::string& npre) {
  return ConRegistro(p, "TraePresupuesto", [&] {
    SesionVenta& s = p.Parte<SesionVenta>();
    DocumentoImpresion& d = p.Parte<DocumentoImpresion>();
    DataEnvironment1& de = DE(p);
    de.Ejecuta(kCabPresupesuto, {Variant(npre)});
    const platform::Recordset cabecera = TomaFilas(p, kCabPresupesuto.Nombre);
    const double iva = NumeroONada(cabecera, "Iva");
    const std::string cliente = TextoONada(cabecera, "dnicliente");

    de.Ejecuta(kLineasPresupesto, {Variant(npre)});
    platform::Recordset filas = TomaFilas(p, kLineasPresupesto.Nombre);
    std::vector<LineaPedido> lineas(1);
    for (; !filas.Eof(); filas.MoveNext()) {
      LineaPedido l;
      l.Nlinea = TextoONada(filas, "linea");
      l.Codigo = TextoONada(filas, "Codigo");
      l.Cantidad = NumeroONada(filas, "Cantidad");
      const double descuento = NumeroONada(filas, "DescuentoLinea");
      const std::string producto = TextoONada(filas, "Producto");
      l.Descripcion = descuento > 0
                          ? ("Dto " + platform::CStr(descuento) + "% " + producto).substr(0, 50)
                          : producto;
      l.CodigoFamilia = DameRegistroArticulo(p, l.Codigo).CodigoFamilia;
      if (l.CodigoFamilia.empty()) l.CodigoFamilia = "00";
      l.DescripcionTactil = l.Descripcion;
      l.Punitario = NumeroONada(filas, "Punitario");
      l.Precio = NumeroONada(filas, "Precio");
      l.IvaArticulo = NumeroONada(filas, "Ivaproducto");
      l.TipoArticulo = "N";
      l.Calificador1 = 1;
      lineas.push_back(l);
    }
    // Only a quotation read whole replaces the print copy.
    d.IvaDocumento = iva;
    s.ClienteDeDocumento(cliente);
    d.LineasImpresion = std::move(lineas);
    NumeraAlbaranMesa(p, s.ClienteDocumento());
  });
}

void NumeraAlbaranMesa(Programa& p, const std::string& cliente) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string serie = p.Parte<AjustesVenta>().Serie;
  const std::string numero = SiguienteNumeroDocumento(p, serie, "A");
  GrabaSiguienteCodigo(p, numero, "A" + serie);
  const std::string codigo = ClaveDocumento("A", serie, numero);
  DE(p).Ejecuta(kAnadeClienteDocMesa, {Variant(cliente), BanderaDocumentos(p, "1"), Variant(codigo),
                                       Variant(s.MesaActual())});
}

void VerificaCodgotraeDatos(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  platform::Recordset articulo;
  if (!ConRegistro(p, "VerificaCodgotraeDatos", [&] { articulo = ArticuloDelCodigo(p, frm); })) {
    return;
  }
  if (articulo.Eof()) {
    ConRegistro(p, "VerificaCodgotraeDatos", [&] { AvisaProductoNoExiste(p, frm); });
    return;
  }
  ConRegistro(p, "VerificaCodgotraeDatos", [&] { TomaDatosArticulo(p, articulo); });
  ConRegistro(p, "VerificaCodgotraeDatos", [&] { p.Parte<PuertoTeclado>().GrabaLineaMesa(); });
}

void EntraLineaTraida(Programa& p, const LineaPedido& linea) {
  PonLineaEnCajas(p, linea);
  VerificaCodgotraeDatos(p);
}

void TraeLineasMarcadas(Programa& p) {
  // A copy: the line writer may refill the print copy while it works.
  const std::vector<LineaPedido> lineas = p.Parte<DocumentoImpresion>().LineasImpresion;
  for (size_t k = 0; k < lineas.size(); ++k) {
    if (lineas[k].Calificador1 == 1) EntraLineaTraida(p, lineas[k]);
  }
}

void TraePresupuestos(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  PuertoCobro& cobro = p.Parte<PuertoCobro>();
  const std::string lista = n.ValorIntroducido;
  if (lista.find('#') == std::string::npos) {
    n.Cancelado = true;
    try {
      p.Parte<AnfitrionDialogos>().MuestraModal(kSelectorPresupuestos);
    } catch (const std::exception& e) {
      EscribeLog(p, "TraePresupuesto" + DescripcionError(e));
    }
    if (n.Cancelado) return;
    TraeLineasMarcadas(p);
    AjustaIvaYTotal(p);
    return;
  }
  // Each quotation of a list takes a delivery-note number that only its
  // charge on account puts to use: without that charge none is taken.
  if (!cobro.CobraMesaCredito.HayServicio()) {
    Avisa1(p, kTraerSinCobroCredito);
    return;
  }
  // The date and time come first: without them nothing is charged, so the
  // table is not touched either.
  n.ValorIntroducido.clear();
  try {
    p.Parte<AnfitrionDialogos>().MuestraModal(kCambioFechaHora);
  } catch (const std::exception& e) {
    EscribeLog(p, "TraePresupuesto" + DescripcionError(e));
  }
  const std::vector<std::string> fecha_hora = Partes(n.ValorIntroducido);
  n.ValorIntroducido = lista;
  if (fecha_hora.size() != 2 || fecha_hora[0].empty() || fecha_hora[1].empty()) return;
  if (!VaciaMesaParaTraer(p)) {
    Avisa1(p, kTraerMesaOcupada);
    return;
  }
  const std::vector<std::string> presupuestos = Partes(lista);
  for (size_t k = 1; k < presupuestos.size(); ++k) {
    // A quotation that could not be read must not charge the lines of the
    // one before it again.
    if (!TraePresupuesto(p, presupuestos[k])) continue;
    TraeLineasMarcadas(p);
    AjustaIvaYTotal(p);
    cobro.CobraMesaCredito(fecha_hora[0], fecha_hora[1]);
  }
}

void MeterDatosEnPedido(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string clave = p.Nucleo().ParametroDialogo;
  DataEnvironment1& de = DE(p);
  auto falla = [&p](const std::exception& e) {
    Avisa1(p, kFalloTraerDatos + MotivoLlano(e));
    EscribeLog(p, "MeterDatosEnPedido" + DescripcionError(e));
  };
  // A refusal is said where the waiter looks: a box as well as the list.
  auto rehusa = [&p](const std::string& texto) {
    Avisa1(p, texto);
    EscribeLog(p, "MeterDatosEnPedido " + texto);
    IgnoraError([&] { MsgBox(p, texto, vbOKOnly + vbCritical, "Traer ticket"); });
  };

  // The checks change nothing, so a refused ticket leaves the table as it
  // was.
  platform::Recordset venta;
  try {
    de.Ejecuta(kVentaParaTraer, {Variant(clave)});
    venta = TomaFilas(p, kVentaParaTraer.Nombre);
    if (venta.Eof()) {
      rehusa(kTraerFueraDelDia);
      return;
    }
    const std::string anula = TextoONada(venta, "DocumentoAnula");
    if (!anula.empty() && anula != "0") {
      rehusa(kTraerAnulacion);
      return;
    }
    for (const char* forma : {"FormaPago", "FormaPago1", "FormaPago2"}) {
      if (EsPagoTarjeta(TextoONada(venta, forma))) {
        rehusa(kTraerConTarjeta);
        return;
      }
    }
    if (const std::string otro = DocumentoQueAnula(p, clave); !otro.empty()) {
      rehusa(kTraerYaAnulado + otro);
      return;
    }
    if (!VaciaMesaParaTraer(p)) {
      rehusa(kTraerMesaOcupada);
      return;
    }
  } catch (const std::exception& e) {
    falla(e);
    return;
  }

  std::string nueva;
  bool debido = false;
  try {
    GrabaBajoBloqueo(p, "Anulacion de " + clave, [&] {
      nueva = GrabaDocumentoAnulacion(p, clave, "", "");
      // Its paper is owed with it: a kill before it prints, or a paper
      // printed before its signature came, leaves it owed.
      debido = AnotaImpresionPendiente(p, nueva);
      const platform::DateTime ahora = p.Reloj().Now();
      de.Ejecuta(
          kAnadeDocumentoRecuperado,
          {Variant(clave), Variant(p.Parte<AjustesPedidos>().CajaDefecto), Variant(s.MesaActual()),
           Variant(s.OperadorActual()), Variant(platform::FormatDate(ahora, "dd/mm/yy")),
           Variant(platform::FormatDate(ahora, "hh:mm"))});
      // The lines as they were sold, not entered again from the master:
      // their amounts already carry the table's discount, so the table
      // takes none again.
      std::vector<LineaPedido> lineas = LineasVendidas(p, clave);
      const bool sin_iva =
          PreciaLineasTraidas(lineas, NumeroONada(venta, "Importe"), NumeroONada(venta, "Base"));
      for (const LineaPedido& l : lineas) RestauraLineaVendida(p, l);
      // The table is an order not yet billed: its collection numbers a new
      // sale. Its dishes were served, so no kitchen order goes out again.
      de.Ejecuta(kActualizaMesaTraer,
                 {Variant(TextoONada(venta, "cliente")), Columna(venta, "NComensales"),
                  Variant("0"), Variant(TextoONada(venta, "Operador")), BanderaDocumentos(p, "1"),
                  Columna(venta, "Fecha"), Columna(venta, "Hora"), BanderaDocumentos(p, "0"),
                  Variant(s.MesaActual())});
      // Collected again it comes to the ticket's amount: the lines hold
      // the discount already.
      de.Ejecuta(kCambiaClienteMesa,
                 {Variant(TextoONada(venta, "cliente")), Variant(0.0), Variant(s.MesaActual())});
      PonIvaComoElTicket(p, sin_iva);
      CompruebaMesaAccess(p, s.MesaActual());
      MarcarLineaCocina(p, s.MesaActual(), true, "");
    });
  } catch (const std::exception& e) {
    falla(e);
    // The lines the rollback took out of the store leave the screen too.
    IgnoraError([&] { CargarMesa(p, s.MesaActual()); });
    IgnoraError([&] { p.Parte<PuertoTeclado>().Cargagrid(); });
    return;
  }
  EscribeLog(p, "MeterDatosEnPedido " + clave + " anulado con " + nueva);
  DeclaraCierreFiscal(p, nueva);
  // The cancelling document is a document of the day like the sale it
  // answers: it goes out on paper once declared, owed until its paper
  // carries its identifier; without its owed row, printed as it stands.
  if (debido) {
    p.Parte<PuertoCobro>().ImprimeDocumentoPendiente(nueva);
  } else if (!p.Parte<PuertoDocumentos>().REpiteUltimoDoc(nueva)) {
    EscribeLog(p, "MeterDatosEnPedido " + nueva + " sin imprimir");
  }
  AbrirMesa(p, s.MesaActual());
  // The restored lines reach the screen as the store holds them.
  CargarMesa(p, s.MesaActual());
  p.Parte<PuertoTeclado>().Cargagrid();
  s.CursorTrasUltima();
  p.Parte<PuertoTeclado>().Colocacursor();
}
