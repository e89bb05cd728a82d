#ifndef ZOV_DEVICES_PUERTO_DISPOSITIVOS_H_
#define ZOV_DEVICES_PUERTO_DISPOSITIVOS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "core/ranura.h"
#include "platform/error.h"

class Programa;

// The payment and cash devices' services that the main window and the
// tables call (p.Parte<PuertoDispositivos>()): the card terminal's
// documents and watcher, the cash recycler and the OPOS drawer. Filled by
// devices/, by code still to come.
struct PuertoDispositivos {
  explicit PuertoDispositivos(Programa&) {}

  // Rebuilds today's list of documents handed to a payment device, and
  // shows the card-payment watcher window Frm_ControlTarjetaAuto modeless.
  // Empty: skipped.
  Ranura<void()> CargaDocumentosTratados{"CargaDocumentosTratados", "devices", NadaQueHacer()};
  Ranura<void()> MuestraControlTarjetaAuto{"MuestraControlTarjetaAuto", "devices", NadaQueHacer()};
  // Sweeps the cash recycler's reply folder. Empty: skipped.
  Ranura<void(const std::string& carpeta)> ArchivaRespuestasCajon{"ArchivaRespuestasCajon",
                                                                  "devices", NadaQueHacer()};
  // The OPOS drawer window's ComoEstaElCajon: 0 unknown, 1 closed, 2 open.
  // Empty: no answer, and the drawer tick changes nothing.
  Ranura<std::optional<int16_t>()> ComoEstaElCajon{"ComoEstaElCajon", "devices",
                                                   [] { return std::optional<int16_t>(); }};
  // Kicks the plain drawer, as a collection asks it to open. Empty: no
  // drawer, nothing happens.
  Ranura<void()> AbreCajon{"AbreCajon", "devices", NadaQueHacer()};
  // The money the cash recycler holds, asked under the request name given;
  // -1 when the recycler refuses or the user stops waiting. Empty: the
  // query fails with kObjectRequired, as without a recycler.
  Ranura<double(const std::string& peticion)> ConsultaDineroCajon{
      "ConsultaDineroCajon", "devices", [](const std::string&) -> double {
        throw platform::Error(platform::kObjectRequired,
                              "ConsultaDineroCajon no forma parte de este programa");
      }};

  // The hand-overs of a recorded sale's payment: CobraVentaCajon to the
  // cash recycler, EnviaCobroPinpad to the card terminal's program (the
  // amount as text, the document's name); neither waits for the device's
  // reply. True when the request was handed over. Empty: false, nothing
  // handed over.
  Ranura<bool(const std::string& importe, const std::string& documento)> CobraVentaCajon{
      "CobraVentaCajon", "devices", [](const std::string&, const std::string&) { return false; }};
  Ranura<bool(const std::string& importe, const std::string& documento)> EnviaCobroPinpad{
      "EnviaCobroPinpad", "devices", [](const std::string&, const std::string&) { return false; }};

  RanurasPuerto Ranuras() const {
    return {&CargaDocumentosTratados,
            &MuestraControlTarjetaAuto,
            &ArchivaRespuestasCajon,
            &ComoEstaElCajon,
            &AbreCajon,
            &ConsultaDineroCajon,
            &CobraVentaCajon,
            &EnviaCobroPinpad};
  }
};

#endif  // ZOV_DEVICES_PUERTO_DISPOSITIVOS_H_
