/*
 * Runs the options key of the sales window from click to result. A click first fills the shared
 * document, print copy and message fields, then shows a modal pop-up and acts on the code it
 * leaves behind. TextoMensaje carries data both ways: the table code goes in and the chosen option
 * comes out, so the preparation must finish before the dialog opens and the answer must be read
 * right after it closes.
 */
#include "tables/menu_opciones.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "startup/servicios_apagado.h"
#include "tables/comandos_mesa.h"
#include "tables/operador.h"
#include "tables/orden_impresion.h"
#include "tables/total_mesa.h"
#include "tables/trae_documentos.h"
#include "tables/trampa_mesa.h"

// The lambda keeps a pointer to this object, so the handler must live as long as the key can be
// clicked; InstalaMesas hands its ownership to the form.
MenuOpciones::MenuOpciones(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.CmdOpciones.Click = [this] { CmdOpciones_Click(); };
}

// Two levels of error handling apply. A failure while showing the pop-up is caught inside and the
// click goes on with an empty code; one in the preparation or the action leaves the lambda,
// skipping the steps after it.
void MenuOpciones::CmdOpciones_Click() {
  ConRegistro(p_, kTextoError, [this] {
    EstadoNucleo& n = p_.Nucleo();
    p_.Parte<PuertoCocina>().Autococina();
    if (GuardiaOperador(p_)) return;
    if (p_.Parte<InterruptoresServicios>().CamarasActivas) {
      EnviaEventoCamaras(p_, kEventoOpciones, "0", "0", "0", "0", kTextoCamaras,
                         p_.Parte<SesionVenta>().OperadorMesa(), "0", "0",
                         p_.Parte<AjustesPedidos>().CajaDefecto, kTextoCamaras);
    }
    PreparaDocumento();
    // The answers the pop-up's roads read: none may be left over from an
    // earlier dialog.
    n.ValorIntroducido.clear();
    // Stays empty if the pop-up throws. TextoMensaje then still holds the table code from
    // PreparaDocumento, so it is copied only after a normal return.
    std::string codigo;
    try {
      p_.Parte<AnfitrionDialogos>().MuestraModal(kMenuOpciones);
      codigo = n.TextoMensaje;
    } catch (const std::exception& e) {
      EscribeLog(p_, kTextoError + DescripcionError(e));
    }
    AccionOpcion(codigo);
    if (p_.Parte<InterruptoresServicios>().PulserasActivas &&
        !p_.Parte<AjustesVenta>().OperadorGrafico) {
      CmdOperador_click(p_);
    }
  });
}

void MenuOpciones::PreparaDocumento() {
  SesionVenta& s = p_.Parte<SesionVenta>();
  DocumentoImpresion& d = p_.Parte<DocumentoImpresion>();
  EstadoNucleo& n = p_.Nucleo();
  d.PartesDocumento = 1;
  if (auto* teclas = frm_.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
  const platform::DateTime ahora = p_.Reloj().Now();
  d.NombreOperadorDocumento = DameNombreFotoCamarero(p_, s.OperadorActual()).Nombre;
  d.ComensalesDocumento = s.ComensalesMesa();
  d.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
  // Day 1899-12-30 is zero in OLE dates, so the value is a bare time of day: 14:35:20 becomes
  // 14:35:00.
  d.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute());
  d.AperturaDocumento.clear();
  d.MesaDocumento = s.DefinicionMesaActual();
  d.NumeroDocumento = "";
  d.TipoDocumento = d.TipoDocumentoVenta;
  // Lines count from index 1, so a size of 4 means three lines and ultima 3. The empty test keeps
  // the unsigned subtraction from wrapping round.
  const size_t ultima = s.LineasMesa.empty() ? 0 : s.LineasMesa.size() - 1;
  n.ParametroDialogo = ultima > 0 ? kHayArticulos : kNoHayArticulos;

  // Slot 0 stays a default line, so the copy has the same indexes as LineasMesa.
  std::vector<LineaPedido> copia(ultima + 1);
  for (size_t k = 1; k <= ultima; ++k) {
    copia[k] = CopiaImpresion(s.LineasMesa[k]);
  }
  d.LineasImpresion = std::move(copia);
  const auto cursor = static_cast<size_t>(s.LineaActualGrid());
  if (s.LineaActualGrid() >= 0 && cursor <= ultima && !s.LineasMesa[cursor].Nlinea.empty()) {
    if (p_.Parte<AjustesAspectoVentas>().OrdenaFamilias) OrdenaLineasPorFamilia(d.LineasImpresion);
    ordenarparaimprimir1(p_);
  }

  n.TextoMensaje = s.MesaActual();
  DataEnvironment1& de = DE(p_);
  de.Ejecuta(kImpreso, {platform::Variant(s.MesaActual())});
  const platform::Recordset mesa = TomaFilas(p_, kImpreso.Nombre);
  const platform::Variant& iva_incluido = Columna(mesa, "IvaIncluido");
  const double importe = platform::CDbl(frm_.LblTotal.Caption());
  // Null counts as VAT not included, and is tested first so AsBool never meets it. With 50 shown
  // and a 10 % rate, cuota is 5 and the total 55.
  if (iva_incluido.IsNull() || !iva_incluido.AsBool()) {
    const double cuota = importe * s.PorcentajeIvaVenta() / 100;
    s.TotalesEnTexto(FormatoImporte(importe + cuota), platform::CStr(cuota));
  } else {
    s.TotalesEnTexto(FormatoImporte(importe), "0");
  }
}

void MenuOpciones::AccionOpcion(const std::string& codigo) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  if (codigo == kOpcionTraerPresupuesto) {
    TraePresupuestos(p_);
  } else if (codigo == kOpcionCambioIva) {
    frm_.LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p_)));
  } else if (codigo == kOpcionTodasFamilias) {
    if (p_.Parte<EstadoMenuOpciones>().MostrarTodasFamilias) {
      p_.Parte<PuertoTeclado>().CargaTodasFamilias();
    } else {
      const AjustesVenta& venta = p_.Parte<AjustesVenta>();
      p_.Parte<PuertoTeclado>().MuestraPrimeraPaginaFamilias(s.MesaActual() == venta.MesaDefecto &&
                                                             venta.MesaDefectoBarra);
    }
  } else if (codigo == kOpcionReenvio) {
    // TextoMensaje still holds the option code here; clearing it keeps the kitchen key's handler
    // from finding that text.
    p_.Nucleo().TextoMensaje.clear();
    p_.Parte<PuertoCocina>().CmdCocina_Click();
  } else if (codigo == kOpcionTraerDatos) {
    MeterDatosEnPedido(p_);
  } else if (codigo == kOpcionCambioContado) {
    TeclasVentana::PonColoresBoton(-10, -25, 110, 5, frm_.FpContado);
  } else if (codigo == kOpcionCambioTicket) {
    const int16_t segundo = p_.Parte<AjustesAspectoVentas>().TextoBoton ? -27 : -25;
    TeclasVentana::PonColoresBoton(-10, segundo, 110, 5, frm_.CmdF12);
  } else if (codigo == kOpcionCambioTarifa) {
    // Text and colour are reset before hiding, so merely making the label visible again shows
    // "Normal" and not the earlier tariff.
    frm_.LblTarifa.SetCaption("Normal");
    frm_.LblTarifa.SetForeColor(255);
    frm_.LblTarifa.SetVisible(false);
  }
}
