/*
 * Checks the creation of the place "000" and of the pseudo table that orders use, on both
 * dialects. The fixture builds an installation and fixes the two settings, then a case calls
 * CrearLugarYMesaPedidos and reads LugaresServicios and DefMesas back through Connection1. Cases
 * that need existing rows insert them first, under names of their own. The call may be repeated
 * and completes only what is missing, so row counts matter here as much as field values.
 */
#include "data/lugar_pedidos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

namespace {

namespace fs = std::filesystem;

// The installation's schema on the embedded server (true) or as an Access
// file (false).
class LugarPedidosTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (SqlServer()) {
      CreaInstalacionPrueba(prueba_);
    } else {
      CreaInstalacionAccessPrueba(prueba_, "zup.mdb");
    }
    // Both values come back in the rows written: 999 as nMesa and Codigo of the pseudo table, 3 as
    // Caja of the place.
    p().Parte<AjustesPedidos>().PedidosMesa = "999";
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
  }

  bool SqlServer() const { return GetParam(); }
  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  int64_t Cuenta(const std::string& sql) { return c1().Execute(sql).RecordCount(); }

  // The name Propio and the Caja 9, which is not the setting's 3, tell a row that was kept from a
  // row the function wrote.
  void AnadeLugarPedidos() {
    c1().Execute(
        "INSERT INTO LugaresServicios (Codigo, Nombre, Caja) VALUES ('000', 'Propio', '9')");
  }
  void AnadeMesaPedidos() {
    c1().Execute(
        "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar) VALUES (999, 999, 'Propia', "
        "'000')");
  }

  ProgramaPrueba prueba_;
};

INSTANTIATE_TEST_SUITE_P(Dialectos, LugarPedidosTest, ::testing::Values(true, false),
                         [](const auto& caso) { return caso.param ? "SqlServer" : "Access"; });

TEST_P(LugarPedidosTest, CreatesThePlaceAndThePseudoTableWhenBothAreMissing) {
  CrearLugarYMesaPedidos(p());

  // Asserted and not merely expected, since the field reads that follow need a current row.
  ASSERT_EQ(Cuenta("select * from LugaresServicios"), 1);
  platform::Recordset lugar = c1().Execute("select * from LugaresServicios");
  EXPECT_EQ(lugar["Codigo"].AsText(), "000");
  EXPECT_EQ(lugar["Nombre"].AsText(), "Pedidos");
  EXPECT_EQ(lugar["Caja"].AsText(), "3");
  EXPECT_EQ(lugar["ColorFondo"].AsText(), "255");
  EXPECT_EQ(lugar["Responsable"].AsText(), "---");
  EXPECT_TRUE(lugar["IvaIncluido"].AsBool());

  ASSERT_EQ(Cuenta("select * from DefMesas"), 1);
  platform::Recordset mesa = c1().Execute("select * from DefMesas");
  EXPECT_EQ(mesa["nMesa"].AsInt(), 999);
  EXPECT_EQ(mesa["Codigo"].AsInt(), 999);
  EXPECT_EQ(mesa["Lugar"].AsText(), "000");
  EXPECT_EQ(mesa["Ancho"].AsInt(), 900);
  EXPECT_TRUE(mesa["Visible"].AsBool());
  EXPECT_FALSE(mesa["MesaAbierta"].AsBool());
  // The two dialects write different values into the same row, so these fields are checked apart:
  // the server row has lower-case texts and the day 2026-12-15, the Access row upper-case texts
  // and the fixed day 2001-01-01.
  if (SqlServer()) {
    // The server's lower-cased statement, date and time of day.
    EXPECT_EQ(mesa["Descripcion"].AsText(), "mesapedidos");
    EXPECT_EQ(mesa["Foto"].AsText(), "29");
    EXPECT_EQ(mesa["horaFin"].AsText(), "sinhora");
    EXPECT_EQ(mesa["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2026, 12, 15));
    // On the server no table is named after the code, while Access needs one to hold the lines,
    // checked below by its TipoArticulo column.
    EXPECT_FALSE(ExisteTabla(p(), "999"));
  } else {
    EXPECT_EQ(mesa["Descripcion"].AsText(), "MESAPEDIDOS");
    EXPECT_EQ(mesa["Foto"].AsText(), "SINFOTO");
    EXPECT_EQ(mesa["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2001, 1, 1));
    // Its line table, and no shop row or place beside it.
    EXPECT_TRUE(ExisteColumna(p(), "TipoArticulo", "999"));
  }
}

TEST_P(LugarPedidosTest, WritesOnlyWhatIsMissing) {
  struct Caso {
    const char* nombre;
    bool con_lugar, con_mesa;
    int64_t lugares, mesas;
    const char* nombre_lugar;
  };
  // Each case ends with one row in both tables, whichever was there before. Only the names show
  // who wrote it: Propio is the row inserted beforehand, Pedidos the one created by the call.
  const Caso casos[] = {{"both present", true, true, 1, 1, "Propio"},
                        {"only the place", true, false, 1, 1, "Propio"},
                        {"only the table", false, true, 1, 1, "Pedidos"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one database, so both tables are emptied before the next starting state is
    // built.
    c1().Execute("delete from LugaresServicios");
    c1().Execute("delete from DefMesas");
    if (c.con_lugar) AnadeLugarPedidos();
    if (c.con_mesa) AnadeMesaPedidos();

    CrearLugarYMesaPedidos(p());

    EXPECT_EQ(Cuenta("select * from LugaresServicios"), c.lugares);
    EXPECT_EQ(c1().Execute("select Nombre from LugaresServicios")["Nombre"].AsText(),
              c.nombre_lugar);
    ASSERT_EQ(Cuenta("select * from DefMesas"), c.mesas);
    std::string descripcion =
        c1().Execute("select Descripcion from DefMesas")["Descripcion"].AsText();
    // Comparing the two booleans checks both directions: a table inserted beforehand keeps Propia,
    // and a created one must have another description.
    EXPECT_EQ(descripcion == "Propia", c.con_mesa);
  }
}

TEST_P(LugarPedidosTest, TheCodeIsTheSettingWithoutItsBlanks) {
  p().Parte<AjustesPedidos>().PedidosMesa = " 995 ";
  CrearLugarYMesaPedidos(p());
  EXPECT_EQ(Cuenta("select * from DefMesas where nMesa = 995"), 1);
  // The blanks are still in the setting, and the repeated call must leave the single row 995.
  CrearLugarYMesaPedidos(p());
  EXPECT_EQ(Cuenta("select * from DefMesas"), 1);
}

TEST_P(LugarPedidosTest, ASettingThatIsNoTableCodeCreatesOnlyThePlace) {
  // The text starts with a digit but is no code as a whole. The place does not depend on it and is
  // still written.
  p().Parte<AjustesPedidos>().PedidosMesa = "9 or 1=1";
  CrearLugarYMesaPedidos(p());
  EXPECT_EQ(Cuenta("select * from LugaresServicios"), 1);
  EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
}

TEST_P(LugarPedidosTest, ALostConnectionEndsItSilently) {
  CerrarConexion(p());
  EXPECT_NO_THROW(CrearLugarYMesaPedidos(p()));
  // The tables can be read only after connecting again; both are empty, so the call made without a
  // connection left nothing behind.
  ConectarBaseDatos(p(), "");
  EXPECT_EQ(Cuenta("select * from LugaresServicios"), 0);
  EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
}

TEST_P(LugarPedidosTest, InsertarDefinicionMesaIgnoresARefusedRow) {
  AnadeMesaPedidos();
  // The initialiser is positional, so the order of the values must follow the fields of
  // DefinicionMesa.
  DefinicionMesa d{"0", "X", "01/01/01", "00:00:00", "29",  0,     "000", "0", "999",
                   "0", "0", "0",        "0",        "900", "900", "-1",  "0", "999"};
  EXPECT_NO_THROW(InsertarDefinicionMesa(p(), d));  // the code's row exists: the key refuses it
  EXPECT_EQ(Cuenta("select * from DefMesas"), 1);
  // A text with quotes is a value like any other.
  d.nMesa = d.Codigo = "7";
  d.Descripcion = "Caña d'or";
  d.Lugar = "0'0";
  InsertarDefinicionMesa(p(), d);
  platform::Recordset rs = c1().Execute("select * from DefMesas where nMesa = 7");
  ASSERT_EQ(rs.RecordCount(), 1);
  // The server dialect lower-cases the description, so the first letter changes there, while
  // Access keeps it. The quote survives in both.
  EXPECT_EQ(rs["Descripcion"].AsText(), SqlServer() ? "caña d'or" : "Caña d'or");
  EXPECT_EQ(rs["Lugar"].AsText(), "0'0");
}

// The server writes the time of day as the text of sysdatetime(), a
// datetime2 ("2026-12-15 10:30:00.0000000"), cut at its 11th character.
// Disabled until the embedded server converts a datetime2 to text in that
// form: it gives datetime's "Dic 15 2026 10:30AM", and the row gets "6
// 10:30AM".
TEST(LugarPedidosSqlServerTest, ThePseudoTableGetsTheServersTimeOfDay) {
  ProgramaPrueba prueba;
  CreaInstalacionPrueba(prueba);
  prueba.p().Parte<AjustesPedidos>().PedidosMesa = "999";
  CrearLugarYMesaPedidos(prueba.p());
  platform::Recordset mesa = DE(prueba.p()).Connection1().Execute("select hora from DefMesas");
  ASSERT_EQ(mesa.RecordCount(), 1);
  // A time without a date sits on the base day 1899-12-30, so half past ten is expected on that
  // day.
  EXPECT_EQ(mesa["hora"].AsDateTime(), platform::DateTime::FromCivil(1899, 12, 30, 10, 30, 0));
}

}  // namespace
