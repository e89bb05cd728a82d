// The table total under the table's VAT mode, and the totals on the total
// key and the pole display.

#include "tables/total_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "platform/variant.h"
#include "tables/trampa_mesa.h"

namespace {

using platform::Variant;

// The demo restaurant whose table 12 is current with two stored lines: 10
// at 10% VAT and 3.333 at 21%; table 99, with no row of DefMesas, holds the
// same lines.
class TotalMesaTest : public ::testing::Test {
 protected:
  TotalMesaTest() {
    // Table 99 only gets the lines stored, while table 12 is opened with them and is therefore the
    // current one when a test begins.
    const std::vector<LineaPedido> lineas = {Linea("101", 10, 10), Linea("401", 3.333, 21)};
    for (const LineaPedido& l : lineas) m_.Guarda("99", l);
    m_.Abre("12", lineas);
  }

  // With a quantity of 1 the unit price and the line amount are the same, so the expected totals
  // follow directly from the prices.
  static LineaPedido Linea(const std::string& codigo, double precio, double iva) {
    LineaPedido l;
    l.Codigo = codigo;
    l.Cantidad = 1;
    l.Punitario = precio;
    l.Precio = precio;
    l.IvaArticulo = iva;
    return l;
  }
  Programa& p() { return m_.p(); }
  ProgramaPrueba& prueba() { return m_.inst().prueba(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  // Both tables are emptied and left with one place and table 12 in it. Table 99 therefore has no
  // row to read a mode from, and either flag may be given as Null.
  void PreparaMesa(const Variant& iva_incluido, const Variant& desactiva_iva) {
    auto& c = DE(p()).Connection1();
    c.Execute("DELETE FROM LugaresServicios");
    c.Execute("DELETE FROM DefMesas");
    c.Execute("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('1', 'Sala', ?)",
              {iva_incluido});
    c.Execute("INSERT INTO DefMesas (nMesa, Lugar, DesactivaIva) VALUES (12, '1', ?)",
              {desactiva_iva});
    // As the print station leaves the main connection between its cycles.
    LiberaConexion(p());
  }

  MesaEnPantalla m_;
};

// DesactivaIva turns the place's mode round: set in a place that includes VAT, it adds VAT on top,
// and set in one that excludes VAT, it takes the plain sum. The underline marks a total to which
// VAT was added.
TEST_F(TotalMesaTest, TheVatModeDecidesTheTotalAndTheUnderline) {
  // The second amount counts as 3.33, not 3.333: 11 plus 4.0293 gives 15.0293, against a plain sum
  // of 13.33.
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
  m_.Sql("DELETE FROM mesas WHERE NMESA = '12'");
  // Opened again after the delete, so that the lines held in memory are gone as well as the stored
  // ones.
  m_.Abre("12");
  EXPECT_EQ(DameTotalMesa(p()), 0);
  EXPECT_TRUE(Ventana().LblTotal.FontUnderline());
}

// A Null place flag is taken as excluding VAT, and the table's own switch still turns that round,
// giving 13.33. For table 99 there is no switch to read either, so VAT is added although both
// flags of table 12 are set.
TEST_F(TotalMesaTest, AModeThatCannotBeReadCountsThePlaceAsExcludingVat) {
  const double con_iva = 10 * 1.1 + 3.33 * 1.21;
  struct Caso {
    const char* nombre;
    Variant iva_incluido;
    Variant desactiva_iva;
    const char* mesa;
    double total;
    bool subrayado;
  } casos[] = {
      {"null place flag", Variant::Null(), Variant(false), "12", con_iva, true},
      {"null place flag, switch on", Variant::Null(), Variant(true), "12", 13.33, false},
      {"no such table", Variant(true), Variant(true), "99", con_iva, true},
  };
  for (const Caso& c : casos) {
    // Whatever the table showed before.
    for (bool antes_incluido : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) +
                   (antes_incluido ? " after included" : " after excluded"));
      // A first total with a readable mode puts the underline in a known state. Running each case
      // after both states shows that the result does not depend on the mode left from the table
      // before.
      PreparaMesa(Variant(antes_incluido), Variant(false));
      m_.Abre("12");
      DameTotalMesa(p());
      ASSERT_EQ(Ventana().LblTotal.FontUnderline(), !antes_incluido);
      PreparaMesa(c.iva_incluido, c.desactiva_iva);
      m_.Abre(c.mesa);
      EXPECT_NEAR(DameTotalMesa(p()), c.total, 1e-9);
      EXPECT_EQ(Ventana().LblTotal.FontUnderline(), c.subrayado);
      // Falling back to a mode is not silent: the last log entry names the total.
      EXPECT_EQ(prueba().Log().back().rfind("Dame total mesa ", 0), 0u) << prueba().Log().back();
    }
  }
}

// A query that keeps failing as a lost connection does is recovered a few
// times and then reported: the total still comes back.
TEST(DameTotalMesaTest, AReadThatKeepsFailingIsRecoveredABoundedNumberOfTimes) {
  {
    MesaEnPantalla m;
    // The recovery reconnects on the string the program last connected on.
    m.p().Parte<EstadoConexion>().UltimaCadenaConexion = DE(m.p()).Connection1().ConnectionString();
    m.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
    m.p().Nucleo().EsSqlServer = true;
    LineaPedido linea;
    linea.Codigo = "101";
    linea.Cantidad = 1;
    linea.Punitario = 10;
    linea.Precio = 10;
    linea.IvaArticulo = 10;
    // The table is opened before the failures are set up, so only the reads made by the total are
    // refused and counted.
    m.Abre("5", {linea});
    int lecturas = 0;
    // Refused far more often than any recovery would try; a loop that
    // never gives up would still end here, having read it at last.
    m.inst().FallaSi([&lecturas](const std::string& sql) {
      // Only the query that reads the table's VAT switch is refused, and only the first 20 times;
      // other statements pass.
      if (sql.find("DefMesas.DesactivaIva") == std::string::npos) return false;
      return ++lecturas <= 20;
    });
    LiberaConexion(m.p());
    // With the mode unread, VAT is added on top: 10 at 10% gives 11, and the label is underlined.
    EXPECT_NEAR(DameTotalMesa(m.p()), 11, 1e-9);
    // The first read plus one for each retry, and each retry leaves its own connection message in
    // the log.
    EXPECT_EQ(lecturas, 1 + TrampaPasos::kReintentos);
    const std::vector<std::string> log = m.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "No hay conexion con base de datos Carga mesa"),
              TrampaPasos::kReintentos);
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& texto) {
      return texto.rfind("Dame total mesa ", 0) == 0;
    }));
    EXPECT_TRUE(m.p().Parte<VentanaPrincipal>().Frm().LblTotal.FontUnderline());
  }
}

// Adds a pole display to the restaurant, set to the path c:\visor.txt, which ends up as a file
// under unidades/c in the test's own folder. The folder is created first so that the file can be
// written there.
class MensajeTotalesTest : public TotalMesaTest {
 protected:
  MensajeTotalesTest() {
    std::filesystem::create_directories(prueba().carpeta() + "/unidades/c");
    AjustesVisor& ajustes = p().Parte<AjustesVisor>();
    ajustes.Visor = "c:\\visor.txt";
    ajustes.VisorTipo = "0";
    ajustes.VisorActivo = true;
  }
  std::string Visor() {
    const std::string fichero = prueba().carpeta() + "/unidades/c/visor.txt";
    // "<nada>" tells a display that was not written to from one that received empty text.
    return std::filesystem::exists(fichero) ? LeerTodo(fichero) : "<nada>";
  }
};

TEST_F(MensajeTotalesTest, TheTotalsGoRightAlignedOnTheDisplayLines) {
  const std::string largo = "Total a pagar: 1.234,50 E";  // 25 characters
  // The display takes two lines of 20 characters, the second text above and the total below, each
  // padded on the left. "Total 12,50" has 11 characters, so it follows 9 spaces, or 29 when the
  // upper line is blank. A text of 25 is sent whole, without padding, and the ñ goes out as the
  // single byte A4.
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
    // The file holds just the latest message in each round, so a new one replaces the one before
    // and does not follow it.
    EXPECT_EQ(Visor(), c.bytes + "\r\n");
    EXPECT_EQ(Ventana().FpbTotal.Caption(), "Cobrado");
  }
}

// The key's caption is set whether or not there is a display; with VisorActivo off the file is not
// even created.
TEST_F(MensajeTotalesTest, WithoutADisplayOnlyTheKeyChanges) {
  p().Parte<AjustesVisor>().VisorActivo = false;
  ImprimeMensajeTotales(p(), "12,50", "Total 12,50", "");
  EXPECT_EQ(Ventana().FpbTotal.Caption(), "12,50");
  EXPECT_EQ(Visor(), "<nada>");
}

// Only the top position and the font size change between the two placements. Left, width and
// height are checked in both, so a change to one placement cannot shift them unnoticed.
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
