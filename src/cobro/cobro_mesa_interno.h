#ifndef ZOV_COBRO_COBRO_MESA_INTERNO_H_
#define ZOV_COBRO_COBRO_MESA_INTERNO_H_

// The steps the whole-table roads of cobro_mesa.h share: the cash and the
// credit collection (cobro_mesa.cc), the close order (cobro_orden_cierre.cc)
// and the room charge (cobro_habitacion.cc). Not for use outside them.

#include <string>

#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"

class Programa;
struct DatosCobro;

namespace cobro_mesa_interno {

enum class Via { kContado, kCredito, kRemota };

// The document a whole-table collection records: its type, series, number
// and whether the table's bill already gave it (no new number).
struct DocumentoMesa {
  std::string tipo;
  std::string serie;
  std::string numero13;
  bool impreso = false;
};

// The type, series and number from the table's header (see cobro_mesa.h);
// `tipo_orden` the type a close order asks for.
DocumentoMesa DecideDocumento(const DatosCobro& d, const CabeceraCobro& cab, Via via,
                              const std::string& forma, const std::string& tipo_orden = "");

// The VAT breakdown of the table's lines, with its discount, and the
// totals texts.
void TotalesMesaCobro(Programa& p, const DatosCobro& d, bool iva_incluido);

// The document's date and time: now, its issue, whenever the table opened;
// with ImprimeHoraAper the table's opening too, printed on a line of its
// own (AperturaDocumento).
void FechaDocumentoCobro(const DatosCobro& d);

// The code of the document in the transaction: a new number, or the one
// the bill gave (a new one when another sale holds it already).
std::string CodigoEnTransaccion(Programa& p, const DatosCobro& d, DocumentoMesa& m);

// The document's number without its leading zeros.
std::string SinCeros(const std::string& numero13);

// The screen's last-sale caption and total key; a table of no screen
// shows its sale nowhere on it.
void UltimaVenta(Programa& p, const DatosCobro& d);

// The table keeps lines the sale did not take (an order's unnamed lines,
// or lines another terminal added meanwhile): it stays open, without the
// document its bill took, its lines to be billed again.
void MesaSigueAbierta(Programa& p, const DatosCobro& d, const std::string& mesa);

// The table as the store holds it now: the screen's made current again
// (cambiomesa), a table of no screen read again into itself.
void MesaDeNuevo(Programa& p, const DatosCobro& d, const std::string& mesa);

// A closed table leaves the screen for the default table; a table of no
// screen is done with.
void ADefecto(Programa& p, const DatosCobro& d);

// A table of no screen is a print-station order's: its cycle keeps the
// panel's lines in the daily log, so what is said of its owed documents
// goes to the panel alone.
DichosPendientes Dichos(const DatosCobro& d);

// CmdF12_Click on the road's table: the key's own collection of it, with
// this station's till and no room (cobro_habitacion.cc).
void CierraAlbaran(Programa& p, const DatosCobro& d);

}  // namespace cobro_mesa_interno

#endif  // ZOV_COBRO_COBRO_MESA_INTERNO_H_
