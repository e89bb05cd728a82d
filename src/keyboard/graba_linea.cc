#include "keyboard/graba_linea.h"

#include <cmath>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/compactacion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/linea_grid.h"
#include "keyboard/rejilla_lineas.h"
#include "keyboard/tarjeta_cliente.h"
#include "mainwindow/balanza.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "mainwindow/visor_cliente.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/tarifas.h"
#include "startup/inicio_estado.h"
#include "startup/servicios_apagado.h"
#include "tables/carga_mesa.h"
#include "tables/contadores_apertura.h"

namespace {

using platform::Variant;

// The grid row from which the new line's row becomes the first one shown.
constexpr int32_t kPrimeraFilaDesplazada = 10;
constexpr int16_t kAnchoLineaVisor = kCaracteresVisorCliente / 2;

// Runs one step against the store; a lost connection is recovered and the
// step run again, any other error reaches the caller.
template <class F>
auto ConReconexion(Programa& p, FrmVentasTactilSuper& frm, F&& paso) {
  for (;;) {
    try {
      return paso();
    } catch (const std::exception& e) {
      if (frm.fpBtn4.Visible()) {
        if (TeclasVentana* teclas = frm.Handler<TeclasVentana>()) teclas->fpBtn4_Click();
      }
      if (!EsConexionPerdida(e)) throw;
      ComprobarBloqueoServidor(p, p.Parte<RutasYNombreBase>().RutaServidor);
      RecuperaConexion(p);
    }
  }
}

int16_t Largo(const std::string& texto) { return static_cast<int16_t>(platform::Len(texto)); }

// The two display lines of the line: quantity, price, amount and the new
// total above, the description right-aligned below.
std::string TextoVisorLinea(Programa& p, FrmVentasTactilSuper& frm, double cantidad,
                            double punitario, const std::string& descripcion) {
  const std::string& texto_cantidad = frm.txtCantidad.Text();
  const std::string cabeza =
      cantidad != 1 ? texto_cantidad + "x" + frm.txtPrecio.Text() + "=" : texto_cantidad + "=";
  const std::string importe = FormatoImporte(cantidad * punitario);
  const std::string total = TextoImporte(
      p, platform::CStr(platform::CDbl(importe) + platform::CDbl(frm.LblTotal.Caption())));
  const std::string arriba =
      cabeza + importe +
      RepiteTextoVisor(" ", static_cast<int16_t>(kAnchoLineaVisor -
                                                 (Largo(cabeza) + Largo(importe) + Largo(total)))) +
      total;
  const std::string abajo =
      Largo(descripcion) > kAnchoLineaVisor
          ? platform::Left(descripcion, kAnchoLineaVisor)
          : RepiteTextoVisor(" ", static_cast<int16_t>(kAnchoLineaVisor - Largo(descripcion))) +
                descripcion;
  // The display's writer converts the accented letters for the display.
  return arriba + abajo;
}

// A line no till holds is never recorded: a quantity, unit price or amount
// beyond the bound, or one that takes the table's total beyond it, refuses
// the entry on the message list and in the daily log, naming the article,
// and abandons it (borrarlinea). True when it was refused. Texts that are
// no number are left to the recording, which reports them.
bool RechazaEntradaFueraDeLimites(Programa& p, FrmVentasTactilSuper& frm) {
  const std::string texto_cantidad = frm.txtCantidad.Text();
  const std::string texto_precio = frm.txtPrecio.Text();
  if (!platform::IsNumeric(texto_cantidad) || !platform::IsNumeric(texto_precio)) return false;
  const SesionVenta& sesion = p.Parte<SesionVenta>();
  const double cantidad = platform::CDbl(texto_cantidad);
  const double punitario = platform::CDbl(texto_precio);
  const std::string& mensaje = p.Nucleo().TextoMensaje;
  const double precio = sesion.TipoArticuloActual() == "H" && platform::IsNumeric(mensaje)
                            ? platform::CDbl(mensaje)
                            : cantidad * punitario;
  std::string motivo = MotivoLinea(cantidad, punitario, precio);
  if (motivo.empty()) {
    double total = precio;
    for (size_t i = 1; i < sesion.LineasMesa.size(); ++i) total += sesion.LineasMesa[i].Precio;
    motivo = MotivoImporte("Total de la mesa", total);
  }
  if (motivo.empty()) return false;
  const std::string aviso = "No se graba " + frm.TxtDescripcion.Caption() + ": " + motivo;
  EscribeLog(p, aviso);
  IgnoraError([&] { Avisa(p, aviso); });
  borrarlinea(p);
  return true;
}

// The recording itself; its errors reach GrabaLineaMesa's handler.
void Graba(Programa& p, FrmVentasTactilSuper& frm, bool texto_libre) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  p.Parte<TarifaVigente>().PrecioTarifaActual.clear();
  p.Parte<TarifaVigente>().ErrorPrecio.clear();
  const std::string descripcion = frm.TxtDescripcion.Caption();
  const std::string codigo = frm.TxtCodigo.Text();
  const std::string texto_cantidad = frm.txtCantidad.Text();
  const std::string texto_precio = frm.txtPrecio.Text();
  const std::string tipo = sesion.TipoArticuloActual();
  // A free text typed for a "VARIOS" article is what the waiter wrote, never
  // an invitation.
  const bool invitacion = !texto_libre && EsInvitacion(p, descripcion);
  if (tipo == "E") {
    const bool recarga =
        RecargaTarjetaCliente(p, platform::CDbl(texto_precio), sesion.FamiliaActual());
    if (!recarga) {
      frm.txtCantidad.SetText("1");
      frm.txtPrecio.SetText("0");
      frm.TxtCodigo.SetText("");
      sesion.RecargaRechazada();
      sesion.TarjetaRechazada();
      return;
    }
  }
  const double cantidad = platform::CDbl(texto_cantidad);
  const double punitario = platform::CDbl(texto_precio);
  const double producto = cantidad * punitario;
  std::string grupo;
  bool importe_mensaje = false;
  double precio = 0;
  platform::DateTime ahora;
  std::string operador;
  // Another terminal may have closed the table while the entry waited (a
  // dialog, a prompt): the line goes onto it opened afresh, never onto a
  // table the plan shows free. The check and the insert are one
  // transaction, so a collection committed elsewhere cannot fall between
  // them; a lost connection runs both again.
  const std::string nlinea = ConReconexion(p, frm, [&] {
    platform::Connection& c = DE(p).Connection1();
    c.BeginTrans();
    try {
      AbreMesaSiCerradaEnBase(p, true);
      if (sesion.MesaImpresa()) {
        sesion.LineaCambiada();
        if (VentanaVentas* ventas = frm.Handler<VentanaVentas>()) ventas->ActivaModificacion();
      }
      grupo = sesion.GrupoPlatosActivo() ? sesion.GrupoActual() : "0";

      // The amount stored, and the amount kept in memory.
      const std::string& mensaje = p.Nucleo().TextoMensaje;
      importe_mensaje = tipo == "H" && platform::IsNumeric(mensaje);
      precio = 0;
      if (importe_mensaje) {
        precio = platform::CDbl(mensaje);
      } else if (tipo == "H") {
        precio = producto;
      } else if (!invitacion) {
        precio =
            p.Parte<VariablesArranque>().RedondearImportes ? RedondeaImporte(producto) : producto;
      }

      ahora = p.Reloj().Now();
      operador = sesion.OperadorLineaActual().value_or(sesion.OperadorMesa());
      ValoresLineaMesa v;
      v.Caja = p.Parte<AjustesPedidos>().CajaDefecto;
      for (size_t i = 0; i < v.Calificador.size(); ++i) {
        v.Calificador[i] = std::to_string(sesion.CalificadoresPendientes()[i + 1]);
      }
      v.Cantidad = texto_cantidad;
      v.Codigo = codigo;
      v.CodigoFamilia = sesion.FamiliaActual();
      v.Descripcion = descripcion;
      v.Fecha = platform::FormatDate(ahora, "dd/mm/yy");
      v.Grupo = grupo;
      v.Hora = platform::FormatDate(ahora, "hh:mm:ss");
      v.IvaArticulo = platform::CStr(sesion.IvaArticuloActual());
      v.LugarPreparacion = sesion.LugarPreparacionActual();
      v.NMESA = sesion.MesaActual();
      v.Operador = operador;
      v.Precio = platform::CStr(precio);
      v.Punitario = texto_precio;
      v.TipoArticulo = tipo;
      v.puntos = std::to_string(sesion.PuntosActual());
      const std::string numero = InsertarLineaMesa(p, v);
      c.CommitTrans();
      return numero;
    } catch (...) {
      IgnoraError([&] { c.RollbackTrans(); });
      throw;
    }
  });
  if (p.Parte<AjustesTarifasArticulos>().ControlStockDia) {
    ConReconexion(p, frm, [&] {
      DE(p).Ejecuta(kModificaStockDia, {NumeroParametro(p, texto_cantidad), Variant(codigo)});
    });
  }

  if (p.Parte<AjustesVisor>().VisorActivo) {
    EscribeVisor(p, TextoVisorLinea(p, frm, cantidad, punitario, descripcion));
  }

  // The element at SiguienteLinea, new or written afresh: a line just
  // recorded is in no offer and not sent to the kitchen, whatever an
  // earlier line at that index was.
  sesion.SiguienteParaGrabar(sesion.LineasMesa.size());
  const size_t indice = static_cast<size_t>(sesion.SiguienteLinea());
  const bool crece = sesion.LineasMesa.size() <= indice;
  LineaPedido linea;
  linea.Nlinea = nlinea;
  linea.Codigo = codigo;
  linea.Descripcion = descripcion;
  linea.Cantidad = cantidad;
  linea.Punitario = punitario;
  linea.Precio = importe_mensaje ? precio : (invitacion ? 0 : producto);
  if (crece && tipo != "H") linea.Precio = RedondeaImporte(linea.Precio);
  linea.LugarPreparacion = sesion.LugarPreparacionActual();
  linea.CodigoFamilia = sesion.FamiliaActual();
  linea.Calificador1 = sesion.CalificadoresPendientes()[1];
  linea.Calificador2 = sesion.CalificadoresPendientes()[2];
  linea.Calificador3 = sesion.CalificadoresPendientes()[3];
  linea.Calificador4 = sesion.CalificadoresPendientes()[4];
  linea.Calificador5 = sesion.CalificadoresPendientes()[5];
  linea.IvaArticulo = sesion.IvaArticuloActual();
  linea.DescripcionTactil = sesion.DescripcionTactilActual();
  linea.Operador = operador;
  linea.Grupo = grupo;
  linea.TipoArticulo = tipo;
  linea.Puntos = sesion.PuntosActual();
  linea.FechaHora =
      platform::FormatDate(ahora, "dd/mm/yyyy") + "-" + platform::FormatDate(ahora, "hh:mm:ss");
  sesion.LineasMesa.Pon(indice, std::move(linea));

  if (tipo == "R" && sesion.MesaConLineasK()) {
    const double unidades = std::nearbyint(platform::Val(texto_cantidad));
    for (double u = 0; u < unidades; ++u) ModificaSiEsNecesario(p, sesion.MesaActual());
    Cargagrid(p);
  }

  const double importe_camara = invitacion ? 0 : producto;
  if (p.Parte<InterruptoresServicios>().CamarasActivas) {
    // A quantity of 0 has no unit price to work out: the box's price goes.
    const double unidad = cantidad != 0 ? importe_camara / cantidad : (invitacion ? 0 : punitario);
    EnviaEventoCamaras(p, 5, "0", platform::CStr(importe_camara), texto_cantidad,
                       FormatoImporte(unidad), descripcion, operador, sesion.MesaActual(),
                       sesion.MesaActual(), p.Parte<AjustesPedidos>().CajaDefecto, "-");
  }

  MuestraLineaGrabada(p, frm, sesion);
  if (Balanza* balanza = frm.Handler<Balanza>()) {
    if (p.Parte<EstadoBalanza>().BalanzaIniciada) balanza->Label7.SetCaption("0,00");
  }

  if (tipo == "B") ParaACrearBono(p, descripcion, codigo);
}

}  // namespace

void MuestraLineaGrabada(Programa& p, FrmVentasTactilSuper& frm, SesionVenta& sesion) {
  platform::FlexGrid& g = frm.Prueba;
  // The mark leaves the previous line and the row the cursor was moved to,
  // so that only the new line carries it.
  for (const int32_t anterior : {sesion.SiguienteLinea() - 1, sesion.LineaActualGrid()}) {
    if (anterior >= g.FixedRows() && anterior < g.Rows()) g.SetTextMatrix(anterior, 0, "");
  }
  CargaLineaEnGrid(p);
  sesion.LineaGrabada();
  const int32_t fila = sesion.LineaActualGrid();
  BorraCalificadoresPendientes(sesion);
  frm.TxtCodigo.SetText("");
  frm.TxtDescripcion.SetCaption("");
  frm.txtCantidad.SetText("");
  frm.txtPrecio.SetText("");
  if (fila < g.Rows()) {
    g.SetTextMatrix(fila, 0, "#");
    g.SetTopRow(fila >= kPrimeraFilaDesplazada ? fila : 1);
  }
}

bool EsInvitacion(Programa& p, const std::string& texto) {
  const std::string& invitacion = p.Parte<AjustesDocumentos>().TInvitacion;
  if (invitacion.empty()) return false;
  return platform::UCase(platform::Left(texto, platform::Len(invitacion))) ==
         platform::UCase(invitacion);
}

void ModificaSiEsNecesario(Programa& p, const std::string& mesa) {
  LineasMesaActual& lineas = p.Parte<SesionVenta>().LineasMesa;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (lineas[i].TipoArticulo != "K") continue;
    bool sigue = true;
    ConRegistro(p, "ModificaSiEsNecesario", [&] {
      const double capacidad = std::nearbyint(ValorEntreLlaves(p, lineas[i].Descripcion));
      if (std::nearbyint(lineas[i].Cantidad) >= capacidad) return;
      sigue = false;
      // Memory first, as the grid shows it even when the store refuses.
      lineas.Cambia(i, [&](LineaPedido& linea) {
        linea.Cantidad = linea.Cantidad + 1;
        linea.Precio = linea.Cantidad * linea.Punitario;
        CambiosLineaMesa cambios;
        cambios.Cantidad = platform::CStr(linea.Cantidad);
        cambios.Precio = platform::CStr(linea.Precio);
        ExigeLineaTocada(ModificarLineaMesa(p, mesa, cambios, linea.Nlinea), mesa, linea.Nlinea);
      });
    });
    if (!sigue) return;
  }
}

void BorraCalificadoresPendientes(SesionVenta& sesion) { sesion.SinCalificadoresPendientes(); }

void GrabaLineaMesa(Programa& p, bool texto_libre) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  if (RechazaEntradaSinPrecio(p)) return;
  if (RechazaEntradaFueraDeLimites(p, frm)) return;
  try {
    Graba(p, frm, texto_libre);
  } catch (const std::exception& e) {
    EscribeLog(p, "GrabaLineaMesa " + DescripcionError(e));
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje =
        "No se ha podido grabar la linea " + frm.TxtDescripcion.Caption() + ": " + MotivoLlano(e);
    AnotaMensaje(p);
    // The store decides what the table holds.
    const std::string mesa = p.Parte<SesionVenta>().MesaActual();
    ConRegistro(p, "GrabaLineaMesa ", [&] {
      CargarMesa(p, mesa);
      Cargagrid(p);
    });
  }
}
