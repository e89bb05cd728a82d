// The audit rows of sensitive till actions.

#include "mainwindow/auditoria.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/screen.h"
#include "platform/variant.h"

namespace {

using platform::DateTime;
using platform::Variant;

// A till 3 run by Marta over a fresh installation; the clock says
// 15/12/2026 10:30:00.
class AuditoriaTest : public ::testing::Test {
 protected:
  AuditoriaTest() {
    CreaInstalacionPrueba(prueba_);
    // These two values come back in the Camarero and Caja columns of the rows, the till's text "3"
    // being read as the number 3.
    p().Parte<SesionVenta>().NombreDelOperador("Marta");
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
  }

  Programa& p() { return prueba_.p(); }
  // Reads the whole table without a filter, so a test that expects one row has to empty the table
  // before the call.
  platform::Recordset Filas() { return DE(p()).Connection1().Execute("SELECT * FROM Anulaciones"); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }

  ProgramaPrueba prueba_;
};

// One call of each routine with the row it leaves and its failure text.
struct Miembro {
  const char* nombre;
  std::function<void(Programa&)> graba;
  std::string descripcion;
  std::string nmesa;
  // The amount as a number, though the routines take it as Spanish text: "12,50" must be stored as
  // 12.5 and "1.234,50" as 1234.5, the point being a thousands separator.
  double pvp;
  // The start of the note the routine leaves in List1 when it can't write its row; several
  // routines share the same text.
  std::string fallo;
};

// The calls take the Programa as an argument and capture nothing, so one table serves both the
// test with a working database and the test with a closed one.
std::vector<Miembro> Miembros() {
  return {
      {"GrabaAnulaLineaDoc",
       [](Programa& p) { GrabaAnulaLineaDoc(p, "Abono parcial del T1/7", "12,50"); },
       "Abono parcial del T1/7", "*** ANULA LINEA DOC", 12.5, "Fallo al guardar Anulaciones"},
      {"GrabaAnulaDoc", [](Programa& p) { GrabaAnulaDoc(p, "Ticket T1/7", "1.234,50"); },
       "Ticket T1/7", "*** ANULA DOC", 1234.5, "Fallo al guardar Anulaciones"},
      {"GrabaIntentoAnulacion", [](Programa& p) { GrabaIntentoAnulacion(p, "T1/7"); },
       "*** Intento anulacion sin validar cajon T1/7", " ", 0, "Fallo al guardar apertura cajon"},
      {"GrabaAuditoria", [](Programa& p) { GrabaAuditoria(p, "T0000000000007", "Repite doc "); },
       "Repite doc T0000000000007", " ", 0, "Fallo al guardar apertura cajon"},
      {"GrabaAperturaCajon", [](Programa& p) { GrabaAperturaCajon(p); }, "*** Apertura cajon", " ",
       0, "Fallo al guardar apertura cajon"},
      {"GrabaDesactivaControlCajon", [](Programa& p) { GrabaDesactivaControlCajon(p); },
       "*** DESACTIVA CONTROL cajon", " ", 0, "Fallo al guardar desactiva cajon"},
      {"GrabaCierreCajon", [](Programa& p) { GrabaCierreCajon(p); }, "*** Cerrado cajon", " ", 0,
       "Fallo al guardar cerrar cajon"},
  };
}

TEST_F(AuditoriaTest, EachActionLeavesItsRowWithTheFixedColumnsOfEveryAuditRow) {
  for (const Miembro& m : Miembros()) {
    SCOPED_TRACE(m.nombre);
    // The table is emptied for each routine, so the single row counted below can only be the one
    // this call wrote.
    DE(p()).Connection1().Execute("DELETE FROM Anulaciones");
    m.graba(p());
    platform::Recordset rs = Filas();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Descripcion"], Variant(m.descripcion));
    EXPECT_EQ(rs["nMesa"], Variant(m.nmesa));
    EXPECT_EQ(rs["Pvp"].AsDouble(), m.pvp);
    EXPECT_EQ(rs["Camarero"], Variant("Marta"));
    EXPECT_EQ(rs["Cantidad"].AsDouble(), 1.0);
    // The clock's moment is split over two columns: Fecha holds the day at midnight, and Hora
    // holds 10:30:00 on 30/12/1899, the day zero of Automation dates.
    EXPECT_EQ(rs["Fecha"], Variant(DateTime::FromCivil(2026, 12, 15)));
    EXPECT_EQ(rs["Hora"], Variant(DateTime::FromCivil(1899, 12, 30, 10, 30, 0)));
    EXPECT_EQ(rs["Impreso"], Variant(true));
    EXPECT_EQ(rs["ImpresoLugar"], Variant(true));
    EXPECT_EQ(rs["LugarServicio"], Variant("000"));
    EXPECT_EQ(rs["Z"].AsInt(), 0);
    EXPECT_EQ(rs["Familia"], Variant("00"));
    EXPECT_EQ(rs["Caja"].AsInt(), 3);
  }
  // A failed write would have left a note in this list, so an empty list shows that all the calls
  // went through without one.
  EXPECT_EQ(Ventana().List1.ListCount(), 0);
}

TEST_F(AuditoriaTest, OnlyTheDocumentCancellationsCutTheirTextTo75Characters) {
  // 100 characters, the first 25 of two bytes each, so the cut counts
  // characters and not bytes.
  std::string largo;
  for (int i = 0; i < 25; ++i) largo += "ñ";
  largo += std::string(75, 'x');
  // The cut is worked out in bytes: 25 letters of two bytes plus 50 of one byte are 100 bytes,
  // which is 75 characters.
  const std::string primeros_75 = largo.substr(0, 2 * 25 + 50);
  struct Caso {
    const char* nombre;
    std::function<void()> graba;
    std::string descripcion;
  } casos[] = {
      {"GrabaAnulaDoc", [&] { GrabaAnulaDoc(p(), largo, "1"); }, primeros_75},
      {"GrabaAnulaLineaDoc", [&] { GrabaAnulaLineaDoc(p(), largo, "1"); }, primeros_75},
      {"GrabaAuditoria", [&] { GrabaAuditoria(p(), largo, "Repetir doc "); },
       "Repetir doc " + largo},
      {"GrabaIntentoAnulacion", [&] { GrabaIntentoAnulacion(p(), largo); },
       "*** Intento anulacion sin validar cajon " + largo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DE(p()).Connection1().Execute("DELETE FROM Anulaciones");
    c.graba();
    platform::Recordset rs = Filas();
    ASSERT_EQ(rs.RecordCount(), 1);
    // The two audit routines keep all 100 characters behind their prefix; GrabaAuditoria puts its
    // last argument in front of the text.
    EXPECT_EQ(rs["Descripcion"], Variant(c.descripcion));
  }
}

TEST_F(AuditoriaTest, WithTheDatabaseGoneEachActionNotesItsFailureAndTheTillGoesOn) {
  FrmVentasTactilSuper& frm = Ventana();
  DE(p()).Connection1().Close();
  const std::vector<Miembro> miembros = Miembros();
  for (const Miembro& m : miembros) {
    SCOPED_TRACE(m.nombre);
    // The pointer and TipoMensaje start at values other than the ones expected below, so the
    // asserts prove that the failure path sets them back and that they were not simply left alone.
    p().Pantalla().SetMousePointer(platform::kPointerHourglass);
    p().Nucleo().TipoMensaje = 2;
    // List1 counts from zero, so the count before the call is also the index of the note the call
    // adds.
    const int antes = frm.List1.ListCount();
    EXPECT_NO_THROW(m.graba(p()));
    ASSERT_EQ(frm.List1.ListCount(), antes + 1);
    const std::string nota = frm.List1.List(antes);
    // Finding the text at position 0 is a prefix test: the note is the fixed failure text, a
    // carriage return, and then the error's own description.
    EXPECT_EQ(nota.rfind(m.fallo + "\r", 0), 0u) << nota;
    EXPECT_GT(nota.size(), m.fallo.size() + 1) << "the error's description follows";
    EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
    EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerDefault);
  }
  DE(p()).Connection1().Open();
  // After reopening, the table is still empty: the failed rows were neither written nor kept back
  // for later.
  EXPECT_EQ(Filas().RecordCount(), 0);
}

}  // namespace
