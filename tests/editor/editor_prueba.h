#ifndef ZOV_TESTS_EDITOR_EDITOR_PRUEBA_H_
#define ZOV_TESTS_EDITOR_EDITOR_PRUEBA_H_

#include <functional>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "editor/frm_modificar_linea.h"
#include "keyboard/clic_linea.h"

// The line editor as a waiter reaches it: table 12 of the demo restaurant
// current on the sales screen with the real grid, in either layout of the
// line store, and the editor opened by a touch on a row of the grid
// (ClicLinea), which fills its variables and reloads the table after it.
class EditorPrueba {
 public:
  explicit EditorPrueba(Dialecto dialecto = Dialecto::kSqlServer);

  Programa& p() { return m_.p(); }
  MesaEnPantalla& m() { return m_; }
  SesionVenta& s() { return m_.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  DatosModificarLinea& Editor() { return p().Parte<DatosModificarLinea>(); }

  // A line of `tipo`, description "Articulo <codigo>", 2 x 2,5 in place
  // COCINA, neither printed nor sent.
  static LineaPedido Linea(const std::string& codigo, const std::string& tipo = "N");
  // Table 12 holds these lines, and only these, and is made current; the
  // grid shows them at rows 1 to n.
  void Mesa(const std::vector<LineaPedido>& lineas);
  // Marks line `fila` of the table printed (Impreso) or sent (Cocina) in
  // the store; the screen sees it at the next reload.
  void Imprime(int32_t fila);
  void Envia(int32_t fila);

  // Touches grid row `fila`; while the editor is open, `hace` runs on it,
  // and the editor is left with "Salir" when `hace` did not close it. Then
  // the click reloads the table. Returns whether the editor was shown.
  bool Edita(int32_t fila, const std::function<void(FrmModificarLinea&)>& hace);
  // Presses key `b` of the open editor.
  static void Pulsa(FrmModificarLinea& frm, int16_t b) { frm.botonmodifica[b].Click(); }

  // The next code keypad gets `codigo` typed and accepted; an empty code
  // gives it up with Escape. Returns the keypad's prompt when it has been
  // shown.
  void TecleaClave(const std::string& codigo);
  const std::string& PromptClave() const { return prompt_clave_; }
  // The next number keypad gets `numero` typed and accepted.
  void TecleaNumero(const std::string& numero);
  // The next message box is answered yes or no; its text is kept.
  void Responde(bool si);
  const std::string& Pregunta() const { return pregunta_; }

  // The access code stored for an operation key, as the code table holds
  // it in memory ("" for none).
  void GuardaClave(const std::string& clave, const std::string& valor);

  // Whether the editor is open now.
  bool Abierto();
  // The table's stored lines' codes, in line order.
  std::vector<std::string> Guardadas();

 private:
  MesaEnPantalla m_;
  std::string prompt_clave_;
  std::string pregunta_;
};

#endif  // ZOV_TESTS_EDITOR_EDITOR_PRUEBA_H_
