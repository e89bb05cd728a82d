#ifndef ZOV_TESTS_EDITOR_BONOS_PRUEBA_H_
#define ZOV_TESTS_EDITOR_BONOS_PRUEBA_H_

#include <functional>
#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "editor/bonos_formulario.h"
#include "platform/variant.h"

// A voucher card as a test stores it in Bonos: by default an article card
// for the demo's water (403), ten uses of which eight are gone, without
// expiry.
struct TarjetaPrueba {
  explicit TarjetaPrueba(std::string codigo_tarjeta) : codigo(std::move(codigo_tarjeta)) {}

  std::string codigo;
  bool familia = false;
  std::string ambito = "403";
  std::string nombre_ambito = "Agua";
  double maximo = 10;
  double usados = 8;
  bool caduca = false;
  platform::Variant fecha_caduca = platform::Variant::Null();
  platform::Variant expedicion = platform::DateTime::FromCivil(2026, 1, 1);
  std::string observaciones = "Sin Observaciones";
};

// A line of the demo's articles (code, description, quantity, unit price),
// its amount their product, not yet sent.
LineaPedido LineaBono(const std::string& codigo, const std::string& descripcion, double cantidad,
                      double punitario);

// The voucher window on a till whose sales screen shows a table of the
// demo restaurant, in either layout of the main database.
class BonosPrueba : public testing::TestWithParam<Dialecto> {
 protected:
  BonosPrueba();

  Programa& p() { return m_.p(); }

  void Guarda(const TarjetaPrueba& t);
  // The line `l` stored in table 12 and made current, ANA the acting
  // operator; its number. The window's public variables are the line's,
  // as the editor's key sets them.
  std::string LineaActual(const LineaPedido& l);
  // Shows the voucher window modally; the user does `hace` on it, and the
  // window is closed when it did not close it.
  void Muestra(const std::function<void(FrmBuscaCodigoBono&)>& hace);
  // The code typed into the code box and the look-up that follows it.
  void Escribe(FrmBuscaCodigoBono& f, const std::string& codigo);

  // A column of the card's first row, and of table 12's line; Empty when
  // there is none.
  platform::Variant Tarjeta(const std::string& codigo, const std::string& columna);
  platform::Variant Linea(const std::string& nlinea, const std::string& columna);
  int64_t UsosRegistrados();

  MesaEnPantalla m_{GetParam()};
};

#endif  // ZOV_TESTS_EDITOR_BONOS_PRUEBA_H_
