/*
 * Works out what the current table owes, shows it on the sales window and lays out the totals text
 * for the customer display. DameTotalMesa wraps TotalDeMesa, which reads the table's VAT flags
 * from the database, rounds the line prices held in the session and then adds them up. That
 * rounding changes the shared lines, so later readers of LineasMesa see the rounded prices. The
 * display and key-placement functions take ready-made values and compute no total.
 */
#include "tables/total_mesa.h"

#include <vector>

#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/lineas_mesa_sql.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/visor_cliente.h"
#include "platform/regional_text.h"
#include "platform/utf8.h"
#include "tables/comandos_mesa.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Recordset;
using platform::Variant;

// Counts characters, not bytes, so an accented letter takes one cell when padding is worked out:
// "CAJóN" is 5, though its UTF-8 form has 6 bytes.
int16_t Largo(const std::string& texto) {
  return static_cast<int16_t>(platform::Utf8Length(texto));
}

}  // namespace

double DameTotalMesa(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  frm.LblTotal.SetFontUnderline(false);
  bool incluido = false;
  const double total = TotalDeMesa(p, p.Parte<SesionVenta>(), incluido);
  frm.LblTotal.SetFontUnderline(!incluido);
  return total;
}

double TotalDeMesa(Programa& p, MesaEnCurso& sesion, bool& incluido_mesa) {
  // A lost connection is recovered and the read runs again, a bounded
  // number of times; any other error is logged and the next step runs.
  TrampaPasos trampa(
      [&p](const std::exception&) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, "No hay conexion con base de datos Carga mesa");
        p.Reloj().Sleep(1000);
        // Recovery has its own trap, so a failure in it is logged here instead of escaping from
        // the handler.
        ConRegistro(p, "Dame total mesa ", [&p] { RecuperaConexion(p); });
      },
      [&p](const std::exception& e) {
        DetieneTemporizadorVentana(p);
        EscribeLog(p, "Dame total mesa " + DescripcionError(e));
      });
  Recordset rs;
  // Running the query and taking its rows form one step, so a retry repeats both. Each flag below
  // has a separate step, so failing to read one leaves the other usable.
  trampa([&] {
    DE(p).Ejecuta(kImpreso, {ValorColumna(p, sesion.MesaActual(), TipoColumna::kEntero)});
    rs = TomaFilas(p, kImpreso.Nombre);
  });
  // A place flag that cannot be read stays false, so the table counts as
  // excluding VAT unless its own switch says otherwise.
  bool iva_incluido = false;
  bool invierte = false;
  trampa([&] { iva_incluido = Columna(rs, "IvaIncluido").AsBool(); });
  trampa([&] {
    const Variant& desactiva = Columna(rs, "DesactivaIva");
    invierte = !desactiva.IsNull() && desactiva.AsBool();
  });
  // The table's switch inverts the place's flag: true with true gives false, false with true gives
  // true.
  const bool incluido = iva_incluido != invierte;
  // Must come before the sum, so the total matches the rounded lines: three lines of 2.331 add up
  // to 6.99, not 6.993.
  RedondeaPreciosMesa(sesion);
  double total = 0;
  for (size_t i = 1; i < sesion.LineasMesa.size(); ++i) {
    const LineaPedido& linea = sesion.LineasMesa[i];
    if (incluido) {
      total += linea.Precio;
    } else {
      // The tax is added unrounded: 2.33 at 10 percent adds 2.563.
      total = (linea.IvaArticulo / 100) * linea.Precio + linea.Precio + total;
    }
  }
  incluido_mesa = incluido;
  return total;
}

void RedondeaPreciosMesa(MesaEnCurso& m) {
  // The amounts stay rounded in memory, as the bill prints them.
  for (size_t i = 1; i < m.LineasMesa.size(); ++i) {
    m.LineasMesa.Cambia(i, [](LineaPedido& l) { l.Precio = RedondeaImporte(l.Precio); });
  }
}

void ImprimeMensajeTotales(Programa& p, const std::string& TextoTecla,
                           const std::string& TextoTotal, const std::string& TextoSegundo) {
  ConRegistro(p, "ImprimeMensajeTotales",
              [&] { p.Parte<VentanaPrincipal>().Frm().FpbTotal.SetCaption(TextoTecla); });
  if (!p.Parte<AjustesVisor>().VisorActivo) return;
  ConRegistro(p, "ImprimeMensajeTotales", [&] {
    // The display's writer converts the accented letters for the display.
    std::string texto;
    if (platform::Trim(TextoSegundo).empty()) {
      texto =
          RepiteTextoVisor(" ", static_cast<int16_t>(kCaracteresVisorCliente - Largo(TextoTotal))) +
          TextoTotal;
    } else {
      // Each text is padded to half the display, so the second starts on the lower line: with 20
      // cells, "12,50" gets 15 spaces before it.
      const int16_t linea = kCaracteresVisorCliente / 2;
      texto = RepiteTextoVisor(" ", static_cast<int16_t>(linea - Largo(TextoSegundo))) +
              TextoSegundo +
              RepiteTextoVisor(" ", static_cast<int16_t>(linea - Largo(TextoTotal))) + TextoTotal;
    }
    EscribeVisor(p, texto);
  });
}

void PonerIndicaciorArriba(Programa& p, bool Arriba) {
  // Fetched under the trap but used after it; the early return keeps a null pointer from being
  // used.
  platform::CommandButton* tecla = nullptr;
  if (!ConRegistro(p, "PonerIndicaciorArriba",
                   [&] { tecla = &p.Parte<VentanaPrincipal>().Frm().FpbTotal; })) {
    return;
  }
  tecla->SetHeight(2295);
  tecla->SetLeft(120);
  tecla->SetTop(Arriba ? 0 : 1800);
  tecla->SetWidth(5895);
  tecla->SetFontSize(Arriba ? 20 : 26);
}

void ImprimeVisorTotales(Programa&, const std::string&, const std::string&, const std::string&) {}
