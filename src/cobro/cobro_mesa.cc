/*
 * Collects a whole table, in cash or another form of payment or on account, and holds the steps
 * that the room charge shares. CobraMesaEntera runs the checks that can turn the table away, then
 * picks the document type and works out the totals, which the fiscal check and the sale's header
 * both read. Only then does it open the transaction, where the document is numbered, recorded and
 * printed and the lines leave the table. The steps pass their results through DatosCobro, whose
 * members refer to shared state, so a const DatosCobro still lets them change the table, the
 * document and the totals.
 */
#include "cobro/cobro_mesa.h"

#include <exception>
#include <string>
#include <vector>

#include "cobro/cobro_mesa_interno.h"
#include "cobro/datos_cobro.h"
#include "cobro/estado_cobro.h"
#include "cobro/lineas_cobradas.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "cobro/registro_venta.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_sql.h"
#include "data/registros_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "kitchen/envio_cocina.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/clock.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/cabecera_cuenta.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/operaciones_venta.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"
#include "ticketprinter/documento_ticket.h"

namespace cobro_mesa_interno {

// Chooses type, series and number from the header's key, in three cases: no number yet, a number
// to be taken on collection, or a key to keep. The impreso it returns decides what
// CodigoEnTransaccion does: true keeps the key's number, false takes a new one.
DocumentoMesa DecideDocumento(const DatosCobro& d, const CabeceraCobro& cab, Via via,
                              const std::string& forma, const std::string& tipo_orden) {
  DocumentoMesa r;
  const bool numerar_al_cobrar = d.fiscal.NumerarAlCobrar;
  std::string existente = cab.Norden;
  // In a cash collection "TA0" counts as no number, unless the form of payment is of type N; the
  // type then comes from the form of payment and not from the header.
  const bool marcador =
      via == Via::kContado && existente == "TA0" && !EsFormaPagoTipoN(d.formas, forma);
  if (marcador) existente = "0";
  if (existente == "0") {
    if (via == Via::kRemota) {
      r.tipo = tipo_orden;
    } else {
      r.tipo = marcador ? DameTipoImpresionFormaPago(d.formas, forma) : cab.F12;
    }
    r.impreso = !marcador && cab.Impreso && !numerar_al_cobrar;
  } else if (numerar_al_cobrar && (via == Via::kContado || existente.size() < 4)) {
    // A bill that went out before its number was taken ("TA0") fixes no
    // type: a close order records the type it was sent with.
    r.tipo = via == Via::kRemota ? tipo_orden : cab.F12;
  } else {
    r.tipo = existente.substr(0, 1);
    r.serie = PartesClaveDocumento(existente).serie;
    // The last 13 characters are the number, so a 16-character key loses its first three; a
    // shorter key is taken whole.
    r.numero13 = existente.size() > 13 ? existente.substr(existente.size() - 13) : existente;
    r.impreso = cab.Impreso;
  }
  // A bill printed without a document code has no number to record the
  // sale under: it takes one now, as an unprinted table does.
  if (r.impreso && existente == "0") r.impreso = false;
  return r;
}

// Works out the table's totals with its discount shared out line by line, and leaves them in the
// totals, the table's texts and the document. It must run before anything that reads TotalTexto or
// CuotaIvaTexto.
void TotalesMesaCobro(Programa& p, const DatosCobro& d, bool iva_incluido) {
  MesaEnCurso& s = d.s;
  // A copy, so the table's own lines keep their prices without discount.
  std::vector<LineaPedido> descontadas = s.LineasMesa.Todas();
  const std::vector<Centimos> importes = ImportesConDescuento(descontadas, s.PorcentajeDescuento());
  Centimos bruto = 0;
  // Lines start at index 1 and the discounted amounts at 0, hence importes[i - 1]. The full price
  // is added to bruto before it is overwritten.
  for (size_t i = 1; i < descontadas.size(); ++i) {
    bruto += ::ACentimos(descontadas[i].Precio);
    descontadas[i].Precio = ::AEuros(importes[i - 1]);
  }
  CalculaDesgloseIva(p, d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa, descontadas, 0,
                     d.doc.HayRecargoEquivalencia, iva_incluido);
  // Adds up the rates in memory, so it has to follow the breakdown made over those same rates.
  d.totales.TotalesMesa = SumaTotalesIva(d.iva.TiposIvaEnMemoria, d.doc.HayRecargoEquivalencia);
  const TotalesIva& t = d.totales.TotalesMesa;
  // The document's total, as the printers read it.
  s.TotalCalculado(t.Total);
  // With tax included in the prices the tax text is "0", and the collection later passes that
  // figure to the sale's header.
  s.TotalesEnTexto(FormatoImporte(RedondeaImporte(t.Total)),
                   iva_incluido ? "0" : FormatoImporte(RedondeaImporte(t.Cuota)));
  if (s.PorcentajeDescuento() != 0) {
    // The discount is the difference in cents between full and discounted lines, so it agrees with
    // them after rounding: lines of 10,00 and 5,00 reduced to 9,00 and 4,50 give 1500 - 1350 =
    // 150, that is 1,50. It is stored before ImporteDescuentoMesa is read.
    s.DescuentoCalculado(::AEuros(bruto - ::Suma(importes)));
    d.doc.DescuentoDocumento = s.PorcentajeDescuento();
    d.doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
  } else {
    // Cleared so that an earlier document's discount does not stay on this one.
    d.doc.DescuentoDocumento = 0;
    d.doc.ImporteDescuentoDocumento = 0;
  }
}

void FechaDocumentoCobro(const DatosCobro& d) {
  // One reading of the clock serves date and time, so the two cannot fall on different sides of
  // midnight.
  const platform::DateTime ahora = d.reloj.Now();
  d.doc.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
  d.doc.HoraDocumento = ahora;
  d.doc.AperturaDocumento = d.documentos.ImprimeHoraAper
                                ? AperturaImpresa(d.s.FechaAperturaMesa(), d.s.HoraAperturaMesa())
                                : "";
}

// Gives the document its final code and brings m into line with it, so callers must read series
// and number from m afterwards. They call it with the transaction already open, so the number is
// taken together with the sale.
std::string CodigoEnTransaccion(Programa& p, const DatosCobro& d, DocumentoMesa& m) {
  std::string codigo;
  if (!m.impreso) {
    m.serie = SerieCobro(p, d);
    codigo = NumeraDocumento(p, m.tipo, m.serie, m.numero13);
    // The table's header is not marked with the new code: every road
    // writes that header again (reset, or left open) before its
    // transaction commits, so no one could ever read the mark.
    d.s.VentaSinComensalesVacios();
  } else {
    // The printed document's number is checked for a collision, and the code that comes back may
    // differ from the one in m; the number is therefore cut from it again.
    codigo = ResuelveColisionDocumento(p, m.numero13, m.serie, m.tipo);
    m.numero13 = codigo.size() > 13 ? codigo.substr(codigo.size() - 13) : codigo;
  }
  d.doc.CodigoDocumento = codigo;
  return codigo;
}

std::string SinCeros(const std::string& numero13) {
  // Goes through a numeric value to drop the padding: "0000000000042" becomes "42".
  return platform::FormatNumber(platform::Val(numero13), "0");
}

// Reads the total and the table's number from the current table, so it must run before another
// table is loaded.
void UltimaVenta(Programa& p, const DatosCobro& d) {
  if (!d.pantalla) return;
  const std::string moneda = d.documentos.SimboloMoneda;
  const std::string total = FormatoImporte(platform::CDbl(d.s.TotalTexto()));
  d.ventana.Frm().LblUltimaVenta.SetCaption("Ultima Venta " + total + " " + moneda + "\ren " +
                                            DameTextoMesaLugar(p, d.s.MesaActual()));
  ImprimeMensajeTotales(p, "Total  " + total + " " + moneda, "Total  " + total, " ");
}

// Rewrites the header and line marks of a table that still has lines after the sale. Called before
// Confirma, so these changes belong to the same transaction as the sale.
void MesaSigueAbierta(Programa& p, const DatosCobro& d, const std::string& mesa) {
  const platform::Variant no = ValorColumna(p, "0", TipoColumna::kBit);
  const platform::Variant si = ValorColumna(p, "-1", TipoColumna::kBit);
  d.s.VentaSinComensalesVacios();
  // The values match the statement's parameters by position, the table's number last.
  d.de.Ejecuta(kCambioImpreso,
               {no, platform::Variant("0"), platform::Variant(d.s.ComensalesMesa()),
                platform::Variant(d.s.OperadorMesa()), si, platform::Variant(mesa)});
  MarcarLineaImpresa(p, mesa, false, "");
}

void MesaDeNuevo(Programa& p, const DatosCobro& d, const std::string& mesa) {
  // Without a screen only the table object this road was given is loaded; the one on display is
  // left alone.
  if (d.pantalla) {
    cambiomesa(p, mesa);
  } else {
    CargaMesaEnCurso(p, d.s, mesa);
  }
}

void ADefecto(Programa& p, const DatosCobro& d) {
  if (d.pantalla) cambiomesa(p, d.venta.MesaDefecto);
}

DichosPendientes Dichos(const DatosCobro& d) {
  return d.pantalla ? DichosPendientes::kPanelYRegistro : DichosPendientes::kSoloPanel;
}

namespace {

// Returns true only at the end of a recorded sale. False covers tables turned away, tables closed
// for lack of lines, those passed to CierraAlbaran and failures, so it does not mean that nothing
// was changed.
bool CobraMesaEntera(Programa& p, const DatosCobro& d, Via via, const std::string& forma,
                     const std::string& fecha, const std::string& hora) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const std::string mesa = s.MesaActual();
  const char* linea_log = via == Via::kContado ? "Error pago contado " : "Error pago albaranes ";
  try {
    if (via == Via::kCredito) {
      d.doc.HayRecargoEquivalencia = false;
      // A table already paid through the app is not charged on account; it goes to the delivery
      // note road.
      if (PagadaPorApp(d)) {
        CierraAlbaran(p, d);
        return false;
      }
    }
    d.doc.DocumentoAnulado = "0";
    // Noted before TavaciaMesa, which is handed the table and may change its lines.
    const bool con_lineas = s.LineasMesa.Cuantas() > 0;
    if (TavaciaMesa(p, s, mesa)) {
      // The lines the screen showed are gone from the store: another
      // terminal took them, and the waiter is told.
      if (con_lineas && d.pantalla) AvisaMesaCambiada(p, mesa);
      return false;
    }
    Autococina(p, s);
    if (RechazaMesaFueraDeLimites(p, d)) return false;
    MuestraTeclaTotal(d, false);
    d.doc.ClienteAlternativo.clear();
    c.ImportePago1.clear();
    c.ImportePago2.clear();
    BorrarOrdenesCocina(p, s, mesa);
    // Counted again because the kitchen steps above also work on the table; with no lines left
    // there is nothing to sell, and the table is just closed.
    if (s.LineasMesa.Cuantas() == 0) {
      if (CierraMesa(p, s, mesa)) ADefecto(p, d);
      return false;
    }
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    // Searching from position 0 only makes this a test for keys that start with "A": with the
    // setting on, a delivery note is not turned into a cash sale.
    if (via == Via::kContado && cab.Norden.rfind("A", 0) == 0 && d.documentos.AlbaranPagoContado) {
      CierraAlbaran(p, d);
      return false;
    }
    DocumentoMesa m = DecideDocumento(d, cab, via, forma);
    c.TipoDocumentoElegido = m.tipo;
    c.TipoDocumentoVenta = m.tipo;
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    // A document the regulation refuses takes no number: the table stays.
    if (RechazaDocumentoFiscal(p, d, m.tipo, platform::CDbl(s.TotalTexto()))) {
      cambiomesa(p, mesa);
      return false;
    }
    PreparaCopiaImpresion(p, d);
    const std::string pago = via == Via::kCredito ? kFormaPagoCredito : CodigoFormaCobro(p, forma);
    c.FormaPagoVenta = pago;
    // The two part-payment forms get one code, since the table is paid in one go; EsCobroContado
    // reads them below along with the main form.
    c.FormaPagoVenta1 = via == Via::kCredito ? kFormaPagoCredito : kFormaPagoContado;
    c.FormaPagoVenta2 = c.FormaPagoVenta1;
    c.TotalCobrado = s.TotalTexto();
    c.ImporteUltimoCobro = "0";
    c.ModificadorImpresionDocumento = "0";
    c.CantidadModificadorImpresion = "0";
    FechaDocumentoCobro(d);
    if (via == Via::kCredito) {
      // Replaces today's date, set just above, with the caller's, its century cut out:
      // "05/03/2024" gives "05/03/" and "24", so "05/03/24". Other lengths are used as they come.
      d.doc.FechaDocumento = fecha.size() == 10 ? fecha.substr(0, 6) + fecha.substr(8, 2) : fecha;
    }
    const double iva = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
    // The lines the screen shows are the ones sold, and only they leave it.
    const std::vector<LineaPedido> mostradas = s.LineasMesa.Todas();
    // Needed after the transaction's block, to decide whether the table is closed and which one is
    // shown next.
    bool mesa_vacia = true;
    {
      // A card approval held for the table is put to the waiter before the
      // transaction: no question holds the database.
      const AprobacionesPreguntadas aprobaciones(
          p, d,
          via == Via::kCredito || m.tipo == "A"
              ? std::vector<std::string>{}
              : ImportesTarjeta(d, s.TotalTexto(), c.ImportePago1, c.ImportePago2));
      // Everything from here to Confirma is one sale. An exception on the way skips Confirma and
      // ends in the handlers below, which reload or report the table.
      TransaccionCobro t(p);
      // Comes first because the header, the lines, the fiscal close and the printing all use this
      // code, and the header also needs the series and number it leaves in m.
      const std::string codigo = CodigoEnTransaccion(p, d, m);
      if (via == Via::kCredito) {
        GrabaCabeceraVentaCredito(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13),
                                  fecha, hora);
      } else {
        GrabaCabeceraVenta(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13));
      }
      GrabaLineasVenta(d, codigo);
      t.CierreFiscal(codigo);
      // Only the lines copied before the transaction are taken. A true result means others remain,
      // so the header is then rewritten as open instead of reset.
      mesa_vacia = !TomaLineasMostradas(p, mesa, mostradas);
      if (mesa_vacia) {
        ReseteaMesaCobrada(p, d, mesa);
      } else {
        MesaSigueAbierta(p, d, mesa);
      }
      PonDocumentoCobrado(d, m.tipo, m.numero13, codigo, 1);
      PonFormasCobradas(d);
      d.doc.ImporteDocumento = RedondeaImporte(platform::CDbl(s.TotalTexto()));
      EnviaCamarasTrasCobro(d, t);
      // Cash follows the flag the caller may have set; on account it prints unless both automatic
      // drawer settings are on.
      const bool imprime = via == Via::kContado ? d.imprime_contado
                                                : !(d.dispositivos.CajonAutomaticoActivo &&
                                                    d.dispositivos.CajonImpCobro);
      // The cash collection opens the drawer before a page printer's
      // copies, or at once when it prints nothing; a charge on account
      // and a card take no cash and leave it shut.
      const bool cajon = via == Via::kContado &&
                         EsCobroContado(c.FormaPagoVenta, c.FormaPagoVenta1, c.FormaPagoVenta2);
      if (imprime) ImprimeTrasCobro(p, d, t, m.tipo, cab.IvaIncluido, cajon);
      if (cajon && !imprime) AbreCajonTrasCobro(p, t);
      // Marks a document that had not been printed before: on account in every case, in cash only
      // when nothing is printed now.
      if ((via == Via::kCredito || !imprime) && !m.impreso) {
        MarcarDocumentoVenta(p, "-1", codigo, d.caja);
      }
      t.Confirma();
    }
    MuestraTeclaTotal(d, true);
    UltimaVenta(p, d);
    // Customer and table are cleared only after Confirma, so a sale that fails before it keeps
    // them for another try.
    s.QuitaCliente();
    if (mesa_vacia) CierraMesaCobrada(s);
    // A table left with another terminal's new lines stays on the screen.
    cambiomesa(p, via == Via::kContado && mesa_vacia ? d.venta.MesaDefecto : mesa);
    return true;
  } catch (const MesaCambiada& e) {
    // The warning names the table carried by the exception.
    AvisaMesaCambiada(p, e.Mesa());
  } catch (const std::exception& e) {
    // The table as the store holds it, and why over it.
    cambiomesa(p, mesa);
    AvisaFalloCobro(p, d, e, linea_log);
  }
  return false;
}

}  // namespace

}  // namespace cobro_mesa_interno

// Date and time stay empty because only the account road reads them.
bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago) {
  return cobro_mesa_interno::CobraMesaEntera(p, DatosCobroDe(p), cobro_mesa_interno::Via::kContado,
                                             CodigoFormaPago, "", "");
}

bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago, bool ImprimeContado,
                      bool DocumentoDePedido) {
  // The two choices are set on a copy for this call, so the configured values do not change.
  DatosCobro d = DatosCobroDe(p);
  d.imprime_contado = ImprimeContado;
  d.documento_de_pedido = DocumentoDePedido;
  return cobro_mesa_interno::CobraMesaEntera(p, d, cobro_mesa_interno::Via::kContado,
                                             CodigoFormaPago, "", "");
}

// The result is dropped, so the caller is not told whether the charge went through; refusals and
// failures are reported, if at all, inside CobraMesaEntera.
void CobraMesaCredito(Programa& p, const std::string& fecha, const std::string& hora) {
  cobro_mesa_interno::CobraMesaEntera(p, DatosCobroDe(p), cobro_mesa_interno::Via::kCredito,
                                      kFormaPagoCredito, fecha, hora);
}
