#ifndef ZOV_TESTS_APARCADOS_APARCADOS_PRUEBA_H_
#define ZOV_TESTS_APARCADOS_APARCADOS_PRUEBA_H_

#include <functional>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"

// The parking roads as a till reaches them: the demo restaurant on the
// sales screen, the bar's table 16 the default table of till 1, table 999
// the orders table, the VAT rates, payment forms and waiters in memory as at
// the program's start, and the parked tables read back as a checker would.
class AparcadosPrueba {
 public:
  static constexpr char kDefecto[] = "16";
  static constexpr char kPedidos[] = "999";

  AparcadosPrueba();

  Programa& p() { return m_.p(); }
  MesaEnPantalla& m() { return m_; }
  SesionVenta& s() { return m_.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }

  // A line of the article, `cantidad` x 2,5, by operator `operador`.
  static LineaPedido Linea(const std::string& codigo, double cantidad = 1,
                           const std::string& operador = "1");
  // A parked row of `tabla` under `numero` for article `codigo`, as another
  // till (its `caja`) left it: one at 2,50, sent to the kitchen, dated now.
  void Aparcado(const std::string& tabla, int numero, const std::string& codigo,
                const std::string& caja = "2", const std::string& norden = "0",
                const std::string& operador = "1");
  // The codes of the parked rows of `numero`, in their order.
  std::vector<std::string> CodigosAparcados(const std::string& tabla, int numero);
  // The parking numbers in use, ascending.
  std::vector<int> Numeros(const std::string& tabla);
  // The codes of the table's lines in the store, in line order.
  std::vector<std::string> CodigosMesa(const std::string& mesa);

  // The next showing of form `nombre` runs `hace` on it (which may close
  // it); the form is closed afterwards when still open.
  void AlMostrar(const std::string& nombre, std::function<void(platform::Form&)> hace);
  // The next message box is answered yes or no; its text kept.
  void Responde(bool si);
  const std::string& Pregunta() const { return pregunta_; }

  std::vector<std::string> Mensajes() { return m_.Mensajes(); }

 private:
  MesaEnPantalla m_;
  std::string pregunta_;
};

#endif  // ZOV_TESTS_APARCADOS_APARCADOS_PRUEBA_H_
