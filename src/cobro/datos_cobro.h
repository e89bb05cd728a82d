#ifndef ZOV_COBRO_DATOS_COBRO_H_
#define ZOV_COBRO_DATOS_COBRO_H_

#include <string>

#include "cobro/estado_cobro.h"

class DataEnvironment1;
class Programa;
namespace platform {
class Clock;
}  // namespace platform
struct AjustesAspectoVentas;
struct AjustesDocumentos;
struct AjustesDispositivosGlobales;
struct AjustesGlobalesDatos;
struct AjustesImpresion;
struct AjustesPedidos;
struct AjustesSistema;
struct AjustesVenta;
struct ArticulosMemoria;
struct CamarerosMemoria;
struct DocumentoImpresion;
struct EstadoFacturacionCertificada;
struct EstadoNucleo;
struct EstadoPagoTarjetas;
struct FormasPagoMemoria;
struct GruposImpresionMemoria;
struct HorariosMemoria;
struct InterruptoresServicios;
struct SesionVenta;
struct TiposIvaMemoria;
struct TotalesMesaMemoria;
struct VariablesArranque;
struct VentanaPrincipal;

// The bundle a collection road takes at its door (DatosCobroDe), handed
// down its steps: the parts, settings and ports the road works on. It
// holds no program: a step that calls what takes the whole program is
// handed it by its road as a parameter of its own.
struct DatosCobro {
  // The stored commands the steps run (the table's header, its reset, the
  // reservation), on the road's transaction.
  DataEnvironment1& de;
  // The clock the sale's dates and times are read from.
  platform::Clock& reloj;
  // The sales screen: its total key, last-sale caption and diners key.
  VentanaPrincipal& ventana;
  // The current table: its header, lines and totals texts (read and
  // written: operators, customer, diners, TotalTexto, CuotaIvaTexto).
  SesionVenta& s;
  // The collection's state (read and written).
  EstadoCobro& c;
  // The document being printed (written before each print; each print
  // takes a copy of it, documentos/documento_cliente.h).
  DocumentoImpresion& doc;
  // The dialog exchange: TextoMensaje, ValorIntroducido, Cancelado.
  EstadoNucleo& nucleo;
  // The VAT rows of the document and its totals (written by the breakdown).
  TiposIvaMemoria& iva;
  TotalesMesaMemoria& totales;
  // The articles in memory (each one's equivalence surcharge), and the
  // print groups the print copy sums its lines into (written).
  const ArticulosMemoria& articulos;
  GruposImpresionMemoria& grupos;
  // The payment forms (description, print type) and the operators (the
  // document's operator name) in memory.
  const FormasPagoMemoria& formas;
  const CamarerosMemoria& camareros;
  // Whether a time slot gives discounts (HayHorarioDescuentos).
  const HorariosMemoria& horarios;
  // The services switched on: GeneradorQrActivo, CamarasActivas; and the
  // card payment (PagoTarjetasActivo).
  const InterruptoresServicios& servicios;
  const EstadoPagoTarjetas& tarjetas;
  // The code of the last header written (UltimoDocumentoGrabado).
  VariablesArranque& arranque;
  // Settings read: Serie, OperadorDefecto, MesaDefecto, VentasOperaCierre;
  // printers, copies; EsTienda; ImprimeHoraAper,
  // AlbaranPagoContado, SimboloMoneda; CajonAutomaticoActivo; certified
  // invoicing and NumerarAlCobrar.
  const AjustesVenta& venta;
  const AjustesPedidos& pedidos;
  AjustesImpresion& impresion;
  // Whether a cash collection prints its document: ImprimeContado, unless
  // the road was handed its own choice (a list of parked orders asks once).
  bool imprime_contado;
  const AjustesSistema& sistema;
  const AjustesDocumentos& documentos;
  const AjustesDispositivosGlobales& dispositivos;
  const EstadoFacturacionCertificada& fiscal;
  // The screen's look (OrdenaFamilias) and the customer orders' switch
  // (PedidosActivos).
  const AjustesAspectoVentas& aspecto;
  const AjustesGlobalesDatos& globales;
  // The till the sale is recorded on, its header, lines and payments:
  // this station's own (CajaDefecto), or the till that sent a close order.
  std::string caja;
  // A customer order's document is being recorded (a list of parked
  // orders): it goes to no payment device.
  bool documento_de_pedido = false;
  // The room this collection charges (none for a collection of the till):
  // a room charge order's, or the one typed on the payment form.
  CargoHabitacion cargo;
  // Whether a collection through the payment form prints its documents:
  // ImprimeTicket, or the form's print key for the collection that showed
  // it (the setting itself is never written).
  bool imprime_ticket = true;
};

DatosCobro DatosCobroDe(Programa& p);

#endif  // ZOV_COBRO_DATOS_COBRO_H_
