/*
 * Installs the program's layers for one test program, up to the layer a test asks for. The build's
 * level number decides which install headers are included and which functions enter the table, so
 * the program does not refer to folders it does not link. Below level 21 InstalaPrueba walks that
 * table in order; at level 21 it hands over to InstalaPrograma.
 */
#include <iterator>
#include <stdexcept>

#include "comun/programa_prueba.h"

// Set by the build for each test program: the folder it tests, and its place
// in the building order. The program links that folder and those before it,
// so only their install functions are named here.
#ifndef ZOV_CAPA_PRUEBA
#define ZOV_CAPA_PRUEBA kOrdenes
// The two macros go together: the default level is set only when the layer's name is missing too,
// so a build that passes the name must also pass the number.
#define ZOV_NIVEL_PRUEBA 21
#endif

#include "core/instalacion.h"
#if ZOV_NIVEL_PRUEBA >= 1
#include "data/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 2
#include "config/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 3
#include "masterdata/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 4
#include "salesrules/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 5
#include "startup/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 6
#include "fiscal/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 7
#include "ticketprinter/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 8
#include "station/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 9
#include "devices/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 10
#include "mainwindow/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 11
#include "tables/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 12
#include "keyboard/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 13
#include "entry/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 14
#include "kitchen/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 15
#include "dialogos/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 16
#include "comms/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 17
#include "documentos/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 18
#include "editor/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 19
#include "cobro/instalacion.h"
#endif
#if ZOV_NIVEL_PRUEBA >= 20
#include "aparcados/instalacion.h"
#endif

// The macro is pasted after Capa::, so the build must pass the bare enumerator name.
const Capa kCapaPrueba = Capa::ZOV_CAPA_PRUEBA;
// Needed because Capa values are used as table indexes below: at level 4, the folder's enumerator
// must be 4 as well, or the wrong layers would be installed.
static_assert(static_cast<int>(Capa::ZOV_CAPA_PRUEBA) == ZOV_NIVEL_PRUEBA,
              "the build's place of the folder is not its place in Capa");

// `hasta` is the last layer wanted and may be lower than the program's own folder, which gives a
// test a smaller program.
void InstalaPrueba(Programa& p, Capa hasta) {
#if ZOV_NIVEL_PRUEBA >= 21
  // The whole program: the composition root itself.
  InstalaPrograma(p, hasta);
#else
  using Instala = void (*)(Programa&);
  // The composition root's order (src/app/instalacion.cc), cut at the
  // program's folder.
  constexpr Instala kCapasPrueba[] = {
    InstalaNucleo,
#if ZOV_NIVEL_PRUEBA >= 1
    InstalaDatos,
#endif
#if ZOV_NIVEL_PRUEBA >= 2
    InstalaConfiguracion,
#endif
#if ZOV_NIVEL_PRUEBA >= 3
    InstalaMaestros,
#endif
#if ZOV_NIVEL_PRUEBA >= 4
    InstalaReglasVenta,
#endif
#if ZOV_NIVEL_PRUEBA >= 5
    InstalaArranque,
#endif
#if ZOV_NIVEL_PRUEBA >= 6
    InstalaFiscal,
#endif
#if ZOV_NIVEL_PRUEBA >= 7
    InstalaImpresoraTicket,
#endif
#if ZOV_NIVEL_PRUEBA >= 8
    InstalaEstacion,
#endif
#if ZOV_NIVEL_PRUEBA >= 9
    InstalaDispositivos,
#endif
#if ZOV_NIVEL_PRUEBA >= 10
    InstalaVentanaVentas,
#endif
#if ZOV_NIVEL_PRUEBA >= 11
    InstalaMesas,
#endif
#if ZOV_NIVEL_PRUEBA >= 12
    InstalaTeclado,
#endif
#if ZOV_NIVEL_PRUEBA >= 13
    InstalaEntrada,
#endif
#if ZOV_NIVEL_PRUEBA >= 14
    InstalaCocina,
#endif
#if ZOV_NIVEL_PRUEBA >= 15
    InstalaDialogos,
#endif
#if ZOV_NIVEL_PRUEBA >= 16
    InstalaComunicaciones,
#endif
#if ZOV_NIVEL_PRUEBA >= 17
    InstalaDocumentos,
#endif
#if ZOV_NIVEL_PRUEBA >= 18
    InstalaEditor,
#endif
#if ZOV_NIVEL_PRUEBA >= 19
    InstalaCobro,
#endif
#if ZOV_NIVEL_PRUEBA >= 20
    InstalaAparcados,
#endif
  };
  // InstalaNucleo is there at any level, so level n has n + 1 entries: level 2 has the core, data
  // and configuration. An entry added without its guard, or a guard without its entry, stops the
  // build here.
  static_assert(std::size(kCapasPrueba) == ZOV_NIVEL_PRUEBA + 1);
  // Must come before the loop, which would otherwise read past the end of the table.
  if (hasta > kCapaPrueba) {
    throw std::invalid_argument("the test program does not link the folders it would install");
  }
  // The bound is inclusive: layer 0 installs the core alone, layer 2 runs entries 0, 1 and 2,
  // lower layers first.
  for (int i = 0; i <= static_cast<int>(hasta); ++i) kCapasPrueba[i](p);
#endif
}
