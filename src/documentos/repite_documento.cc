#include "documentos/repite_documento.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/dinero.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "documentos/cabecera_factura.h"
#include "documentos/copia_documento.h"
#include "documentos/cuerpo_factura.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado.h"
#include "documentos/impresion_documento.h"
#include "documentos/instalacion.h"
#include "documentos/pagina_documento.h"
#include "documentos/pie_factura.h"
#include "documentos/pie_ticket.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/cabecera_cuenta.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "tables/orden_impresion.h"
#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/fallo_impresion.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

constexpr char kRegistroRepite[] = "Repetir doc";

inline const ComandoAlmacenado kCabeceraSinZeta{
    "CabeceraDocumentoSinZeta",
    "SELECT Cliente, Fecha, FormaPago, Hora, Importe, IVA, Base, Mesa, nComensales, Operador, "
    "Caja, CodImpresion, NumImpresion, Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, "
    "FormaPago2, Importe1, Importe2, HoraInicio, DiaInicio, Devido FROM VentasSinZeta WHERE "
    "Documento = ?",
    1};
inline const ComandoAlmacenado kLineasSinZeta{
    "LineasDocumentoSinZeta",
    "SELECT Linea, codigoarticulo, Cantidad, DESCRIPCION, CodigoFamilia, Operador, TipoArticulo, "
    "IvaArticulo, Numerico, PUnitario, Recargo, RecargoImporte FROM LineasVentasSinZeta WHERE "
    "Documento = ? ORDER BY Linea",
    1};
// The open day's headers are only ever inserted, so the engine's row order
// is the order the till recorded them in: a ticket and an invoice of one
// minute, a sale after a cancelling document that kept its seconds, or a
// document dated with its table's opening time never tie nor swap.
inline const ComandoAlmacenado kUltimoDocumentoCaja{
    "UltimoDocumentoCaja", "SELECT Documento FROM VentasSinZeta WHERE Caja = ? ORDER BY rowid DESC",
    1};
// An engine that keeps no row order (a server of its own) orders by the
// recorded date and time, the number last.
inline const ComandoAlmacenado kUltimoDocumentoCajaPorHora{
    "UltimoDocumentoCajaPorHora",
    "SELECT Documento FROM VentasSinZeta WHERE Caja = ? ORDER BY Fecha DESC, Hora DESC, "
    "Documento DESC",
    1};

std::string TextoRepite(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }
double NumeroRepite(const platform::Variant& v) { return v.IsNull() ? 0 : v.AsDouble(); }
// A whole number as its digits ("3", not "3.0"); "0" when Null.
std::string EnteroRepite(const platform::Variant& v) {
  return v.IsNull() ? "0" : std::to_string(v.AsInt());
}

// Runs a stored command after closing what an earlier run left open.
platform::Recordset& EjecutaRepite(Programa& p, const ComandoAlmacenado& c,
                                   const std::vector<platform::Variant>& valores) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& anterior = de.Rs(c.Nombre);
  if (anterior.State() == 1) anterior.Close();
  de.Ejecuta(c, valores);
  return de.Rs(c.Nombre);
}

// The document number without its zeros; "" when it is no number.
std::string NumeroSinCerosRepite(const std::string& numero) {
  if (numero.empty() || numero.size() > 18) return "";
  for (char ch : numero) {
    if (ch < '0' || ch > '9') return "";
  }
  return std::to_string(std::stoll(numero));
}

void AnotaRepite(Programa& p, const std::string& texto) {
  AvisaYRegistra(p, kRegistroRepite, texto);
}

// Under certified invoicing, the document's identifier and address as
// the signing program recorded them, whenever that was: a copy signed
// after its closing stopped waiting prints with them too.
void LeeHuellaRepite(Programa& p, DocumentoImpresion& doc) {
  doc.HuellaTicketBai.clear();
  doc.UrlTicketBai.clear();
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return;
  DameHuellaYUrlDocumento(p, doc.CodigoDocumento, doc.HuellaTicketBai, doc.UrlTicketBai);
}

// A failure as the list says it in plain words (MotivoLlano) and the daily
// log with its own text; the plain words are the motive unless an earlier
// failure gave one.
void AnotaFalloRepite(Programa& p, const std::string& inicio, const std::exception& e,
                      std::string& motivo) {
  if (motivo.empty()) motivo = MotivoLlano(e);
  IgnoraError([&] { ListaMensaje(p, inicio + MotivoLlano(e)); });
  EscribeLog(p, kRegistroRepite + inicio + DescripcionError(e));
}

// A route that failed: "Fallo al Imprimir ," CR and its reason.
bool FalloRutaRepite(Programa& p, const std::exception& e, std::string& motivo) {
  AnotaFalloRepite(p, kFalloAlImprimir, e, motivo);
  return false;
}

// The page printer whose upper-cased device name is `nombre`; "" (the
// default printer) when none is installed so.
std::string DispositivoRepite(Programa& p, const std::string& nombre) {
  for (const std::string& dispositivo : p.Impresoras().DeviceNames()) {
    if (platform::UCase(dispositivo) == nombre) return dispositivo;
  }
  return "";
}

// The copy on a page printer (ImprimePasosPagina): the ticket-sized set on
// a printer of the ticket-sized list with TicketDefWindows, the body
// running on as a roll; otherwise the invoice set with the header of
// repeated documents. `motivo` gets the first failure's description.
bool PaginaRepite(Programa& p, const CopiaDocumento& c, DocumentoCliente& documento,
                  const std::string& nombre, std::string& motivo) {
  const std::string dispositivo = DispositivoRepite(p, nombre);
  std::unique_ptr<platform::PagePrinter> impresora =
      dispositivo.empty() ? p.Impresoras().OpenDefault() : p.Impresoras().Open(dispositivo);
  const bool ticket =
      p.Parte<AjustesImpresion>().TicketDefWindows && EsImpresoraFacturaTicket(p, nombre);
  DocumentoDisenado d = DocumentoDisenadoDe(p, documento);
  platform::PagePrinter& i = *impresora;
  const ConjuntoFormato& formato =
      ticket ? d.formatos.FormatoFacturaTicket : d.formatos.FormatoFactura;
  return ImprimePasosPagina(
      p, i, "Repetir doc imprimir copia ",
      {[&] {
         if (ticket) {
           ImprimirCabeceraFacturaTicket(d, i, false);
         } else {
           ImprimirCabeceraCopiaFactura(d, i);
         }
       },
       [&] { ImprimirCuerpoFactura(d, i, formato.CamposCuerpo, false, ticket); },
       [&] {
         if (ticket) {
           ImprimirPieFacturaTicket(d, i, c.IvaIncluido, false);
         } else {
           ImprimirPieFactura(d, i, c.IvaIncluido, false);
         }
       }},
      &motivo);
}

// ImprimirCopiaEnImpresora, on the route its caller chose for the name:
// Opos the OPOS job, Hibrido a raw spooler job written by the column
// layout, any other the page printer; then, whatever the paper did, the
// PDF copy when a PDF printer is set.
bool CopiaEnImpresoraRepite(Programa& p, const CopiaDocumento& c, DocumentoCliente& d,
                            const std::string& nombre, RutaImpresora ruta, std::string& motivo) {
  bool impreso = true;
  try {
    switch (ruta) {
      case RutaImpresora::kOpos:
        ImprimirDocumentoOpos(d.ajustes, *d.servicios, d.Datos(), c.IvaIncluido, false, nombre);
        break;
      case RutaImpresora::kHibrido: {
        TrabajoSpooler trabajo(p, nombre);
        ImprimirCopiaTicketHibrido(d, trabajo, nombre);
        break;
      }
      case RutaImpresora::kPuerto:
      case RutaImpresora::kImpresora:
        impreso = PaginaRepite(p, c, d, nombre, motivo);
        break;
    }
  } catch (const std::exception& e) {
    impreso = FalloRutaRepite(p, e, motivo);
  }
  if (platform::Trim(d.impresion.ImpresoraFacturaPdf).empty()) return impreso;
  bool pdf = false;
  try {
    DocumentoDisenado disenado = DocumentoDisenadoDe(p, d);
    pdf = ImprimeFacturaPdfDisenada(disenado, c.IvaIncluido, false);
  } catch (const std::exception& e) {
    pdf = FalloRutaRepite(p, e, motivo);
  }
  return impreso && pdf;
}

// The document on the route of its printer name.
bool ImprimeCopiaRepite(Programa& p, const CopiaDocumento& c, DocumentoCliente& d,
                        std::string& motivo) {
  const std::string& tipo = c.doc.TipoDocumento;
  const std::string& siguiente = d.fijados.ImpresoraSiguienteDocumento;
  const std::string nombre = siguiente.empty() ? ImpresoraDelTipo(d, tipo) : siguiente;
  // An invoice on a slip printer's port prints again as it printed: the
  // text grid on the invoice printer, not a ticket copy on the ticket's.
  const bool slip = tipo == "F" && d.impresion.FacturasSlip;
  const RutaImpresora ruta = RutaDe(nombre, OrdenRuta::kRecibo);
  if (ruta == RutaImpresora::kPuerto && !slip) {
    return ImprimirCopiaTicketPuerto(d, d.impresion.TicketCorto);
  }
  if (EsImpresoraSlip(nombre) || ruta == RutaImpresora::kPuerto) {
    return ImprimirDocumentoMatricial(p, d, c.IvaIncluido);
  }
  return CopiaEnImpresoraRepite(p, c, d, nombre, ruta, motivo);
}

}  // namespace

bool ImprimeDocumentoCargado(Programa& p, const CopiaDocumento& c,
                             const std::function<bool(DocumentoCliente&)>& imprime) {
  // The printers consume parts of the document they print (the cancelled
  // number and the "P" marks): the customer document is a copy of its
  // own, so the loaded document prints the same however often it is
  // printed, and what the print leaves is nobody's to apply.
  DocumentoImpresion doc = c.doc;
  CabeceraMesa mesa = c.mesa;
  DatosDocumentoTicket datos{
      doc, mesa, c.tipos_iva, c.grupos, p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar,
      {},  {},   {}};
  LeeDelDocumento(p, mesa, datos);
  DocumentoCliente d = DocumentoClienteDe(p, datos);
  return imprime(d);
}

bool CargaDocumentoSinZeta(Programa& p, const std::string& tipo, const std::string& serie,
                           const std::string& numero, CopiaDocumento& c) {
  const std::string n = NumeroSinCerosRepite(numero);
  // One character, or a rectifying series (AR).
  if (tipo.size() != 1 || (serie.size() > 1 && !EsSerieRectificativa(serie)) || n.empty()) {
    return false;
  }
  const std::string clave = ClaveDocumento(tipo, serie, n);
  platform::Recordset& rs = EjecutaRepite(p, kCabeceraSinZeta, {platform::Variant(clave)});
  if (rs.Eof()) {
    rs.Close();
    return false;
  }
  const AjustesDocumentos& documentos = p.Parte<AjustesDocumentos>();
  DocumentoImpresion& doc = c.doc;
  CabeceraMesa& mesa = c.mesa;
  doc.CodigoDocumento = clave;
  // The QR and receipt files of the copy are named by it.
  doc.CodigoDocumentoOriginal = clave;
  doc.TipoDocumento = tipo;
  doc.NumeroDocumento = n;
  doc.MesaDocumento = TextoRepite(rs["Mesa"]);
  doc.ComensalesDocumento = EnteroRepite(rs["nComensales"]);
  doc.OperadorDocumento = EnteroRepite(rs["Operador"]);
  // Dated as it was issued; its table's opening, asked for, is a line of
  // its own.
  const platform::Variant& fecha = rs["Fecha"];
  const platform::Variant& hora = rs["Hora"];
  doc.FechaDocumento = fecha.IsNull() ? "" : platform::FormatDate(fecha.AsDateTime(), "dd/mm/yy");
  if (!hora.IsNull()) doc.HoraDocumento = hora.AsDateTime();
  const platform::Variant& dia_inicio = rs["DiaInicio"];
  const platform::Variant& hora_inicio = rs["HoraInicio"];
  doc.AperturaDocumento =
      documentos.ImprimeHoraAper && !dia_inicio.IsNull() && !hora_inicio.IsNull()
          ? AperturaImpresa(dia_inicio.AsDateTime(), hora_inicio.AsDateTime())
          : "";
  const std::string cliente = rs["Cliente"].IsNull() ? "0" : TextoRepite(rs["Cliente"]);
  doc.ImporteDocumento = NumeroRepite(rs["Importe"]);
  doc.IvaDocumento = NumeroRepite(rs["IVA"]);
  const double base = NumeroRepite(rs["Base"]);
  doc.DescuentoDocumento = NumeroRepite(rs["Descuento"]);
  doc.ImporteDescuentoDocumento = NumeroRepite(rs["ImporteDescuento"]);
  const std::string anula = TextoRepite(rs["DocumentoAnula"]);
  if (anula.empty()) {
    doc.DocumentoAnulado = "0";
  } else if (anula[0] >= '0' && anula[0] <= '9') {
    doc.DocumentoAnulado = anula;
  } else {
    // The key itself: the paper names it by the series it was declared
    // under as well as its number.
    const std::string resto = NumeroSinCerosRepite(PartesClaveDocumento(anula).numero);
    doc.DocumentoAnulado = resto.empty() ? "0" : anula;
  }
  doc.CajaDocumento = EnteroRepite(rs["Caja"]);
  const std::string forma = TextoRepite(rs["FormaPago"]);
  doc.FormaPagoVenta = forma;
  doc.PagoMixto = EsPagoMixto(forma);
  if (doc.PagoMixto) {
    const std::string simbolo = p.Parte<AjustesDocumentos>().SimboloMoneda;
    doc.FormaPagoVenta1 = TextoRepite(rs["FormaPago1"]);
    doc.FormaPagoVenta2 = TextoRepite(rs["FormaPago2"]);
    const double importe1 = NumeroRepite(rs["Importe1"]);
    const double importe2 = NumeroRepite(rs["Importe2"]);
    doc.ImportePago1 = FormatoImporte(importe1);
    doc.ImportePago2 = FormatoImporte(importe2);
    // The names its payment lines print where a layout does not look the
    // forms up itself.
    doc.NombrePago1 = DameDescripcionFormaPago(p, doc.FormaPagoVenta1);
    doc.NombrePago2 = DameDescripcionFormaPago(p, doc.FormaPagoVenta2);
    doc.FormaPagoDocumento = doc.NombrePago1 + " " + FormatoImporte(importe1) + simbolo + " " +
                             doc.NombrePago2 + " " + FormatoImporte(importe2) + simbolo + " ";
  } else {
    // One payment form: its code, which the copy layouts look up and test
    // for the credit notice.
    doc.FormaPagoVenta1 = doc.FormaPagoVenta2 = kFormaPagoContado;
    doc.ImportePago1 = doc.ImportePago2 = "0";
    doc.NombrePago1.clear();
    doc.NombrePago2.clear();
    doc.FormaPagoDocumento = forma;
  }
  c.CodigoImpresionDocumento = rs["CodImpresion"].IsNull() ? "0" : TextoRepite(rs["CodImpresion"]);
  if (c.CodigoImpresionDocumento.empty()) c.CodigoImpresionDocumento = "0";
  c.NumeroImpresionDocumento = NumeroRepite(rs["NumImpresion"]);
  rs.Close();
  doc.NombreOperadorDocumento = DameNombreFotoCamarero(p, doc.OperadorDocumento).Nombre;
  // What was tendered and given back, as the cash recycler's models that
  // report it recorded them.
  doc.ImporteEntregado.clear();
  doc.ImporteDevolucion.clear();
  const AjustesDispositivosGlobales& cajon = p.Parte<AjustesDispositivosGlobales>();
  if (cajon.CajonAutomaticoActivo && platform::Val(cajon.CajonTipo) >= 2) {
    LeeCobroManualDocumento(p, tipo + serie + n);
    const EstadoCajonAutomatico& estado = p.Parte<EstadoCajonAutomatico>();
    doc.ImporteEntregado = estado.ImporteTarjetaCobrado;
    doc.ImporteDevolucion = estado.ImporteTarjetaDevuelto;
  }

  // The table values the layouts read are the document's own.
  mesa = CabeceraMesa{};
  mesa.HazMesaActual(doc.MesaDocumento);
  mesa.ClienteDeDocumento(cliente.empty() ? "0" : cliente);
  mesa.ComensalesDeDocumento(doc.ComensalesDocumento);
  mesa.OperadorDeDocumento(doc.OperadorDocumento);
  if (const RegistroMesa* m = MesaEnCache(p, doc.MesaDocumento); m && !m->NMesa.empty()) {
    mesa.LugarDeDocumento(m->Lugar, m->Descripcion);
  }
  mesa.ImportesDeDocumento(doc.DescuentoDocumento, doc.ImporteDescuentoDocumento,
                           doc.ImporteDocumento);
  mesa.TotalesEnTexto(FormatoImporte(doc.ImporteDocumento), FormatoImporte(doc.IvaDocumento));
  mesa.NumeroDeDocumento(n);

  const double d = doc.DescuentoDocumento;
  const bool puntos = p.Parte<AjustesVenta>().TarjetaPuntos;
  const bool entradas = p.Parte<AjustesImpresion>().ImprimeEntradas;
  std::vector<LineaPedido> lineas(1);
  c.lineas_registradas.assign(1, LineaPedido{});
  platform::Recordset& rl = EjecutaRepite(p, kLineasSinZeta, {platform::Variant(clave)});
  // Each column looked up once for all the lines.
  const int c_linea = rl.FieldIndex("Linea");
  const int c_codigo = rl.FieldIndex("codigoarticulo");
  const int c_cantidad = rl.FieldIndex("Cantidad");
  const int c_descripcion = rl.FieldIndex("DESCRIPCION");
  const int c_familia = rl.FieldIndex("CodigoFamilia");
  const int c_operador = rl.FieldIndex("Operador");
  const int c_tipo = rl.FieldIndex("TipoArticulo");
  const int c_iva = rl.FieldIndex("IvaArticulo");
  const int c_recargo = rl.FieldIndex("Recargo");
  const int c_recargo_importe = rl.FieldIndex("RecargoImporte");
  const int c_numerico = rl.FieldIndex("Numerico");
  const int c_unitario = rl.FieldIndex("PUnitario");
  for (; !rl.Eof(); rl.MoveNext()) {
    LineaPedido l;
    l.Nlinea = EnteroRepite(rl.Field(c_linea));
    l.Codigo = TextoRepite(rl.Field(c_codigo));
    l.Cantidad = NumeroRepite(rl.Field(c_cantidad));
    l.Descripcion = l.DescripcionTactil = TextoRepite(rl.Field(c_descripcion));
    l.CodigoFamilia = TextoRepite(rl.Field(c_familia));
    l.Operador = EnteroRepite(rl.Field(c_operador));
    l.TipoArticulo = TextoRepite(rl.Field(c_tipo));
    l.IvaArticulo = NumeroRepite(rl.Field(c_iva));
    l.Recargo = NumeroRepite(rl.Field(c_recargo));
    l.RecargoImporte = NumeroRepite(rl.Field(c_recargo_importe));
    if (l.RecargoImporte != 0) doc.HayRecargoEquivalencia = true;
    const double neto = NumeroRepite(rl.Field(c_numerico)) - l.RecargoImporte;
    LineaPedido registrada;
    registrada.Precio = neto;
    registrada.IvaArticulo = l.IvaArticulo;
    registrada.Recargo = l.Recargo;
    registrada.RecargoImporte = l.RecargoImporte;
    c.lineas_registradas.push_back(registrada);
    if (d < 100) {
      // A discount's lines are worked back below, from the whole document.
      l.Precio = neto;
    } else {
      // Nothing is left of the amount to work back from.
      l.Precio = RedondeaImporte(NumeroRepite(rl.Field(c_unitario)) * l.Cantidad);
    }
    l.Punitario = l.Cantidad == 0 ? 0 : RedondeaImporte(l.Precio / l.Cantidad);
    if (puntos || entradas) {
      const DatosArticulo a = DameRegistroArticulo(p, l.Codigo);
      // What the line earned: the article's points for each unit.
      if (puntos) l.Puntos = static_cast<int32_t>(std::lround(a.Puntos * l.Cantidad));
      if (entradas && !a.DescripcionTactil.empty()) l.DescripcionTactil = a.DescripcionTactil;
    }
    lineas.push_back(std::move(l));
  }
  rl.Close();
  if (d > 0 && d < 100) {
    // The discounted lines shared the document's amount: its lines before
    // the discount share that amount and the discount the same way, so
    // the lines printed less the discount printed are its total.
    std::vector<int64_t> netos;
    for (size_t i = 1; i < lineas.size(); ++i) netos.push_back(::ACentimos(lineas[i].Precio));
    const std::vector<int64_t> brutos =
        ::Reparte(::Suma(netos) + ::ACentimos(doc.ImporteDescuentoDocumento), netos);
    for (size_t i = 1; i < lineas.size(); ++i) {
      LineaPedido& l = lineas[i];
      l.Precio = ::AEuros(brutos[i - 1]);
      l.Punitario = l.Cantidad == 0 ? 0 : RedondeaImporte(l.Precio / l.Cantidad);
    }
  }
  if (c.CodigoImpresionDocumento != "0") {
    LineaPedido l;
    l.Nlinea = "1";
    l.Descripcion = l.DescripcionTactil = c.CodigoImpresionDocumento;
    l.Cantidad = c.NumeroImpresionDocumento;
    l.Precio = base;
    l.Punitario = l.Cantidad == 0 ? 0 : RedondeaImporte(base / l.Cantidad);
    l.IvaArticulo = p.Parte<SesionVenta>().PorcentajeIvaVenta();
    lineas.assign(1, LineaPedido{});
    lineas.push_back(std::move(l));
  }
  doc.LineasImpresion = std::move(lineas);
  return true;
}

void CalculaIvaRepeticion(Programa& p, CopiaDocumento& c, bool IvaIncluido) {
  c.IvaIncluido = IvaIncluido;
  c.tipos_iva = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  if (c.tipos_iva.empty()) c.tipos_iva.resize(1);
  std::vector<LineaPedido> lineas = c.lineas_registradas;
  if (lineas.empty()) {
    // A copy made by hand: its print copy, less the document's discount.
    lineas = c.doc.LineasImpresion;
    if (lineas.empty()) lineas.resize(1);
    const std::vector<Centimos> importes = ImportesConDescuento(lineas, c.doc.DescuentoDocumento);
    for (size_t k = 1; k < lineas.size(); ++k) lineas[k].Precio = AEuros(importes[k - 1]);
  }
  // A document read from the record says the VAT its header recorded.
  const std::optional<double> cuota =
      c.lineas_registradas.empty() ? std::nullopt : std::optional<double>(c.doc.IvaDocumento);
  TotalesIva totales;
  for (double tipo : DesglosaLineasRegistradas(c.tipos_iva, totales, lineas, IvaIncluido, cuota)) {
    EscribeLog(p, std::string(kRegistroRepite) + " " + c.doc.CodigoDocumento +
                      ": tipo de IVA sin registro " + FormatoImporte(tipo));
  }
  c.totales = SumaTotalesIva(c.tipos_iva, c.doc.HayRecargoEquivalencia);
  c.totales.CodigoIva = 0;
  c.totales.Descripcion = "0";
  if (std::fabs(c.totales.Total - c.doc.ImporteDocumento) > 0.01 + 1e-9) {
    EscribeLog(p, std::string(kRegistroRepite) + " " + c.doc.CodigoDocumento + ": desglose " +
                      FormatoImporte(c.totales.Total) + " distinto del importe " +
                      FormatoImporte(c.doc.ImporteDocumento));
  }
  // What was recorded is what the document totals.
  c.totales.Total = c.doc.ImporteDocumento;
}

namespace {

bool RepiteDocumento(Programa& p, const std::string& codigo, bool marca, std::string& motivo,
                     const std::optional<ImpresorasDocumento>& impresoras = std::nullopt) {
  motivo.clear();
  try {
    CopiaDocumento c(p);
    const PartesDocumento partes = PartesClaveDocumento(codigo);
    const bool hay =
        partes.valido && CargaDocumentoSinZeta(p, partes.tipo, partes.serie, partes.numero, c);
    if (!hay) {
      motivo = "No existe el documento " + codigo;
      AnotaRepite(p, motivo);
      return false;
    }
    LeeHuellaRepite(p, c.doc);
    if (p.Parte<AjustesAspectoVentas>().OrdenaFamilias) {
      OrdenaLineasPorFamilia(c.doc.LineasImpresion);
    }
    // The merge and its print groups work on the document's own copy,
    // the groups starting from those of memory.
    c.grupos = p.Parte<GruposImpresionMemoria>().GruposImpresion;
    ordenarparaimprimir1(p, c.doc.LineasImpresion, c.grupos, p.Parte<AjustesImpresion>(),
                         p.Parte<AjustesDocumentos>());
    CalculaIvaRepeticion(p, c, c.doc.IvaDocumento == 0);
    const bool impreso = ImprimeDocumentoCargado(p, c, [&](DocumentoCliente& d) {
      if (!impresoras) return ImprimeCopiaRepite(p, c, d, motivo);
      DocumentoCliente en = d;
      en.impresoras = impresoras;
      return ImprimeCopiaRepite(p, c, en, motivo);
    });
    if (marca) {
      MarcarDocumentoVenta(p, platform::Variant(int64_t{-1}),
                           platform::Variant(c.doc.CodigoDocumento),
                           platform::Variant(c.doc.CajaDocumento));
    }
    if (!impreso) EscribeLog(p, std::string(kRegistroRepite) + " " + codigo + " sin imprimir");
    return impreso;
  } catch (const std::exception& e) {
    motivo.clear();
    AnotaFalloRepite(p, "", e, motivo);
    return false;
  }
}

}  // namespace

bool REpiteUltimoDoc(Programa& p, const std::string& codigo, std::string* motivo) {
  std::string m;
  const bool impreso = RepiteDocumento(p, codigo, true, m);
  if (motivo) *motivo = m;
  return impreso;
}

bool REpiteDocumentoMarcado(Programa& p, const std::string& codigo,
                            const std::optional<ImpresorasDocumento>& impresoras) {
  std::string motivo;
  return RepiteDocumento(p, codigo, false, motivo, impresoras);
}

std::string UltimoDocumentoCaja(Programa& p) {
  const platform::Variant caja(p.Parte<AjustesPedidos>().CajaDefecto);
  const auto ultimo = [&](const ComandoAlmacenado& c) {
    platform::Recordset& rs = EjecutaRepite(p, c, {caja});
    const std::string codigo = rs.Eof() ? "" : TextoRepite(rs["Documento"]);
    rs.Close();
    return codigo;
  };
  try {
    return ultimo(kUltimoDocumentoCaja);
  } catch (const platform::Error&) {
    // No row order there; a lost connection fails the next reading too.
    return ultimo(kUltimoDocumentoCajaPorHora);
  }
}

void InstalaRepeticionDocumentos(Programa& p) {
  p.Parte<PuertoDocumentos>().REpiteUltimoDoc.Llena(
      "documentos", [&p](const std::string& codigo) { return REpiteUltimoDoc(p, codigo); });
  p.Parte<PuertoDocumentos>().UltimoDocumentoCaja.Llena("documentos",
                                                        [&p] { return UltimoDocumentoCaja(p); });
}
