/*
 * Moves customer orders between the orders table and the parked rows, and collects them in lists.
 * ReclamaPedido is the common way back: in one transaction it claims the rows and puts them on the
 * current table, then copies the header values to the session. AparcaPedido is the way in and
 * works on the current table, so callers must make the right table current first. Command3_Click
 * picks the road from the form's answers, and DevuelveUnAparcado parks an order again when it was
 * not collected.
 */
#include "aparcados/pedidos_aparcados.h"

#include <string>
#include <vector>

#include "aparcados/aparca_mesa.h"
#include "aparcados/filas_aparcadas.h"
#include "aparcados/pantalla_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "cobro/cobro_mesa.h"
#include "config/ajustes_locales.h"
#include "config/impresoras_documento.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/cuenta_f1.h"
#include "kitchen/envio_cocina.h"
#include "mainwindow/contadores_aparcados.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/regional_text.h"
#include "platform/screen.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"

namespace {

// These two texts must equal the ones FrmSeleccionPedidoAparcado puts in TextoMensaje; any other
// action with a choice is taken as a collection.
constexpr char kDevuelvePedido[] = "DEVUELVEPEDIDO";
constexpr char kImprimePedido[] = "IMPRIMEPEDIDO";

// Takes parked order `numero` back onto table `mesa` in one transaction,
// the header's operator the order's own; the header values read, or false
// with the message list told when another till took it first.
bool ReclamaPedido(Programa& p, const std::string& numero, CabeceraAparcada& c) {
  SesionVenta& s = p.Parte<SesionVenta>();
  try {
    // Claim and return share the transaction, so an error while the rows go to the table leaves
    // the order parked. The operator is passed from the header just read, because the session
    // still holds the previous one at this point.
    EnTransaccionAparcados(p, [&] {
      platform::Recordset filas = ReclamaAparcado(p, kPedidos, numero);
      c = LeeCabeceraAparcada(filas);
      DevuelveFilasAMesa(p, filas, s.MesaActual(), s.ComensalesMesa(), c.Operador,
                         s.PorcentajeDescuento());
    });
  } catch (const AparcadoAjeno& e) {
    MensajeAparcados(p, e.what());
    return false;
  }
  // The session changes only after the transaction has ended well; an order lost to another till
  // leaves it as it was.
  s.MarcasDeCuenta(c.Impreso, false);
  s.OperadorDeAparcado(c.Operador);
  s.ClienteDeAparcado(c.Clientes);
  // An order parked without a discount leaves the session's current one in force.
  if (c.HayDescuento) s.DescuentoDeAparcado(c.Descuento);
  return true;
}

// The bill of the current table, without the automatic kitchen send, on
// the printers of its type and, when set, once more on ImpresoraPedidos.
void ImprimePedidoDevuelto(Programa& p) {
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  ImprimirPreticket(p, true, ImpresorasDeAjustes(impresion));
  if (platform::Trim(impresion.ImpresoraPedidos).empty()) return;
  // The bill is already out on its normal printers, so a failure of this extra copy is logged and
  // not passed on.
  const bool impreso =
      IgnoraError([&] { ImprimirPreticket(p, true, ImpresorasPedidos(impresion)); });
  if (!impreso) EscribeLog(p, "command3_click copia en la impresora de pedidos no impresa");
}

// The numbers of a list, its empty items left out.
std::vector<std::string> NumerosLista(const std::string& lista) {
  std::vector<std::string> numeros;
  std::string actual;
  // Splits on commas without trimming: "12,,7," gives "12" and "7", since an empty piece is never
  // added and the last piece is added after the loop.
  for (char c : lista) {
    if (c == ',') {
      if (!actual.empty()) numeros.push_back(actual);
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) numeros.push_back(actual);
  return numeros;
}

// Whether the documents of a list print: the question in the message
// dialog; with nobody at the screen they print.
bool ImprimeLista(Programa& p) {
  // Checked before the question, which answers No when nobody is at the screen and would suppress
  // the documents.
  if (p.Pantalla().Unattended()) return true;
  return PreguntaSiNo(p, "¿Desea imprimir los documentos marcados?");
}

}  // namespace

void AparcaPedido(Programa& p, bool ParaLlevar) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EmpiezaAparcar(p);
  try {
    s.QuitaCliente();
    // The discount goes with the parked order, not to the next table.
    s.QuitaDescuento();
    // With no lines nothing is parked, yet the pointer, the timer and the counts are still put
    // right below.
    if (MesaConLineas(s)) {
      // Must come before HoraPreparacion is read into the rules, because it settles the
      // preparation time the parked rows will carry.
      s.PedidoAparcadoConHora();
      ReglasAparcar reglas;
      reglas.Tabla = &kPedidos;
      reglas.MomentoDeAparcar = true;
      reglas.OperadorCabecera = s.OperadorMesa();
      reglas.ParaLlevar = ParaLlevar;
      reglas.Prepago = s.HoraPreparacion();
      EnTransaccionAparcados(
          p, [&] { AparcaLineasMesa(p, s.MesaActual(), reglas); }, true);
    }
    AcabaAparcar(p);
    RefrescaPedidosAparcados(p);
  } catch (const std::exception& e) {
    // The hourglass goes first, before messages are shown. The messages and the reload are
    // guarded, so that a failure in them does not keep AcabaAparcar from turning the timer on
    // again.
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    if (NumeroError(e) == kBorradoPorOtroUsuario) {
      EscribeLog(p, "Solo aparca " + DescripcionError(e));
      IgnoraError([&] { MensajeAparcados(p, kBorradosOtroUsuario); });
    } else {
      EscribeLog(p, "Error al Aparcar pedidos. " + DescripcionError(e));
      IgnoraError([&] { MensajeAparcados(p, "Error al Aparcar pedidos. " + MotivoLlano(e)); });
    }
    IgnoraError([&] { RecargaTrasAparcar(p); });
    AcabaAparcar(p);
  }
}

bool AparcaDesaparcapedido(Programa& p, const std::string& numero) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
  // Set as soon as the claim succeeds, so an error in the later screen work still reports the
  // order as back on the table.
  bool devuelto = false;
  ConRegistro(p, "AparcaDesaparcapedido", [&] {
    s.HazMesaActual(pedidos);
    // A pending order there would mix with the returning one. The kitchen send may leave another
    // table current, hence the second HazMesaActual.
    if (!TavaciaMesa(p, s.MesaActual())) {
      CmdCocina_Click(p);
      s.HazMesaActual(pedidos);
    }
    cambiomesa(p, s.MesaActual());
    CabeceraAparcada c;
    devuelto = ReclamaPedido(p, numero, c);
    if (devuelto) {
      MuestraOperadorMesa(p);
      if (c.HayPrepago) s.HoraDeAparcado(c.Prepago);
    }
    RecargaTrasAparcar(p);
    AcabaAparcar(p);
  });
  return devuelto;
}

void Command3_Click(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string registro = "command3_click";
  n.ValorIntroducido.clear();
  n.TextoMensaje.clear();
  n.ParametroDialogo.clear();
  n.Cancelado = true;
  ConRegistro(p, registro,
              [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kSeleccionPedidoAparcado); });
  // The answers are copied at once: the steps below can put messages in the core state, as
  // MensajeAparcados does with TextoMensaje, and would overwrite the action.
  const std::string eleccion = n.ValorIntroducido;
  const std::string accion = n.TextoMensaje;
  const std::string forma_pago = n.ParametroDialogo;
  const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
  const std::string defecto = p.Parte<AjustesVenta>().MesaDefecto;
  if (accion == kDevuelvePedido) {
    if (!eleccion.empty()) AparcaDesaparcapedido(p, eleccion);
  } else if (accion == kImprimePedido) {
    // Printing and parking again depend on the take-back; without it they would act on whatever
    // the table holds.
    if (!eleccion.empty() && AparcaDesaparcapedido(p, eleccion)) {
      // The bill needs the lines on the table, so it is printed before the order is parked again.
      // Each step is logged on its own, and a failed print still lets the order be parked.
      ConRegistro(p, registro, [&] { ImprimePedidoDevuelto(p); });
      ConRegistro(p, registro,
                  [&] { AparcaPedido(p, p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar); });
      ConRegistro(p, registro, [&] { CierraMesa(p, pedidos); });
      ConRegistro(p, registro, [&] { cambiomesa(p, defecto); });
    }
  } else if (!eleccion.empty()) {
    // Kept from before the collection, because each order taken back replaces the session's
    // operator and the orders table becomes current.
    const std::string operador = s.OperadorMesa();
    const std::string mesa = s.MesaActual();
    ConRegistro(p, registro, [&] {
      s.HazMesaActual(pedidos);
      cambiomesa(p, pedidos);
    });
    ConRegistro(p, registro, [&] { FacturaLosSiguientesTickets(p, eleccion, forma_pago); });
    ConRegistro(p, registro, [&] {
      s.OperadorDeAparcado(operador);
      MuestraOperadorMesa(p);
    });
    ConRegistro(p, registro, [&] { cambiomesa(p, mesa.empty() ? defecto : mesa); });
    // Each order's rows went when it was taken back; deleting the list's
    // numbers again would take an order another till parked since under a
    // freed number.
    ConRegistro(p, registro, [&] { CierraMesa(p, pedidos); });
    ConRegistro(p, registro, [&] { cambiomesa(p, defecto); });
  }
  n.TextoMensaje.clear();
  ConRegistro(p, registro, [&] { RefrescaPedidosAparcados(p); });
}

void FacturaLosSiguientesTickets(Programa& p, const std::string& lista,
                                 const std::string& forma_pago) {
  // Stays true when the question fails, so the documents then print.
  bool imprimir = true;
  ConRegistro(p, "FacturaLosSiguientesTickets", [&] { imprimir = ImprimeLista(p); });
  const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
  for (const std::string& numero : NumerosLista(lista)) {
    // Repeated for each order, since a collection may leave another table current and the order is
    // taken back onto the current one.
    p.Parte<SesionVenta>().HazMesaActual(pedidos);
    DevuelveUnAparcado(p, numero, forma_pago, imprimir);
    // The printer's pause follows the last order too, and one that was not collected: a PausaImp
    // of 500 waits 1500 ms each time.
    if (imprimir) p.Reloj().Sleep(p.Parte<AjustesImpresion>().PausaImp + 1000);
  }
}

void DevuelveUnAparcado(Programa& p, const std::string& numero, const std::string& forma_pago,
                        bool imprimir) {
  SesionVenta& s = p.Parte<SesionVenta>();
  ConRegistro(p, "DevuelveUnAparcado", [&] {
    CabeceraAparcada c;
    // ReclamaPedido has already told the message list; the rest of the list goes on.
    if (!ReclamaPedido(p, numero, c)) return;
    // A delivery note's order is collected on account, itself alone.
    const std::string forma = platform::Left(c.Norden, 1) == "A" ? kFormaPagoCredito : forma_pago;
    s.OperadorActualDeMesa();
    MuestraOperadorMesa(p);
    RecargaTrasAparcar(p);
    // The document of a customer order: no payment device takes it.
    if (CobraMesaContado(p, forma, imprimir, true)) return;
    MensajeAparcados(p, "El pedido aparcado " + numero + " no se ha cobrado: sigue aparcado");
    const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
    // AparcaPedido parks the current table, so the orders table must be current again. The order
    // takes the lowest free number, which need not be the one it had.
    if (s.MesaActual() != pedidos) cambiomesa(p, pedidos);
    AparcaPedido(p, p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar);
  });
}
