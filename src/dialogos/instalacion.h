#ifndef ZOV_DIALOGOS_INSTALACION_H_
#define ZOV_DIALOGOS_INSTALACION_H_

class Programa;

// In `dialogos/`, each file holds one touch form the sales roads open by
// name: `plano_*` the table plans, `operador_*` and `camareros_multi` the
// operator choosers, `teclado_numerico` the number keypad of every number
// prompt, `lineas_traspaso` the line transfer, `resumen_caja` the drawer and
// closing forms, `aviso_tiempo`, `opciones`, `buscador_articulos`,
// `reservas`, `zeta_ciega`, `presupuestos`, `pregunta_serie_x` and
// `importe_preticket`, and the article entry's `calificadores`,
// `menu_platos`, `combinacion`, `comida_rapida`, `botella_vip`, `platos` and
// `combinado_tienda`, and `tipo_repetir` the repeat-type choice; for the
// line editor `avisos_platos` (the next courses and the claim of dishes to
// the kitchen) and `listado_mesa` (what it hands the document list), and
// `menu_platos` serves its menu change. `eleccion_tactil.h` holds what
// their keys share beside the touch layout (core/disposicion_tactil.h).

// Registers these forms with the dialog host (AnfitrionDialogos) by the
// names their roads open, and fills the dialogs' port (PuertoDialogos).
// The composition root runs it once, in building order.
void InstalaDialogos(Programa& p);

#endif  // ZOV_DIALOGOS_INSTALACION_H_
