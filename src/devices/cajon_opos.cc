/*
 * Opens a cash drawer on another computer and follows its state through files in a folder:
 * AbreCajon leaves a request there, and MiraCajon judges the state by whether a marker file is
 * present.
 */
#include "devices/cajon_opos.h"

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "devices/carpetas_dispositivos.h"

void AbreCajon(Programa& p) {
  EstadoCajonOpos& c = p.Parte<EstadoCajonOpos>();
  if (c.CajonRemoto) {
    IgnoraError([&] {
      p.Nucleo().UltimoMensajeLog.clear();
      const std::string local = RutaAplicacion(p) + "\\abreme.txt";
      AnadeLineaFichero(p, "Abrir", local);
      CopiaFichero(p, local, RutaEn(c.CarpetaCajonRemoto, "Abreme.txt"));
      BorraFichero(p, local);
    });
  }
  // Outside the swallowed block, so a failed copy still gives 2 until MiraCajon looks again.
  if (p.Parte<AjustesDispositivos>().CajonControl) c.ComoEstaElCajon = 2;
}

int16_t MiraCajon(Programa& p) {
  EstadoCajonOpos& c = p.Parte<EstadoCajonOpos>();
  if (c.CajonRemoto && p.Parte<AjustesDispositivos>().CajonControl) {
    c.ComoEstaElCajon =
        ExisteFichero(p, RutaEn(c.CarpetaCajonRemoto, "abierto.txt")).empty() ? 1 : 2;
  }
  return c.ComoEstaElCajon;
}
