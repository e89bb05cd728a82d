#include "kitchen/envio_cocina.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/impresoras_documento.h"
#include "config/parametros_locales_pedidos.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/numeracion_documentos.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/despacho_cocina.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/estado_envio.h"
#include "kitchen/numero_pedido.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/para_llevar.h"
#include "startup/servicios_apagado.h"
#include "tables/cierre_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/plano_mesas.h"
#include "tables/tiempo_mesa.h"

namespace {

constexpr char kPreguntaParaLlevar[] = "¿Pedido Para LLEVAR?";
constexpr int32_t kSegundosParaLlevar = 99;
constexpr int32_t kIntervaloConfirmacionMs = 250;
// No send of the sales screen is a re-send: its slips never carry the
// "REENVIO para " title, which the slips keep for one that is.
constexpr bool kReenvioCocina = false;

// "¿Pedido Para LLEVAR?": the answer becomes EstePedidoParaLlevar (a
// question that fails leaves the last answer).
void PreguntaParaLlevar(Programa& p) {
  const bool respuesta = PreguntaSiNoTemporizada(p, kPreguntaParaLlevar, kSegundosParaLlevar);
  p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = respuesta;
}

// "1 Ensalada" for each line, joined by ", ".
std::string Unidades(const std::vector<LineaPedido>& lineas) {
  std::string texto;
  for (const LineaPedido& l : lineas) {
    texto += (texto.empty() ? "" : ", ") + platform::CStr(l.Cantidad) + " " + l.Descripcion;
  }
  return texto;
}

// What the send did, on the message list: the lines it sent, and those it
// could not, each with its reason.
// A failure of the list loses only the entry.
void ListaResumen(Programa& p, const ResumenEnvio& r) {
  if (!r.enviadas.empty()) {
    IgnoraError([&] { ListaMensaje(p, "Mesa " + r.mesa + ": enviado " + Unidades(r.enviadas)); });
  }
  if (r.no_enviadas.empty()) return;
  std::string texto = "Mesa " + r.mesa + ": no enviado ";
  for (size_t i = 0; i < r.no_enviadas.size(); ++i) {
    const auto& [linea, motivo] = r.no_enviadas[i];
    texto += std::string(i == 0 ? "" : ", ") + platform::CStr(linea.Cantidad) + " " +
             linea.Descripcion + " (" + TextoMotivo(motivo) + ")";
  }
  IgnoraError([&] { ListaMensaje(p, texto); });
}

// The same for the waiter at the screen, when the kitchen did not get
// something the waiter saw and no other send takes it, or the send failed.
void AvisaResumen(Programa& p, const ResumenEnvio& r) {
  if (!DebeSaberlo(r)) return;
  const std::string cr = kCR;
  std::string texto = "Mesa " + r.mesa + ": no se ha enviado todo a cocina";
  if (!r.fallo.empty()) texto += cr + r.fallo + ". Lo que no quedó enviado irá en el próximo envío";
  for (const auto& [linea, motivo] : r.no_enviadas) {
    texto +=
        cr + platform::CStr(linea.Cantidad) + " " + linea.Descripcion + ": " + TextoMotivo(motivo);
  }
  if (!r.enviadas.empty()) texto += cr + "Enviado: " + Unidades(r.enviadas);
  IgnoraError([&] { MsgBox(p, texto, vbOKOnly); });
}

// `puertos`: the port variant (see the header for how the two differ);
// `forzado`: the kitchen key's send of the customer-orders table, which
// offers the take-away whatever ActivarParaLlevar says.
// `s` the table sent: the screen's (SesionVenta), or a table at work of no
// screen, whose send touches nothing of the screen: no operator key, no
// question, no timer, key or table change there, and no reload: its lines
// are those its road loaded (a close order's, with the order's
// quantities), which the send must not widen to the whole table.
// `vistas`: the unsent lines the send reports about (SinEnviarVistas), as
// the screen showed them when the key was pressed; those of `s` when
// null.
ResumenEnvio MandaProductos(Programa& p, MesaEnCurso& s, bool Silencioso, bool puertos,
                            bool forzado, const std::vector<LineaPedido>* vistas = nullptr) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  const bool pantalla = EsMesaDePantalla(p, s);
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  const bool activar = forzado || venta.ActivarParaLlevar;
  const std::string pedidos = p.Parte<AjustesPedidos>().PedidosMesa;
  const std::vector<LineaPedido> vistas_ahora = vistas ? *vistas : SinEnviarVistas(s);
  ResumenEnvio resumen;
  resumen.mesa = s.MesaActual();
  FrmVentasTactilSuper* frm = nullptr;
  try {
    if (pantalla && GuardiaOperador(p)) return resumen;
    if (pantalla && (puertos ? activar
                             : !envio.ParaLlevarPreguntado && s.MesaActual() != pedidos &&
                                   activar && HayAlgoNuevoEnLaComanda(s.LineasMesa))) {
      PreguntaParaLlevar(p);
    }
    // Every route of the send prints the take-away as it stands now; a
    // table of no screen was asked nothing here.
    const ParaLlevarEnvio llevar{activar,
                                 pantalla && p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar};
    frm = pantalla ? &p.Parte<VentanaPrincipal>().Frm() : nullptr;
    if (frm && !puertos) {
      frm->TimerMensajeCocina.SetInterval(kIntervaloConfirmacionMs);
      frm->TimerMensajeCocina.SetEnabled(true);
    }
    if (frm) {
      if (TeclasVentana* teclas = frm->Handler<TeclasVentana>()) {
        teclas->MuestraBotonTotal(false);
      }
    }
    NumeroPedidoMesa(p, s.MesaActual());
    // The screen's send prints the lines the store holds, not the screen's
    // copy: another terminal's lines go with it, and none is marked
    // unprinted.
    if (pantalla) RecargaSiCambiada(p, s);

    if (s.LineasMesa.size() <= 1) {
      // Nothing went: the confirmation would say otherwise.
      if (frm && !puertos) frm->TimerMensajeCocina.SetEnabled(false);
      for (const LineaPedido& l : vistas_ahora) {
        resumen.no_enviadas.emplace_back(l, MotivoNoEnviada::kQuitada);
      }
      ListaResumen(p, resumen);
      CierraMesa(p, s, s.MesaActual());
      if (!frm) return resumen;
      frm->TmrTarifa.SetEnabled(true);
      cambiomesa(p, venta.MesaDefecto);
      Timer1_Timer(p);
      p.Pantalla().SetMousePointer(platform::kPointerDefault);
      return resumen;
    }

    EmpiezaEntregas(p);
    const int64_t fallos_antes = envio.FallosImpresion;
    {
      // Two tills sending the table at once print each line once: the
      // routes print the send's own table, without the lines another till
      // holds.
      MesaEnCurso del_envio = LineasDelEnvio(p, s);
      if (puertos) {
        DespacharImpresorasCocinaPuertos(p, del_envio, llevar);
      } else {
        DespacharImpresorasCocina(p, del_envio, llevar, kReenvioCocina);
      }
    }
    MarcaEntregadas(p, s);
    resumen = ResumeEnvio(p, s.MesaActual(), vistas_ahora);
    // The screen shows the table as the store holds it after the send: the
    // lines another terminal took off meanwhile go, its new ones come.
    if (pantalla) RecargaSiCambiada(p, s);
    // A route that failed has said so on the message list; the confirmation
    // would tell the waiter the opposite.
    const bool sin_fallos = envio.FallosImpresion == fallos_antes && !HayNoEntregadas(p);
    if (frm && !puertos && !sin_fallos) frm->TimerMensajeCocina.SetEnabled(false);
    ListaResumen(p, resumen);
    if (puertos && !Silencioso && sin_fallos) {
      p.Nucleo().TextoMensaje = "Productos en su lugar de Preparación";
      AnotaMensaje(p);
    }

    if (pantalla && p.Parte<AjustesGlobalesDatos>().PedidosActivos && EsMesaPedidos(p)) {
      const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
      if (llevar.Llevar && !platform::Trim(impresion.ImpresoraPedidos).empty()) {
        p.Parte<PuertoDocumentos>().ImprimirPreticket(true, ImpresorasPedidos(impresion));
      }
      p.Parte<PuertoAparcados>().AparcaPedido(llevar.Llevar);
      CierraMesa(p, pedidos);
      if (!puertos || !venta.CobrarPlaning ||
          (s.MesaActual() == venta.MesaDefecto && venta.MesaDefectoBarra)) {
        cambiomesa(p, venta.MesaDefecto);
      } else {
        CmdPlaning_Click(p);
      }
    }

    if (!puertos) envio.ParaLlevarPreguntado = false;
  } catch (const std::exception& e) {
    // The claims left behind age and are taken by the next send.
    envio.LineasTomadas.clear();
    envio.LineasAjenas.clear();
    // Whatever the timer would confirm, the send did not finish.
    if (frm && !puertos) IgnoraError([&] { frm->TimerMensajeCocina.SetEnabled(false); });
    // The waiter is told what happened in plain words; the error's own text
    // is for the log.
    resumen.fallo = MotivoLlano(e);
    IgnoraError([&] {
      p.Nucleo().TextoMensaje = "Error al mandar productos cocina\rMesa " + resumen.mesa + ": " +
                                resumen.fallo + ". Lo que no quedó enviado irá en el próximo envío";
      AgregaMensajeLista(p);
    });
    EscribeLog(p, "Error al mandar productos a cocina" + DescripcionError(e));
  }
  return resumen;
}

void TablaVaciadaFuera(Programa& p, SesionVenta& s, const std::vector<LineaPedido>& vistas) {
  // The store holds no line of the table: lines the screen still shows
  // were taken off it by another terminal. Nothing is sent; the screen
  // shows the table as it is and says why.
  if (vistas.empty()) return;
  ResumenEnvio resumen;
  resumen.mesa = s.MesaActual();
  for (const LineaPedido& l : vistas)
    resumen.no_enviadas.emplace_back(l, MotivoNoEnviada::kQuitada);
  ConRegistro(p, "EnviarPedidoCocina", [&] { RecargaSiCambiada(p, s); });
  ListaResumen(p, resumen);
  AvisaResumen(p, resumen);
}

ResumenEnvio EnviaMesa(Programa& p, SesionVenta& s, const std::vector<LineaPedido>& vistas) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  envio.ParaLlevarPreguntado = false;
  // The customer-orders table's send offers the take-away, whatever the
  // setting: the send is told so, the setting stays as it is.
  const bool forzado = s.MesaActual() == p.Parte<AjustesPedidos>().PedidosMesa;
  // Whatever fails on the way, the send goes on.
  ConRegistro(p, "EnviarPedidoCocina", [&] {
    if (forzado) {
      PreguntaParaLlevar(p);
      envio.ParaLlevarPreguntado = true;
    }
  });
  ConRegistro(p, "EnviarPedidoCocina", [&] { NumeroPedidoMesa(p); });
  ConRegistro(p, "EnviarPedidoCocina", [&] {
    if (p.Parte<AjustesGlobalesDatos>().PedidosActivos && EsMesaPedidos(p)) {
      p.Parte<PuertoDocumentos>().ImprimirPreticket(
          true, ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
    }
  });
  ConRegistro(p, "EnviarPedidoCocina", [&] {
    if (p.Parte<InterruptoresServicios>().CamarasActivas) {
      EnviaEventoCamaras(p, kEventoTextoLibre, "0", "0", "0", "0", "Envio Preparacion", "0", "0",
                         "0", "0", "0");
    }
  });
  const ResumenEnvio resumen =
      MandaProductos(p, s, false, p.Parte<AjustesFijadosAlLeer>().CocinaMultDoc, forzado, &vistas);
  MarcaGridEnviado(p);
  return resumen;
}

}  // namespace

void NumeroPedidoMesa(Programa& p) { NumeroPedidoMesa(p, p.Parte<SesionVenta>().MesaActual()); }

void NumeroPedidoMesa(Programa& p, const std::string& mesa) {
  if (platform::Val(DameNumeroPedidoMesa(p, mesa)) != 0) return;
  const std::string numero = AsignarNumeroPedido(p);
  // A failed number stores nothing: an empty counter or NPedido would
  // restart the kitchen's numbering, and the slips simply go without one.
  if (numero.empty()) return;
  GrabaSiguienteCodigo(p, numero, "PD");
  DE(p).Ejecuta(kMetePedidoEnMesa, {numero, mesa});
}

void CmdCocina_Click(Programa& p) { EnviarPedidoCocina(p); }

void EnviarPedidoCocina(Programa& p) {
  // A guarded key: with the operator's key sequence typed it runs the
  // operator key and nothing else (no number, no question, no painting).
  bool guardia = false;
  if (!ConRegistro(p, "EnviarPedidoCocina", [&] { guardia = GuardiaOperador(p); }) || guardia) {
    return;
  }
  SesionVenta& s = p.Parte<SesionVenta>();
  // What the waiter sees unsent now is what the send reports about, before
  // any load of the table changes it.
  const std::vector<LineaPedido> vistas = SinEnviarVistas(s);
  if (TavaciaMesa(p, s.MesaActual())) {
    TablaVaciadaFuera(p, s, vistas);
    return;
  }
  AvisaResumen(p, EnviaMesa(p, s, vistas));
}

void MandarProductosCocina(Programa& p, bool Silencioso) {
  MandaProductos(p, p.Parte<SesionVenta>(), Silencioso, false, false);
}

void MandarProductosCocinaPuertos(Programa& p, bool Silencioso) {
  MandaProductos(p, p.Parte<SesionVenta>(), Silencioso, true, false);
}

void Autococina(Programa& p) { Autococina(p, p.Parte<SesionVenta>()); }

void Autococina(Programa& p, MesaEnCurso& s) {
  AjustesCocinaEstacion& cocina = p.Parte<AjustesCocinaEstacion>();
  // The switch is left as the automatic send sets it for the next table;
  // what this table's send goes by is worked out here and steers nothing
  // else.
  cocina.CocinaAutoActual = cocina.CocinaAuto;
  try {
    const bool en_vigor = p.Parte<AjustesImpresion>().CocinaCodBarras ||
                          (s.MesaActual() == p.Parte<AjustesVenta>().MesaDefecto
                               ? cocina.CocinaAuto && cocina.CocinaAutoBarra
                               : cocina.CocinaAuto);
    if (en_vigor && HayAlgoNuevoEnLaComanda(s.LineasMesa)) {
      MandaProductos(p, s, true, p.Parte<AjustesFijadosAlLeer>().CocinaMultDoc, false);
    }
  } catch (const std::exception&) {
    EscribeLog(p, "Error Envio Autococina");
  }
}

void MarcaGridEnviado(Programa& p) {
  ConRegistro(p, "MarcaGridEnviado", [&] {
    platform::FlexGrid& rejilla = p.Parte<VentanaPrincipal>().Frm().Prueba;
    const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
    for (int32_t fila = 1; fila < rejilla.Rows(); ++fila) {
      // Row n shows line n: a line the send could not deliver keeps the
      // colour of an unsent one.
      const auto n = static_cast<size_t>(fila);
      if (n < lineas.size() && !lineas[n].Cocina) continue;
      rejilla.SetCol(1);
      rejilla.SetRow(fila);
      rejilla.SetCellForeColor(kColorEnviadaCocina);
    }
  });
}
