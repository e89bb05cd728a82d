/*
 * Checks the in-memory caches of operators and tables: how a load fills them from the database,
 * and what the lookups answer for numbers they lack. Both caches are arrays indexed by code or
 * table number, so gaps hold a vacant record and the size is the highest number plus one. Lookups
 * see only the last load, so rows inserted later stay unnoticed until the next one, except that
 * the operator lookup queries the database for codes outside its cache. A load that fails leaves
 * the previous cache standing. The tests watch the statement log to tell cache answers from
 * queries.
 */
#include "salesrules/mesas_camareros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "masterdata/maestros_prueba.h"
#include "platform/database_errors.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// "Codigo|Nombre|Foto|Activo|Reparto|CodigoBarras|CodigoBarras2".
std::string Texto(const RegistroCamarero& r) {
  // Flags become a letter or "-", so one text comparison covers the whole record and a failure
  // shows which field differs.
  return r.Codigo + "|" + r.Nombre + "|" + r.Foto + "|" + (r.Activo ? "A" : "-") + "|" +
         (r.Reparto ? "R" : "-") + "|" + r.CodigoBarras + "|" + r.CodigoBarras2;
}

// "NMesa|Descripcion|IvaIncluido|NombreLugar|Lugar|DigitosDescripcion".
std::string Texto(const RegistroMesa& r) {
  return r.NMesa + "|" + r.Descripcion + "|" + (r.IvaIncluido ? "I" : "-") + "|" + r.NombreLugar +
         "|" + r.Lugar + "|" + r.DigitosDescripcion;
}

template <class T>
std::vector<std::string> Textos(const std::vector<T>& tabla) {
  std::vector<std::string> r;
  // The element type selects which of the two Texto functions is called.
  for (const T& e : tabla) r.push_back(Texto(e));
  return r;
}

// The cache stores NOFOTO for a vacant code, but the lookup returns "SINFOTO" for it, so the two
// texts are not interchangeable.
const char kVacante[] = "|...|NOFOTO|-|-||";
const char kMesaVacante[] = "|Mesa Borrada|-||XXX|";

// Operator and table caches on the installation's main database, in the
// dialect of the test's parameter (true: the embedded SQL Server, false: a
// Jet file).
class CachesTest : public ::testing::TestWithParam<bool> {
 protected:
  CachesTest() : base_(GetParam()) {}

  Programa& p() { return base_.p(); }
  CamarerosMemoria& Camareros() { return p().Parte<CamarerosMemoria>(); }
  // Returns a reference to the live cache, so a later load changes what it shows; a test that
  // needs the old content has to copy it.
  std::vector<RegistroMesa>& Mesas() { return p().Parte<MesasMemoria>().MesasPorNumero; }

  // By default an operator is active and has Null for the card code, photo and commission, which
  // makes the load's replacement texts show up unless a test passes real values.
  void AnadeOperador(const std::string& codigo, const Variant& nombre,
                     const Variant& codigo_barras = Variant::Null(),
                     const Variant& foto = Variant::Null(), const Variant& activo = true,
                     const Variant& comision = Variant::Null()) {
    base_.Ejecuta(
        "INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {codigo, nombre, foto, activo, codigo_barras, false, comision});
  }
  void AnadeLugar(const std::string& codigo, const std::string& nombre, bool iva_incluido) {
    base_.Ejecuta("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES (?, ?, ?)",
                  {codigo, nombre, iva_incluido});
  }
  // The default hour is a valid one, so the load has nothing to repair unless a test asks for it.
  void AnadeMesa(int numero, const Variant& descripcion, const std::string& lugar,
                 const Variant& hora = "13:00") {
    base_.Ejecuta("INSERT INTO DefMesas (nMesa, Descripcion, Lugar, hora) VALUES (?, ?, ?, ?)",
                  {numero, descripcion, lugar, hora});
  }
  // Terraza (T, prices without VAT) holds tables 1 and 4, Salon (S, with
  // VAT) table 7; table 9 names a place that does not exist.
  void AnadeMesasDeEjemplo() {
    AnadeLugar("T", "Terraza", false);
    AnadeLugar("S", "Salon", true);
    // Numbers are inserted out of order, so the cache positions cannot come from the order of
    // insertion.
    AnadeMesa(4, "Mesa 4", "T");
    AnadeMesa(1, "Mesa 1", "T");
    AnadeMesa(7, "Barra", "S");
    AnadeMesa(9, "Mesa 9", "ZZ");
  }

  BaseMaestros base_;
};

TEST_P(CachesTest, EmptyTablesLeaveOneVacantEntryInEachCache) {
  CargaCamareros(p());
  CargaMesas(p());
  // Entry 0 is present even with no rows; real operators start at 1.
  EXPECT_EQ(Camareros().ListaCamareros.size(), 1u);
  EXPECT_EQ(Textos(Camareros().CamarerosPorCodigo), (std::vector<std::string>{kVacante}));
  EXPECT_EQ(Textos(Mesas()), (std::vector<std::string>{kMesaVacante}));
  // Discards the statements of the two loads, so the empty log checked below speaks for the lookup
  // alone.
  base_.Sentencias();
  const RegistroNombre r = DameNombreFotoCamarero(p(), "0");
  EXPECT_EQ(r.Detalle, "SINFOTO");
  EXPECT_EQ(r.Nombre, "...");
  EXPECT_TRUE(base_.Sentencias().empty());
  EXPECT_EQ(DameTextoMesaLugar(p(), "0"), "Mesa Borrada");
  EXPECT_EQ(DameLugarMesa(p(), "0"), "Lugar Borrado");
}

TEST_P(CachesTest, OperatorsAreListedInQueryOrderAndCachedByCode) {
  AnadeOperador("5", "Ana", "55", "c:\\fotos\\ana.jpg");
  AnadeOperador("1", "Luis", "11");
  AnadeOperador("2", Variant::Null(), Variant::Null(), Variant::Null(), /*activo=*/false);

  // Entry 0 of the list is a default record, whereas gaps in the cache by code are filled with the
  // vacant one.
  const std::string vacio = Texto(RegistroCamarero{});
  const std::string luis = "1|Luis|SINFOTO|A|-|11|";
  // A Null name becomes "Sin Nombre" and a Null card column becomes "0" in both card fields. With
  // an ordinary card code the second field stays empty.
  const std::string sin_nombre = "2|Sin Nombre|SINFOTO|-|-|0|0";
  const std::string ana = "5|Ana|c:\\fotos\\ana.jpg|A|-|55|";
  // Codes 1, 2 and 5 give six entries, with 0, 3 and 4 vacant.
  const std::vector<std::string> cache = {kVacante, luis, sin_nombre, kVacante, kVacante, ana};

  CargaCamareros(p());
  EXPECT_EQ(Textos(Camareros().ListaCamareros),
            (std::vector<std::string>{vacio, luis, sin_nombre, ana}));
  EXPECT_EQ(Textos(Camareros().CamarerosPorCodigo), cache);

  // By name, the Null name first; the cache is the same.
  p().Parte<AjustesGlobalesDatos>().OrdernaOperadores = true;
  CargaCamareros(p());
  EXPECT_EQ(Textos(Camareros().ListaCamareros),
            (std::vector<std::string>{vacio, sin_nombre, ana, luis}));
  EXPECT_EQ(Textos(Camareros().CamarerosPorCodigo), cache);
}

TEST_P(CachesTest, CardCodesAreSplitAtTheFirstStar) {
  struct Caso {
    const char* codigo;
    Variant columna;
    const char* primera;
    const char* segunda;
  };
  // Everything after the first star is the second code, further stars included, so "12*34*56"
  // gives "12" and "34*56". A second part of "0" is stored as empty, and a Null column gives "0"
  // twice.
  const Caso casos[] = {
      {"1", "1234*5678", "1234", "5678"},
      {"2", "1234*0", "1234", ""},
      {"3", "1234", "1234", ""},
      {"4", "*77", "", "77"},
      {"5", Variant::Null(), "0", "0"},
      {"6", "12*34*56", "12", "34*56"},
      {"7", "123456789*", "123456789", ""},
  };
  for (const Caso& c : casos) AnadeOperador(c.codigo, "X", c.columna);
  CargaCamareros(p());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const RegistroCamarero& r = Camareros().CamarerosPorCodigo[std::stoi(c.codigo)];
    EXPECT_EQ(r.CodigoBarras, c.primera);
    EXPECT_EQ(r.CodigoBarras2, c.segunda);
  }
  // The longest first code is "123456789", with 9 characters; the star that follows it in the
  // column is not counted.
  EXPECT_EQ(Camareros().LongitudCodigoOperador, 9);
}

TEST_P(CachesTest, EveryLoadWorksOutCommissionsAndCardLengthAnew) {
  // Neither a commission of 0 nor a Null one turns commission printing on.
  AnadeOperador("1", "Luis", "1234", Variant::Null(), true, 0.0);
  AnadeOperador("2", "Ana", "12", Variant::Null(), true, Variant::Null());
  Camareros().ImprimeComisiones = true;  // as the global parameter may have left it
  CargaCamareros(p());
  EXPECT_FALSE(Camareros().ImprimeComisiones);
  // The length comes from "1234", the longer of the two card codes.
  EXPECT_EQ(Camareros().LongitudCodigoOperador, 4);

  // Removing operator 1 and shortening the other card to "7" must bring the length down from 4 to
  // 1, which fails if a load only ever raises the stored value. The 2.5 turns commission printing
  // on.
  base_.Ejecuta("UPDATE Operadores SET Comision = 2.5, CodigoBarras = '7' WHERE Codigo = '2'");
  base_.Ejecuta("DELETE FROM Operadores WHERE Codigo = '1'");
  CargaCamareros(p());
  EXPECT_TRUE(Camareros().ImprimeComisiones);
  EXPECT_EQ(Camareros().LongitudCodigoOperador, 1);
  EXPECT_EQ(Textos(Camareros().CamarerosPorCodigo),
            (std::vector<std::string>{kVacante, kVacante, "2|Ana|SINFOTO|A|-|7|"}));
}

TEST_P(CachesTest, NameAndPhotoComeFromTheCacheAndAQueryOnlyOutsideIt) {
  AnadeOperador("1", "Luis", Variant::Null(), "luis.jpg");
  AnadeOperador("5", "Ana");
  CargaCamareros(p());
  // Inserted after the load, so code 9 lies beyond the cache, whose last entry is 5.
  AnadeOperador("9", "Eva", Variant::Null(), "eva.jpg");
  base_.Sentencias();

  struct Caso {
    const char* codigo;
    const char* foto;
    const char* nombre;
    bool consulta;
  };
  // Code 3 lies within the cache but is vacant, and that is answered without a query. A code that
  // is no number, is negative or lies past the end costs one query, and when that finds no row the
  // answer is the same pair of placeholder texts.
  const Caso casos[] = {
      {"1", "luis.jpg", "Luis", false},
      {"5", "SINFOTO", "Ana", false},
      {"3", "SINFOTO", "...", false},
      {"0", "SINFOTO", "...", false},
      {"9", "eva.jpg", "Eva", true},
      {"abc", "SINFOTO", "...", true},
      {"", "SINFOTO", "...", true},
      {"-1", "SINFOTO", "...", true},
      // Read as numbers, as the cache was filled.
      {"05", "SINFOTO", "Ana", false},
      {" 1", "luis.jpg", "Luis", false},
      {"1000000000", "SINFOTO", "...", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const RegistroNombre r = DameNombreFotoCamarero(p(), c.codigo);
    EXPECT_EQ(r.Detalle, c.foto);
    EXPECT_EQ(r.Nombre, c.nombre);
    // Reading the log empties it, so each pass counts the statements of its own lookup.
    EXPECT_EQ(base_.Sentencias().size(), c.consulta ? 1u : 0u);
  }
}

TEST_P(CachesTest, NameLookupBeforeAnyLoadQueriesAndANullNameReachesTheCaller) {
  AnadeOperador("1", "Luis");
  AnadeOperador("2", Variant::Null());
  EXPECT_EQ(DameNombreFotoCamarero(p(), "1").Nombre, "Luis");
  // The query path does not replace a Null name, unlike the load, which stores "Sin Nombre".
  try {
    DameNombreFotoCamarero(p(), "2");
    ADD_FAILURE() << "a Null name must reach the caller";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
  base_.FallaSi([](const std::string& sql) { return sql.find("Operadores") != sql.npos; });
  // A database failure is passed on as well, not turned into the placeholder texts.
  EXPECT_EQ(ErrorDe([&] { DameNombreFotoCamarero(p(), "1"); }), platform::kEFail);
}

TEST_P(CachesTest, OperatorLoadStoppedByABadRowKeepsThePreviousCache) {
  AnadeOperador("1", "Luis");
  // This good load gives the cache that every failed load below must leave in place.
  CargaCamareros(p());
  struct Caso {
    const char* codigo;
    Variant activo;
    int32_t error;
  };
  // SQL Server's query already fails to order by a code that is no number.
  const int32_t no_numero = GetParam() ? platform::kConversionFailed : platform::kTypeMismatch;
  // Each row breaks the load in a different way: a code that is no number, a number too large for
  // the code and a Null in the active flag.
  const Caso casos[] = {
      {"abc", true, no_numero},
      {"40000", true, platform::kOverflow},
      {"3", Variant::Null(), platform::kInvalidUseOfNull},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    AnadeOperador(c.codigo, "Mal", Variant::Null(), Variant::Null(), c.activo);
    try {
      CargaCamareros(p());
      ADD_FAILURE() << "the load must stop";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(Textos(Camareros().CamarerosPorCodigo),
              (std::vector<std::string>{kVacante, "1|Luis|SINFOTO|A|-|0|0"}));
    // The bad row is removed so that the next case fails for its own reason.
    base_.Ejecuta("DELETE FROM Operadores WHERE Codigo = ?", {c.codigo});
  }
  // A negative code is refused only while the cache is being filled.
  AnadeOperador("-3", "Mal");
  try {
    CargaCamareros(p());
    ADD_FAILURE() << "the load must stop";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
  }
  // The new list, with entry 0, operator -3 and operator 1, is already in place when filling the
  // cache fails. The cache keeps its two entries, so after this error the list and the cache no
  // longer describe the same load.
  EXPECT_EQ(Camareros().ListaCamareros.size(), 3u);
  EXPECT_EQ(Camareros().CamarerosPorCodigo.size(), 2u);

  // A failed query still resets the two derived settings first.
  Camareros().ImprimeComisiones = true;
  Camareros().LongitudCodigoOperador = 9;
  // From here on, any statement that mentions Operadores fails, so the load cannot read a single
  // row.
  base_.FallaSi([](const std::string& sql) { return sql.find("Operadores") != sql.npos; });
  EXPECT_EQ(ErrorDe([&] { CargaCamareros(p()); }), platform::kEFail);
  EXPECT_FALSE(Camareros().ImprimeComisiones);
  // Zero and not the earlier 9: the settings are reset before the query runs, although the cache
  // itself is kept.
  EXPECT_EQ(Camareros().LongitudCodigoOperador, 0);
  EXPECT_EQ(Camareros().CamarerosPorCodigo.size(), 2u);
}

TEST_P(CachesTest, TablesAreCachedByNumberWithTheirPlace) {
  AnadeMesasDeEjemplo();
  CargaMesas(p());
  const std::string vacante = kMesaVacante;
  // Highest number 7 gives eight entries. Table 9 is absent because its place does not exist, so
  // it does not lengthen the cache either. The last field is the digits of the description, or
  // "-1" for one without digits such as "Barra".
  EXPECT_EQ(Textos(Mesas()), (std::vector<std::string>{vacante, "1|Mesa 1|-|Terraza|T|1", vacante,
                                                       vacante, "4|Mesa 4|-|Terraza|T|4", vacante,
                                                       vacante, "7|Barra|I|Salon|S|-1"}));

  // A table added elsewhere is not seen until the next load, which
  // replaces the cache whole.
  AnadeMesa(12, "Mesa 12B", "S");
  EXPECT_EQ(Mesas().size(), 8u);
  base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 7");
  CargaMesas(p());
  // Stops the test here if the size is wrong, since the next lines index entries 7 and 12
  // directly.
  ASSERT_EQ(Mesas().size(), 13u);
  EXPECT_EQ(Texto(Mesas()[7]), vacante);
  EXPECT_EQ(Texto(Mesas()[12]), "12|Mesa 12B|I|Salon|S|12");
}

TEST_P(CachesTest, TableLookupsGiveAPlaceholderForWhatTheCacheLacks) {
  AnadeMesasDeEjemplo();
  // A real table of an existing place, whose description happens to equal the placeholder text.
  AnadeMesa(3, "Mesa Borrada", "S");
  struct Caso {
    const char* mesa;
    const char* texto_lugar;
    const char* descripcion;
    const char* lugar;
  };
  // Before any load the cache is empty, and even a table that exists in the database gets the
  // placeholders instead of an error.
  const Caso sin_cargar[] = {{"4", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"}};
  const Caso casos[] = {
      {"4", "Mesa 4 en Terraza", "Mesa 4", "Terraza"},
      {"7", "Barra en Salon", "Barra", "Salon"},
      {"2", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      // A table so named reads as a vacant number.
      {"3", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      // Its place does not exist: not loaded.
      {"9", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      {"99", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      {"-1", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      {"abc", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
      {"", "Mesa Borrada", "Mesa Borrada", "Lugar Borrado"},
  };
  auto comprueba = [&](const Caso& c) {
    SCOPED_TRACE(c.mesa);
    EXPECT_EQ(DameTextoMesaLugar(p(), c.mesa), c.texto_lugar);
    // For these inputs both functions must give the same text.
    EXPECT_EQ(DameTextoMesaEnLugar(p(), c.mesa), c.texto_lugar);
    EXPECT_EQ(DameDescripcionMesa(p(), c.mesa), c.descripcion);
    EXPECT_EQ(DameLugarMesa(p(), c.mesa), c.lugar);
  };
  for (const Caso& c : sin_cargar) comprueba(c);
  CargaMesas(p());
  base_.Sentencias();
  for (const Caso& c : casos) comprueba(c);
  // Table lookups send no statement even for numbers outside the cache, unlike the operator
  // lookup.
  EXPECT_TRUE(base_.Sentencias().empty());
}

TEST_P(CachesTest, TableWithoutHourGetsZeroHourStored) {
  AnadeLugar("T", "Terraza", false);
  // A Null hour and, for table 3, a blank one both count as missing.
  AnadeMesa(1, "Mesa 1", "T", Variant::Null());
  AnadeMesa(2, "Mesa 2", "T");
  AnadeMesa(3, "Mesa 3", "T", "  ");
  base_.Sentencias();
  CargaMesas(p());
  const std::vector<std::string> hechas = base_.Sentencias();
  // One query plus one update for each of tables 1 and 3; table 2 already has an hour and is not
  // touched.
  ASSERT_EQ(hechas.size(), 3u);
  EXPECT_EQ(hechas[1], "UPDATE Defmesas SET hora = '0:00' WHERE nmesa=?");
  EXPECT_EQ(base_.Consulta("SELECT nMesa, hora FROM DefMesas ORDER BY nMesa"),
            (Filas{{"1", "00:00:00"}, {"2", "13:00:00"}, {"3", "00:00:00"}}));
  EXPECT_EQ(Texto(Mesas()[1]), "1|Mesa 1|-|Terraza|T|1");
}

TEST_P(CachesTest, TableLoadStoppedByABadRowKeepsThePreviousCache) {
  AnadeMesasDeEjemplo();
  CargaMesas(p());
  // A copy as texts, because Mesas() refers to the live cache and would change along with it.
  const std::vector<std::string> antes = Textos(Mesas());
  struct Caso {
    const char* sql;
    int32_t error;
  };
  // The third case adds the missing place ZZ with a Null name. That makes table 9 part of the
  // result, and reading the name of its place then fails.
  const Caso casos[] = {
      {"INSERT INTO DefMesas (nMesa, Descripcion, Lugar, hora) VALUES (40000, 'Lejos', 'T', "
       "'13:00')",
       platform::kOverflow},
      {"INSERT INTO DefMesas (nMesa, Descripcion, Lugar, hora) VALUES (5, NULL, 'T', '13:00')",
       platform::kInvalidUseOfNull},
      {"INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('ZZ', NULL, 0)",
       platform::kInvalidUseOfNull},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    base_.Ejecuta(c.sql);
    try {
      CargaMesas(p());
      ADD_FAILURE() << "the load must stop";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(Textos(Mesas()), antes);
    // Both deletes run after each case, whichever row it added, so the data is back to the example
    // tables.
    base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa IN (40000, 5)");
    base_.Ejecuta("DELETE FROM LugaresServicios WHERE Codigo = 'ZZ'");
  }
  base_.FallaSi([](const std::string& sql) { return sql.find("LugaresServicios") != sql.npos; });
  EXPECT_EQ(ErrorDe([&] { CargaMesas(p()); }), platform::kEFail);
  EXPECT_EQ(Textos(Mesas()), antes);
  // Replaces the failing rule with one that matches nothing, so the next error can come only from
  // the negative number.
  base_.FallaSi([](const std::string&) { return false; });

  // A negative number is refused only while the cache is being filled.
  AnadeMesa(-2, "Mesa -2", "T");
  EXPECT_EQ(ErrorDe([&] { CargaMesas(p()); }), platform::kSubscriptOutOfRange);
  EXPECT_EQ(Mesas().size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CachesTest, ::testing::Bool(), NombreDialectoSqlServer);

TEST(SoloDigitosTest, KeepsTheDigitsInOrderOrGivesMinusOne) {
  struct Caso {
    const char* texto;
    const char* digitos;
  };
  // The result is text, so leading zeros stay in "007", and "-1" is the answer when there are no
  // digits. Signs and separators are dropped and the digits joined, so "-5,5" gives "55" and
  // "1a2b3" gives "123". The character "½" does not count as a digit.
  const Caso casos[] = {
      {"Mesa 12B", "12"}, {"Barra", "-1"}, {"", "-1"},     {"1a2b3", "123"},
      {"Mesa ½", "-1"},   {"-5,5", "55"},  {"007", "007"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(SoloDigitos(c.texto), c.digitos);
  }
}

}  // namespace
