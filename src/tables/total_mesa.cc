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

namespace {

using platform::Recordset;
using platform::Variant;

bool EsConexionPerdida(int32_t numero) {
  return numero == platform::kEFail || numero == platform::kNoSuchTable ||
         numero == platform::kClosedObject;
}

int16_t Largo(const std::string& texto) {
  return static_cast<int16_t>(platform::Utf8Length(texto));
}

// Whether MesaActual's prices include VAT, read from its header; raises
// when the header cannot be read.
bool LeeIvaIncluido(Programa& p, const std::string& mesa) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kImpreso, {ValorColumna(p, mesa, TipoColumna::kEntero)});
  Recordset& rs = de.Rs(kImpreso.Nombre);
  const bool incluido = rs["IvaIncluido"].AsBool();
  const Variant& desactiva = rs["DesactivaIva"];
  const bool invierte = !desactiva.IsNull() && desactiva.AsBool();
  rs.Close();
  return incluido != invierte;
}

}  // namespace

double DameTotalMesa(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  SesionVenta& sesion = p.Parte<SesionVenta>();
  // Until the header says otherwise the table keeps the mode shown.
  bool incluido = !frm.LblTotal.FontUnderline();
  for (;;) {
    try {
      incluido = LeeIvaIncluido(p, sesion.MesaActual);
      break;
    } catch (const std::exception& e) {
      if (frm.fpBtn4.Visible()) {
        if (TeclasVentana* teclas = frm.Handler<TeclasVentana>()) teclas->fpBtn4_Click();
      }
      if (!EsConexionPerdida(NumeroError(e))) {
        EscribeLog(p, "Dame total mesa " + DescripcionError(e));
        break;
      }
      EscribeLog(p, "No hay conexion con base de datos Carga mesa");
      p.Reloj().Sleep(1000);
      RecuperaConexion(p);
    }
  }
  double total = 0;
  for (size_t i = 1; i < sesion.LineasMesa.size(); ++i) {
    LineaPedido& linea = sesion.LineasMesa[i];
    linea.Precio = RedondeaImporte(linea.Precio);
    if (incluido) {
      total += linea.Precio;
    } else {
      total = (linea.IvaArticulo / 100) * linea.Precio + linea.Precio + total;
    }
  }
  frm.LblTotal.SetFontUnderline(!incluido);
  return total;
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
      const int16_t linea = kCaracteresVisorCliente / 2;
      texto = RepiteTextoVisor(" ", static_cast<int16_t>(linea - Largo(TextoSegundo))) +
              TextoSegundo +
              RepiteTextoVisor(" ", static_cast<int16_t>(linea - Largo(TextoTotal))) + TextoTotal;
    }
    EscribeVisor(p, texto);
  });
}

void PonerIndicaciorArriba(Programa& p, bool Arriba) {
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
