#ifndef ZOV_DEVICES_CAJON_OPOS_H_
#define ZOV_DEVICES_CAJON_OPOS_H_

#include <cstdint>
#include <string>

class Programa;

// The plain cash drawer (FrmCajonOpos). Linux has no OPOS service, so the
// drawer this program can reach is the one on another computer, through
// trigger files in the folder CarpetaCajonRemoto: "Abreme.txt" (the line
// "Abrir") asks that computer to kick its drawer, and "abierto.txt" is
// there while its drawer is open. Without that mode the state stays 0.
struct EstadoCajonOpos {
  explicit EstadoCajonOpos(Programa&) {}

  bool CajonRemoto = false;
  std::string CarpetaCajonRemoto;
  // 0 undetermined, 1 closed, 2 open.
  int16_t ComoEstaElCajon = 0;
};

// Kicks the drawer: in trigger-file mode clears the log's last-line memory,
// writes "abreme.txt" ("Abrir") in the program folder, copies it over
// CarpetaCajonRemoto\Abreme.txt and deletes the local one; errors are
// swallowed. With CajonControl on, the state becomes 2 at once.
void AbreCajon(Programa& p);

// The state watch's look (its timer's tick): in trigger-file mode with
// CajonControl on, 2 while "abierto.txt" is there, else 1. Returns the
// state.
int16_t MiraCajon(Programa& p);

#endif  // ZOV_DEVICES_CAJON_OPOS_H_
