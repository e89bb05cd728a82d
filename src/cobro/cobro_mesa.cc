#include "cobro/cobro_mesa.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cobro/datos_cobro.h"
#include "cobro/hotel.h"
#include "cobro/lineas_cobradas.h"
#include "cobro/orden_cierre.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "cobro/registro_venta.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "documentos/repite_documento.h"
#include "documentos/ticket_puerto.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "kitchen/envio_cocina.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/regional_format.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/ofertas_mesa.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"
#include "ticketprinter/documento_ticket.h"

namespace {

enum class Via { kContado, kCredito, kRemota };

// The document a whole-table collection records: its type, series, number
// and whether the table's bill already gave it (no new number).
struct DocumentoMesa {
  std::string tipo;
  std::string serie;
  std::string numero13;
  bool impreso = false;
};

// The type, series and number from the table's header (see cobro_mesa.h);
// `tipo_orden` the type a close order asks for.
DocumentoMesa DecideDocumento(const DatosCobro& d, const CabeceraCobro& cab, Via via,
                              const std::string& forma, const std::string& tipo_orden = "") {
  DocumentoMesa r;
  const bool numerar_al_cobrar = d.fiscal.NumerarAlCobrar;
  std::string existente = cab.Norden;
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
    r.numero13 = existente.size() > 13 ? existente.substr(existente.size() - 13) : existente;
    r.impreso = cab.Impreso;
  }
  // A bill printed without a document code has no number to record the
  // sale under: it takes one now, as an unprinted table does.
  if (r.impreso && existente == "0") r.impreso = false;
  return r;
}

// The VAT breakdown of the table's lines, with its discount, and the
// totals texts.
void TotalesMesaCobro(Programa& p, const DatosCobro& d, bool iva_incluido) {
  MesaEnCurso& s = d.s;
  std::vector<LineaPedido> descontadas = s.LineasMesa.Todas();
  const std::vector<Centimos> importes = ImportesConDescuento(descontadas, s.PorcentajeDescuento());
  Centimos bruto = 0;
  for (size_t i = 1; i < descontadas.size(); ++i) {
    bruto += ::ACentimos(descontadas[i].Precio);
    descontadas[i].Precio = ::AEuros(importes[i - 1]);
  }
  CalculaDesgloseIva(p, d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa, descontadas, 0,
                     d.doc.HayRecargoEquivalencia, iva_incluido);
  d.totales.TotalesMesa = SumaTotalesIva(d.iva.TiposIvaEnMemoria, d.doc.HayRecargoEquivalencia);
  const TotalesIva& t = d.totales.TotalesMesa;
  // The document's total, as the printers read it.
  s.TotalCalculado(t.Total);
  s.TotalesEnTexto(FormatoImporte(RedondeaImporte(t.Total)),
                   iva_incluido ? "0" : FormatoImporte(RedondeaImporte(t.Cuota)));
  if (s.PorcentajeDescuento() != 0) {
    s.DescuentoCalculado(::AEuros(bruto - ::Suma(importes)));
    d.doc.DescuentoDocumento = s.PorcentajeDescuento();
    d.doc.ImporteDescuentoDocumento = s.ImporteDescuentoMesa();
  } else {
    d.doc.DescuentoDocumento = 0;
    d.doc.ImporteDescuentoDocumento = 0;
  }
}

void FechaDocumentoCobro(const DatosCobro& d) {
  const platform::DateTime ahora = d.reloj.Now();
  if (d.documentos.ImprimeHoraAper) {
    d.doc.FechaDocumento = platform::FormatDate(d.s.FechaAperturaMesa(), "dd/mm/yy");
    d.doc.HoraDocumento = d.s.HoraAperturaMesa();
  } else {
    d.doc.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
    d.doc.HoraDocumento = ahora;
  }
}

// The code of the document in the transaction: a new number, or the one
// the bill gave (a new one when another sale holds it already).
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
    codigo = ResuelveColisionDocumento(p, m.numero13, m.serie, m.tipo);
    m.numero13 = codigo.size() > 13 ? codigo.substr(codigo.size() - 13) : codigo;
  }
  d.doc.CodigoDocumento = codigo;
  return codigo;
}

std::string SinCeros(const std::string& numero13) {
  return platform::FormatNumber(platform::Val(numero13), "0");
}

// The screen's last-sale caption and total key; a table of no screen
// shows its sale nowhere on it.
void UltimaVenta(Programa& p, const DatosCobro& d) {
  if (!d.pantalla) return;
  const std::string moneda = d.documentos.SimboloMoneda;
  const std::string total = FormatoImporte(platform::CDbl(d.s.TotalTexto()));
  d.ventana.Frm().LblUltimaVenta.SetCaption("Ultima Venta " + total + " " + moneda + "\ren " +
                                            DameTextoMesaLugar(p, d.s.MesaActual()));
  ImprimeMensajeTotales(p, "Total  " + total + " " + moneda, "Total  " + total, " ");
}

// The table keeps lines the sale did not take (an order's unnamed lines,
// or lines another terminal added meanwhile): it stays open, without the
// document its bill took, its lines to be billed again.
void MesaSigueAbierta(Programa& p, const DatosCobro& d, const std::string& mesa) {
  const platform::Variant no = ValorColumna(p, "0", TipoColumna::kBit);
  const platform::Variant si = ValorColumna(p, "-1", TipoColumna::kBit);
  d.s.VentaSinComensalesVacios();
  d.de.Ejecuta(kCambioImpreso,
               {no, platform::Variant("0"), platform::Variant(d.s.ComensalesMesa()),
                platform::Variant(d.s.OperadorMesa()), si, platform::Variant(mesa)});
  MarcarLineaImpresa(p, mesa, false, "");
}

// The table as the store holds it now: the screen's made current again
// (cambiomesa), a table of no screen read again into itself.
void MesaDeNuevo(Programa& p, const DatosCobro& d, const std::string& mesa) {
  if (d.pantalla) {
    cambiomesa(p, mesa);
  } else {
    CargaMesaEnCurso(p, d.s, mesa);
  }
}

// A closed table leaves the screen for the default table; a table of no
// screen is done with.
void ADefecto(Programa& p, const DatosCobro& d) {
  if (d.pantalla) cambiomesa(p, d.venta.MesaDefecto);
}

// RecargaMesaCambiada for the road's table.
void RecargaCambiada(Programa& p, const DatosCobro& d, const std::string& mesa) {
  if (d.pantalla) {
    RecargaMesaCambiada(p, mesa);
    return;
  }
  RecargaMesaCambiada(p, d.s, mesa);
}

void CierraAlbaranHabitacion(Programa& p, DatosCobro d, const CargoHabitacion& cargo,
                             const std::function<bool()>& reclama);

// A table of no screen is a print-station order's: its cycle keeps the
// panel's lines in the daily log, so what is said of its owed documents
// goes to the panel alone.
DichosPendientes Dichos(const DatosCobro& d) {
  return d.pantalla ? DichosPendientes::kPanelYRegistro : DichosPendientes::kSoloPanel;
}

// CmdF12_Click on the road's table: the key's own collection of it, with
// this station's till and no room.
void CierraAlbaran(Programa& p, const DatosCobro& d) {
  DatosCobro albaran = d;
  albaran.caja = d.pedidos.CajaDefecto;
  albaran.imprime_contado = d.impresion.ImprimeContado;
  albaran.documento_de_pedido = false;
  albaran.imprime_ticket = d.impresion.ImprimeTicket;
  CierraAlbaranHabitacion(p, albaran, {}, {});
}

bool CobraMesaEntera(Programa& p, const DatosCobro& d, Via via, const std::string& forma,
                     const std::string& fecha, const std::string& hora) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const std::string mesa = s.MesaActual();
  const char* linea_log = via == Via::kContado ? "Error pago contado " : "Error pago albaranes ";
  try {
    if (via == Via::kCredito) {
      d.doc.HayRecargoEquivalencia = false;
      if (PagadaPorApp(d)) {
        CierraAlbaran(p, d);
        return false;
      }
    }
    d.doc.DocumentoAnulado = "0";
    if (TavaciaMesa(p, s, mesa)) return false;
    Autococina(p, s);
    MuestraTeclaTotal(d, false);
    d.doc.ClienteAlternativo.clear();
    c.ImportePago1.clear();
    c.ImportePago2.clear();
    BorrarOrdenesCocina(p, s, mesa);
    if (s.LineasMesa.Cuantas() == 0) {
      if (CierraMesa(p, s, mesa)) ADefecto(p, d);
      return false;
    }
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    if (via == Via::kContado && cab.Norden.rfind("A", 0) == 0 && d.documentos.AlbaranPagoContado) {
      CierraAlbaran(p, d);
      return false;
    }
    DocumentoMesa m = DecideDocumento(d, cab, via, forma);
    c.TipoDocumentoElegido = m.tipo;
    c.TipoDocumentoVenta = m.tipo;
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    PreparaCopiaImpresion(p, d);
    const std::string pago = via == Via::kCredito ? kFormaPagoCredito : CodigoFormaCobro(p, forma);
    c.FormaPagoVenta = pago;
    c.FormaPagoVenta1 = via == Via::kCredito ? kFormaPagoCredito : kFormaPagoContado;
    c.FormaPagoVenta2 = c.FormaPagoVenta1;
    c.TotalCobrado = s.TotalTexto();
    c.ImporteUltimoCobro = "0";
    c.ModificadorImpresionDocumento = "0";
    c.CantidadModificadorImpresion = "0";
    FechaDocumentoCobro(d);
    if (via == Via::kCredito) {
      d.doc.FechaDocumento = fecha.size() == 10 ? fecha.substr(0, 6) + fecha.substr(8, 2) : fecha;
    }
    const double iva = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
    // The lines the screen shows are the ones sold, and only they leave it.
    const std::vector<LineaPedido> mostradas = s.LineasMesa.Todas();
    bool mesa_vacia = true;
    {
      TransaccionCobro t(p);
      const std::string codigo = CodigoEnTransaccion(p, d, m);
      if (via == Via::kCredito) {
        GrabaCabeceraVentaCredito(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13),
                                  fecha, hora);
      } else {
        GrabaCabeceraVenta(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13));
      }
      GrabaLineasVenta(d, codigo);
      t.CierreFiscal(codigo);
      mesa_vacia = !TomaLineasMostradas(p, mesa, mostradas);
      if (mesa_vacia) {
        ReseteaMesaCobrada(p, d, mesa);
      } else {
        MesaSigueAbierta(p, d, mesa);
      }
      PonDocumentoCobrado(d, m.tipo, m.numero13, codigo, 1);
      d.doc.ImporteDocumento = RedondeaImporte(platform::CDbl(s.TotalTexto()));
      EnviaCamarasTrasCobro(d, t);
      const bool imprime = via == Via::kContado ? d.imprime_contado
                                                : !(d.dispositivos.CajonAutomaticoActivo &&
                                                    d.dispositivos.CajonImpCobro);
      // The cash collection opens the drawer before a page printer's
      // copies, or at once when it prints nothing; a charge on account
      // takes no money and leaves it shut.
      if (imprime) ImprimeTrasCobro(p, d, t, m.tipo, cab.IvaIncluido, via == Via::kContado);
      if (via == Via::kContado && !imprime) AbreCajonTrasCobro(p, t);
      if ((via == Via::kCredito || !imprime) && !m.impreso) {
        MarcarDocumentoVenta(p, "-1", codigo, d.caja);
      }
      t.Confirma();
    }
    MuestraTeclaTotal(d, true);
    UltimaVenta(p, d);
    s.QuitaCliente();
    if (mesa_vacia) CierraMesaCobrada(s);
    // A table left with another terminal's new lines stays on the screen.
    cambiomesa(p, via == Via::kContado && mesa_vacia ? d.venta.MesaDefecto : mesa);
    return true;
  } catch (const MesaCambiada& e) {
    RecargaMesaCambiada(p, e.Mesa());
  } catch (const std::exception& e) {
    AvisaFalloCobro(p, e, linea_log);
    cambiomesa(p, mesa);
  }
  return false;
}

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

void CobraOrdenCierre(Programa& p, const DatosCobro& d, const OrdenCierre& orden,
                      const std::function<bool()>& reclama) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const std::string mesa = s.MesaActual();
  try {
    d.doc.HayRecargoEquivalencia = false;
    if (PagadaPorApp(d)) {
      CierraAlbaran(p, d);
      return;
    }
    // A line holding an amount no till takes is never recorded as another:
    // the order is refused whole, naming the line and the field.
    if (const std::string motivo = ImportesMesaNoAdmitidos(p, mesa); !motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return;
    }
    // An order that names a line the table does not hold is refused whole
    // before anything, the kitchen send included, is done for it.
    if (const std::string motivo = LineasQueLaMesaNoTiene(s, orden.Lineas); !motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return;
    }
    const bool algunas_lineas = !orden.Lineas.empty();
    d.doc.DocumentoAnulado = "0";
    if (TavaciaMesa(p, s, mesa, orden.Lineas)) return;
    Autococina(p, s);
    d.doc.PagoMixto = false;
    c.ImportePago1.clear();
    c.ImportePago2.clear();
    BorrarOrdenesCocina(p, s, mesa);
    if (s.LineasMesa.Cuantas() == 0) {
      CierraMesa(p, s, mesa);
      ADefecto(p, d);
      return;
    }
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    if (cab.Norden.rfind("A", 0) == 0 && d.documentos.AlbaranPagoContado) {
      CierraAlbaran(p, d);
      return;
    }
    const DocumentoMesa mesa_doc = DecideDocumento(d, cab, Via::kRemota, "", orden.TipoDocumento);
    if (!TipoDocumentoOrdenCierre(mesa_doc.tipo)) {
      RechazaOrdenCierre(p, d, orden, "tipo de documento \"" + mesa_doc.tipo + "\" desconocido");
      MuestraMesaEntera(p, d, mesa);
      return;
    }
    c.TipoDocumentoElegido = mesa_doc.tipo;
    // The lines as the table holds them, before the offers re-price them:
    // what the order takes off the table.
    const std::vector<LineaPedido> vendidas = s.LineasMesa.Todas();
    if (d.pantalla) {
      PasaOfertasMesa(p, cab.IvaIncluido);
    } else {
      PasaOfertasMesa(p, s, d.doc, d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa, cab.IvaIncluido);
    }
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    const double total_mesa = platform::CDbl(s.TotalTexto());
    const bool reparto = orden.Clientes.find('#') != std::string::npos;
    std::vector<EntradaOrdenCierre> entradas;
    const std::string motivo = LeeOrdenCierre(p, orden, total_mesa, entradas);
    if (!motivo.empty()) {
      RechazaOrdenCierre(p, d, orden, motivo);
      MuestraMesaEntera(p, d, mesa);
      return;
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
      if (reclama && !reclama()) return;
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
}

}  // namespace

namespace {

void CobraOrden(Programa& p, DatosCobro d, const OrdenCierre& orden,
                const std::function<bool()>& reclama) {
  // The sale is the ordering till's: its header, lines and payments name
  // it, and this station's own till number stays as it is.
  if (!orden.Caja.empty()) d.caja = orden.Caja;
  CobraOrdenCierre(p, d, orden, reclama);
}

}  // namespace

void CobraMesaRemota(Programa& p, const OrdenCierre& orden, const std::function<bool()>& reclama) {
  CobraOrden(p, DatosCobroDe(p), orden, reclama);
}

void CobraMesaRemota(Programa& p, MesaEnCurso& m, const OrdenCierre& orden,
                     const std::function<bool()>& reclama) {
  CobroEnCurso propio(p);
  CobraOrden(p, DatosCobroDe(p, m, propio), orden, reclama);
}

bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago) {
  return CobraMesaEntera(p, DatosCobroDe(p), Via::kContado, CodigoFormaPago, "", "");
}

bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago, bool ImprimeContado,
                      bool DocumentoDePedido) {
  DatosCobro d = DatosCobroDe(p);
  d.imprime_contado = ImprimeContado;
  d.documento_de_pedido = DocumentoDePedido;
  return CobraMesaEntera(p, d, Via::kContado, CodigoFormaPago, "", "");
}

void CobraMesaCredito(Programa& p, const std::string& fecha, const std::string& hora) {
  CobraMesaEntera(p, DatosCobroDe(p), Via::kCredito, kFormaPagoCredito, fecha, hora);
}

namespace {

// CmdF12_Click for the room `cargo` (none for the key's own), with the room
// charge order's claim run first inside the transaction that records the
// charge.
void CierraAlbaranHabitacion(Programa& p, DatosCobro d, const CargoHabitacion& cargo,
                             const std::function<bool()>& reclama) {
  d.cargo = cargo;
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  const std::string mesa = s.MesaActual();
  try {
    d.doc.PagoMixto = false;
    d.doc.DocumentoAnulado = "0";
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    DocumentoMesa m;
    if (cab.Norden == "0" || (d.fiscal.NumerarAlCobrar && cab.Norden.size() < 4)) {
      m.tipo = "A";
    } else {
      m.tipo = cab.Norden.substr(0, 1);
      m.serie = PartesClaveDocumento(cab.Norden).serie;
      m.numero13 = cab.Norden.size() > 13 ? cab.Norden.substr(cab.Norden.size() - 13) : "";
      m.impreso = cab.Impreso;
    }
    c.TipoDocumentoElegido = m.tipo;
    s.QuitaDescuento();
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    const double base_cargo = d.totales.TotalesMesa.Base;
    PreparaCopiaImpresion(p, d);
    d.nucleo.ValorIntroducido = "NoCobrar";
    if (d.pantalla) d.ventana.Frm().CmdPax.SetCaption(s.ComensalesMesa());
    if (d.cargo.HabitacionCargo.empty()) return;
    if (!m.impreso) {
      m.tipo = "A";
      m.serie.clear();
    }
    c.TipoDocumentoVenta = m.tipo;
    FechaDocumentoCobro(d);
    const double iva = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
    bool mesa_vacia = true;
    {
      TransaccionCobro t(p);
      if (reclama && !reclama()) return;
      if (s.LineasMesa.Cuantas() == 0) {
        // Nothing to charge: no numbered delivery note of 0,00 without
        // lines; the order is taken all the same, so it is not run again.
        EscribeLog(p, "Cargo a habitación de la mesa " + mesa + " sin líneas: nada se graba");
        t.Confirma();
        return;
      }
      if (!m.impreso) m.serie = SerieDeLaMesa(d);
      const std::string codigo = CodigoEnTransaccion(p, d, m);
      GrabaCabeceraVenta(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13));
      GrabaLineasVenta(d, codigo);
      t.CierreFiscal(codigo);
      // Exactly the lines charged leave the table; one another terminal
      // put on it meanwhile keeps it open.
      mesa_vacia = !TomaLineasMostradas(p, mesa, s.LineasMesa.Todas());
      if (mesa_vacia) {
        ReseteaMesaCobrada(p, d, mesa);
      } else {
        MesaSigueAbierta(p, d, mesa);
      }
      PonDocumentoCobrado(d, m.tipo, m.numero13, codigo, 1);
      ApuntaCargoHabitacion(d, t, codigo, base_cargo);
      // The delivery note as recorded, its room charge's texts with it.
      const DocumentoCliente documento = DocumentoClienteDe(
          p, DatosDocumentoDe(p, d.doc, d.s, d.iva.TiposIvaEnMemoria, d.grupos.GruposImpresion,
                              d.fiscal.NumerarAlCobrar));
      const bool incluido = cab.IvaIncluido;
      const bool puerto = EsPuerto(d.impresion.ImpresoraAlbaranes);
      // The delivery note goes to the printer of its own type, with that
      // type's layout; the collection ticket of a port prints on
      // PuertoTicket.
      const std::string tipo = m.tipo;
      const std::string impresora =
          puerto ? d.impresion.ImpresoraAlbaranes : ImpresoraDeDocumento(p, tipo);
      DocumentoImpresion& doc = d.doc;
      MesaEnCurso& de_la_mesa = d.s;
      ImprimeDocumentoTrasCobro(
          p, t, codigo, impresora,
          [&p, &doc, &de_la_mesa, documento, incluido, puerto, tipo] {
            ImprimeYAplicaResultado(p, doc, de_la_mesa, documento, [&](DocumentoCliente& albaran) {
              return puerto ? ImprimeTicketCobroPuerto(albaran, incluido, false)
                            : ImprimirFactura(albaran, incluido, false, tipo);
            });
            return true;
          },
          Dichos(d));
      t.Confirma();
    }
    if (d.pantalla) {
      const std::string moneda = d.documentos.SimboloMoneda;
      const std::string total = FormatoImporte(platform::CDbl(s.TotalTexto()));
      d.ventana.Frm().LblUltimaVenta.SetCaption("Ult." + total + " " + moneda);
      MuestraTeclaTotal(d, true);
      ImprimeMensajeTotales(p, "Total  " + total + " " + moneda, "Total  " + total,
                            "Devolución 0,00");
    }
    s.QuitaCliente();
    d.doc.ClienteAlternativo.clear();
    if (mesa_vacia) CierraMesaCobrada(s);
    MesaDeNuevo(p, d, mesa);
  } catch (const MesaCambiada& e) {
    RecargaCambiada(p, d, e.Mesa());
  } catch (const std::exception& e) {
    AvisaFalloCobro(p, e, "Error pago contado ");
    MesaDeNuevo(p, d, mesa);
  }
}

}  // namespace

void CmdF12_Click(Programa& p) { CierraAlbaranHabitacion(p, DatosCobroDe(p), {}, {}); }

void CobraMesaHabitacion(Programa& p, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama) {
  CierraAlbaranHabitacion(p, DatosCobroDe(p),
                          CargoHabitacion{habitacion, departamento, posicion, huesped}, reclama);
}

void CobraMesaHabitacion(Programa& p, MesaEnCurso& m, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama) {
  CobroEnCurso propio(p);
  CierraAlbaranHabitacion(p, DatosCobroDe(p, m, propio),
                          CargoHabitacion{habitacion, departamento, posicion, huesped}, reclama);
}
