/*
 * Adds five device parts to the program and gives the dialog host, which is fetched here and not
 * registered, a factory for each of two windows under the window's name.
 */
#include "devices/instalacion.h"

#include <memory>

#include "config/pago_tarjetas.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "devices/cajon_opos.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/frm_xml.h"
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
  // Each call of the factory builds a new form, owned by whoever receives the pointer; the program
  // comes in as an argument, so nothing is captured.
  anfitrion.Registra(kFrmTarjetasVuviz,
                     [](Programa& q) { return std::make_unique<Frm_TarjetasVuviz>(q); });
  anfitrion.Registra(kFrmXml, [](Programa& q) { return std::make_unique<FrmXml>(q); });
}
