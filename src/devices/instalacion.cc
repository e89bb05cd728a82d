#include "devices/instalacion.h"

#include "core/programa.h"
#include "devices/cajon_reciclador.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/pago_tarjetas.h"
#include "devices/puerto_dispositivos.h"

void InstalaDispositivos(Programa& p) {
  p.Registra<EstadoPagoTarjetas>();
  p.Registra<EstadoCajonAutomatico>();
  p.Registra<EsperaRespuestaCajon>();
  p.Registra<EstadoTarjeta>();
  PuertoDispositivos& puerto = p.Registra<PuertoDispositivos>();
  puerto.CargaDocumentosTratados.Llena("devices", [&p] { CargaDocumentosTratados(p); });
  puerto.ArchivaRespuestasCajon.Llena(
      "devices", [&p](const std::string& carpeta) { ArchivaRespuestasCajon(p, carpeta); });
  puerto.ConsultaDineroCajon.Llena(
      "devices", [&p](const std::string& peticion) { return ConsultaDineroCajon(p, peticion); });
  puerto.CobraVentaCajon.Llena("devices",
                               [&p](const std::string& importe, const std::string& documento) {
                                 return CobraVentaCajon(p, importe, documento);
                               });
}
