// The collection ticket on a port: the wide ticket's header, document,
// table and line rows, with the amounts of one part and its own totals and
// room-charge signature block.
#include <algorithm>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "data/sesion_venta.h"
#include "documentos/ticket_puerto.h"
#include "documentos/ticket_puerto_secciones.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "salesrules/desglose_iva.h"
#include "ticketprinter/formas_impresora.h"

namespace {

// What part `parte` of `partes` pays of the total, shared as the collection
// records the parts (ReparteIgual: the earlier parts take the cents left
// over), and its share of the discount by what the parts pay (Reparte).
struct ParteCobrada {
  // Both amounts are in euros, converted back from whole cents.
  double total = 0;
  double descuento = 0;
};

// Works in cents so that the parts add up to the total: 10.00 in 3 parts gives 3.34, 3.33 and
// 3.33. The discount is then shared with those amounts as weights, not in equal parts.
ParteCobrada Parte(double total, double descuento, int16_t partes, int16_t parte) {
  const std::vector<Centimos> totales = ReparteIgual(ACentimos(total), partes);
  // Parts count from 1 and the vector from 0. The index is not checked here, so the caller must
  // pass a part between 1 and partes; a 0 would wrap to a huge index.
  const size_t k = static_cast<size_t>(parte - 1);
  return {AEuros(totales[k]), AEuros(Reparte(ACentimos(descuento), totales)[k])};
}

void FilaCabeceraCobro(TicketEnCurso& t, const LineaCabeceraTicket& l) {
  // Expandido wins when a row has both flags. Each styled row goes back to mode 0 at its end so
  // the style does not reach the next row.
  if (l.Expandido) {
    t.Fila(M(32) + A(l.Texto) + M(0));
  } else if (l.Negrita) {
    t.Fila(M(8) + A(l.Texto) + M(0));
  } else {
    t.Fila(A(l.Texto));
  }
}

void ClienteCobro(TicketEnCurso& t) {
  const std::string& cliente = t.d.mesa.ClienteMesa();
  if (cliente.empty() || cliente == "0") return;
  const std::optional<FichaCliente> ficha = LeeFichaCliente(t, "ImprimirTicketCobroPuerto");
  if (!ficha) return;
  // Set only once the record has been read, so a customer code without a record leaves it as it
  // was.
  t.ClienteImpreso = true;
  // This row opens mode 8 and the next one closes it. The Dni row is printed even when blank, and
  // must stay so, or the address would come out in the name's mode.
  t.Fila(M(8) + A(ficha->Nombre.AsText()));
  t.Fila(T(TextoCampo(ficha->Dni)) + M(0));
  if (!EnBlanco(ficha->Direccion)) t.Fila(A(TextoCampo(ficha->Direccion)));
  if (!EnBlanco(ficha->CodigoPostal)) t.Fila(TextoCampo(ficha->CodigoPostal));
  if (!EnBlanco(ficha->provincia)) t.Fila(A(TextoCampo(ficha->provincia)));
  t.Fila(RepiteTexto("_", 42));
}

// The label, the framed amount.
void FilaTotal(TicketEnCurso& t, const std::string& etiqueta, int16_t ancho, double importe,
               int modo_antes, int modo_despues) {
  // A label of 31 columns and an amount of 11 fill the 42 columns of the ticket's rules. A
  // negative mode writes no mode bytes, since 0 is itself a mode.
  TextoTicket fila = T(RellenaIzquierda(etiqueta, ancho));
  if (modo_antes >= 0) fila += M(static_cast<unsigned char>(modo_antes));
  fila += T(RellenaIzquierda(FormatoImporte(importe), 11));
  if (modo_despues >= 0) fila += M(static_cast<unsigned char>(modo_despues));
  t.Fila(fila);
}

// Chooses labels, widths and modes first, then prints the tax rows and last the amounts that Parte
// gives for this part. A document type other than T, F or A gets no totals.
void TotalesCobro(TicketEnCurso& t, int16_t partes, int16_t parte) {
  const std::string& tipo = t.d.doc.TipoDocumento;
  if (tipo != "T" && tipo != "F" && tipo != "A") return;
  const std::string& cliente = t.d.mesa.ClienteMesa();
  const bool con_cliente = !cliente.empty() && cliente != "0";
  const bool iva = t.IvaIncluido;
  const std::string impuestos = t.d.documentos.TextoImpuestos;
  // The cases of the document type, the prices with VAT and the customer.
  bool filas_iva = true;
  // These starting values stand unchanged for two cases: F with VAT included, and A with VAT
  // included and a customer. The branches below change only what differs.
  int16_t ancho = 31;
  std::string sub = "SubTotal  ";
  std::string total = "Total     ";
  std::string unico = "Total    ";
  int total_m = -1, total_r = -1, unico_m = 24, unico_r = 0;
  if ((tipo == "T" && !iva) || (tipo == "A" && !iva)) {
    unico = "Total     ";
    total_m = unico_m = 8;
    total_r = unico_r = 0;
  } else if (tipo == "F" && !iva) {
    total_m = 24;
    total_r = 0;
  } else if (tipo == "T" || (tipo == "A" && !con_cliente)) {
    // The tax rows are left out here and the tax text goes into the labels instead.
    filas_iva = false;
    sub = "SubTotal " + impuestos + " ";
    total = "Total                 ";
    if (tipo == "T") {
      unico = "TOTAL " + impuestos + "    ";
      total_m = unico_m = 24;
      total_r = unico_r = 0;
    } else {
      ancho = 29;
      unico = "TOTAL " + impuestos + " ";
      total_m = unico_m = 9;
      total_r = unico_r = 1;
    }
  }
  if (filas_iva) {
    // Entry 0 is never printed; the rates' rows start at 1.
    for (size_t i = 1; i < t.d.tipos_iva.size(); ++i) {
      const TotalesIva& r = t.d.tipos_iva[i];
      if (!FilaIvaImprimible(r)) continue;
      // Base and tax are divided evenly, so they show the same figure on every part, while the
      // total comes from Parte.
      t.Fila(RellenaIzquierda("Base     ", 31) +
             RellenaIzquierda(FormatoImporte(r.Base / partes), 11));
      t.Fila(
          RellenaIzquierda(
              t.d.documentos.TextoNombImpuesto + " " + platform::CStr(r.CodigoIva) + " %  ", 31) +
          RellenaIzquierda(FormatoImporte(r.Cuota / partes), 11));
    }
    t.Fila(RellenaIzquierda(RepiteTexto("_", 10), 42));
  }
  // The total is what this part pays; the subtotal is it before the
  // discount, so subtotal less discount is the total on every part.
  const double pct = t.d.mesa.PorcentajeDescuento();
  // With one part, a total of 18.00 and a discount of 2.00, the rows read 20.00, -2.00 and 18.00.
  // Without a percentage the discount goes in as 0 and a single total row is printed.
  const ParteCobrada cobro =
      Parte(t.d.mesa.TotalMesa(), pct != 0 ? t.d.mesa.ImporteDescuentoMesa() : 0, partes, parte);
  const double cobrado = cobro.total;
  if (pct != 0) {
    const double descuento = cobro.descuento;
    FilaTotal(t, sub, ancho, cobrado + descuento, -1, -1);
    FilaTotal(t, "Dto " + platform::CStr(pct) + "% ", ancho, -descuento, -1, -1);
    FilaTotal(t, total, ancho, cobrado, total_m, total_r);
  } else {
    FilaTotal(t, unico, ancho, cobrado, unico_m, unico_r);
  }
}

}  // namespace

bool ImprimeTicketCobroPuerto(DocumentoCliente& d, bool IvaIncluido, bool Pre) {
  return EnPuerto(d, false, Pre, IvaIncluido, [&](TicketEnCurso& t) {
    // Fewer than one part counts as one.
    const int16_t partes = std::max<int16_t>(d.doc.PartesDocumento, 1);
    // Part 0 becomes 1, and part 5 of 3 becomes 3, which keeps the index in Parte within range.
    // The minimum of 1 above also keeps the clamp's limits in order and the divisions by partes
    // away from zero.
    const int16_t parte = std::clamp<int16_t>(d.doc.ParteDocumento, 1, partes);
    const std::string regla = RepiteTexto("_", 42);
    if (PideCajon(d, Pre)) d.servicios->AbrirCajon(t.puerto);
    if (d.impresion.ImprimeLogo) ImprimirLogoPuerto(t.puerto, d.doc.TipoDocumento);
    // One array holds both sets of texts: 0 to 5 head the ticket and 6 to 10, printed at the end,
    // close it.
    for (int i = 0; i <= 5; ++i) {
      const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
      if (l.Mostrar) FilaCabeceraCobro(t, l);
    }
    t.Fila(regla);
    ClienteCobro(t);
    LineaDocumento(t, false);
    LineaMesaCamarero(t);
    t.Fila(regla);
    FilasLineas(t, false, partes, true);
    t.Fila(regla);
    // A mixed payment takes precedence over the payment form's row. Each of its two amounts is
    // divided by the parts: 30.00 in 3 parts prints 10.00.
    if (d.doc.PagoMixto) {
      t.Fila(RellenaDerecha(d.doc.NombrePago1, 16) +
             RellenaIzquierda(FormatoImporte(platform::CDbl(d.doc.ImportePago1) / partes), 11));
      t.Fila(RellenaDerecha(d.doc.NombrePago2, 16) +
             RellenaIzquierda(FormatoImporte(platform::CDbl(d.doc.ImportePago2) / partes), 11));
    } else if (d.impresion.ImprimirFCobro) {
      t.Fila(RellenaDerecha(d.doc.FormaPagoDocumento, 16));
    }
    TotalesCobro(t, partes, parte);
    t.Fila(TextoTicket{});
    t.Fila(TextoTicket{});
    t.Fila(regla);
    // Printed on every collection ticket, with no test for a room charge; when the names are empty
    // the labels stand alone.
    t.Fila("Cliente   : " + d.doc.NombreHuespedCargo + " " + d.doc.NombreHuespedHotel);
    t.Fila("Habitacion: " + d.doc.HabitacionCargo);
    // The empty rows leave the space to sign.
    for (int i = 0; i < 5; ++i) t.Fila(TextoTicket{});
    t.Fila(regla);
    for (int i = 0; i < 4; ++i) t.Fila(TextoTicket{});
    for (int i = 6; i <= 10; ++i) {
      const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
      if (l.Mostrar) FilaCabeceraCobro(t, l);
    }
  });
}
