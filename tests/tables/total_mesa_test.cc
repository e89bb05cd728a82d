// The table total under the table's VAT mode, and the totals on the total
// key and the pole display.

#include "tables/total_mesa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "platform/variant.h"

namespace {

using platform::Variant;

// An installation with place "1" and table 12 in it; the current table has
// two lines: 10 at 10% VAT and 3.333 at 21%.
class TotalMesaTest : public ::testing::Test {
 protected:
  TotalMesaTest() {
    CreaInstalacionPrueba(prueba_);
    // The window's load empties LineasMesa.
    Ventana();
    SesionVenta& s = p().Parte<SesionVenta>();
    s.MesaActual = "12";
    s.LineasMesa.resize(3);
    s.LineasMesa[1].Precio = 10;
    s.LineasMesa[1].IvaArticulo = 10;
    s.LineasMesa[2].Precio = 3.333;
    s.LineasMesa[2].IvaArticulo = 21;
  }

  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  void PreparaMesa(const Variant& iva_incluido, const Variant& desactiva_iva) {
    auto& c = DE(p()).Connection1();
    c.Execute("DELETE FROM LugaresServicios");
    c.Execute("DELETE FROM DefMesas");
    c.Execute("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('1', 'Sala', ?)",
              {iva_incluido});
    c.Execute("INSERT INTO DefMesas (nMesa, Lugar, DesactivaIva) VALUES (12, '1', ?)",
              {desactiva_iva});
  }

  ProgramaPrueba prueba_;
};

TEST_F(TotalMesaTest, TheVatModeDecidesTheTotalAndTheUnderline) {
  const double con_iva = 10 * 1.1 + 3.33 * 1.21;
  struct Caso {
    Variant iva_incluido;
    Variant desactiva_iva;
    double total;
    bool subrayado;
  } casos[] = {
      {Variant(true), Variant(false), 13.33, false},
      {Variant(true), Variant::Null(), 13.33, false},
      {Variant(true), Variant(true), con_iva, true},
      {Variant(false), Variant(false), con_iva, true},
      {Variant(false), Variant::Null(), con_iva, true},
      {Variant(false), Variant(true), 13.33, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - casos));
    PreparaMesa(c.iva_incluido, c.desactiva_iva);
    EXPECT_NEAR(DameTotalMesa(p()), c.total, 1e-9);
    EXPECT_EQ(Ventana().LblTotal.FontUnderline(), c.subrayado);
  }
  // The amounts were brought to two decimals on the way.
  EXPECT_EQ(p().Parte<SesionVenta>().LineasMesa[2].Precio, 3.33);
}

TEST_F(TotalMesaTest, ATableWithoutLinesTotalsZeroAndStillShowsItsMode) {
  PreparaMesa(Variant(false), Variant(false));
  p().Parte<SesionVenta>().LineasMesa.resize(1);
  EXPECT_EQ(DameTotalMesa(p()), 0);
  EXPECT_TRUE(Ventana().LblTotal.FontUnderline());
}

TEST_F(TotalMesaTest, AModeThatCannotBeReadKeepsTheModeTheTableHad) {
  struct Caso {
    const char* nombre;
    Variant iva_incluido;
    const char* mesa;
  } casos[] = {
      {"null place flag", Variant::Null(), "12"},
      {"no such table", Variant(true), "99"},
  };
  for (const Caso& c : casos) {
    for (bool excluido : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) + (excluido ? " after VAT excluded" : " after included"));
      PreparaMesa(Variant(!excluido), Variant(false));
      p().Parte<SesionVenta>().MesaActual = "12";
      const double antes = DameTotalMesa(p());
      PreparaMesa(c.iva_incluido, Variant(false));
      p().Parte<SesionVenta>().MesaActual = c.mesa;
      EXPECT_NEAR(DameTotalMesa(p()), antes, 1e-9);
      EXPECT_EQ(Ventana().LblTotal.FontUnderline(), excluido);
      EXPECT_EQ(prueba_.Log().back().rfind("Dame total mesa ", 0), 0u) << prueba_.Log().back();
    }
  }
}

class MensajeTotalesTest : public TotalMesaTest {
 protected:
  MensajeTotalesTest() {
    std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
    AjustesVisor& ajustes = p().Parte<AjustesVisor>();
    ajustes.Visor = "c:\\visor.txt";
    ajustes.VisorTipo = "0";
    ajustes.VisorActivo = true;
  }
  std::string Visor() {
    const std::string fichero = prueba_.carpeta() + "/unidades/c/visor.txt";
    return std::filesystem::exists(fichero) ? LeerTodo(fichero) : "<nada>";
  }
};

TEST_F(MensajeTotalesTest, TheTotalsGoRightAlignedOnTheDisplayLines) {
  const std::string largo = "Total a pagar: 1.234,50 E";  // 25 characters
  struct Caso {
    std::string total;
    std::string segundo;
    std::string bytes;
  } casos[] = {
      {"Total 12,50", "", std::string(29, ' ') + "Total 12,50"},
      {"Total 12,50", "   ", std::string(29, ' ') + "Total 12,50"},
      {"Total 12,50", "Cambio 7,50",
       std::string(9, ' ') + "Cambio 7,50" + std::string(9, ' ') + "Total 12,50"},
      {"Total 1,00", "Señor",
       std::string(15, ' ') + "Se\xA4or" + std::string(10, ' ') + "Total 1,00"},
      {largo, "Cambio 0,00", std::string(9, ' ') + "Cambio 0,00" + largo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.total + "|" + c.segundo);
    ImprimeMensajeTotales(p(), "Cobrado", c.total, c.segundo);
    EXPECT_EQ(Visor(), c.bytes + "\r\n");
    EXPECT_EQ(Ventana().FpbTotal.Caption(), "Cobrado");
  }
}

TEST_F(MensajeTotalesTest, WithoutADisplayOnlyTheKeyChanges) {
  p().Parte<AjustesVisor>().VisorActivo = false;
  ImprimeMensajeTotales(p(), "12,50", "Total 12,50", "");
  EXPECT_EQ(Ventana().FpbTotal.Caption(), "12,50");
  EXPECT_EQ(Visor(), "<nada>");
}

TEST_F(TotalMesaTest, TheTotalKeyHasTwoPlacements) {
  struct Caso {
    bool arriba;
    int32_t top;
    double letra;
  } casos[] = {{true, 0, 20}, {false, 1800, 26}};
  for (const Caso& c : casos) {
    PonerIndicaciorArriba(p(), c.arriba);
    const platform::CommandButton& tecla = Ventana().FpbTotal;
    EXPECT_EQ(tecla.Top(), c.top);
    EXPECT_EQ(tecla.FontSize(), c.letra);
    EXPECT_EQ(tecla.Left(), 120);
    EXPECT_EQ(tecla.Width(), 5895);
    EXPECT_EQ(tecla.Height(), 2295);
  }
}

}  // namespace
