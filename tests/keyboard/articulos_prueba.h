#ifndef ZOV_TESTS_KEYBOARD_ARTICULOS_PRUEBA_H_
#define ZOV_TESTS_KEYBOARD_ARTICULOS_PRUEBA_H_

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/registro.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/rejilla_prueba.h"
#include "platform/variant.h"

// One row of MaestroArticulos as the article keys read it: an ordinary
// saleable article of family 01 with every column the keys read given.
// A field set to Null writes Null.
struct ArticuloPrueba {
  platform::Variant Codigo = "101";
  platform::Variant CodigoFamilia = "01";
  platform::Variant Descripcion = "Ensalada verde";
  platform::Variant DescripcionTactil = "Ensalada";
  platform::Variant TipoArticulo = "N";
  platform::Variant Vendible = 1;
  platform::Variant orden = 1;
  platform::Variant LugarPreparacion = "COCINA";
  std::vector<platform::Variant> PVP = {8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5};
  platform::Variant PararCantidad = 0;
  platform::Variant Calificador = 1;
  platform::Variant IVAarticulo = 10.0;
  platform::Variant Foto = "SINFOTO";
  platform::Variant Puntos = 3;
  platform::Variant Perecedero = 1;
  platform::Variant StockMax = 0;
  platform::Variant Color = "65280";
  platform::Variant ColorTexto = "16777215";
  platform::Variant StockDia = 20.0;
  platform::Variant cantidadrestardia = 1.0;
  platform::Variant MinimoDia = 5.0;
  platform::Variant StockActualDia = 12.0;
};

// The sales screen over the installation's schema (RejillaPrueba) with a
// picture folder holding one picture, and ways to fill the article master
// and the quick products.
class ArticulosPrueba : public RejillaPrueba {
 public:
  ArticulosPrueba() {
    std::filesystem::create_directories(prueba().Fichero("imagenes"));
    EscribirTodo(prueba().Fichero("imagenes/cana.jpg"), "jpg");
    foto_ = RutaAplicacion(p()) + "\\imagenes\\cana.jpg";
  }

  // A picture inside the picture folder.
  const std::string& Foto() const { return foto_; }

  void Inserta(const ArticuloPrueba& a) {
    std::vector<std::pair<std::string, platform::Variant>> campos = {
        {"Codigo", a.Codigo},
        {"CodigoFamilia", a.CodigoFamilia},
        {"Descripcion", a.Descripcion},
        {"DescripcionTactil", a.DescripcionTactil},
        {"TipoArticulo", a.TipoArticulo},
        {"Vendible", a.Vendible},
        {"orden", a.orden},
        {"LugarPreparacion", a.LugarPreparacion},
        {"PararCantidad", a.PararCantidad},
        {"Calificador", a.Calificador},
        {"IVAarticulo", a.IVAarticulo},
        {"Foto", a.Foto},
        {"Puntos", a.Puntos},
        {"Perecedero", a.Perecedero},
        {"StockMax", a.StockMax},
        {"Color", a.Color},
        {"ColorTexto", a.ColorTexto},
        {"StockDia", a.StockDia},
        {"cantidadrestardia", a.cantidadrestardia},
        {"MinimoDia", a.MinimoDia},
        {"StockActualDia", a.StockActualDia},
    };
    for (size_t i = 0; i < a.PVP.size(); ++i) {
      campos.emplace_back("PVP" + std::to_string(i + 1), a.PVP[i]);
    }
    std::string columnas, marcas;
    std::vector<platform::Variant> valores;
    for (const auto& [columna, valor] : campos) {
      columnas += (columnas.empty() ? "" : ", ") + columna;
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(valor);
    }
    Ejecuta("INSERT INTO MaestroArticulos (" + columnas + ") VALUES (" + marcas + ")", valores);
  }
  // n ordinary articles of the family, codes A001 ..., in that order.
  void InsertaVarios(int n, const std::string& familia = "01") {
    for (int i = 1; i <= n; ++i) {
      ArticuloPrueba a;
      a.Codigo = Codigo(i);
      a.CodigoFamilia = familia;
      a.Descripcion = "Articulo " + Codigo(i);
      a.DescripcionTactil = Codigo(i);
      a.orden = i;
      Inserta(a);
    }
  }
  static std::string Codigo(int i) {
    std::string n = std::to_string(i);
    return "A" + std::string(3 - n.size(), '0') + n;
  }
  // A quick product of that window code and place.
  void Rapido(const std::string& codigo, const std::string& ventana, const std::string& lugar) {
    Ejecuta(
        "INSERT INTO ProductosRapidos (codigo, mostrarcontarifa, mostrarlugar) VALUES (?, ?, ?)",
        {codigo, ventana, lugar});
  }

  PaginasArticulos& paginas() { return p().Parte<PaginasArticulos>(); }
  BotonArticulo& Boton(int16_t fila, int32_t posicion) {
    return paginas().ArticulosPagina->Boton(fila, posicion);
  }
  // The record behind the i-th key filled (0-based), in the order keys fill.
  BotonArticulo& Enesimo(int i) {
    const int pagina = i / 30;
    const int k = i % 30;
    return Boton(static_cast<int16_t>(k / 5), 5 * pagina + k % 5);
  }
  // The log lines that begin with the text.
  std::vector<std::string> LogDe(const std::string& inicio) {
    std::vector<std::string> lineas;
    for (const std::string& l : Log()) {
      if (l.rfind(inicio, 0) == 0) lineas.push_back(l);
    }
    return lineas;
  }

 private:
  std::string foto_;
};

#endif  // ZOV_TESTS_KEYBOARD_ARTICULOS_PRUEBA_H_
