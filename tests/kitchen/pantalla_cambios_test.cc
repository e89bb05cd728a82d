// The notices of a changed line for a kitchen screen: the line's rows of
// the kitchen-notice queue.

#include "kitchen/pantalla_cambios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/estado_nucleo.h"
#include "data/sesion_venta.h"
#include "kitchen/avisos_prueba.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

// Compared whole with the last log line, so it must match the logged text letter for letter.
constexpr char kNoEncontrado[] = "Articulo no encontrado en cocina";

// The helpers come from AvisosPrueba, which can also be built without a gtest fixture; the Access
// test at the end does so.
class PantallaCambiosTest : public ::testing::Test, public AvisosPrueba {};

// The call receives nothing but a line number, so the table and the order that narrow the search
// must come from the current table. A search by line number alone would also cancel the rows of
// table 15 and of order 200.
TEST_F(PantallaCambiosTest, CancellationRequeuesOnlyTheLinesRowsOfThisTableAndOrder) {
  Linea({.Nlinea = 40001});
  // Queued first: a row of table 15 that shares the order number and the
  // article, and the same dish on another line of this order, must not be
  // taken for the line.
  const int32_t otra_mesa = Fila({.NMesa = 15, .Nlinea = 7});
  const int32_t otra_linea = Fila({.Nlinea = 40000});
  const int32_t enviada = Fila({.Nlinea = 40001});
  // An earlier modification of the same line follows it.
  const int32_t modificada =
      Fila({.Nlinea = 40001, .Calificadores = {"POCO HECHO", "", "", "", ""}, .TipoOrden = 1});
  // The same line number of table 15 and of an older order stay as they are.
  const int32_t mesa_15_mismo_numero = Fila({.NMesa = 15, .Nlinea = 40001});
  const int32_t pedido_antiguo = Fila({.Nlinea = 40001, .NumeroPedido = 200});
  const int32_t segunda = Fila({.Nlinea = 40002});

  EnviarAnulacionPantallaCocina(p(), 40001);

  EXPECT_EQ(EstadoFila(enviada), kAnulada);
  EXPECT_EQ(EstadoFila(modificada), kAnulada);
  // Each of these rows departs from the cancelled ones in table, line or order number, so a search
  // that drops one of those conditions changes the state of at least one of them.
  for (int32_t id : {otra_mesa, otra_linea, mesa_15_mismo_numero, pedido_antiguo, segunda}) {
    EXPECT_EQ(EstadoFila(id), kYaMostrada) << id;
  }
  EXPECT_TRUE(Mensajes().empty());
}

// The line number is the right one in every case; what decides is whether the row's course and
// modifier texts agree with those of the line.
TEST_F(PantallaCambiosTest, KitchenRowIsFoundByCourseAndModifierTextsIgnoringCase) {
  struct Caso {
    const char* nombre;
    platform::Variant grupo;
    platform::Variant calificador1;
    platform::Variant calificador2;
    bool encontrada;
  };
  // The first case is the match. Letter case aside, each later one changes a single column of it:
  // the first modifier, the second modifier or the course. A null does not count as an empty text,
  // neither in the second modifier nor in the course.
  const Caso casos[] = {
      {"same texts in another case", "1", "sin SAL", "", true},
      {"modifier renamed after the send", "1", "SIN SAL Y PIMIENTA", "", false},
      {"null modifier column", "1", "SIN SAL", platform::Variant::Null(), false},
      {"a modifier the line does not have", "1", "SIN SAL", "CON HIELO", false},
      {"another course", "2", "SIN SAL", "", false},
      {"no course", platform::Variant::Null(), "SIN SAL", "", false},
  };
  Linea({.Nlinea = 5});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The queue must hold this case's row only: the matching row of the first case could otherwise
    // answer for the later ones.
    Ejecuta("DELETE FROM avisococina");
    const int32_t id = Fila({.Nlinea = 5,
                             .Grupo = c.grupo,
                             .Calificadores = {c.calificador1, c.calificador2, "", "", ""}});
    // A log line equal to the last one is not written again.
    p().Nucleo().UltimoMensajeLog.clear();
    const size_t antes = Log().size();
    EnviarAnulacionPantallaCocina(p(), 5);
    EXPECT_EQ(EstadoFila(id), c.encontrada ? kAnulada : kYaMostrada);
    const std::vector<std::string> log = Log();
    // Holds in both directions: a found row must not add the notice, and a missing one must. The
    // size is checked too because the last line may be left over from an earlier case.
    EXPECT_EQ(log.size() > antes && log.back() == kNoEncontrado, !c.encontrada);
  }
}

TEST_F(PantallaCambiosTest, CancellationOfALineNotInThisTableIsReportedAndChangesNothing) {
  Linea({.Nlinea = 5, .Mesa = "15"});
  const int32_t id = Fila({.Nlinea = 5});
  for (int32_t nlinea : {5, 99}) {
    SCOPED_TRACE(nlinea);
    p().Nucleo().UltimoMensajeLog.clear();
    const size_t log_antes = Log().size();
    const size_t mensajes_antes = Mensajes().size();
    EnviarAnulacionPantallaCocina(p(), nlinea);
    EXPECT_EQ(EstadoFila(id), kYaMostrada);
    // One log line and one entry naming the screen and the table.
    // (The main window the message list loads writes lines of its own.)
    const std::vector<std::string> log = Log();
    // Counting starts at the lines written by this round, so the second round does not count the
    // report of the first.
    EXPECT_EQ(std::count_if(log.begin() + static_cast<std::ptrdiff_t>(log_antes), log.end(),
                            [](const std::string& l) {
                              return l.rfind("EnviarAnulacionPantallaCocina ", 0) == 0;
                            }),
              1)
        << ::testing::PrintToString(log);
    const std::vector<std::string> mensajes = Mensajes();
    ASSERT_EQ(mensajes.size(), mensajes_antes + 1);
    // Only the beginning is fixed; the text after the colon is left open.
    EXPECT_EQ(mensajes.back().rfind("No se pudo enviar datos a pantalla cocina la mesa 12: ", 0),
              0u)
        << mensajes.back();
  }
}

// The stored line already has the new modifiers 2 and 3, while the queued row still has the former
// ones. The row can therefore be found only through the original line kept by the editor, and the
// new row must carry the texts of 2 and 3, POCO HECHO and CON HIELO.
TEST_F(PantallaCambiosTest, ModificationIsFoundByTheFormerModifiersAndCarriesTheNewOnes) {
  Linea({.Nlinea = 5, .Calificadores = {2, 3, 0, 0, 0}});
  Edita(5);
  // The same dish as it was sent on another line, queued first.
  const int32_t otra_linea = Fila({.Nlinea = 4});
  // Type F, take-away and the extras are not arguments of the call. They are set here to show that
  // the new row takes them over from the row it modifies.
  const int32_t enviada =
      Fila({.Nlinea = 5, .TipoArticulo = "F", .ParaLlevar = true, .ArticulosPonerExtras = "+ pan"});
  p().Parte<SesionVenta>().EligeCalificadores({2, 3, 0, 0, 0});

  // The quantity is a text with a decimal comma: "1,5" must reach the column as 1.5.
  EnviarModificacionPantallaCocina(p(), "COCINA", 5, "2", "1,5", "Ensalada grande");

  // Rows with a higher id than the sent one are those the call inserted, and there must be exactly
  // one.
  Filas f = Consulta(
      "select Nlinea, NMesa, Descripcion, Cantidad, Grupo, Lugarpreparacion, Operador, "
      "fechahora, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
      "TipoArticulo, EnviadoDesde, DescripcionMesa, DescripcionLugar, TipoOrden, "
      "NLineaActualizar, CantidadOriginal, NumeroPedido, Estado, Ultimamodificacion, "
      "Comensales, ParaLlevar, articulosponerextras, codigo, impreso from avisococina "
      "where id > " +
      std::to_string(enviada));
  ASSERT_EQ(f.size(), 1u);
  // In the order of the select. Order type 1 marks the modification, and NLineaActualizar holds
  // the id of the row it modifies, not a line number.
  const std::vector<std::string> esperada = {"5",
                                             "12",
                                             "Ensalada grande",
                                             "1.5",
                                             "2",
                                             "COCINA",
                                             "Ana",
                                             "2026-12-15 10:30:00",
                                             "POCO HECHO",
                                             "CON HIELO",
                                             "",
                                             "",
                                             "",
                                             "F",
                                             "COCINA",
                                             "Mesa 12",
                                             "TERRAZA",
                                             "1",
                                             std::to_string(enviada),
                                             "0",
                                             "340",
                                             "0",
                                             "2026-12-15 10:30:00",
                                             "3",
                                             "True",
                                             "+ pan",
                                             "ENS",
                                             "False"};
  EXPECT_EQ(f[0], esperada);
  // A modification adds a row that points to the sent one; the sent row itself keeps its state.
  EXPECT_EQ(EstadoFila(enviada), kYaMostrada);
  EXPECT_EQ(EstadoFila(otra_linea), kYaMostrada);
}

// Giving the original line modifier 2 makes the search ask for a text the queued row does not
// have. The count stays at 1 and the only trace is the log line.
TEST_F(PantallaCambiosTest, ModificationWithoutItsKitchenRowInsertsNothing) {
  Linea({.Nlinea = 5});
  Fila({.Nlinea = 5});
  Editor().LineaOriginal.Calificador1 = 2;
  EnviarModificacionPantallaCocina(p(), "COCINA", 5, "1", "2", "Ensalada");
  EXPECT_EQ(CuentaFilas(), 1);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back(), kNoEncontrado);
}

TEST_F(PantallaCambiosTest, ModificationErrorsReachTheCallerAndInsertNothing) {
  Linea({.Nlinea = 5});
  Fila({.Nlinea = 5});
  EXPECT_EQ(ErrorDe([&] { EnviarModificacionPantallaCocina(p(), "COCINA", 5, "1", "dos", "X"); }),
            platform::kTypeMismatch);
  EXPECT_EQ(ErrorDe([&] { EnviarModificacionPantallaCocina(p(), "COCINA", 99, "1", "2", "X"); }),
            platform::kNoCurrentRecord);
  EXPECT_EQ(CuentaFilas(), 1);
}

// The statements are read once before the notices and dropped, so that the loop judges only what
// the two calls ran. Each call leaves its own entry in the message list.
TEST(PantallaCambiosAccessTest, NeitherNoticeTouchesAnAccessDatabase) {
  AvisosPrueba prueba(false);
  prueba.Sentencias();
  EnviarAnulacionPantallaCocina(prueba.p(), 5);
  EnviarModificacionPantallaCocina(prueba.p(), "COCINA", 5, "1", "2", "Ensalada");
  EXPECT_EQ(prueba.Mensajes(), (std::vector<std::string>{"Opción solo habilitada por SqlServer",
                                                         "Opción solo habilitada por SqlServer"}));
  for (const std::string& sql : prueba.Sentencias()) {
    EXPECT_EQ(sql.find("avisococina"), std::string::npos) << sql;
    // Upper case makes the search independent of how the statement spells the name; it catches
    // DefMesas as well as mesas.
    EXPECT_EQ(platform::UCase(sql).find("MESAS"), std::string::npos) << sql;
  }
}

}  // namespace
