/*
 * Drives the line editor through the sales screen on behalf of the tests. Mesa fills table 12,
 * Edita touches a grid row and runs the test's code while the editor is open, and Guardadas reads
 * back what the store holds. The answers to further dialogs are registered beforehand with
 * TecleaClave, TecleaNumero or Responde, so these must come before the action that shows the
 * dialog. Prompts and questions met on the way are kept in members for the test to read
 * afterwards.
 */
#include "editor/editor_prueba.h"

#include "core/clave.h"
#include "core/mensajes.h"
#include "data/lineas_mesa.h"
#include "data/usuarios.h"
#include "dialogos/teclado_numerico.h"
#include "entry/pasos_linea.h"
#include "keyboard/rejilla_lineas.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/screen.h"

EditorPrueba::EditorPrueba(Dialecto dialecto) : m_(dialecto) {
  // The real grid, so the click reads its rows as a waiter sees them.
  PuertoTeclado& teclado = p().Parte<PuertoTeclado>();
  teclado.Cargagrid.ReemplazaEnPrueba([this] { Cargagrid(p()); });
  teclado.Colocacursor.ReemplazaEnPrueba([this] { Colocacursor(p()); });
}

// Precio is written out as 2 x 2.5 = 5 and is not computed, so a test that changes Cantidad or
// Punitario has to set it too.
LineaPedido EditorPrueba::Linea(const std::string& codigo, const std::string& tipo) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = "Articulo " + codigo;
  l.Grupo = "0";
  l.LugarPreparacion = "COCINA";
  l.CodigoFamilia = "01";
  l.Cantidad = 2;
  l.Punitario = 2.5;
  l.Precio = 5;
  l.TipoArticulo = tipo;
  l.IvaArticulo = 10;
  l.Operador = "1";
  return l;
}

void EditorPrueba::Mesa(const std::vector<LineaPedido>& lineas) {
  // One layout keeps its tables together in mesas, told apart by NMESA, and the other has a table
  // named 12. Emptying it first lets a test call Mesa again for its next case.
  m_.Sql(m_.inst().EsServidor() ? "DELETE FROM mesas WHERE NMESA = '12'" : "DELETE FROM [12]");
  m_.Abre("12", lineas);
}

void EditorPrueba::Imprime(int32_t fila) {
  // LineasMesa is indexed by grid row, so Mesa must have loaded the table first; the store itself
  // is addressed by Nlinea.
  MarcarLineaImpresa(p(), "12", true, s().LineasMesa[static_cast<size_t>(fila)].Nlinea);
  m_.ComoLaDejaLaEstacion();
}

void EditorPrueba::Envia(int32_t fila) {
  MarcarLineaCocina(p(), "12", true, s().LineasMesa[static_cast<size_t>(fila)].Nlinea);
  m_.ComoLaDejaLaEstacion();
}

bool EditorPrueba::Edita(int32_t fila, const std::function<void(FrmModificarLinea&)>& hace) {
  bool mostrado = false;
  p().Pantalla().user().When(kEditorLinea, [&](platform::Form& f) {
    mostrado = true;
    auto& editor = dynamic_cast<FrmModificarLinea&>(f);
    hace(editor);
    // The test may have closed the editor itself, and then there is no window left to press Salir
    // on.
    if (editor.HasWindow()) editor.Command2.Click();
  });
  // Raising the click carries no row, so the row has to be selected before it.
  frm().Prueba.SetRow(fila);
  frm().Prueba.Click.Raise();
  m_.ComoLaDejaLaEstacion();
  return mostrado;
}

void EditorPrueba::TecleaClave(const std::string& codigo) {
  // The code is captured by value because the handler runs after this method has returned.
  p().Pantalla().user().When("FrmClave", [this, codigo](platform::Form& f) {
    auto& clave = dynamic_cast<FrmClave&>(f);
    prompt_clave_ = clave.LblTitulo.Caption();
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

void EditorPrueba::TecleaNumero(const std::string& numero) {
  p().Pantalla().user().When(kDialogoTecladoNumerico, [numero](platform::Form& f) {
    auto& teclado = dynamic_cast<FrmTecladoNumerico&>(f);
    teclado.txtNumero.SetText(numero);
    teclado.Aceptarr[0].Click();
  });
}

void EditorPrueba::Responde(bool si) {
  p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
    auto& mensaje = dynamic_cast<FrmMensaje&>(f);
    pregunta_ = mensaje.LblMensaje.Caption();
    (si ? mensaje.Command1 : mensaje.Command2).Click.Raise();
  });
}

void EditorPrueba::GuardaClave(const std::string& clave, const std::string& valor) {
  std::vector<ClaveAcceso>& claves = p().Parte<ClavesAccesoPrograma>().ClavesAcceso;
  // Entry 0 is a filler and the search starts at 1, so on an empty list the first key stored lands
  // at index 1.
  if (claves.empty()) claves.resize(1);
  for (size_t i = 1; i < claves.size(); ++i) {
    if (claves[i].Codigo == clave) {
      claves[i].Valor = valor;
      return;
    }
  }
  claves.push_back(ClaveAcceso{clave, valor});
}

bool EditorPrueba::Abierto() {
  platform::Form* f = p().Pantalla().FindForm(kEditorLinea);
  // A form that is still loaded but has lost its window counts as closed.
  return f != nullptr && f->HasWindow();
}

std::vector<std::string> EditorPrueba::Guardadas() {
  platform::Recordset rs = m_.inst().Lineas("12");
  std::vector<std::string> codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos.push_back(rs["Codigo"].AsText());
  m_.ComoLaDejaLaEstacion();
  return codigos;
}
