#ifndef ZOV_STARTUP_INICIO_ESTADO_H_
#define ZOV_STARTUP_INICIO_ESTADO_H_

#include <cstdint>
#include <functional>
#include <string>

class Programa;

// What the start form gives its start values to, and what later subsystems
// give the start form.

// Program-wide settings and counters of other subsystems to which the start
// form's load gives their start values, and the defaults it takes from the
// local parameters after reading them. They live here until their own
// subsystems take them over.
struct VariablesArranque {
  explicit VariablesArranque(Programa&) {}

  bool UnTimerActivo = false;
  std::string MargenIzquierdoTicket = "0";
  bool ModoDocumentoCertificado = false;
  int16_t ContadorErroresPerifericos = 0;
  std::string IpPublica = "127.0.0.1";
  int16_t ContadorErroresBalanza = 0;
  bool RedondearImportes = true;
  bool ForzarTipoFactura = true;
  std::string UltimoDocumentoGrabado;
  // The ticket and invoice printers as the local parameters give them.
  std::string ImpresoraTicketDefecto;
  std::string ImpresoraFacturaDefecto;
  // The day of the last completed load, "DD/MM/YY".
  std::string FechaRegistroEquipo;
};

// The services of later subsystems that the start form runs at their points
// of the start; each is filled by its own subsystem, and one left empty is
// skipped (CompruebaInternet empty answers no internet). Their errors reach
// the caller: the loader's handler reports them.
struct ServiciosArranque {
  explicit ServiciosArranque(Programa&) {}

  // Gives ImpresorasLotes its single empty element 0, so the kitchen
  // printers' batches exist even when the printer step fails.
  std::function<void()> IniciaImpresorasLotes;
  // The invoice layout with the other layout sets, and the menu layout;
  // each reports its own errors.
  std::function<void()> CargaFormatoFactura;
  std::function<void()> CargaFormatoMenu;
  // The start-up of certified invoicing, after loading.
  std::function<void()> PreparaTicketBai;
  // True when the internet check succeeded.
  std::function<bool()> CompruebaInternet;
};

// The built-in start code of this computer (ClaveInicio): the setting
// "ClaveInicio" of section "Instalacion" of "ZupRestaurantes",
// "3150927846" when not set. A secret: never logged or shown.
std::string ClaveInicio(Programa& p);

#endif  // ZOV_STARTUP_INICIO_ESTADO_H_
