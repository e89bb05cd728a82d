#include "data/lineas_mesa.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "comun/lineas_prueba.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "platform/database_errors.h"
#include "platform/error.h"

namespace {

// A line of the type, and of the number, in memory only.
LineaPedido LineaTipo(const std::string& tipo, const std::string& nlinea = "") {
  // Only the type and the number are set, since the removal of lines in memory is checked by those
  // two fields.
  LineaPedido l;
  l.TipoArticulo = tipo;
  l.Nlinea = nlinea;
  return l;
}

using platform::Variant;

// Holds the numbers of the three stored lines, so a test can write to one of them and look at the
// others.
class LineasMesaTest : public PruebaDosDialectos {
 protected:
  // Table 12 with two lines and table 15 with one.
  void TresLineas() {
    // The numbers are kept as the insert returned them. On Access both tables number from 1, so
    // the first line of table 12 and the line of table 15 can have the same number.
    l1_ = inst_.Inserta(InstalacionLineas::LineaEjemplo("12"));
    l2_ = inst_.Inserta(InstalacionLineas::LineaEjemplo("12"));
    otra_ = inst_.Inserta(InstalacionLineas::LineaEjemplo("15"));
    // Drops the record of the setup inserts, leaving only the statements of the test itself.
    inst_.Olvida();
  }

  // A column of the table's line with that number.
  Variant Columna(const std::string& mesa, const std::string& nlinea, const std::string& columna) {
    // Reads all lines of the table and picks the row by its number. A missing line fails the test
    // and gives an empty value, so the comparison in the caller does not crash.
    platform::Recordset rs = inst_.Lineas(mesa);
    for (; !rs.Eof(); rs.MoveNext()) {
      if (rs["nlinea"].AsText() == nlinea) return rs[columna];
    }
    ADD_FAILURE() << "no line " << nlinea << " in table " << mesa;
    return Variant();
  }

  std::string l1_, l2_, otra_;
};

TEST_P(LineasMesaTest, InsertStoresTheLineWithItsApostropheAndDecimalQuantity) {
  const std::string n = inst_.Inserta(InstalacionLineas::LineaEjemplo("12"));
  platform::Recordset rs = inst_.Lineas("12");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["nlinea"].AsText(), n);
  EXPECT_EQ(rs["DESCRIPCION"], Variant("Caña d'or"));
  EXPECT_EQ(rs["Cantidad"], Variant(1.5));
  EXPECT_EQ(rs["Punitario"], Variant(2.4));
  EXPECT_EQ(rs["Precio"], Variant(3.6));
  EXPECT_EQ(rs["Ivaarticulo"], Variant(10.0));
  EXPECT_EQ(rs["NMESA"], Variant("12"));
  EXPECT_EQ(rs["CAJA"], Variant("1"));
  EXPECT_EQ(rs["CODIGO"], Variant("101"));
  EXPECT_EQ(rs["codigofamilia"], Variant("01"));
  EXPECT_EQ(rs["GRupo"], Variant("1"));
  EXPECT_EQ(rs["Operador"], Variant("4"));
  EXPECT_EQ(rs["TipoArticulo"], Variant("N"));
  // The first and last modifiers hold different values, so modifiers stored in the wrong columns
  // would show.
  EXPECT_EQ(rs["Calificador1"].AsInt(), 3);
  EXPECT_EQ(rs["Calificador5"].AsInt(), 7);
  EXPECT_EQ(rs["puntos"].AsInt(), 2);
  EXPECT_EQ(rs["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2026, 12, 15));
  // The hour is stored as a time on 30 December 1899, day zero of the date type.
  EXPECT_EQ(rs["hora"].AsDateTime(), platform::DateTime::FromCivil(1899, 12, 30, 10, 30, 0));
  EXPECT_EQ(rs["cocina"], Variant(false));
  EXPECT_EQ(rs["impreso"], Variant(false));
  EXPECT_EQ(rs["Aceleraborrado"], Variant(false));
  // The insert leaves this column null.
  EXPECT_TRUE(rs["norden"].IsNull());
}

TEST_P(LineasMesaTest, InsertWritesFlagsAsTheCallersPassThem) {
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo("12");
  v.Cocina = "-1";
  v.Impreso = "-1";
  inst_.Inserta(v);
  platform::Recordset rs = inst_.Lineas("12");
  EXPECT_EQ(rs["cocina"], Variant(true));
  EXPECT_EQ(rs["impreso"], Variant(true));
}

TEST_P(LineasMesaTest, InsertStoresATextAsGivenAndRunsNothingOfIt) {
  // The line in table 15 is there to be lost: on SQL Server it would vanish if the DELETE inside
  // the description were run.
  inst_.Inserta(InstalacionLineas::LineaEjemplo("15"));
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo("12");
  v.Descripcion = "x'); DELETE FROM mesas; --";
  inst_.Inserta(v);
  EXPECT_EQ(inst_.Lineas("12")["DESCRIPCION"], Variant(v.Descripcion));
  EXPECT_EQ(inst_.CuentaLineas("15"), 1);
}

TEST_P(LineasMesaTest, InsertRefusesValuesThatDoNotConvertBeforeWriting) {
  struct Caso {
    const char* nombre;
    void (*cambia)(ValoresLineaMesa&);
    int32_t error;
  };
  // The expected error depends on the dialect for the quantity and the modifier but not for the
  // points, which fail with the same conversion error on both.
  const bool servidor = inst_.EsServidor();
  const Caso casos[] = {
      // NumeroSql reads the amounts on SQL Server; Jet converts the text.
      {"quantity", [](ValoresLineaMesa& v) { v.Cantidad = "abc"; },
       servidor ? platform::kTypeMismatch : platform::kConversionFailed},
      {"modifier", [](ValoresLineaMesa& v) { v.Calificador[1] = "1 or 1"; },
       servidor ? platform::kTypeMismatch : platform::kConversionFailed},
      {"points", [](ValoresLineaMesa& v) { v.puntos = "dos"; }, platform::kConversionFailed},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Every case starts from a valid line with a single bad value, so the error can only come from
    // that field.
    ValoresLineaMesa v = InstalacionLineas::LineaEjemplo("12");
    c.cambia(v);
    try {
      InsertarLineaMesa(p(), v);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error) << e.what();
    }
    // The count stays at 0 through all the cases, as none of them may leave a partial line behind.
    EXPECT_EQ(inst_.CuentaLineas("12"), 0);
  }
}

// A quantity, unit price or amount no till holds is never written, by an
// insert or a change: the field is named and the store keeps what it had.
TEST_P(LineasMesaTest, NoWriteStoresANumberBeyondTheTillsBound) {
  TresLineas();
  const struct {
    const char* campo;
    // The member pointers let one row of the table put the same text into the matching field of
    // both an insert and a change.
    std::string ValoresLineaMesa::*valor;
    std::string CambiosLineaMesa::*cambio;
    const char* texto;
    const char* motivo;
  } casos[] = {
      {"Cantidad", &ValoresLineaMesa::Cantidad, &CambiosLineaMesa::Cantidad, "1e20",
       "Cantidad fuera de limites (1e+20)"},
      {"Punitario", &ValoresLineaMesa::Punitario, &CambiosLineaMesa::Punitario, "99999999999",
       "Punitario fuera de limites (1e+11)"},
      {"Precio", &ValoresLineaMesa::Precio, &CambiosLineaMesa::Precio, "-8,5E+20",
       "Precio fuera de limites (-8.5e+20)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    ValoresLineaMesa v = InstalacionLineas::LineaEjemplo("12");
    v.*c.valor = c.texto;
    try {
      InsertarLineaMesa(p(), v);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kOverflow);
      // The reason names the field and shows the number as read, shortened: 99999999999 appears as
      // 1e+11. The negative amount shows that the bound holds on both sides of zero and that a
      // decimal comma is read.
      EXPECT_EQ(e.description(), c.motivo);
    }
    EXPECT_EQ(inst_.CuentaLineas("12"), 2);
    CambiosLineaMesa cambios;
    cambios.*c.cambio = c.texto;
    // A valid description goes with the bad number, so the check below proves that the change is
    // refused as a whole and not column by column.
    cambios.Descripcion = "otra";
    EXPECT_THROW(static_cast<void>(ModificarLineaMesa(p(), "12", cambios, l1_)), platform::Error);
    EXPECT_EQ(Columna("12", l1_, "Cantidad"), Variant(1.5));
    EXPECT_NE(Columna("12", l1_, "Descripcion"), Variant("otra"));
  }
  // At the bound, written.
  CambiosLineaMesa cambios;
  // The bound itself, 10000000000, is accepted; only numbers beyond it are refused.
  cambios.Precio = "10000000000";
  EXPECT_EQ(ModificarLineaMesa(p(), "12", cambios, l1_), 1);
}

TEST_P(LineasMesaTest, InsertGoesToTheTablesOwnLineTableOnAccess) {
  // On Access this line lands in the table named 15; on SQL Server it lands in the shared table
  // and is told apart by its NMESA value.
  inst_.Inserta(InstalacionLineas::LineaEjemplo("15"));
  EXPECT_EQ(inst_.CuentaLineas("15"), 1);
  EXPECT_EQ(inst_.Lineas("15")["NMESA"], Variant("15"));
  EXPECT_EQ(inst_.CuentaLineas("12"), 0);
}

TEST_P(LineasMesaTest, ModificarChangesOnlyTheGivenColumnsOfOneLine) {
  TresLineas();
  struct Caso {
    const char* nombre;
    CambiosLineaMesa cambios;
    const char* columna;
    Variant esperado;
  };
  // A change holds only the fields set in it; those left unset must not appear in the update.
  CambiosLineaMesa cantidad;
  cantidad.Cantidad = "2";
  CambiosLineaMesa precio;
  precio.Cantidad = "2";
  precio.Precio = "7,5";
  CambiosLineaMesa descripcion;
  descripcion.Descripcion = "Vi d'Empordà";
  CambiosLineaMesa modificador;
  modificador.Calificador[2] = "9";
  const Caso casos[] = {
      {"quantity", cantidad, "Cantidad", Variant(2.0)},
      {"quantity and amount", precio, "Precio", Variant(7.5)},
      {"description", descripcion, "DESCRIPCION", Variant("Vi d'Empordà")},
      {"modifier", modificador, "Calificador3", Variant(int64_t{9})},
  };
  // The cases run one after another on the same second line without a reset, so the values of
  // earlier cases are still there at the end.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(ModificarLineaMesa(p(), "12", c.cambios, l2_), 1);
    Variant valor = Columna("12", l2_, c.columna);
    // The modifier is compared as a whole number, so the exact integer type the database returns
    // for the column does not matter.
    if (c.esperado.type() == platform::VariantType::kInteger) {
      EXPECT_EQ(valor.AsInt(), c.esperado.AsInt());
    } else {
      EXPECT_EQ(valor, c.esperado);
    }
    EXPECT_EQ(Columna("12", l1_, "Cantidad"), Variant(1.5));
    EXPECT_EQ(Columna("12", l1_, "DESCRIPCION"), Variant("Caña d'or"));
  }
  EXPECT_EQ(Columna("12", l2_, "Cantidad"), Variant(2.0));
  // The unit price stays 2.4 although the quantity is now 2 and the amount 7.5: a change writes
  // what it is given and works nothing out.
  EXPECT_EQ(Columna("12", l2_, "Punitario"), Variant(2.4));
  EXPECT_EQ(Columna("15", otra_, "Precio"), Variant(3.6));
}

TEST_P(LineasMesaTest, ModificarChangesTheLineOfItsOwnTableOnly) {
  TresLineas();
  CambiosLineaMesa cambios;
  cambios.Cantidad = "2";
  cambios.Precio = "7,5";
  EXPECT_EQ(ModificarLineaMesa(p(), "12", cambios, l1_), 1);
  EXPECT_EQ(Columna("12", l1_, "Cantidad"), Variant(2.0));
  EXPECT_EQ(Columna("12", l1_, "Precio"), Variant(7.5));
  // On Access the line of table 15 can have the very number just changed in table 12, so only the
  // choice of table keeps it apart.
  for (const auto& [mesa, linea] : {std::pair{"12", l2_}, std::pair{"15", otra_}}) {
    SCOPED_TRACE(std::string(mesa) + "/" + linea);
    EXPECT_EQ(Columna(mesa, linea, "Cantidad"), Variant(1.5));
    EXPECT_EQ(Columna(mesa, linea, "Precio"), Variant(3.6));
  }
}

TEST_P(LineasMesaTest, ModificarWithNothingToChangeIsRefusedByTheDatabase) {
  TresLineas();
  // An empty change raises an error instead of returning 0 rows, so callers must have at least one
  // column to set.
  EXPECT_THROW(static_cast<void>(ModificarLineaMesa(p(), "12", CambiosLineaMesa{}, l1_)),
               platform::Error);
  EXPECT_EQ(Columna("12", l1_, "Cantidad"), Variant(1.5));
}

// The writes of one line tell the rows they touched; a line another till
// took since it was read, or a number of another table's line, is none.
TEST_P(LineasMesaTest, TheWritesOfOneLineTellTheRowsTheyTouched) {
  CambiosLineaMesa cambios;
  cambios.Cantidad = "4";
  struct Caso {
    const char* nombre;
    // Wraps both writes in one signature. A plain function pointer would not do, because the
    // change case captures the values to write.
    std::function<int64_t(Programa&, const std::string&)> escribe;
  };
  const Caso casos[] = {
      {"change",
       [&](Programa& q, const std::string& n) { return ModificarLineaMesa(q, "12", cambios, n); }},
      {"delete", [](Programa& q, const std::string& n) { return BorrarLineaMesa(q, "12", n); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Empties the store before each case, so that the numbers and counts come from the three new
    // lines alone. On Access each table needs its own delete; on SQL Server the first one already
    // clears both.
    inst_.Sql(inst_.EsServidor() ? "delete from mesas" : "delete from [12]");
    inst_.Sql(inst_.EsServidor() ? "delete from mesas" : "delete from [15]");
    TresLineas();
    EXPECT_EQ(c.escribe(p(), l1_), 1);
    // A number that no line has is not an error here, just zero rows; turning that into an error
    // is left to the caller.
    EXPECT_EQ(c.escribe(p(), "999999"), 0);
    // On SQL Server the numbers are shared: table 15's is no line of 12.
    if (inst_.EsServidor()) {
      EXPECT_EQ(c.escribe(p(), otra_), 0);
    }
    // Quantity 1.5 is the inserted value, so neither the other table nor the second line was
    // written.
    EXPECT_EQ(Columna("15", otra_, "Cantidad"), Variant(1.5));
    EXPECT_EQ(Columna("12", l2_, "Cantidad"), Variant(1.5));
  }
  // The line the delete took is no longer there to touch.
  EXPECT_EQ(BorrarLineaMesa(p(), "12", l1_), 0);
  // Rests on the delete being the last case: it took the first line, and only the second remains.
  EXPECT_EQ(inst_.CuentaLineas("12"), 1);
}

TEST_P(LineasMesaTest, ALineThatMustBeThereRaisesAsAMissingRecordWhenTheWriteTouchedNone) {
  // One touched row passes silently. Zero rows raise the same error number as a missing record,
  // with the line and the table named in the text.
  EXPECT_NO_THROW(ExigeLineaTocada(1, "12", "7"));
  try {
    ExigeLineaTocada(0, "12", "7");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kNoCurrentRecord);
    EXPECT_STREQ(e.what(), "La linea 7 ya no esta en la mesa 12");
  }
}

TEST_P(LineasMesaTest, MarcarLineaTipoOStopsOneLine) {
  TresLineas();
  MarcarLineaTipoO(p(), "12", l2_);
  EXPECT_EQ(Columna("12", l2_, "TipoArticulo"), Variant("O"));
  EXPECT_EQ(Columna("12", l1_, "TipoArticulo"), Variant("N"));
}

TEST_P(LineasMesaTest, MarksSetOneLineOrEveryLineOfTheTableOnly) {
  struct Caso {
    const char* columna;
    // Both functions take the table, the new flag value and a line number, where an empty number
    // means every line of the table.
    void (*marca)(Programa&, const std::string&, bool, const std::string&);
  };
  const Caso casos[] = {{"cocina", MarcarLineaCocina}, {"impreso", MarcarLineaImpresa}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.columna);
    // Adds three new lines for each column without clearing the old ones. The stored numbers now
    // point to the new lines, whose flags are still false.
    TresLineas();
    c.marca(p(), "12", true, l1_);
    EXPECT_EQ(Columna("12", l1_, c.columna), Variant(true));
    EXPECT_EQ(Columna("12", l2_, c.columna), Variant(false));
    // The first line was already marked, so the second line is the one that shows the whole table
    // was covered.
    c.marca(p(), "12", true, "");
    EXPECT_EQ(Columna("12", l2_, c.columna), Variant(true));
    EXPECT_EQ(Columna("15", otra_, c.columna), Variant(false));
    // Clearing one line must not undo the mark on its neighbour, which was set by the call for the
    // whole table.
    c.marca(p(), "12", false, l1_);
    EXPECT_EQ(Columna("12", l1_, c.columna), Variant(false));
    EXPECT_EQ(Columna("12", l2_, c.columna), Variant(true));
  }
}

TEST_P(LineasMesaTest, CambiarOperadorSetsOneLineOrTheWholeTable) {
  TresLineas();
  CambiarOperadorLineas(p(), "12", "8", l1_);
  EXPECT_EQ(Columna("12", l1_, "Operador"), Variant("8"));
  EXPECT_EQ(Columna("12", l2_, "Operador"), Variant("4"));
  // An empty line number extends the change to all lines of table 12, including the one that
  // already had its own operator, but not to table 15.
  CambiarOperadorLineas(p(), "12", "9", "");
  EXPECT_EQ(Columna("12", l1_, "Operador"), Variant("9"));
  EXPECT_EQ(Columna("12", l2_, "Operador"), Variant("9"));
  EXPECT_EQ(Columna("15", otra_, "Operador"), Variant("4"));
}

TEST_P(LineasMesaTest, CambiarOperadorRefusesACodeThatIsNoNumber) {
  TresLineas();
  try {
    // Pasted into the statement, this code would set the operator to 8 and the kitchen flag as
    // well, which is why both columns are checked afterwards.
    CambiarOperadorLineas(p(), "12", "8, cocina = 1", "");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kTypeMismatch);
  }
  EXPECT_EQ(Columna("12", l1_, "Operador"), Variant("4"));
  EXPECT_EQ(Columna("12", l1_, "cocina"), Variant(false));
}

TEST_P(LineasMesaTest, DeletesTakeTheirLinesOfTheTableOnly) {
  struct Caso {
    const char* nombre;
    // Only the first case uses the line number; the others delete by a condition over the whole
    // table.
    void (*borra)(Programa&, const std::string& n1);
    // Lines of table 12 left: the first (printed), the second (type E).
    bool queda_primera;
    bool queda_segunda;
  };
  const Caso casos[] = {
      {"one line",
       [](Programa& p, const std::string& n1) { EXPECT_EQ(BorrarLineaMesa(p, "12", n1), 1); },
       false, true},
      {"not printed", [](Programa& p, const std::string&) { BorrarLineasNoImpresas(p, "12"); },
       true, false},
      {"all but type E", [](Programa& p, const std::string&) { BorrarLineasSalvoTipoE(p, "12"); },
       false, true},
      {"all", [](Programa& p, const std::string&) { BorrarLineasMesa(p, "12"); }, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // On Access this clears only table 12, so lines of table 15 pile up from case to case. That is
    // why the last check asks for at least one line there and not for exactly one.
    inst_.Sql(inst_.EsServidor() ? "delete from mesas" : "delete from [12]");
    ValoresLineaMesa impresa = InstalacionLineas::LineaEjemplo("12");
    // The first line is printed and of type N, the second is not printed and of type E. Deleting
    // the unprinted lines therefore keeps only the first, and deleting all but type E keeps only
    // the second.
    impresa.Impreso = "-1";
    const std::string n1 = inst_.Inserta(impresa);
    ValoresLineaMesa recarga = InstalacionLineas::LineaEjemplo("12");
    recarga.TipoArticulo = "E";
    const std::string n2 = inst_.Inserta(recarga);
    inst_.Inserta(InstalacionLineas::LineaEjemplo("15"));
    c.borra(p(), n1);
    platform::Recordset rs = inst_.Lineas("12");
    bool primera = false, segunda = false;
    for (; !rs.Eof(); rs.MoveNext()) {
      // Looks for both numbers among the remaining rows, so the check does not depend on their
      // order.
      primera = primera || rs["nlinea"].AsText() == n1;
      segunda = segunda || rs["nlinea"].AsText() == n2;
    }
    EXPECT_EQ(primera, c.queda_primera);
    EXPECT_EQ(segunda, c.queda_segunda);
    EXPECT_GE(inst_.CuentaLineas("15"), 1);
  }
}

TEST_P(LineasMesaTest, ALineNumberThatIsNoNumberDeletesNothing) {
  TresLineas();
  // The empty text matters most: for the marks and the operator it means the whole table, but a
  // delete of one line must refuse it. "1.5" is refused as well, since a line number is whole.
  for (const char* n : {"0 or 1=1", "", "5;", "1.5"}) {
    SCOPED_TRACE(n);
    try {
      static_cast<void>(BorrarLineaMesa(p(), "12", n));
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kTypeMismatch);
    }
  }
  EXPECT_EQ(inst_.CuentaLineas("12"), 2);
}

TEST_P(LineasMesaTest, BorrarOrdenesCocinaDeletesKitchenInformationLinesOnlyWhenBothHold) {
  struct Caso {
    const char* nombre;
    bool boton_cocina;
    bool linea_i_en_memoria;
    bool borra;
  };
  const Caso casos[] = {
      {"kitchen key off", false, true, false},
      {"no type I line in memory", true, false, false},
      {"both", true, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    inst_.Sql(inst_.EsServidor() ? "delete from mesas" : "delete from [12]");
    ValoresLineaMesa info = InstalacionLineas::LineaEjemplo("12");
    info.TipoArticulo = "I";
    inst_.Inserta(info);
    inst_.Inserta(InstalacionLineas::LineaEjemplo("12"));
    inst_.Olvida();
    p().Parte<AjustesGlobalesDatos>().BotonCocina = c.boton_cocina;
    auto& mesa = p().Parte<SesionVenta>();
    mesa.HazMesaActual("12");
    // Entry 0 is the placeholder, so the line whose type decides is the one at index 1.
    mesa.LineasMesa.Carga({{}, LineaTipo(c.linea_i_en_memoria ? "I" : "N"), LineaTipo("N")});
    BorrarOrdenesCocina(p(), "12");
    // When the delete runs, one line is left out of two, because the ordinary line of type N has
    // to stay.
    EXPECT_EQ(inst_.CuentaLineas("12"), c.borra ? 1 : 2);
  }
}

TEST_P(LineasMesaTest, BorrarOrdenesCocinaLogsAFailureAndKeepsTheLines) {
  p().Parte<AjustesGlobalesDatos>().BotonCocina = true;
  ValoresLineaMesa info = InstalacionLineas::LineaEjemplo("12");
  info.TipoArticulo = "I";
  inst_.Inserta(info);
  auto& mesa = p().Parte<SesionVenta>();
  mesa.LineasMesa.Carga({{}, LineaTipo("I")});
  // Only statements that begin with "delete" fail, so other statements still work.
  inst_.FallaSi([](const std::string& sql) { return sql.find("delete") == 0; });
  // The error goes to the log and does not reach the caller, who therefore cannot tell from the
  // call that the lines are still stored.
  EXPECT_NO_THROW(BorrarOrdenesCocina(p(), "12"));
  std::vector<std::string> log = inst_.LineasLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(" Fallo BorrarOrdenesCocina  Fallo simulado"), std::string::npos) << log[0];
  EXPECT_EQ(inst_.CuentaLineas("12"), 1);
}

TEST_P(LineasMesaTest, HostileTableCodesTouchNoOtherTable) {
  TresLineas();
  // If placed between brackets as a table name, this code would close the bracket and add a second
  // delete aimed at table 12.
  const std::string codigo = "15] where 1=1; delete from [12";
  if (inst_.EsServidor()) {
    // Bound as a value: a table of that code has no lines.
    BorrarLineasMesa(p(), codigo);
  } else {
    try {
      BorrarLineasMesa(p(), codigo);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kInvalidProcedureCall);
      // On Access the message quotes the refused code in full.
      EXPECT_NE(std::string(e.what()).find("'" + codigo + "'"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(inst_.CuentaLineas("12"), 2);
  // Both tables keep their lines on either dialect, whether the code was refused or just matched
  // nothing.
  EXPECT_EQ(inst_.CuentaLineas("15"), 1);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, LineasMesaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

TEST(QuitaLineasTipoITest, RemovesTypeILinesKeepingTheOthersInOrder) {
  ProgramaPrueba prueba;
  // A reference to the session's own lines, so the checks below see what the removal did without
  // fetching them again.
  auto& lineas = prueba.p().Parte<SesionVenta>().LineasMesa;
  EXPECT_FALSE(QuitaLineasTipoI(prueba.p()));
  // Entry 0 is never a line, whatever it holds.
  lineas.Carga(
      {LineaTipo("I"), LineaTipo("N"), LineaTipo("I"), LineaTipo("E", "30"), LineaTipo("I")});
  ASSERT_TRUE(QuitaLineasTipoI(prueba.p()));
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[1].TipoArticulo, "N");
  EXPECT_EQ(lineas[2].Nlinea, "30");
  // Returns false although entry 0 is still of type I, so the result speaks only of real lines.
  EXPECT_FALSE(QuitaLineasTipoI(prueba.p()));
  EXPECT_EQ(lineas.size(), 3u);
}

}  // namespace
