// The room charge order (kind 3).

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/sincronias_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/mesa_en_curso.h"
#include "fiscal/facturacion_certificada.h"
#include "ordenes/ejecutor_ordenes_prueba.h"
#include "platform/raw_spooler.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"
#include "station/ciclo_panel.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

TEST_F(EjecutorOrdenes, ARoomChargeIsMarkedByItsCollectionAndGetsTheGuest) {
  m_.Linea("6", "1");
  const std::string n = Orden("6", "3", ", FormaPago1, FormaPago2, cliente", ", '204', 'REST', 2");
  Pasa();
  EXPECT_EQ(hechas_,
            (std::vector<std::string>{"habitacion 6 204 REST 1 HUESPED 204-2 marcada 01"}));
  EXPECT_EQ(Impreso(n), "1");
}

TEST_F(EjecutorOrdenes, ARoomChargeWhoseCollectionDidNotMarkItIsMarkedAfterIt) {
  marcar_en_venta_ = false;
  m_.Linea("6", "1");
  const std::string n = Orden("6", "3", ", FormaPago1, FormaPago2, cliente", ", '204', 'REST', 1");
  Pasa();
  EXPECT_EQ(hechas_,
            (std::vector<std::string>{"habitacion 6 204 REST 0 HUESPED 204-1 marcada 00"}));
  EXPECT_EQ(Impreso(n), "1");
}

}  // namespace
