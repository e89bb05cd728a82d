// The flows of one result of a listed document, the print station's timer
// stopped meanwhile and put back as it was found on every exit:
// - outcome "OK" (the list gets "<code> Ok"), sale "V": the result counts
//   only when line 1 carries the code "000", line 2 names this document and
//   its amount is the terminal's and one requested for it this run (or,
//   for a charge handed over before this run, a card part of its sale). Then
//   the card sale is recorded with its receipt, the card payment is
//   recorded as a manual-payment row (charged line 2's cents / 100), "doc
//   cerrado Tarjeta Ok" is logged and the file leaves the result folder,
//   its copy kept in "seg_tarjetas" when it can be; a result already
//   recorded is never recorded again, whatever became of its file. Any
//   other is logged, its failure receipt printed, a copy archived, and it
//   is handled as a cancelled sale. A result not whole yet (fewer than two
//   ended lines) stays for the next sweeps, half a minute at most; then it
//   is moved aside with a log line, the sale left as recorded.
// - outcome "KO" (the list gets "<code> Ko"), sale "V": the sale is undone
//   (deshace_cobro.h), the last-sale label says the card was refused and,
//   half a second later, the message in hand goes to the list once more
//   and the waiter is told where the sale's lines went in a message box.
// - a result of a sale that no longer stands (its payment cancelled by the
//   waiter's "No", or the sale answered by a cancelling document
//   otherwise), found in this run or after a restart: an "OK" that counts
//   as above is recorded once, its card row held for the cancelled sale's
//   table (RetieneResultadoTarjeta: the next card collection of that table
//   for that amount on the screen asks the waiter whether it pays it or it
//   was refunded at the terminal), logged, archived,
//   and put to the waiter in the message dialog, with the document, the
//   amount and the table, once the dialog is free; any other result is
//   logged and taken out of the folder, the document out of the list,
//   nothing undone twice.
// - any other letter or outcome: the list line only; the file stays.
#include "devices/vigilante_tarjetas.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/deshace_cobro.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/recibo_tarjeta.h"
#include "devices/registro_tarjeta.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/cp1252.h"
#include "platform/database.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"

namespace {

constexpr int64_t kBarridoMs = 5000;
constexpr int64_t kMensajeMs = 500;
constexpr char kTituloAviso[] = "Pago con tarjeta";

// The time between two sweeps of the result folder: kBarridoMs, or the
// installation's "BarridoTarjetasMs" when it is a positive number (the
// whole-program tests shorten it, so a result never finished is moved aside
// after its sweeps without half a minute of waiting).
int64_t PeriodoBarrido(Programa& p) {
  const std::string periodo = AjusteInstalacion(p, "BarridoTarjetasMs", "");
  if (platform::IsNumeric(periodo) && platform::CLng(periodo) > 0) return platform::CLng(periodo);
  return kBarridoMs;
}

// How long a charge goes unanswered before the waiter is asked:
// kEsperaTerminalMs, or the installation's "EsperaTerminalTarjetasMs".
int64_t EsperaTerminal(Programa& p) {
  const std::string espera = AjusteInstalacion(p, "EsperaTerminalTarjetasMs", "");
  if (platform::IsNumeric(espera) && platform::CLng(espera) > 0) return platform::CLng(espera);
  return kEsperaTerminalMs;
}

// Stops the print station's timer and puts it back as it found it.
class EstacionParada {
 public:
  explicit EstacionParada(Programa& p)
      : timer_(p.Parte<VentanaPrincipal>().Frm().Timer7),
        intervalo_(timer_.Interval()),
        activo_(timer_.Enabled()) {
    timer_.SetInterval(0);
    timer_.SetEnabled(false);
  }
  ~EstacionParada() {
    timer_.SetInterval(intervalo_);
    timer_.SetEnabled(activo_);
  }
  EstacionParada(const EstacionParada&) = delete;
  EstacionParada& operator=(const EstacionParada&) = delete;

 private:
  platform::TimerControl& timer_;
  int32_t intervalo_;
  bool activo_;
};

// The card parts ("TAR") of the document's sale in the open day: its
// amount, or the parts of a split payment; none without the sale.
std::vector<double> PartesTarjetaVenta(Programa& p, const std::string& documento) {
  std::vector<double> partes;
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT FormaPago, Importe, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta "
      "WHERE Documento = ?",
      {ClaveDocumentoTarjeta(documento)});
  const auto texto = [&](const char* c) {
    const platform::Variant v = rs[c];
    return v.IsNull() || v.IsEmpty() ? std::string() : platform::UCase(platform::Trim(v.AsText()));
  };
  const auto numero = [&](const char* c) {
    const platform::Variant v = rs[c];
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDouble();
  };
  for (; !rs.Eof(); rs.MoveNext()) {
    if (EsPagoTarjeta(texto("FormaPago"))) partes.push_back(numero("Importe"));
    if (EsPagoTarjeta(texto("FormaPago1"))) partes.push_back(numero("Importe1"));
    if (EsPagoTarjeta(texto("FormaPago2"))) partes.push_back(numero("Importe2"));
  }
  return partes;
}

// The cents of a reply's field; -1 for one that is no amount a till holds.
double CentimosDe(const std::string& texto) {
  const std::string limpio = platform::Trim(texto);
  if (limpio.empty() || !platform::IsNumeric(limpio)) return -1;
  const double centimos = platform::CDbl(limpio);
  return ImporteAdmisible(centimos / 100) ? centimos : -1;
}

// Why a result named accepted cannot be taken as this document's payment;
// "" when it can.
std::string Rechazo(Programa& p, const std::string& documento, const std::string& linea1,
                    const std::string& linea2) {
  const std::vector<std::string> respuesta = PartesAlmohadilla(linea1);
  const std::vector<std::string> campos = PartesAlmohadilla(linea2);
  if (respuesta[0].substr(0, 3) != "000") return "codigo " + respuesta[0].substr(0, 3);
  if (campos.size() < 9 || respuesta.size() < 22) return "faltan datos";
  if (platform::UCase(platform::Trim(campos[5])) != documento) return "otro documento " + campos[5];
  const double importe = CentimosDe(campos[4]);
  if (importe < 0 || CentimosDe(respuesta[10]) != importe) return "importe " + campos[4];
  const auto& pedidos = p.Parte<EstadoTarjeta>().Pedidos;
  const auto pedido = pedidos.find(documento);
  if (pedido != pedidos.end()) {
    bool pedido_igual = false;
    for (const std::string& c : pedido->second) pedido_igual |= CentimosDe(c) == importe;
    if (!pedido_igual) return "importe no pedido " + campos[4];
  } else if (!PartesTarjetaVenta(p, documento).empty()) {
    // Handed over before this run: the recorded sale's card parts say what
    // was asked.
    bool pedido_igual = false;
    for (double parte : PartesTarjetaVenta(p, documento)) {
      pedido_igual |= std::llround(parte * 100) == std::llround(importe);
    }
    if (!pedido_igual) return "importe no pedido " + campos[4];
  }
  return "";
}

// The document's sale is answered by a cancelling document: an answer of
// its terminal comes too late to pay it. Database errors reach the caller.
bool VentaAnulada(Programa& p, const std::string& documento) {
  return !DocumentoQueAnula(p, ClaveDocumentoTarjeta(documento)).empty();
}

void Mensaje(Programa& p, const std::string& texto) {
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}

}  // namespace

std::string LeeResultadoPinpad(Programa& p, const std::string& ruta) {
  try {
    std::ifstream f(p.Rutas().ToHost(ruta), std::ios::binary);
    if (!f) return "";
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Only lines ended count: a line 2 the pinpad program is still writing
    // would read as another amount or document, and refuse a paid card.
    std::vector<std::string> lineas;
    size_t inicio = 0;
    for (size_t fin; lineas.size() < 2 && (fin = bytes.find('\n', inicio)) != std::string::npos;
         inicio = fin + 1) {
      std::string linea = bytes.substr(inicio, fin - inicio);
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      lineas.push_back(platform::FromCp1252(linea));
    }
    if (lineas.size() < 2) return "";
    return lineas[0] + "|" + lineas[1];
  } catch (const std::exception&) {
    return "";
  }
}

VigilanteTarjetas::~VigilanteTarjetas() {
  if (barrido_ != 0) p_.Bucle().KillTimer(barrido_);
  if (aviso_tardio_ != 0) p_.Bucle().KillTimer(aviso_tardio_);
  if (mensaje_ != 0) p_.Bucle().KillTimer(mensaje_);
  if (pregunta_ != 0) p_.Bucle().KillTimer(pregunta_);
}

void VigilanteTarjetas::Arranca() {
  if (barrido_ != 0) return;
  BarridoEnCurso = 0;
  const AjustesDispositivos& a = p_.Parte<AjustesDispositivos>();
  AseguraCarpeta(p_, a.TarjetaRuta);
  AseguraCarpeta(p_, a.TarjetaRutaResult);
  AseguraCarpeta(p_, RutaAplicacion(p_) + "\\seg_tarjetas");
  Arma();
}

void VigilanteTarjetas::Arma() {
  if (barrido_ != 0) p_.Bucle().KillTimer(barrido_);
  barrido_ = p_.Bucle().SetTimer(PeriodoBarrido(p_), [this] {
    p_.Bucle().KillTimer(barrido_);
    barrido_ = 0;
    if (BarridoEnCurso != 0) return;
    BarridoEnCurso = 1;
    BarreResultadosPinpad(p_.Parte<AjustesDispositivos>().TarjetaRutaResult);
  });
}

void VigilanteTarjetas::Repite() {
  if (mensaje_ != 0) p_.Bucle().KillTimer(mensaje_);
  mensaje_ = p_.Bucle().SetTimer(kMensajeMs, [this] {
    p_.Bucle().KillTimer(mensaje_);
    mensaje_ = 0;
    p_.Nucleo().TipoMensaje = 1;
    AnotaMensaje(p_);
    // Outside the sweep, the print station running: the box waits for the
    // waiter without holding the watcher or the station.
    const std::string aviso = std::exchange(aviso_, "");
    if (!aviso.empty())
      IgnoraError([&] { MsgBox(p_, aviso, vbOKOnly + vbCritical, kTituloAviso); });
  });
}

void VigilanteTarjetas::BarreResultadosPinpad(const std::string& carpeta) {
  try {
    const std::vector<std::string> nombres = FicherosCarpeta(p_, carpeta);
    for (const std::string& nombre : nombres) {
      p_.Bucle().DoEvents();
      TrataResultadoPinpad(nombre);
    }
    VigilaSinRespuesta(nombres);
  } catch (const std::exception& e) {
    EscribeLog(p_, "BarreResultadosPinpad " + DescripcionError(e));
    const AjustesDispositivos& a = p_.Parte<AjustesDispositivos>();
    AseguraCarpeta(p_, carpeta);
    AseguraCarpeta(p_, a.TarjetaRuta);
  }
  Arma();
  BarridoEnCurso = 0;
}

void VigilanteTarjetas::TrataResultadoPinpad(const std::string& nombre) {
  const size_t punto = nombre.find('.');
  // Names outside the exchange's form are left alone.
  if (punto == std::string::npos || punto < 2) return;
  const char letra = platform::UCase(nombre.substr(0, 1))[0];
  const std::string documento = platform::UCase(nombre.substr(1, punto - 1));
  const std::string resultado = platform::UCase(nombre.substr(punto + 1));
  if (!EstaDocumentoTratado(p_, documento)) return;
  EstacionParada parada(p_);
  Reconectar(p_);
  const std::string carpeta = p_.Parte<AjustesDispositivos>().TarjetaRutaResult;
  const std::string ruta = RutaEn(carpeta, nombre);
  bool cancelada = resultado == "KO";
  if (!cancelada) {
    Mensaje(p_, documento + " Ok");
    if (resultado != "OK" || letra != 'V') return;
    const std::string texto = LeeResultadoPinpad(p_, ruta);
    if (texto.empty()) {
      // Waited for while the pinpad program may still be writing it; never
      // for ever: then it goes aside, named in the log, the sale as it is.
      if (++ilegibles_[nombre] >= kIntentosResultadoIlegible) {
        ilegibles_.erase(nombre);
        ApartaRespuestaIlegible(p_, nombre, carpeta, "seg_tarjetas",
                                "sin dos lineas enteras tras " +
                                    std::to_string(kIntentosResultadoIlegible) + " barridos");
      }
      return;
    }
    ilegibles_.erase(nombre);
    const size_t barra = texto.find('|');
    const std::string linea1 = texto.substr(0, barra);
    const std::string linea2 = texto.substr(barra + 1);
    // A result whose file outlived its recording (its copy or its removal
    // failed) is only taken out of the way again.
    if (ResultadoTarjetaRegistrado(p_, linea1, linea2)) {
      EscribeLog(p_, "Resultado de tarjeta ya registrado " + documento);
      ArchivaResultadoTarjeta(p_, nombre, carpeta);
      return;
    }
    if (VentaAnulada(p_, documento)) {
      ResultadoTardio(documento, nombre, linea1, linea2);
      return;
    }
    const std::string rechazo = Rechazo(p_, documento, linea1, linea2);
    if (rechazo.empty()) {
      RegistraResultadoTarjeta(p_, linea1, linea2);
      EstadoCajonAutomatico& estado = p_.Parte<EstadoCajonAutomatico>();
      const std::string centimos = p_.Parte<EstadoTarjeta>().CamposTarjeta[4];
      estado.ImporteTarjetaCobrado = platform::CStr(platform::CDbl(platform::Trim(centimos)) / 100);
      estado.ImporteTarjetaDevuelto = "0";
      GrabaCobroManualDocumento(p_, documento, estado.ImporteTarjetaCobrado, "0", false, 0, -1, "");
      if (EstaDocumentoTratado(p_, documento)) EscribeLog(p_, "doc cerrado Tarjeta Ok");
      ArchivaResultadoTarjeta(p_, nombre, carpeta);
      respondidos_.insert(documento);
      CierraPregunta(documento, true);
      return;
    }
    EscribeLog(p_, "Resultado de tarjeta rechazado " + documento + ": " + rechazo);
    EstadoTarjeta& t = p_.Parte<EstadoTarjeta>();
    t.RespuestaTarjeta = PartesAlmohadilla(linea1);
    t.CamposTarjeta = PartesAlmohadilla(linea2);
    ImprimeFalloTarjeta(p_);
    // A copy is kept; the undo takes the file once it has committed, so a
    // failed undo finds it again at the next sweep.
    GuardaResultadoTarjeta(p_, nombre, carpeta);
    cancelada = true;
  } else {
    Mensaje(p_, documento + " Ko");
  }
  if (!cancelada || letra != 'V') return;
  if (VentaAnulada(p_, documento)) {
    EscribeLog(p_, "Resultado de tarjeta " + nombre + " de una venta ya anulada");
    IgnoraError([&] { BorraFichero(p_, ruta); });
    eliminarDocEnListado(p_, documento);
    respondidos_.insert(documento);
    return;
  }
  DeshaceVenta(documento, ruta);
}

void VigilanteTarjetas::ResultadoTardio(const std::string& documento, const std::string& nombre,
                                        const std::string& linea1, const std::string& linea2) {
  const std::string carpeta = p_.Parte<AjustesDispositivos>().TarjetaRutaResult;
  respondidos_.insert(documento);
  esperando_.erase(documento);
  CierraPregunta(documento, false);
  const std::string rechazo = Rechazo(p_, documento, linea1, linea2);
  if (!rechazo.empty()) {
    // Its sale is undone already: nothing more to undo.
    EscribeLog(p_, "Resultado de tarjeta rechazado " + documento + ": " + rechazo);
    ArchivaResultadoTarjeta(p_, nombre, carpeta);
    eliminarDocEnListado(p_, documento);
    return;
  }
  // Left for the next sweep when its row could not be written.
  if (!RetieneResultadoTarjeta(p_, linea1, linea2)) return;
  const std::string importe = TextoImporteTarjeta(p_, p_.Parte<EstadoTarjeta>().CamposTarjeta[4]);
  std::string mesa;
  IgnoraError([&] {
    platform::Recordset rs = DE(p_).Connection1().Execute(
        "SELECT Mesa FROM VentasSinZeta WHERE Documento = ?", {ClaveDocumentoTarjeta(documento)});
    if (!rs.Eof() && !rs["Mesa"].IsNull()) mesa = DameTextoMesaLugar(p_, rs["Mesa"].AsText());
  });
  EscribeLog(p_, "Cobro con tarjeta del Doc " + documento +
                     " aprobado tras su anulacion: " + importe + ", retenido para " + mesa);
  ArchivaResultadoTarjeta(p_, nombre, carpeta);
  tardios_.emplace_back(
      "El terminal de tarjetas ha aprobado el cobro anulado del Doc " + documento + ": " + importe,
      // One line, as the dialog shows it: the table's card collection asks
      // the rest.
      "Se cobrará " + mesa + " con este pago si lo confirma");
  ArmaAvisosTardios(1);
}

void VigilanteTarjetas::ArmaAvisosTardios(int64_t ms) {
  if (aviso_tardio_ != 0) return;
  aviso_tardio_ = p_.Bucle().SetTimer(ms, [this] {
    p_.Bucle().KillTimer(aviso_tardio_);
    aviso_tardio_ = 0;
    MuestraAvisosTardios();
  });
}

void VigilanteTarjetas::MuestraAvisosTardios() {
  while (!tardios_.empty()) {
    // Never in place of a question or another message: it waits for them.
    if (!p_.Pantalla().Unattended() && p_.Parte<DialogosMensaje>().frmMensaje->Visible()) {
      ArmaAvisosTardios(1000);
      return;
    }
    const std::pair<std::string, std::string> aviso = tardios_.front();
    tardios_.erase(tardios_.begin());
    IgnoraError([&] { MuestraAviso(p_, aviso.first, aviso.second); });
  }
}

void VigilanteTarjetas::DeshaceVenta(const std::string& documento, const std::string& ruta,
                                     bool sigue_listado) {
  p_.Nucleo().TipoMensaje = 1;
  Repite();
  p_.Parte<VariablesArranque>().UltimoDocumentoGrabado.clear();
  std::string mesa;
  aviso_ = DeshaceCobroCancelado(
      p_, documento, ruta, [this] { Repite(); }, &mesa, sigue_listado);
  respondidos_.insert(documento);
  esperando_.erase(documento);
  CierraPregunta(documento, false);
  if (!mesa.empty() && MesaDevuelta) MesaDevuelta(mesa);
  // The last sale shown is not a paid one.
  p_.Parte<VentanaPrincipal>().Frm().LblUltimaVenta.SetCaption("Tarjeta rechazada\r" + documento);
  Repite();
}

void VigilanteTarjetas::VigilaSinRespuesta(const std::vector<std::string>& nombres) {
  const int64_t ahora = p_.Reloj().MonotonicMs();
  std::set<std::string> con_resultado;
  for (const std::string& nombre : nombres) {
    const size_t punto = nombre.find('.');
    if (punto != std::string::npos && punto >= 2) {
      con_resultado.insert(platform::UCase(nombre.substr(1, punto - 1)));
    }
  }
  for (const auto& [documento, importes] : p_.Parte<EstadoTarjeta>().Pedidos) {
    if (respondidos_.count(documento) || !EstaDocumentoTratado(p_, documento)) {
      esperando_.erase(documento);
      continue;
    }
    // A result being written or read is an answer on its way.
    if (con_resultado.count(documento)) {
      esperando_[documento] = ahora;
      continue;
    }
    int64_t& desde = esperando_.try_emplace(documento, ahora).first->second;
    if (ahora - desde < EsperaTerminal(p_) || pregunta_ != 0) continue;
    desde = ahora;
    const std::string doc = documento;
    pregunta_ = p_.Bucle().SetTimer(1, [this, doc] {
      p_.Bucle().KillTimer(pregunta_);
      pregunta_ = 0;
      IgnoraError([&] { PreguntaSinRespuesta(doc); });
    });
  }
}

void VigilanteTarjetas::PreguntaSinRespuesta(const std::string& documento) {
  if (respondidos_.count(documento) || !EstaDocumentoTratado(p_, documento)) return;
  // One question at a time: another charge's is up, and this one is asked
  // again a wait later.
  if (!preguntado_.empty()) return;
  const std::string segundos = std::to_string(EsperaTerminal(p_) / 1000);
  if (p_.Pantalla().Unattended()) {
    EscribeLog(p_, "El terminal de tarjetas no ha respondido al cobro del Doc " + documento +
                       " en " + segundos + " s: se sigue esperando");
    return;
  }
  preguntado_ = documento;
  texto_pregunta_ = "El terminal de tarjetas no ha respondido al cobro del Doc " + documento +
                    " en " + segundos + " s. ¿Seguir esperando? (No: se anula el cobro)";
  aprobado_al_preguntar_ = false;
  bool espera = false;
  try {
    espera = PreguntaSiNo(p_, texto_pregunta_);
  } catch (...) {
    preguntado_.clear();
    throw;
  }
  preguntado_.clear();
  // Answered while the question waited, which closed itself (CierraPregunta):
  // an approval is said here, a refusal by its own box.
  if (respondidos_.count(documento) || !EstaDocumentoTratado(p_, documento)) {
    if (aprobado_al_preguntar_) {
      MuestraAviso(p_, "El terminal de tarjetas ha aprobado el cobro del Doc " + documento);
    }
    return;
  }
  if (espera) {
    esperando_[documento] = p_.Reloj().MonotonicMs();
    return;
  }
  EscribeLog(p_, "Cobro con tarjeta del Doc " + documento +
                     " anulado por el camarero: el terminal no respondio");
  // The request the pinpad program has not taken is taken back, so that it
  // can no longer charge it; one it has taken may still be approved, and
  // the document stays listed for that answer.
  const AjustesDispositivos& a = p_.Parte<AjustesDispositivos>();
  IgnoraError([&] { BorraFichero(p_, RutaEn(a.TarjetaRuta, "V" + documento + ".txt")); });
  DeshaceVenta(documento, RutaEn(a.TarjetaRutaResult, "V" + documento + ".KO"), true);
}

void VigilanteTarjetas::CierraPregunta(const std::string& documento, bool aprobado) {
  if (preguntado_.empty() || preguntado_ != documento) return;
  aprobado_al_preguntar_ = aprobado;
  // Only the question itself: never another message shown in its place.
  FrmMensaje& mensaje = *p_.Parte<DialogosMensaje>().frmMensaje;
  if (mensaje.IsModal() && mensaje.LblMensaje.Caption() == texto_pregunta_) {
    mensaje.Command2.Click.Raise();
  }
}
