// The wide and the narrow customer ticket on a port: one routine, the
// width and the print modes chosen by the form.
#include "documentos/ticket_puerto.h"

#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "documentos/codigo_internet.h"
#include "documentos/ticket_puerto_secciones.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "salesrules/desglose_iva.h"
#include "tables/operaciones_venta.h"
#include "ticketprinter/formas_impresora.h"

namespace {

// Prints, in list order, every row whose place equals the table's; a place without rows prints
// nothing. Styled rows return to t.Base(), as the resting mode depends on the width.
void CabeceraLugar(TicketEnCurso& t) {
  if (!t.d.textos.HayLineasCabeceraLugar) return;
  for (const LineaCabeceraTicket& l : t.d.textos.LineasCabeceraLugar) {
    if (l.CodigoLugar != t.d.mesa.LugarServicioMesa()) continue;
    if (l.Expandido) {
      t.Fila(M(t.estrecho ? 29 : 32) + A(l.Texto) + M(t.Base()));
    } else if (l.Negrita) {
      t.Fila(M(t.estrecho ? 9 : 8) + A(l.Texto) + M(t.Base()));
    } else {
      t.Fila(A(l.Texto));
    }
  }
}

// Only a pre-bill with orders active carries the number, and "0" stands for a table without one.
void NumeroPedido(TicketEnCurso& t) {
  if (!t.Pre || !t.d.globales.PedidosActivos) return;
  const std::string n = t.d.numero_pedido.De(t.d.mesa.MesaActual());
  if (n == "0") return;
  t.Fila(TextoTicket{});
  t.Fila(M(32) + T("   Nº pedido: " + n) + M(t.Base()));
  t.Fila(TextoTicket{});
}

// Sets ClienteImpreso, which later decides whether an unnumbered pre-bill gets its document row
// and whether Cierre prints the pre-bill texts. It must therefore run before both. With no
// customer, or no record found, nothing is printed and the flag stays unset.
void BloqueCliente(TicketEnCurso& t) {
  const std::string& cliente = t.d.mesa.ClienteMesa();
  if (cliente.empty() || cliente == "0") return;
  const std::optional<FichaCliente> ficha =
      LeeFichaCliente(t, t.estrecho ? "ImprimirTicketEstrecho" : "imprimirticket");
  if (!ficha) return;
  t.ClienteImpreso = true;
  const unsigned char negrita = t.estrecho ? 9 : 8;
  if (t.estrecho) t.Solo(M(1));
  t.Fila(RepiteTexto("_", t.Ancho()));
  t.Fila(M(negrita) + A(ficha->Nombre.AsText()) + M(t.Base()));
  // On the orders' table the phone takes the place of the Dni. A null phone prints no row, while
  // the Dni row is printed even when blank.
  if (t.d.mesa.MesaActual() == t.d.pedidos.PedidosMesa && t.d.globales.PedidosActivos) {
    if (!ficha->Telefono.IsNull()) {
      t.Fila(M(negrita) + T("Tlf: " + TextoCampo(ficha->Telefono)) + M(t.Base()));
    }
  } else {
    t.Fila(M(negrita) + T(TextoCampo(ficha->Dni)) + M(t.Base()));
  }
  if (!EnBlanco(ficha->Direccion)) t.Fila(A(TextoCampo(ficha->Direccion)));
  const platform::Variant& pob = ficha->poblacion;
  const platform::Variant& cp = ficha->CodigoPostal;
  if (!pob.IsNull() && !cp.IsNull()) {
    if (!EnBlanco(cp)) t.Fila(TextoCampo(pob) + "  " + TextoCampo(cp));
  } else if (!pob.IsNull()) {
    if (!EnBlanco(pob)) t.Fila(TextoCampo(pob));
  } else if (!EnBlanco(cp)) {
    t.Fila(TextoCampo(cp));
  }
  if (!EnBlanco(ficha->provincia)) t.Fila(A(TextoCampo(ficha->provincia)));
  // Both rows depend on the points card being active and on the points not being null. Zero points
  // print no points row, but the balance is still looked at.
  if (t.d.venta.TarjetaPuntos && !ficha->Puntos.IsNull()) {
    if (ficha->Puntos.AsDouble() > 0) t.Fila("Puntos Acumulados " + TextoCampo(ficha->Puntos));
    if (!ficha->SaldoActual.IsNull() && ficha->SaldoActual.AsDouble() > 0) {
      t.Fila("** Saldo tarjeta prepago  " + FormatoImporte(ficha->SaldoActual.AsDouble()) + " ***");
    }
  }
  t.Fila(RepiteTexto("_", t.estrecho ? 37 : 42));
}

// The narrow ticket has a single heading and ignores precio_unitario. On the wide one the flag
// must be the one given to FilasLineas, or the heading would not match the columns below it.
void CabeceraColumnas(TicketEnCurso& t, bool precio_unitario) {
  if (t.estrecho) {
    t.Fila(M(129) + T("Cant   Articulo                     PVP") + M(1));
  } else if (precio_unitario) {
    // The mode goes out alone before the row and mode 0 alone after it, so neither is part of the
    // row's text.
    t.Solo(M(141));
    t.Fila("Cant   Articulo                      Punit          PVP");
    t.Solo(M(0));
  } else {
    t.Fila(M(140) + T("Cant   Articulo                       PVP ") + M(0));
  }
}

void Totales(TicketEnCurso& t) {
  const DocumentoImpresion& doc = t.d.doc;
  // With the 11 columns of the amount this makes rows of 40 columns on the narrow ticket and 42 on
  // the wide one.
  const int16_t etiqueta = t.estrecho ? 29 : 31;
  if (doc.PagoMixto) {
    t.Fila(RellenaDerecha(doc.NombrePago1, 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago1)), 11));
    t.Fila(RellenaDerecha(doc.NombrePago2, 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago2)), 11));
  } else if (t.d.impresion.ImprimirFCobro) {
    t.Fila(RellenaDerecha(doc.FormaPagoDocumento, 16));
  }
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
  t.Fila(RellenaIzquierda(RepiteTexto("_", 10), t.Ancho()));
  const double descuento = t.d.mesa.PorcentajeDescuento();
  if (descuento != 0) {
    const std::string pct = t.EtiquetaDescuento + platform::CStr(descuento) + "% ";
    // The sign is turned for printing: a discount amount of 2.00 appears as -2.00.
    const std::string importe = FormatoImporte(-t.d.mesa.ImporteDescuentoMesa());
    if (!t.estrecho && t.IvaIncluido) {
      t.Fila(RellenaIzquierda(pct, 31) + RellenaIzquierda(importe, 11));
    } else {
      t.Fila(pct + importe);
    }
  }
  const std::string total = descuento != 0 ? "Total     " : "Total    ";
  // The label is two columns shorter than the others to leave room for the euro sign: 29 + 11 + 1
  // makes 41 of the wide ticket's 42 columns. The mode changes after the label, so it covers only
  // the amount.
  t.Fila(T(RellenaIzquierda(total, t.estrecho ? 27 : 29)) + M(t.estrecho ? 17 : 24) +
         T(RellenaIzquierda(FormatoImporte(t.d.mesa.TotalMesa()), 11) + "€") + M(t.Base()));
  t.Fila(TextoTicket{});
}

// The bytes around a footer or pre-bill text row of each style (large,
// bold, plain), which differ by the set of texts and the width.
struct EstilosFila {
  // An empty text before or after a row adds no bytes to it.
  TextoTicket grande_antes, grande_despues;
  bool grande_solo;  // the large mode alone, the row, the base alone
  TextoTicket negrita_antes, negrita_despues;
  TextoTicket plana_antes, plana_despues;
};

// Expandido wins over Negrita. With grande_solo the row ends while still in the large mode and the
// base mode follows it; otherwise the return to base is written within the row itself.
void FilaEstilo(TicketEnCurso& t, const LineaCabeceraTicket& l, const EstilosFila& e) {
  if (l.Expandido) {
    if (e.grande_solo) {
      t.Solo(e.grande_antes);
      t.Fila(A(l.Texto));
      t.Solo(e.grande_despues);
    } else {
      t.Fila(e.grande_antes + A(l.Texto) + e.grande_despues);
    }
  } else if (l.Negrita) {
    t.Fila(e.negrita_antes + A(l.Texto) + e.negrita_despues);
  } else {
    t.Fila(e.plana_antes + A(l.Texto) + e.plana_despues);
  }
}

// Prints what follows the totals, in paper order: the credit notice, the points, the signature
// space, the fixed, place and customer texts, the emergency or pre-bill notice, and the web code.
// It reads PuntosTicket and ClienteImpreso, so the line rows and the customer block must already
// have been printed.
void Cierre(TicketEnCurso& t) {
  const DocumentoImpresion& doc = t.d.doc;
  const bool estrecho = t.estrecho;
  // Left off pre-bills and off the narrow ticket of type A.
  if (!t.Pre && doc.FormaPagoDocumento == "Forma de cobro CREDITO" &&
      !(estrecho && doc.TipoDocumento == "A")) {
    t.Fila(doc.FormaPagoDocumento);
  }
  if (t.PuntosTicket > 0 && t.d.venta.TarjetaPuntos) {
    t.Fila("Ha obtenido " + platform::CStr(t.PuntosTicket) + " Puntos");
  }
  if (doc.TipoDocumento == "A" && t.d.documentos.ImprimeFirmaAlb) {
    t.Fila("FIRMA " + RepiteTexto("_", estrecho ? 33 : 35));
    for (int i = 0; i < 4; ++i) t.Fila(TextoTicket{});
    t.Fila(RepiteTexto("_", t.Ancho()));
  }
  // Gives the narrow printer time to work through the rows already sent before the closing texts
  // arrive.
  if (estrecho) t.d.servicios->Pausa(t.d.impresion.PausaImp);
  const TextosTicket& textos = t.d.textos;
  const TextoTicket nada;
  // This payment form drops the fixed, place and customer texts together; the notices and the web
  // code after them are still considered.
  if (doc.FormaPagoDocumento != "Forma de cobro CONSUMO PROPIO") {
    // The values follow the order of the fields in EstilosFila. Most share one type, so a swapped
    // pair would still compile and print in the wrong mode. On the wide ticket a bold row becomes
    // mode 8, the text, mode 0.
    const EstilosFila pie = estrecho ? EstilosFila{M(29), M(1), false, M(9), M(1), M(1), nada}
                                     : EstilosFila{M(32), M(0), true, M(8), M(0), nada, nada};
    for (int i = 6; i <= 10; ++i) {
      if (textos.LineasCabeceraTicket[i].Mostrar)
        FilaEstilo(t, textos.LineasCabeceraTicket[i], pie);
    }
    if (textos.HayLineasPieLugar) {
      const EstilosFila lugar = estrecho ? EstilosFila{M(29), M(1), false, M(9), M(1), nada, nada}
                                         : EstilosFila{M(33), M(0), true, M(8), M(0), nada, nada};
      // The last element is left out: a list of 4 prints elements 0 to 2. Adding 1 to i, rather
      // than taking 1 from the unsigned size, keeps an empty list from wrapping round.
      for (size_t i = 0; i + 1 < textos.LineasPieLugar.size(); ++i) {
        const LineaCabeceraTicket& l = textos.LineasPieLugar[i];
        // The place is looked for within the row's CodigoLugar, so one row can serve several
        // places, whereas CabeceraLugar asks for equality.
        if (platform::InStr(l.CodigoLugar, t.d.mesa.LugarServicioMesa()) > 0) {
          FilaEstilo(t, l, lugar);
        }
      }
    }
    const std::string& cliente = t.d.mesa.ClienteMesa();
    if (cliente != "0" && !cliente.empty() && textos.HayLineasCliente) {
      const EstilosFila clientes = estrecho
                                       ? EstilosFila{M(32), M(0), false, M(8), M(0), nada, nada}
                                       : EstilosFila{M(1), M(0), false, M(8), M(0), nada, nada};
      for (size_t i = 0; i + 1 < textos.LineasCliente.size(); ++i) {
        FilaEstilo(t, textos.LineasCliente[i], clientes);
      }
    }
  }
  if (t.d.emergencia.ModoEmergencia) {
    t.Fila(TextoTicket{});
    // The mode opened here holds for the two rows in between and is closed by the base mode at the
    // end of the fourth.
    t.Fila(M(estrecho ? 1 : 8) + T("Por problemas informaticos este documento "));
    t.Fila("        carece de valor como factura");
    t.Fila("Solicite una copia de factura oficial en");
    t.Fila(T("             caja central") + M(t.Base()));
    t.Fila(TextoTicket{});
  } else if (t.Pre && t.d.NumerarAlCobrar && !t.ClienteImpreso && textos.HayLineasPreticket) {
    // Apart from needing texts to print, this is the condition under which ImprimeTicketPuerto
    // leaves out the document row. The emergency notice, when active, takes the place of these
    // texts.
    const EstilosFila pre{M(32), M(0), false, M(8), M(0), nada, nada};
    for (size_t i = 0; i + 1 < textos.LineasPreticket.size(); ++i) {
      FilaEstilo(t, textos.LineasPreticket[i], pre);
    }
  }
  // The setting is tested first so that no code is asked for on a narrow ticket or where the
  // setting is blank. An empty code prints nothing, not even the heading.
  if (!estrecho && !platform::Trim(t.d.sistema.PincodeDireccion).empty()) {
    const std::string codigo = t.d.servicios->CodigoInternet();
    if (!codigo.empty()) {
      t.Fila(TextoTicket{});
      t.Fila(M(8) + T(" Claves de acceso a la WIFI ") + M(0) + TextoTicket::Control("\r\n"));
      t.Fila(T(" ") + A(codigo));
    }
  }
}

}  // namespace

// Also used by the collection ticket. A pre-bill never opens the drawer, and neither does any
// ticket while CajonAutomaticoActivo is set.
bool PideCajon(DocumentoCliente& d, bool Pre) {
  // The drawer opens for the cash a sale takes: a card takes none.
  return !Pre && !d.dispositivos.CajonAutomaticoActivo &&
         EsCobroContado(d.doc.FormaPagoVenta, d.doc.FormaPagoVenta1, d.doc.FormaPagoVenta2);
}

// EnPuerto supplies the ticket in progress and the result returned; the function given to it only
// writes the rows, in paper order. The width is settled once here, and the sections read it from
// t.
bool ImprimeTicketPuerto(DocumentoCliente& d, FormaTicketPuerto forma, bool IvaIncluido, bool Pre) {
  const bool estrecho = forma == FormaTicketPuerto::kEstrecho;
  return EnPuerto(d, estrecho, Pre, IvaIncluido, [&](TicketEnCurso& t) {
    const double descuento = d.mesa.PorcentajeDescuento();
    // A percentage of 10 gives the label "Dto 10% " and one of -5 gives "Spl -5% ". At 0 the label
    // is not set, and Totales does not read it.
    if (descuento > 0) t.EtiquetaDescuento = "Dto ";
    if (descuento < 0) t.EtiquetaDescuento = "Spl ";
    if (PideCajon(d, Pre)) d.servicios->AbrirCajon(t.puerto);
    t.Solo(M(t.Base()));
    if (d.impresion.ImprimeLogo) ImprimirLogoPuerto(t.puerto, d.doc.TipoDocumento);
    CabeceraFija(t);
    CabeceraLugar(t);
    NumeroPedido(t);
    BloqueCliente(t);
    // A pre-bill numbered only on collection has no number to show yet, so its document row is
    // left out unless the customer block was printed.
    if (!(Pre && d.NumerarAlCobrar && !t.ClienteImpreso)) LineaDocumento(t, true);
    if (estrecho) t.Solo(M(1));
    LineaMesaCamarero(t);
    // Worked out once and given to both the heading and the line rows so their columns agree; the
    // narrow ticket never shows the unit price.
    const bool precio_unitario = !estrecho && d.venta.ImprimePUnitario;
    CabeceraColumnas(t, precio_unitario);
    FilasLineas(t, precio_unitario, d.doc.PartesDocumento, false);
    t.Fila(RepiteTexto("_", t.Ancho()));
    Totales(t);
    Cierre(t);
  });
}
