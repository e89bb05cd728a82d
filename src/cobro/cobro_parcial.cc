#include "cobro/cobro_parcial.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cobro/datos_cobro.h"
#include "cobro/hotel.h"
#include "cobro/lineas_cobradas.h"
#include "cobro/partes_cobro.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "cobro/registro_venta.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/repite_documento.h"
#include "kitchen/envio_cocina.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "tables/cierre_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/operaciones_venta.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// The chosen lines as the table's lines, for the payment form and the
// printers, which read LineasMesa and LineasImpresion.
void PonLineasElegidas(const DatosCobro& d) {
  std::vector<LineaPedido> lineas(1);
  for (size_t i = 1; i < d.c.LineasCobroParcial.size(); ++i) {
    lineas.push_back(d.c.LineasCobroParcial[i]);
  }
  d.s.LineasMesa.Carga(lineas);
  d.doc.LineasImpresion.assign(1, LineaPedido{});
  for (size_t i = 1; i < lineas.size(); ++i)
    d.doc.LineasImpresion.push_back(CopiaImpresion(lineas[i]));
}

// The sale as the VAT split and the payment form leave it.
VentaParcial VentaDelCobro(const DatosCobro& d, bool iva_incluido,
                           const std::vector<LineaPedido>& descontadas) {
  VentaParcial v;
  v.Lineas = d.c.LineasCobroParcial;
  v.LineasVenta = descontadas;
  v.TiposIva = d.iva.TiposIvaEnMemoria;
  v.IvaIncluido = iva_incluido;
  v.PorcentajeDescuento = d.s.PorcentajeDescuento();
  v.Importe1 = d.c.ImportePago1.empty() ? 0 : platform::CDbl(d.c.ImportePago1);
  v.Importe2 = d.c.ImportePago2.empty() ? 0 : platform::CDbl(d.c.ImportePago2);
  return v;
}

// One document of the collection (the whole sale or one of its equal
// parts): its own lines, total and split amounts in the print data, which
// the cameras read too, and its VAT rows, total and discount in the
// document printed, so the program's VAT breakdown and table totals stay
// the whole sale's.
DocumentoCliente DocumentoDeParte(Programa& p, const DatosCobro& d, const ParteCobro& parte) {
  d.doc.LineasImpresion.assign(1, LineaPedido{});
  for (size_t i = 1; i < parte.LineasImpresas.size(); ++i) {
    d.doc.LineasImpresion.push_back(CopiaImpresion(parte.LineasImpresas[i]));
  }
  d.doc.ImporteDocumento = parte.Total;
  d.doc.ImportePago1 = FormatoImporte(parte.Importe1);
  d.doc.ImportePago2 = FormatoImporte(parte.Importe2);
  DocumentoCliente documento = DocumentoClienteDe(p);
  documento.tipos_iva = parte.TiposIva;
  documento.mesa.ImportesDeParte(parte.Total, parte.ImporteDescuento);
  // Its paper states the discount its lines leave out, as a recorded
  // document printed again does.
  documento.doc.DescuentoDocumento = parte.ImporteDescuento != 0 ? d.s.PorcentajeDescuento() : 0;
  documento.doc.ImporteDescuentoDocumento = parte.ImporteDescuento;
  return documento;
}

// The document's ticket waits for the card terminal: a card payment, whole
// or a part of a split, of a ticket or an invoice (a delivery note hands
// none) is handed to the pinpad program.
bool TicketTrasTarjeta(const DatosCobro& d) {
  const EstadoCobro& c = d.c;
  if (!d.tarjetas.PagoTarjetasActivo || d.documento_de_pedido) return false;
  if (c.TipoDocumentoVenta != "T" && c.TipoDocumentoVenta != "F") return false;
  return EsPagoTarjeta(c.FormaPagoVenta) ||
         (EsPagoMixto(c.FormaPagoVenta) &&
          (EsPagoTarjeta(c.FormaPagoVenta1) || EsPagoTarjeta(c.FormaPagoVenta2)));
}

// The documents of the collection, `elegidas` equal parts of it (fewer
// than one, or a room charge, is one), recorded in one transaction and
// their effects carried out after its commit. False, with nothing
// recorded, when the regulation refuses one of them before it is numbered.
bool GrabaCobroParcial(Programa& p, const DatosCobro& d, bool iva_incluido, double base,
                       const std::vector<LineaPedido>& descontadas, int16_t elegidas) {
  EstadoCobro& c = d.c;
  const bool habitacion = !d.cargo.HabitacionCargo.empty();
  if (habitacion) c.TipoDocumentoVenta = "A";
  const int16_t n = habitacion ? int16_t{1} : std::max<int16_t>(elegidas, 1);
  d.s.CobroSinCuotaVacia();
  const std::string serie = habitacion ? d.venta.Serie : SerieCobro(p, d);
  const platform::DateTime ahora = d.reloj.Now();
  d.doc.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
  d.doc.HoraDocumento = ahora;
  d.doc.AperturaDocumento.clear();
  const std::vector<ParteCobro> partes =
      PartesCobro(VentaDelCobro(d, iva_incluido, descontadas), n);
  for (const ParteCobro& parte : partes) {
    if (RechazaDocumentoFiscal(p, d, c.TipoDocumentoVenta, parte.Total)) return false;
  }
  // A card approval held for the table is put to the waiter before the
  // transaction: no question holds the database.
  std::vector<std::string> tarjeta;
  if (c.TipoDocumentoVenta != "A") {
    for (const ParteCobro& parte : partes) {
      const std::vector<std::string> importes =
          ImportesTarjeta(d, FormatoImporte(parte.Total), FormatoImporte(parte.Importe1),
                          FormatoImporte(parte.Importe2));
      tarjeta.insert(tarjeta.end(), importes.begin(), importes.end());
    }
  }
  const AprobacionesPreguntadas aprobaciones(p, d, tarjeta);
  TransaccionCobro t(p);
  for (int16_t k = 1; k <= n; ++k) {
    const ParteCobro& parte = partes[static_cast<size_t>(k - 1)];
    std::string numero13;
    const std::string codigo = NumeraDocumento(p, c.TipoDocumentoVenta, serie, numero13);
    if (VentaGrabada(p, codigo)) {
      throw platform::Error(platform::kApplicationDefined, "Documento " + codigo + " ya grabado");
    }
    const std::string numero = platform::FormatNumber(platform::Val(numero13), "0");
    GrabaCabeceraVentaParcial(d, t, parte, codigo, serie, c.TipoDocumentoVenta, numero, k == 1);
    GrabaLineasVentaParcial(d, codigo, parte.Lineas);
    t.CierreFiscal(codigo);
    PonDocumentoCobrado(d, c.TipoDocumentoVenta, numero13, codigo, n);
    PonFormasCobradas(d);
    std::optional<DocumentoCliente> documento;
    documento.emplace(DocumentoDeParte(p, d, parte));
    // The drawer opens for the cash it takes; the recycler keeps the cash
    // itself, and then the drawer stays shut.
    const bool cajon = !d.dispositivos.CajonAutomaticoActivo &&
                       EsCobroContado(c.FormaPagoVenta, c.FormaPagoVenta1, c.FormaPagoVenta2);
    if (!habitacion) EnviaCamarasTrasCobro(d, t);
    if (habitacion) {
      ApuntaCargoHabitacion(d, t, codigo, base);
      ImprimeTrasCobro(p, d, t, "A", iva_incluido);
      // A room charge on a page printer opens the drawer once it printed.
      if (!EsPuerto(d.impresion.ImpresoraAlbaranes)) AbreCajonTrasCobro(p, t);
    } else if (d.imprime_ticket && TicketTrasTarjeta(d)) {
      // The card terminal answers later: the ticket is owed from the
      // commit and printed as recorded once the card is accepted (never
      // for a card refused), by whichever run of this station sees it.
      if (cajon) AbreCajonTrasCobro(p, t);
      MarcarDocumentoVenta(p, "-1", codigo, d.caja);
      ImprimeDocumentoTrasCobro(p, t, codigo, ImpresoraDeDocumento(p, c.TipoDocumentoVenta),
                                [&p, codigo] { return REpiteDocumentoMarcado(p, codigo); });
    } else if (d.imprime_ticket) {
      ImprimeTrasCobro(p, d, t, c.TipoDocumentoVenta, iva_incluido, cajon,
                       documento ? &*documento : nullptr);
    } else if (cajon) {
      AbreCajonTrasCobro(p, t);
    }
  }
  // Exactly the lines shown are sold: one another terminal took or changed
  // meanwhile stops the sale, and one it added stays on the open table.
  // What the claim read inside the transaction says what is left: the
  // table is not read again.
  if (!TomaLineasMostradas(p, d.s.MesaActual(), c.LineasCobroParcial)) {
    ReseteaMesaCobrada(p, d, d.s.MesaActual());
  } else {
    // The rest of the table keeps its discount: collected later, its
    // document takes it off as this one did.
    d.de.Ejecuta(kCambiaClienteMesa,
                 {Variant("0"), NumeroParametro(p, platform::CStr(d.s.PorcentajeDescuento())),
                  Variant(d.s.MesaActual())});
  }
  t.Confirma();
  return true;
}

// The table as the store holds it now; the default table when nothing is
// left of it.
void RecargaMesa(Programa& p, const DatosCobro& d) {
  const std::string mesa = d.s.MesaActual();
  cambiomesa(p, mesa);
  if (!estalamesavacia(p)) return;
  // A line another terminal put on it meanwhile keeps it open, shown.
  if (CierraMesa(p, mesa)) cambiomesa(p, d.venta.MesaDefecto);
}

}  // namespace

void CmdParcial_Click(Programa& p) { CobroParcial(p, DatosCobroDe(p)); }

void CobroParcial(Programa& p, const DatosCobro& d) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const AjustesPedidos& pedidos = d.pedidos;
  if (d.globales.PedidosActivos && s.MesaActual() == pedidos.PedidosMesa) {
    MuestraAviso(p, "Boton no habilitado en pedidos, seleccione preticket");
    return;
  }
  d.doc.DocumentoAnulado = "0";
  const bool con_lineas = s.LineasMesa.Cuantas() > 0;
  if (TavaciaMesa(p, s.MesaActual())) {
    // The lines the screen showed are gone from the store: another
    // terminal took them, and the waiter is told.
    if (con_lineas) AvisaMesaCambiada(p, s.MesaActual());
    return;
  }
  Autococina(p);
  // An operator who identifies with a key asks for the operator key first;
  // the collection key is pressed again afterwards.
  if (GuardiaOperador(p)) return;
  if (RechazaMesaFueraDeLimites(p, d)) return;
  MuestraTeclaTotal(d, false);
  d.doc.OperadorDocumento = s.OperadorActual();
  BorrarOrdenesCocina(p, s.MesaActual());
  if (s.LineasMesa.Cuantas() == 0) return;
  const std::string mesa = s.MesaActual();
  try {
    d.nucleo.ValorIntroducido = mesa;
    d.nucleo.Cancelado = true;
    p.Parte<AnfitrionDialogos>().MuestraModal("FrmSeleccionLineasCobro");
    if (d.nucleo.Cancelado) return;
    const std::vector<LineaPedido> elegidas = c.LineasCobroParcial;
    const CabeceraCobro cabecera = LeeCabeceraCobro(d);
    c.TipoDocumentoElegido = cabecera.F12;
    const double descuento = s.PorcentajeDescuento();
    const std::vector<LineaPedido> descontadas = LineasDescontadas(elegidas, descuento);
    // The chosen lines and their totals, as the payment form shows them.
    c.LineasCobroParcial = elegidas;
    PonLineasElegidas(d);
    cargarimporteenivaparcial(p, d, cabecera.IvaIncluido, descontadas);
    const TotalesIva& t = d.totales.TotalesMesa;
    s.TotalesEnTexto(FormatoImporte(RedondeaImporte(t.Total)),
                     cabecera.IvaIncluido ? "0" : FormatoImporte(RedondeaImporte(t.Cuota)));
    const double base = RedondeaImporte(cabecera.IvaIncluido ? t.Total : t.Base);
    c.CargoElegido = {};
    c.ImprimeElegido = d.impresion.ImprimeTicket;
    c.PartesElegidas = 1;
    d.nucleo.TextoMensaje = "NOESTAIMPRESO";
    d.nucleo.Cancelado = true;
    // The station's cycle runs while the form is up; its orders work on
    // tables, documents and collection states of their own, so what the
    // form answers is all that changes here.
    p.Parte<AnfitrionDialogos>().MuestraModal("FrmCobro");
    if (d.nucleo.Cancelado) {
      cambiomesa(p, mesa);
      return;
    }
    // The room typed on the form and its print key are this collection's
    // alone.
    DatosCobro cobro = d;
    cobro.cargo = std::exchange(c.CargoElegido, {});
    cobro.imprime_ticket = c.ImprimeElegido;
    const int16_t partes = std::exchange(c.PartesElegidas, int16_t{1});
    if (!GrabaCobroParcial(p, cobro, cabecera.IvaIncluido, base, descontadas, partes)) {
      cambiomesa(p, mesa);
      return;
    }
    MuestraVentaCobrada(p, d, c.ImporteUltimoCobro);
    s.QuitaCliente();
    RecargaMesa(p, d);
  } catch (const MesaCambiada& e) {
    AvisaMesaCambiada(p, e.Mesa());
  } catch (const std::exception& e) {
    // The table as it stands in the store, nothing of it taken, and why
    // over it.
    cambiomesa(p, mesa);
    AvisaFalloCobro(p, d, e, "Error pago contado ");
  }
}
