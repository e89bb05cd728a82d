/*
 * Sends the drawer's pulse through the ticket printer, alone or inside a document's job, and keeps
 * track of an opening owed to a later job. DebeCajon sets the shared CajonDebido flag, PulsoDebido
 * clears it as it hands the pulse to a job, and EntregaCajon, called last, opens the drawer alone
 * if the flag is still set.
 */
#include "ticketprinter/cajon_impresora.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/regional_text.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

// Lets errors out; AbrirCajon, its one caller, traps and logs them.
void EnviaPulso(Programa& p, const std::string& impresora, const std::string& pulso) {
  switch (RutaDe(impresora, OrdenRuta::kRecibo)) {
    case RutaImpresora::kPuerto: {
      TrabajoPuerto puerto(p, impresora);
      puerto.Escribe(TextoTicket::Control(pulso));
      puerto.Cerrar();
      return;
    }
    case RutaImpresora::kHibrido: {
      TrabajoSpooler trabajo(p, impresora);
      // No line end: the drawer opens without feeding paper.
      trabajo.Estado().Escribe(pulso);
      trabajo.Cerrar();
      return;
    }
    case RutaImpresora::kOpos: {
      std::string texto = pulso;
      // The common pulse 27 112 0 25 250 becomes 27 112 48 25 250; pins already given as 48 or 49
      // stay unchanged.
      if (texto.size() > 2 && (texto[2] == 0 || texto[2] == 1)) texto[2] += '0';
      const std::string fichero = FicheroTicketOpos(p);
      EscribirLineaOpos(p, fichero, 1, 1, 2, TextoTicket::Control(texto));
      GenerarCopiaOpos(p, fichero, p.Parte<MapaImpresoras>().DestinoOpos);
      return;
    }
    case RutaImpresora::kImpresora:
      return;
  }
}

}  // namespace

void AbrirCajon(Programa& p) {
  const AjustesImpresion& a = p.Parte<AjustesImpresion>();
  // Cleared before anything is sent, so EntregaCajon does not try again after a failed opening.
  p.Parte<CajonDebido>().debido = false;
  if (!a.CajonEnImpresora) return;
  try {
    EnviaPulso(p, a.PuertoTicket, BytesCajon(a.AperturaCajon));
  } catch (const std::exception& e) {
    EscribeLog(p, "Fallo abrir cajon " + DescripcionError(e));
  }
}

void AbrirCajon(Programa& p, TrabajoPuerto& abierto) {
  const AjustesImpresion& a = p.Parte<AjustesImpresion>();
  if (a.CajonEnImpresora && abierto.Nombre() == platform::UCase(a.PuertoTicket)) {
    // Once a document: a job that began with an owed opening holds it.
    const std::string pulso = BytesCajon(a.AperturaCajon);
    if (abierto.Bytes().find(pulso) == std::string::npos) {
      abierto.Escribe(TextoTicket::Control(pulso));
    }
    return;
  }
  // Reached for another port or with CajonEnImpresora off; in the latter case the call only clears
  // the debt.
  AbrirCajon(p);
}

void DebeCajon(Programa& p) {
  if (p.Parte<AjustesImpresion>().CajonEnImpresora) p.Parte<CajonDebido>().debido = true;
}

std::string PulsoDebido(Programa& p, const std::string& impresora) {
  CajonDebido& cajon = p.Parte<CajonDebido>();
  const AjustesImpresion& a = p.Parte<AjustesImpresion>();
  // A job on another printer leaves the debt standing for the ticket printer's next one.
  if (!cajon.debido || platform::UCase(impresora) != platform::UCase(a.PuertoTicket)) return "";
  cajon.debido = false;
  return BytesCajon(a.AperturaCajon);
}

void EntregaCajon(Programa& p) {
  // AbrirCajon clears the flag, so a second call sends nothing.
  if (p.Parte<CajonDebido>().debido) AbrirCajon(p);
}
