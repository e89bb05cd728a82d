#include "cobro/cobro_mesa.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cobro/cobro_mesa_interno.h"
#include "cobro/datos_cobro.h"
#include "cobro/estado_cobro.h"
#include "cobro/lineas_cobradas.h"
#include "cobro/orden_cierre.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "cobro/registro_venta.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/impresoras_documento.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/registros_venta.h"
#include "documentos/repite_documento.h"
#include "fiscal/facturacion_certificada.h"
#include "kitchen/envio_cocina.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/ofertas_mesa.h"
#include "tables/total_mesa.h"
#include "ticketprinter/documento_ticket.h"

namespace cobro_mesa_interno {
namespace {

// Refuses a close order before anything is recorded: listed and logged,
// named by its number and with what it asked for, so that the log tells
// one order from another of the same table.
void RechazaOrdenCierre(Programa& p, const DatosCobro& d, const OrdenCierre& orden,
                        const std::string& motivo) {
  std::string pedido = "clientes \"" + orden.Clientes + "\"";
  if (!orden.Lineas.empty()) {
    std::string lineas;
    for (const std::string& l : orden.Lineas) lineas += (lineas.empty() ? "" : ",") + l;
    pedido += ", lineas \"" + lineas + "\"";
  }
  d.nucleo.TipoMensaje = 1;
  d.nucleo.TextoMensaje = "Orden de cierre " + std::to_string(orden.Numero) + " de la mesa " +
                          d.s.MesaActual() + " rechazada: " + motivo + " (" + pedido + ")";
  AnotaMensaje(p);
  EscribeLog(p, d.nucleo.TextoMensaje);
}

// Why an order that names lines cannot be carried out as loaded: one of
// its entries is a line the table does not hold (or not in that
// quantity), or names a line twice. Empty when every entry was loaded.
std::string LineasQueLaMesaNoTiene(const MesaEnCurso& s, const std::vector<std::string>& lineas) {
  std::set<std::string> cargadas;
  for (int32_t i = 1; i <= s.LineasMesa.Cuantas(); ++i) {
    cargadas.insert(s.LineasMesa.Todas()[static_cast<size_t>(i)].Nlinea);
  }
  std::set<std::string> vistas;
  for (const std::string& entrada : lineas) {
    const std::string numero = NumeroLineaOrdenCierre(entrada);
    if (numero.empty() || !cargadas.count(numero) || !vistas.insert(numero).second) {
      return "linea \"" + entrada + "\" que la mesa no tiene";
    }
  }
  return "";
}

// What an order of some of the table's lines sold leaves the table's
// lines: a line sold whole goes, one sold in part keeps the rest of its
// quantity and its amount in proportion. True when no line is left on the
// table. A line that is gone meanwhile raises, so nothing is recorded.
bool QuitaLineasVendidas(Programa& p, const std::vector<LineaPedido>& vendidas,
                         const std::string& mesa) {
  for (size_t i = 1; i < vendidas.size(); ++i) {
    const LineaPedido& l = vendidas[i];
    platform::Recordset rs = LeerLineaMesa(p, mesa, l.Nlinea);
    if (rs.Eof()) {
      throw platform::Error(platform::kSubscriptOutOfRange,
                            "La linea " + l.Nlinea + " ya no esta en la mesa " + mesa);
    }
    const double guardada = rs["Cantidad"].IsNull() ? 0 : rs["Cantidad"].AsDouble();
    const double precio = rs["Precio"].IsNull() ? 0 : rs["Precio"].AsDouble();
    rs.Close();
    const double resto = RedondeaCantidad(guardada - l.Cantidad);
    if (resto <= 0) {
      ExigeLineaTocada(BorrarLineaMesa(p, mesa, l.Nlinea), mesa, l.Nlinea);
    } else {
      CambiosLineaMesa cambios;
      cambios.Cantidad = platform::CStr(resto);
      cambios.Precio = platform::CStr(RedondeaImporte(precio * resto / guardada));
      ExigeLineaTocada(ModificarLineaMesa(p, mesa, cambios, l.Nlinea), mesa, l.Nlinea);
    }
  }
  return LeerLineasMesa(p, mesa).Eof();
}

// The order is over: the table is read whole again, as it stands.
void MuestraMesaEntera(Programa& p, const DatosCobro& d, const std::string& mesa) {
  MesaDeNuevo(p, d, mesa);
}

bool CobraOrdenCierre(Programa& p, const DatosCobro& d, const OrdenCierre& orden,
                      const std::function<bool()>& reclama) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const std::string mesa = s.MesaActual();
  // The order's claim committed with its sale: the order is done.
  bool reclamo_confirmado = false;
  try {
    d.doc.HayRecargoEquivalencia = false;
    if (PagadaPorApp(d)) {
      CierraAlbaran(p, d);
      return false;
    }
    // A line holding an amount no till takes is never recorded as another:
    // the order is refused whole, naming the line and the field.
    if (const std::string motivo = ImportesMesaNoAdmitidos(p, mesa); !motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return false;
    }
    // An order that names a line the table does not hold is refused whole
    // before anything, the kitchen send included, is done for it.
    if (const std::string motivo = LineasQueLaMesaNoTiene(s, orden.Lineas); !motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return false;
    }
    const bool algunas_lineas = !orden.Lineas.empty();
    d.doc.DocumentoAnulado = "0";
    if (TavaciaMesa(p, s, mesa, orden.Lineas)) return false;
    Autococina(p, s);
    d.doc.PagoMixto = false;
    c.ImportePago1.clear();
    c.ImportePago2.clear();
    BorrarOrdenesCocina(p, s, mesa);
    if (s.LineasMesa.Cuantas() == 0) {
      CierraMesa(p, s, mesa);
      ADefecto(p, d);
      return false;
    }
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    if (cab.Norden.rfind("A", 0) == 0 && d.documentos.AlbaranPagoContado) {
      CierraAlbaran(p, d);
      return false;
    }
    const DocumentoMesa mesa_doc = DecideDocumento(d, cab, Via::kRemota, "", orden.TipoDocumento);
    if (!TipoDocumentoOrdenCierre(mesa_doc.tipo)) {
      RechazaOrdenCierre(p, d, orden, "tipo de documento \"" + mesa_doc.tipo + "\" desconocido");
      MuestraMesaEntera(p, d, mesa);
      return false;
    }
    c.TipoDocumentoElegido = mesa_doc.tipo;
    // The lines as the table holds them, before the offers re-price them:
    // what the order takes off the table.
    const std::vector<LineaPedido> vendidas = s.LineasMesa.Todas();
    if (d.pantalla) {
      PasaOfertasMesa(p, cab.IvaIncluido);
    } else if (p.Parte<AjustesOfertasBonos>().UsarOfertas) {
      PasaOfertasMesa(p, s, d.doc, d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa, cab.IvaIncluido);
    } else {
      // No offer re-prices the lines: their prices come to cents, as the
      // pass leaves them, without reading the header just read again.
      RedondeaPreciosMesa(s);
    }
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    const double total_mesa = platform::CDbl(s.TotalTexto());
    const bool reparto = orden.Clientes.find('#') != std::string::npos;
    std::vector<EntradaOrdenCierre> entradas;
    const std::string motivo = LeeOrdenCierre(p, orden, total_mesa, entradas);
    if (!motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return false;
    }
    // Each customer's document takes its share of every line in cents,
    // so the documents add up per line, per rate and to the table.
    std::vector<DocumentoReparto> repartidos;
    if (reparto) {
      std::vector<double> importes;
      for (const EntradaOrdenCierre& e : entradas) importes.push_back(e.Importe);
      // A discounted table asked in equal parts sells each line's quantity
      // in equal parts too; any other split, by each document's share.
      const bool partes_iguales = s.PorcentajeDescuento() != 0 && SonPartesIguales(importes);
      const double cuota_mesa = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
      repartidos = ReparteLineasEntrada(s.LineasMesa.Todas(), importes, s.PorcentajeDescuento(),
                                        cab.IvaIncluido ? 0 : cuota_mesa, partes_iguales);
    }
    c.FormaPagoVenta1 = orden.FormaPago1.empty() ? kFormaPagoContado : orden.FormaPago1;
    c.FormaPagoVenta2 = orden.FormaPago2;
    c.ImporteUltimoCobro = "0";
    FechaDocumentoCobro(d);
    bool mesa_vacia = true;
    {
      TransaccionCobro t(p);
      // The order is claimed before anything is numbered: a station that
      // comes second rolls back and records nothing.
      if (reclama && !reclama()) return false;
      for (size_t j = 0; j < entradas.size(); ++j) {
        const EntradaOrdenCierre& e = entradas[j];
        s.ClienteDeDocumento(e.Cliente);
        c.FormaPagoVenta = e.FormaPago;
        // A document paid over the two forms records, and hands the
        // recycler and the card terminal, the amount of each.
        const bool dividido = EsPagoMixto(e.FormaPago);
        c.ImportePago1 = dividido ? FormatoImporte(e.ImportePago1) : "";
        c.ImportePago2 = dividido ? FormatoImporte(e.ImportePago2) : "";
        c.ModificadorImpresionDocumento = e.DescripcionModificador;
        c.CantidadModificadorImpresion = e.CantidadModificador;
        if (reparto) {
          const DocumentoReparto& r = repartidos[j];
          s.LineasMesa.Carga(r.Lineas);
          CalculaDesgloseIva(d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa, r.Lineas, 0, false,
                             cab.IvaIncluido);
          // Without VAT in the prices the document records its share of
          // the table's VAT: its rows are adjusted to it, as the reprint
          // and the fiscal document adjust them from the record.
          if (!cab.IvaIncluido) AjustaCuotaDocumento(d.iva.TiposIvaEnMemoria, r.Iva);
          d.totales.TotalesMesa = SumaTotalesIva(d.iva.TiposIvaEnMemoria, false);
          s.TotalCalculado(r.Importe);
          s.TotalesEnTexto(FormatoImporte(r.Importe),
                           cab.IvaIncluido ? "0" : FormatoImporte(r.Iva));
          s.DescuentoCalculado(r.Descuento);
          d.doc.ImporteDescuentoDocumento = r.Descuento;
        }
        c.TotalCobrado = s.TotalTexto();
        PreparaCopiaImpresion(p, d);
        // Every document starts from the type chosen; only the first may
        // keep the code the table's bill took.
        DocumentoMesa m = mesa_doc;
        if (j > 0) m.impreso = false;
        // A payment handed to the recycler or the card terminal is the
        // till's own road: the sale is its ticket or invoice now, declared
        // and printed; the device's result only records the payment, and a
        // refused card is answered by a cancelling document.
        const std::string codigo = CodigoEnTransaccion(p, d, m);
        c.TipoDocumentoVenta = m.tipo;
        const double iva = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
        GrabaCabeceraVenta(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13));
        if (reparto) {
          GrabaLineasVentaRepartidas(d, codigo);
        } else {
          GrabaLineasVenta(d, codigo);
        }
        t.CierreFiscal(codigo);
        PonDocumentoCobrado(d, m.tipo, m.numero13, codigo, 1);
        d.doc.ImporteDocumento = RedondeaImporte(platform::CDbl(s.TotalTexto()));
        if (!d.fiscal.FacturacionCertificada || m.tipo == "T" || m.tipo == "F") {
          // Printed as recorded, signed first under certified invoicing:
          // the document is read back from the day's sales. It is marked
          // with its sale, printed or not, so the reprint does not mark it
          // again.
          MarcarDocumentoVenta(p, "-1", codigo, d.caja);
          const ImpresorasDocumento impresoras =
              orden.Impresoras.value_or(ImpresorasDeAjustes(d.impresion));
          ImprimeDocumentoTrasCobro(
              p, t, codigo, ImpresoraDeDocumento(p, m.tipo, impresoras),
              [&p, codigo, impresoras] { return REpiteDocumentoMarcado(p, codigo, impresoras); },
              Dichos(d));
        }
      }
      // The lines the order did not name stay on the table: a close order
      // never takes a line off it unsold.
      if (algunas_lineas) {
        mesa_vacia = QuitaLineasVendidas(p, vendidas, mesa);
      } else {
        // The whole table as the order found it: a till that collected it
        // meanwhile took its lines, and a line added since stays on it.
        mesa_vacia = !TomaLineasMostradas(p, mesa, vendidas);
      }
      if (mesa_vacia) {
        ReseteaMesaCobrada(p, d, mesa);
      } else {
        MesaSigueAbierta(p, d, mesa);
      }
      t.Confirma();
      reclamo_confirmado = static_cast<bool>(reclama);
    }
    UltimaVenta(p, d);
    s.QuitaCliente();
    if (mesa_vacia) CierraMesaCobrada(s);
    if (orden.MuestraMesa) MuestraMesaEntera(p, d, mesa);
  } catch (const MesaCambiada&) {
    // Another till sold the lines the order found: nothing is recorded.
    RechazaOrdenCierre(p, d, orden, "la mesa ha cambiado en otro puesto");
    MuestraMesaEntera(p, d, mesa);
  } catch (const std::exception& e) {
    AvisaFalloCobro(p, e, "Error pago contado ");
    MuestraMesaEntera(p, d, mesa);
  }
  return reclamo_confirmado;
}

bool CobraOrden(Programa& p, DatosCobro d, const OrdenCierre& orden,
                const std::function<bool()>& reclama) {
  // The sale is the ordering till's: its header, lines and payments name
  // it, and this station's own till number stays as it is.
  if (!orden.Caja.empty()) d.caja = orden.Caja;
  return CobraOrdenCierre(p, d, orden, reclama);
}

}  // namespace
}  // namespace cobro_mesa_interno

bool CobraMesaRemota(Programa& p, const OrdenCierre& orden, const std::function<bool()>& reclama) {
  return cobro_mesa_interno::CobraOrden(p, DatosCobroDe(p), orden, reclama);
}

bool CobraMesaRemota(Programa& p, MesaEnCurso& m, const OrdenCierre& orden,
                     const std::function<bool()>& reclama) {
  CobroEnCurso propio(p);
  return cobro_mesa_interno::CobraOrden(p, DatosCobroDe(p, m, propio), orden, reclama);
}
