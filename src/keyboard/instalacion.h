#ifndef ZOV_KEYBOARD_INSTALACION_H_
#define ZOV_KEYBOARD_INSTALACION_H_

class Programa;

// The folder's files.
//
// In `keyboard/`, `graba_linea.h` is the line writer
// `GrabaLineaMesa` (the store's insert gives the line its number; a failure
// reads the table back: `CargarMesa` of the tables, then `Cargagrid`),
// which asks the prepaid-card and voucher questions itself;
// `linea_grid.h` writes its one new grid row.
//
// In `keyboard/`, `rejilla_lineas.h` holds the ticket grid: its layout, the
// rebuilds from `LineasMesa` (`Cargagrid`, `cargagrid2`), the painting of one
// row (`PintaLineaGrid`), the cursor and the scroll keys; `clic_linea.h` the
// line click, which hands the line to the line editor `FrmModificarLinea`
// through `DatosModificarLinea` and the dialog host.
// `teclas_laterales.h` holds the side keys of the article keyboard (the
// tariff key `FpbTarifas`, the quantity keys `Numeros`, "1ª Venta") and
// `tarjeta_cliente.h` the line writer's prepaid-card and voucher questions
// (`RecargaTarjetaCliente`, `ParaACrearBono`), which go to the message list
// only and so answer no.
// `modifica_linea.h` is the line-modify key `Command7` (the row under the
// cursor, through the same hand-over); `platos_menu.h` the menu slot arrays
// (`PlatosMenu`), their staging for the editor (`PreparaComponentesMenu`),
// `UltimoLibre` and `BorrarGridMenusFastFood`.
// `paginas_articulos.h` builds the article keys' pages of a family or of the
// quick products (`PaginasArticulos`) and lays one page on the 30 keys;
// `teclas_articulos.h` holds the page keys and the article keys' presses,
// whose long press opens the article-maintenance window `FrmEdicionArticulo`.
// `paginas_familias.h` holds the family keys' pages (`PaginasFamilias`: the
// till's families under a parent with the back key, every family, the way
// back up `PilaFamilias`, the key styles) and `teclas_familias.h` the family
// press, the page keys, the caption lines and the quick-products key; the
// window's load lays the first page through `PuertoTeclado::PreparaTeclado`.

// Registers the parts of the ticket grid and the article keyboard (the
// line writer among them) and fills the slots of earlier folders they
// implement. The composition root runs it after the tables' folder.
void InstalaTeclado(Programa& p);

#endif  // ZOV_KEYBOARD_INSTALACION_H_
