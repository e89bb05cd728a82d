#include "comms/instalacion.h"

#include <memory>

#include "comms/email.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "mainwindow/puerto_comunicaciones.h"

void InstalaComunicaciones(Programa& p) {
  // The e-mail window and its SMTP sender.
  p.Registra<CorreoSaliente>();
  p.Parte<AnfitrionDialogos>().Registra("FrmEmail",
                                        [](Programa& q) { return std::make_unique<FrmEmail>(q); });
  // The main window's cash-status report leaves through the e-mail window.
  p.Parte<PuertoComunicaciones>().MuestraEmail.Llena(
      "comms", [&p] { p.Parte<AnfitrionDialogos>().MuestraModal("FrmEmail"); });
}
