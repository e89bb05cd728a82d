#include "documentos/cuenta_f1.h"

#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/envio_cocina.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/cabecera_cuenta.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "startup/inicio_estado.h"
#include "startup/servicios_apagado.h"
#include "tables/cierre_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/ofertas_mesa.h"
#include "tables/orden_impresion.h"
#include "tables/preticket_pedidos.h"
#include "tables/serie_x.h"
#include "tables/total_mesa.h"
#include "ticketprinter/documento_ticket.h"

namespace {

using platform::Variant;

// The document of the bill, as the numbering leaves it.
struct NumeroCuenta {
  std::string tipo;
  std::string numero;
  // Type, series and 13 digits; "" for a bill without a number.
  std::string codigo;
  // The bill goes without its number, to be numbered when it is collected:
  // NumerarAlCobrar, but for a bill the series X numbered.
  bool numerar_al_cobrar = false;
};

// Steps 11 to 14: the bill's number. A table already numbered keeps its
// document; otherwise the number, the table's row and the printed marks
// are one transaction, committed here, before anything prints.
NumeroCuenta NumeraCuenta(Programa& p, MesaEnCurso& s, DocumentoImpresion& doc, bool numerada,
                          const std::string& norden) {
  const std::string& serie = s.SerieDocumentos(p.Parte<AjustesVenta>().Serie);
  NumeroCuenta r;
  r.numerar_al_cobrar = p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar;
  if (!r.numerar_al_cobrar && numerada) {
    r.codigo = norden;
    r.tipo = platform::Left(norden, 1);
    r.numero = platform::CStr(platform::Val(platform::Right(norden, 13)));
    doc.TipoDocumentoVenta = r.tipo;
    s.CuentaNumerada(r.numero);
    return r;
  }
  IniciaTransaccion(p);
  try {
    std::string numero_x;
    if (TocaSerieX(p, p.Parte<AjustesPedidos>().CajaDefecto, s.MesaActual()) &&
        NumeraSerieX(p, s, doc, serie, numero_x)) {
      r.numerar_al_cobrar = false;
      r.tipo = doc.TipoDocumentoVenta;
      r.numero = numero_x;
      r.codigo = r.tipo + "X" + RellenaCeros13(numero_x);
      s.CuentaNumerada(r.numero);
    } else if (r.numerar_al_cobrar) {
      r.tipo = LetraTipoF1(s.TipoDocumentoF1());
      r.numero = "0";
      doc.TipoDocumentoVenta = r.tipo;
      MarcaMesaNumerada(p, s, "TA0");
    } else {
      r.tipo = LetraTipoF1(s.TipoDocumentoF1());
      r.numero = SiguienteNumeroDocumento(p, serie, r.tipo);
      GrabaSiguienteCodigo(p, r.numero, r.tipo + serie);
      doc.TipoDocumentoVenta = r.tipo;
      s.CuentaNumerada(r.numero);
      r.codigo = r.tipo + serie + RellenaCeros13(r.numero);
      MarcaMesaNumerada(p, s, r.codigo);
    }
    MarcarLineaImpresa(p, s.MesaActual(), true, "");
    // The number goes on paper only once it is on the database: a commit
    // that fails ends the bill here, not after a print of a number that
    // another till may be given again.
    DE(p).Connection1().CommitTrans();
    p.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = false;
    EscribeLog(p, "Transaccion ok");
  } catch (...) {
    // Nothing of the numbering stays: not the counter, not the table's
    // row, not this till's hold on the lock.
    DeshaceTransaccion(p);
    IgnoraError([&] { SueltaBloqueo(p); });
    throw;
  }
  return r;
}

DocumentoCamaras CamarasDe(const DocumentoImpresion& doc, const MesaEnCurso& s) {
  DocumentoCamaras c;
  c.CodigoDocumento = doc.CodigoDocumento;
  c.TipoDocumento = doc.TipoDocumento;
  c.NombreOperadorDocumento = doc.NombreOperadorDocumento;
  c.MesaDocumento = doc.MesaDocumento;
  c.ComensalesDocumento = doc.ComensalesDocumento;
  c.ClienteMesa = s.ClienteMesa();
  c.FormaPagoDocumento = doc.FormaPagoDocumento;
  c.ImporteDocumento = doc.ImporteDocumento;
  c.PartesDocumento = doc.PartesDocumento;
  c.LineasImpresion = doc.LineasImpresion;
  c.NombreOperadorActual = s.NombreOperadorActual();
  c.CajaDocumento = doc.CajaDocumento;
  return c;
}

// The discount of the table's lines, to the cent; 0 without a discount.
double DescuentoDeLineas(const MesaEnCurso& s) {
  if (s.PorcentajeDescuento() == 0) return 0;
  double total = 0;
  for (const LineaPedido& l : s.LineasMesa) total += l.Precio;
  return RedondeaImporte(total * s.PorcentajeDescuento() / 100);
}

// The bill of `s`: the screen's table (`pantalla` its session) or a table
// at work of no screen, on the document, VAT rows, totals and print groups
// handed.
void Cuenta(Programa& p, MesaEnCurso& s, SesionVenta* pantalla, DocumentoImpresion& doc,
            std::vector<TotalesIva>& tipos_iva, TotalesIva& totales,
            std::vector<LineaPedido>& grupos, bool SinEnvioCocina,
            const ImpresorasDocumento& impresoras);

}  // namespace

void CmdF1_Click(Programa& p) {
  p.Parte<DocumentoImpresion>().DocumentoAnulado = "0";
  IgnoraError([&] {
    if (auto* teclas = p.Parte<VentanaPrincipal>().Frm().Handler<TeclasVentana>()) {
      teclas->ReiniciaInactividad();
    }
  });
  EscribeLog(p, "imprimiendo de  " + p.Parte<SesionVenta>().MesaActual());
  ImprimirPreticket(p, false);
}

void ImprimirPreticket(Programa& p, bool SinEnvioCocina) {
  ImprimirPreticket(p, SinEnvioCocina, ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
}

void ImprimirPreticket(Programa& p, bool SinEnvioCocina, const ImpresorasDocumento& impresoras) {
  SesionVenta& s = p.Parte<SesionVenta>();
  Cuenta(p, s, &s, p.Parte<DocumentoImpresion>(), p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria,
         p.Parte<TotalesMesaMemoria>().TotalesMesa,
         p.Parte<GruposImpresionMemoria>().GruposImpresion, SinEnvioCocina, impresoras);
}

void CuentaDeMesa(Programa& p, MesaEnCurso& m, const ImpresorasDocumento& impresoras) {
  DocumentoImpresion doc(p);
  doc.DocumentoAnulado = "0";
  std::vector<TotalesIva> tipos = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  TotalesIva totales;
  std::vector<LineaPedido> grupos;
  EscribeLog(p, "imprimiendo de  " + m.MesaActual());
  Cuenta(p, m, nullptr, doc, tipos, totales, grupos, false, impresoras);
}

namespace {

void Cuenta(Programa& p, MesaEnCurso& s, SesionVenta* pantalla, DocumentoImpresion& doc,
            std::vector<TotalesIva>& tipos_iva, TotalesIva& totales,
            std::vector<LineaPedido>& grupos, bool SinEnvioCocina,
            const ImpresorasDocumento& impresoras) {
  EstadoFacturacionCertificada& cert = p.Parte<EstadoFacturacionCertificada>();
  const bool usar_ofertas = p.Parte<AjustesOfertasBonos>().UsarOfertas;
  const bool modo_certificado = p.Parte<VariablesArranque>().ModoDocumentoCertificado;
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs_impreso = de.Rs(kImpreso.Nombre);
  FrmVentasTactilSuper* frm = nullptr;
  bool ofertas_pasadas = false;
  // The total the screen's label shows; a table of no screen's, as its
  // grid would show it.
  std::string mostrado;
  const auto total_mostrado = [&] {
    return FormatoImporte(platform::CDbl(frm ? frm->LblTotal.Caption() : mostrado));
  };
  try {
    doc.PagoMixto = false;
    if (TavaciaMesa(p, s, s.MesaActual())) {
      cert.NumerarAlCobrar = modo_certificado;
      return;
    }
    if (!SinEnvioCocina) Autococina(p, s);
    if (!s.MesaImpresa()) {
      s.CuentaImpresa();
    } else if (s.MesaCambiada()) {
      MarcarMesaModificada(p, "0", s.MesaActual());
    }
    if (pantalla) {
      frm = &p.Parte<VentanaPrincipal>().Frm();
      if (auto* teclas = frm->Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
      frm->TmrTarifa.SetEnabled(false);
    } else {
      bool incluido = false;
      mostrado = FormatoImporte(TotalDeMesa(p, s, incluido));
    }
    doc.ClienteAlternativo.clear();
    doc.PartesDocumento = 1;
    p.Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento.clear();
    s.TotalMostrado(total_mostrado());
    BorrarOrdenesCocina(p, s, s.MesaActual());
    if (s.LineasMesa.size() <= 1) {
      if (frm) frm->TmrTarifa.SetEnabled(true);
      return;
    }

    if (rs_impreso.State() == 1) rs_impreso.Close();
    de.Ejecuta(kImpreso, {Variant(s.MesaActual())});
    const std::string norden = rs_impreso["Norden"].IsNull() ? "" : rs_impreso["Norden"].AsText();
    const bool numerada = !rs_impreso["Impreso"].IsNull() && rs_impreso["Impreso"].AsBool() &&
                          norden != "0" && !norden.empty();
    const bool desactiva_iva =
        !rs_impreso["DesactivaIva"].IsNull() && rs_impreso["DesactivaIva"].AsBool();
    const bool iva_incluido = rs_impreso["IvaIncluido"].AsBool() != desactiva_iva;
    rs_impreso.Close();

    if (usar_ofertas) {
      ofertas_pasadas = true;
      if (pantalla) {
        PasaOfertasMesa(p, iva_incluido);
      } else {
        mostrado = PasaOfertasMesa(p, s, doc, tipos_iva, totales, iva_incluido);
      }
    }
    s.DescuentoCalculado(DescuentoDeLineas(s));

    const auto desglose = [&] {
      CalculaDesgloseIva(p, tipos_iva, totales, s.LineasMesa.Todas(), s.PorcentajeDescuento(),
                         doc.HayRecargoEquivalencia, iva_incluido);
      totales = SumaTotalesIva(tipos_iva, doc.HayRecargoEquivalencia);
      s.TotalCalculado(totales.Total);
    };
    desglose();
    s.CuotaDeCuenta(iva_incluido ? "0" : platform::CStr(RedondeaImporte(totales.Cuota)));

    const NumeroCuenta numero = NumeraCuenta(p, s, doc, numerada, norden);

    RellenaCuentaMesa(p, s, doc, numero.numerar_al_cobrar ? "0" : numero.numero, numero.codigo,
                      false);
    s.TotalMostrado(total_mostrado());
    ordenarparaimprimir1(p, doc.LineasImpresion, grupos, p.Parte<AjustesImpresion>(),
                         p.Parte<AjustesDocumentos>());
    desglose();
    if (p.Parte<InterruptoresServicios>().CamarasActivas) {
      EnviarDocumentoCamaras(p, CamarasDe(doc, s), true);
    }

    doc.ImporteDocumento = s.TotalMesa();
    DocumentoCliente cuenta =
        pantalla ? DocumentoClienteDe(p, impresoras)
                 : DocumentoClienteDe(
                       p, DatosDocumentoDe(p, doc, s, tipos_iva, grupos, cert.NumerarAlCobrar));
    cuenta.impresoras = impresoras;
    // The bill's own numbering: one the series X numbered prints its number.
    cuenta.NumerarAlCobrar = numero.numerar_al_cobrar;
    // The route follows the place's F1 type; the printed type is the
    // document's. The copies follow one another on the bill's own copy,
    // and what they left is the table's.
    const std::string ruta = LetraTipoF1(s.TipoDocumentoF1());
    const int copias = p.Parte<AjustesImpresion>().NFacturasEmitirF1;
    const auto copias_cuenta = [&](DocumentoCliente& d) {
      bool impreso = true;
      for (int i = 0; i < copias; ++i)
        impreso = ImprimeDocumentoCliente(d, ruta, iva_incluido, true);
      return impreso;
    };
    if (pantalla) {
      ImprimeYAplicaResultado(p, cuenta, copias_cuenta);
    } else {
      ImprimeYAplicaResultado(p, doc, s, cuenta, copias_cuenta);
    }
    if (frm) frm->TmrTarifa.SetEnabled(true);
    if (usar_ofertas) {
      s.LineasMesa.RestauraAntesDeOfertas();
      if (pantalla && s.OfertaAplicada()) Cargagrid(p);
    }
    cert.NumerarAlCobrar = modo_certificado;
  } catch (const std::exception& e) {
    EscribeLog(p, "Err Preimp " + DescripcionError(e));
    // A failed bill leaves the table's lines and the housekeeping tick as
    // they were before it; the numbering mode it never changed.
    if (ofertas_pasadas) IgnoraError([&] { s.LineasMesa.RestauraAntesDeOfertas(); });
    if (frm != nullptr) IgnoraError([&] { frm->TmrTarifa.SetEnabled(true); });
    IgnoraError([&] {
      if (rs_impreso.State() == 1) rs_impreso.Close();
    });
  }
}

}  // namespace
