// The page of picked-line keys the choice forms share: which keys and page
// keys show as the waiter pages through a list, and what a key picks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "dialogos/eleccion_tactil.h"

namespace {

struct LineaPrueba {
  std::string Rotulo;
  bool Elegida = false;
};

// Two keys to a page over a list of three lines.
class FormaPaginada final : public platform::Form {
 public:
  explicit FormaPaginada(Programa& p) : platform::Form(p.Pantalla(), "FormaPaginada") {
    teclas_tactiles::ConectaPaginas(Anterior, Siguiente, pagina, [this] { Muestra(); });
  }

  void Muestra() {
    teclas_tactiles::MuestraPaginaTeclas(
        Teclas, 2, pagina, lineas.size(), Anterior, Siguiente,
        [this](platform::CommandButton& t, size_t e) { t.SetCaption(lineas[e].Rotulo); });
  }

  // The keys shown, by caption, then "<" and ">" when they show.
  std::string Vista() const {
    std::string vista;
    for (int16_t k = 0; k < 2; ++k) {
      if (Teclas[k].Visible()) vista += Teclas[k].Caption() + " ";
    }
    return vista + (Anterior.Visible() ? "<" : "") + (Siguiente.Visible() ? ">" : "");
  }

  platform::ControlArray<platform::CommandButton> Teclas{this, "Teclas", 2};
  platform::CommandButton Anterior{this, "Anterior"};
  platform::CommandButton Siguiente{this, "Siguiente"};
  std::vector<LineaPrueba> lineas{{"a"}, {"b"}, {"c"}};
  int16_t pagina = 0;
};

TEST(PaginaTeclasTest, PagesShowTheirKeysAndAKeyPicksItsLine) {
  ProgramaPrueba base;
  FormaPaginada f(base.p());
  f.Muestra();
  EXPECT_EQ(f.Vista(), "a b >");
  f.Siguiente.Click();
  EXPECT_EQ(f.pagina, 1);
  EXPECT_EQ(f.Vista(), "c <");
  EXPECT_FALSE(teclas_tactiles::AlgunaElegida(f.lineas));
  // The second key stands past the list's end on the last page.
  EXPECT_FALSE(teclas_tactiles::AlternaElegida(f.lineas, 2, f.pagina, 1));
  EXPECT_TRUE(teclas_tactiles::AlternaElegida(f.lineas, 2, f.pagina, 0));
  EXPECT_TRUE(f.lineas[2].Elegida);
  EXPECT_TRUE(teclas_tactiles::AlgunaElegida(f.lineas));
  f.Anterior.Click();
  EXPECT_EQ(f.Vista(), "a b >");
  EXPECT_TRUE(teclas_tactiles::AlternaElegida(f.lineas, 2, f.pagina, 1));
  EXPECT_TRUE(teclas_tactiles::AlternaElegida(f.lineas, 2, f.pagina, 1));
  EXPECT_FALSE(f.lineas[1].Elegida);
}

}  // namespace
