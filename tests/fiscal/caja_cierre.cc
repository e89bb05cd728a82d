// A till of the fiscal close's process tests: on its own program folder
// (caja_en_vivo.h, made by the test) and the test's main database, it
// starts its signing program, says it is ready (one byte on its standard
// output), waits for one byte on its standard input and closes `count`
// tickets of series A one after another (waiting for the other till's
// series lock in pauses of 0.2 s and 0.1 s, for its signed copy in pauses
// of 20 ms), writing each ticket's identifier
// and its fiscal identifier ("-" when it has none) on a line of `output`.
//   caja_cierre <program folder> <connection string> <till code> <count> <output>
// Exit code 0 when every ticket was closed.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "fiscal/caja_en_vivo.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/qr_ticketbai.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << argv[0] << ": five arguments\n";
    return 2;
  }
  try {
    CajaEnVivo caja(argv[1], argv[2], argv[3]);
    // The other till's holding of the series is waited out in shorter
    // pauses; a turn still lasts many times one close.
    auto& fc = caja.p().Parte<EstadoFacturacionCertificada>();
    fc.PausaBloqueoSerieMs = 200;
    fc.PausaEsperaSerieMs = 100;
    // Its signer's copy is looked for every 20 ms.
    caja.p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "PausaFirmaMs", "20");
    ReiniciaFirmador(caja.p());
    std::ofstream salida(argv[5], std::ios::trunc);
    std::cout.put('1').flush();
    if (std::cin.get() == EOF) return 3;
    const int cuantos = std::stoi(argv[4]);
    for (int i = 0; i < cuantos; ++i) {
      const std::string id = caja.Cierra();
      if (id.empty()) return 5;
      const std::string& huella = caja.p().Parte<EstadoQrTicketBai>().HuellaTicketBai;
      salida << id << " " << (huella.empty() ? "-" : huella) << "\n";
      salida.flush();
    }
    return salida ? 0 : 1;
  } catch (const FinPrograma& fin) {
    std::cerr << argv[0] << " " << argv[3] << ": " << fin.motivo << "\n";
  } catch (const std::exception& e) {
    std::cerr << argv[0] << " " << argv[3] << ": " << e.what() << "\n";
  }
  return 4;
}
