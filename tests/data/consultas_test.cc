/*
 * Runs the queries of the data layer against a small installation, once as SQL Server and once as
 * Access, and expects the same rows from both. Tests fill the tables through the fixture's
 * helpers, call one query and read a column back in order. Where the SQL itself matters, it is
 * looked up in UltimaSentencia, which holds the last statement.
 */
#include "data/consultas.h"

#include <gtest/gtest.h>

#include "comun/lineas_prueba.h"
#include "core/programa.h"
#include "data/lineas_mesa_sql.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using platform::DateTime;
using platform::Variant;

// Takes the recordset by value and reads it to its end. Callers that also check FieldCount do so
// first, because they then move the recordset in here.
std::vector<std::string> Columna(platform::Recordset rs, const std::string& nombre) {
  std::vector<std::string> valores;
  for (; !rs.Eof(); rs.MoveNext()) valores.push_back(rs[nombre].AsText());
  return valores;
}

using Textos = std::vector<std::string>;

class ConsultasTest : public PruebaDosDialectos {
 protected:
  void Articulo(const std::string& codigo, const std::string& familia, const std::string& barras,
                const std::string& descripcion, const std::string& tactil, const std::string& tipo,
                bool vendible, int orden) {
    inst_.Sql(
        "insert into MaestroArticulos (Codigo, CodigoFamilia, CodigoBarras, Descripcion, "
        "DescripcionTactil, TipoArticulo, Vendible, orden) values (?, ?, ?, ?, ?, ?, ?, ?)",
        {codigo, familia, barras, descripcion, tactil, tipo, vendible, orden});
  }

  // Family 01: A2 first by order; A1 and A3 share an order, A1 first by
  // touch text and A3 first by description; A4 is not saleable, A5 and A6
  // are mixers.
  void Articulos() {
    Articulo("A1", "01", "8401", "Zumo", "A zumo", "N", true, 2);
    Articulo("A2", "01", "8402", "Agua", "Z agua", "N", true, 1);
    Articulo("A3", "01", "8403", "Cafe", "B cafe", "N", true, 2);
    Articulo("A4", "01", "8404", "Vino", "Vino", "N", false, 0);
    Articulo("A5", "01", "8405", "Tonica", "Tonica", "C", true, 0);
    Articulo("A6", "02", "8406", "Cola", "Cola", "C", true, 0);
  }

  void Mesa(int nmesa, const std::string& lugar, bool abierta) {
    // Impreso and Modificado start as false, so a test can tell when the code under test has set
    // them.
    inst_.Sql(
        "insert into DefMesas (nMesa, Descripcion, Lugar, MesaAbierta, Impreso, Modificado) "
        "values (?, ?, ?, ?, ?, ?)",
        {nmesa, "Mesa " + std::to_string(nmesa), lugar, abierta, false, false});
  }

  Variant Cabecera(int nmesa, const std::string& columna) {
    // Queries the table anew at each call, so a check sees the row as it stands after the update
    // and not an earlier copy.
    return inst_.Sql("select * from DefMesas where nMesa = ?", {nmesa})[columna];
  }

  void Reserva(DateTime fecha, int hora, int minuto, Variant avisado) {
    // The hour is stored as a time on 30 December 1899, day zero of OLE dates, so it carries no
    // real date. avisado is a Variant so that a row can also hold null.
    inst_.Sql("insert into Reservas (fecha, hora, avisado) values (?, ?, ?)",
              {fecha, DateTime::FromCivil(1899, 12, 30, hora, minuto, 0), avisado});
  }

  const std::string& UltimaSql() { return p().Parte<UltimaSentencia>().UltimaSql; }
};

TEST_P(ConsultasTest, FamilyListsHoldSaleableArticlesWithoutMixersInTheirOrder) {
  Articulos();
  // A2 leads with order 1. A1 and A3 tie at 2, and the touch text puts "A zumo" before "B cafe",
  // while by description "Cafe" comes before "Zumo". A4 and A5 have order 0 and would come first
  // if they were not left out.
  EXPECT_EQ(Columna(ArticulosFamiliaTactil(p(), "01"), "Codigo"), (Textos{"A2", "A1", "A3"}));
  EXPECT_EQ(Columna(ArticulosFamilia(p(), "01"), "Codigo"), (Textos{"A2", "A3", "A1"}));
  EXPECT_NE(UltimaSql().find("ORDER BY orden, descripcion"), std::string::npos) << UltimaSql();
  // The one article of family 02 is a mixer, so the list is empty although the family has stock.
  EXPECT_EQ(ArticulosFamilia(p(), "02").RecordCount(), 0);
  // The whole text is compared as a family code, quotes included, and matches none.
  EXPECT_EQ(ArticulosFamiliaTactil(p(), "01' OR '1'='1").RecordCount(), 0);
}

TEST_P(ConsultasTest, ArticulosPorTipoListsTheSaleableArticlesOfTheType) {
  Articulos();
  platform::Recordset rs = ArticulosPorTipo(p(), "C");
  EXPECT_EQ(rs.FieldCount(), 6);
  // A5 and A6 share order 0, so the description decides: "Cola" before "Tonica".
  EXPECT_EQ(Columna(std::move(rs), "Codigo"), (Textos{"A6", "A5"}));
  EXPECT_EQ(Columna(ArticulosPorTipo(p(), "N"), "Codigo"), (Textos{"A2", "A3", "A1"}));
}

TEST_P(ConsultasTest, BuscarArticuloCodigoFindsByCodeAlwaysAndByBarcodeOnlyWhenSaleable) {
  Articulos();
  struct Caso {
    const char* texto;
    Textos encontrados;
  };
  // A4 is not saleable: its code finds it, its barcode 8404 does not. A1 is saleable, so barcode
  // 8401 is enough.
  const Caso casos[] = {{"A4", {"A4"}}, {"8404", {}}, {"8401", {"A1"}}, {"X' OR '1'='1", {}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    platform::Recordset rs = BuscarArticuloCodigo(p(), c.texto, c.texto);
    EXPECT_EQ(rs.FieldCount(), 25);
    EXPECT_EQ(Columna(std::move(rs), "Codigo"), c.encontrados);
  }
}

TEST_P(ConsultasTest, ListarMesasAbiertasNeedsTheServicePlace) {
  inst_.Sql("insert into LugaresServicios (Codigo, Nombre) values ('1', 'Terraza')");
  Mesa(12, "1", true);
  // Table 15 is open, but its place 9 has no row in LugaresServicios, so it drops out; table 20
  // has a place but is closed. Only table 12 meets both conditions.
  Mesa(15, "9", true);
  Mesa(20, "1", false);
  platform::Recordset rs = ListarMesasAbiertas(p());
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Nombre"], Variant("Terraza"));
  EXPECT_EQ(rs["Descripcion"], Variant("Mesa 12"));
  EXPECT_EQ(rs["nMesa"].AsText(), "12");
}

TEST_P(ConsultasTest, ReabrirMesaOpensTheTableWithItsHeader) {
  Mesa(20, "1", false);
  Mesa(21, "1", false);
  // The apostrophe in the customer must reach the row unchanged. Table 21 stays closed beside it
  // to show that only the named table is opened.
  ReabrirMesa(p(), "20", "C'7", "4", "F-12", "3");
  EXPECT_EQ(Cabecera(20, "MesaAbierta"), Variant(true));
  EXPECT_EQ(Cabecera(20, "Impreso"), Variant(true));
  EXPECT_EQ(Cabecera(20, "Operador"), Variant("3"));
  EXPECT_EQ(Cabecera(20, "Norden"), Variant("F-12"));
  EXPECT_EQ(Cabecera(20, "Comensales").AsInt(), 4);
  EXPECT_EQ(Cabecera(20, "Cliente"), Variant("C'7"));
  EXPECT_EQ(Cabecera(21, "MesaAbierta"), Variant(false));
  // Diners and table number must be plain numbers: anything more raises an error before the row
  // changes, as the last check on table 21 confirms.
  EXPECT_THROW(ReabrirMesa(p(), "21", "0", "4, mesaabierta=0", "1", "3"), platform::Error);
  EXPECT_THROW(ReabrirMesa(p(), "21 or 1=1", "0", "4", "1", "3"), platform::Error);
  EXPECT_EQ(Cabecera(21, "MesaAbierta"), Variant(false));
}

TEST_P(ConsultasTest, MarcarMesaModificadaSetsAndClearsTheMark) {
  Mesa(12, "1", true);
  Mesa(15, "1", true);
  // The mark is passed as text, "-1" for set and "0" for cleared, and both dialects must store it
  // as true or false.
  MarcarMesaModificada(p(), "-1", "12");
  EXPECT_EQ(Cabecera(12, "Modificado"), Variant(true));
  EXPECT_EQ(Cabecera(15, "Modificado"), Variant(false));
  MarcarMesaModificada(p(), "0", "12");
  EXPECT_EQ(Cabecera(12, "Modificado"), Variant(false));
}

TEST_P(ConsultasTest, ReservasDeHoyCountsTodaysReservationsNotYetNotified) {
  const DateTime hoy = DateTime::FromCivil(2026, 12, 15);
  Reserva(hoy, 13, 0, false);
  Reserva(hoy, 10, 45, false);
  Reserva(hoy, 11, 0, true);
  Reserva(hoy, 12, 0, Variant::Null());
  Reserva(DateTime::FromCivil(2026, 12, 16), 10, 0, false);
  Reserva(DateTime::FromCivil(2026, 12, 14), 10, 0, false);
  // Only 13:00 and 10:45 count. The 11:00 one is already notified, the 12:00 one has a null mark,
  // which does not count as false, and the other two fall on the days either side.
  EXPECT_EQ(ReservasDeHoy(p()).RecordCount(), 2);
  platform::Recordset antes = ReservasDeHoyAntesDe(p(), "11:30");
  ASSERT_EQ(antes.RecordCount(), 1);
  EXPECT_EQ(antes["hora"].AsDateTime(), DateTime::FromCivil(1899, 12, 30, 10, 45, 0));
  // The limit is strict: a reservation at 10:45 is not before 10:45.
  EXPECT_EQ(ReservasDeHoyAntesDe(p(), "10:45").RecordCount(), 0);
}

TEST_P(ConsultasTest, LeerOperadoresOrdersByTheCodesValueOrByName) {
  // The codes are text and would sort as 1, 10, 2; ordered by value they give 1, 2, 10. The names
  // sort differently again, so the two orders cannot be confused.
  for (const auto& [codigo, nombre] : std::vector<std::pair<std::string, std::string>>{
           {"10", "Ana"}, {"2", "Zoe"}, {"1", "Berta"}}) {
    inst_.Sql("insert into Operadores (Codigo, Nombre, Activo) values (?, ?, ?)",
              {codigo, nombre, true});
  }
  platform::Recordset por_codigo = LeerOperadores(p(), true);
  EXPECT_EQ(por_codigo.FieldCount(), 7);
  EXPECT_EQ(Columna(std::move(por_codigo), "Codigo"), (Textos{"1", "2", "10"}));
  // Each dialect has its own way of turning the code into a number, so the statement has to follow
  // the database in use.
  EXPECT_NE(UltimaSql().find(inst_.EsServidor() ? "CONVERT(INT,codigo)" : "val(codigo)"),
            std::string::npos);
  EXPECT_EQ(Columna(LeerOperadores(p(), false), "Nombre"), (Textos{"Ana", "Berta", "Zoe"}));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ConsultasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
