#ifndef ZOV_TESTS_EDITOR_OPERACIONES_EDITOR_PRUEBA_H_
#define ZOV_TESTS_EDITOR_OPERACIONES_EDITOR_PRUEBA_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "dialogos/teclado_numerico.h"
#include "editor/estado_editor.h"
#include "entry/pasos_linea.h"
#include "keyboard/clic_linea.h"
#include "keyboard/platos_menu.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/red_camaras_prueba.h"
#include "platform/net.h"
#include "platform/regional_format.h"
#include "startup/servicios_apagado.h"
#include "station/impresoras_lotes.h"
#include "station/puerto_prueba.h"

// Table 12 of the demo restaurant on the sales screen, in either layout of
// the line store, with the line editor open on one of its lines as the
// sales screen hands it over. The day stock is counted (every article 10
// units, one unit per sale), the kitchen place COCINA prints on the port
// LPT7 and the camera feed goes to a recorder the test reads.
class OperacionesEditorTest : public testing::TestWithParam<Dialecto> {
 protected:
  // A line to store: its article, description, quantity, unit price,
  // amount, type, places, course group and flags.
  struct Nueva {
    std::string codigo = "101";
    std::string descripcion = "Ensalada";
    double cantidad = 2;
    double punitario = 1.5;
    double precio = 3;
    std::string tipo = "N";
    std::string lugar = "COCINA";
    std::string grupo = "1";
    bool impresa = false;
    bool cocina = false;
  };

  OperacionesEditorTest() {
    mesa_.Sql("UPDATE MaestroArticulos SET StockActualDia = 10, cantidadrestardia = 1");
    p().Parte<AjustesTarifasArticulos>().ControlStockDia = true;
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    LoteImpresora cocina;
    cocina.Codigo = "COCINA";
    cocina.Impresora = "LPT7";
    cocina.OrdenadorRemoto = "-";
    cocina.PuertoVirtual = "-";
    p().Parte<ImpresorasLotes>().Lista = {cocina};
    puerto_ = std::make_unique<PuertoPrueba>(p(), mesa_.inst().prueba().carpeta(), "LPT7");
    auto red = std::make_unique<RedCamaras>();
    camaras_ = red->recibido;
    p().Parte<RedPrograma>().Red = std::move(red);
    p().Parte<AjustesDispositivos>().CamarasIp = "127.0.0.1";
    p().Parte<AjustesDispositivos>().CamarasPuerto = "9100";
  }

  Programa& p() { return mesa_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  DatosModificarLinea& d() { return p().Parte<DatosModificarLinea>(); }
  EstadoEditorLinea& e() { return p().Parte<EstadoEditorLinea>(); }
  SesionVenta& s() { return mesa_.s(); }
  bool Servidor() { return mesa_.inst().EsServidor(); }

  // Stores the line in table 12; its number.
  std::string Linea(const Nueva& nueva) {
    LineaPedido l;
    l.Codigo = nueva.codigo;
    l.Descripcion = nueva.descripcion;
    l.Cantidad = nueva.cantidad;
    l.Punitario = nueva.punitario;
    l.Precio = nueva.precio;
    l.TipoArticulo = nueva.tipo;
    l.LugarPreparacion = nueva.lugar;
    l.Grupo = nueva.grupo;
    l.CodigoFamilia = "01";
    l.Operador = "2";
    l.Cocina = nueva.cocina;
    const std::string nlinea = mesa_.Guarda("12", l);
    if (nueva.impresa) {
      MarcarLineaImpresa(p(), "12", true, nlinea);
      mesa_.ComoLaDejaLaEstacion();
    }
    return nlinea;
  }

  // Makes table 12 current and opens the editor on the line, as the line
  // click does: the editor's public variables from the line and its grid
  // texts, a menu's or fast-food menu's lines staged, the kind set as the
  // editor's activation sets it.
  void Edita(const std::string& nlinea) {
    mesa_.Abre("12");
    s().NombreDelOperador("Ana");
    int32_t fila = 0;
    for (size_t k = 1; k < s().LineasMesa.size(); ++k) {
      if (s().LineasMesa[k].Nlinea == nlinea) fila = static_cast<int32_t>(k);
    }
    ASSERT_GT(fila, 0) << "line " << nlinea << " is on the table";
    const LineaPedido& l = s().LineasMesa[static_cast<size_t>(fila)];
    DatosModificarLinea& editor = d();
    editor.Codigo = l.Codigo;
    editor.CodigoInterno = l.Nlinea;
    editor.Producto = l.Descripcion;
    editor.Cantidad = platform::CStr(l.Cantidad);
    editor.PVP = FormatoImporte(l.Precio);
    editor.Punitario = platform::CStr(l.Punitario);
    editor.AuxCocina = l.LugarPreparacion;
    editor.ElTipoArticulo = l.TipoArticulo;
    editor.CamareroActual = s().NombreOperadorActual();
    editor.AuxDefinicionMesaActual = s().DefinicionMesaActual();
    editor.AuxLugarServicio = s().LugarServicio();
    editor.Mesa = s().MesaActual();
    EntregaCompletaEditor(p(), fila);
    if (l.TipoArticulo == "M" || l.TipoArticulo == "F") {
      PreparaComponentesMenu(p(), fila, l.TipoArticulo);
    }
    e().EsLineaMenu = l.TipoArticulo == "M";
    e().EsLineaFastFood = l.TipoArticulo == "F";
    editor_ = std::make_unique<DialogoPrueba>(p(), kEditorLinea);
    editor_->Show();
    mesa_.ComoLaDejaLaEstacion();
  }
  bool EditorAbierto() { return editor_ && editor_->HasWindow(); }

  // The operator's answer on the number keypad the next time it shows: the
  // text typed and accepted, or given up ("" ). The prompt and the value
  // it offered are kept.
  void Teclado(const std::string& texto) {
    p().Pantalla().user().When(kDialogoTecladoNumerico, [this, texto](platform::Form& f) {
      auto& t = static_cast<FrmTecladoNumerico&>(f);
      prompt_ = t.LblTitulo.Caption();
      ofrecido_ = t.txtNumero.Text();
      if (texto.empty()) {
        t.CmdSalir.Click();
        return;
      }
      t.txtNumero.SetText(texto);
      t.Aceptarr[0].Click();
    });
  }
  int Mostrados(const std::string& forma) {
    int veces = 0;
    for (const std::string& f : p().Pantalla().ModalShows()) veces += f == forma;
    return veces;
  }

  // The table's stored lines: "code quantity amount unit-price".
  std::vector<std::string> Lineas() {
    platform::Recordset rs =
        mesa_.Consulta(Servidor() ? "SELECT * FROM mesas WHERE nmesa = '12' ORDER BY nlinea"
                                  : "SELECT * FROM [12] ORDER BY nlinea");
    std::vector<std::string> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["Codigo"].AsText() + " " + platform::CStr(rs["Cantidad"].AsDouble()) +
                       " " + platform::CStr(rs["Precio"].AsDouble()) + " " +
                       platform::CStr(rs["Punitario"].AsDouble()));
    }
    return lineas;
  }
  // The rows of Anulaciones: "Descripcion|Cantidad|Impreso|ImpresoLugar|
  // LugarServicio|Pvp|Familia", flags as 1 or 0.
  std::vector<std::string> Anulaciones() {
    platform::Recordset rs = mesa_.Consulta("SELECT * FROM Anulaciones");
    std::vector<std::string> filas;
    auto bandera = [](const platform::Variant& v) {
      return !v.IsNull() && v.AsBool() ? std::string("1") : std::string("0");
    };
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back(rs["Descripcion"].AsText() + "|" + platform::CStr(rs["Cantidad"].AsDouble()) +
                      "|" + bandera(rs["Impreso"]) + bandera(rs["ImpresoLugar"]) + "|" +
                      rs["LugarServicio"].AsText() + "|" + platform::CStr(rs["Pvp"].AsDouble()) +
                      "|" + rs["Familia"].AsText());
    }
    return filas;
  }
  // The day stock left of an article.
  std::string Stock(const std::string& codigo) {
    platform::Recordset rs =
        mesa_.Consulta("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = ?", {codigo});
    return platform::CStr(rs["StockActualDia"].AsDouble());
  }
  // What the kitchen port received since the last look.
  std::string Cocina() { return puerto_->Recibido(); }
  // The camera feed on, in the mode that sends each event's text; what the
  // recorder received since the last look.
  void ConCamaras() {
    p().Parte<InterruptoresServicios>().CamarasActivas = true;
    p().Parte<AjustesDispositivosGlobales>().CamaraSegurTipo = 3;
  }
  std::string Camaras() {
    p().Parte<EstadoCamaras>().Enlace.reset();
    std::string recibido = *camaras_;
    camaras_->clear();
    return recibido;
  }

  MesaEnPantalla mesa_{GetParam()};
  std::unique_ptr<PuertoPrueba> puerto_;
  std::shared_ptr<std::string> camaras_;
  std::unique_ptr<DialogoPrueba> editor_;
  std::string prompt_;
  std::string ofrecido_;
};

#endif  // ZOV_TESTS_EDITOR_OPERACIONES_EDITOR_PRUEBA_H_
