/*
 * Switches certified invoicing on at start-up and works out whether documents may be closed. The
 * functions share the flags in EstadoFacturacionCertificada, and each step of PreparaTicketBai
 * reads what earlier ones left there, so their order matters. HayFacturacionCertificada gates the
 * schema upkeep, whose follow-up reading may turn FacturacionCertificada on, and that flag in turn
 * gates the chain repair, the signer check and the hand-over of pending documents.
 */
#include "fiscal/arranque_ticketbai.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "config/ajustes_globales.h"
#include "config/emergencia_inicio.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/qr_ticketbai.h"
#include "fiscal/tablas_certificacion.h"
#include "platform/regional.h"
#include "startup/inicio_estado.h"

namespace {

constexpr int64_t kPausaAntesFirmadorMs = 500;

void EnciendeCertificacion(Programa& p) {
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  fc.HayFacturacionCertificada = true;
  fc.FacturacionCertificada = true;
  fc.NumerarAlCobrar = true;
  p.Parte<VariablesArranque>().ModoDocumentoCertificado = true;
  p.Parte<EstadoEmergenciasInicio>().EmergenciasActivo = false;
}

}  // namespace

void LeeModoPruebasTbai(Programa& p) {
  std::error_code error;
  // The error_code overload reports a failed lookup instead of throwing, and the flag then keeps
  // its earlier value.
  const bool hay = std::filesystem::exists(
      p.Rutas().ToHost(RutaAplicacion(p) + "\\" + kMarcaPruebasTbai), error);
  if (!error) p.Parte<EstadoFacturacionCertificada>().ModoPruebasTicketBai = hay;
}

void LeeActivacionTbai(Programa& p) {
  try {
    LeeModoPruebasTbai(p);
    if (ExisteTabla(p, "ActivoCertificado")) {
      EnciendeCertificacion(p);
      // Read after the switches are set, so an error here is swallowed below and leaves
      // certification on.
      LeeDimensionesQr(p);
      return;
    }
    platform::Recordset rs =
        DE(p).Connection1().Execute("SELECT Activo, FechaAlta FROM FCertificada");
    // No row, a null or a false Activo leaves the switches as they were; nothing here turns them
    // off.
    if (rs.Eof() || rs["Activo"].IsNull() || !rs["Activo"].AsBool()) return;
    const platform::DateTime alta = rs["FechaAlta"].AsDateTime();
    // Only the dates count: a FechaAlta of today at 18:00 is already in force at 09:00.
    if (alta.DateOnly() <= p.Reloj().Now().DateOnly()) {
      EnciendeCertificacion(p);
      LeeDimensionesQr(p);
    } else {
      EscribeLog(p, "Arranque de certificado en " + platform::FormatDate(alta, "dd/mm/yyyy"));
    }
  } catch (const std::exception&) {
  }
}

void PreparaTicketBai(Programa& p) {
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  auto& arranque = p.Parte<VariablesArranque>();
  arranque.ModoDocumentoCertificado = true;
  fc.NumerarAlCobrar = true;
  const bool sql = p.Nucleo().EsSqlServer;
  if (sql && ExisteTabla(p, "ActivoCertificado")) {
    if (!fc.HayFacturacionCertificada) {
      EscribeLog(p, "Base de datos con facturacion certificada, pero sin actualización");
    }
    EnciendeCertificacion(p);
  }
  if (fc.HayFacturacionCertificada && sql && ActualizaEsquemaCertificacion(p)) {
    LeeActivacionTbai(p);
  }
  // Tested only now because LeeActivacionTbai may just have set it.
  if (fc.FacturacionCertificada) {
    ConRegistro(p, "Cadena sin serie ", [&] { CorrigeSerieCadenaSinSerie(p); });
    fc.RutaProgramaFirma = LeeRutaFirmador(p);
    auto& dispositivos = p.Parte<AjustesDispositivosGlobales>();
    if (!ExisteProgramaFirmas(p)) {
      EscribeLog(p, "No hay programa de firmas ");
      dispositivos.CajonImpCobro = true;
      fc.BloqueoCierreDocumentos = true;
    } else {
      p.Reloj().Sleep(kPausaAntesFirmadorMs);
      if (EstaFirmadorActivo(p)) {
        EscribeLog(p, "Fcetifica corriendo");
        dispositivos.CajonImpCobro = true;
        fc.BloqueoCierreDocumentos = false;
      } else {
        EscribeLog(p, "No se encuentra el proceso firmas activo");
        fc.BloqueoCierreDocumentos = true;
      }
      // Runs even when the signer is not active. It logs its own exceptions, so a failure there
      // still lets the last step run.
      DeclaraPendientesArranque(p);
    }
  }
  CreaCampoOperadorOrdenes(p);
}
