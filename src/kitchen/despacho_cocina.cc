/*
 * Takes the current table to the kitchen printers that have lines in it, and then to the office
 * printers. For each kitchen printer the walk checks for lines, has RevisaTomadas go over the
 * table, checks again and then picks the route. Routes run inside Ruta or a local try, so one
 * printer's failure is reported and the walk goes on to the next. Lines that a kitchen printer
 * missed are recorded as undelivered, while an office failure is just reported.
 * DespacharImpresorasCocinaPuertos is the variant that serves port printers alone, with a slip per
 * item.
 */
#include "kitchen/despacho_cocina.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "kitchen/comanda_cocina_programa.h"
#include "kitchen/comanda_hibrido.h"
#include "kitchen/comanda_pagina.h"
#include "kitchen/comanda_puerto_venta.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/office.h"
#include "kitchen/pantalla_cocina.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/para_llevar.h"
#include "station/comanda_impresora.h"
#include "station/comanda_puerto.h"
#include "station/estado_cocina.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/siguientes_platos.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

constexpr char kRegistroDespacho[] = "DespacharImpresorasCocina";
constexpr char kRegistroPartes[] = "ImprimirCocinaPuertoPartes";

// The one log line and the one message-list entry of a printer that did not
// get its slip, so the kitchen can be told to send it again.
void InformaFallo(Programa& p, const MesaEnCurso& m, const std::string& impresora,
                  const std::exception& e) {
  AvisaFalloImpresora(p, kRegistroDespacho, impresora, m.MesaActual(), e);
}

// Runs one route; whatever it raises stays with that printer. True when it
// raised nothing.
bool Ruta(Programa& p, const MesaEnCurso& m, const std::string& impresora,
          const std::function<void()>& ruta) {
  // A route that traps its own failure, as ImprimirCocinaPuerto does, comes back without raising
  // and counts as true here, so its failure is not reported a second time.
  try {
    ruta();
    return true;
  } catch (const std::exception& e) {
    InformaFallo(p, m, impresora, e);
    return false;
  }
}

// The same for a kitchen printer: the lines of its place that it did not
// get stay unsent.
void RutaCocinaDespacho(Programa& p, const MesaEnCurso& m, const LoteImpresora& lote,
                        const std::function<void()>& ruta) {
  if (!Ruta(p, m, lote.Impresora, ruta)) LugarNoEntregado(p, m, lote.Codigo);
}

// Reports the missing printer without raising, since it is called from the walk itself, outside
// the guard of Ruta.
void NoEncontrada(Programa& p, const MesaEnCurso& m, const LoteImpresora& lote) {
  InformaFallo(p, m, lote.Impresora,
               platform::Error(platform::kPrinterError,
                               platform::StandardDescription(platform::kPrinterError)));
  LugarNoEntregado(p, m, lote.Codigo);
}

}  // namespace

std::string ImpresoraInstalada(Programa& p, const std::string& nombre) {
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& dispositivo : p.Impresoras().DeviceNames()) {
    // Returns the device's own spelling, not the name asked for: looking for "cocina" when
    // "Cocina" is installed gives "Cocina".
    if (platform::UCase(dispositivo) == buscado) return dispositivo;
  }
  return "";
}

void HazImpresoraActual(Programa& p, const std::string& nombre) {
  // Changes state shared by the whole program, the current page printer, so it has to run just
  // before the page slip that relies on it.
  if (!SeleccionaImpresoraCocina(p.Impresoras(), nombre, p.Parte<ImpresoraPagina>().Actual)) {
    platform::Raise(platform::kPrinterError);
  }
}

namespace {

// The office walk: page slip (`pagina`, after making the printer current)
// or raw job (`hibrido`) for an installed printer, `puerto` for a port.
void RecorreOffice(Programa& p, const MesaEnCurso& m, bool con_hibrido,
                   const std::function<void(const std::string&)>& pagina,
                   const std::function<void(const std::string&)>& hibrido,
                   const std::function<void(const std::string&)>& puerto) {
  // Each entry has its own guard, so an office printer that fails does not stop the ones after it.
  for (const std::string& office : p.Parte<AjustesImpresion>().PuertoOffice) {
    if (!EsImpresoraNoPuerto(office)) {
      Ruta(p, m, office, [&] { puerto(office); });
      continue;
    }
    Ruta(p, m, office, [&] {
      // Looked up inside the guarded route, so a printer that is not installed is reported like
      // any other failure of that entry.
      const std::string dispositivo = ImpresoraInstalada(p, office);
      if (dispositivo.empty()) platform::Raise(platform::kPrinterError);
      if (con_hibrido) {
        // The raw job is handed the printer's name and leaves the current page printer as it was.
        hibrido(office);
      } else {
        HazImpresoraActual(p, dispositivo);
        pagina(office);
      }
    });
  }
}

}  // namespace

void DespacharImpresorasCocina(Programa& p) {
  // The shorter forms fill in the take-away answer, no re-send and the sales session's table; the
  // last form does the work on whichever table it is given.
  DespacharImpresorasCocina(p, ParaLlevarDe(p), false);
}

void DespacharImpresorasCocina(Programa& p, const ParaLlevarEnvio& llevar, bool ReenvioCocina) {
  DespacharImpresorasCocina(p, p.Parte<SesionVenta>(), llevar, ReenvioCocina);
}

void DespacharImpresorasCocina(Programa& p, MesaEnCurso& m, const ParaLlevarEnvio& llevar,
                               bool ReenvioCocina) {
  const AjustesImpresion& ajustes = p.Parte<AjustesImpresion>();
  // Widened before the sum, in milliseconds: a PausaImp of 500 gives a wait of 1500.
  const int64_t pausa = static_cast<int64_t>(ajustes.PausaImp) + 1000;
  // Once set, these two flags stay set for the whole send. With a port, a page printer and another
  // port, the first does not wait and each of the other two waits once. Raw jobs set neither flag
  // and so cause no wait.
  bool puerto_usado = false;
  bool windows_usado = false;
  // A copy: a route that reloads the printers must not pull the list from
  // under the walk.
  const std::vector<LoteImpresora> lotes = p.Parte<ImpresorasLotes>().Lista;
  // One services object serves the whole walk, tied to this program and table.
  ServiciosComandaPrograma servicios(p, m);
  for (const LoteImpresora& lote : lotes) {
    // The table read again only for a printer that has lines of it.
    if (!HayLineasParaLugar(m, lote)) continue;
    RevisaTomadas(p, m);
    // Asked again because the table may have changed in RevisaTomadas; without this, a printer
    // whose lines have just gone would still be sent a slip.
    if (!HayLineasParaLugar(m, lote)) continue;
    bool tiene_ruta = false;
    if (RutaDe(lote.Impresora, lote.OrdenadorRemoto, lote.PuertoVirtual) ==
        RutaImpresora::kPuerto) {
      tiene_ruta = true;
      // Set before the slip is tried, so a port that fails still makes a later page printer wait.
      puerto_usado = true;
      if (windows_usado) p.Reloj().Sleep(pausa);
      // ComandaCocinaDe runs inside the guarded call, so a failure to gather the order is also
      // charged to this printer and its place.
      RutaCocinaDespacho(p, m, lote, [&] {
        ImprimirCocinaPuerto(ComandaCocinaDe(p, m, lote.Codigo, llevar, ReenvioCocina), servicios,
                             lote.Impresora, lote.Codigo, lote.PuertoVirtual, lote.EspacioCab,
                             lote.EspacioPie);
      });
    }
    // A display ends its turn here, with no search among the installed printers.
    if (platform::UCase(lote.Impresora) == "PANTALLA") {
      RutaCocinaDespacho(
          p, m, lote, [&] { ImprimirCocinaPantalla(p, m, lote.Codigo, lote.Impresora, llevar); });
      continue;
    }
    const std::string dispositivo = ImpresoraInstalada(p, lote.Impresora);
    if (dispositivo.empty()) {
      // A port need not be an installed printer as well, so the absence counts as a failure only
      // when no port route was taken.
      if (!tiene_ruta) NoEncontrada(p, m, lote);
      continue;
    }
    const std::string nombre = platform::UCase(dispositivo);
    if (ajustes.CocinaWindows) {
      RutaCocinaDespacho(p, m, lote, [&] {
        // The printer is made current first: if that raises, windows_usado stays as it was and no
        // slip is drawn on the printer chosen before. The wait comes after it, just ahead of the
        // slip.
        HazImpresoraActual(p, dispositivo);
        windows_usado = true;
        if (puerto_usado) p.Reloj().Sleep(pausa);
        imprimirCocina(ComandaCocinaDe(p, m, lote.Codigo, llevar, ReenvioCocina), servicios, nombre,
                       lote.EspacioCab, lote.EspacioPie);
      });
    } else {
      RutaCocinaDespacho(p, m, lote, [&] {
        ImprimirCocinaHibrido(ComandaCocinaDe(p, m, lote.Codigo, llevar, ReenvioCocina), servicios,
                              nombre, lote.EspacioCab, lote.EspacioPie);
      });
    }
  }

  if (!ajustes.ImprimeOffice) return;
  // The kitchen walk may have taken a while and some of its printers may have been skipped, so the
  // table is gone over once more before the office decision.
  RevisaTomadas(p, m);
  bool todo_enviado = false;
  if (!ConRegistro(p, kRegistroDespacho, [&] { todo_enviado = TodoEnviadoCocina(p, m); })) {
    // Unknown: the office gets the copy rather than lose new lines.
    todo_enviado = false;
  }
  if (!todo_enviado) {
    RecorreOffice(
        p, m, !ajustes.CocinaWindows,
        [&](const std::string& o) { ImprimirOfficeImpresora(p, m, true, o, llevar); },
        [&](const std::string& o) { ImprimirOfficeHibrido(p, m, false, o, llevar); },
        [&](const std::string& o) { ImprimirOfficeImpresora(p, m, false, o, llevar); });
  } else if (ajustes.SiguiPlatosOffice) {
    // Reached when the check succeeded and found nothing left to send, so the office gets the
    // request for the next courses instead of a copy of the order.
    RecorreOffice(
        p, m, !ajustes.CocinaWindows,
        [&](const std::string& o) { ImprimirSiguientesPlatosImpresora(p, m, true, o, llevar); },
        [&](const std::string& o) { ImprimirSiguientesPlatosHibrido(p, m, true, o, llevar); },
        [&](const std::string& o) { ImprimirSiguientesPlatosImpresora(p, m, false, o, llevar); });
  }
}

void DespacharImpresorasCocinaPuertos(Programa& p) {
  DespacharImpresorasCocinaPuertos(p, ParaLlevarDe(p));
}

void DespacharImpresorasCocinaPuertos(Programa& p, const ParaLlevarEnvio& llevar) {
  DespacharImpresorasCocinaPuertos(p, p.Parte<SesionVenta>(), llevar);
}

void DespacharImpresorasCocinaPuertos(Programa& p, MesaEnCurso& m, const ParaLlevarEnvio& llevar) {
  // Copied, as in the full send, so the walk does not depend on the shared list staying unchanged.
  const std::vector<LoteImpresora> lotes = p.Parte<ImpresorasLotes>().Lista;
  for (const LoteImpresora& lote : lotes) {
    // Displays and installed printers are passed over here without a report, because this send is
    // not meant for them.
    if (!HayLineasParaLugar(m, lote) || RutaDe(lote.Impresora, lote.OrdenadorRemoto,
                                               lote.PuertoVirtual) != RutaImpresora::kPuerto) {
      continue;
    }
    RevisaTomadas(p, m);
    // The route depends on the printer's own data and needs no second look, but the lines may have
    // changed in RevisaTomadas.
    if (!HayLineasParaLugar(m, lote)) continue;
    try {
      ImprimirCocinaPuertoPartes(p, m, lote.Codigo, lote.Impresora, lote.PuertoVirtual,
                                 lote.EspacioCab, lote.EspacioPie, llevar);
    } catch (const std::exception& e) {
      AvisaFalloImpresora(p, kRegistroPartes, lote.Impresora, m.MesaActual(), e);
      // The slips that reached the port marked their items in memory; the
      // items of the place still clear there are the ones it missed.
      const std::vector<LineaPedido>& lineas = m.LineasMesa;
      for (size_t i = 1; i < lineas.size(); ++i) {
        if (lineas[i].LugarPreparacion == lote.Codigo && !lineas[i].Cocina) {
          LineaNoEntregada(p, lineas[i]);
        }
      }
    }
  }
  if (!p.Parte<AjustesImpresion>().ImprimeOffice) return;
  RevisaTomadas(p, m);
  if (EstaTodoImpreso(p, m)) return;
  // With con_hibrido false the raw callback is never reached, which is why it can be empty;
  // installed office printers take the page slip whatever CocinaWindows says.
  RecorreOffice(
      p, m, false, [&](const std::string& o) { ImprimirOfficeImpresora(p, m, true, o, llevar); },
      [](const std::string&) {},
      [&](const std::string& o) { ImprimirOfficeImpresora(p, m, false, o, llevar); });
}

bool HayLineasParaLugar(Programa& p, const LoteImpresora& lote) {
  return HayLineasParaLugar(p.Parte<SesionVenta>(), lote);
}

bool HayLineasParaLugar(const MesaEnCurso& m, const LoteImpresora& lote) {
  const std::vector<LineaPedido>& lineas = m.LineasMesa;
  // Counts from index 1, so a list of size 0 or 1 gives false. Lines already sent count too, and
  // that is what lets a fully sent table still reach ImprimirCocinaPuerto and its next-courses
  // slip.
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, lote.Codigo)) return true;
  }
  return false;
}

bool EsImpresoraNoPuerto(const std::string& nombre) {
  // Judged by the name alone, as office entries come with no remote computer or virtual port to
  // weigh.
  return RutaDe(nombre, OrdenRuta::kRecibo) != RutaImpresora::kPuerto;
}

bool EsImpresoraOffice(Programa& p, const std::string& nombre) {
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& office : p.Parte<AjustesImpresion>().PuertoOffice) {
    // Whole names are compared, so "lpt1" matches "LPT1" but not "LPT10".
    if (platform::UCase(office) == buscado) return true;
  }
  return false;
}
