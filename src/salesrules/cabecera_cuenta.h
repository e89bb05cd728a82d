#ifndef ZOV_SALESRULES_CABECERA_CUENTA_H_
#define ZOV_SALESRULES_CABECERA_CUENTA_H_

#include <optional>
#include <string>

#include "platform/datetime.h"

class Programa;
struct DocumentoImpresion;
struct MesaEnCurso;

// The bill of the current table on the print data, as every road that
// prints one fills it (the F1 bill, the customer orders' pre-bill): the
// operator at the till (OperadorActual and his name), the diners and the
// table; the date "dd/mm/yy" and the time "hh:mm" (a time of day without
// seconds) of now, and with `hora_apertura` the table's opening as its
// own line (AperturaDocumento, else empty); the type TipoDocumentoVenta, the number `numero` and,
// when given, the code `codigo` (otherwise CodigoDocumento stays); no payment form nor amounts
// tendered and given back; the table's discount and its amount. The
// table's customer becomes the document's (ClienteDocumento). Then the
// print copy: the table's lines from entry 1 (CopiaImpresion), ordered by
// family with OrdenaFamilias. The merge, the VAT and the total are the
// road's.
void RellenaCuentaMesa(Programa& p, MesaEnCurso& s, DocumentoImpresion& doc,
                       const std::string& numero, const std::optional<std::string>& codigo,
                       bool hora_apertura);

// A table's opening, its day `fecha` and its time of day `hora`, as a
// document prints it on a line of its own (AperturaDocumento): "dd/mm/yy
// hh:mm".
std::string AperturaImpresa(const platform::DateTime& fecha, const platform::DateTime& hora);

#endif  // ZOV_SALESRULES_CABECERA_CUENTA_H_
