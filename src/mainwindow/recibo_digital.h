#ifndef ZOV_MAINWINDOW_RECIBO_DIGITAL_H_
#define ZOV_MAINWINDOW_RECIBO_DIGITAL_H_

#include <string>

class Programa;

// The digital receipt: a customer with an identity at the digital-receipt
// service gets each sale's receipt as one JSON line in a file of the
// service connector's input folder, "ConectorFandol\INPUT" under the
// program folder, named "ticket-" + the write's "ddmmyyyyhhnnss" + ".json"
// (two receipts in one second are two lines of one file). The connector,
// another program, picks the files up.

// Clientes.fandolqr of the customer whose codinterno is the code (bound):
// the code itself when no customer has it, empty when the column is Null or
// empty, and empty on any error.
std::string DameFandolQrCliente(Programa& p, const std::string& cliente);

// The receipt of the document being recorded, as the road leaves it now
// (DocumentoImpresion's code, CodigoDocumentoOriginal for a document
// printed again, its date and time, the VAT breakdown of
// TiposIvaEnMemoria, the lines of LineasMesa, the shown header lines of the
// ticket), for the customer's identity `ClaveCliente`: one JSON object
// whose keys are, in order, tipo ("ticket" for a code beginning with "T",
// else "factura"), qr, doc, fecha ("dd/mm/yyyy hh:nn:ss"), total,
// recibido, cambio ("0"), subtotal (over the VAT rates whose base is not
// 0), iva (rate: VAT amount of each such rate), lineas (cantidad,
// precioUnitario, descripcion, precio of each line), datos_fiscales (the
// trimmed texts of the first six header lines that are shown) and
// mensaje; every value a JSON string, numbers as NumeroSql writes them,
// every text escaped. "" for a delivery note (code beginning with "A"),
// and "" with "No puedo crear fandol" logged on any error.
std::string LineaReciboDigital(Programa& p, const std::string& ClaveCliente);

// Appends the receipt line to the file of this second, in one write, the
// folders made when missing; then "Datos enviados, en breve estaran
// actualizados en la web" is logged, or "No puedo crear fandol" when the
// folders or the line could not be written. Never raises.
void GrabaReciboDigital(Programa& p, const std::string& linea);

// The main window's GrabarFicheroFandol: the receipt of the document as it
// stands, built and written at once. Never raises.
void GrabarFicheroFandol(Programa& p, const std::string& ClaveCliente);

#endif  // ZOV_MAINWINDOW_RECIBO_DIGITAL_H_
