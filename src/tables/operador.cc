#include "tables/operador.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional_text.h"
#include "salesrules/mesas_camareros.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// Resume-next with the procedure's log line; a lost connection is no case
// of its own here.
TrampaPasos PasosRegistrados(Programa& p, const std::string& nombre) {
  return TrampaPasos(nullptr, [&p, nombre](const std::exception& e) {
    EscribeLog(p, nombre + DescripcionError(e));
  });
}

// Operator codes are whole numbers: the lines store them bare, and in shop
// mode the code names a table.
bool EsCodigoOperador(const std::string& codigo) {
  return !codigo.empty() &&
         std::all_of(codigo.begin(), codigo.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The chooser and the operator it gives (steps 4 to 6). False when the
// chooser could not be shown, was cancelled or left no operator code: then
// nothing has changed.
bool EligeOperador(Programa& p, TrampaPasos& paso) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();
  std::string codigo;
  const bool mostrado = paso([&] {
    const bool grafico = p.Parte<AjustesVenta>().OperadorGrafico;
    n.Cancelado = false;
    n.ValorIntroducido = grafico ? s.OperadorMesa() : "";
    p.Parte<AnfitrionDialogos>().MuestraModal(grafico ? kElegirCamareroGrafico : kTecladoCamarero);
    codigo = platform::Trim(n.ValorIntroducido);
  });
  if (!mostrado || n.Cancelado || !EsCodigoOperador(codigo)) return false;
  paso([&] {
    if (codigo != s.OperadorMesa()) s.RetiraBorrado();
    s.CamareroElegido(codigo);
  });
  paso([&] { s.NombreDelOperador(DameNombreFotoCamarero(p, s.OperadorMesa()).Nombre); });
  paso([&] {
    if (p.Parte<VentanaPrincipal>().Existe()) {
      p.Parte<VentanaPrincipal>().Frm().Label2.SetCaption(s.NombreOperadorActual());
    }
  });
  return true;
}

// The table read again and shown, its cursor after the last line.
void RecargaMesa(Programa& p, TrampaPasos& paso) {
  SesionVenta& s = p.Parte<SesionVenta>();
  paso([&] { AbrirMesa(p, s.MesaActual()); });
  paso([&] { CargarMesa(p, s.MesaActual()); });
  paso([&] { p.Parte<PuertoTeclado>().Cargagrid(); });
  paso([&] { s.CursorTrasUltima(); });
  paso([&] { p.Parte<PuertoTeclado>().Colocacursor(); });
}

// The operator onto the table's header when it has no lines, and with
// customer orders onto its lines too; a table with lines otherwise keeps
// its operator. The emptiness is that of LineasMesa.
void OperadorEnMesa(Programa& p, TrampaPasos& paso, const std::string& mesa) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const bool vacia = paso.Si([&] { return estalamesavacia(p); });
  if (!vacia && !p.Parte<AjustesGlobalesDatos>().PedidosActivos) return;
  paso([&] { s.OperadorActualDeMesa(); });
  paso([&] { DE(p).Ejecuta(kModificaOperadorMesas, {Variant(s.OperadorMesa()), Variant(mesa)}); });
  if (!vacia) paso([&] { CambiarOperadorLineas(p, mesa, s.OperadorMesa(), ""); });
}

}  // namespace

void CmdOperador_click(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  const AjustesModosTrabajo& modos = p.Parte<AjustesModosTrabajo>();
  TrampaPasos paso = PasosRegistrados(p, "CmdOperador_click");
  std::string anterior;
  paso([&] { anterior = s.OperadorMesa(); });
  if (paso.Si([&] { return !TavaciaMesa(p, s.MesaActual()); })) {
    paso([&] { p.Parte<PuertoCocina>().Autococina(); });
  }
  paso([&] {
    if (!p.Parte<VentanaPrincipal>().Existe()) return;
    platform::FlexGrid& rejilla = p.Parte<VentanaPrincipal>().Frm().Prueba;
    rejilla.SetRow(1);
    rejilla.SetCol(1);
  });
  paso([&] { p.Bucle().DoEvents(); });
  if (EligeOperador(p, paso)) {
    if (paso.Si([&] {
          return s.MesaActual() == venta.MesaDefecto && venta.MesaDefectoBarra &&
                 s.OperadorMesa() != anterior && modos.ParkingAuto;
        })) {
      if (paso.Si([&] { return !estalamesavacia(p); })) {
        paso([&] { p.Parte<PuertoAparcados>().AparcaPedidoOperador(); });
      }
      paso([&] { p.Parte<PuertoAparcados>().RecuperaPedidoOperador(s.OperadorMesa()); });
      RecargaMesa(p, paso);
    }
    OperadorEnMesa(p, paso, s.MesaActual());
    if (paso.Si([&] { return p.Parte<AjustesSistema>().EsTienda && modos.TiendaOperMesa; })) {
      paso([&] {
        const std::string propia = "100" + s.OperadorMesa();
        if (propia != s.MesaActual()) s.RetiraBorrado();
        s.HazMesaActual(propia);
      });
      RecargaMesa(p, paso);
    }
  }
}

void Operador_Apertura(Programa& p) {
  TrampaPasos paso = PasosRegistrados(p, "Operador_Apertura");
  paso([&] {
    if (!p.Parte<VentanaPrincipal>().Existe()) return;
    if (auto* teclas = p.Parte<VentanaPrincipal>().Frm().Handler<TeclasVentana>()) {
      teclas->MuestraBotonTotal(false);
    }
  });
  if (!EligeOperador(p, paso)) return;
  OperadorEnMesa(p, paso, p.Parte<AjustesVenta>().MesaDefecto);
}

TeclaOperador::TeclaOperador(Programa& p, FrmVentasTactilSuper& frm) {
  frm.CmdOperador.Click = [&p] { CmdOperador_click(p); };
}
