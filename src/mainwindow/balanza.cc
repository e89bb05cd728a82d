/*
 * Reads the scale along three paths, which the poll timer picks by BalanzaTipo: types 5 and 6 take
 * the weight from the settings store, type 4 sends "$" and leaves the reply to the receive event,
 * and the rest send "$" and read the port until an answer comes. Stored and awaited readings go
 * through CuantoPeso to the label, the box and the pole display; the receive event fills label and
 * box itself. BalanzaOcupada, in the shared EstadoBalanza, keeps a tick from starting a reading
 * while another is letting window events run.
 */
#include "mainwindow/balanza.h"

#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "mainwindow/visor_cliente.h"
#include "platform/regional.h"
#include "salesrules/tarifas.h"
#include "startup/inicio_estado.h"
#include "startup/procesos.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t Px(int32_t pixeles) { return pixeles * platform::kTwipsPerPixel; }

// The poll interval of a silent scale doubles up to this; above the
// second the label says the scale is off.
constexpr int32_t kIntervaloMaximoSilencio = 30000;
constexpr int32_t kIntervaloBalanzaOff = 15000;
constexpr int32_t kIntervaloRespuesta = 1000;
constexpr int64_t kEsperaProgramaBalanza = 300;
constexpr int16_t kAvisosAperturaMaximos = 3;
constexpr int16_t kErroresLecturaMaximos = 10;

// Compares as numbers, so "6" and "06" are the same type; text that is not numeric matches nothing
// instead of reaching CDbl.
bool EsTipo(const std::string& tipo, double numero) {
  return platform::IsNumeric(tipo) && platform::CDbl(tipo) == numero;
}

}  // namespace

// Builds and places the controls only. The port is opened by AbrePuertoBalanza and the poll
// interval set by ReiniciaBalanza, so nothing is read until one of them runs.
Balanza::Balanza(Programa& p, FrmVentasTactilSuper& frm)
    : comCardReader(p, &frm, "comCardReader"),
      Label7(&frm, "Label7"),
      TxtCantidadPeso(&frm, "TxtCantidadPeso"),
      TmrBalanzaEpelsa(&frm, "TmrBalanzaEpelsa"),
      p_(p),
      frm_(frm),
      estado_(p.Parte<EstadoBalanza>()) {
  // The weight label and box stand on the sales screen above the station's
  // band, right of the diners key; the port has no place of its own.
  const int32_t fila = FrmVentasTactilSuper::kAltoVentas - Px(52);
  Label7.Move(Px(364), fila, Px(120), Px(36));
  Label7.SetCaption(kSinPesoBalanza);
  t::Letra(Label7, 14);
  // Always shown: its touch is what starts the scale.
  Label7.SetVisible(true);
  TxtCantidadPeso.Move(Px(492), fila, Px(100), Px(36));
  TxtCantidadPeso.SetFontName("Arial");
  TxtCantidadPeso.SetFontSize(14);
  comCardReader.Move(0, 0, Px(32), Px(32));
  comCardReader.SetVisible(false);

  // The handlers hold this, so the object must stay at one address for as long as its controls can
  // raise events.
  comCardReader.OnComm = [this] { comCardReader_OnComm(); };
  TmrBalanzaEpelsa.Timer = [this] { TmrBalanzaEpelsa_Timer(); };
  Label7.Click = [this] { Label7_Click(); };
}

// Milliseconds between polls. In the Visual Basic timer model these controls follow, 0 means no
// ticks: after a restart type "0" depends on the receive event alone.
int32_t Balanza::IntervaloTipo(const std::string& tipo) {
  if (tipo == "0") return 0;
  if (tipo == "4") return 500;
  if (tipo == "5" || tipo == "6") return 150;
  return 1000;
}

void Balanza::ReiniciaBalanza() {
  // Count and caption are reset before the port is opened: a failed opening reads the count to
  // decide whether to warn, and puts its own "0,0" over the caption.
  p_.Parte<VariablesArranque>().ContadorErroresPerifericos = 0;
  Label7.SetCaption("0,00");
  estado_.BalanzaOcupada = false;
  AbrePuertoBalanza();
  TmrBalanzaEpelsa.SetInterval(IntervaloTipo(p_.Parte<AjustesDispositivos>().BalanzaTipo));
}

void Balanza::Label7_Click() {
  if (!PreguntaSiNo(p_, "¿Desea reconectar la balanza?")) return;
  ReiniciaBalanza();
  const std::string& tipo = p_.Parte<AjustesDispositivos>().BalanzaTipo;
  if (tipo != "5" && tipo != "6") {
    AbrePuertoBalanza();
    return;
  }
  // Holds only during the restart of the program; the last line sets the 150 ms of the type again.
  // An error raised in between leaves 400 in force.
  if (tipo == "5") TmrBalanzaEpelsa.SetInterval(400);
  // The scale program reads the scale for these types: started afresh.
  MatarProceso(p_, "balanzaestrix.exe");
  p_.Reloj().Sleep(kEsperaProgramaBalanzaMs);
  const std::string ruta = RutaAplicacion(p_) + "\\BalanzaEstrix.exe";
  // ExisteFichero answers with text, and an empty one means the file was not found.
  if (!ExisteFichero(p_, ruta).empty()) {
    p_.Procesos().Start({p_.Rutas().ToHost(ruta)}, p_.CarpetaPrograma());
  } else {
    p_.Nucleo().TipoMensaje = 1;
    p_.Nucleo().TextoMensaje = "Falta el programa BalanzaEstrix.exe";
    AgregaMensajeLista(p_);
  }
  TmrBalanzaEpelsa.SetInterval(IntervaloTipo(tipo));
}

void Balanza::AbrePuertoBalanza() {
  const AjustesDispositivos& ajustes = p_.Parte<AjustesDispositivos>();
  try {
    const std::string conf = platform::LCase(ajustes.BalanzaConf);
    // Saved for every type, also those that open no port here, and before any step on the port
    // itself can fail.
    p_.Ajustes().Save(kAplicacionBalanza, kSeccionBalanza, "PUERTO_VELOCIDAD", conf);
    // As with the MSComm control, the port number can't be changed while the port is open. Closing
    // first also lets this method be called again on a working port, as the label's click does.
    if (comCardReader.PortOpen()) comCardReader.SetPortOpen(false);
    const std::string& tipo = ajustes.BalanzaTipo;
    if (tipo == "0" || tipo == "2" || tipo == "4" || tipo == "1") {
      comCardReader.SetCommPort(platform::CInt(ajustes.PuertoBalanza));
      comCardReader.SetSettings(conf);
      if (tipo == "1") {
        // The read size also steers LeePesoBalanza, which reads on to the CR only when it is 1:
        // type "2" gathers a whole line, while type "1" takes the first read that brings anything.
        comCardReader.SetInputLen(0);
      } else {
        comCardReader.SetInputLen(1);
        comCardReader.SetRThreshold(1);
      }
      comCardReader.SetPortOpen(true);
    }
  } catch (const std::exception&) {
    Label7.SetCaption("0,0");
    int16_t& avisos = p_.Parte<VariablesArranque>().ContadorErroresPerifericos;
    if (avisos < kAvisosAperturaMaximos) {
      ++avisos;
      p_.Nucleo().TipoMensaje = 1;
      p_.Nucleo().TextoMensaje =
          "ERROR INICIALIZANDO PARAMETROS DE BALANZA\rse desactivan las pesadas";
      IgnoraError([&] { AgregaMensajeLista(p_); });
    }
    // Leaves BalanzaIniciada as it was: a failed opening neither marks the scale as started nor
    // takes back an earlier start.
    return;
  }
  // Types that open no port get here too, so for "5" and "6" BalanzaIniciada says only that the
  // setup raised no error.
  Label7.SetForeColor(kVerdeBalanza);
  Label7.SetVisible(true);
  estado_.BalanzaIniciada = true;
}

void Balanza::EnviaComandoBalanza(const std::string& comando) {
  try {
    estado_.LineaTraza = 1;
    estado_.BalanzaOcupada = true;
    estado_.ComandoBalanza = comando + "\r\n";
    // The command is dropped when the port is found closed; with the port open again, the next
    // tick sends a new one.
    if (!comCardReader.PortOpen()) {
      estado_.LineaTraza = 2;
      AbrePuertoBalanza();
      estado_.BalanzaOcupada = false;
      return;
    }
    estado_.LineaTraza = 3;
    comCardReader.SetOutput(estado_.ComandoBalanza);
    estado_.BalanzaOcupada = false;
  } catch (const std::exception& e) {
    estado_.BalanzaOcupada = false;
    EscribeLog(p_, " FALLO TIMER 800" + DescripcionError(e) + " linea error " +
                       std::to_string(estado_.LineaTraza));
  }
}

// FalloLectura reports the step recorded last, so each step has to be recorded before the work it
// covers.
void Balanza::Paso(int16_t linea, const char* nombre) {
  estado_.LineaTraza = linea;
  estado_.PasoTraza = nombre;
}

void Balanza::FalloLectura(const std::exception& e) {
  estado_.BalanzaOcupada = false;
  EscribeLog(p_, " FALLO TIMER " + DescripcionError(e) + " linea error " +
                     std::to_string(estado_.LineaTraza) + " txt " + estado_.PasoTraza);
}

void Balanza::LeePesoBalanza(const std::string& comando) {
  // The wait below lets window events run, so a timer tick or another caller could come back in
  // here and mix two replies in RespuestaBalanza.
  if (estado_.BalanzaOcupada) return;
  try {
    Paso(1, "");
    estado_.BalanzaOcupada = true;
    estado_.ComandoBalanza = comando + "\r\n";
    estado_.RespuestaBalanza.clear();
    estado_.PesoFiltrado.clear();
    if (!comCardReader.PortOpen()) {
      Paso(2, "Inicializamos puerto");
      AbrePuertoBalanza();
      Paso(3, "Salimos de la inicializacion");
      estado_.BalanzaOcupada = false;
      return;
    }
    Paso(4, "");
    comCardReader.SetOutput(estado_.ComandoBalanza);
    // A port that gives one character per read would cut the reply at its
    // first character: the reply is read on to its CR.
    const bool hasta_retorno = comCardReader.InputLen() == 1;
    int32_t intentos = 0;
    // The limit counts reads, not time. If it runs out with part of a reply gathered, that part is
    // still filtered and shown; only an empty reply counts as silence.
    while (intentos < kIntentosLectura) {
      p_.Bucle().DoEvents();
      estado_.RespuestaBalanza += comCardReader.Input();
      ++intentos;
      if (estado_.RespuestaBalanza.empty()) continue;
      if (!hasta_retorno || estado_.RespuestaBalanza.find('\r') != std::string::npos) break;
    }
    if (estado_.RespuestaBalanza.empty()) {
      Paso(5, "");
      estado_.BalanzaOcupada = false;
      int32_t intervalo = TmrBalanzaEpelsa.Interval();
      // From 1000 ms, silent readings give 2000, 4000, 8000, 16000 and 32000. The label changes at
      // 16000, the first value above 15000, and 32000 is no longer doubled because it already
      // exceeds 30000.
      if (intervalo < kIntervaloMaximoSilencio) intervalo *= 2;
      TmrBalanzaEpelsa.SetInterval(intervalo);
      if (intervalo > kIntervaloBalanzaOff) Label7.SetCaption("Balanza OFF");
      return;
    }
    Paso(6, "");
    // Any answer ends the slowdown of a silent spell at once.
    TmrBalanzaEpelsa.SetInterval(kIntervaloRespuesta);
    std::string filtrado;
    const bool euro = p_.Parte<AjustesDocumentos>().MonedaEuro;
    // With MonedaEuro the point becomes a comma, so " 1.250 kg" gives "1,250"; without it the
    // point stays and commas are dropped, giving "1.250". Blanks, letters and the closing CR are
    // not among the accepted characters.
    for (char c : estado_.RespuestaBalanza) {
      if (estado_.CaracteresPesoValidos.find(c) == std::string::npos) continue;
      if (c == '.' && euro) c = ',';
      if (c == ',' && !euro) continue;
      filtrado += c;
    }
    Paso(7, "");
    estado_.PesoFiltrado = TextoCantidad(p_, filtrado);
    // ActualizaVisor takes no argument and reads CuantoPeso, so this must be set before it is
    // called.
    estado_.CuantoPeso = estado_.PesoFiltrado;
    MuestraPeso(estado_.PesoFiltrado);
    ActualizaVisor();
    Paso(8, "Fin sub");
    estado_.BalanzaOcupada = false;
  } catch (const std::exception& e) {
    FalloLectura(e);
  }
}

void Balanza::MuestraPeso(const std::string& peso) {
  Label7.SetCaption(peso);
  TxtCantidadPeso.SetText(peso);
  // Must follow the plain caption, since a refusal writes over it. The box keeps the number that
  // was read.
  RechazaPeso(peso);
  Label7.Refresh();
}

bool Balanza::RechazaPeso(const std::string& peso) {
  // Text that is not a number gets an empty reason: it is not refused here, and it clears the
  // earlier refusal, so the next excessive weight is logged again.
  const std::string motivo =
      platform::IsNumeric(peso) ? MotivoImporteTexto("Peso", peso) : std::string();
  std::string& rechazado = estado_.PesoRechazado;
  if (motivo.empty()) {
    rechazado.clear();
    return false;
  }
  if (motivo != rechazado) EscribeLog(p_, "Balanza: " + motivo);
  rechazado = motivo;
  Label7.SetCaption(kPesoFueraDeLimites);
  return true;
}

void Balanza::LeePesoBalanzaRegistro(std::string& precio) {
  if (EsTipo(p_.Parte<AjustesDispositivos>().BalanzaTipo, 6)) {
    LeePesoRegistro();
    return;
  }
  try {
    Paso(1, "");
    platform::SettingsStore& almacen = p_.Ajustes();
    almacen.Save(kAplicacionBalanza, kSeccionBalanza, "PRECIO_BALANZA", precio);
    // Gives the scale program time to take the price and store its reading. Nothing signals that
    // it has finished: the weight read next is whatever the store holds by then.
    p_.Reloj().Sleep(kEsperaProgramaBalanza);
    Paso(2, "");
    estado_.PesoFiltrado =
        almacen.GetSetting(kAplicacionBalanza, kSeccionBalanza, "PESO_BALANZA", "0");
    estado_.CuantoPeso = estado_.PesoFiltrado;
    const std::string situacion =
        almacen.GetSetting(kAplicacionBalanza, kSeccionBalanza, "ESTADO_BALANZA", "");
    MuestraPeso(estado_.CuantoPeso);
    // Only this exact text greys the label; a missing state reads as "" and leaves it enabled.
    Label7.SetEnabled(situacion != "NO ESTABLE");
    ActualizaVisor();
    Paso(3, "Fin sub");
  } catch (const std::exception& e) {
    FalloLectura(e);
  }
}

void Balanza::LeePesoRegistro() {
  try {
    Paso(1, "");
    estado_.PesoFiltrado =
        p_.Ajustes().GetSetting(kAplicacionBalanza, kSeccionBalanza, "PESO_BALANZA", "0");
    estado_.CuantoPeso = estado_.PesoFiltrado;
    MuestraPeso(estado_.CuantoPeso);
    ActualizaVisor();
    Paso(2, "Fin sub");
  } catch (const std::exception& e) {
    FalloLectura(e);
  }
}

void Balanza::LimpiaVisorPeso() {
  AjustesVisor& visor = p_.Parte<AjustesVisor>();
  if (visor.VisorActivo) {
    EscribeVisor(p_, std::string(kCaracteresVisorCliente, '*'));
  }
}

// PesoMostrado remembers what the display was last given, so a steady "1,250" is written once and
// not at every poll. The value "0" stands for the asterisk line, which is likewise sent only on
// the change from a weight. PesoMostrado is kept up even with VisorActivo off.
void Balanza::ActualizaVisor() {
  AjustesVisor& visor = p_.Parte<AjustesVisor>();
  const std::string& peso = estado_.CuantoPeso;
  std::string& mostrado = estado_.PesoMostrado;
  if (!platform::IsNumeric(peso)) {
    Paso(40, "Valor no numerico");
    if (platform::Val(mostrado) != 0) {
      mostrado = "0";
      LimpiaVisorPeso();
    }
    return;
  }
  Paso(20, "Cuantopeso es numerico");
  if (platform::CDbl(peso) > 0) {
    if (peso == mostrado) return;
    Paso(21, "Peso mostrado <> cuanto peso");
    if (visor.VisorActivo) {
      Paso(22, "Visor");
      LimpiaVisorPeso();
      // Fills the line to the display's width: of 40 characters, "1,250" takes five and 35 spaces
      // follow.
      const int16_t relleno =
          static_cast<int16_t>(kCaracteresVisorCliente - static_cast<int32_t>(peso.size()));
      EscribeVisor(p_, peso + RepiteTextoVisor(" ", relleno));
    }
    Paso(23, "PesoMostrado = CuantoPeso");
    mostrado = peso;
    return;
  }
  Paso(30, "CuantoPeso <=0");
  if (mostrado != "0") {
    Paso(31, "PesoMostrado =0");
    mostrado = "0";
    LimpiaVisorPeso();
  }
}

void Balanza::comCardReader_OnComm() {
  const std::string& tipo = p_.Parte<AjustesDispositivos>().BalanzaTipo;
  // Type "2" raises receive events as well, but LeePesoBalanza reads its reply from the port;
  // taking input here would rob it of characters.
  if (tipo != "0" && tipo != "4") return;
  try {
    if (comCardReader.CommEvent() != comEvReceive) return;
    // With one character per read, a weight arrives over several events and is gathered here until
    // it is complete.
    BufferBalanza += comCardReader.Input();
    const size_t largo = BufferBalanza.size();
    bool completa;
    if (tipo == "4") {
      // Type "4" need not send a CR: "1.250" is complete at its fifth character, because the
      // fourth from the end is the separator. The length test comes first, as it keeps the index
      // from going below zero. A CR arriving afterwards waits in the buffer, and the digit filter
      // drops it with the next weight.
      completa = largo >= 4 && (BufferBalanza.back() == '\r' || BufferBalanza[largo - 4] == ',' ||
                                BufferBalanza[largo - 4] == '.');
    } else {
      completa = largo > 0 && BufferBalanza.back() == '\r';
    }
    if (!completa) return;
    const bool euro = p_.Parte<AjustesDocumentos>().MonedaEuro;
    std::string peso;
    for (char c : BufferBalanza) {
      if (c == '.') {
        peso += euro ? ',' : '.';
      } else if (c >= '0' && c <= '9') {
        peso += c;
      }
    }
    // With another form active the weight is not shown, yet the buffer is still cleared below, so
    // that reading is discarded rather than joined to the next one.
    if (p_.Pantalla().ActiveForm() == &frm_) {
      if (RechazaPeso(peso)) {
        // The entry refuses the weight by name when it is taken.
        TxtCantidadPeso.SetText(peso);
      } else {
        const std::string cantidad = TextoCantidad2(p_, peso);
        // Going through a number strips the formatting: where the label says "1,250" the box gets
        // "1,25".
        TxtCantidadPeso.SetText(platform::CStr(platform::CDbl(cantidad)));
        Label7.SetCaption(cantidad);
      }
    }
    BufferBalanza.clear();
  } catch (const std::exception& e) {
    // Events can come with every character, so a bad line would flood the log; after ten errors no
    // more are written. This count is not the one ReiniciaBalanza clears.
    int16_t& errores = p_.Parte<VariablesArranque>().ContadorErroresBalanza;
    if (errores < kErroresLecturaMaximos) {
      EscribeLog(p_, "Error al leer datos balanza " + DescripcionError(e));
      ++errores;
    }
  }
}

void Balanza::TmrBalanzaEpelsa_Timer() {
  if (estado_.BalanzaOcupada) {
    // Frees a flag that stays set: the sixth busy tick clears it and the tick after that polls
    // again. The count goes back to zero only here, so the six may be spread over several
    // readings.
    if (++estado_.ContadorBalanzaOcupada > 5) {
      estado_.ContadorBalanzaOcupada = 0;
      estado_.BalanzaOcupada = false;
    }
    return;
  }
  ConRegistro(p_, "tmrbalanzaepelsa_timer", [&] {
    const double tipo = platform::CDbl(p_.Parte<AjustesDispositivos>().BalanzaTipo);
    if (tipo == 5 || tipo == 6) {
      LeePesoBalanzaRegistro(p_.Parte<TarifaVigente>().PrecioTarifaActual);
    } else if (tipo == 4) {
      EnviaComandoBalanza("$");
    } else {
      LeePesoBalanza("$");
    }
  });
}
