#include "salesrules/instalacion.h"

#include "core/programa.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/tarifas.h"

void InstalaReglasVenta(Programa& p) {
  p.Registra<MesasMemoria>();
  p.Registra<CamarerosMemoria>();
  p.Registra<TotalesMesaMemoria>();
  p.Registra<TarifaVigente>();
}
