/*
 * Prints a recorded document again, section by section, on a ticket port. The public function
 * hands CuerpoCopia to EnPuerto as a callback, and CuerpoCopia calls the other functions in paper
 * order: headings, customer, number and table, lines, payments, totals and foot texts. They share
 * the TicketEnCurso, whose estrecho flag picks widths, modes and pauses and whose
 * EtiquetaDescuento has to be set before TotalesCopia reads it. FilasCopia adds up the points that
 * a later row prints, so the lines come first. The functions here write to none of the document's
 * fields: the rounded quantity and the date with its time are local copies.
 */
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/codigo_internet.h"
#include "documentos/copia_documento.h"
#include "documentos/ticket_puerto.h"
#include "documentos/ticket_puerto_secciones.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/pagina_impresora.h"

namespace {

// The ticket texts' styles: normal (wide), small (narrow) and the
// customer lines' (wide).
enum class EstiloCopia { kNormal, kPequeno, kCliente };

// Expandido is tested before Negrita, so a text with both flags prints expanded only.
// plana_pequena matters only for a text with neither flag.
void FilaCopia(TicketEnCurso& t, const LineaCabeceraTicket& l, EstiloCopia e,
               bool plana_pequena = false) {
  // An expanded or bold row ends by going back to its style's own mode, 1 for kPequeno and 0 for
  // the other two; without it the mode would spill into the next plain row.
  const unsigned char fin = e == EstiloCopia::kPequeno ? 1 : 0;
  if (l.Expandido) {
    const unsigned char grande = e == EstiloCopia::kNormal    ? 32
                                 : e == EstiloCopia::kPequeno ? 29
                                                              : 1;
    t.Fila(M(grande) + A(l.Texto) + M(fin));
  } else if (l.Negrita) {
    t.Fila(M(e == EstiloCopia::kPequeno ? 9 : 8) + A(l.Texto) + M(fin));
  } else if (plana_pequena) {
    // The Wi-Fi block of the narrow ticket ends in mode 0, so a plain foot text sets mode 1 itself
    // instead of relying on the mode left by the rows before it.
    t.Fila(M(1) + A(l.Texto) + M(1));
  } else {
    t.Fila(A(l.Texto));
  }
}

// The table's text: its description, " en " and the place's name with
// ImprimeLugar; "" for a table the day does not have.
std::string TextoMesaCopia(DocumentoCliente& d) {
  const RegistroMesa* m = d.servicios->Mesa(d.doc.MesaDocumento);
  if (m == nullptr || m->NMesa.empty()) return "";
  return d.documentos.ImprimeLugar ? m->Descripcion + " en " + m->NombreLugar : m->Descripcion;
}

// The two rules print even when the customer's record is not found; the rows between them need it.
void ClienteCopia(TicketEnCurso& t) {
  const int16_t ancho = t.Ancho();
  t.Fila(RepiteTexto("_", ancho));
  const std::optional<FichaCliente> f = LeeFichaCliente(t, "ImprimirCopiaTicketPuerto");
  if (f) {
    const unsigned char negrita = t.estrecho ? 9 : 8;
    const TextoTicket fin = M(t.Base());
    t.Fila(T(t.estrecho ? "   " : "") + M(negrita) + A(TextoCampo(f->Nombre)) + fin);
    // An order taken on the orders table while orders are active shows the phone in place of the
    // Dni; with a Null phone it shows neither.
    const bool pedidos =
        t.d.doc.MesaDocumento == t.d.pedidos.PedidosMesa && t.d.globales.PedidosActivos;
    if (!pedidos) {
      t.Fila(M(negrita) + T(TextoCampo(f->Dni)) + fin);
    } else if (!f->Telefono.IsNull()) {
      t.Fila(M(negrita) + T("Tlf: " + TextoCampo(f->Telefono)) + fin);
    }
    if (!EnBlanco(f->Direccion)) t.Fila(A(TextoCampo(f->Direccion)));
    const std::string poblacion = TextoCampo(f->poblacion);
    const std::string postal = TextoCampo(f->CodigoPostal);
    // Null and blank are told apart here. A Null town leaves the postal code alone, a Null postal
    // code leaves the town alone, and the joined row needs both not Null and a postal code with
    // text.
    if (f->poblacion.IsNull() && !EnBlanco(f->CodigoPostal)) {
      t.Fila(postal);
    } else if (!f->poblacion.IsNull() && f->CodigoPostal.IsNull() && !EnBlanco(f->poblacion)) {
      t.Fila(poblacion);
    } else if (!f->poblacion.IsNull() && !f->CodigoPostal.IsNull() && !EnBlanco(f->CodigoPostal)) {
      t.Fila(poblacion + "  " + postal);
    }
    // The narrow ticket prints the province whenever it has text; the wide one only while orders
    // are switched off, whatever the table.
    if ((t.estrecho || !t.d.globales.PedidosActivos) && !EnBlanco(f->provincia)) {
      t.Fila(A(TextoCampo(f->provincia)));
    }
  }
  t.Fila(RepiteTexto("_", ancho));
}

// Each layout's fields add up to its paper width: narrow 3+1+29+1+6 = 40, normal 3+1+31+1+6 = 42,
// with unit price 3+1+31+1+6+1+13 = 56. A change to one field has to be made up in another.
void FilasCopia(TicketEnCurso& t, bool precio_unitario, double& puntos) {
  const std::string euro = EuroEnLetras(t.puerto.Ajustes());
  const std::string& concepto = t.d.tarifas.ConceptoTiempo;
  int16_t contadas = 0;
  // The lines count from 1; element 0 is not printed, here or in the VAT loops below.
  for (size_t i = 1; i < t.d.doc.LineasImpresion.size(); ++i) {
    const LineaPedido& l = t.d.doc.LineasImpresion[i];
    // Skipped before the points and the pause counter, so a free W line on the narrow ticket adds
    // to neither. The wide ticket prints it.
    if (t.estrecho && l.TipoArticulo == "W" && l.Precio == 0) continue;
    const double cantidad = RedondeaImporte(l.Cantidad);
    const std::string q = platform::CStr(cantidad);
    // The points each line earned, summed as the live ticket sums them.
    puntos += l.Puntos;
    const std::string& origen =
        l.TipoArticulo == "A" && !concepto.empty() ? concepto : l.Descripcion;
    if (l.TipoArticulo == "Z") {
      t.Fila(T(" ") + A(CampoImpresora(l.Descripcion, 38, euro)));
    } else if (t.estrecho) {
      t.Fila(T(RellenaIzquierda(q, 3) + " ") + A(CampoImpresora(origen, 29, euro)) +
             T(" " + RellenaIzquierda(FormatoImporte(l.Precio), 6)));
    } else if (precio_unitario) {
      const int16_t largo = static_cast<int16_t>(platform::Len(q));
      // A quantity longer than three characters takes its excess from the description: "12,50" has
      // 5, so the description gets 31 - 2 = 29.
      const int16_t w = static_cast<int16_t>(largo <= 3 ? 31 : 31 - (largo - 3));
      // Mode 1 before and mode 0 after each row: the 56 characters need the small font, and
      // whatever follows the lines expects the normal one.
      t.Solo(M(1));
      t.Fila(T(RellenaIzquierda(q, 3) + " ") + A(CampoImpresora(origen, w, euro)) +
             T(" " + RellenaIzquierda(FormatoImporte(l.Punitario), 6) + " " +
               RellenaIzquierda(FormatoImporte(l.Precio), 13)));
      t.Solo(M(0));
    } else {
      // A quantity with decimals leaves the description 30 characters instead of 31, except on
      // type A lines, which keep 31.
      const int16_t w = l.TipoArticulo != "A" && TieneSeparadorDecimal(q) ? 30 : 31;
      t.Fila(T(RellenaIzquierda(q, 3) + " ") + A(CampoImpresora(origen, w, euro)) +
             T(" " + RellenaIzquierda(FormatoImporte(l.Precio), 6)));
    }
    // The narrow ticket pauses after every 12 printed lines, so 30 lines pause after the 12th and
    // the 24th; CuerpoCopia pauses once more after the last. On the wide ticket the counter never
    // moves.
    if (t.estrecho && ++contadas == 12) {
      t.d.servicios->Pausa(t.d.impresion.PausaImp);
      contadas = 0;
    }
  }
}

// A mixed payment prints both forms with their amounts whatever ImprimirFCobro says; a single form
// needs that setting and prints without an amount.
void PagosCopia(TicketEnCurso& t) {
  const DocumentoImpresion& doc = t.d.doc;
  if (doc.PagoMixto) {
    t.Fila(RellenaDerecha(t.d.servicios->DescripcionFormaPago(doc.FormaPagoVenta1), 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago1)), 11));
    t.Fila(RellenaDerecha(t.d.servicios->DescripcionFormaPago(doc.FormaPagoVenta2), 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago2)), 11));
  } else if (t.d.impresion.ImprimirFCobro) {
    t.Fila(RellenaDerecha(t.d.servicios->DescripcionFormaPago(doc.FormaPagoDocumento), 16));
  }
}

// The VAT and surcharge rows and the rule under them.
void IvaCopia(TicketEnCurso& t) {
  // The label field and the amount's 11 fill the paper: 29 + 11 = 40 or 31 + 11 = 42.
  const int16_t etiqueta = t.estrecho ? 29 : 31;
  for (size_t i = 1; i < t.d.tipos_iva.size(); ++i) {
    const TotalesIva& iva = t.d.tipos_iva[i];
    if (!FilaIvaImprimible(iva)) continue;
    t.Fila(RellenaIzquierda("Base     ", etiqueta) +
           RellenaIzquierda(FormatoImporte(iva.Base), 11));
    t.Fila(RellenaIzquierda(
               t.d.documentos.TextoNombImpuesto + " " + platform::CStr(iva.CodigoIva) + " %  ",
               etiqueta) +
           RellenaIzquierda(FormatoImporte(iva.Cuota), 11));
  }
  for (size_t i = 1; i < t.d.tipos_iva.size(); ++i) {
    const TotalesIva& iva = t.d.tipos_iva[i];
    // Tested against 0 and not for being positive, so the negative surcharge of a credit document
    // prints too.
    if (iva.CuotaRecargo == 0) continue;
    t.Fila(RellenaIzquierda("Recargo " + platform::CStr(iva.CodigoRecargo) + " %  ", etiqueta) +
           RellenaIzquierda(FormatoImporte(iva.CuotaRecargo), 11));
  }
  t.Fila(RellenaIzquierda(RepiteTexto("_", 10), t.Ancho()));
}

// `tipo` is the type the totals follow, not always the recorded one: CuerpoCopia passes "F" under
// ForzarTipoFactura. A letter other than F, T or A prints no totals at all.
void TotalesCopia(TicketEnCurso& t, const std::string& tipo) {
  const DocumentoImpresion& doc = t.d.doc;
  const bool descuento = doc.DescuentoDocumento != 0;
  const bool sin_iva = doc.IvaDocumento == 0;
  if (tipo != "F" && tipo != "T" && tipo != "A") return;
  // Only a ticket whose IvaDocumento is 0 goes without the breakdown.
  if (tipo != "T" || !sin_iva) IvaCopia(t);
  if (descuento) {
    // The amount is printed with its sign turned, so a discount held as 5 shows as minus 5.
    t.Fila(t.EtiquetaDescuento + platform::CStr(doc.DescuentoDocumento) + "% " +
           FormatoImporte(-doc.ImporteDescuentoDocumento));
  }
  const std::string incluido = "TOTAL " + t.d.documentos.TextoImpuestos + "    ";
  std::string etiqueta = descuento ? "Total     " : "Total    ";
  double importe = doc.ImporteDocumento;
  if (!t.estrecho) {
    // When the document's VAT is 0 the label says that tax is included. A wide invoice does so
    // with or without a discount, a ticket only without one; the narrow layout does it for tickets
    // alone.
    if (tipo == "F" && sin_iva) etiqueta = incluido;
    // A wide invoice without discount takes its total from the table values; every other case
    // prints the document's own ImporteDocumento.
    if (tipo == "F" && !descuento) importe = t.d.mesa.TotalMesa();
    if (tipo == "T" && sin_iva) etiqueta = descuento ? "Total                 " : incluido;
  } else if (tipo == "T" && sin_iva) {
    etiqueta = descuento ? "Total                 " : incluido;
  }
  const TextoTicket cifra = T(RellenaIzquierda(FormatoImporte(importe), 11) + "€");
  const int16_t ancho = t.estrecho ? 27 : 29;
  // The wide type A document with a discount is the one case whose total carries no highlight; the
  // others return to the base mode after the figure.
  if (tipo == "A" && descuento && !t.estrecho) {
    t.Fila(T(RellenaIzquierda(etiqueta, ancho)) + cifra);
  } else {
    const unsigned char realce = t.estrecho ? (tipo == "A" ? 9 : 17) : 24;
    t.Fila(T(RellenaIzquierda(etiqueta, ancho)) + M(realce) + cifra + M(t.Base()));
  }
}

void CuerpoCopia(TicketEnCurso& t) {
  DocumentoCliente& d = t.d;
  const DocumentoImpresion& doc = d.doc;
  const bool estrecho = t.estrecho;
  // Set before any section runs, because TotalesCopia puts this label in front of the percentage.
  // A discount of 0 leaves it alone, and then no discount row prints either.
  if (doc.DescuentoDocumento > 0) t.EtiquetaDescuento = "Dto ";
  if (doc.DescuentoDocumento < 0) t.EtiquetaDescuento = "Spl ";
  const std::string mesa = TextoMesaCopia(d);
  // The document's own place (the reprint put it in the table values).
  const std::string& lugar = d.mesa.LugarServicioMesa();
  if (d.impresion.ImprimeLogo) ImprimirLogoPuerto(t.puerto, doc.TipoDocumento);
  if (estrecho) t.Solo(M(1));
  CabeceraFija(t);
  const EstiloCopia estilo = estrecho ? EstiloCopia::kPequeno : EstiloCopia::kNormal;
  if (d.textos.HayLineasCabeceraLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasCabeceraLugar) {
      if (l.CodigoLugar == lugar) FilaCopia(t, l, estilo);
    }
  }
  const std::string& cliente = d.mesa.ClienteMesa();
  if (cliente != "0" && !cliente.empty()) ClienteCopia(t);

  std::string fecha = doc.FechaDocumento;
  if (d.documentos.ImprimeHora) fecha += " " + platform::FormatDate(doc.HoraDocumento, "hh:mm");
  const std::string& tipo = doc.TipoDocumento;
  const std::string nombre = tipo == "T"   ? d.documentos.TextoDocT
                             : tipo == "F" ? d.documentos.TextoDocF
                             : tipo == "A" ? d.documentos.TextoDocA
                                           : "";
  if (tipo == "T" || tipo == "F" || tipo == "A") {
    // Val and CStr drop leading zeros from the recorded number: "000123" prints as 123.
    const std::string numero = NumeroImpreso(*d.servicios, doc.CodigoDocumento,
                                             platform::CStr(platform::Val(doc.NumeroDocumento)));
    t.Fila(RellenaDerecha((estrecho ? "" : " ") + nombre + ":" + numero, estrecho ? 20 : 27) + " " +
           fecha);
  }
  if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
    // Right-aligned so that it ends under the date of the row above, which starts after 20+1 or
    // 27+1 characters. A date of 8 with " hh:mm" is 14 long, so the wide row is 28 + 14 = 42.
    t.Fila(RellenaIzquierda(apertura,
                            static_cast<int16_t>((estrecho ? 21 : 28) + platform::Len(fecha))));
  }
  std::string fila_mesa = RellenaDerecha((estrecho ? "" : " ") + mesa, estrecho ? 20 : 27);
  if (platform::CDbl(doc.ComensalesDocumento) > 1 && d.impresion.ImprimirComensales) {
    fila_mesa += " Comensales:" + doc.ComensalesDocumento;
  }
  t.Fila(fila_mesa);
  if (d.impresion.ImprimirAtendido) t.Fila(T(" Atendido por ") + A(doc.NombreOperadorDocumento));

  const bool precio_unitario = !estrecho && d.venta.ImprimePUnitario;
  if (estrecho) {
    t.Fila(M(129) + T("Cant   Articulo                     PVP") + M(1));
  } else if (precio_unitario) {
    t.Solo(M(141));
    t.Fila("Cant   Articulo                      Punit          PVP");
    t.Solo(M(0));
  } else {
    t.Fila(M(140) + T("Cant   Articulo                       PVP ") + M(0));
  }
  double puntos = 0;
  FilasCopia(t, precio_unitario, puntos);
  if (estrecho) d.servicios->Pausa(d.impresion.PausaImp);
  t.Fila(RepiteTexto("_", t.Ancho()));
  PagosCopia(t);

  // The forced type rules the totals and the signature block; the name and number above keep the
  // recorded type. With ForzarTipoFactura a type A document therefore prints no signature space.
  const std::string efectivo = d.ajustes.arranque.ForzarTipoFactura ? "F" : tipo;
  TotalesCopia(t, efectivo);
  t.Fila(TextoTicket{});
  if (EsPagoCredito(doc.FormaPagoDocumento)) t.Fila("Forma de cobro CREDITO");
  if (puntos > 0 && d.venta.TarjetaPuntos) {
    t.Fila("Ha obtenido " + platform::CStr(puntos) + " Puntos");
  }
  // A blank PincodeDireccion means the service is not asked for a code, and an empty code prints
  // nothing, not even the blank row.
  if (estrecho && !platform::Trim(d.sistema.PincodeDireccion).empty()) {
    const std::string codigo = d.servicios->CodigoInternet();
    if (!codigo.empty()) {
      t.Fila(TextoTicket{});
      t.Fila(M(8) + T(" Claves de acceso a la WIFI ") + M(0) + TextoTicket::Control("\r\n"));
      t.Fila(T(" ") + A(codigo));
    }
  }
  if (efectivo == "A" && d.documentos.ImprimeFirmaAlb) {
    t.Fila("FIRMA " + RepiteTexto("_", estrecho ? 33 : 35));
    for (int i = 0; i < 4; ++i) t.Fila(TextoTicket{});
    t.Fila(RepiteTexto("_", t.Ancho()));
  }
  if (estrecho) d.servicios->Pausa(d.impresion.PausaImp);
  for (int i = 6; i <= 10; ++i) {
    const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
    if (l.Mostrar) FilaCopia(t, l, estilo, estrecho);
  }
  if (d.textos.HayLineasPieLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasPieLugar) {
      // A foot text belongs to the place when its CodigoLugar contains the place's code, so one
      // text can serve several places; the heading texts above need an exact match.
      if (platform::InStr(l.CodigoLugar, lugar) > 0) FilaCopia(t, l, estilo, estrecho);
    }
  }
  if (cliente != "0" && !cliente.empty() && d.textos.HayLineasCliente) {
    // The last element of LineasCliente is left out. Written as i + 1 < size(), the test also
    // holds for an empty list, where size() - 1 would wrap round to a huge number.
    for (size_t i = 0; i + 1 < d.textos.LineasCliente.size(); ++i) {
      FilaCopia(t, d.textos.LineasCliente[i],
                estrecho ? EstiloCopia::kNormal : EstiloCopia::kCliente);
    }
  }
}

}  // namespace

bool ImprimirCopiaTicketPuerto(DocumentoCliente& d, bool estrecho) {
  return EnPuerto(
      d, estrecho, false, d.doc.IvaDocumento == 0, [](TicketEnCurso& t) { CuerpoCopia(t); },
      AvisoPuerto::kNoEncontrada);
}
