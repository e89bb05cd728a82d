/*
 * Prints the pre-bill of a customer order, with the document numbering and offer loading that go
 * with it. The print run reads the table's stored state, applies offers, works out discount and
 * tax, settles a number, fills the print document, merges its lines and sends it to the orders'
 * printer. The steps share the sale session, the tax totals and the print document in memory, so
 * later ones rely on what earlier ones left there. Offer changes to the lines are temporary and
 * are rolled back on success and on failure alike.
 */
#include "tables/preticket_pedidos.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/impresoras_documento.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/lectura_campos.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/cabecera_cuenta.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/ofertas_venta.h"
#include "salesrules/ofertas_vigentes.h"
#include "salesrules/textos_venta.h"
#include "tables/comandos_mesa.h"
#include "tables/ofertas_mesa.h"
#include "tables/orden_impresion.h"
#include "tables/serie_x.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

using platform::Variant;

constexpr char kCarga[] = "CargaTodasOfertas";

// The form of another program: setting one of its members fails as the
// dialog host fails to show it.
void ExigeFormulario(Programa& p, const std::string& nombre) {
  if (!p.Parte<AnfitrionDialogos>().Existe(nombre)) {
    throw platform::Error(platform::kObjectRequired, nombre + " no forma parte de este programa");
  }
}

// The line branch of the offers pass on the current lines: split into
// units, each line with a price and not yet in an offer given the first
// offer of OfertasCliente that concerns it. A tariff offer found for a line
// re-prices nothing here, yet counts as applied.
void AplicaOfertasLineasPedido(Programa& p, SesionVenta& s) {
  // A reference to the session's own lines: the steps below change them in place, and
  // RestauraAntesDeOfertas brings back the saved ones.
  std::vector<LineaPedido>& lineas = s.LineasMesa.GuardaAntesDeOfertas();
  s.EmpiezaPasoOfertas();
  DesglosaLineasUnidades(lineas);
  s.OfertasDelPaso(AplicaOfertasLineaALinea(p, lineas, /*tarifas=*/false));
  // Splitting into units may have changed the lines even when no offer applied, so that is undone
  // here.
  if (!s.OfertaAplicada()) s.LineasMesa.RestauraAntesDeOfertas();
}

}  // namespace

// Type 0 gives F, 2 gives A, and 1 or any other value falls through to T.
std::string LetraTipoF1(int32_t tipo) {
  if (tipo == 0) return "F";
  if (tipo == 2) return "A";
  return "T";
}

void MarcaMesaNumerada(Programa& p, const SesionVenta& s, const std::string& clave) {
  DE(p).Ejecuta(kCambioImpreso,
                {ValorColumna(p, "-1", TipoColumna::kBit), Variant(clave),
                 Variant(s.ComensalesMesa()), Variant(s.OperadorMesa()),
                 ValorColumna(p, "-1", TipoColumna::kBit), Variant(s.MesaActual())});
}

// True when the document was numbered in series X and the table marked. On false numero is
// untouched, and the caller takes an ordinary number instead.
bool NumeraSerieX(Programa& p, SesionVenta& s, const std::string& serie, std::string& numero) {
  DatosPreticketPedidos& datos = p.Parte<DatosPreticketPedidos>();
  EstadoNucleo& nucleo = p.Nucleo();
  ExigeFormulario(p, kFormSerieX);
  datos.EsTicket = s.TipoDocumentoF1() != 0;
  datos.MiNserie = serie;
  datos.MiTipoDocumento.clear();
  // Set before showing, so a form closed without an answer counts as cancelled.
  nucleo.Cancelado = true;
  nucleo.ValorIntroducido.clear();
  p.Parte<AnfitrionDialogos>().MuestraModal(kFormSerieX);
  if (nucleo.Cancelado) return false;
  const std::string tipo =
      datos.MiTipoDocumento.empty() ? LetraTipoF1(s.TipoDocumentoF1()) : datos.MiTipoDocumento;
  std::string serie_x = serie;
  std::string numero_x;
  std::string clave;
  if (!PasaASerieX(p, tipo, serie_x, numero_x, clave)) return false;
  p.Parte<DocumentoImpresion>().TipoDocumentoVenta = tipo;
  numero = numero_x;
  MarcaMesaNumerada(p, s, clave);
  return true;
}

std::string CondicionOfertasGenerales(Programa& p) {
  if (!p.Nucleo().EsSqlServer) return "NOT (soloclientes)";
  return AdaptarSql(p, "soloclientes = false");
}

void CargaTodasOfertas(Programa& p) {
  OfertasMemoria& memoria = p.Parte<OfertasMemoria>();
  // Read into a local list, so a query that fails halfway leaves the offers already in memory
  // untouched.
  std::vector<Oferta> generales;
  const bool leidas = ConRegistro(p, kCarga, [&] {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT Norden, HoraInicio, HoraFin, SinLimiteHora, Tipo, Familia, DtoFamilia, Dto, "
        "DiasFijos, Dias, Descripcion, Articulo, SoloClientes FROM Ofertas WHERE " +
        CondicionOfertasGenerales(p) + " ORDER BY DtoFamilia DESC");
    // Entry 0 is a blank placeholder; offers start at index 1, as the loop below expects.
    generales.assign(1, Oferta{});
    for (; !rs.Eof(); rs.MoveNext()) generales.push_back(LeeOferta(p, rs, kCarga));
    rs.Close();
  });
  if (!leidas) return;
  memoria.OfertasEnMemoria = generales;
  memoria.OfertasCliente.clear();
  for (size_t m = 1; m < memoria.OfertasEnMemoria.size(); ++m) {
    const Oferta& oferta = memoria.OfertasEnMemoria[m];
    // Stays false if the check throws, so an offer that cannot be judged is left out.
    bool vigente = false;
    ConRegistro(p, kCarga, [&] { vigente = OfertaVigenteAhora(p, oferta); });
    if (!vigente) continue;
    // The placeholder is added with the first offer in force: none leaves the list empty, three
    // give a size of 4. The query's falling DtoFamilia order is kept.
    if (memoria.OfertasCliente.empty()) memoria.OfertasCliente.emplace_back();
    memoria.OfertasCliente.push_back(oferta);
  }
}

void ImprimirPreticketPedidos(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  PuertoDocumentos& documentos = p.Parte<PuertoDocumentos>();
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  const bool usar_ofertas = p.Parte<AjustesOfertasBonos>().UsarOfertas;
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs_impreso = de.Rs(kImpreso.Nombre);
  // Declared outside the try, like the flag below, so the handler can tell whether the window was
  // reached and whether offers need undoing.
  FrmVentasTactilSuper* frm = nullptr;
  bool ofertas_pasadas = false;
  try {
    frm = &p.Parte<VentanaPrincipal>().Frm();
    if (auto* teclas = frm->Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
    frm->TmrTarifa.SetEnabled(false);
    doc.ClienteAlternativo.clear();
    p.Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento.clear();
    doc.PartesDocumento = 1;
    s.TotalMostrado(FormatoImporte(platform::CDbl(frm->LblTotal.Caption())));
    if (s.LineasMesa.size() <= 1) {
      frm->TmrTarifa.SetEnabled(true);
      return;
    }

    // A recordset still open from an earlier run is closed, since ADO refuses to open one that is
    // already open.
    if (rs_impreso.State() == 1) rs_impreso.Close();
    de.Ejecuta(kImpreso, {Variant(s.MesaActual())});
    const bool impreso = rs_impreso["Impreso"].AsBool();
    const std::string norden = rs_impreso["Norden"].IsNull() ? "" : rs_impreso["Norden"].AsText();
    const bool desactiva_iva =
        !rs_impreso["DesactivaIva"].IsNull() && rs_impreso["DesactivaIva"].AsBool();
    // DesactivaIva flips the stored flag: included and deactivated gives false, not included and
    // deactivated gives true. Null counts as not deactivated.
    const bool iva_incluido = rs_impreso["IvaIncluido"].AsBool() != desactiva_iva;

    if (usar_ofertas) {
      // Set before the call, so a failure halfway through it is rolled back as well.
      ofertas_pasadas = true;
      AplicaOfertasLineasPedido(p, s);
    }

    if (s.PorcentajeDescuento() != 0) {
      const double total = platform::CDbl(s.TotalTexto());
      // The bracket is the discounted total: 50 at 10 percent gives 50 - (50 - 5) = 5.
      s.DescuentoCalculado(total - (total - total * s.PorcentajeDescuento() / 100));
      s.TotalMostrado(platform::CStr(total - s.ImporteDescuentoMesa()));
    }

    std::vector<TotalesIva>& tipos_iva = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    TotalesIva& totales = p.Parte<TotalesMesaMemoria>().TotalesMesa;
    // Refills the per-rate totals from the lines and adds them up. The captures are references, so
    // a second call sees changes made since the first.
    const auto desglose = [&] {
      CalculaDesgloseIva(tipos_iva, totales, s.LineasMesa, s.PorcentajeDescuento(),
                         doc.HayRecargoEquivalencia, iva_incluido);
      totales = SumaTotalesIva(tipos_iva, doc.HayRecargoEquivalencia);
    };
    desglose();
    double entregado = 0;
    if (iva_incluido) {
      s.TotalesEnTexto(platform::CStr(RedondeaImporte(totales.Total)), "0");
      entregado = platform::CDbl(s.TotalTexto());
    } else {
      s.TotalesEnTexto(platform::CStr(RedondeaImporte(totales.Total)),
                       platform::CStr(RedondeaImporte(totales.Cuota)));
      entregado = totales.Base;
    }

    // Checked before a number is taken, so a failure here uses none up.
    ExigeFormulario(p, kFormImporteSinIva);
    p.Parte<DatosPreticketPedidos>().ImporteSinIva = entregado;

    const std::string& serie = p.Parte<AjustesVenta>().Serie;
    std::string numero;
    if (!p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar && impreso) {
      // The table keeps the document it already has.
      p.Parte<DocumentoImpresion>().TipoDocumentoVenta = platform::Left(norden, 1);
      // The last 13 characters are the padded number: TB0000000000042 gives type T and number 42.
      numero = platform::CStr(platform::Val(platform::Right(norden, 13)));
    } else if (!(TocaSerieX(p) && NumeraSerieX(p, s, serie, numero))) {
      // Reached when series X is not due, and also when its form was cancelled or PasaASerieX
      // returned false.
      const std::string tipo = LetraTipoF1(s.TipoDocumentoF1());
      numero = TomaNumeroDocumento(p, tipo, serie);
      p.Parte<DocumentoImpresion>().TipoDocumentoVenta = tipo;
      // Written before printing; an error later on does not take the mark back here.
      MarcaMesaNumerada(p, s, tipo + serie + RellenaCeros13(numero));
    }
    s.CuentaNumerada(numero);
    if (rs_impreso.State() == 1) rs_impreso.Close();

    RellenaCuentaMesa(p, s, doc, numero, std::nullopt,
                      p.Parte<AjustesDocumentos>().ImprimeHoraAper);
    // The document's total text is the total before the discount.
    s.TotalMostrado(FormatoImporte(platform::CDbl(frm->LblTotal.Caption())));
    // Has to follow RellenaCuentaMesa, as it works on the lines held in the print document.
    ordenarparaimprimir1(p);
    // Repeated before ImporteDocumento is set, so a change to HayRecargoEquivalencia while the
    // document was filled would count in its total.
    desglose();

    // The one copy goes to the orders' printer, handed with it.
    const ImpresorasDocumento pedidos = ImpresorasPedidos(impresion);
    doc.ImporteDocumento = totales.Total;
    if (RutaDe(impresion.ImpresoraPedidos, OrdenRuta::kRecibo) == RutaImpresora::kPuerto) {
      documentos.ImprimirDocumentoEn(
          impresion.TicketCorto ? ViaDocumento::kTicketEstrecho : ViaDocumento::kTicket, pedidos,
          iva_incluido, true, "T");
    } else {
      doc.FormaPagoDocumento.clear();
      documentos.ImprimirDocumentoEn(ViaDocumento::kFactura, pedidos, iva_incluido, true, "T");
    }
    frm->TmrTarifa.SetEnabled(true);
    if (usar_ofertas) s.LineasMesa.RestauraAntesDeOfertas();
  } catch (const std::exception& e) {
    EscribeLog(p, "Error Pulsar imprimir pre Pedidos" + DescripcionError(e));
    // The table's own lines and the housekeeping tick never stay as the
    // failed pre-bill left them.
    if (ofertas_pasadas) s.LineasMesa.RestauraAntesDeOfertas();
    // The timer and the recordset have separate traps, so a failure with the first does not keep
    // the second from being closed.
    if (frm != nullptr) IgnoraError([&] { frm->TmrTarifa.SetEnabled(true); });
    IgnoraError([&] {
      if (rs_impreso.State() == 1) rs_impreso.Close();
    });
  }
}
