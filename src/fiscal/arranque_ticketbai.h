#ifndef ZOV_FISCAL_ARRANQUE_TICKETBAI_H_
#define ZOV_FISCAL_ARRANQUE_TICKETBAI_H_

class Programa;

// The start-up of certified invoicing, run once by the start form after
// its loader (ServiciosArranque::PreparaTicketBai).

// The marker file of the test mode, in the program folder.
inline constexpr char kMarcaPruebasTbai[] = "tbai_pruebas.dat";

// ModoDocumentoCertificado and NumerarAlCobrar on. On SQL Server with the
// marker table ActivoCertificado: "Base de datos con facturacion
// certificada, pero sin actualización" (unless configured already),
// EmergenciasActivo off, HayFacturacionCertificada and
// FacturacionCertificada on; then the schema upkeep
// (ActualizaEsquemaCertificacion), followed by LeeActivacionTbai when
// FCertificada was there. With certified invoicing on: chain rows of keys
// without a series stored under a digit get the empty series
// (CorrigeSerieCadenaSinSerie; a failure is logged and the step goes on);
// RutaProgramaFirma
// from LeeRutaFirmador; no such file: "No hay programa de firmas ",
// CajonImpCobro and BloqueoCierreDocumentos on; else after 0.5 s, running
// (EstaFirmadorActivo): "Fcetifica corriendo", CajonImpCobro on,
// BloqueoCierreDocumentos off; not running: "No se encuentra el proceso
// firmas activo", BloqueoCierreDocumentos on. When the program exists, the
// open day's documents that never completed their fiscal close are
// registered and handed over (DeclaraPendientesArranque). In every case
// it ends with CreaCampoOperadorOrdenes. Traps nothing: an error ends the
// step where it stands.
void PreparaTicketBai(Programa& p);

// LeeModoPruebasTbai; with ActivoCertificado the switches of certified
// invoicing on (EmergenciasActivo off) and the QR setting read; without
// it, the same when FCertificada's Activo is true and its FechaAlta not
// ahead, "Arranque de certificado en " + FechaAlta ("dd/mm/yyyy") when it
// is ahead. Any error ends it silently.
void LeeActivacionTbai(Programa& p);

// ModoPruebasTicketBai: the marker file exists.
void LeeModoPruebasTbai(Programa& p);

#endif  // ZOV_FISCAL_ARRANQUE_TICKETBAI_H_
