/*
 * Records a kitchen printing failure in the counter, the log and the message list. The shorter
 * overload adds the current table and forwards, so each failure is counted once.
 */
#include "kitchen/fallos_cocina.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "kitchen/estado_envio.h"

void AvisaFalloImpresora(Programa& p, const std::string& registro, const std::string& impresora,
                         const std::string& mesa, const std::exception& e) {
  CuentaFalloImpresora(p);
  EscribeLog(p, registro + DescripcionError(e));
  EstadoNucleo& nucleo = p.Nucleo();
  // AnotaMensaje is given no text, so type and text must be in the core state before the call.
  nucleo.TipoMensaje = 1;
  nucleo.TextoMensaje =
      "No se pudo imprimir en " + impresora + " la mesa " + mesa + ": " + MotivoLlano(e);
  AnotaMensaje(p);
}

void AvisaFalloImpresora(Programa& p, const std::string& registro, const std::string& impresora,
                         const std::exception& e) {
  AvisaFalloImpresora(p, registro, impresora, p.Parte<SesionVenta>().MesaActual(), e);
}

void CuentaFalloImpresora(Programa& p) { ++p.Parte<EstadoEnvioCocina>().FallosImpresion; }
