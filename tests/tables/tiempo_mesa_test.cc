/*
 * Booked tables whose time is up, and lines charged by the minute, are checked here against a
 * clock the tests set themselves, once per database dialect. A test writes rows straight into the
 * store, sets the moment, then calls a table-time function or raises an event of the sales window
 * such as Timer1. It then compares the stored rows, the screen's own copy of the lines, the
 * captions and the log. The order matters: a table has to be opened after its lines are stored,
 * and the recorded statements forgotten, before a recalculation can be judged by what it wrote.
 */
#include "tables/tiempo_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "startup/servicios_apagado.h"
#include "tables/eleccion_operador_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;

// The year and month are fixed, so cases differ by day, hour and minute alone: El(16, 0, 30) is
// half an hour after the midnight that ends day 15.
DateTime El(int dia, int hora, int minuto) {
  return DateTime::FromCivil(2026, 12, dia, hora, minuto, 0);
}

// The demo restaurant with the sales window shown and in front, the clock
// at a chosen moment, and the grid's refill after a recalculation counted.
class TiempoMesaTest : public testing::TestWithParam<Dialecto> {
 protected:
  TiempoMesaTest() { Nueva(); }

  // A fresh installation, as the fixture makes it.
  void Nueva() {
    // The new installation is complete before the assignment destroys the previous one. References
    // taken from the old one through m(), p(), s() or frm() are dangling after this line.
    m_ptr_ = std::make_unique<MesaEnPantalla>(GetParam());
    recargas_ = 0;
    // The refill is replaced by a counter, so a test can tell whether a recalculation asked for
    // it, and how many times.
    p().Parte<PuertoTeclado>().cargagrid2.ReemplazaEnPrueba([this] { ++recargas_; });
    p().Nucleo().HayConexion = true;
    p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
    frm().Show();
    // This comes last, so that the test starts from a released connection whatever the steps above
    // did with it.
    ComoLaDejaLaEstacion();
  }
  // Connection1 as the print station leaves it between two cycles, the
  // state every road of the sales screen starts in; the fixture's own
  // statements open it again, so each of them leaves it so too.
  void ComoLaDejaLaEstacion() { LiberaConexion(p()); }

  MesaEnPantalla& m() { return *m_ptr_; }
  Programa& p() { return m().p(); }
  SesionVenta& s() { return m().s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  void Ahora(const DateTime& t) { m().inst().prueba().reloj().SetNow(t); }
  // True is written as 1 on the server and as -1 in the other dialect; false is 0 in both. The
  // text goes into the statement itself, not in as a parameter.
  std::string Bandera(bool valor) { return valor ? (m().inst().EsServidor() ? "1" : "-1") : "0"; }

  // Table `mesa` open since `fecha` (a day, or Null) at `hora`, booked until
  // `fin` (a time text, "SinHora" or Null), warned or not.
  void Abierta(const std::string& mesa, const Variant& fecha, const std::string& hora,
               const Variant& fin, bool avisado = false) {
    // This is an update, so the table must already have its row in DefMesas; for a number without
    // one nothing would change and the test would run on an unbooked table.
    m().Sql("UPDATE DefMesas SET MesaAbierta = " + Bandera(true) + ", Avisado = " +
                Bandera(avisado) + ", Fecha = ?, hora = ?, horaFin = ? WHERE nMesa = ?",
            {fecha, Variant(hora), fin, Variant(mesa)});
    ComoLaDejaLaEstacion();
  }
  bool Avisada(const std::string& mesa) {
    platform::Recordset rs =
        m().inst().Sql("SELECT Avisado FROM DefMesas WHERE nMesa = ?", {Variant(mesa)});
    // A Null flag counts as not warned, and is tested first so that AsBool is not asked to convert
    // it.
    return !rs["Avisado"].IsNull() && rs["Avisado"].AsBool();
  }

  // A stored timed line of the table started at `hora` ("hh:mm:ss"), at
  // `punitario` a minute, with the quantity and amount charged so far.
  std::string LineaTemporal(const std::string& mesa, const std::string& hora,
                            const std::string& punitario, const std::string& cantidad = "0",
                            const std::string& precio = "0", const std::string& tipo = "J") {
    // The example line supplies the fields not set here. Type "J" is the one charged by time; a
    // test passes "N" for a line that must stay as it is.
    ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(mesa);
    v.Hora = hora;
    v.Punitario = punitario;
    v.Cantidad = cantidad;
    v.Precio = precio;
    v.TipoArticulo = tipo;
    const std::string n = m().inst().Inserta(v);
    // Forgetting the insert keeps it out of Sentencias, where the tests look for what the
    // recalculation itself wrote.
    m().inst().Olvida();
    ComoLaDejaLaEstacion();
    return n;
  }
  // The table made current with its stored lines.
  void Actual(const std::string& mesa) {
    // Lines stored after this call are not in the screen's copy, so the callers store theirs
    // first.
    m().Abre(mesa);
    m().inst().Olvida();
  }
  // Cantidad and Precio of a stored line, "cantidad|precio".
  std::string Guardada(const std::string& mesa, const std::string& nlinea) {
    // Reads the store and not the screen's copy, so both can be compared. A line that is gone
    // gives "-", which cannot be mistaken for a line at zero, "0|0".
    platform::Recordset rs = m().inst().Lineas(mesa);
    for (; !rs.Eof(); rs.MoveNext()) {
      if (rs["Nlinea"].AsText() != nlinea) continue;
      return platform::CStr(rs["Cantidad"].AsDouble()) + "|" +
             platform::CStr(rs["Precio"].AsDouble());
    }
    return "-";
  }
  int Avisos() {
    // Counts how often the warning was shown modally since the installation was made, so a test
    // can also prove that a second tick did not show it again.
    const std::vector<std::string>& vistos = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(vistos.begin(), vistos.end(), kAvisoTiempoMesas));
  }

  std::unique_ptr<MesaEnPantalla> m_ptr_;
  int recargas_ = 0;
};

// An end time earlier than the start belongs to the next day: 23:00 to 01:00 from day 15 ends on
// day 16 at 01:00. The end minute itself already counts as up, so 20:00 to 22:00 is not up at
// 21:59 and is up at 22:00.
TEST_P(TiempoMesaTest, ABookedTableIsUpFromItsEndTimeAcrossMidnightAndNeverWithoutOne) {
  struct Caso {
    const char* nombre;
    Variant fecha;
    std::string hora;
    Variant fin;
    bool avisado;
    DateTime ahora;
    bool cumplida;
  };
  const Variant dia15(El(15, 0, 0));
  const Variant nulo;
  const Caso casos[] = {
      {"23-01 at 23:30", dia15, "23:00:00", Variant("01:00"), false, El(15, 23, 30), false},
      {"23-01 at 00:30", dia15, "23:00:00", Variant("01:00"), false, El(16, 0, 30), false},
      {"23-01 at 01:00", dia15, "23:00:00", Variant("01:00"), false, El(16, 1, 0), true},
      {"23-01 next noon", dia15, "23:00:00", Variant("01:00"), false, El(16, 12, 0), true},
      {"23-01 next evening", dia15, "23:00:00", Variant("01:00"), false, El(16, 23, 30), true},
      {"20-22 at 21:59", dia15, "20:00:00", Variant("22:00"), false, El(15, 21, 59), false},
      {"20-22 at 22:00", dia15, "20:00:00", Variant("22:00"), false, El(15, 22, 0), true},
      {"20-22 after midnight", dia15, "20:00:00", Variant("22:00"), false, El(16, 0, 30), true},
      {"20-22 no date", nulo, "20:00:00", Variant("22:00"), false, El(15, 22, 30), true},
      {"23-01 no date, 00:30", nulo, "23:00:00", Variant("01:00"), false, El(16, 0, 30), false},
      {"no booking", dia15, "20:00:00", Variant("SinHora"), false, El(16, 12, 0), false},
      {"Null booking", dia15, "20:00:00", nulo, false, El(16, 12, 0), false},
      {"already warned", dia15, "20:00:00", Variant("22:00"), true, El(15, 23, 0), false},
  };
  // Each case rewrites every booking field of table 3, the warned flag included, so the cases can
  // share one installation.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Abierta("3", caso.fecha, caso.hora, caso.fin, caso.avisado);
    Ahora(caso.ahora);
    // The answer is -1 when a table is up and 0 when none is. Asking must not mark the table, or
    // the list requested next would come back empty.
    EXPECT_EQ(ControlMesasTiempo(p()), caso.cumplida ? -1 : 0);
    EXPECT_EQ(MesasTiempoCumplido(p()),
              caso.cumplida ? std::vector<std::string>{"3"} : std::vector<std::string>{});
  }
  // "SinHora" and Null are ordinary ways of having no booking and leave no log entry, unlike a
  // time that cannot be read.
  EXPECT_TRUE(m().Log().empty());
}

// At 22:00 table 3, booked until 21:00, comes before table 4, booked until 21:30, although 4 was
// written first. Table 5 runs until 23:00 and is not listed yet.
TEST_P(TiempoMesaTest, TheUpTablesComeInEndTimeOrderAndAMarkedOneIsNotReportedAgain) {
  Abierta("4", Variant(El(15, 0, 0)), "19:00:00", Variant("21:30"));
  Abierta("3", Variant(El(15, 0, 0)), "19:00:00", Variant("21:00"));
  Abierta("5", Variant(El(15, 0, 0)), "19:00:00", Variant("23:00"));
  // A closed table with a past booking is no candidate.
  m().Sql(
      "UPDATE DefMesas SET MesaAbierta = 0, Avisado = 0, Fecha = ?, hora = '19:00:00', "
      "horaFin = '20:00' WHERE nMesa = 6",
      {Variant(El(15, 0, 0))});
  ComoLaDejaLaEstacion();
  Ahora(El(15, 22, 0));
  EXPECT_EQ(MesasTiempoCumplido(p()), (std::vector<std::string>{"3", "4"}));
  // Marking is a separate step from listing and touches only the tables it is given, so table 4
  // goes on being reported.
  MarcaMesasAvisadas(p(), {"3"});
  EXPECT_TRUE(Avisada("3"));
  EXPECT_FALSE(Avisada("4"));
  EXPECT_EQ(MesasTiempoCumplido(p()), std::vector<std::string>{"4"});
}

// One bad end time must not hide the other tables: table 3 is logged and left out, while table 4
// is still found.
TEST_P(TiempoMesaTest, ARowWhoseTimesCannotBeReadIsLoggedAndSkipped) {
  Abierta("3", Variant(El(15, 0, 0)), "19:00:00", Variant("tarde"));
  Abierta("4", Variant(El(15, 0, 0)), "19:00:00", Variant("21:00"));
  Ahora(El(15, 22, 0));
  EXPECT_EQ(MesasTiempoCumplido(p()), std::vector<std::string>{"4"});
  const std::vector<std::string> log = m().Log();
  // ASSERT ends the test here if the log is empty, since log[0] would otherwise read past its end.
  // The rfind with position 0 then checks that the entry starts with the given text.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("ControlMesasTiempo", 0), 0u) << log[0];
}

// The quantity is the number of minute boundaries crossed and the amount is that number times
// Punitario. From 22:30 to 00:10 that is 100 minutes, which at 0,5 makes 50.
TEST_P(TiempoMesaTest, ATimedLineIsChargedByTheMinutesPassedAndNeverGoesDown) {
  struct Caso {
    const char* nombre;
    std::string inicio;
    std::string punitario;
    std::string cantidad;  // stored before
    std::string precio;    // stored before
    DateTime ahora;
    std::string guardada;  // "cantidad|precio" after
  };
  // From 10:30:40 to 10:32:10 only 90 seconds pass, but two minute boundaries, so 2 are charged.
  // In the case that would go down, 45 minutes at 0,2 make 9, less than the stored 20, so the line
  // keeps 100 and 20. A stored 2,33 does rise to 2,331, because 7 times 0,333 is more.
  const Caso casos[] = {
      {"across midnight", "22:30:00", "0,5", "0", "0", El(16, 0, 10), "100|50"},
      {"minute boundary at midnight", "23:59:00", "2", "0", "0", El(16, 0, 0), "1|2"},
      {"minute boundaries, not seconds", "10:30:40", "1,25", "0", "0",
       DateTime::FromCivil(2026, 12, 15, 10, 32, 10), "2|2,5"},
      {"same minute", "10:30:00", "0,5", "0", "0", El(15, 10, 30), "0|0"},
      {"amount would go down", "10:30:00", "0,2", "100", "20", El(15, 11, 15), "100|20"},
      // The minutes are what is rounded, never the amount.
      {"a fraction of a cent a minute", "10:00:00", "0,333", "0", "0", El(15, 10, 7), "7|2,331"},
      {"an amount stored to the cent", "10:00:00", "0,333", "7", "2,33", El(15, 10, 7), "7|2,331"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A fresh installation per case, because lines left from the case before would move the timed
    // line away from position 2.
    Nueva();
    // The ordinary line goes in first and has the same start time. It shows that only the type
    // decides what is charged, and makes the timed line the second in LineasMesa, which counts
    // from 1.
    const std::string ordinaria = LineaTemporal("12", caso.inicio, "3", "1", "3", "N");
    const std::string temporal =
        LineaTemporal("12", caso.inicio, caso.punitario, caso.cantidad, caso.precio);
    Actual("12");
    Ahora(caso.ahora);
    RecalculaMesa(p());
    // A case whose expected text equals the stored one must neither write nor refill the grid; any
    // other must refill it exactly once.
    const bool cambia = caso.guardada != caso.cantidad + "|" + caso.precio;
    EXPECT_EQ(Guardada("12", temporal), caso.guardada);
    EXPECT_EQ(
        platform::CStr(s().LineasMesa[2].Cantidad) + "|" + platform::CStr(s().LineasMesa[2].Precio),
        caso.guardada);
    EXPECT_EQ(Guardada("12", ordinaria), "1|3");
    EXPECT_EQ(recargas_, cambia ? 1 : 0);
    EXPECT_EQ(m().inst().Sentencias().empty(), !cambia);
    // The same minute again writes nothing.
    m().inst().Olvida();
    // The clock has not moved, so the second run computes the same minutes and finds nothing to
    // raise.
    RecalculaMesa(p());
    EXPECT_TRUE(m().inst().Sentencias().empty());
    EXPECT_EQ(recargas_, cambia ? 1 : 0);
  }
}

// The table is loaded with two timed lines and the first is then deleted in the store, so the
// screen still holds a line that no longer exists there.
TEST_P(TiempoMesaTest, ATimedLineAnotherTillTookIsPassedOverAndTheNextIsCharged) {
  const std::string tomada = LineaTemporal("12", "10:00:00", "1");
  const std::string sigue = LineaTemporal("12", "10:00:00", "1");
  Actual("12");
  // On the server the lines are in the shared table mesas; in the other dialect table 12 has a
  // table of its own, named by its number.
  m().Sql(m().inst().EsServidor() ? "DELETE FROM mesas WHERE nlinea = ?"
                                  : "DELETE FROM [12] WHERE nlinea = ?",
          {Variant(static_cast<int64_t>(std::stoll(tomada)))});
  Ahora(El(15, 10, 20));
  RecalculaMesa(p());
  EXPECT_EQ(Guardada("12", sigue), "20|20");
  // The vanished line must not be written back: only the second remains, charged 20 minutes at 1.
  EXPECT_EQ(m().inst().CuentaLineas("12"), 1);
  EXPECT_EQ(platform::CStr(s().LineasMesa[1].Precio), "0") << "the screen's copy as it was";
  EXPECT_EQ(platform::CStr(s().LineasMesa[2].Precio), "20");
  EXPECT_EQ(recargas_, 1);
  EXPECT_EQ(m().Log(), std::vector<std::string>{});
}

// The lines are charged in order, so the first is already stored with its 20 minutes when the
// second fails. That charge stays, but the refill comes after the loop and is not reached.
TEST_P(TiempoMesaTest, AnUnreadableTimedLineEndsTheRecalculationWithoutRefillingTheGrid) {
  const std::string primera = LineaTemporal("12", "10:00:00", "1");
  LineaTemporal("12", "10:00:00", "1");
  Actual("12");
  // The screen's line deliberately holds a time the store could not keep.
  s().LineasMesa.Cambia(2, [](LineaPedido& l) { l.FechaHora = "15/12/2026-sin hora"; });
  Ahora(El(15, 10, 20));
  RecalculaMesa(p());
  EXPECT_EQ(Guardada("12", primera), "20|20");
  EXPECT_EQ(recargas_, 0);
  const std::vector<std::string> log = m().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("error recalcula mesa ", 0), 0u) << log[0];
}

// The sales window in front gets the whole tick, the operator chooser only the clock, and another
// form nothing. Form names are compared without regard to case.
TEST_P(TiempoMesaTest, TheTickActsByTheFormInFront) {
  struct Caso {
    const char* nombre;
    const char* delante;  // nullptr: the sales window
    bool conexion;
    std::string reloj;
    std::string tiempo;
    int32_t ticks;
  };
  const Caso casos[] = {
      {"sales window", nullptr, true, "00:10", "01:40", 1},
      {"operator chooser", "FrmCamarero", true, "00:10", "--", 0},
      {"operator chooser, other case", "FRMCAMARERO", true, "00:10", "--", 0},
      {"another form", "FrmOtra", true, "--", "--", 0},
      // The clock needs no connection; the rest of the tick does.
      {"no connection", nullptr, false, "00:10", "--", 0},
      {"no connection, operator chooser", "FrmCamarero", false, "00:10", "--", 0},
      {"no connection, another form", "FrmOtra", false, "--", "--", 0},
  };
  // Opened at 22:30 and seen at 00:10 the next day, the table shows 01:40, so the elapsed time has
  // to be counted across midnight.
  s().CargaApertura(Variant("22:30").AsDateTime(), s().FechaAperturaMesa());
  Ahora(El(16, 0, 10));
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    p().Nucleo().HayConexion = caso.conexion;
    // The "--" marks a caption the tick did not touch; without it a value from the case before
    // could pass for a new one.
    frm().lblclock.SetCaption("--");
    frm().LblTiempoMesa.SetCaption("--");
    s().ReiniciaCiclosTimer1();
    p().Pantalla().Activate(frm());
    std::optional<DialogoPrueba> delante;
    if (caso.delante) delante.emplace(p(), caso.delante).Show();
    frm().Timer1.Timer.Raise();
    EXPECT_EQ(frm().lblclock.Caption(), caso.reloj);
    EXPECT_EQ(frm().LblTiempoMesa.Caption(), caso.tiempo);
    EXPECT_EQ(s().ContadorCiclosTimer1(), caso.ticks);
    // The form is unloaded so that it is not still in front when the next case begins.
    if (delante) delante->Unload();
  }
}

// The order inside the tick is what counts: clear the old message, stop the timer, mark the table,
// show the warning, and only then open the table it names.
TEST_P(TiempoMesaTest, TheWarningStopsTheTimerMarksTheTableAndOpensTheOneItNames) {
  p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = true;
  Abierta("12", Variant(El(15, 0, 0)), "20:00:00", Variant("22:00"));
  Ahora(El(15, 22, 5));
  // Switched off beforehand, so that finding it on at the end proves that opening the table
  // started it.
  frm().TmrTarifa.SetEnabled(false);
  p().Nucleo().TextoMensaje = "antiguo";
  std::string al_mostrar;
  // The script runs while the warning is being shown. It records the state at that moment and then
  // answers with table 12, as a choice in the dialog would.
  GuionDialogo(p(), kAvisoTiempoMesas, [&] {
    al_mostrar = p().Nucleo().TextoMensaje + "|" + std::to_string(frm().Timer1.Interval()) + "|" +
                 (frm().Timer1.Running() ? "on" : "off") + "|" + (Avisada("12") ? "avisada" : "-");
    p().Nucleo().TextoMensaje = "12";
  });
  frm().Timer1.Timer.Raise();
  // The empty first field shows that "antiguo" was cleared. Interval 0 and a stopped timer mean no
  // further tick can come in while the warning is open.
  EXPECT_EQ(al_mostrar, "|0|off|avisada");
  EXPECT_EQ(frm().Timer1.Interval(), FrmVentasTactilSuper::kIntervaloTimer1);
  EXPECT_TRUE(frm().Timer1.Running());
  EXPECT_EQ(s().MesaCambio(), "12");
  EXPECT_EQ(s().MesaActual(), "12");
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
  // Warned, it is not brought up again.
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(Avisos(), 1);
}

// The warning closes without an answer. The "5" left in TextoMensaje beforehand must not be taken
// for one, so table 14 stays current and nothing is opened.
TEST_P(TiempoMesaTest, AWarningThatNamesNoTableChangesNothing) {
  p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = true;
  Abierta("3", Variant(El(15, 0, 0)), "20:00:00", Variant("22:00"));
  Ahora(El(15, 22, 5));
  m().inst().CreaTablaLineas("14");
  m().Abre("14");
  frm().TmrTarifa.SetEnabled(false);
  p().Nucleo().TextoMensaje = "5";
  GuionDialogo(p(), kAvisoTiempoMesas, [] {});
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(Avisos(), 1);
  EXPECT_EQ(s().MesaActual(), "14");
  EXPECT_EQ(s().MesaCambio(), "");
  EXPECT_FALSE(frm().TmrTarifa.Enabled());
  EXPECT_TRUE(frm().Timer1.Running());
}

// No script is set for the warning here, so showing it fails. The table was marked before the
// attempt, which is why the second tick does not try again and the log holds a single entry.
TEST_P(TiempoMesaTest, AnAbsentWarningIsLoggedOnceAndTheTimerRunsOn) {
  p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = true;
  Abierta("3", Variant(El(15, 0, 0)), "20:00:00", Variant("22:00"));
  Ahora(El(15, 22, 5));
  m().inst().CreaTablaLineas("14");
  m().Abre("14");
  frm().Timer1.Timer.Raise();
  frm().Timer1.Timer.Raise();
  EXPECT_TRUE(Avisada("3"));
  EXPECT_EQ(s().MesaActual(), "14");
  EXPECT_EQ(frm().Timer1.Interval(), FrmVentasTactilSuper::kIntervaloTimer1);
  EXPECT_TRUE(frm().Timer1.Running());
  const std::vector<std::string> log = m().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Error Timer1 FrmAvisoTiempoMesas"), std::string::npos) << log[0];
}

// Table 12 is five minutes past its end, but with ArticulosTemporal off it is neither warned about
// nor marked. The recalculation depends on a different switch, ControlTiempoMesas.
TEST_P(TiempoMesaTest, WithoutTimedArticlesNoWarningButTheTimedLinesAreRecalculated) {
  p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = false;
  Abierta("12", Variant(El(15, 0, 0)), "20:00:00", Variant("22:00"));
  const std::string linea = LineaTemporal("12", "21:00:00", "0,5");
  Actual("12");
  Ahora(El(15, 22, 5));
  GuionDialogo(p(), kAvisoTiempoMesas, [] {});
  // Off has to come first: once charged, the line would keep its amount and could not show 0|0.
  // With the switch on, 21:00 to 22:05 makes 65 minutes, at 0,5 a total of 32,5.
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control);
    p().Parte<InterruptoresServicios>().ControlTiempoMesas = control;
    frm().Timer1.Timer.Raise();
    EXPECT_EQ(Guardada("12", linea), control ? "65|32,5" : "0|0");
  }
  EXPECT_EQ(Avisos(), 0);
  EXPECT_FALSE(Avisada("12"));
}

TEST_P(TiempoMesaTest, TheCameraQueueIsKeptFromTheEleventhTickAndPurgedAtTheHundredAndFirst) {
  // Sent, waiting, and too old: one of each, and one of the day before
  // yesterday.
  Ahora(El(15, 10, 30));
  const auto evento = [this](const DateTime& cuando, bool enviado) {
    m().Sql(
        "INSERT INTO EventosCamaras (FechaHora, Codigo, Texto, Enviado, Fallido) "
        "VALUES (?, 22, 'x', " +
            Bandera(enviado) + ", 0)",
        {Variant(cuando)});
  };
  evento(El(15, 10, 28), false);
  evento(El(15, 10, 30), false);
  evento(El(15, 10, 0), true);
  evento(El(13, 23, 0), true);
  const auto fallidos = [this] {
    return m().Valor("SELECT COUNT(*) FROM EventosCamaras WHERE Fallido <> 0");
  };
  const auto todos = [this] { return m().Valor("SELECT COUNT(*) FROM EventosCamaras"); };
  p().Parte<InterruptoresServicios>().CamarasActivas = true;
  s().ReiniciaCiclosTimer1();
  // Nine counts made directly and one real tick bring the counter to ten, where the queue is still
  // untouched. The next tick is the eleventh and marks the unsent event of 10:28 as failed, while
  // the one of 10:30 may still wait.
  for (int32_t i = 0; i < 9; ++i) s().CuentaCicloTimer1();
  ComoLaDejaLaEstacion();
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(fallidos(), "0");
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(s().ContadorCiclosTimer1(), 11);
  EXPECT_EQ(fallidos(), "1");
  EXPECT_EQ(todos(), "4");
  s().ReiniciaCiclosTimer1();
  // The tick after these hundred counts is number 101: it purges the queue and sets the counter
  // back to 0. Only the event of day 13 goes; the sent one of the same day stays.
  for (int32_t i = 0; i < 100; ++i) s().CuentaCicloTimer1();
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(s().ContadorCiclosTimer1(), 0);
  EXPECT_EQ(todos(), "3");
  // Off, the queue is left alone.
  p().Parte<InterruptoresServicios>().CamarasActivas = false;
  // By now the three remaining events are over 49 hours old, more than the 35 and a half hours at
  // which one was purged above, so only the switch can be keeping them.
  Ahora(El(17, 12, 0));
  s().ReiniciaCiclosTimer1();
  for (int32_t i = 0; i < 100; ++i) s().CuentaCicloTimer1();
  frm().Timer1.Timer.Raise();
  EXPECT_EQ(fallidos(), "1");
  EXPECT_EQ(todos(), "3");
  EXPECT_TRUE(m().Log().empty());
}

// A press with an operator code read goes to the operator choice and does not tick. The code
// serves for one press, so the second one updates the clock and leaves the count at 1.
TEST_P(TiempoMesaTest, TheTimeKeyTicksAtOnceUnlessTheOperatorKeyWasRead) {
  int operador = 0;
  AnotaEleccionOperador(p(), [&operador] { ++operador; });
  Ahora(El(15, 18, 45));
  frm().lblclock.SetCaption("--");
  p().Parte<AjustesDispositivos>().LlaveDallas = true;
  p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  frm().LblTiempoMesa.Click.Raise();
  EXPECT_EQ(operador, 1);
  EXPECT_EQ(frm().lblclock.Caption(), "--");
  frm().LblTiempoMesa.Click.Raise();
  EXPECT_EQ(operador, 1);
  EXPECT_EQ(frm().lblclock.Caption(), "18:45");
}

// An operator check that succeeds ends the press, but one that throws must not: the error is
// logged, does not leave the click handler, and the clock is still updated.
TEST_P(TiempoMesaTest, AFailingOperatorCheckIsLoggedAndTheTimeKeyTicksAllTheSame) {
  p().Parte<PuertoMesas>().CmdOperador.ReemplazaEnPrueba(
      [] { throw platform::Error(platform::kTypeMismatch, "No coinciden los tipos"); });
  Ahora(El(15, 18, 45));
  frm().lblclock.SetCaption("--");
  p().Parte<AjustesDispositivos>().LlaveDallas = true;
  p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  EXPECT_NO_THROW(frm().LblTiempoMesa.Click.Raise());
  EXPECT_EQ(frm().lblclock.Caption(), "18:45");
  const std::vector<std::string> log = m().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("lbltiempomesa_click", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("No coinciden los tipos"), std::string::npos) << log[0];
}

TEST_P(TiempoMesaTest, TheTimerTicksEveryThirtySeconds) {
  Ahora(El(15, 18, 45));
  frm().lblclock.SetCaption("--");
  EXPECT_EQ(frm().Timer1.Interval(), 30000);
  // One second short of the interval nothing may have happened yet; the remaining 1000 ms complete
  // the 30000 and bring the first tick.
  p().Bucle().RunFor(29000);
  EXPECT_EQ(frm().lblclock.Caption(), "--");
  p().Bucle().RunFor(1000);
  EXPECT_EQ(frm().lblclock.Caption(), "18:45");
}

// GetParam passes the dialect to MesaEnPantalla, so each test above runs once against each kind of
// database.
INSTANTIATE_TEST_SUITE_P(Dialectos, TiempoMesaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
