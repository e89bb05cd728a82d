/*
 * Takes a snapshot of the take-away setting and answer; the initialisers follow ParaLlevarEnvio's
 * field order.
 */
#include "salesrules/para_llevar.h"

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "salesrules/documento_impresion.h"

ParaLlevarEnvio ParaLlevarDe(Programa& p) {
  return ParaLlevarEnvio{p.Parte<AjustesVenta>().ActivarParaLlevar,
                         p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar};
}
