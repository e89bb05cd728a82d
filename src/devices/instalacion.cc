#include "devices/instalacion.h"

#include <memory>
#include <optional>

#include "config/pago_tarjetas.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "devices/cajon_opos.h"
#include "devices/cajon_reciclador.h"
#include "devices/cobro_tarjeta.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/frm_xml.h"
#include "devices/puerto_dispositivos.h"
#include "devices/vigilante_tarjetas.h"

void InstalaDispositivos(Programa& p) {
  p.Registra<EstadoCajonAutomatico>();
  p.Registra<EsperaRespuestaCajon>();
  p.Registra<EstadoTarjeta>();
  p.Registra<EstadoCajonOpos>();
  p.Registra<VigilanteTarjetas>();
  // The windows the card terminal's TCP exchange and the recycler's XML
  // replies open.
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  anfitrion.Registra(kFrmTarjetasVuviz,
                     [](Programa& q) { return std::make_unique<Frm_TarjetasVuviz>(q); });
  anfitrion.Registra(kFrmXml, [](Programa& q) { return std::make_unique<FrmXml>(q); });
  PuertoDispositivos& puerto = p.Registra<PuertoDispositivos>();
  puerto.CargaDocumentosTratados.Llena("devices", [&p] { CargaDocumentosTratados(p); });
  puerto.MuestraControlTarjetaAuto.Llena("devices",
                                         [&p] { p.Parte<VigilanteTarjetas>().Arranca(); });
  puerto.ArchivaRespuestasCajon.Llena(
      "devices", [&p](const std::string& carpeta) { ArchivaRespuestasCajon(p, carpeta); });
  puerto.ComoEstaElCajon.Llena("devices", [&p] { return std::optional<int16_t>(MiraCajon(p)); });
  puerto.AbreCajon.Llena("devices", [&p] { AbreCajon(p); });
  puerto.ConsultaDineroCajon.Llena(
      "devices", [&p](const std::string& peticion) { return ConsultaDineroCajon(p, peticion); });
  puerto.CobraVentaCajon.Llena("devices",
                               [&p](const std::string& importe, const std::string& documento) {
                                 return CobraVentaCajon(p, importe, documento);
                               });
  puerto.EnviaCobroPinpad.Llena("devices",
                                [&p](const std::string& importe, const std::string& documento) {
                                  return EnviaCobroPinpad(p, importe, documento);
                                });
}
