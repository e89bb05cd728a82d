#ifndef ZOV_TABLES_INSTALACION_H_
#define ZOV_TABLES_INSTALACION_H_

class Programa;

// The folder's files.
//
// In `tables/`, `mesa_actual.h` makes a table current (`cambiomesa`, `AbrirMesa`),
// `carga_mesa.h` loads its lines (a close order's lines matched by number),
// `cierre_mesa.h` closes it and tells whether it is empty, and `trampa_mesa.h`
// holds their shared trap, which runs a statement again after a lost connection
// at most three times (the connection the station's cycle releases opens again at
// the next statement, `LiberaConexion`); the main window reaches them through
// `PuertoMesas` (`AbrirMesa`, `CargarMesa`, `TavaciaMesa`), later folders directly.
// `total_mesa.h` holds the table total under the table's VAT mode (marked by
// `LblTotal`'s underline) and the totals on the total key and the pole display.
//
// The sales screen's table keys, each a handler of its own attached in `InstalaMesas`:
// - `operador.h`: the operator key `CmdOperador` (also the `CmdOperador` slot the
//   main window's guarded keys re-identify through; this folder calls it directly);
//   `etiquetas_mesa.h`: the table and zone labels, which go back to the default table, and the list
//   `ListaMesas`.
// - `tiempo_mesa.h`: the tick of `Timer1` (the clock, the table time, the time-up
//   warning, which marks the tables it reports, the timed lines' re-pricing, the
//   camera queue's upkeep of `mainwindow/camaras_documentos.h`) and the time key.
// - `teclas_mesa.h`: the diners, course-group, drawer (its count per till and
//   operator, `AperturaCajon`) and closing keys; `plano_mesas.h`: the way back to the
//   table plan (`CmdPlaning_Click`, `EligeMesaPlano`, the plans the transfer shows too).
// - `traspaso_mesa.h`: the transfer key `Command2` (a printed table moves whole in one
//   transaction; otherwise the line-transfer form moves the lines); `traspaso_lineas.h`:
//   the copy of a printed table's lines at the destination's tariff, with the window's
//   own `damepreciotarifa`.
// - `menu_opciones.h`: the options key `CmdOpciones` and the actions of its pop-up's
//   codes; `trae_documentos.h`: a quotation or a ticket of the open day brought into
//   the table through the line writer's slot `GrabaLineaMesa` (the ticket's recorded
//   sale stays, answered by its cancelling document, and the table is collected anew);
//   `operaciones_venta.h`: the small cash-sale writers and checks.
// - `sesion_caja.h`: the till's cash session, reopened with the key "SESION" (the
//   `CalculaestadoSesionSalir` slot); `dinero_inicio.h`: its opening cash and the
//   receipt by the ticket printer's route (`RutaDe` in the receipts' order).
//
// The bill's side: `ofertas_mesa.h` holds the offers passes over `LineasMesa` (the
// generic customer's `ofertasclientesvarios`, the customer's `pasabonocliente` with
// `CargaTodasOfertasCliente`) and their dispatcher `PasaOfertasMesa`, which the bill
// roads call; `Label1` shows their total. `serie_x.h` chooses series X inside the
// till's time bands when a document takes its number (`PasaASerieX`), before anything
// is recorded; `preticket_pedidos.h` holds the offers loader `CargaTodasOfertas` and
// the pre-bill on the customer orders' printer `ImprimirPreticketPedidos`;
// `orden_impresion.h` the print copy's order and merge of equal lines
// (`ordenarparaimprimir1`), which the documents' roads call too.

// Registers the parts of the tables and the session (making a table
// current, loading and closing it, its total) and fills the slots of
// earlier folders they implement. The composition root runs it after the
// main window's folder.
void InstalaMesas(Programa& p);

#endif  // ZOV_TABLES_INSTALACION_H_
