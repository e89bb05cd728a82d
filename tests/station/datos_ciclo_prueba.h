#ifndef ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_
#define ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_

#include <gtest/gtest.h>

#include <optional>

#include "core/programa.h"
#include "station/avisos_cocina.h"
#include "station/ciclo.h"
#include "station/ciclo_panel.h"
#include "station/comanda.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"
#include "station/reparto.h"
#include "station/texto_impresora.h"

// What the station's cycle hands to its inner routines, taken from the
// test's program as the cycle takes it; the panel's log is the main
// window's, which this creates when missing.
inline IngresoAvisos IngresoAvisosDe(Programa& p) { return IngresoAvisosDe(p, ListaPanel(p)); }
inline ImpresionLotes ImpresionLotesDe(Programa& p) { return ImpresionLotesDe(p, ListaPanel(p)); }

// The current row as the intake reads it, at the clock's now; a row the
// intake would not take fails the test.
inline FilaAvisoCocina LeeFila(Programa& p, const platform::Recordset& rs) {
  std::optional<FilaAvisoCocina> fila = LeeFilaAvisoCocina(rs, p.Reloj().Now());
  EXPECT_TRUE(fila.has_value());
  return fila.value_or(FilaAvisoCocina{});
}

// Hands the row to the kitchen printers as the intake does.
inline void EntregaAImpresoras(Programa& p, const FilaAvisoCocina& fila) {
  RepartirLineaImpresoras(p, EleccionPerfilDe(p), p.Parte<ImpresorasLotes>(), fila);
}

#endif  // ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_
