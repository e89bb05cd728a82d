/*
 * Moves sales lines between the current table and the Aparcados rows shared by the tills, either
 * from the ticket key or as a side effect of changing operator. Parking and bringing back each run
 * inside EnTransaccionAparcados, and the outcome is then written to the shared SesionVenta, from
 * which the table, grid and cursor are reloaded. EmpiezaAparcar and AcabaAparcar bracket the work,
 * so a path that leaves between them must call the latter itself. Failures in the parking and
 * recovery entry points end in two handlers that log, tell the operator, reload and close the
 * bracket; CambiaOperadorAparcando has no handler of its own.
 */
#include "aparcados/tickets_aparcados.h"

#include <string>

#include "aparcados/aparca_mesa.h"
#include "aparcados/filas_aparcadas.h"
#include "aparcados/pantalla_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/envio_cocina.h"
#include "mainwindow/contadores_aparcados.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "platform/variant.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/plano_mesas.h"

namespace {

// The rows of Aparcados of every till.
int64_t FilasTickets(Programa& p) {
  // Counts rows, not tickets, so a ticket of several rows counts several times; callers may only
  // compare the result with zero.
  platform::Recordset rs = DE(p).Connection1().Execute("SELECT COUNT(*) AS Filas FROM Aparcados");
  return rs.Eof() || rs["Filas"].IsNull() ? 0 : static_cast<int64_t>(rs["Filas"].AsDouble());
}

// Brings parked ticket `numero` back into the current table in one
// transaction; false, with the message list told, when another till took it
// first.
bool TraeTicketAparcado(Programa& p, const std::string& numero) {
  SesionVenta& s = p.Parte<SesionVenta>();
  // Filled inside the transaction but declared outside it, so that the session's marks and
  // customer are set only once the transaction has returned. When the claim fails they keep their
  // previous values.
  CabeceraAparcada c;
  try {
    EnTransaccionAparcados(p, [&] {
      platform::Recordset filas = ReclamaAparcado(p, kTickets, numero);
      c = DevuelveFilasAMesa(p, filas, s.MesaActual(), s.ComensalesMesa(), s.OperadorMesa(),
                             s.PorcentajeDescuento());
    });
  } catch (const AparcadoAjeno& e) {
    MensajeAparcados(p, e.what());
    return false;
  }
  s.MarcasDeCuenta(c.ImpresoUltima, false);
  s.ClienteDeAparcado(c.Clientes);
  if (p.Parte<AjustesModosTrabajo>().CambiaOperAbre) MuestraOperadorMesa(p);
  return true;
}

// Closes a failed Command5_Click. The message and the reload are wrapped separately, so that an
// error in one does not keep the other, or AcabaAparcar, from running. The log receives
// DescripcionError while the operator sees MotivoLlano.
void ParkingTicketFallido(Programa& p, const std::exception& e) {
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  if (NumeroError(e) == kBorradoPorOtroUsuario) {
    EscribeLog(p, std::string("command5_click5") + kBorradosOtroUsuario);
    IgnoraError([&] { MensajeAparcados(p, kBorradosOtroUsuario); });
    IgnoraError([&] { RecargaTrasAparcar(p); });
    AcabaAparcar(p);
    return;
  }
  EscribeLog(p, "Error al Aparcar . " + DescripcionError(e));
  IgnoraError([&] { MensajeAparcados(p, "Error al Aparcar . " + MotivoLlano(e)); });
  IgnoraError([&] { RecargaTrasAparcar(p); });
  AcabaAparcar(p);
}

// The table read again as the operator parking leaves it for its caller.
void RecargaMesaOperador(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  AbrirMesa(p, s.MesaActual());
  CargarMesa(p, s.MesaActual());
  Cargagrid(p);
  s.CursorTrasUltima();
  Colocacursor(p);
}

// The end of an operator parking: the count, and Command3 as Label4 shows.
void MuestraContadorOperador(Programa& p) {
  // The count must be refreshed first, because Command3 is enabled from the caption of Label4.
  RefrescaTicketsAparcados(p);
  if (!p.Parte<VentanaPrincipal>().Existe()) return;
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  frm.Command3.SetEnabled(!frm.Label4.Caption().empty());
}

// Shared by parking and recovery; otro is the prefix that tells them apart in the log and on
// screen. It is left out when the rows were deleted by another user, where the fixed text stands
// alone.
void OperadorFallido(Programa& p, const std::exception& e, const std::string& otro) {
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  const bool ajeno = NumeroError(e) == kBorradoPorOtroUsuario;
  EscribeLog(p, ajeno ? kBorradosOtroUsuario : otro + DescripcionError(e));
  IgnoraError([&] { MensajeAparcados(p, ajeno ? kBorradosOtroUsuario : otro + MotivoLlano(e)); });
  IgnoraError([&] { RecargaTrasAparcar(p); });
  AcabaAparcar(p);
}

}  // namespace

void Command5_Click(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  if (s.MesaActual() == p.Parte<AjustesPedidos>().PedidosMesa &&
      p.Parte<AjustesGlobalesDatos>().PedidosActivos) {
    CmdCocina_Click(p);
    return;
  }
  if (p.Parte<VentanaPrincipal>().Existe()) {
    if (auto* teclas = p.Parte<VentanaPrincipal>().Frm().Handler<TeclasVentana>()) {
      teclas->ReiniciaInactividad();
    }
  }
  // Must stay ahead of EmpiezaAparcar: returning here leaves nothing to close.
  if (GuardiaOperador(p)) return;
  EmpiezaAparcar(p);
  try {
    Autococina(p);
    s.QuitaCliente();
    // Taken before parking, so the ticket parked by this same press is not counted. With 0 rows
    // before and three lines parked now, the value stays 0 and the list is not offered just to
    // show that ticket.
    const int64_t aparcadas_antes = FilasTickets(p);
    if (MesaConLineas(s)) {
      if (s.MesaActual() != venta.MesaDefecto) {
        MensajeAparcados(p, "Solo se puede aparcar tickets en la mesa por defecto");
        AcabaAparcar(p);
        return;
      }
      ReglasAparcar reglas;
      reglas.Tabla = &kTickets;
      reglas.ImpresoDeLinea = true;
      reglas.OperadorCabecera = venta.OperadorDefecto;
      EnTransaccionAparcados(
          p, [&] { AparcaLineasMesa(p, s.MesaActual(), reglas); }, true);
      s.CursorAparcado();
    } else if (aparcadas_antes == 0) {
      p.Pantalla().SetMousePointer(platform::kPointerDefault);
      MensajeAparcados(p, "No hay ninguna ticket o factura aparcada");
      RefrescaTicketsAparcados(p);
      AcabaAparcar(p);
      return;
    }
    s.MesaAparcada();
    // Reached with zero only after lines were parked, since an empty table with nothing parked has
    // already returned above.
    if (aparcadas_antes == 0) {
      CargarMesa(p, s.MesaActual());
      Cargagrid(p);
      s.CursorTrasUltima();
      Colocacursor(p);
      RefrescaTicketsAparcados(p);
      AcabaAparcar(p);
      if (!venta.OperadorGrafico) CmdOperador_click(p);
      return;
    }
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    EstadoNucleo& n = p.Nucleo();
    // Preset to cancelled with no number, so a dialog that sets neither leaves nothing chosen.
    n.Cancelado = true;
    n.ValorIntroducido.clear();
    p.Parte<AnfitrionDialogos>().MuestraModal(kSeleccionAparcado);
    p.Pantalla().SetMousePointer(platform::kPointerHourglass);
    const std::string elegido = n.ValorIntroducido;
    // The result is not needed: the table is reloaded whether the ticket came back, another till
    // had it or nothing was chosen.
    if (!elegido.empty() && !n.Cancelado) TraeTicketAparcado(p, elegido);
    RecargaTrasAparcar(p);
    AcabaAparcar(p);
    RefrescaTicketsAparcados(p);
  } catch (const std::exception& e) {
    ParkingTicketFallido(p, e);
  }
}

bool EsTicketDelOperador(Programa& p, const std::string& operador) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  // Index 0 is not counted as a line, so a size of 1 means an empty table. With size 3, the lines
  // examined are 1 and 2.
  if (s.LineasMesa.size() <= 1) return true;
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    if (s.LineasMesa[i].Operador == operador) return true;
  }
  return false;
}

void AparcaPedidoOperador(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EmpiezaAparcar(p);
  try {
    s.AparcadoSinCliente();
    if (MesaConLineas(s)) {
      ReglasAparcar reglas;
      reglas.Tabla = &kTickets;
      reglas.OperadorCabecera = s.OperadorMesa();
      EnTransaccionAparcados(
          p, [&] { AparcaLineasMesa(p, s.MesaActual(), reglas); }, true);
      s.CursorAparcado();
    }
    AcabaAparcar(p);
    MuestraContadorOperador(p);
  } catch (const std::exception& e) {
    OperadorFallido(p, e, "Error al Aparcar pedidos. ");
  }
}

std::string DameAparcadoOperador(Programa& p, const std::string& operador) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT aparcado FROM Aparcados WHERE Operador = ?", {platform::Variant(operador)});
  // No row and a null number both give an empty text, which RecuperaPedidoOperador takes as having
  // no parked order.
  return rs.Eof() || rs["aparcado"].IsNull() ? std::string() : rs["aparcado"].AsText();
}

void RecuperaPedidoOperador(Programa& p, const std::string& operador) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  try {
    n.ValorIntroducido = DameAparcadoOperador(p, operador);
    if (n.ValorIntroducido.empty()) {
      s.OperadorActualDeMesa();
      // Stores the operator in the table's record too, after the session has been changed.
      DE(p).Ejecuta(kModificaOperadorMesas,
                    {platform::Variant(s.OperadorMesa()), platform::Variant(s.MesaActual())});
    } else if (TraeTicketAparcado(p, n.ValorIntroducido)) {
      RecargaTrasAparcar(p);
    }
    // ValorIntroducido is shared with the dialogs, so the ticket number is cleared here and again
    // on failure, lest a later reader take it as an answer.
    n.ValorIntroducido.clear();
    AcabaAparcar(p);
    MuestraContadorOperador(p);
  } catch (const std::exception& e) {
    n.ValorIntroducido.clear();
    OperadorFallido(p, e, "Error al Aparcar . ");
  }
}

bool CambiaOperadorAparcando(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  const AjustesModosTrabajo& modos = p.Parte<AjustesModosTrabajo>();
  EstadoTemporizadores& temporizadores = p.Parte<EstadoTemporizadores>();
  temporizadores.ContadorInactividad = 0;
  // Reads OperadorMesa when called, so it must run after CmdOperador_click. If all lines are by
  // operator 3 and 5 is identified, the order is parked; one line by 5 is enough to keep it.
  const auto aparca_si_ajeno = [&] {
    if (modos.ParkingAuto && s.MesaActual() == venta.MesaDefecto &&
        !EsTicketDelOperador(p, s.OperadorMesa())) {
      AparcaPedidoOperador(p);
      // Needed because a successful AparcaPedidoOperador leaves the reload to its caller.
      RecargaMesaOperador(p);
    }
  };
  if (p.Parte<AjustesSistema>().EsTienda) {
    CmdOperador_click(p);
    if (modos.TiendaOperMesa) {
      // Operator 7 gets table 1007.
      s.HazMesaActual("100" + s.OperadorMesa());
      RecargaMesaOperador(p);
    }
    return true;
  }
  if (s.MesaActual() == venta.MesaDefecto && venta.MesaDefectoBarra) {
    CmdOperador_click(p);
    aparca_si_ajeno();
    return true;
  }
  CmdOperador_click(p);
  // On these tables the operator changes but nothing is parked.
  for (const char* pedidos : {"996", "997", "998", "999"}) {
    if (s.MesaActual() == pedidos) return true;
  }
  // Without an operator no line with a named one would match, and the order would be parked for
  // nobody.
  if (s.OperadorMesa().empty()) return true;
  // The counter was zeroed on entry, so it exceeds 4 only if it advanced while the operator was
  // being identified. This way out skips the parking.
  if (venta.CobrarPlaning && temporizadores.ContadorInactividad > 4) {
    CmdPlaning_Click(p);
    return true;
  }
  aparca_si_ajeno();
  return true;
}
