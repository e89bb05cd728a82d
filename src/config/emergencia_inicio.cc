/*
 * Start-up's handling of the emergency database runs in two phases. While the main SQL Server
 * database is reachable, one step has the emergency copy made; if the connection fails instead,
 * CompruebaBaseEmergencias looks for the local file and sets ModoEmergencia. The printer and
 * caption steps only read that flag, so they give the right result only after the connection has
 * been settled.
 */
#include "config/emergencia_inicio.h"

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/emergencia_sql.h"
#include "data/frm_inicio.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/regional.h"

namespace {

// One important information message on the main window's list.
}  // namespace

std::string BaseEmergenciasLocal(Programa& p) {
  return CarpetaEmergenciaLocal(p) + "\\emergencias.mdb";
}

void CopiaEmergenciaInicio(Programa& p, PasoInicio& paso) {
  // On the secondary path's Access file the server that holds the copy is
  // the one lost: its reconnection would leave that file.
  if (!paso.Si([&] {
        return p.Parte<EstadoEmergenciasInicio>().EmergenciasActivo && p.Nucleo().EsSqlServer;
      }))
    return;
  paso([&] {
    const RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
    CrearBaseEmergenciasSql(p, p.Parte<AjustesSistema>().RutaServidorSql, rutas.RutaServidor,
                            rutas.NombreBase);
  });
}

void ImpresorasEmergencia(Programa& p, PasoInicio& paso) {
  if (!paso.Si([&] { return p.Parte<EstadoEmergencia>().ModoEmergencia; })) return;
  EstadoEmergenciasInicio& e = p.Parte<EstadoEmergenciasInicio>();
  AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  // The test trims but the assignment does not: "   " leaves the printer alone, while " LPT1 " is
  // copied with its blanks. The first parameter is a reference into the shared settings, so
  // whatever reads them later gets the emergency printer without knowing about the mode.
  const auto cambia = [&](std::string& impresora, const std::string& de_emergencia) {
    if (paso.Si([&] { return !platform::Trim(de_emergencia).empty(); })) {
      paso([&] { impresora = de_emergencia; });
    }
  };
  cambia(impresion.PuertoTicket, e.PuertoTicketE);
  cambia(impresion.ImpresoraFactura, e.ImpresoraFacturaE);
  cambia(impresion.ImpresoraAlbaranes, e.ImpresoraAlbaranesE);
  cambia(impresion.PuertoAnulacion, e.PuertoAnulacionE);
  cambia(p.Parte<AjustesDispositivos>().PuertoCajon, e.PuertoCajonE);
  cambia(impresion.ImpresoraFacturaAux, e.ImpresoraFacturaAuxE);
}

PasoInicio::Respuesta CompruebaBaseEmergencias(Programa& p) {
  AvisaImportante(p, "La base a la que se quiere conectar esta defectuosa" + std::string(kCR) +
                         "Se intenta conectar con la base de emergencias");
  // ExisteFichero answers with text, and an empty one means the file is absent. The flag is set
  // before kSigue is returned, so the statements that follow in the step already see emergency
  // mode.
  if (!ExisteFichero(p, BaseEmergenciasLocal(p)).empty()) {
    p.Parte<EstadoEmergencia>().ModoEmergencia = true;
    return PasoInicio::kSigue;
  }
  AvisaImportante(p, "No se puede conectar con la base de emergencias " + std::string(kCR) + kCR +
                         "IMPOSIBLE ARRANCAR LA APLICACION" + kCR + kCR +
                         "Contacte con su proveedor");
  p.Terminar(1, "");
}

void RotuloEmergencias(Programa& p, PasoInicio& paso) {
  paso([&] {
    const bool emergencia = p.Parte<EstadoEmergencia>().ModoEmergencia;
    // The caption is written in both cases, so a normal start also clears whatever text the label
    // held.
    p.Parte<FormularioInicio>().Frm().LBLemergencias.SetCaption(emergencia ? "EMERGENCIAS" : "");
  });
}
