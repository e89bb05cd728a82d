#ifndef ZOV_MASTERDATA_ESQUEMA_ARTICULOS_MESAS_H_
#define ZOV_MASTERDATA_ESQUEMA_ARTICULOS_MESAS_H_

class Programa;

// Brings three columns of the main database up to date at every start, in
// the dialect of the main database (EsSqlServer):
//
// - MaestroArticulos.TextoImpresoraRemota (nvarchar / text 100), when
//   missing: added, then filled with each article's touch description and,
//   where that left an empty text, its full description (a Null touch
//   description stays Null);
// - defmesas.Reserva and defmesas.ObservaParking (nvarchar / text 50,
//   default ''), when Reserva is missing: both added, then both set to ''
//   in every row. ObservaParking's own presence is not tested.
//
// A database that has the columns is only tested. The first error of a
// test or statement ends it silently, keeping what was done; a column
// added before the failure is not filled again at a later start.
void ActualizarEsquemaArticulosMesas(Programa& p);

#endif  // ZOV_MASTERDATA_ESQUEMA_ARTICULOS_MESAS_H_
