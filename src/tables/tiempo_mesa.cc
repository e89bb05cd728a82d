#include "tables/tiempo_mesa.h"

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/compactacion.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional.h"
#include "startup/servicios_apagado.h"
#include "tables/mesa_actual.h"

namespace {

using platform::DateTime;
using platform::Variant;

constexpr int32_t kMinutosDia = 24 * 60;
constexpr int64_t kMsMinuto = 60 * 1000;
constexpr char kTrampaControl[] = "ControlMesasTiempo";
constexpr char kTrampaTimer1[] = "Error Timer1 ";
constexpr char kTrampaClicTiempo[] = "lbltiempomesa_click";

int32_t MinutoDelDia(const DateTime& t) { return t.Hour() * 60 + t.Minute(); }

// A time read as hours and minutes ("hh:mm", or a time value) as a time of
// day.
DateTime HoraDe(Programa& p, const Variant& valor) {
  return Variant(FormatoHoraSql(p, valor, "hh:mm")).AsDateTime();
}

// The text after the last "-": the time part of a line's FechaHora.
std::string HoraDeLinea(const std::string& fecha_hora) {
  const size_t guion = fecha_hora.rfind('-');
  return platform::Trim(guion == std::string::npos ? fecha_hora : fecha_hora.substr(guion + 1));
}

void MuestraReloj(FrmVentasTactilSuper& frm, const DateTime& ahora) {
  frm.lblclock.SetCaption(platform::FormatDate(ahora, "HH:MM"));
}

// The warning of the tables whose time is up, with Timer1 stopped while it
// is open and running again afterwards whatever happened.
void AvisaTiempoCumplido(const TickVentanaVentas& t, const std::vector<std::string>& mesas) {
  Programa& p = t.p;
  FrmVentasTactilSuper& frm = t.frm;
  EstadoNucleo& n = p.Nucleo();
  frm.Timer1.SetInterval(0);
  frm.Timer1.SetEnabled(false);
  n.TextoMensaje = "";
  // Marked before it is shown, so that neither an absent form nor one that
  // leaves them listed brings the same tables up again at every tick.
  MarcaMesasAvisadas(p, mesas);
  ConRegistro(p, kTrampaTimer1, [&t] { t.dialogos.MuestraModal(kAvisoTiempoMesas); });
  frm.Timer1.SetInterval(frm.IntervaloTimer1);
  frm.Timer1.SetEnabled(true);
  if (n.TextoMensaje.empty()) return;
  t.sesion.MesaElegida(n.TextoMensaje);
  cambiomesa(p, t.sesion.MesaCambio());
  frm.TmrTarifa.SetEnabled(true);
}

// The steps of the tick with the sales window active.
void TickVentas(const TickVentanaVentas& t) {
  Programa& p = t.p;
  FrmVentasTactilSuper& frm = t.frm;
  SesionVenta& s = t.sesion;
  const InterruptoresServicios& interruptores = t.interruptores;
  const DateTime ahora = p.Reloj().Now();
  MuestraReloj(frm, ahora);
  s.CuentaCicloTimer1();
  const int32_t abierta = MinutosEntre(s.HoraAperturaMesa(), ahora);
  frm.LblTiempoMesa.SetCaption(
      platform::FormatDate(DateTime::FromCivil(1899, 12, 30, abierta / 60, abierta % 60), "HH:MM"));
  if (t.tarifas.ArticulosTemporal) {
    const std::vector<std::string> mesas = MesasTiempoCumplido(p);
    if (!mesas.empty()) AvisaTiempoCumplido(t, mesas);
  }
  if (interruptores.ControlTiempoMesas) RecalculaMesa(p);
  if (s.ContadorCiclosTimer1() > 10 && interruptores.CamarasActivas) MarcaFallosCamaras(p);
  if (s.ContadorCiclosTimer1() > 100) {
    if (TeclasVentana* teclas = frm.Handler<TeclasVentana>()) {
      teclas->ReiniciaContadorReloj();
    } else {
      s.ReiniciaCiclosTimer1();
    }
    if (interruptores.CamarasActivas) PurgaCamaras(p);
  }
  const RutasYNombreBase& rutas = t.rutas;
  if (rutas.RutaServidor != "LOCAL") {
    std::error_code error;
    if (!std::filesystem::is_regular_file(p.Rutas().ToHost(rutas.RutaServidor + rutas.NombreBase),
                                          error)) {
      ComprobarBloqueoServidor(p, rutas.RutaServidor);
    }
  }
}

}  // namespace

TickVentanaVentas TickVentanaVentasDe(Programa& p, FrmVentasTactilSuper& frm) {
  return TickVentanaVentas{p,
                           frm,
                           p.Parte<SesionVenta>(),
                           p.Parte<InterruptoresServicios>(),
                           p.Parte<AjustesTarifasArticulos>(),
                           p.Parte<RutasYNombreBase>(),
                           p.Parte<AnfitrionDialogos>()};
}

int32_t MinutosEntre(const DateTime& desde, const DateTime& hasta) {
  return (MinutoDelDia(hasta) - MinutoDelDia(desde) + kMinutosDia) % kMinutosDia;
}

bool TiempoCumplido(const DateTime& fecha, const DateTime& hora, const DateTime& fin,
                    const DateTime& ahora) {
  const int32_t inicio = MinutoDelDia(hora);
  const int32_t final_reserva = MinutoDelDia(fin);
  // A booking that ends at or before its start ends on the next day.
  const int32_t dias = final_reserva > inicio ? 0 : 1;
  const DateTime vence = fecha.DateOnly().AddDays(dias).AddMilliseconds(final_reserva * kMsMinuto);
  return ahora >= vence;
}

std::vector<std::string> MesasTiempoCumplido(Programa& p) {
  std::vector<std::string> mesas;
  platform::Recordset rs;
  const bool leido = ConRegistro(p, kTrampaControl, [&] {
    rs = DE(p).Connection1().Execute(
        AdaptarSql(p,
                   "SELECT Avisado, nMesa, MesaAbierta, HoraFin, Hora, Fecha FROM DefMesas "
                   "WHERE MesaAbierta = true AND Avisado = false ORDER BY HoraFin"));
  });
  if (!leido) return mesas;
  const DateTime ahora = p.Reloj().Now();
  for (; !rs.Eof(); rs.MoveNext()) {
    ConRegistro(p, kTrampaControl, [&] {
      const Variant& fin = rs["HoraFin"];
      if (fin.IsNull() || fin.AsText() == "SinHora") return;
      const DateTime hora = HoraDe(p, rs["Hora"]);
      DateTime fecha = ahora.DateOnly();
      if (!rs["Fecha"].IsNull()) {
        fecha = rs["Fecha"].AsDateTime();
      } else if (MinutoDelDia(hora) > MinutoDelDia(ahora)) {
        fecha = fecha.AddDays(-1);
      }
      if (TiempoCumplido(fecha, hora, HoraDe(p, fin), ahora)) mesas.push_back(rs["nMesa"].AsText());
    });
  }
  IgnoraError([&] { rs.Close(); });
  return mesas;
}

int16_t ControlMesasTiempo(Programa& p) { return MesasTiempoCumplido(p).empty() ? 0 : -1; }

void MarcaMesasAvisadas(Programa& p, const std::vector<std::string>& mesas) {
  for (const std::string& mesa : mesas) {
    ConRegistro(p, kTrampaControl, [&] {
      DE(p).Connection1().Execute(
          AdaptarSql(p, "UPDATE DefMesas SET Avisado = true WHERE nMesa = ?"), {Variant(mesa)});
    });
  }
}

void RecalculaMesa(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  bool cambiada = false;
  const bool terminada = ConRegistro(p, "error recalcula mesa ", [&] {
    const DateTime ahora = p.Reloj().Now();
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      const LineaPedido& linea = s.LineasMesa[i];
      if (linea.TipoArticulo != "J") continue;
      const DateTime inicio = Variant(HoraDeLinea(linea.FechaHora)).AsDateTime();
      // What is brought to two decimals is the count of minutes; the
      // amount is their product with the minute's price, as it comes.
      const double minutos = RedondeaImporte(MinutosEntre(inicio, ahora));
      const std::string texto_importe = platform::CStr(minutos * linea.Punitario);
      const double importe = platform::CDbl(texto_importe);
      // A timed line's amount never goes down, and the same minute writes
      // nothing.
      if (!(importe > linea.Precio)) continue;
      CambiosLineaMesa cambios;
      cambios.Cantidad = platform::CStr(minutos);
      cambios.Precio = texto_importe;
      // A line another till took meanwhile is left to the table's next load.
      if (ModificarLineaMesa(p, s.MesaActual(), cambios, linea.Nlinea) == 0) continue;
      s.LineasMesa.Cambia(i, [&](LineaPedido& l) {
        l.Cantidad = minutos;
        l.Precio = importe;
      });
      cambiada = true;
    }
  });
  if (terminada && cambiada) p.Parte<PuertoTeclado>().cargagrid2();
}

void Timer1_Timer(Programa& p) {
  const platform::Form* activa = p.Pantalla().ActiveForm();
  if (activa == nullptr) return;
  const std::string nombre = platform::UCase(activa->Name());
  VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
  if (!ventana.Existe()) return;
  FrmVentasTactilSuper& frm = ventana.Frm();
  const bool reloj = nombre == kNombreVentanaCamarero || nombre == kNombreVentanaVentas;
  // The clock needs no database: it keeps the time while the connection
  // flag is down too (before the start-up has connected the main database,
  // during a recovery), the rest of the tick waits for it.
  if (!p.Nucleo().HayConexion) {
    if (reloj) ConRegistro(p, kTrampaTimer1, [&] { MuestraReloj(frm, p.Reloj().Now()); });
    return;
  }
  ConRegistro(p, kTrampaTimer1, [&] {
    if (nombre == kNombreVentanaCamarero) {
      MuestraReloj(frm, p.Reloj().Now());
    } else if (nombre == kNombreVentanaVentas) {
      TickVentas(TickVentanaVentasDe(p, frm));
    }
  });
}

void LblTiempoMesa_Click(Programa& p) {
  // Each step under the click's own trap: a failed check lets the tick run.
  bool guardia = false;
  ConRegistro(p, kTrampaClicTiempo, [&] { guardia = GuardiaOperador(p); });
  if (guardia) return;
  ConRegistro(p, kTrampaClicTiempo, [&] { Timer1_Timer(p); });
}

TiempoMesa::TiempoMesa(Programa& p, FrmVentasTactilSuper& frm) {
  frm.Timer1.Timer = [&p] { Timer1_Timer(p); };
  frm.LblTiempoMesa.Click = [&p] { LblTiempoMesa_Click(p); };
}
