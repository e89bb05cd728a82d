/*
 * Prepares the serial devices at start-up: it presets the printers' COM ports, greets the customer
 * display and settles the ports of the scanner and the operator bracelet reader. It works on
 * settings already loaded from the local parameters. Printer ports are set through
 * paso.SinManejador, one call at a time, while the display and readers use ordinary steps. A
 * reader's setting changes form here, from a name such as "COM3" to the number "3", so each reader
 * must be adjusted once only: a second pass would find no "COM" prefix and empty it.
 */
#include "config/puertos_inicio.h"

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/puerto_com.h"
#include "core/visor.h"
#include "data/frm_inicio.h"
#include "platform/port_map.h"
#include "platform/regional.h"

namespace {

// Highest COM number tried for the ticket printer; "COM12" gives 0 and the port is not preset.
constexpr int kUltimoPuertoTicket = 11;
constexpr int kUltimoPuertoFactura = 9;

// Case matters: "com1" is not recognised.
bool EmpiezaPorCom(std::string_view nombre) { return nombre.substr(0, 3) == "COM"; }

// Opens and closes the port once with the printers' line settings.
void Preajusta(Programa& p, PasoInicio& paso, int16_t puerto) {
  const auto com = [&]() -> ::PuertoCom& { return p.Parte<FormularioInicio>().Frm().PuertoCom; };
  paso.SinManejador([&] { com().SetCommPort(puerto); });
  // An open port is closed first, because the serial control refuses a change of port number while
  // open.
  paso.SinManejador([&] {
    if (com().PortOpen()) com().SetPortOpen(false);
  });
  paso.SinManejador([&] { com().SetHandshaking(comXOnXoff); });
  // Assigned again now that the port is closed, since the first attempt can fail on an open one.
  paso.SinManejador([&] { com().SetCommPort(puerto); });
  paso.SinManejador([&] { com().SetSettings("9600,N,8,1"); });
  paso.SinManejador([&] { com().SetPortOpen(true); });
  paso.SinManejador([&] { com().SetPortOpen(false); });
}

void PreajustaImpresora(Programa& p, PasoInicio& paso, const std::string& impresora, int ultimo) {
  int16_t puerto = 0;
  paso.SinManejador([&] {
    if (EmpiezaPorCom(impresora)) puerto = NumeroPuertoImpresora(impresora, ultimo);
  });
  if (puerto != 0) Preajusta(p, paso, puerto);
}

// The reader's port, emptied with a message when another device has it.
void AjustaPuertoLector(Programa& p, PasoInicio& paso, std::string& puerto,
                        const std::string& aviso) {
  if (!paso.Si([&] { return !platform::Trim(puerto).empty(); })) return;
  const auto en_conflicto = [&] {
    const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
    // Names are compared as exact texts, so this has to happen before the reader's name is turned
    // into a number.
    return puerto == impresion.PuertoTicket ||
           puerto == p.Parte<AjustesDispositivos>().PuertoCajon ||
           puerto == p.Parte<AjustesVisor>().Visor || puerto == impresion.ImpresoraFactura;
  };
  if (paso.Si(en_conflicto)) {
    paso([&] { puerto.clear(); });
    paso([&] {
      // The type and text are left in the shared core for AgregaMensajeLista, which receives only
      // the program, so both must be set before the call.
      p.Nucleo().TipoMensaje = 1;
      p.Nucleo().TextoMensaje = aviso;
      AgregaMensajeLista(p);
    });
  } else {
    paso([&] { puerto = NumeroPuertoLector(puerto); });
  }
}

}  // namespace

int16_t NumeroPuertoImpresora(std::string_view nombre, int ultimo) {
  for (int n = 1; n <= ultimo; ++n) {
    // The whole name is compared, so "COM10" is not mistaken for port 1, and "COM1:" gives 0.
    if (nombre == "COM" + std::to_string(n)) return static_cast<int16_t>(n);
  }
  return 0;
}

std::string NumeroPuertoLector(std::string_view nombre) {
  if (!EmpiezaPorCom(nombre)) return std::string();
  const std::optional<platform::PortName> puerto = platform::ParsePortName(nombre);
  // An unreadable port name gives an empty text, the same result as a name without the prefix, and
  // the reader is left without a port.
  return puerto ? std::to_string(puerto->number) : std::string();
}

void PreajustaPuertosImpresoras(Programa& p, PasoInicio& paso) {
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  PreajustaImpresora(p, paso, impresion.PuertoTicket, kUltimoPuertoTicket);
  PreajustaImpresora(p, paso, impresion.ImpresoraFactura, kUltimoPuertoFactura);
}

void SaludaVisor(Programa& p, PasoInicio& paso) {
  if (!paso.Si([&] { return p.Parte<AjustesVisor>().VisorActivo; })) return;
  // Blanks go out before the greeting, so what the display showed earlier is overwritten first.
  paso([&] { EscribeVisor(p, std::string(40, ' ')); });
  paso([&] { EscribeVisor(p, kSaludoVisor); });
}

void AjustaPuertoScaner(Programa& p, PasoInicio& paso) {
  AjustaPuertoLector(p, paso, p.Parte<AjustesDispositivos>().PuertoScaner,
                     "Revise la configuracion del puerto del scaner, esta en conflicto con "
                     "dispositivo" +
                         std::string(kCR) + "Scaner no activado");
}

void AjustaPuertoPulsera(Programa& p, PasoInicio& paso) {
  AjustaPuertoLector(p, paso, p.Parte<AjustesDispositivos>().PuertoPulseraOper,
                     "Revise la configuracion del puerto del Pulsera, esta en conflicto con "
                     "dispositivo" +
                         std::string(kCR) + "Pulsera Operador no activada");
}
