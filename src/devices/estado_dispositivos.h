#ifndef ZOV_DEVICES_ESTADO_DISPOSITIVOS_H_
#define ZOV_DEVICES_ESTADO_DISPOSITIVOS_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devices/ajustes_tarjeta.h"

class Programa;

// What the cash devices keep for the run (p.Parte<EstadoCajonAutomatico>()).
struct EstadoCajonAutomatico {
  explicit EstadoCajonAutomatico(Programa&) {}

  // The day's documents handed to a payment device, always ending with one
  // empty slot (see documentos_tratados.h).
  std::vector<std::string> DocumentosTratados{std::string()};
  // The hand-over to the XML reply reader: the reply's path, its kind and
  // the result.
  std::string CajonXmlFichero;
  std::string CajonXmlConsulta;
  double CajonXmlImporte = 0;
  // The manual-payment row's amounts of the document in hand.
  std::string ImporteTarjetaCobrado;
  std::string ImporteTarjetaDevuelto;
};

// The card operation in hand (p.Parte<EstadoTarjeta>()): the request
// fields (0 terminal address, 1 port, 2 operation letter, 3 reader code, 4
// amount in cents, 5 reference, 6 terminal code, 7 merchant name, 8
// merchant town) and the terminal's reply fields (0 the result code, a
// blank and the result text; 1 to 21 as the terminal sends them).
struct EstadoTarjeta {
  explicit EstadoTarjeta(Programa&) {}

  std::vector<std::string> CamposTarjeta;
  std::vector<std::string> RespuestaTarjeta;
  // The card-terminal settings file was read into CamposTarjeta this run,
  // with the TCP exchange's waits.
  bool AjustesLeidos = false;
  EsperasTarjeta Esperas;
  // The cents of each charge handed to the pinpad program this run, by
  // document code: a result must name one of them.
  std::map<std::string, std::vector<std::string>> Pedidos;
  // The card amounts of a sale being recorded that a held approval pays
  // (TomaAprobacionRetenida), by document code: each the cents and the code
  // of the cancelled sale the approval came for. Kept from the sale's
  // transaction to its hand-over, which asks the terminal only the others.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> PagadosConAprobacion;
};

#endif  // ZOV_DEVICES_ESTADO_DISPOSITIVOS_H_
