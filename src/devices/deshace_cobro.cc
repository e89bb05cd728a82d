/*
 * Cancels a recorded sale by writing a second document with the opposite figures, and puts the
 * sale's lines back where they can be charged again. DeshaceCobroCancelado leads the work: it
 * reads the sale, then under the counter lock has the cancelling document numbered and written,
 * its print noted, and the lines either parked or returned to their table. GrabaDocumentoAnulacion
 * can also be called alone, within a transaction its caller has opened, and reads the sale afresh
 * from its key. Fiscal declaration, file deletion and messages wait until the locked block has
 * ended without raising, so a failure leaves them undone.
 */
#include "devices/deshace_cobro.h"

#include <exception>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/lineas_aparcadas.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/documentos_tratados.h"
#include "devices/registro_tarjeta.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "salesrules/mesas_camareros.h"

namespace {

using platform::Variant;

// A Null or unset column reads as "", so callers can test for a missing value with empty() alone.
std::string TextoDe(const Variant& v) {
  return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText();
}
double NumeroDe(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.AsDouble(); }
// The writers take no Null: a column the sale left Null is written empty.
Variant Valor(const Variant& v) { return v.IsNull() ? Variant() : v; }
// Negates as a double, so 2 gives -2 and a returned line's -3 gives 3. A missing value stays unset
// instead of becoming 0.
Variant Negado(const Variant& v) {
  return v.IsNull() || v.IsEmpty() ? Variant() : Variant(-v.AsDouble());
}
std::string TextoNumero(const Variant& v) { return platform::CStr(NumeroDe(v)); }

// Keeps the columns as Variants, so a Null still differs from 0 until a writer converts it: Valor
// and Negado for the cancelling document, TextoDe and TextoNumero for parked or table lines.
struct LineaCancelada {
  Variant Caja, Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, Linea, Numerico, Operador,
      PUnitario, TipoArticulo, IvaArticulo, Recargo, RecargoImporte;
};

// A sale without lines gives an empty vector, and the loops that use it then write nothing.
std::vector<LineaCancelada> LineasDe(Programa& p, const std::string& clave) {
  std::vector<LineaCancelada> lineas;
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea", {clave});
  for (; !rs.Eof(); rs.MoveNext()) {
    // The braces fill LineaCancelada by position and its fields are all Variants, so two swapped
    // columns would still compile. Keep this order equal to the struct's.
    lineas.push_back({rs["Caja"], rs["Cantidad"], rs["codigoarticulo"], rs["CodigoFamilia"],
                      rs["DESCRIPCION"], rs["Linea"], rs["Numerico"], rs["Operador"],
                      rs["PUnitario"], rs["TipoArticulo"], rs["IvaArticulo"], rs["Recargo"],
                      rs["RecargoImporte"]});
  }
  return lineas;
}

// The series a correction of a document of type `tipo` and of the till
// series `serie` is numbered in: under certified invoicing a ticket's or
// invoice's is a rectifying invoice, of its till's rectifying series;
// otherwise the series itself, shared with the sales.
std::string SerieDeLaAnulacion(Programa& p, const std::string& tipo, const std::string& serie) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return serie;
  if (tipo != "T" && tipo != "F") return serie;
  return SerieRectificativa(SerieDeCaja(serie));
}

// Writes the cancelling document `nueva` of the series `serie` of the
// sale whose header `rs` holds under the key `anula`; with a `caja` it is
// that till's, its payments of the till's series, else the sale's own
// till and payments' series.
void GrabaAnulacion(Programa& p, platform::Recordset& rs, const std::string& anula,
                    const std::string& nueva, const std::string& serie, const std::string& numero,
                    const std::string& caja, const std::vector<LineaCancelada>& lineas) {
  const platform::DateTime ahora = p.Reloj().Now();
  CabeceraVenta c = CabeceraAnulacion(rs, anula, nueva, platform::CDbl(numero), ahora);
  // Set after the copy because the rectifying series can differ from the sale's. It must be the
  // series that the key `nueva` was built with.
  c.Serie = serie;
  if (!caja.empty()) c.Caja = caja;
  GrabarCabeceraVenta(p, c);
  for (const LineaCancelada& l : lineas) {
    LineaVenta v;
    // Quantity, Numerico and RecargoImporte change sign while the unit price and the rates keep
    // theirs. A line of 2 at 1.5 becomes -2 at 1.5, a product of -3; negating the price as well
    // would make it positive again.
    v.Cantidad = Negado(l.Cantidad);
    v.codigoarticulo = Valor(l.codigoarticulo);
    v.CodigoFamilia = Valor(l.CodigoFamilia);
    v.DESCRIPCION = Valor(l.DESCRIPCION);
    v.Documento = nueva;
    v.Linea = Valor(l.Linea);
    v.Numerico = Negado(l.Numerico);
    v.Operador = Valor(l.Operador);
    v.PUnitario = Valor(l.PUnitario);
    v.TipoArticulo = Valor(l.TipoArticulo);
    v.IvaArticulo = Valor(l.IvaArticulo);
    v.Caja = caja.empty() ? Valor(l.Caja) : Variant(caja);
    v.Recargo = Valor(l.Recargo);
    v.RecargoImporte = Negado(l.RecargoImporte);
    GrabarLineaVenta(p, v);
  }
  platform::Recordset cobros =
      DE(p).Connection1().Execute("SELECT * FROM Cobros WHERE NDocumento = ?", {anula});
  for (; !cobros.Eof(); cobros.MoveNext()) {
    // Collected and owed amounts are both negated, so a payment of 20 and its counterpart of -20
    // add up to 0 under the same payment form. With a `caja`, the payment takes SerieDeCaja(serie)
    // and not `serie`, which may be a rectifying series by now.
    GrabarCobroDebido(
        p, Valor(cobros["Año"]), Valor(cobros["FormaCobro"]), Negado(cobros["ImporteCobrado"]),
        Negado(cobros["ImporteDebido"]), nueva,
        caja.empty() ? Valor(cobros["Ncaja"]) : Variant(caja), Valor(cobros["Observaciones"]),
        caja.empty() ? Valor(cobros["Serie"]) : Variant(SerieDeCaja(serie)), Valor(cobros["Z"]));
  }
}

void Aparca(Programa& p, platform::Recordset& rs, const std::string& clave,
            const std::vector<LineaCancelada>& lineas) {
  // Taken once, before the loop, so that all lines share one parking number. Inside the loop, the
  // first line stored would occupy the number and the next line would get another.
  const std::string aparcado = std::to_string(PrimerAparcadoLibre(p));
  const Variant fecha = rs["Fecha"];
  const Variant hora = rs["Hora"];
  for (const LineaCancelada& l : lineas) {
    LineaAparcada a;
    a.Aparcado = aparcado;
    // Parked under this till, not the one that made the sale, so CuentaAparcados includes it here
    // when it counts by till.
    a.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
    a.Cantidad = TextoNumero(l.Cantidad);
    a.Cocina = "0";
    a.Codigo = TextoDe(l.codigoarticulo);
    a.CodigoFamilia = TextoDe(l.CodigoFamilia);
    a.Descripcion = TextoDe(l.DESCRIPCION);
    // Parked lines keep the sale's date and time, or "" when Null, whereas DevuelveAMesa stamps
    // its lines with the current moment.
    a.Fecha = fecha.IsNull() ? "" : platform::FormatDate(fecha.AsDateTime(), "dd/mm/yy");
    a.Grupo = "0";
    a.Hora = hora.IsNull() ? "" : platform::FormatDate(hora.AsDateTime(), "hh:mm:ss");
    a.Impreso = "-1";
    a.IvaArticulo = TextoNumero(l.IvaArticulo);
    a.LugarPreparacion = " ";
    a.NMESA = TextoDe(rs["Mesa"]);
    a.Norden = clave;
    a.Operador = TextoDe(l.Operador);
    a.Precio = TextoNumero(l.Numerico);
    a.Punitario = TextoNumero(l.PUnitario);
    a.TipoArticulo = TextoDe(l.TipoArticulo);
    a.Puntos = "0";
    a.Clientes = TextoDe(rs["Cliente"]);
    AparcarLinea(p, a);
  }
}

void DevuelveAMesa(Programa& p, platform::Recordset& rs, const std::string& clave,
                   const std::vector<LineaCancelada>& lineas) {
  const std::string mesa = TextoDe(rs["Mesa"]);
  // A header without diners or customer reopens the table with none.
  const std::string comensales = TextoDe(rs["nComensales"]);
  const std::string cliente = TextoDe(rs["Cliente"]);
  ReabrirMesa(p, mesa, cliente.empty() ? "0" : cliente, comensales.empty() ? "0" : comensales,
              clave, TextoDe(rs["Operador"]));
  // One clock reading serves every line, so they all carry the same date and time.
  const platform::DateTime ahora = p.Reloj().Now();
  for (const LineaCancelada& l : lineas) {
    ValoresLineaMesa v;
    v.Caja = TextoDe(l.Caja);
    v.Cantidad = TextoNumero(l.Cantidad);
    v.Cocina = "-1";
    v.Codigo = TextoDe(l.codigoarticulo);
    v.CodigoFamilia = TextoDe(l.CodigoFamilia);
    v.Descripcion = TextoDe(l.DESCRIPCION);
    v.Fecha = platform::FormatDate(ahora, "dd/mm/yy");
    v.Grupo = "0";
    v.Hora = platform::FormatDate(ahora, "hh:mm:ss");
    v.Impreso = "-1";
    v.IvaArticulo = TextoNumero(l.IvaArticulo);
    v.LugarPreparacion = "0";
    v.NMESA = mesa;
    v.Operador = TextoDe(l.Operador);
    v.Precio = TextoNumero(l.Numerico);
    v.Punitario = TextoNumero(l.PUnitario);
    v.TipoArticulo = "0";
    // Points are worked out again from the article and the line's Numerico: 2 points and 12.5 give
    // 25. An article without a points value gives 0.
    const Variant puntos = LeePuntosArticulo(p, v.Codigo);
    v.puntos = platform::CStr(NumeroDe(puntos) * NumeroDe(l.Numerico));
    InsertarLineaMesa(p, v);
  }
}

}  // namespace

// Computer and folder both count, so two program folders on one computer are two different
// stations.
std::string PuestoImpresiones(Programa& p) {
  return DameNombreOrdenador(p) + " " + RutaAplicacion(p);
}

// IgnoraError turns a failing insert into false instead of letting the error out, so
// DeshaceCobroCancelado, which does not look at the answer, still records the cancellation.
bool AnotaImpresionPendiente(Programa& p, const std::string& codigo) {
  const bool anotado = IgnoraError([&] {
    DE(p).Connection1().Execute(
        "insert into ImpresionesPendientes (Documento, Puesto, Fecha) values (?, ?, ?)",
        {Variant(codigo), Variant(PuestoImpresiones(p)),
         Variant(platform::FormatDate(p.Reloj().Now(), "yyyy-mm-dd hh:mm:ss"))});
  });
  if (!anotado) EscribeLog(p, "Documento " + codigo + " sin impresion pendiente anotada");
  return anotado;
}

std::string DocumentoQueAnula(Programa& p, const std::string& clave) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {clave});
  return rs.Eof() ? "" : TextoDe(rs["Documento"]);
}

// Each failure raises, some of them after rows have been written, so the caller's rollback is what
// keeps a half-written cancellation out. The duplicate check comes after SiguienteNumeroDocumento
// because the lock it relies on is held only from then on.
std::string GrabaDocumentoAnulacion(Programa& p, const std::string& clave, const std::string& serie,
                                    const std::string& caja) {
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT * FROM VentasSinZeta WHERE Documento = ?", {clave});
  if (rs.Eof()) {
    throw platform::Error(platform::kApplicationDefined, "No existe el documento " + clave);
  }
  const std::string tipo = TextoDe(rs["Tipo"]);
  // The choice hangs on `caja`, not on `serie`: with an empty `caja`, the `serie` passed in is
  // ignored and the sale's own is used.
  const std::string de_serie =
      SerieDeLaAnulacion(p, tipo, caja.empty() ? TextoDe(rs["Serie"]) : serie);
  const std::vector<LineaCancelada> lineas = LineasDe(p, clave);
  const std::string numero = SiguienteNumeroDocumento(p, de_serie, tipo);
  if (numero.empty()) {
    throw platform::Error(platform::kApplicationDefined, "Sin numero para la anulacion");
  }
  // Under the counter lock no other till cancels it meanwhile.
  if (const std::string otro = DocumentoQueAnula(p, clave); !otro.empty()) {
    throw platform::Error(platform::kApplicationDefined, clave + " ya anulado por " + otro);
  }
  const std::string nueva = ClaveDocumento(tipo, de_serie, numero);
  GrabaAnulacion(p, rs, clave, nueva, de_serie, numero, caja, lineas);
  // Under certified invoicing the cancelling document joins its series'
  // chain in this transaction, as a collected sale does; unchained, it is
  // not recorded at all.
  if (!RegistraCierreFiscal(p, nueva)) {
    throw platform::Error(platform::kApplicationDefined,
                          "Documento " + nueva + " sin registro fiscal");
  }
  // Stored last, once the document and its chain row are written. It must name the same type and
  // series the number was asked for, or the wrong counter would advance and this number could be
  // given again.
  GrabaSiguienteCodigo(p, numero, tipo + de_serie);
  return nueva;
}

// Without SQL Server it answers true without a query, so DeshaceCobroCancelado parks the lines
// there. On SQL Server one row for the table is enough to park them, which keeps them apart from
// the order now on that table.
bool MesaTieneLineas(Programa& p, const std::string& mesa) {
  if (!p.Nucleo().EsSqlServer) return true;
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT NMESA FROM mesas WHERE NMESA = ?", {mesa});
  return !rs.Eof();
}

// Fills gaps: with 1, 2 and 4 in use it answers 3. It runs one query for each number tried.
int32_t PrimerAparcadoLibre(Programa& p) {
  for (int32_t n = 1;; ++n) {
    platform::Recordset rs =
        DE(p).Connection1().Execute("SELECT Aparcado FROM Aparcados WHERE Aparcado = ?", {n});
    if (rs.Eof()) return n;
  }
}

int32_t CuentaAparcados(Programa& p) {
  const bool por_caja = p.Parte<AjustesModosTrabajo>().ParkingSepara2Caja;
  platform::Recordset rs =
      por_caja
          ? DE(p).Connection1().Execute(
                "SELECT Aparcado FROM Aparcados WHERE Caja = ? ORDER BY Aparcado, Hora",
                {p.Parte<AjustesPedidos>().CajaDefecto})
          : DE(p).Connection1().Execute("SELECT Aparcado FROM Aparcados ORDER BY Aparcado, Hora");
  int32_t cuenta = 0;
  std::string ultimo;
  bool primero = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string valor = TextoDe(rs["Aparcado"]);
    // Counts changes of value, which works only because the rows come ordered by Aparcado: 1, 1,
    // 2, 2, 2 gives 2. `primero` makes the first row count even if its value is empty, like the
    // initial `ultimo`.
    if (primero || valor != ultimo) ++cuenta;
    ultimo = valor;
    primero = false;
  }
  return cuenta;
}

void MuestraAparcados(Programa& p) {
  const int32_t n = CuentaAparcados(p);
  platform::Label& contador = p.Parte<VentanaPrincipal>().Frm().Label4;
  if (n == 0) {
    contador.SetCaption("");
    return;
  }
  // The colours are written blue, green, red, so 0x0000FF is red. The limits are inclusive: 5 is
  // still green, 10 still yellow, 11 red.
  contador.SetForeColor(n <= 5 ? 0x00FF00 : n <= 10 ? 0x00FFFF : 0x0000FF);
  contador.SetCaption(std::to_string(n));
}

std::string DeshaceCobroCancelado(Programa& p, const std::string& documento,
                                  const std::string& resultado, const std::function<void()>& repite,
                                  std::string* mesa_devuelta, bool sigue_listado) {
  // The database is searched by this key, while the day's list, the log and the messages use
  // `documento` as received.
  const std::string clave = ClaveDocumentoTarjeta(documento);
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT * FROM VentasSinZeta WHERE Documento = ?", {clave});
  platform::Recordset anulado = DE(p).Connection1().Execute(
      "SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {clave});
  // Calling again for a sale already cancelled ends here, so its lines are not returned twice.
  // This check runs before the lock is taken; GrabaDocumentoAnulacion repeats it under the lock
  // and raises if another till got there in between.
  if (rs.Eof() || !anulado.Eof()) {
    eliminarDocEnListado(p, documento);
    EscribeLog(p, " El documento " + documento +
                      " ha sido cancelado por el pinpad , pero no se puede recuperar");
    const std::string texto = " El documento " + documento +
                              " ha sido cancelado por el PINPAD , pero no se puede recuperar";
    Avisa(p, texto);
    // An empty std::function would throw when called, so callers with nothing to repeat may pass
    // one.
    if (repite) repite();
    BorraFichero(p, resultado);
    return texto;
  }
  EscribeLog(p, " El documento " + documento + " cancelado por pinpad ");
  const std::string mesa = TextoDe(rs["Mesa"]);
  const std::vector<LineaCancelada> lineas = LineasDe(p, clave);
  // Decided once, before anything is written, and used again for the messages. Asking again after
  // the lines have moved could give a different answer.
  const bool aparcar = MesaTieneLineas(p, mesa);
  std::string nueva;
  // A failure records nothing: the result stays for the next sweep.
  GrabaBajoBloqueo(p, "Anulacion de " + documento, [&] {
    // Both arguments empty: the cancellation keeps the sale's own till and starts from its series.
    nueva = GrabaDocumentoAnulacion(p, clave, "", "");
    AnotaImpresionPendiente(p, nueva);
    if (aparcar) {
      Aparca(p, rs, clave, lineas);
    } else {
      DevuelveAMesa(p, rs, clave, lineas);
    }
  });
  // Runs only after the locked block succeeds; taken off earlier, a sale whose cancellation failed
  // would no longer be listed for another try. `sigue_listado` matters only here, as the branch
  // for unrecoverable sales removes the document regardless.
  if (!sigue_listado) eliminarDocEnListado(p, documento);
  EscribeLog(p, " El documento " + documento + " anulado con " + nueva);
  DeclaraCierreFiscal(p, nueva);
  if (aparcar) {
    EscribeLog(p, " El documento " + documento + " aparcado correctamente");
    const std::string texto = "Se ha cancelado el pago del Doc " + documento + "\r" +
                              " Este documento se mueve al parking ";
    Avisa(p, texto);
    BorraFichero(p, resultado);
    MuestraAparcados(p);
    return texto;
  }
  const std::string lugar = DameTextoMesaLugar(p, mesa);
  const std::string texto =
      "Se ha cancelado el pago del Doc " + documento + "\r" + " Este documento se mueve a " + lugar;
  EscribeLog(p, texto);
  EscribeLog(p, " El documento " + documento + " recuperado en  " + lugar);
  BorraFichero(p, resultado);
  if (mesa_devuelta != nullptr) *mesa_devuelta = mesa;
  return texto;
}
