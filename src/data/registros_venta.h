#ifndef ZOV_DATA_REGISTROS_VENTA_H_
#define ZOV_DATA_REGISTROS_VENTA_H_

#include <string>

#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/variant.h"

class DataEnvironment1;
class Programa;

// The writers of the sale records of the open day: document headers and
// lines, the mark of a document and its payments and amounts due. Each runs
// one stored command on Connection1 with its values bound as text
// parameters, converted for the main database in use (registros_valores.h):
// on SQL Server the amounts through NumeroSql, the flags through
// AdaptarSql; on Access every value as its text. They decide nothing about
// the values and trap no error: a failing conversion (NumeroSql of a text
// that is no number raises kTypeMismatch), a failing statement or a lost
// connection reaches the caller, and then nothing has been written.

// One row of VentasSinZeta, the header of a sale document. The values may
// be numbers, dates, flags or texts.
struct CabeceraVenta {
  platform::Variant Año;
  platform::Variant Base;  // amount
  platform::Variant Cliente;
  platform::Variant Documento;
  platform::Variant Fecha;
  platform::Variant FormaPago;
  platform::Variant Hora;
  platform::Variant Importe;  // amount
  platform::Variant IVA;      // amount
  platform::Variant Mesa;
  // A 16-bit whole number on SQL Server: 2,5 diners are written as 2.
  platform::Variant nComensales;
  platform::Variant Numero;
  platform::Variant Operador;
  platform::Variant Serie;
  platform::Variant Tipo;
  platform::Variant Z;
  platform::Variant Caja;
  platform::Variant CodImpresion;
  platform::Variant NumImpresion;
  platform::Variant Descuento;
  platform::Variant ImporteDescuento;  // amount
  platform::Variant DocumentoAnula;
  platform::Variant FormaPago1;
  platform::Variant FormaPago2;
  platform::Variant Importe1;  // amount
  platform::Variant Importe2;  // amount
  platform::Variant HoraInicio;
  platform::Variant DiaInicio;
  platform::Variant Devido;  // amount
};

// One row of LineasVentasSinZeta, a line of a sale document.
struct LineaVenta {
  platform::Variant Cantidad;  // number
  platform::Variant codigoarticulo;
  platform::Variant CodigoFamilia;
  platform::Variant DESCRIPCION;
  platform::Variant Documento;
  platform::Variant Linea;     // number
  platform::Variant Numerico;  // number: the line's amount
  // A number on SQL Server: an empty code is refused there (kTypeMismatch).
  platform::Variant Operador;
  platform::Variant PUnitario;  // number
  platform::Variant TipoArticulo;
  platform::Variant IvaArticulo;
  platform::Variant Caja;
  platform::Variant Recargo;         // number
  platform::Variant RecargoImporte;  // number
};

// Inserts the header through the command CabeceraVentasSin.
void GrabarCabeceraVenta(Programa& p, const CabeceraVenta& cabecera);
// The same on `de`, its values for the dialect handed (`sql_server`).
void GrabarCabeceraVenta(DataEnvironment1& de, bool sql_server, const CabeceraVenta& cabecera);

// The header of the document `nueva` (number `numero`) that cancels the
// recorded sale whose row `venta` holds under the key `anula`: its values,
// every amount negated, dated `ahora` (its time to the minute, as a sale's), of the sale's series
// and till (the caller puts others when it numbers elsewhere). Null reads as empty.
CabeceraVenta CabeceraAnulacion(const platform::Recordset& venta, const std::string& anula,
                                const std::string& nueva, double numero,
                                const platform::DateTime& ahora);

// Inserts the line through the command LineasVentasSin.
void GrabarLineaVenta(Programa& p, const LineaVenta& linea);
// The same on `de`, its values for the dialect handed (`sql_server`).
void GrabarLineaVenta(DataEnvironment1& de, bool sql_server, const LineaVenta& linea);

// Sets Marcado (a flag: "-1" reaches SQL Server as 1) of the VentasSinZeta
// rows of that document and till, through the command MarcarDocumento.
void MarcarDocumentoVenta(Programa& p, const platform::Variant& marcado,
                          const platform::Variant& documento, const platform::Variant& caja);

// Inserts one row of Cobros (a payment or an amount due of a document)
// through the command AñadeCobroDebido; the two amounts are numbers.
void GrabarCobroDebido(Programa& p, const platform::Variant& año,
                       const platform::Variant& forma_cobro,
                       const platform::Variant& importe_cobrado,
                       const platform::Variant& importe_debido, const platform::Variant& ndocumento,
                       const platform::Variant& ncaja, const platform::Variant& observaciones,
                       const platform::Variant& serie, const platform::Variant& z);
// The same on `de`, its values for the dialect handed (`sql_server`).
void GrabarCobroDebido(DataEnvironment1& de, bool sql_server, const platform::Variant& año,
                       const platform::Variant& forma_cobro,
                       const platform::Variant& importe_cobrado,
                       const platform::Variant& importe_debido, const platform::Variant& ndocumento,
                       const platform::Variant& ncaja, const platform::Variant& observaciones,
                       const platform::Variant& serie, const platform::Variant& z);

#endif  // ZOV_DATA_REGISTROS_VENTA_H_
