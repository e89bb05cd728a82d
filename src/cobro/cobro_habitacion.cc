/*
 * Closes a table by charging it to a hotel room, on a delivery note (type "A") or on the document
 * already printed for it. The public functions gather a DatosCobro and hand it to
 * CierraAlbaranHabitacion, which first prepares the document and its totals in memory and goes no
 * further when no room is given. With a room, one transaction numbers the document, records the
 * sale, takes the lines off the table, enters the charge and arranges the printing. The screen,
 * the customer and the table in memory are touched up only after Confirma.
 */
#include "cobro/cobro_mesa.h"

#include <exception>
#include <functional>
#include <string>

#include "cobro/cobro_mesa_interno.h"
#include "cobro/datos_cobro.h"
#include "cobro/estado_cobro.h"
#include "cobro/hotel.h"
#include "cobro/lineas_cobradas.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "cobro/registro_venta.h"
#include "cobro/transaccion_cobro.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "documentos/ticket_puerto.h"
#include "fiscal/facturacion_certificada.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/total_mesa.h"
#include "ticketprinter/documento_ticket.h"

namespace cobro_mesa_interno {
namespace {

// RecargaMesaCambiada for the road's table.
void RecargaCambiada(Programa& p, const DatosCobro& d, const std::string& mesa) {
  // With a screen the program's current table is reloaded; without one, the table object this road
  // was given.
  if (d.pantalla) {
    RecargaMesaCambiada(p, mesa);
    return;
  }
  RecargaMesaCambiada(p, d.s, mesa);
}

// CmdF12_Click for the room `cargo` (none for the key's own), with the room
// charge order's claim run first inside the transaction that records the
// charge.
void CierraAlbaranHabitacion(Programa& p, DatosCobro d, const CargoHabitacion& cargo,
                             const std::function<bool()>& reclama) {
  // d is this function's own copy, but s, c and doc in it refer to shared state: setting cargo
  // stays local, while changes to the table or the document are seen by the caller.
  d.cargo = cargo;
  MesaEnCurso& s = d.s;
  EstadoCobro& c = d.c;
  // Copied now because the handlers below still need the table's number after the steps have
  // worked on s.
  const std::string mesa = s.MesaActual();
  try {
    d.doc.PagoMixto = false;
    d.doc.DocumentoAnulado = "0";
    const CabeceraCobro cab = LeeCabeceraCobro(d);
    DocumentoMesa m;
    // No document yet, or a key under four characters when numbers are taken on collection: a new
    // delivery note, with no series or number to carry over.
    if (cab.Norden == "0" || (d.fiscal.NumerarAlCobrar && cab.Norden.size() < 4)) {
      m.tipo = "A";
    } else {
      m.tipo = cab.Norden.substr(0, 1);
      m.serie = PartesClaveDocumento(cab.Norden).serie;
      // The number is the last 13 characters of the key: an 18-character key gives its characters
      // 6 to 18. A key of 13 or fewer gives no number here.
      m.numero13 = cab.Norden.size() > 13 ? cab.Norden.substr(cab.Norden.size() - 13) : "";
      m.impreso = cab.Impreso;
    }
    c.TipoDocumentoElegido = m.tipo;
    // The discount goes before the totals, because TotalesMesaCobro reads its percentage.
    s.QuitaDescuento();
    TotalesMesaCobro(p, d, cab.IvaIncluido);
    // Kept as a plain number at this point, so the amount entered for the room is the base of
    // these totals whatever later steps do to the shared ones.
    const double base_cargo = d.totales.TotalesMesa.Base;
    PreparaCopiaImpresion(p, d);
    d.nucleo.ValorIntroducido = "NoCobrar";
    if (d.pantalla) d.ventana.Frm().CmdPax.SetCaption(s.ComensalesMesa());
    // Without a room the work ends here: the totals, the print copy and "NoCobrar" are left in
    // memory, and no document is numbered or recorded.
    if (d.cargo.HabitacionCargo.empty()) return;
    // A key that was never printed is not reused; the table gets a new delivery note, numbered
    // inside the transaction.
    if (!m.impreso) {
      m.tipo = "A";
      m.serie.clear();
    }
    c.TipoDocumentoVenta = m.tipo;
    FechaDocumentoCobro(d);
    const double iva = platform::CDbl(s.CuotaIvaTexto().empty() ? "0" : s.CuotaIvaTexto());
    // Declared outside the block because the table is closed in memory after the transaction,
    // according to this.
    bool mesa_vacia = true;
    {
      TransaccionCobro t(p);
      // An empty function means there is no order to claim, and calling one would throw. A refused
      // claim leaves before Confirma, with nothing of the sale written.
      if (reclama && !reclama()) return;
      if (s.LineasMesa.Cuantas() == 0) {
        // Nothing to charge: no numbered delivery note of 0,00 without
        // lines; the order is taken all the same, so it is not run again.
        EscribeLog(p, "Cargo a habitación de la mesa " + mesa + " sin líneas: nada se graba");
        t.Confirma();
        return;
      }
      if (!m.impreso) m.serie = SerieDeLaMesa(d);
      // Fills in the series and number of m as well as returning the code, so both are read only
      // from here on.
      const std::string codigo = CodigoEnTransaccion(p, d, m);
      GrabaCabeceraVenta(p, d, t, iva, codigo, m.serie, m.tipo, SinCeros(m.numero13));
      GrabaLineasVenta(d, codigo);
      t.CierreFiscal(codigo);
      // Exactly the lines charged leave the table; one another terminal
      // put on it meanwhile keeps it open.
      mesa_vacia = !TomaLineasMostradas(p, mesa, s.LineasMesa.Todas());
      if (mesa_vacia) {
        ReseteaMesaCobrada(p, d, mesa);
      } else {
        MesaSigueAbierta(p, d, mesa);
      }
      PonDocumentoCobrado(d, m.tipo, m.numero13, codigo, 1);
      // Comes before the customer's document is built below, so that the charge's texts are there
      // to be printed on it.
      ApuntaCargoHabitacion(d, t, codigo, base_cargo);
      // The delivery note as recorded, its room charge's texts with it.
      const DocumentoCliente documento = DocumentoClienteDe(
          p, DatosDocumentoDe(p, d.doc, d.s, d.iva.TiposIvaEnMemoria, d.grupos.GruposImpresion,
                              d.fiscal.NumerarAlCobrar));
      const bool incluido = cab.IvaIncluido;
      const bool puerto = EsPuerto(d.impresion.ImpresoraAlbaranes);
      // The delivery note goes to the printer of its own type, with that
      // type's layout; the collection ticket of a port prints on
      // PuertoTicket.
      const std::string tipo = m.tipo;
      const std::string impresora =
          puerto ? d.impresion.ImpresoraAlbaranes : ImpresoraDeDocumento(p, tipo);
      DocumentoImpresion& doc = d.doc;
      MesaEnCurso& de_la_mesa = d.s;
      // The print step holds copies of the document, flags and type, which are locals of this
      // block, but refers to p, the shared document state and the table, which must still exist
      // when it runs. A port gets the collection ticket, any other printer the layout of the
      // document's type.
      ImprimeDocumentoTrasCobro(
          p, t, codigo, impresora,
          [&p, &doc, &de_la_mesa, documento, incluido, puerto, tipo] {
            ImprimeYAplicaResultado(p, doc, de_la_mesa, documento, [&](DocumentoCliente& albaran) {
              return puerto ? ImprimeTicketCobroPuerto(albaran, incluido, false)
                            : ImprimirFactura(albaran, incluido, false, tipo);
            });
            return true;
          },
          Dichos(d));
      t.Confirma();
    }
    // Past Confirma the sale stands, so the total is announced only for a charge that was really
    // recorded.
    if (d.pantalla) {
      const std::string moneda = d.documentos.SimboloMoneda;
      const std::string total = FormatoImporte(platform::CDbl(s.TotalTexto()));
      d.ventana.Frm().LblUltimaVenta.SetCaption("Ult." + total + " " + moneda);
      MuestraTeclaTotal(d, true);
      ImprimeMensajeTotales(p, "Total  " + total + " " + moneda, "Total  " + total,
                            "Devolución 0,00");
    }
    s.QuitaCliente();
    d.doc.ClienteAlternativo.clear();
    // A table that kept another terminal's lines is not closed; in both cases it is then loaded
    // again.
    if (mesa_vacia) CierraMesaCobrada(s);
    MesaDeNuevo(p, d, mesa);
  } catch (const MesaCambiada& e) {
    RecargaCambiada(p, d, e.Mesa());
  } catch (const std::exception& e) {
    AvisaFalloCobro(p, e, "Error pago contado ");
    MesaDeNuevo(p, d, mesa);
  }
}

}  // namespace

// Works on a copy, so the caller's choices stay as they were: till and printing flags go back to
// the configured ones. It passes no room, so CierraAlbaranHabitacion stops after preparing the
// document and totals.
void CierraAlbaran(Programa& p, const DatosCobro& d) {
  DatosCobro albaran = d;
  albaran.caja = d.pedidos.CajaDefecto;
  albaran.imprime_contado = d.impresion.ImprimeContado;
  albaran.documento_de_pedido = false;
  albaran.imprime_ticket = d.impresion.ImprimeTicket;
  CierraAlbaranHabitacion(p, albaran, {}, {});
}

}  // namespace cobro_mesa_interno

void CmdF12_Click(Programa& p) {
  cobro_mesa_interno::CierraAlbaranHabitacion(p, DatosCobroDe(p), {}, {});
}

// Charges the program's own current table; the overload below charges the table the caller passes.
void CobraMesaHabitacion(Programa& p, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama) {
  cobro_mesa_interno::CierraAlbaranHabitacion(
      p, DatosCobroDe(p), CargoHabitacion{habitacion, departamento, posicion, huesped}, reclama);
}

void CobraMesaHabitacion(Programa& p, MesaEnCurso& m, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama) {
  // Collection state for this call alone. DatosCobro refers to it, so it has to live until the
  // charge is done.
  CobroEnCurso propio(p);
  cobro_mesa_interno::CierraAlbaranHabitacion(
      p, DatosCobroDe(p, m, propio), CargoHabitacion{habitacion, departamento, posicion, huesped},
      reclama);
}
