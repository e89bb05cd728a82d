/*
 * Supplies the steps from which a collection of a table is put together: reading the table's
 * header, choosing the series and the number, filling the program's print data, queueing the
 * printing, drawer and camera work on the transaction, and refusing or reporting a sale.
 * DatosCobro carries the shared session, settings and print data through them. The print data must
 * be filled before the printing and camera steps are called, because both copy it at the call and
 * run later from their copies. Refusals share one route that writes the log first and then tells
 * the screen or the message store.
 */
#include "cobro/pasos_cobro.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cobro/datos_cobro.h"
#include "cobro/importe_max.h"
#include "cobro/por_imprimir.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "devices/cajon_opos.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "documentos/pagina_documento.h"
#include "documentos/ticket_puerto.h"
#include "fiscal/datos_fiscales.h"
#include "fiscal/facturacion_certificada.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "startup/servicios_apagado.h"
#include "tables/comandos_mesa.h"
#include "tables/orden_impresion.h"
#include "tables/serie_x.h"
#include "tables/total_mesa.h"
#include "tables/trampa_mesa.h"
#include "ticketprinter/cajon_impresora.h"
#include "ticketprinter/rutas_impresora.h"

// Without a row for the table the defaults of CabeceraCobro come back untouched; the replacement
// of an unknown document letter happens only when a row was read.
CabeceraCobro LeeCabeceraCobro(const DatosCobro& d) {
  DataEnvironment1& de = d.de;
  de.Ejecuta(kImpreso, {platform::Variant(d.s.MesaActual())});
  platform::Recordset& rs = de.Rs(kImpreso.Nombre);
  CabeceraCobro c;
  if (!rs.Eof()) {
    const platform::Variant& norden = rs.Field("Norden");
    // A Null order number becomes "0", which PagadaPorApp takes, like an empty text, as no order.
    c.Norden = norden.IsNull() ? "0" : norden.AsText();
    c.Impreso = !rs.Field("Impreso").IsNull() && rs.Field("Impreso").AsBool();
    c.F12 = rs.Field("F12").IsNull() ? "" : rs.Field("F12").AsText();
    // Only a ticket, an invoice or a delivery note can be numbered; any
    // other letter, or none, is a ticket, as the sales screen reads it,
    // rather than a sale recorded under thirteen zeros.
    if (c.F12 != "T" && c.F12 != "F" && c.F12 != "A") c.F12 = "T";
    const bool incluido = !rs.Field("IvaIncluido").IsNull() && rs.Field("IvaIncluido").AsBool();
    const bool desactiva = !rs.Field("DesactivaIva").IsNull() && rs.Field("DesactivaIva").AsBool();
    // The two flags work as an exclusive or, so DesactivaIva turns the stored mode round instead
    // of just clearing it: included and deactivated gives false, not included and deactivated
    // gives true. Null in either field counts as false.
    c.IvaIncluido = incluido != desactiva;
  }
  rs.Close();
  return c;
}

// The setting is tested first, so with it off neither the header nor the amount is queried. An
// amount paid of exactly 0 counts as not paid.
bool PagadaPorApp(const DatosCobro& d) {
  if (!d.servicios.GeneradorQrActivo) return false;
  const std::string norden = LeeCabeceraCobro(d).Norden;
  return norden != "0" && !norden.empty() && DameImportePagadoApp(d.de, norden) > 0;
}

// Builds the document's code as type, series and padded number, and hands the padded number back
// apart through `numero13`. Type "T", series "X" and number 57 give "TX0000000000057". A type
// outside the four tested takes no number from any counter and is coded with a number of zeros.
std::string NumeraDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                            std::string& numero13) {
  std::string numero = "0";
  if (tipo == "T" || tipo == "F" || tipo == "A" || tipo == "X") {
    numero = TomaNumeroDocumento(p, tipo, serie);
  }
  numero13 = RellenaCeros13(numero);
  return tipo + serie + numero13;
}

// The checks run in order and the first that holds decides. ImporteMax is consulted only when
// `imprime_contado` is false and a discount timetable exists; when nothing gives "X", the series
// is the table's own.
std::string SerieCobro(Programa& p, const DatosCobro& d) {
  if (TocaSerieX(p, d.caja, d.s.MesaActual())) return "X";
  if (!d.imprime_contado && d.horarios.HayHorarioDescuentos && ImporteMax(p)) {
    return "X";
  }
  return SerieDeLaMesa(d);
}

std::string SerieDeLaMesa(const DatosCobro& d) { return d.s.SerieDocumentos(d.venta.Serie); }

void PreparaCopiaImpresion(Programa& p, const DatosCobro& d) {
  DocumentoImpresion& doc = d.doc;
  const std::vector<LineaPedido>& lineas = d.s.LineasMesa.Todas();
  // Element 0 is an empty filler, because the lines of a table are counted from 1 here and
  // wherever this vector is walked.
  doc.LineasImpresion.assign(1, LineaPedido{});
  double puntos = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    doc.LineasImpresion.push_back(CopiaImpresion(lineas[i]));
    // The running sum is rounded at every line, not once at the end, so small amounts can vanish:
    // two lines worth 0.4 points each give 0, while 0.8 rounded once would give 1. Lines priced at
    // zero or below neither add nor take away points.
    if (lineas[i].Precio > 0) puntos = std::nearbyint(puntos + lineas[i].Puntos * lineas[i].Precio);
  }
  doc.PuntosDocumento = static_cast<int32_t>(puntos);
  // The family order is applied to the copies only, before the next call works on the same vector;
  // the session's lines keep their order.
  if (d.aspecto.OrdenaFamilias) OrdenaLineasPorFamilia(doc.LineasImpresion);
  ordenarparaimprimir1(p, doc.LineasImpresion, d.grupos.GruposImpresion, d.impresion, d.documentos);
}

bool EsPuerto(const std::string& impresora) {
  return RutaDe(impresora, OrdenRuta::kRecibo) == RutaImpresora::kPuerto;
}

namespace {

// One print of the sale's document after the commit, on a copy of its own
// (each of the page printer's copies starts from the document as it was
// queued), what it left applied to the program's print data and table as
// any print of the current document applies it.
bool ImprimeDocumentoVenta(Programa& p, const DocumentoCliente& documento,
                           const std::function<bool(DocumentoCliente&)>& imprime) {
  const DocumentoCliente copia = documento;
  return ImprimeYAplicaResultado(p, copia, imprime);
}

}  // namespace

// Prints nothing itself: it chooses the printer by document type, builds the print as a function
// and hands it to the transaction. With `propio` null the program's current document is used, so
// that must already be complete. `cajon_pagina` is looked at only on the page printer's branch;
// for a port printer no drawer opening is queued here.
void ImprimeTrasCobro(Programa& p, const DatosCobro& d, TransaccionCobro& t,
                      const std::string& tipo, bool iva_incluido, bool cajon_pagina,
                      const DocumentoCliente* propio) {
  const AjustesImpresion& a = d.impresion;
  const std::string& impresora =
      tipo == "F" ? a.ImpresoraFactura : (tipo == "A" ? a.ImpresoraAlbaranes : a.PuertoTicket);
  if (tipo != "T" && tipo != "F" && tipo != "A") return;
  // The document as the road leaves it for this sale: a later document of
  // the same collection changes the program's, not this one.
  const DocumentoCliente documento = propio ? *propio : DocumentoClienteDe(p);
  std::function<bool()> imprime;
  if (EsPuerto(impresora)) {
    const bool corto = a.TicketCorto;
    // Slip printing applies to invoices alone and, when set, takes precedence over the short or
    // wide ticket form.
    const bool slip = tipo == "F" && a.FacturasSlip;
    // The document and the settings are captured by value, so later changes to either do not reach
    // this print. The program is held by reference and must outlive the queued function.
    imprime = [&p, documento, corto, slip, iva_incluido] {
      return ImprimeDocumentoVenta(p, documento, [&](DocumentoCliente& copia) {
        if (slip) return ImprimirDocumentoMatricial(p, copia, iva_incluido);
        return ImprimeTicketPuerto(copia,
                                   corto ? FormaTicketPuerto::kEstrecho : FormaTicketPuerto::kAncho,
                                   iva_incluido, false);
      });
    };
  } else {
    // A copy count of zero or less still prints one copy.
    const int copias = a.NFacturasEmitir > 0 ? a.NFacturasEmitir : 1;
    if (cajon_pagina) AbreCajonTrasCobro(p, t);
    imprime = [&p, documento, copias, iva_incluido, tipo] {
      bool impreso = true;
      for (int k = 0; k < copias; ++k) {
        // The print stands to the left of the && so that it runs even after an earlier copy
        // failed. With three copies and the second failing, the third is still tried and the
        // result is false.
        impreso = ImprimeDocumentoVenta(p, documento,
                                        [&](DocumentoCliente& copia) {
                                          return ImprimirFactura(copia, iva_incluido, false, tipo);
                                        }) &&
                  impreso;
      }
      return impreso;
    };
  }
  // Its paper is owed from the sale's own transaction: a kill after the
  // commit and before the paper (a declared document's wait for its
  // signature, or the print itself) leaves it to print after the restart.
  ImprimeDocumentoTrasCobro(p, t, documento.doc.CodigoDocumento, impresora, std::move(imprime));
}

// Only registers the work: DebeCajon and then AbreCajon run when the transaction calls the
// function back, so `p` must still exist then.
void AbreCajonTrasCobro(Programa& p, TransaccionCobro& t) {
  t.Despues([&p] {
    DebeCajon(p);
    AbreCajon(p);
  });
}

// Copies each value into a structure of its own because the print data and the session are shared
// and may hold another document or table by the time the queued call runs. The lines and header
// fields must therefore be in place before this is called.
void EnviaCamarasTrasCobro(const DatosCobro& d, TransaccionCobro& t) {
  if (!d.servicios.CamarasActivas) return;
  const DocumentoImpresion& doc = d.doc;
  DocumentoCamaras c;
  c.CodigoDocumento = doc.CodigoDocumento;
  c.TipoDocumento = doc.TipoDocumento;
  c.NombreOperadorDocumento = doc.NombreOperadorDocumento;
  c.MesaDocumento = doc.MesaDocumento;
  c.ComensalesDocumento = doc.ComensalesDocumento;
  c.ClienteMesa = d.s.ClienteMesa();
  c.FormaPagoDocumento = doc.FormaPagoDocumento;
  c.ImporteDocumento = doc.ImporteDocumento;
  c.PartesDocumento = doc.PartesDocumento;
  c.LineasImpresion = doc.LineasImpresion;
  c.NombreOperadorActual = d.s.NombreOperadorActual();
  c.CajaDocumento = d.caja;
  t.DespuesConPrograma([c](Programa& p) { EnviarDocumentoCamaras(p, c, false); });
}

void MuestraTeclaTotal(const DatosCobro& d, bool mostrar) {
  if (!d.pantalla) return;
  FrmVentasTactilSuper& frm = d.ventana.Frm();
  // A window without a key handler is left as it is, with no error.
  if (TeclasVentana* teclas = frm.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(mostrar);
}

void MuestraVentaCobrada(Programa& p, const DatosCobro& d, const std::string& cambio) {
  const std::string moneda = d.documentos.SimboloMoneda;
  // The total is read from the session's text, so this has to run while the session still shows
  // the table just collected. An empty `cambio` is shown as zero change.
  const std::string total = FormatoImporte(platform::CDbl(d.s.TotalTexto()));
  const std::string devolucion = FormatoImporte(cambio.empty() ? 0.0 : platform::CDbl(cambio));
  MuestraTeclaTotal(d, true);
  d.ventana.Frm().LblUltimaVenta.SetCaption("Ult." + total + " " + moneda + " devol. " +
                                            devolucion + " " + moneda + "\ren " +
                                            DameTextoMesaLugar(p, d.s.MesaActual()));
  ImprimeMensajeTotales(
      p, "Total  " + total + " " + moneda + "\r\rDevol. " + devolucion + " " + moneda,
      "Total  " + total, "Devolución " + devolucion);
}

// Fills the header of the print data from the session and the collection's payment fields.
// `numero13` and `codigo` are the two results of NumeraDocumento and must belong to the same call.
// The payment forms go in as descriptions; PonFormasCobradas stores their codes.
void PonDocumentoCobrado(const DatosCobro& d, const std::string& tipo, const std::string& numero13,
                         const std::string& codigo, int16_t partes) {
  DocumentoImpresion& doc = d.doc;
  doc.ComensalesDocumento = d.s.ComensalesMesa();
  doc.MesaDocumento = d.s.MesaActual();
  doc.NumeroDocumento = numero13;
  doc.TipoDocumento = tipo;
  doc.TipoDocumentoVenta = tipo;
  doc.CodigoDocumento = codigo;
  doc.PartesDocumento = partes;
  doc.OperadorDocumento = d.s.OperadorActual();
  // A name the caches cannot give never stops a sale being recorded.
  try {
    doc.NombreOperadorDocumento =
        DameNombreFotoCamarero(d.camareros, d.de, d.s.OperadorActual()).Nombre;
  } catch (const std::exception&) {
    doc.NombreOperadorDocumento.clear();
  }
  // A payment form the caches cannot describe prints as its code.
  const auto descripcion = [&d](const std::string& forma) {
    try {
      return DameDescripcionFormaPago(d.formas, forma);
    } catch (const std::exception&) {
      return forma;
    }
  };
  doc.FormaPagoDocumento = descripcion(d.c.FormaPagoVenta);
  doc.HabitacionCargo = d.cargo.HabitacionCargo;
  doc.NombreHuespedCargo = d.cargo.NombreHuespedCargo;
  doc.PagoMixto = EsPagoMixto(d.c.FormaPagoVenta);
  // The split's payment lines name its own two forms.
  doc.NombrePago1 = doc.PagoMixto ? descripcion(d.c.FormaPagoVenta1) : "";
  doc.NombrePago2 = doc.PagoMixto ? descripcion(d.c.FormaPagoVenta2) : "";
  // Unlike the two names, the amounts are copied whether or not the payment is split, with "0"
  // standing in for an empty text.
  doc.ImportePago1 = d.c.ImportePago1.empty() ? "0" : d.c.ImportePago1;
  doc.ImportePago2 = d.c.ImportePago2.empty() ? "0" : d.c.ImportePago2;
}

void DiceCobroNoGrabado(Programa& p, const DatosCobro& d, const std::string& linea_log,
                        const std::string& dicho) {
  EscribeLog(p, linea_log);
  if (d.pantalla) {
    // Where the waiter looks, once the log holds it: the dialog waits for
    // its key.
    ConRegistro(p, "frmmensahetiemposhow ", [&] { MuestraAviso(p, dicho, "Cobro no grabado"); });
  } else {
    // AnotaMensaje receives only the program, so the type and the text have to be set before it is
    // called.
    d.nucleo.TipoMensaje = 1;
    d.nucleo.TextoMensaje = dicho;
    AnotaMensaje(p);
  }
}

// True means the document was refused and the reason already logged and told, so the caller has
// only to stop. It must be asked before the sale is recorded.
bool RechazaDocumentoFiscal(Programa& p, const DatosCobro& d, const std::string& tipo,
                            double importe) {
  const std::string motivo = DocumentoNoAdmitido(p, tipo, importe, d.s.ClienteMesa());
  if (motivo.empty()) return false;
  DiceCobroNoGrabado(p, d, "Cobro de la mesa " + d.s.MesaActual() + " rechazado: " + motivo,
                     motivo);
  return true;
}

bool RechazaMesaFueraDeLimites(Programa& p, const DatosCobro& d) {
  const LineasMesaActual& lineas = d.s.LineasMesa;
  std::string motivo;
  double total = 0;
  // Stops at the first line with a reason, which is the one reported. The sum is then incomplete,
  // but it is used only when every line has passed.
  for (size_t i = 1; i < lineas.size() && motivo.empty(); ++i) {
    const LineaPedido& l = lineas[i];
    if (std::string m = MotivoLinea(l.Cantidad, l.Punitario, l.Precio); !m.empty()) {
      motivo = "linea " + l.Nlinea + ": " + m;
    }
    total += l.Precio;
  }
  // Lines that are each within limits can still add up to a total that is not, hence this second
  // check. A table with no lines is checked with a total of 0.
  if (motivo.empty()) motivo = MotivoImporte("Total de la mesa", total);
  if (motivo.empty()) return false;
  const std::string texto = "No se puede cobrar la mesa " + d.s.MesaActual() + ": " + motivo;
  DiceCobroNoGrabado(p, d, texto, texto);
  return true;
}

// An empty first or second form is stored as the cash code, while the main form is stored exactly
// as it stands.
void PonFormasCobradas(const DatosCobro& d) {
  DocumentoImpresion& doc = d.doc;
  doc.FormaPagoVenta = d.c.FormaPagoVenta;
  doc.FormaPagoVenta1 = d.c.FormaPagoVenta1.empty() ? kFormaPagoContado : d.c.FormaPagoVenta1;
  doc.FormaPagoVenta2 = d.c.FormaPagoVenta2.empty() ? kFormaPagoContado : d.c.FormaPagoVenta2;
}

// This form opens no dialog, so it also serves a collection without a screen: the message is noted
// first and the log line follows, both with the full error description.
void AvisaFalloCobro(Programa& p, const std::exception& e, const std::string& linea_log) {
  DetieneTemporizadorVentana(p);
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = DescripcionError(e);
  AnotaMensaje(p);
  EscribeLog(p, linea_log + DescripcionError(e));
}

void AvisaFalloCobro(Programa& p, const DatosCobro& d, const std::exception& e,
                     const std::string& linea_log) {
  if (!d.pantalla) {
    AvisaFalloCobro(p, e, linea_log);
    return;
  }
  // The timer is stopped before the dialog opens, since the dialog then waits for the waiter's
  // key.
  DetieneTemporizadorVentana(p);
  const std::string descripcion = DescripcionError(e);
  // The program's own refusals say their reason; a runtime's or a driver's
  // text is put plainly, the log keeping it whole.
  DiceCobroNoGrabado(
      p, d, linea_log + descripcion,
      NumeroError(e) == platform::kApplicationDefined ? descripcion : MotivoLlano(e));
}
