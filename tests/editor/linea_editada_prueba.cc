/*
 * Lets tests call the editor's operations directly, without its real dialog. Mesa stores the lines
 * and opens the table, Edita hands one line to the editor's variables and shows a plain test
 * dialog under the editor's name, and Pulsa runs the operation. Results are read back from the
 * store with Guardado. Answers to keypads and questions must be registered before Pulsa, and the
 * last number prompt or question shown is left in Pedido.
 */
#include "editor/linea_editada_prueba.h"

#include <algorithm>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/usuarios.h"
#include "dialogos/teclado_numerico.h"
#include "editor/estado_editor.h"
#include "keyboard/linea_grid.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/red_camaras_prueba.h"
#include "platform/regional_text.h"
#include "platform/screen.h"
#include "startup/servicios_apagado.h"

LineaEditada::LineaEditada(Dialecto dialecto) : m_(dialecto) {
  p().Parte<AjustesPedidos>().CajaDefecto = "1";
  Claves({});
}

// Runs before the members are destroyed, so the program is still there when the window is
// unloaded.
LineaEditada::~LineaEditada() {
  if (editor_form_ && editor_form_->HasWindow()) editor_form_->Unload();
}

// Returns the store's line numbers in the order of the lines given, which is how tests name a line
// later. The lines are stored before the table is opened so that opening it loads them.
std::vector<std::string> LineaEditada::Mesa(const std::vector<LineaPedido>& lineas) {
  std::vector<std::string> numeros;
  for (const LineaPedido& l : lineas) numeros.push_back(m_.Guarda(kMesa, l));
  m_.Abre(kMesa);
  s().CargaOperadorActual("3");
  s().NombreDelOperador("Ana");
  return numeros;
}

void LineaEditada::Imprime(const std::string& nlinea) {
  MarcarLineaImpresa(p(), kMesa, true, nlinea);
  m_.ComoLaDejaLaEstacion();
}

void LineaEditada::Edita(int32_t fila) {
  FrmVentasTactilSuper& frm = p().Parte<VentanaPrincipal>().Frm();
  // Rows counts row 0 as well, so editing row 3 needs at least 4 rows.
  if (frm.Prueba.Rows() <= fila) frm.Prueba.SetRows(fila + 1);
  // The grid row is written first because the handover that follows is given the grid.
  EscribeFilaLinea(p(), frm, fila);
  EntregaComunEditor(p(), frm.Prueba, fila);
  EntregaCompletaEditor(p(), fila);
  // The kind of line travels to the editor as a marker in TextoMensaje, so it must be set before
  // the dialog is shown.
  p().Nucleo().TextoMensaje =
      MarcadorTipoLinea(s().LineasMesa[static_cast<size_t>(fila)].TipoArticulo);
  editor_form_ = std::make_unique<DialogoPrueba>(p(), kEditorLinea);
  editor_form_->Show();
}

bool LineaEditada::EditorAbierto() const { return editor_form_ && editor_form_->HasWindow(); }

void LineaEditada::Pulsa(const std::function<void()>& operacion) {
  m_.ComoLaDejaLaEstacion();
  operacion();
}

// Looks through the table's lines for the number and gives an empty Variant when there is none,
// for example after the line was deleted.
platform::Variant LineaEditada::Guardado(const std::string& nlinea, const std::string& columna) {
  platform::Recordset rs = inst().Lineas(kMesa);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs["Nlinea"].AsText() == nlinea) {
      platform::Variant v = rs[columna];
      m_.ComoLaDejaLaEstacion();
      return v;
    }
  }
  m_.ComoLaDejaLaEstacion();
  return platform::Variant();
}

void LineaEditada::Claves(const std::vector<std::pair<std::string, std::string>>& claves) {
  std::vector<ClaveAcceso>& lista = p().Parte<ClavesAccesoPrograma>().ClavesAcceso;
  // Replaces the whole list, so codes from an earlier call are gone. Entry 0 is a filler and the
  // keys given start at index 1.
  lista.assign(1, ClaveAcceso{});
  for (const auto& [clave, valor] : claves) lista.push_back(ClaveAcceso{clave, valor});
}

std::shared_ptr<std::string> LineaEditada::Camaras() {
  auto red = std::make_unique<RedCamaras>();
  // Taken before the network is moved into the program, since red is null afterwards. Sharing the
  // text lets the test read it while the program owns the network.
  std::shared_ptr<std::string> recibido = red->recibido;
  p().Parte<RedPrograma>().Red = std::move(red);
  AjustesDispositivos& d = p().Parte<AjustesDispositivos>();
  d.CamarasIp = "127.0.0.1";
  d.CamarasPuerto = "9100";
  p().Parte<InterruptoresServicios>().CamarasActivas = true;
  return recibido;
}

void LineaEditada::TecleaClave(const std::string& codigo) {
  p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
    auto& clave = dynamic_cast<FrmClave&>(f);
    if (codigo.empty()) {
      clave.txtCantidad.PressKey(27);
      return;
    }
    clave.txtCantidad.SetText(codigo);
    clave.MarcaOperadorTarjetas();
    // A code the keypad refuses stays on it: the person gives up.
    if (clave.HasWindow()) clave.txtCantidad.PressKey(27);
  });
}

void LineaEditada::TecleaNumero(const std::string& texto) {
  p().Pantalla().user().When("FrmTecladoNumerico", [this, texto](platform::Form& f) {
    auto& teclado = dynamic_cast<FrmTecladoNumerico&>(f);
    Pedido = teclado.LblTitulo.Caption();
    if (texto.empty()) {
      // An empty text stands for leaving the keypad without a number.
      teclado.CmdSalir.Click();
      return;
    }
    teclado.txtNumero.SetText(texto);
    teclado.Aceptarr[0].Click();
    // A text the keypad refuses keeps it open: the user gives up.
    if (f.HasWindow()) teclado.CmdSalir.Click();
  });
}

void LineaEditada::Responde(bool si) {
  p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
    auto& mensaje = static_cast<FrmMensaje&>(f);
    Pedido = mensaje.LblMensaje.Caption();
    (si ? mensaje.Command1 : mensaje.Command2).Click();
  });
}

// Cancelled dialogs count too, since what is counted is the showing and not the answer.
int LineaEditada::Mostrados(const std::string& nombre) {
  const std::vector<std::string>& shows = p().Pantalla().ModalShows();
  return static_cast<int>(std::count(shows.begin(), shows.end(), nombre));
}

// Leading blanks and the case of the statement are ignored, so "  update mesas" matches "UPDATE".
// The verb itself must be given in capitals, because it is compared as it stands.
bool EsSentencia(const std::string& sql, const std::string& verbo) {
  return platform::UCase(platform::Left(platform::LTrim(sql), platform::Len(verbo))) == verbo;
}

LineaPedido LineaDe(const std::string& codigo, const std::string& descripcion, double cantidad,
                    double punitario, const std::string& tipo) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  // Rounded to the cent like a stored price: 1.5 x 2.45 = 3.675 becomes 3.68.
  l.Precio = RedondeaImporte(cantidad * punitario);
  l.TipoArticulo = tipo;
  l.Grupo = "0";
  l.LugarPreparacion = "COCINA";
  l.CodigoFamilia = "01";
  l.Operador = "4";
  l.IvaArticulo = 10;
  return l;
}
