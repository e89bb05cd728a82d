// Back to the table plan: the plan key pressed as a user presses it, with
// the plans stood in for by scripted dialogs; read back from the sales
// session, the database, the window and the daily log.

#include "tables/plano_mesas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "platform/screen.h"
#include "tables/eleccion_operador_prueba.h"
#include "tables/mesa_actual.h"

namespace {

// A slot of the window's services and the name its calls are recorded by.
using RanuraVentana = std::pair<std::function<void()>*, const char*>;

// The demo restaurant on table 14 (six lines), its users loaded (1111
// administrator, 2222 advanced, 3333 operator), the window's slots
// recording their calls with the table current at that moment, TmrTarifa
// off as the transfer leaves it. The print station's cycle comes before
// every press, as it does in the running program: the key starts with
// Connection1 released.
class PlanoPrueba {
 public:
  // The recorders go in before the table is loaded, and whatever they noted during the setup is
  // cleared at the end, so llamadas holds only what the test itself causes. Each entry is a name
  // and a table, as in "Autococina 14", which lets one comparison check both the order of the
  // calls and the table current at each.
  PlanoPrueba() {
    PuertoCocina& cocina = p().Parte<PuertoCocina>();
    for (auto [slot, nombre] : {std::pair{&cocina.CmdCocina_Click, "CmdCocina_Click"},
                                std::pair{&cocina.Autococina, "Autococina"}}) {
      // The name is copied into the lambda as a string, since the slot keeps the lambda after the
      // loop variable is gone.
      slot->ReemplazaEnPrueba([this, nombre = std::string(nombre)] {
        llamadas.push_back(nombre + " " + s().MesaActual());
      });
    }
    p().Parte<PuertoAparcados>().CambiaOperadorAparcando.ReemplazaEnPrueba([this] {
      llamadas.push_back("CambiaOperadorAparcando " + s().MesaActual());
      // Reports success, so the key carries on to the chosen table after the change of operator.
      return true;
    });
    AnotaEleccionOperador(p(), [this] { llamadas.push_back("CmdOperador " + s().MesaActual()); });
    DE(p()).Ejecuta(kComandoUsuarios, {});
    CargaUsuarios(p(), DE(p()).Rs(kComandoUsuarios.Nombre));
    cambiomesa(p(), "14");
    // Off from the start, so a test that finds the timer on knows that the key switched it on.
    frm().TmrTarifa.SetEnabled(false);
    llamadas.clear();
    m.ComoLaDejaLaEstacion();
  }

  Programa& p() { return m.p(); }
  SesionVenta& s() { return m.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }

  // The plan of that name: each time it is shown it records itself with
  // the table it was given, then chooses `mesa` (Cancelado off), or, with
  // an empty `mesa`, cancels.
  void Plano(const char* nombre, const std::string& mesa) {
    // The script reads ValorIntroducido before it overwrites it: on entry it is the table handed
    // to the plan, on return the answer. Plano(kPlanoLista, "7") on table 14 therefore records
    // "FrmPlaningLista 14" and leaves "7".
    GuionDialogo(p(), nombre, [this, nombre, mesa] {
      EstadoNucleo& n = p().Nucleo();
      llamadas.push_back(std::string(nombre) + " " + n.ValorIntroducido);
      if (mesa.empty()) {
        n.Cancelado = true;
        // A cancelled plan still leaves a table number behind, so code that looked at the value
        // and not at Cancelado would move to table 9.
        n.ValorIntroducido = "9";
      } else {
        n.ValorIntroducido = mesa;
        n.Cancelado = false;
      }
    });
  }
  // The next code keypad gets the code typed and accepted; an empty code
  // leaves it with Escape.
  void TecleaClave(const std::string& codigo) {
    // This only queues the answer; the keypad opens later, during the press. It must be called
    // before Pulsa, and a keypad that never opened would leave the entry pending.
    p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& clave = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        // Key 27 is Escape. The return matters, as the form must not be used further once it has
        // been left.
        clave.txtCantidad.PressKey(27);
        return;
      }
      clave.txtCantidad.SetText(codigo);
      clave.MarcaOperadorTarjetas();
      // A code the keypad refuses stays on it: the person gives up.
      if (clave.HasWindow()) clave.txtCantidad.PressKey(27);
    });
  }
  // Raises the button's own Click event, so the handler is reached by the same wiring as in the
  // window. The station's cycle is repeated here because a test may have used the connection since
  // the last press.
  void Pulsa() {
    m.ComoLaDejaLaEstacion();
    frm().CmdPlaning.Click.Raise();
  }
  // Reads the flag from the database and not from the session, so it shows what was really stored,
  // even in the middle of a press.
  bool Abierta(const std::string& mesa) {
    return platform::Variant(m.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?", {mesa}))
        .AsBool();
  }
  bool Modificada(const std::string& mesa) {
    return platform::Variant(m.Valor("SELECT Modificado FROM DefMesas WHERE nMesa = ?", {mesa}))
        .AsBool();
  }

  MesaEnPantalla m;
  std::vector<std::string> llamadas;
};

TEST(PlanoMesasTest, AChosenTableBecomesCurrentOnThePlanTheSettingsName) {
  struct Caso {
    const char* nombre;
    bool numero;
    bool grafico;
    const char* plano;
  };
  // PlaningNumero wins over PlaningGrafico when both are on, and the list is what remains when
  // neither is.
  const Caso casos[] = {
      {"by number", true, false, kPlanoNumero},
      {"by number before graphic", true, true, kPlanoNumero},
      {"graphic", false, true, kPlanoGrafico},
      {"list", false, false, kPlanoLista},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PlanoPrueba t;
    t.p().Parte<AjustesAspectoVentas>().PlaningNumero = caso.numero;
    t.p().Parte<AjustesAspectoVentas>().PlaningGrafico = caso.grafico;
    // All three plans are ready to answer, so a wrong choice shows up as another name in llamadas
    // and not as a failure to open a form.
    for (const char* plano : {kPlanoNumero, kPlanoGrafico, kPlanoLista}) t.Plano(plano, "7");
    t.Pulsa();
    EXPECT_EQ(t.llamadas,
              (std::vector<std::string>{"Autococina 14", caso.plano + std::string(" 14")}));
    EXPECT_EQ(t.s().MesaActual(), "7");
    // MesaCambio has to follow MesaActual to the chosen table.
    EXPECT_EQ(t.s().MesaCambio(), "7");
    EXPECT_FALSE(t.p().Nucleo().Cancelado);
    EXPECT_TRUE(t.frm().TmrTarifa.Enabled());
    EXPECT_EQ(t.p().Pantalla().MousePointer(), platform::kPointerDefault);
  }
}

TEST(PlanoMesasTest, APlanThatChoseNothingKeepsTheTableAndStartsTheHousekeepingTimer) {
  struct Caso {
    const char* nombre;
    bool plano;
    size_t lineas_log;
  };
  // Both cases end alike for the table and the timer. They differ in the log: cancelling is a
  // normal outcome and writes nothing, while a plan that cannot be opened writes one line.
  const Caso casos[] = {
      {"cancelled", true, 0},
      {"no plan here", false, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PlanoPrueba t;
    if (caso.plano) t.Plano(kPlanoLista, "");
    // An earlier dialog's answer must not pass for the plan's.
    t.p().Nucleo().Cancelado = false;
    // With Cancelado off and "7" in place, the state looks exactly like a choice of table 7 before
    // any plan has been shown. Staying on 14 proves that the key resets the answer first.
    t.p().Nucleo().ValorIntroducido = "7";
    t.Pulsa();
    EXPECT_EQ(t.s().MesaActual(), "14");
    EXPECT_EQ(t.s().MesaCambio(), "14");
    // Six order lines plus the unused element at index 0 make 7.
    EXPECT_EQ(t.s().LineasMesa.size(), 7u);
    EXPECT_TRUE(t.frm().TmrTarifa.Enabled());
    EXPECT_EQ(t.p().Pantalla().MousePointer(), platform::kPointerDefault);
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), caso.lineas_log);
    if (caso.lineas_log) {
      // A find that starts at position 0 and returns 0 means the log line begins with that prefix.
      EXPECT_EQ(log[0].rfind(kRegistroPlaning, 0), 0u) << log[0];
    }
  }
}

// Between two cycles of the print station the key reads the emptiness of
// the table and the chosen table's header and lines without any recovery.
TEST(PlanoMesasTest, BetweenTwoStationCyclesAnEmptyTableIsClosedAndTheChosenOneLoaded) {
  PlanoPrueba t;
  // Making table 21 current is enough to mark it open although it has no lines, as the next
  // assertion confirms. The press has to undo that mark on leaving.
  cambiomesa(t.p(), "21");
  ASSERT_TRUE(t.Abierta("21"));
  t.Plano(kPlanoLista, "14");
  t.Pulsa();
  EXPECT_FALSE(t.Abierta("21"));
  EXPECT_EQ(t.s().MesaActual(), "14");
  EXPECT_EQ(t.s().LineasMesa.size(), 7u);
  EXPECT_EQ(t.llamadas, (std::vector<std::string>{"Autococina 21", "FrmPlaningLista 21"}));
  // An empty log and no messages show that the reads worked at the first attempt, not after an
  // error that was dealt with.
  EXPECT_EQ(t.m.Log(), std::vector<std::string>{});
  EXPECT_EQ(t.m.Mensajes(), std::vector<std::string>{});
}

TEST(PlanoMesasTest, AnEmptyTableIsClosedBeforeThePlanEvenWhenItIsCancelled) {
  PlanoPrueba t;
  cambiomesa(t.p(), "21");
  ASSERT_TRUE(t.Abierta("21"));
  bool abierta_en_plano = true;
  // This script chooses nothing and only samples the flag while the plan is on screen. The
  // variable starts as true, so the test fails if the plan never opens or if the table is closed
  // only afterwards.
  GuionDialogo(t.p(), kPlanoLista, [&] { abierta_en_plano = t.Abierta("21"); });
  t.Pulsa();
  EXPECT_FALSE(abierta_en_plano);
  EXPECT_FALSE(t.Abierta("21"));
  EXPECT_EQ(t.s().MesaActual(), "21");
}

TEST(PlanoMesasTest, OnlyAnAdvancedUsersCodeOpensThePlan) {
  struct Caso {
    const char* nombre;
    std::string codigo;
    bool plano;
  };
  // The first two codes open the plan. A known operator without the level, an unknown code and an
  // abandoned keypad all end the same way.
  const Caso casos[] = {
      {"administrator", "1111", true}, {"advanced", "2222", true}, {"operator", "3333", false},
      {"nobody's", "4444", false},     {"abandoned", "", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PlanoPrueba t;
    t.p().Parte<AjustesVenta>().ClaveAbrirMesa = true;
    // Gives table 14 pending marks to store. Modificado reaches the database only where the code
    // is accepted, so a refusal must come before that write.
    t.s().MarcasDeCuenta(true, true);
    t.Plano(kPlanoLista, "7");
    t.TecleaClave(caso.codigo);
    t.Pulsa();
    // Nothing left pending means that the keypad was shown in this case too, so a missing plan is
    // due to the code and not to a skipped question.
    EXPECT_EQ(t.p().Pantalla().user().Pending("FrmClave"), 0u);
    const std::vector<std::string> esperadas =
        caso.plano ? std::vector<std::string>{"Autococina 14", "FrmPlaningLista 14"}
                   : std::vector<std::string>{"Autococina 14"};
    EXPECT_EQ(t.llamadas, esperadas);
    EXPECT_EQ(t.Modificada("14"), caso.plano);
    EXPECT_EQ(t.s().MesaActual(), caso.plano ? "7" : "14");
    EXPECT_EQ(t.frm().TmrTarifa.Enabled(), caso.plano);
    // After a refusal the value is empty, so the typed code does not stay behind where the next
    // dialog's reader would take it for an answer.
    EXPECT_EQ(t.p().Nucleo().ValorIntroducido, caso.plano ? "7" : "");
    EXPECT_EQ(t.p().Pantalla().MousePointer(), platform::kPointerDefault);
  }
}

TEST(PlanoMesasTest, TheCustomerOrdersTableGoesToTheKitchenBeforeThePlan) {
  struct Caso {
    const char* nombre;
    bool pedidos;
    std::string mesa_pedidos;
    bool cocina;
  };
  const Caso casos[] = {
      {"orders table", true, "14", true},
      {"another table", true, "15", false},
      {"no customer orders", false, "14", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PlanoPrueba t;
    t.p().Parte<AjustesGlobalesDatos>().PedidosActivos = caso.pedidos;
    t.p().Parte<AjustesPedidos>().PedidosMesa = caso.mesa_pedidos;
    t.Plano(kPlanoLista, "");
    t.Pulsa();
    std::vector<std::string> esperadas = {"Autococina 14", "FrmPlaningLista 14"};
    // Both the switch and the matching table number are needed. The kitchen call comes first of
    // all, ahead of Autococina and the plan, and still on table 14.
    if (caso.cocina) esperadas.insert(esperadas.begin(), "CmdCocina_Click 14");
    EXPECT_EQ(t.llamadas, esperadas);
  }
}

TEST(PlanoMesasTest, HospitalAndHairdresserModesAlternateTablesOneAndNoughtWithoutAPlan) {
  for (const bool peluqueria : {false, true}) {
    SCOPED_TRACE(peluqueria ? "hairdresser" : "hospital");
    PlanoPrueba t;
    (peluqueria ? t.p().Parte<AjustesModosTrabajo>().EsPeluqueria
                : t.p().Parte<AjustesModosTrabajo>().EsHospital) = true;
    t.Plano(kPlanoLista, "7");
    // An arbitrary colour as a mark: the hospital mode must leave it alone through all three
    // presses, while the hairdresser mode replaces it.
    t.frm().CmdPlaning.SetForeColor(12345);
    const int32_t fondo = t.frm().CmdPlaning.BackColor();
    std::vector<std::string> mesas;
    std::vector<int32_t> colores;
    // From table 14 the presses lead to 1, then 0, then 1 again, so any table other than 1 goes to
    // 1. Three presses are the fewest that show the return.
    for (int i = 0; i < 3; ++i) {
      t.Pulsa();
      mesas.push_back(t.s().MesaActual());
      colores.push_back(t.frm().CmdPlaning.ForeColor());
    }
    EXPECT_EQ(mesas, (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(colores, peluqueria ? (std::vector<int32_t>{-20, 0, -20})
                                  : (std::vector<int32_t>{12345, 12345, 12345}));
    EXPECT_EQ(t.frm().CmdPlaning.BackColor(), fondo);
    // The first press is made on table 14, so a plan opened by it would be recorded under exactly
    // this text.
    EXPECT_EQ(std::count(t.llamadas.begin(), t.llamadas.end(), "FrmPlaningLista 14"), 0);
    EXPECT_TRUE(t.frm().TmrTarifa.Enabled());
  }
}

TEST(PlanoMesasTest, AnIdleTillChangesOperatorWithParkingBeforeTheChosenTable) {
  struct Caso {
    int16_t salvapantallas;
    int16_t inactividad;
    bool cambia;
  };
  // The pairs sit on both limits: a Salvapantallas of 29 changes the operator and 30 does not, a
  // ContadorInactividad of 5 does and 4 does not. Both conditions must hold together.
  const Caso casos[] = {{0, 5, true}, {29, 5, true}, {30, 5, false}, {0, 4, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.salvapantallas) + " " + std::to_string(caso.inactividad));
    PlanoPrueba t;
    t.p().Parte<AjustesAspectoVentas>().Salvapantallas = caso.salvapantallas;
    t.p().Parte<EstadoTemporizadores>().ContadorInactividad = caso.inactividad;
    t.Plano(kPlanoLista, "7");
    t.Pulsa();
    std::vector<std::string> esperadas = {"Autococina 14", "FrmPlaningLista 14"};
    // The call is recorded with table 14 although the choice was 7, which proves that the change
    // of operator comes before the change of table.
    if (caso.cambia) esperadas.push_back("CambiaOperadorAparcando 14");
    EXPECT_EQ(t.llamadas, esperadas);
    EXPECT_EQ(t.s().MesaActual(), "7");
  }
}

TEST(PlanoMesasTest, TheOperatorSequenceInTheKeyBufferAsksForTheOperatorAfterAChoice) {
  for (const bool elige : {true, false}) {
    SCOPED_TRACE(elige ? "chosen" : "cancelled");
    PlanoPrueba t;
    // A reference to the program's own buffer, so the last check sees what the press did to it.
    std::string& leido = t.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
    leido = PlanoMesas::kSecuenciaOperador;
    t.Plano(kPlanoLista, elige ? "7" : "");
    t.Pulsa();
    std::vector<std::string> esperadas = {"Autococina 14", "FrmPlaningLista 14"};
    // Here the entry carries table 7: the operator is asked for after the table has changed,
    // unlike the idle change, which happens before it.
    if (elige) esperadas.push_back("CmdOperador 7");
    EXPECT_EQ(t.llamadas, esperadas);
    // The sequence is used up only by a choice. After a cancelled plan it stays in the buffer.
    EXPECT_EQ(leido, elige ? "" : PlanoMesas::kSecuenciaOperador);
  }
}

TEST(PlanoMesasTest, AFiredOperatorCheckShowsNoPlan) {
  PlanoPrueba t;
  t.p().Parte<AjustesDispositivos>().LlaveDallas = true;
  t.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "YTDG";
  t.Plano(kPlanoLista, "7");
  // The hourglass is set beforehand as a mark. It is still there at the end, so the key left
  // without putting the default pointer back.
  t.p().Pantalla().SetMousePointer(platform::kPointerHourglass);
  t.Pulsa();
  // The operator key sends the table's unsent lines before its choice.
  EXPECT_EQ(t.llamadas,
            (std::vector<std::string>{"Autococina 14", "Autococina 14", "CmdOperador 14"}));
  EXPECT_EQ(t.s().MesaActual(), "14");
  EXPECT_FALSE(t.frm().TmrTarifa.Enabled());
  EXPECT_EQ(t.p().Pantalla().MousePointer(), platform::kPointerHourglass);
}

TEST(PlanoMesasTest, AnErrorEndsTheClickLoggedWithTheTableAsItWas) {
  PlanoPrueba t;
  t.s().MarcasDeCuenta(true, true);
  // Only an UPDATE that mentions Modificado fails; reads of the same column still work. The error
  // therefore strikes while the marks of table 14 are being stored, after Autococina and before
  // the plan, which is why no plan is recorded.
  t.m.inst().FallaSi([](const std::string& sql) {
    return sql.find("Modificado") != std::string::npos && sql.rfind("UPDATE", 0) == 0;
  });
  t.Plano(kPlanoLista, "7");
  t.Pulsa();
  EXPECT_EQ(t.llamadas, std::vector<std::string>{"Autococina 14"});
  EXPECT_EQ(t.s().MesaActual(), "14");
  EXPECT_FALSE(t.frm().TmrTarifa.Enabled());
  const std::vector<std::string> log = t.m.Log();
  ASSERT_FALSE(log.empty());
  // Looks at the last entry only, since the failing statement may have logged lines of its own
  // before the key's.
  EXPECT_EQ(log.back().rfind(kRegistroPlaning, 0), 0u) << log.back();
}

TEST(PlanoMesasTest, TheWindowsSlotRunsThePlanKey) {
  PlanoPrueba t;
  t.Plano(kPlanoLista, "7");
  // Goes through the slot instead of the button. The constructor's station cycle is the one that
  // precedes this call, as Pulsa is not used.
  t.p().Parte<PuertoMesas>().CmdPlaning();
  EXPECT_EQ(t.s().MesaActual(), "7");
}

TEST(EligeMesaPlanoTest, OnlyAPlanThatChoseHandsATableBack) {
  struct Caso {
    const char* nombre;
    bool plano;
    std::string elige;
    bool elegida;
    std::string mesa;
  };
  const Caso casos[] = {
      {"chosen", true, "7", true, "7"},
      {"cancelled", true, "", false, "14"},
      {"no plan", false, "", false, "14"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PlanoPrueba t;
    if (caso.plano) t.Plano(kPlanoLista, caso.elige);
    t.p().Nucleo().Cancelado = false;
    // The variable goes in with the current table and is overwritten only by a real choice, so a
    // caller may go on using it when the function returns false.
    std::string mesa = "14";
    EXPECT_EQ(EligeMesaPlano(t.p(), mesa, "Traspaso "), caso.elegida);
    EXPECT_EQ(mesa, caso.mesa);
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), caso.plano ? 0u : 1u);
    // The log's writer sets the pointer back of its own.
    if (caso.plano) {
      EXPECT_EQ(t.p().Pantalla().MousePointer(), platform::kPointerHourglass);
    }
    if (!caso.plano) {
      // The caller's third argument becomes the start of the log line, which tells whose plan
      // failed to open.
      EXPECT_EQ(log[0].rfind("Traspaso ", 0), 0u) << log[0];
    }
  }
}

}  // namespace
