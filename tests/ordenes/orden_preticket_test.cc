// The pre-bill order (kind 1).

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

TEST_F(EjecutorOrdenes, APreBillOrderPrintsTheTableWithTheOrdersWaiterAndIsMarked) {
  m_.Linea("5", "1");
  m_.Linea("5", "2");
  const std::string n = Orden("5", "1", ", operador", ", '2'");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5 2"}));
  EXPECT_EQ(Impreso(n), "1");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "2");
  EXPECT_TRUE(Contiene(Panel(), "Preticket nmesa CODIGO 5"));
}

}  // namespace
