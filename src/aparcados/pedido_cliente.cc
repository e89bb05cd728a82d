/*
 * Runs the customer-orders key as a chain of guarded steps, so that one failing step does not stop
 * the following ones. The choice form answers through two channels: Cancelado, ParametroDialogo
 * and ValorIntroducido in the core state, and the customer and discount in the session. A cancel
 * or a No goes through AnulaPedidoCliente; otherwise the order number, customer and discount are
 * written on the orders table, and any fetched lines are entered last, before the operator is
 * chosen.
 */
#include "aparcados/pedido_cliente.h"

#include <string>

#include "aparcados/pantalla_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "fiscal/numeracion_documentos.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/numero_pedido.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional_numbers.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/documento_impresion.h"
#include "tables/comandos_mesa.h"
#include "tables/menu_opciones.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/trae_documentos.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// The first handler serves a lost connection, the second any other error. Stopping the window's
// timer is itself guarded, so a failure there blocks neither the recovery nor the log entry.
TrampaPasos PasosPedidoCliente(Programa& p) {
  return TrampaPasos(
      [&p](const std::exception&) {
        IgnoraError([&] { DetieneTemporizadorVentana(p); });
        RecuperaConexion(p);
      },
      [&p](const std::exception& e) {
        IgnoraError([&] { DetieneTemporizadorVentana(p); });
        EscribeLog(p, "pedidos_click" + DescripcionError(e));
      });
}

void AnulaPedidoCliente(Programa& p, TrampaPasos& paso) {
  SesionVenta& s = p.Parte<SesionVenta>();
  paso([&] {
    p.Nucleo().TextoMensaje = "Se anula Pedido cliente";
    AnotaMensaje(p);
  });
  s.QuitaCliente();
  p.Parte<DocumentoImpresion>().NombreTitularTarjeta.clear();
  paso([&] {
    // Must run before cambiomesa, because it writes to whatever table is current, and that is
    // still the orders table here.
    DE(p).Ejecuta(kCambiaClienteMesa, {Variant("0"), Variant("0"), Variant(s.MesaActual())});
  });
  paso([&] { cambiomesa(p, p.Parte<AjustesVenta>().MesaDefecto); });
}

}  // namespace

void PedidoCliente(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();
  const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
  TrampaPasos paso = PasosPedidoCliente(p);
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  if (paso.Si([&] {
        return s.MesaActual() == pedidos && p.Parte<AjustesGlobalesDatos>().PedidosActivos;
      })) {
    paso([&] { CmdCocina_Click(p); });
  }
  paso([&] { cambiomesa(p, pedidos); });
  // Starts as cancelled, so a form that fails to open or is closed without an answer annuls the
  // order.
  n.Cancelado = true;
  n.ValorIntroducido.clear();
  n.ParametroDialogo.clear();
  paso([&] { p.Parte<AnfitrionDialogos>().MuestraModal(kSeleccionCliente); });
  if (n.Cancelado) {
    AnulaPedidoCliente(p, paso);
    paso([&] { p.Bucle().DoEvents(); });
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    return;
  }
  // Copied before the question is asked, since dialogs share these core fields.
  const std::string parametro = n.ParametroDialogo;
  const std::string valor = n.ValorIntroducido;
  // Stays false when the question itself fails, which then counts as a No.
  bool correcto = false;
  paso([&] { correcto = PreguntaSiNo(p, "¿Es correcto el Cliente ?"); });
  if (!correcto) {
    AnulaPedidoCliente(p, paso);
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    return;
  }
  paso([&] {
    if (!platform::IsNumeric(s.TotalTexto()) || s.PorcentajeDescuento() == 0) return;
    const double total = platform::CDbl(s.TotalTexto());
    // Works out to the discount amount: a total of 50 with 10 percent gives 50 - (50 - 5) = 5.
    s.DescuentoCalculado(total - (total - total * s.PorcentajeDescuento() / 100));
  });
  paso([&] {
    // A table that already has an order number keeps it, also when this step is run again after a
    // recovered connection.
    if (platform::Val(DameNumeroPedidoMesa(p, s.MesaActual())) != 0) return;
    const std::string numero = AsignarNumeroPedido(p);
    if (numero.empty()) return;
    // The counter is stored before the number goes on the table; an error here ends the step, so
    // the table never carries a number that was not stored.
    GrabaSiguienteCodigo(p, numero, "PD");
    DE(p).Ejecuta(kMetePedidoEnMesa, {Variant(numero), Variant(s.MesaActual())});
  });
  paso([&] {
    DE(p).Ejecuta(kCambiaClienteMesa,
                  {Variant(s.ClienteMesa()), Variant(NumeroSql(p, s.PorcentajeDescuento())),
                   Variant(s.MesaActual())});
  });
  // The form sets both values together, and only when the customer's last order was asked for.
  if (parametro == kOpcionTraerDatos && !valor.empty()) paso([&] { TraeLineasMarcadas(p); });
  paso([&] { CmdOperador_click(p); });
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
}
