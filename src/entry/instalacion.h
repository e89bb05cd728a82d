#ifndef ZOV_ENTRY_INSTALACION_H_
#define ZOV_ENTRY_INSTALACION_H_

class Programa;

// The folder's files.
//
// In `entry/`, `verifica_codigo.h` is the typed-code road `VerificaCodigo`
// (look-up, not-found road, dispatch by type letter, the ordinary article),
// which calls the blocks of the letters "T", "F", "M", "A", "L", "V" of the
// files below directly. `pasos_linea.h` holds the line steps and the
// component look-up those blocks share; `caja_codigo.h` the code box's keys
// (`CajaCodigo`) and `PasameElcodigoARticulo`.
// In `entry/`, `verifica_tactil.h` is the touch entry `VerificaCodigoTactil`,
// which calls the blocks by article type of the files below directly, and
// `etiqueta_balanza.h` the code and in-store label look-up over the articles
// in memory (`LeeEtiquetaBalanza`); the main window's readers reach both
// through `ServiciosLectores`, the code box calls them directly.
// In `entry/`, `cajas_entrada.h` is the entry line's boxes on the main window
// (Enter in the quantity and price boxes, their focus colours, the shop-mode
// PLU click of the code box and its key `fpBtn2`, the weight label).
// In `entry/`, `combinados.h` holds the articles made of chosen components
// ("T", "V", "A" typed; "Z", "T", "V", "A" touched and for several operators):
// the combination dialog's hand-over (`MuestraCombinacion`), the component
// loop `BucleComponentes` that the liquor's mixers run too, and the paid time
// of timed articles (`AmpliaHoraMesa`).
// In `entry/`, `licores.h` is the liquor with its mixer ("L") on the typed,
// touch and several-operators roads (the size-and-colour form is reached
// through `ServiciosLicores`, which dialogos/ fills), `escandallo_licor.h` the
// VIP bottle's recipe line `BuscamosUanadimosEscandallosLicor`, and
// `articulo_dialogo.h` the touch block "H", an article completed in its own
// dialog.
// In `entry/`, `comida_rapida.h` is the fast-food menu or recipe ("F") on the
// typed, touch and several-operators roads, and what its dialog is given
// (`DialogoComidaRapida`).
// In `entry/`, `menus.h` holds the menus with courses (type "M") of the typed
// road, the touch entry and the entry for several operators: the menu line,
// the menu-courses dialog `FrmMenus` (`DialogoMenu`) and its dishes.
// In `entry/`, `varios_operadores.h` is the entry for several operators
// `VerificaCodigoTactilMulti` (one touched article once per chosen operator,
// calling the same files' blocks directly, the shares of quantity and
// points) and the orders key `FpPedidos` that chooses them.

// Registers the parts of the article entry (typed, scanned and touched
// codes, the tariff in force) and fills the slots of earlier folders it
// implements. The composition root runs it after the keyboard's folder.
void InstalaEntrada(Programa& p);

#endif  // ZOV_ENTRY_INSTALACION_H_
