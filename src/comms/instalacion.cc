#include "comms/instalacion.h"

#include <memory>

#include "comms/email.h"
#include "core/dialogos.h"
#include "core/programa.h"

void InstalaComunicaciones(Programa& p) {
  // The e-mail window and its SMTP sender.
  p.Registra<CorreoSaliente>();
  p.Parte<AnfitrionDialogos>().Registra("FrmEmail",
                                        [](Programa& q) { return std::make_unique<FrmEmail>(q); });
}
