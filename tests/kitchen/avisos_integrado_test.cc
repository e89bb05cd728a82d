// A cancelled line the kitchen already has, told to every kind of kitchen
// device of its places at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/avisos_cambio.h"
#include "kitchen/avisos_prueba.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/integrado_prueba.h"

namespace {

using Textos = std::vector<std::string>;

const std::string kTitulo = "Anulaci\xa2n del siguiente Producto";
const std::string kCabeza = L(std::string(32, '-')) + L("Mesa 12 de TERRAZA") +
                            L("Responsable Ana") + L("10:30   15/12/26");
// The port chits: the office one without the place's heading. The course
// has no name on this installation.
const std::string kPuerto = L(kTitulo) + kCabeza + L() + M(21) + L() + L("   ") + L("2 Ensalada") +
                            L("  - Sin sal") + L() + L() + "\x1bm";

struct CasoAviso {
  const char* como;
  bool cocina_windows;
  Textos horno;
};

const CasoAviso kCasosAviso[] = {
    {"page printers",
     true,
     {"COCINA|Anulación del siguiente Producto|Mesa 12 de TERRAZA|Responsable Ana|"
      "10:30   15/12/26||2 Ensalada|- Sin sal"}},
    {"raw spooler",
     false,
     {M(32) + "COCINA" + M(0) + L() + L() + M(21) + kTitulo + M(0) + L() + kCabeza + L() + L() +
      M(8) + "   " + M(0) + L() + M(21) + "2 Ensalada" + M(0) + L() + L("  - Sin sal") + L() + L() +
      "\x1bi\r\n"}},
};

// Line 5 of table 12, "Sin sal", for the places COCINA and POSTRES: COCINA
// is the port LPT1 and the installed printer HORNO, POSTRES the kitchen
// display; LPT3 serves COCINAS, which holds the code but is not it. The
// office is the port LPT2. On the display, a row of table 15 has the same
// line number and order, and one of table 12 the same line of an older order.
TEST(AvisosIntegradoTest, ACancelledLineReachesEachOfItsPlacesByItsRoute) {
  for (const CasoAviso& c : kCasosAviso) {
    SCOPED_TRACE(c.como);
    AvisosPrueba prueba;
    Programa& q = prueba.p();
    DispositivosCocina dispositivos(prueba);
    for (const char* puerto : {"LPT1", "LPT2", "LPT3"}) dispositivos.Puerto(puerto);
    dispositivos.Instala("HORNO");
    dispositivos.Cola("HORNO");
    AjustesImpresion& ajustes = q.Parte<AjustesImpresion>();
    ajustes.CocinaWindows = c.cocina_windows;
    ajustes.LineasFinTicket = 0;
    ajustes.PuertoOffice = {"LPT2"};
    ajustes.PuertoOfficeExclu = "NINGUNO";
    q.Parte<AjustesFijadosAlLeer>().ImprimeModifOffice = true;
    prueba.Entradas(
        {{"COCINA", "LPT1"}, {"POSTRES", "PANTALLA"}, {"COCINA", "HORNO"}, {"COCINAS", "LPT3"}});
    prueba.Linea({.Nlinea = 5, .LugarPreparacion = "COCINA#POSTRES"});
    prueba.Edita(5);
    prueba.Editor().AuxCocina = "COCINA#POSTRES";
    // The line among the table's lines sent.
    prueba.Abre();
    q.Parte<SesionVenta>().EligeCalificadores({1, 0, 0, 0, 0});
    const int32_t fila = prueba.Fila({.Nlinea = 5});
    const int32_t otra_mesa = prueba.Fila({.NMesa = 15, .Nlinea = 5});
    const int32_t otro_pedido = prueba.Fila({.Nlinea = 5, .NumeroPedido = 200});

    std::string grupo = "1";
    std::string familia = "01";
    int32_t nlinea = 5;
    AnularLineaEnCocina(q, grupo, familia, nlinea);

    EXPECT_EQ(dispositivos.Recibido("LPT1"), M(21) + M(32) + L("COCINA") + M(21) + kPuerto);
    EXPECT_EQ(c.cocina_windows ? dispositivos.Paginas("HORNO") : dispositivos.Trabajos("HORNO"),
              c.horno);
    EXPECT_TRUE((c.cocina_windows ? dispositivos.Trabajos("HORNO") : dispositivos.Paginas("HORNO"))
                    .empty());
    EXPECT_EQ(dispositivos.Recibido("LPT2"), M(21) + kPuerto);
    EXPECT_EQ(dispositivos.Recibido("LPT3"), "") << "COCINAS is not COCINA";
    EXPECT_EQ(prueba.EstadoFila(fila), kAnulada);
    EXPECT_EQ(prueba.EstadoFila(otra_mesa), kYaMostrada);
    EXPECT_EQ(prueba.EstadoFila(otro_pedido), kYaMostrada);
    EXPECT_EQ(prueba.Mensajes(),
              (Textos{"Se procede a mandar un este producto en negativo a la cocina.",
                      "Producto Anulado en cocina . Correctamente"}));
    EXPECT_EQ(LeerLineasMesa(q, "12").RecordCount(), 0);
    EXPECT_EQ(prueba.Consulta("select count(*) from Anulaciones"), (Filas{{"1"}}));
  }
}

}  // namespace
