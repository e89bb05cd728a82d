#ifndef ZOV_FISCAL_TABLAS_CERTIFICACION_H_
#define ZOV_FISCAL_TABLAS_CERTIFICACION_H_

class Programa;

// The tables of certified invoicing in the main database and their one-way
// upkeep, on Connection1.

// Creates what is missing, in order: FCertificadaDocumento;
// FCertificadaConcatena (or, when it exists without them, its columns
// QuienBloquea, Expedicion and Rechazo); the sales headers' huella, Url and DocPrevio (set to ''
// in the rows already there, the only stored data touched); and, when
// FCertificada is missing, FCertificada and OrganismoCertificacion with
// its three territories (the host part of each address a setting of
// section "Instalacion": "HostTbaiAlava", "HostTbaiBizkaia",
// "HostTbaiBizkaiaQr", "HostTbaiGipuzkoa", "HostTbaiGipuzkoaQr"). True
// when FCertificada was already there, so the caller reads the
// activation. A failing statement raises, with those before it applied.
bool ActualizaEsquemaCertificacion(Programa& p);

// Adds OrdenesImpresion's operador when missing; a failure logs "Error
// creando el campo operador en OrdenesImpresion. " + its description.
void CreaCampoOperadorOrdenes(Programa& p);

#endif  // ZOV_FISCAL_TABLAS_CERTIFICACION_H_
