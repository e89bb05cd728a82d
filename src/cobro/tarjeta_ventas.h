#ifndef ZOV_COBRO_TARJETA_VENTAS_H_
#define ZOV_COBRO_TARJETA_VENTAS_H_

class Programa;

// Makes the card terminal's sales table TARJETA_VENTAS (one row per
// approved card operation, by document code) on an Access main database
// that lacks it; a SQL Server database has it from its schema. Errors reach
// the caller.
// Only tests call it: no road of this program runs it yet; when it should run
// is not decided.
void CreaTablaTarjetaVentas(Programa& p);

#endif  // ZOV_COBRO_TARJETA_VENTAS_H_
