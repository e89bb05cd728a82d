// The entry line's boxes driven as a waiter drives them: Enter in the
// quantity and price boxes, the focus moving between them, the code box's
// shop-mode click and its touch key, and the weight label.

#include "entry/cajas_entrada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "entry/entre_ciclos.h"
#include "keyboard/graba_linea.h"
#include "mainwindow/balanza.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

constexpr int16_t kEnter = 13;

// Table 12 (VAT included, waiter 4's) made current through cambiomesa over
// its empty line store, the window shown, and a pending "Caña de cerveza"
// (article 101) in the entry line: quantity 2 at 2,50.
class CajasEntradaTest : public ::testing::Test {
 protected:
  CajasEntradaTest() {
    CreaInstalacionPrueba(prueba_);
    CreaMesaDoce(p(), "4");
    Sql("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('101', 'Caña')");
    FrmVentasTactilSuper& frm = Ventana();
    frm.Show();
    AbreMesaEntreCiclos(p(), "12");
    Entrada("101", "Caña de cerveza", "2", "2,50");
    LiberaConexion(p());
  }

  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  Balanza& Peso() { return *Ventana().Handler<Balanza>(); }
  platform::Recordset Sql(const std::string& sql) { return SqlEntreCiclos(p(), sql); }

  void Entrada(const std::string& codigo, const std::string& descripcion,
               const std::string& cantidad, const std::string& precio) {
    FrmVentasTactilSuper& frm = Ventana();
    frm.TxtCodigo.SetText(codigo);
    frm.TxtDescripcion.SetCaption(descripcion);
    frm.txtCantidad.SetText(cantidad);
    frm.txtPrecio.SetText(precio);
    SesionVenta& s = p().Parte<SesionVenta>();
    s.ArticuloTomado("N", 10);
    s.PreparacionYFamilia("1", "01");
    s.DescripcionDeLinea("Caña");
  }
  // The table's recorded lines as "description quantity x unit price".
  std::vector<std::string> Grabadas() {
    std::vector<std::string> lineas;
    platform::Recordset rs =
        Sql("SELECT Descripcion, Cantidad, Punitario FROM mesas WHERE NMESA = '12' ORDER BY "
            "Nlinea");
    for (; !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["Descripcion"].AsText() + " " +
                       platform::CStr(rs["Cantidad"].AsDouble()) + " x " +
                       platform::CStr(rs["Punitario"].AsDouble()));
    }
    return lineas;
  }
  static bool TodoSeleccionado(const platform::TextBox& caja) {
    return caja.SelStart() == 0 && caja.SelLength() == platform::Len(caja.Text());
  }

  ProgramaPrueba prueba_;
};

TEST_F(CajasEntradaTest, EnterInTheQuantityBoxRecordsTheLineInTheStoreAndTheTable) {
  Ventana().txtCantidad.PressKey(kEnter);

  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña de cerveza 2 x 2,5"});
  const SesionVenta& s = p().Parte<SesionVenta>();
  ASSERT_EQ(s.LineasMesa.size(), 2u);
  EXPECT_EQ(s.LineasMesa[1].Codigo, "101");
  EXPECT_EQ(Ventana().TxtDescripcion.Caption(), "") << "the entry is cleared for the next one";
}

TEST_F(CajasEntradaTest, QuantityWithAPriceStillToAskMovesTheFocusToThePriceBox) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.txtPrecio.SetText("0");
  frm.txtCantidad.SetFocus();
  EXPECT_EQ(frm.txtCantidad.BackColor(), CajasEntrada::kColorConFoco);

  frm.txtCantidad.PressKey(kEnter);

  EXPECT_TRUE(frm.txtPrecio.HasFocus());
  EXPECT_EQ(frm.txtCantidad.BackColor(), CajasEntrada::kColorSinFoco);
  EXPECT_EQ(frm.txtPrecio.BackColor(), CajasEntrada::kColorConFoco);
  EXPECT_TRUE(TodoSeleccionado(frm.txtPrecio));
  EXPECT_EQ(frm.txtPrecio.SelLength(), 1);
  // The quantity box had turned green before the price box took the focus.
  EXPECT_TRUE(Grabadas().empty());
  EXPECT_EQ(frm.txtCantidad.Text(), "2");

  // The price typed over the selected "0", then Enter, records the line.
  frm.txtPrecio.PressKey('3');
  EXPECT_EQ(frm.txtPrecio.Text(), "3");
  frm.txtPrecio.PressKey(kEnter);
  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña de cerveza 2 x 3"});
}

TEST_F(CajasEntradaTest, AQuantityThatIsNoNumberIsSelectedAndNothingIsRecorded) {
  FrmVentasTactilSuper& frm = Ventana();
  for (const char* cantidad : {"abc", "", "2,5x", "1.2.3,4,5"}) {
    SCOPED_TRACE(cantidad);
    frm.txtCantidad.SetText(cantidad);
    frm.txtCantidad.SetSelStart(1);
    frm.txtCantidad.PressKey(kEnter);
    EXPECT_TRUE(TodoSeleccionado(frm.txtCantidad));
    EXPECT_EQ(frm.txtCantidad.Text(), cantidad);
    EXPECT_TRUE(Grabadas().empty());
  }
  // A regional decimal quantity is a number.
  frm.txtCantidad.SetText("1,5");
  frm.txtCantidad.PressKey(kEnter);
  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña de cerveza 1,5 x 2,5"});
}

// A number no till holds is refused in the box it is typed in: said on the
// message list with the article pending, selected for the next key,
// nothing recorded; the quantities a till holds are taken.
TEST_F(CajasEntradaTest, ANumberBeyondTheBoundIsRefusedInItsBoxAndNothingIsRecorded) {
  FrmVentasTactilSuper& frm = Ventana();
  const struct {
    platform::TextBox* caja;
    const char* texto;
    const char* dice;
  } casos[] = {
      {&frm.txtCantidad, "99999999999",
       "No se graba Caña de cerveza: Cantidad fuera de limites (1e+11)"},
      {&frm.txtCantidad, "1e20", "No se graba Caña de cerveza: Cantidad fuera de limites (1e+20)"},
      {&frm.txtPrecio, "1e20", "No se graba Caña de cerveza: Punitario fuera de limites (1e+20)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    frm.List1.Clear();
    Entrada("101", "Caña de cerveza", "2", "2,50");
    c.caja->SetText(c.texto);
    c.caja->PressKey(kEnter);
    EXPECT_TRUE(Grabadas().empty());
    EXPECT_TRUE(TodoSeleccionado(*c.caja));
    EXPECT_EQ(c.caja->Text(), c.texto);
    ASSERT_EQ(frm.List1.ListCount(), 1);
    EXPECT_EQ(frm.List1.List(0), c.dice);
  }
  for (const char* cantidad : {"999", "99"}) {
    Entrada("101", "Caña de cerveza", cantidad, "2,50");
    frm.txtCantidad.PressKey(kEnter);
  }
  EXPECT_EQ(Grabadas(),
            (std::vector<std::string>{"Caña de cerveza 999 x 2,5", "Caña de cerveza 99 x 2,5"}));
}

TEST_F(CajasEntradaTest, EnterInThePriceBoxRecordsOnlyANumericPriceOfAPendingArticle) {
  struct Caso {
    const char* precio;
    const char* descripcion;
    bool grabada;
    bool seleccionado;
  } casos[] = {
      {"3", "", false, false},
      {"abc", "Caña de cerveza", false, true},
      {"", "Caña de cerveza", false, true},
      // The line writer decides what a price of 0 means.
      {"0", "Caña de cerveza", true, false},
      {"1,20", "Caña de cerveza", true, false},
  };
  FrmVentasTactilSuper& frm = Ventana();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.precio + std::string(" / ") + c.descripcion);
    Sql("DELETE FROM mesas");
    Entrada("101", c.descripcion, "2", c.precio);
    frm.txtPrecio.SetSelStart(1);
    frm.txtPrecio.PressKey(kEnter);
    EXPECT_EQ(Grabadas().size(), c.grabada ? 1u : 0u);
    if (c.seleccionado) {
      EXPECT_TRUE(TodoSeleccionado(frm.txtPrecio));
      EXPECT_EQ(frm.txtPrecio.Text(), c.precio);
    }
  }
}

TEST_F(CajasEntradaTest, OtherKeysAreTypedAsTheyCome) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.txtCantidad.SetFocus();
  frm.txtCantidad.PressKey('5');
  EXPECT_EQ(frm.txtCantidad.Text(), "5") << "the selected quantity is replaced";
  frm.txtCantidad.PressKey('a');
  EXPECT_EQ(frm.txtCantidad.Text(), "5a");
  frm.txtPrecio.SetFocus();
  frm.txtPrecio.PressKey('9');
  EXPECT_EQ(frm.txtPrecio.Text(), "9");
  EXPECT_TRUE(Grabadas().empty());
}

TEST_F(CajasEntradaTest, FocusTurnsTheBoxesWhiteSelectedAndGreenWhenLeft) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.txtCantidad.SetFocus();
  EXPECT_EQ(frm.txtCantidad.BackColor(), CajasEntrada::kColorConFoco);
  EXPECT_TRUE(TodoSeleccionado(frm.txtCantidad));
  EXPECT_EQ(frm.txtCantidad.SelLength(), 1);

  // The code box: whole text selected, its colour kept.
  const int32_t color_codigo = frm.TxtCodigo.BackColor();
  frm.TxtCodigo.SetSelStart(2);
  frm.TxtCodigo.SetFocus();
  EXPECT_EQ(frm.txtCantidad.BackColor(), CajasEntrada::kColorSinFoco);
  EXPECT_TRUE(TodoSeleccionado(frm.TxtCodigo));
  EXPECT_EQ(frm.TxtCodigo.SelLength(), 3);
  EXPECT_EQ(frm.TxtCodigo.BackColor(), color_codigo);

  frm.txtPrecio.SetFocus();
  EXPECT_EQ(frm.txtPrecio.BackColor(), CajasEntrada::kColorConFoco);
  EXPECT_EQ(frm.txtPrecio.SelLength(), 4);
  frm.txtCantidad.SetFocus();
  EXPECT_EQ(frm.txtPrecio.BackColor(), CajasEntrada::kColorSinFoco);
  EXPECT_EQ(frm.txtCantidad.BackColor(), CajasEntrada::kColorConFoco);
}

// Shop mode's PLU road with the readers' slots as small fakes: the label
// reader knows article 101 by code or barcode, the touch entry lays the
// record into the entry line and records it.
class ClicCodigoTest : public CajasEntradaTest {
 protected:
  ClicCodigoTest() {
    p().Parte<AjustesSistema>().EsTienda = true;
    ServiciosLectores& l = p().Parte<ServiciosLectores>();
    l.LeeEtiquetaBalanza = [this](std::string& codigo, BotonArticulo& a) {
      leidos_.push_back(codigo);
      codigo = platform::Trim(codigo);
      if (codigo != "101" && codigo != "8410000001014") return;
      a.Codigo = "101";
      a.Descripcion = "Caña";
      a.Pvp1 = 2.2;
    };
    l.VerificaCodigoTactil = [this](BotonArticulo& a) {
      entrados_.push_back(a.Descripcion);
      if (a.Descripcion.empty()) return;
      Entrada(a.Codigo, a.Descripcion, "1", platform::CStr(a.Pvp1));
      GrabaLineaMesa(p());
    };
    Ventana().TxtCodigo.SetText("");
  }

  std::vector<std::string> leidos_;
  std::vector<std::string> entrados_;
};

TEST_F(ClicCodigoTest, AClickInShopModeEntersTheCodeInTheBox) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.TxtCodigo.SetText("8410000001014");
  frm.TxtCodigo.Click();

  EXPECT_EQ(leidos_, std::vector<std::string>{"8410000001014"});
  EXPECT_EQ(entrados_, std::vector<std::string>{"Caña"});
  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña 1 x 2,2"});
  const EstadoNucleo& n = p().Nucleo();
  EXPECT_EQ(n.TextoMensaje, " PLU ");
  EXPECT_EQ(n.ValorIntroducido, "8410000001014");
  EXPECT_EQ(n.ParametroDialogo, "NONEGATIVOS");
}

TEST_F(ClicCodigoTest, TheLabelReaderTrimsItsOwnCopyOfTheCode) {
  FrmVentasTactilSuper& frm = Ventana();
  // The touch entry is what clears the box; here it is left alone.
  p().Parte<ServiciosLectores>().VerificaCodigoTactil = [](BotonArticulo&) {};
  frm.TxtCodigo.SetText(" 101 ");
  frm.TxtCodigo.Click();
  EXPECT_EQ(leidos_, std::vector<std::string>{" 101 "});
  // The box then shows the article's own code, as the touch entry does.
  EXPECT_EQ(frm.TxtCodigo.Text(), "101");
}

TEST_F(ClicCodigoTest, AStaleCancelOfAnEarlierDialogNeverBlocksThePrompt) {
  // The prompt opens no keypad and clears Cancelado before it reads it:
  // the cancel the last dialog left belongs to that dialog, so the code
  // in the box is entered.
  p().Nucleo().Cancelado = true;
  p().Nucleo().ValorIntroducido = "0";
  Ventana().TxtCodigo.SetText("101");
  Ventana().TxtCodigo.Click();
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña 1 x 2,2"});
}

TEST_F(ClicCodigoTest, NoArticleIsReadOutsideShopModeOrWithoutACode) {
  FrmVentasTactilSuper& frm = Ventana();
  struct Caso {
    bool tienda;
    const char* codigo;
  } casos[] = {{false, "101"}, {true, "0"}, {true, ""}, {true, "   "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    p().Parte<AjustesSistema>().EsTienda = c.tienda;
    frm.TxtCodigo.SetText(c.codigo);
    frm.TxtCodigo.Click();
    frm.fpBtn2.Click();
  }
  EXPECT_TRUE(leidos_.empty());
  EXPECT_TRUE(entrados_.empty());
  EXPECT_TRUE(Grabadas().empty());
}

TEST_F(ClicCodigoTest, ThePluKeyRunsTheCodeBoxClickThenEndsTheAction) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.TxtCodigo.SetText("101");
  frm.fpBtn2.Click();
  EXPECT_EQ(entrados_, (std::vector<std::string>{"Caña"}));
  EXPECT_EQ(Grabadas(), std::vector<std::string>{"Caña 1 x 2,2"});
}

TEST_F(ClicCodigoTest, WithoutTheReadersTheClickIsSkipped) {
  ServiciosLectores& l = p().Parte<ServiciosLectores>();
  l.LeeEtiquetaBalanza = nullptr;
  l.VerificaCodigoTactil = nullptr;
  Ventana().TxtCodigo.SetText("101");
  Ventana().TxtCodigo.Click();
  EXPECT_TRUE(Grabadas().empty());
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "101");
}

TEST_F(CajasEntradaTest, TheWeightLabelShowsTheWeightBoxWithThreeDecimals) {
  Balanza& b = Peso();
  struct Caso {
    const char* peso;
    const char* etiqueta;
  } casos[] = {{"1,5", "1,500"}, {"0,25", "0,250"}, {"12", "12,000"}, {"", "0,000"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.peso);
    b.TxtCantidadPeso.SetText("9");
    b.TxtCantidadPeso.SetText(c.peso);
    EXPECT_EQ(b.Label7.Caption(), c.etiqueta);
  }
  // A weight no till holds is never shown as a number.
  for (const char* peso : {"1e20", "99999999999"}) {
    b.TxtCantidadPeso.SetText(peso);
    EXPECT_EQ(b.Label7.Caption(), kPesoFueraDeLimites) << peso;
  }
  // A typed letter is no weight: the label keeps the last one and the
  // failure is logged.
  b.TxtCantidadPeso.SetText("2");
  b.TxtCantidadPeso.SetSelStart(1);
  b.TxtCantidadPeso.PressKey('x');
  EXPECT_EQ(b.TxtCantidadPeso.Text(), "2x");
  EXPECT_EQ(b.Label7.Caption(), "2,000");
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("TxtCantidadPeso_Change", 0), 0u) << log.back();
}

}  // namespace
