#include "cobro/registro_venta.h"

#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cobro/datos_cobro.h"
#include "cobro/partes_cobro.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_venta.h"
#include "data/sesion_venta.h"
#include "devices/cajon_reciclador.h"
#include "devices/cobro_tarjeta.h"
#include "devices/registro_tarjeta.h"
#include "mainwindow/recibo_digital.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/recibo_transaccion.h"

namespace {

using platform::Variant;

inline const ComandoAlmacenado kReservaMesa{"ReservaMesa",
                                            "SELECT Reserva FROM DefMesas WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kReservaCover{
    "ReservaCover", "SELECT reserva_cover, reservacover FROM RESERVAS WHERE NRESERVA = ?", 1};
inline const ComandoAlmacenado kReservaCoverCobrada{
    "ReservaCoverCobrada",
    "UPDATE RESERVAS SET STATUSESTRIX = 2, NUMERODOCUMENTO = ? WHERE NRESERVA = ?", 1};
inline const ComandoAlmacenado kReservaCobrada{
    "ReservaCobrada", "UPDATE RESERVAS SET STATUS = 5, NUMERODOCUMENTO = ? WHERE NRESERVA = ?", 1};
inline const ComandoAlmacenado kQuitaReservaMesa{
    "QuitaReservaMesa", "UPDATE DefMesas SET Reserva = '' WHERE nMesa = ?", 1};

double Numero(const std::string& texto) { return texto.empty() ? 0 : platform::CDbl(texto); }

// The date text "dd/mm/yy" of a "DD/MM/YYYY" (or already short) date.
std::string FechaCorta(const std::string& fecha) {
  if (fecha.size() == 10 && fecha[2] == '/' && fecha[5] == '/') {
    return fecha.substr(0, 6) + fecha.substr(8, 2);
  }
  return fecha;
}

// The split's defaults: empty forms are cash, empty amounts 0.
void DefectosPago(EstadoCobro& c) {
  if (c.FormaPagoVenta1.empty()) c.FormaPagoVenta1 = kFormaPagoContado;
  if (c.FormaPagoVenta2.empty()) c.FormaPagoVenta2 = kFormaPagoContado;
  if (c.ImportePago1.empty()) c.ImportePago1 = "0";
  if (c.ImportePago2.empty()) c.ImportePago2 = "0";
}

// The amount due: the whole total on account, plus each split part on
// account.
double ImporteDebido(const EstadoCobro& c, double total) {
  double debido = EsPagoCredito(c.FormaPagoVenta) ? total : 0;
  if (EsPagoCredito(c.FormaPagoVenta1)) debido += Numero(c.ImportePago1);
  if (EsPagoCredito(c.FormaPagoVenta2)) debido += Numero(c.ImportePago2);
  return debido;
}

// The waiter of a table or line nobody served: the till's default one,
// else waiter 0, so the sale is still recorded under a number.
std::string OperadorSinCamarero(const DatosCobro& d) {
  return d.venta.OperadorDefecto.empty() ? std::string("0") : d.venta.OperadorDefecto;
}

// The waiter a sale line credits: the one who sold it, as the table holds
// it; a line of no waiter is the table's, and a table of none the
// default's. With VentasOperaCierre every line is the table's.
std::string OperadorDeLinea(const DatosCobro& d, const LineaPedido& l) {
  const std::string mesa = d.s.OperadorMesa().empty() ? OperadorSinCamarero(d) : d.s.OperadorMesa();
  if (d.venta.VentasOperaCierre || l.Operador.empty() || l.Operador == "0") return mesa;
  return l.Operador;
}

void DefectosOperador(const DatosCobro& d) {
  MesaEnCurso& s = d.s;
  s.VentaConOperador(OperadorSinCamarero(d), d.venta.VentasOperaCierre);
}

// The amounts of the sale a payment form `es_forma` names: the whole
// `total`, or each such part of a split, as texts for the devices.
std::vector<std::string> ImportesDeForma(const DatosCobro& d, bool (*es_forma)(std::string_view),
                                         const std::string& total, const std::string& importe1,
                                         const std::string& importe2) {
  std::vector<std::string> importes;
  const auto toma = [&](const std::string& importe) {
    importes.push_back(TextoImporte(d.nucleo.EsSqlServer, importe));
  };
  const EstadoCobro& c = d.c;
  if (EsPagoMixto(c.FormaPagoVenta)) {
    if (es_forma(c.FormaPagoVenta1)) toma(importe1);
    if (es_forma(c.FormaPagoVenta2)) toma(importe2);
  } else if (es_forma(c.FormaPagoVenta)) {
    toma(total);
  }
  return importes;
}

// Hands the cash of the sale to the recycler, or each cash part of a
// split: its request on the disk before the commit, handed after it.
void EntregaCajon(const DatosCobro& d, TransaccionCobro& t, const std::string& total,
                  const std::string& nombre) {
  const std::vector<std::string> importes =
      ImportesDeForma(d, EsPagoContado, total, d.c.ImportePago1, d.c.ImportePago2);
  if (importes.empty()) return;
  t.AntesDeConfirmar([importes, nombre](Programa& p) { PreparaVentaCajon(p, importes, nombre); },
                     [nombre](Programa& p) { DescartaVentaCajon(p, nombre); });
  t.DespuesConPrograma([importes, nombre](Programa& p) { EntregaVentaCajon(p, importes, nombre); });
}

// Hands the card amount of the document to the card terminal, or each
// card part of a split, as the recycler's: `total`, `importe1` and
// `importe2` are the document's own amounts.
void EntregaPinpad(const DatosCobro& d, TransaccionCobro& t, const std::string& nombre,
                   const std::string& total, const std::string& importe1,
                   const std::string& importe2) {
  const std::vector<std::string> importes =
      ImportesDeForma(d, EsPagoTarjeta, total, importe1, importe2);
  if (importes.empty()) return;
  const std::vector<AprobacionRetenida> elegidas =
      ApartaAprobaciones(d.c.AprobacionesElegidas, importes);
  t.AntesDeConfirmar([importes, nombre,
                      elegidas](Programa& p) { PreparaCobroPinpad(p, importes, nombre, elegidas); },
                     [nombre](Programa& p) { DescartaCobroPinpad(p, nombre); });
  t.DespuesConPrograma(
      [importes, nombre](Programa& p) { EntregaCobroPinpad(p, importes, nombre); });
}

void EntregaPinpad(const DatosCobro& d, TransaccionCobro& t, const std::string& nombre) {
  EntregaPinpad(d, t, nombre, d.s.TotalTexto(), d.c.ImportePago1, d.c.ImportePago2);
}

// A delivery note's payment: paid at once, its Cobros row now and its
// receipt after the commit; otherwise a form other than cash, courtesy
// and account is recorded as cash.
void PagoAlbaran(const DatosCobro& d, TransaccionCobro& t, const std::string& documento,
                 const std::string& serie, const std::string& tipo, const std::string& numero) {
  EstadoCobro& c = d.c;
  if (d.documentos.AlbaranPagoContado) {
    if (EsPagoCredito(c.FormaPagoVenta) || EsPagoCortesia(c.FormaPagoVenta)) return;
    if (!d.documento_de_pedido && EsPagoContado(c.FormaPagoVenta)) {
      EntregaCajon(d, t, d.s.TotalTexto(), tipo + serie + numero);
    }
    if (EsFormaPagoTipoN(d.formas, c.FormaPagoVenta) || HayLineaTipoD(d.doc.LineasImpresion)) {
      return;
    }
    const platform::DateTime ahora = d.reloj.Now();
    GrabarCobroDebido(d.de, d.nucleo.EsSqlServer, platform::FormatDate(ahora, "yy"),
                      c.FormaPagoVenta, Numero(d.s.TotalTexto()), 0.0, documento, d.caja,
                      "Pago ALBARAN  " + tipo + serie + numero, serie, "0");
    const std::string cliente = d.s.ClienteMesa().empty()
                                    ? std::string()
                                    : DameNombreCliente(d.de, d.s.ClienteMesa()).Nombre;
    const std::string total = d.s.TotalTexto();
    const std::string pago = DameDescripcionFormaPago(d.formas, c.FormaPagoVenta);
    const std::string impresora = d.impresion.PuertoTicket;
    t.DespuesConPrograma([documento, total, pago, impresora, cliente](Programa& p) {
      ImprimirReciboTransaccion(p, documento, total, pago, impresora, cliente);
    });
  } else if (!EsFormaPagoTipoN(d.formas, c.FormaPagoVenta) && !EsPagoCortesia(c.FormaPagoVenta) &&
             !EsPagoContado(c.FormaPagoVenta) && !EsPagoCredito(c.FormaPagoVenta)) {
    c.FormaPagoVenta = kFormaPagoContado;
  }
}

// The reservation the table had: marked collected with the document and
// unlinked from the table. A reservation that cannot be read is none.
void CierraReserva(const DatosCobro& d, const std::string& documento) {
  DataEnvironment1& de = d.de;
  std::string reserva;
  try {
    de.Ejecuta(kReservaMesa, {Variant(d.s.MesaActual())});
    platform::Recordset& rs = de.Rs(kReservaMesa.Nombre);
    if (!rs.Eof() && !rs.Field("Reserva").IsNull()) reserva = rs.Field("Reserva").AsText();
    rs.Close();
  } catch (const std::exception&) {
    reserva.clear();
  }
  if (reserva.empty()) return;
  bool cover = false;
  try {
    de.Ejecuta(kReservaCover, {Variant(reserva)});
    platform::Recordset& rs = de.Rs(kReservaCover.Nombre);
    cover = !rs.Eof() && !rs.Field("reserva_cover").IsNull() &&
            !rs.Field("reservacover").IsNull() && rs.Field("reserva_cover").AsText() != "" &&
            rs.Field("reservacover").AsText() != "0";
    rs.Close();
  } catch (const std::exception&) {
    cover = false;
  }
  de.Ejecuta(cover ? kReservaCoverCobrada : kReservaCobrada,
             {Variant(documento), Variant(reserva)});
  de.Ejecuta(kQuitaReservaMesa, {Variant(d.s.MesaActual())});
}

// The header row common to the three writers: the document's own amounts,
// as handed (a part of a collection comes with its own).
CabeceraVenta Cabecera(const DatosCobro& d, double iva, double base, double total,
                       const std::string& documento, const std::string& serie,
                       const std::string& tipo, const std::string& numero, const std::string& fecha,
                       const std::string& hora, double comensales) {
  const MesaEnCurso& s = d.s;
  const EstadoCobro& c = d.c;
  CabeceraVenta r;
  r.Año = fecha.size() >= 8 ? fecha.substr(6, 2) : fecha;
  r.Base = base;
  r.Cliente = s.ClienteMesa().empty() ? std::string("0") : s.ClienteMesa();
  r.Documento = documento;
  r.Fecha = fecha;
  r.FormaPago = c.FormaPagoVenta;
  r.Hora = hora;
  r.Importe = total;
  r.IVA = iva;
  r.Mesa = s.MesaActual();
  r.nComensales = comensales;
  r.Numero = numero;
  r.Operador = s.OperadorActual();
  r.Serie = serie;
  r.Tipo = tipo;
  r.Z = "0";
  r.Caja = d.caja;
  r.CodImpresion = c.ModificadorImpresionDocumento;
  r.NumImpresion = c.CantidadModificadorImpresion;
  const bool descuento = s.PorcentajeDescuento() != 0;
  r.Descuento = descuento ? s.PorcentajeDescuento() : 0.0;
  r.ImporteDescuento = descuento ? s.ImporteDescuentoMesa() : 0.0;
  r.DocumentoAnula = 0;
  r.FormaPago1 = c.FormaPagoVenta1;
  r.FormaPago2 = c.FormaPagoVenta2;
  r.Importe1 = Numero(c.ImportePago1);
  r.Importe2 = Numero(c.ImportePago2);
  r.HoraInicio = platform::FormatDate(s.HoraAperturaMesa(), "hh:mm");
  r.DiaInicio = platform::FormatDate(s.FechaAperturaMesa(), "dd/mm/yy");
  r.Devido = ImporteDebido(c, total);
  return r;
}

// The header of the table's sale and of a sale on account: `credito` leaves
// out the card terminal, the digital receipt and the reservation.
void CabeceraDeMesa(Programa& p, const DatosCobro& d, TransaccionCobro& t, double iva,
                    const std::string& documento, const std::string& serie, const std::string& tipo,
                    const std::string& numero, const std::string& fecha, const std::string& hora,
                    bool credito) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  s.VentaSinComensalesVacios();
  if (documento.empty()) {
    d.nucleo.TipoMensaje = 1;
    d.nucleo.TextoMensaje = "Ojo.Datos de Factura en blanco";
    AgregaMensajeLista(p);
  }
  if (tipo == "A") PagoAlbaran(d, t, documento, serie, tipo, numero);
  DefectosPago(c);
  if (!d.documento_de_pedido && tipo != "A") {
    const std::string nombre = tipo + serie + numero;
    if (d.dispositivos.CajonAutomaticoActivo) EntregaCajon(d, t, s.TotalTexto(), nombre);
    if (!credito) EntregaPinpad(d, t, nombre);
  }
  DefectosOperador(d);
  const double total = Numero(s.TotalTexto());
  // Prices with VAT pass no VAT; a VAT below zero (vouchers taking a rate
  // under nothing, prices without VAT) is taken off the total as any other.
  const double base = iva != 0 ? ::AEuros(::ACentimos(total) - ::ACentimos(iva)) : total;
  s.VentaSinClienteVacio();
  if (!credito && s.ClienteMesa() != "0") {
    // The receipt is the document as it stands now; it leaves only once
    // the sale is committed.
    const std::string qr = DameFandolQrCliente(p, s.ClienteMesa());
    const std::string recibo =
        qr.empty() ? "" : LineaReciboDigital(p, d.doc, d.iva.TiposIvaEnMemoria, d.s.LineasMesa, qr);
    if (!recibo.empty()) t.Despues([&p, recibo] { GrabaReciboDigital(p, recibo); });
  }
  s.VentaConDescuentoRedondeado();
  GrabarCabeceraVenta(p, Cabecera(d, iva, base, total, documento, serie, tipo, numero, fecha, hora,
                                  platform::Val(s.ComensalesMesa())));
  if (!credito) CierraReserva(d, documento);
  d.arranque.UltimoDocumentoGrabado = documento;
}

double RecargoArticulo(const ArticulosMemoria& articulos, const std::string& codigo) {
  for (const DatosArticulo& a : articulos.ArticulosEnMemoria) {
    if (a.Codigo == codigo) return a.RecargoEquivalencia;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ImportesTarjeta(const DatosCobro& d, const std::string& total,
                                         const std::string& importe1, const std::string& importe2) {
  if (d.documento_de_pedido) return {};
  return ImportesDeForma(d, EsPagoTarjeta, total, importe1, importe2);
}

AprobacionesPreguntadas::AprobacionesPreguntadas(Programa& p, const DatosCobro& d,
                                                 const std::vector<std::string>& importes)
    : c_(d.c) {
  c_.AprobacionesElegidas.clear();
  if (d.pantalla == nullptr || importes.empty()) return;
  try {
    c_.AprobacionesElegidas = EligeAprobacionesRetenidas(p, d.s.MesaActual(), importes);
  } catch (const std::exception& e) {
    // Held approvals that cannot be read pay nothing: the terminal is asked.
    EscribeLog(p, std::string("Aprobaciones de tarjeta retenidas: ") + e.what());
    c_.AprobacionesElegidas.clear();
  }
}

AprobacionesPreguntadas::~AprobacionesPreguntadas() { c_.AprobacionesElegidas.clear(); }

void GrabaCabeceraVenta(Programa& p, const DatosCobro& d, TransaccionCobro& t, double iva,
                        const std::string& documento, const std::string& serie,
                        const std::string& tipo, const std::string& numero) {
  // The sale counts when it was issued; its table's opening is the
  // header's DiaInicio and HoraInicio.
  const platform::DateTime ahora = d.reloj.Now();
  CabeceraDeMesa(p, d, t, iva, documento, serie, tipo, numero,
                 platform::FormatDate(ahora, "dd/mm/yy"), platform::FormatDate(ahora, "hh:mm"),
                 false);
}

void GrabaCabeceraVentaCredito(Programa& p, const DatosCobro& d, TransaccionCobro& t, double iva,
                               const std::string& documento, const std::string& serie,
                               const std::string& tipo, const std::string& numero,
                               const std::string& fecha, const std::string& hora) {
  CabeceraDeMesa(p, d, t, iva, documento, serie, tipo, numero, FechaCorta(fecha), hora.substr(0, 5),
                 true);
}

void GrabaCabeceraVentaParcial(const DatosCobro& d, TransaccionCobro& t, const ParteCobro& parte,
                               const std::string& documento, const std::string& serie,
                               const std::string& tipo, const std::string& numero,
                               bool entrega_cajon) {
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  s.VentaSinComensalesVacios();
  DefectosPago(c);
  DefectosOperador(d);
  // The devices know the document by its type, series and bare number.
  const std::string nombre = CodigoCortoDocumento(documento);
  // The cash handed is the collection's, taken by the recycler once.
  if (entrega_cajon && d.dispositivos.CajonAutomaticoActivo && tipo != "A")
    EntregaCajon(d, t, c.TotalCobrado, nombre);
  if (!d.documento_de_pedido && tipo != "A") {
    EntregaPinpad(d, t, nombre, FormatoImporte(parte.Total), FormatoImporte(parte.Importe1),
                  FormatoImporte(parte.Importe2));
  }
  const platform::DateTime ahora = d.reloj.Now();
  // The row is the part's own: its discount, split amounts and amount due
  // too, not the table's.
  CabeceraVenta r =
      Cabecera(d, parte.Iva, parte.Base, parte.Total, documento, serie, tipo, numero,
               platform::FormatDate(ahora, "dd/mm/yy"), platform::FormatDate(ahora, "hh:mm"), 0);
  r.ImporteDescuento = s.PorcentajeDescuento() != 0 ? parte.ImporteDescuento : 0.0;
  r.Importe1 = parte.Importe1;
  r.Importe2 = parte.Importe2;
  r.Devido = (EsPagoCredito(c.FormaPagoVenta) ? parte.Total : 0) +
             (EsPagoCredito(c.FormaPagoVenta1) ? parte.Importe1 : 0) +
             (EsPagoCredito(c.FormaPagoVenta2) ? parte.Importe2 : 0);
  GrabarCabeceraVenta(d.de, d.nucleo.EsSqlServer, r);
  d.arranque.UltimoDocumentoGrabado = documento;
}

std::vector<DocumentoReparto> ReparteLineasEntrada(const std::vector<LineaPedido>& lineas,
                                                   const std::vector<double>& importes,
                                                   double porcentaje, double iva, bool iguales) {
  const std::vector<Centimos> filas = ImportesConDescuento(lineas, porcentaje);
  std::vector<Centimos> columnas;
  for (double importe : importes) columnas.push_back(::ACentimos(importe));
  Centimos bruto = 0;
  for (size_t i = 1; i < lineas.size(); ++i) bruto += ::ACentimos(lineas[i].Precio);
  const std::vector<Centimos> ivas = ::Reparte(::ACentimos(iva), columnas);
  const std::vector<Centimos> descuentos = ::Reparte(bruto - ::Suma(filas), columnas);
  std::vector<Centimos> bases;
  for (size_t j = 0; j < columnas.size(); ++j) bases.push_back(columnas[j] - ivas[j]);
  const std::vector<std::vector<Centimos>> tabla = ::ReparteTabla(filas, bases);
  const int partes = static_cast<int>(columnas.size());
  std::vector<DocumentoReparto> documentos(columnas.size());
  for (size_t j = 0; j < documentos.size(); ++j) {
    documentos[j].Lineas.assign(1, LineaPedido{});
    documentos[j].Importe = ::AEuros(columnas[j]);
    documentos[j].Iva = ::AEuros(ivas[j]);
    documentos[j].Descuento = ::AEuros(descuentos[j]);
  }
  for (size_t i = 1; i < lineas.size(); ++i) {
    const std::vector<Centimos>& fila = tabla[i - 1];
    const int64_t milesimas = ::AMilesimas(lineas[i].Cantidad);
    const std::vector<int64_t> cantidades =
        iguales ? ::ReparteIgual(milesimas, partes) : ::Reparte(milesimas, fila);
    for (size_t j = 0; j < documentos.size(); ++j) {
      LineaPedido l = lineas[i];
      l.Precio = ::AEuros(fila[j]);
      l.Cantidad = ::DeMilesimas(cantidades[j]);
      documentos[j].Lineas.push_back(std::move(l));
    }
  }
  return documentos;
}

namespace {

// Writes every line of LineasMesa with the amount `importes` gives it (one
// for each line from 1 on, discount taken) and, for the document's share
// of a close order (`repartidas`), the quantity it holds.
void GrabaLineasDocumento(const DatosCobro& d, const std::string& documento,
                          const std::vector<Centimos>& importes, bool repartidas) {
  MesaEnCurso& s = d.s;
  const double descuento = s.PorcentajeDescuento();
  const int32_t n = s.LineasMesa.Cuantas();
  for (int32_t i = 1; i <= n; ++i) {
    LineaPedido l = s.LineasMesa.Todas()[i];
    const std::string operador = OperadorDeLinea(d, l);
    if (l.Operador.empty() || l.Operador == "0") l.Operador = operador;
    l.Descripcion = TextoTrasLlave(l.Descripcion);
    LineaVenta r;
    Centimos importe = importes[static_cast<size_t>(i - 1)];
    double unidad = l.Punitario;
    double recargo = 0;
    Centimos recargo_importe = 0;
    if (descuento != 0) {
      unidad = l.Punitario - l.Punitario * (descuento / 100);
      unidad = d.sistema.EsTienda ? RedondeaCantidad(unidad) : RedondeaImporte(unidad);
      if (d.doc.HayRecargoEquivalencia) {
        recargo = RecargoArticulo(d.articulos, l.Codigo);
        // The surcharge is taken on the amount without VAT: the line's own
        // when the document carries its VAT apart, else the base inside it,
        // which then carries the surcharge too.
        if (Numero(s.CuotaIvaTexto()) != 0) {
          recargo_importe = ::CuotaDeBase(importe, recargo);
        } else {
          recargo_importe = ::CuotaDeBase(::BaseDeTotal(importe, l.IvaArticulo), recargo);
          importe += recargo_importe;
          if (l.Cantidad != 0) unidad = ::AEuros(importe) / l.Cantidad;
        }
      }
    }
    r.Cantidad = repartidas ? ::DeMilesimas(::AMilesimas(l.Cantidad)) : RedondeaImporte(l.Cantidad);
    r.Numerico = ::AEuros(importe);
    r.PUnitario = unidad;
    r.codigoarticulo = l.Codigo;
    r.CodigoFamilia = l.CodigoFamilia;
    r.DESCRIPCION = l.Descripcion;
    r.Documento = documento;
    r.Linea = static_cast<double>(i);
    r.Operador = operador;
    r.TipoArticulo = l.TipoArticulo;
    r.IvaArticulo = l.IvaArticulo;
    r.Caja = d.caja;
    r.Recargo = recargo;
    r.RecargoImporte = ::AEuros(recargo_importe);
    GrabarLineaVenta(d.de, d.nucleo.EsSqlServer, r);
    s.LineasMesa.Cambia(i, [&l](LineaPedido& x) { x = l; });
  }
  s.BonoGastado();
}

}  // namespace

void GrabaLineasVenta(const DatosCobro& d, const std::string& documento) {
  GrabaLineasDocumento(
      d, documento, ImportesConDescuento(d.s.LineasMesa.Todas(), d.s.PorcentajeDescuento()), false);
}

void GrabaLineasVentaRepartidas(const DatosCobro& d, const std::string& documento) {
  std::vector<Centimos> importes;
  const std::vector<LineaPedido>& lineas = d.s.LineasMesa.Todas();
  for (size_t i = 1; i < lineas.size(); ++i) importes.push_back(::ACentimos(lineas[i].Precio));
  GrabaLineasDocumento(d, documento, importes, true);
}

void GrabaLineasVentaParcial(const DatosCobro& d, const std::string& documento,
                             const std::vector<LineaPedido>& lineas) {
  MesaEnCurso& s = d.s;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    s.LineaVendidaConOperador(OperadorSinCamarero(d));
    LineaVenta r;
    r.Cantidad = l.Cantidad;
    r.codigoarticulo = l.Codigo;
    r.CodigoFamilia = l.CodigoFamilia;
    r.DESCRIPCION = platform::Left(l.Descripcion, 50);
    r.Documento = documento;
    r.Linea = static_cast<double>(i);
    r.Numerico = l.Precio;
    r.Operador = OperadorDeLinea(d, l);
    r.PUnitario = l.Punitario;
    r.TipoArticulo = l.TipoArticulo;
    r.IvaArticulo = l.IvaArticulo;
    r.Caja = d.caja;
    r.Recargo = l.Recargo;
    r.RecargoImporte = l.RecargoImporte;
    GrabarLineaVenta(d.de, d.nucleo.EsSqlServer, r);
  }
  s.BonoGastado();
}

void cargarimporteenivaparcial(Programa& p, const DatosCobro& d, bool IvaIncluido,
                               const std::vector<LineaPedido>& lineas) {
  const std::vector<LineaPedido> sin_lineas(1);
  // The lines come with the discount already off, in cents.
  CalculaDesgloseIva(p, d.iva.TiposIvaEnMemoria, d.totales.TotalesMesa,
                     lineas.empty() ? sin_lineas : lineas, 0, false, IvaIncluido);
  d.totales.TotalesMesa = SumaTotalesIva(d.iva.TiposIvaEnMemoria, d.doc.HayRecargoEquivalencia);
  d.s.TotalCalculado(d.totales.TotalesMesa.Total);
}
