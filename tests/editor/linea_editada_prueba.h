#ifndef ZOV_TESTS_EDITOR_LINEA_EDITADA_PRUEBA_H_
#define ZOV_TESTS_EDITOR_LINEA_EDITADA_PRUEBA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/lineas_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "data/linea_pedido.h"
#include "keyboard/clic_linea.h"
#include "platform/form.h"
#include "platform/variant.h"

// Table 12 of the demo restaurant on the sales screen, in either layout of
// the main database, with one of its lines handed to the line editor as
// the ticket-line click hands it (the grid row written by the grid's own
// writer) and the editor open (a stand-in form of its name, not modal).
// Each operation runs as after a station cycle: Connection1 released.
// Waiter "Ana" acts; till 1.
class LineaEditada {
 public:
  static constexpr char kMesa[] = "12";

  explicit LineaEditada(Dialecto dialecto);
  ~LineaEditada();

  Programa& p() { return m_.p(); }
  MesaEnPantalla& m() { return m_; }
  InstalacionLineas& inst() { return m_.inst(); }
  SesionVenta& s() { return m_.s(); }
  DatosModificarLinea& editor() { return p().Parte<DatosModificarLinea>(); }

  // Stores the lines on table 12 and makes it current; their numbers, in
  // order (LineasMesa[1..]).
  std::vector<std::string> Mesa(const std::vector<LineaPedido>& lineas);
  // Marks the stored line printed (Impreso), as a printed bill leaves it.
  void Imprime(const std::string& nlinea);
  // Hands LineasMesa[fila] to the editor and opens it.
  void Edita(int32_t fila);
  bool EditorAbierto() const;
  // Runs the operation as a button press does, the connection released.
  void Pulsa(const std::function<void()>& operacion);

  // The stored column of the line; Empty when the table has no such line.
  platform::Variant Guardado(const std::string& nlinea, const std::string& columna);
  int64_t Lineas() { return inst().CuentaLineas(kMesa); }

  // The installation's access codes (ClavesAcceso): key and code.
  void Claves(const std::vector<std::pair<std::string, std::string>>& claves);
  // The camera feed on; what the recorder receives lands in the text.
  std::shared_ptr<std::string> Camaras();

  // The next showing of the code keypad gets the code typed and accepted;
  // an empty code leaves it with Escape.
  void TecleaClave(const std::string& codigo);
  // The next showing of the number keypad gets the text typed and "OK"
  // pressed; an empty text leaves it with "Salir". The prompt it showed is
  // kept in Pedido.
  void TecleaNumero(const std::string& texto);
  // The next question of the message dialog is answered yes or no; its
  // text is kept in Pedido.
  void Responde(bool si);
  // How often the named form was shown modally since the fixture was made.
  int Mostrados(const std::string& nombre);

  std::string Pedido;

 private:
  MesaEnPantalla m_;
  std::unique_ptr<platform::Form> editor_form_;
};

// A line of the table in memory, to be stored: code, description,
// quantity, unit price and type; amount their product rounded to cents,
// group "0", place "COCINA", family "01", operator "4", VAT 10.
LineaPedido LineaDe(const std::string& codigo, const std::string& descripcion, double cantidad,
                    double punitario, const std::string& tipo = "N");

// Whether the statement is of that kind ("UPDATE", "INSERT"), in any case,
// as the line store writes either.
bool EsSentencia(const std::string& sql, const std::string& verbo);

// A parameterised suite over both layouts.
class EditorDosDialectos : public testing::TestWithParam<Dialecto> {
 protected:
  Programa& p() { return t_.p(); }
  LineaEditada t_{GetParam()};
};

#endif  // ZOV_TESTS_EDITOR_LINEA_EDITADA_PRUEBA_H_
