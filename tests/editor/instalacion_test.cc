// The wiring of the line editor: installing up to this folder installs
// every folder before it.

#include <gtest/gtest.h>

#include "comms/email.h"
#include "comun/programa_prueba.h"
#include "core/ventana_principal.h"
#include "dialogos/combinado_tienda.h"
#include "kitchen/estado_envio.h"
#include "mainwindow/puerto_documentos.h"

namespace {

TEST(InstalacionEditorTest, TheFoldersBeforeTheEditorAreInstalled) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  // A part of the first folder, of the last three before the customer
  // documents (the kitchen, the dialogs, the communications), and the
  // documents' port, which the main window's folder registers.
  EXPECT_TRUE(p.Registrada<VentanaPrincipal>());
  EXPECT_TRUE(p.Registrada<EstadoEnvioCocina>());
  EXPECT_TRUE(p.Registrada<DatosCombinadoTienda>());
  EXPECT_TRUE(p.Registrada<CorreoSaliente>());
  EXPECT_TRUE(p.Registrada<PuertoDocumentos>());
}

}  // namespace
