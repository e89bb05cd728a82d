#include "ordenes/instalacion.h"

#include "core/programa.h"
#include "ordenes/ordenes_impresion.h"
#include "station/ciclo.h"

void InstalaOrdenes(Programa& p) {
  p.Registra<EstadoOrdenesImpresion>();
  p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion = [&p] {
    // The roads are looked up at each pass: the slots are filled once the
    // whole program is installed.
    EjecutaOrdenesImpresion(p, RutasOrdenImpresionDe(p));
  };
}
