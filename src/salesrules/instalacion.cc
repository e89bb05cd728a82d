/*
 * Registers the in-memory parts of the sales rules and gives the global parameters service its
 * CreaContadoresSeries callback. That callback holds the program by reference, so the program must
 * outlive any call to it.
 */
#include "salesrules/instalacion.h"

#include "config/parametros_globales.h"
#include "core/programa.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/tarifas.h"

void InstalaReglasVenta(Programa& p) {
  p.Registra<MesasMemoria>();
  p.Registra<CamarerosMemoria>();
  p.Registra<TotalesMesaMemoria>();
  p.Registra<TarifaVigente>();
  p.Registra<DocumentoImpresion>();
  p.Registra<EnvioCocinaVentana>();

  // The last step of reading the global parameters.
  p.Parte<ServiciosParametrosGlobales>().CreaContadoresSeries = [&p] { CreaContadoresSeries(p); };
}
