#ifndef ZOV_SALESRULES_BUSQUEDAS_CODIGO_H_
#define ZOV_SALESRULES_BUSQUEDAS_CODIGO_H_

#include <cstdint>
#include <string>

#include "platform/variant.h"
#include "salesrules/mesas_camareros.h"

class DataEnvironment1;
class Programa;

// Small lookups that turn a code into a text or a number through one
// stored command (comandos_busqueda.h) or one query on Connection1, the
// code always bound as a parameter. A stored-command lookup closes the
// command's record set when it is open, runs it, and closes it again after
// reading (DameSaldoTarjeta leaves it open). Unless a lookup says it traps
// errors, a failed statement, a lost connection or a Null text column
// (94) reaches the caller. The lookups of the caches in memory are in
// busquedas_memoria.h.

// {Dni, Nombre} of the customer whose CodInterno is the code. "0" gives
// {"0", "Clientes Varios"} without a query; no row {"0", "Cliente
// Borrado"}.
RegistroNombre DameNombreCliente(Programa& p, const std::string& codigo);
RegistroNombre DameNombreCliente(DataEnvironment1& de, const std::string& codigo);

// The Descripcion (DameNombreFamilia) or DTactil (DameDTactilFamilia) of
// the family; "Familia No Codificada" for no row and on any error (a Null
// column included). Never raise.
std::string DameNombreFamilia(Programa& p, const std::string& codigo);
std::string DameDTactilFamilia(Programa& p, const std::string& codigo);

// The modifier's Descripcion, the code bound as text. Code 0 (a line
// without that modifier) gives "" without a query; no row " ...".
std::string DameDescripcionCalificador(Programa& p, int16_t codigo);

// The article's touch description (descripciontactil); " " for no row.
std::string DameDescripcionTactil(Programa& p, const std::string& codigo);

// The article's Puntos as a double, 0 when Null; an Empty value (0 in
// arithmetic, "" as text) for an article code without a row.
platform::Variant LeePuntosArticulo(Programa& p, const std::string& codigo);

// The till's DescripcionCaja; "Sin Nombre" for no row.
// Only tests call it: the till's name comes from DameDescripcionCaja.
std::string DameNombreCaja(Programa& p, const std::string& caja);

// SaldoActual of the customer's card; 0 for no row or a Null balance.
double DameSaldoTarjeta(Programa& p, const std::string& codigo);
double DameSaldoTarjeta(DataEnvironment1& de, const std::string& codigo);

// The sum of paidamount of the untreated (tratado 0) rows of zazare for the
// mobile-app order; 0 for none and on any error (a Null amount included).
// Never raises.
double DameImportePagadoApp(Programa& p, const std::string& id_pedido);
double DameImportePagadoApp(DataEnvironment1& de, const std::string& id_pedido);

// The table's kitchen order number (DefMesas.NPedido) as text, "0" when
// Null. A table code without a DefMesas row raises kNoCurrentRecord (3021).
std::string DameNumeroPedidoMesa(Programa& p, const std::string& mesa);
std::string DameNumeroPedidoMesa(DataEnvironment1& de, const std::string& mesa);

// DefMesas.Norden of the table (the number, with its type letter, of the
// document printed for it) when its Impreso is on; "0" when it is off or
// Null, or when no row has that nMesa. The code is bound as a whole
// number: one that is none raises kConversionFailed.
// Only tests call it: the table's loader reads Impreso and Norden with its
// header.
std::string DameOrdenMesaImpresa(Programa& p, const std::string& mesa);

#endif  // ZOV_SALESRULES_BUSQUEDAS_CODIGO_H_
