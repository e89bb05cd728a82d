/*
 * Runs the kitchen send from its entry points, the kitchen key, EnviarPedidoCocina, the two
 * MandarProductosCocina functions and Autococina, and checks everything a send touches. The path
 * covered is the take-away question, the order number, the dispatch to displays and ports, the
 * sent marks and the confirmation, then the pre-bill, parking and closing of a customer order.
 * Sent marks live in the session's LineasMesa, in the mesas table and as colours on the grid, and
 * the tests compare these copies. FallaSi serves both to make a statement fail and to look at
 * program state while a statement runs. Answers to modal questions have to be registered before
 * the send that asks them.
 */
#include "kitchen/envio_cocina.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ejecucion.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/envio_prueba.h"
#include "kitchen/estado_envio.h"
#include "kitchen/integrado_prueba.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/teclas_ventana.h"
#include "salesrules/documento_impresion.h"
#include "tables/eleccion_operador_prueba.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/plano_mesas.h"

namespace {

// The bench starts on table 12 with no order number and with the PD counter at 41, so a send that
// takes a number leaves 42 in both places and one that takes none leaves "Null" and "41".
class EnvioCocinaTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  // First column of the first row, or "-" when the query finds no row. That keeps a missing row
  // apart from a NULL value, which reads as "Null".
  std::string Valor(const std::string& sql) {
    Filas f = prueba_.Consulta(sql);
    return f.empty() ? "-" : f[0][0];
  }
  std::string NPedido() { return Valor("SELECT NPedido FROM DefMesas WHERE nMesa = '12'"); }
  std::string Contador() {
    return Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PD'");
  }
  std::vector<std::string> Avisos() {
    std::vector<std::string> filas;
    for (const auto& f : prueba_.Consulta(
             "SELECT Descripcion, EnviadoDesde, ParaLlevar FROM avisococina ORDER BY Id")) {
      // A ParaLlevar of "0" or "False" adds nothing; any other value adds the suffix, so a
      // take-away row reads "Articulo A@1 llevar".
      filas.push_back(f[0] + "@" + f[1] + (f[2] == "0" || f[2] == "False" ? "" : " llevar"));
    }
    return filas;
  }
  std::vector<bool> EnviadasEnMemoria() {
    std::vector<bool> marcas;
    // Entry 0 of LineasMesa is no order line, so the marks start at 1 and line up with the rows of
    // EnviadasEnBase.
    for (size_t i = 1; i < prueba_.s().LineasMesa.size(); ++i) {
      marcas.push_back(prueba_.s().LineasMesa[i].Cocina);
    }
    return marcas;
  }
  // The user answers the take-away question; the question shown is kept.
  void Responde(bool si) {
    p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas_.push_back(m.LblMensaje.Caption());
      (si ? m.Command1 : m.Command2).Click();
    });
  }

  EnvioPrueba prueba_;
  std::vector<std::string> preguntas_;
};

TEST_F(EnvioCocinaTest, ATableWithTwoPlacesGoesToBothDisplaysAndIsMarkedSent) {
  prueba_.Impresora("1", "PANTALLA");
  prueba_.Impresora("2", "PANTALLA");
  prueba_.Linea("A", "1");
  prueba_.Linea("B", "2");
  // Place 0 has no printer. The line must give no display row and still end up marked as sent,
  // like the other two.
  prueba_.Linea("C", "0");
  Cargagrid(p());
  // The heading row plus three lines. Without this check the colour loop below could pass on an
  // empty grid.
  ASSERT_GE(Frm().Prueba.Rows(), 4);
  int32_t en_curso = 0;
  // Used as a probe: the predicate returns false, so no statement fails, but it sees
  // ImpresionesEnCurso at the very moment a display row is written.
  prueba_.FallaSi([&](const std::string& sql) {
    if (sql.rfind("INSERT INTO avisococina", 0) == 0) {
      en_curso = p().Parte<Ejecucion>().ImpresionesEnCurso;
    }
    return false;
  });

  Frm().CmdCocina.Click();

  EXPECT_EQ(Avisos(), (std::vector<std::string>{"Articulo A@1", "Articulo B@2"}));
  EXPECT_GE(en_curso, 1) << "the station's tick must wait while the send prints";
  EXPECT_EQ(p().Parte<Ejecucion>().ImpresionesEnCurso, 0);
  EXPECT_EQ(EnviadasEnMemoria(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(prueba_.EnviadasEnBase(), (std::vector<std::string>{"1", "1", "1"}));
  // Row 0 is the heading. CellForeColor reads the current cell, so row and column have to be set
  // first on each turn.
  for (int32_t fila = 1; fila < Frm().Prueba.Rows(); ++fila) {
    Frm().Prueba.SetRow(fila);
    Frm().Prueba.SetCol(1);
    EXPECT_EQ(Frm().Prueba.CellForeColor(), kColorEnviadaCocina) << fila;
  }
  EXPECT_EQ(NPedido(), "42");
  EXPECT_EQ(Contador(), "42");
  // The send draws its number from the PD counter alone; the BL one must not move.
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"), "0");
  // This route confirms through the window's timer, and finding it enabled is how the test knows
  // that the confirmation was started.
  EXPECT_EQ(Frm().TimerMensajeCocina.Interval(), 250);
  EXPECT_TRUE(Frm().TimerMensajeCocina.Enabled());
  EXPECT_TRUE(preguntas_.empty()) << "no take-away question on an ordinary table";
}

TEST_F(EnvioCocinaTest, ATableTheLineStoreHasNoLineOfIsNotSent) {
  prueba_.Impresora("1", "PANTALLA");
  LineaPedido solo_en_memoria;
  solo_en_memoria.LugarPreparacion = "1";
  // A line in memory only: the store has none for the table.
  prueba_.s().LineasMesa.Carga({LineaPedido{}, solo_en_memoria});
  // With the option on, a send that went ahead would ask its question. No modal form therefore
  // shows that the empty line store stops the send before the question, the number and the marks.
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  CmdCocina_Click(p());
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
  EXPECT_EQ(NPedido(), "Null");
  EXPECT_EQ(Contador(), "41");
  EXPECT_TRUE(Avisos().empty());
  EXPECT_FALSE(prueba_.s().LineasMesa[1].Cocina);
}

TEST_F(EnvioCocinaTest, AnOrderNumberIsTakenOnceAndAFailedOneStoresNothing) {
  prueba_.Impresora("1", "PANTALLA");
  prueba_.Linea("A", "1");
  // The table already has a number, so the send must keep 77 and leave the counter at 41 instead
  // of using up 42.
  prueba_.Ejecuta("UPDATE DefMesas SET NPedido = '77' WHERE nMesa = '12'");
  EnviarPedidoCocina(p());
  EXPECT_EQ(NPedido(), "77");
  EXPECT_EQ(Contador(), "41");

  prueba_.Ejecuta("UPDATE DefMesas SET NPedido = NULL WHERE nMesa = '12'");
  // Without its counter row no number can be drawn, which is the failure this half needs.
  prueba_.Ejecuta("DELETE FROM ContadorDocumentos WHERE Codigo = 'PD'");
  // A was marked by the first send, so a new line is needed for the second one to have work. The
  // rows then read A, B, with A not repeated.
  prueba_.Linea("B", "1");
  EnviarPedidoCocina(p());
  EXPECT_EQ(NPedido(), "Null") << "no empty number is written into the table";
  EXPECT_EQ(Contador(), "-");
  EXPECT_EQ(Avisos(), (std::vector<std::string>{"Articulo A@1", "Articulo B@1"}))
      << "the send goes on without a number";
  EXPECT_EQ(EnviadasEnMemoria(), (std::vector<bool>{true, true}));
}

TEST_F(EnvioCocinaTest, TheTakeAwayAnswerMarksTheRowsAndTheOptionComesBack) {
  // marca is the suffix expected on the display row. An unanswered question has to end like a
  // "no".
  struct Caso {
    const char* como;
    bool responde, si;
    const char* marca;
  } casos[] = {
      {"yes", true, true, " llevar"},
      {"no", true, false, ""},
      {"nobody answers", false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    prueba.Abre("999");
    prueba.Impresora("1", "PANTALLA");
    prueba.Linea("A", "1");
    // Starts as the opposite of the expected answer, so the check after the send can only pass if
    // the send itself stored the answer.
    q.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = !c.si;
    if (c.responde) {
      q.Pantalla().user().When("FrmMensaje", [&c, &q](platform::Form& f) {
        auto& m = static_cast<FrmMensaje&>(f);
        EXPECT_EQ(m.LblMensaje.Caption(), "¿Pedido Para LLEVAR?");
        // The question lets the station's timer tick: it must find a send
        // in progress and wait.
        EXPECT_GE(q.Parte<Ejecucion>().ImpresionesEnCurso, 1);
        (c.si ? m.Command1 : m.Command2).Click();
      });
    }
    // The route is handed the take-away: the setting stays off while it
    // writes the display's rows.
    std::vector<bool> activada_al_escribir;
    // Another probe that makes nothing fail. Expecting exactly one false proves both that a single
    // row was written and that the setting was off at that moment.
    prueba.FallaSi([&](const std::string& sql) {
      if (sql.rfind("INSERT", 0) == 0 && sql.find("avisococina") != std::string::npos) {
        activada_al_escribir.push_back(q.Parte<AjustesVenta>().ActivarParaLlevar);
      }
      return false;
    });
    const int64_t inicio = prueba.prueba().reloj().MonotonicMs();
    EnviarPedidoCocina(q);
    EXPECT_EQ(activada_al_escribir, std::vector<bool>{false});
    std::vector<std::string> filas;
    for (const auto& f :
         prueba.Consulta("SELECT Descripcion, ParaLlevar FROM avisococina ORDER BY Id")) {
      filas.push_back(f[0] + (f[1] == "0" || f[1] == "False" ? "" : " llevar"));
    }
    EXPECT_EQ(filas, std::vector<std::string>{"Articulo A" + std::string(c.marca)});
    EXPECT_EQ(q.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar, c.si) << "kept after the send";
    EXPECT_FALSE(q.Parte<AjustesVenta>().ActivarParaLlevar) << "the setting is never forced";
    EXPECT_EQ(q.Pantalla().ModalShows().size(), 1u) << "asked once";
    // With no handler registered, the test clock has to run through the whole wait: 99 seconds are
    // 99000 ms.
    if (!c.responde) {
      EXPECT_GE(prueba.prueba().reloj().MonotonicMs() - inicio, 99000)
          << "the question waits its 99 seconds";
    }
  }
}

TEST_F(EnvioCocinaTest, TheTimedQuestionAnswersNoByItselfAndWithNobodyAtTheScreen) {
  // Preset to yes, so a "no" below must come from the timeout and not from an answer left by an
  // earlier question.
  p().Nucleo().RespuestaMensaje = true;
  const int64_t inicio = prueba_.prueba().reloj().MonotonicMs();
  EXPECT_FALSE(PreguntaSiNoTemporizada(p(), "¿Seguro?", 40));
  // The last argument is in seconds: 40 gives 40000 ms on the test clock.
  EXPECT_EQ(prueba_.prueba().reloj().MonotonicMs() - inicio, 40000);
  // With nobody at the screen the question must return "no" without showing a form, so the count
  // of modal forms stays at the one from the first call.
  p().Pantalla().SetUnattended(true);
  p().Nucleo().RespuestaMensaje = true;
  EXPECT_FALSE(PreguntaSiNoTemporizada(p(), "¿Seguro?", 40));
  EXPECT_EQ(p().Pantalla().ModalShows().size(), 1u);
}

TEST_F(EnvioCocinaTest, AnErrorAbandonsTheSendReportsItAndRestoresTheFlags) {
  prueba_.Linea("A", "1");
  p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
  // Returning true makes the statement fail. Both spellings of the table name are covered because
  // the prefix comparison is case-sensitive.
  prueba_.FallaSi([](const std::string& sql) {
    return sql.rfind("UPDATE mesas", 0) == 0 || sql.rfind("UPDATE Mesas", 0) == 0;
  });
  MandarProductosCocina(p(), false);
  // The store refused the update, so the mark in memory must not be set either; otherwise the two
  // would disagree and the line would not be sent again.
  EXPECT_EQ(EnviadasEnMemoria(), std::vector<bool>{false}) << "not marked after a failure";
  // Set to true before the send and expected unchanged, although the error cut the send short.
  EXPECT_TRUE(p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar);
  const std::vector<std::string> m = prueba_.Mensajes();
  // Only the start of the text is compared. The message list and the log word the error slightly
  // differently, so each has its own prefix.
  EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const std::string& t) {
    return t.rfind("Error al mandar productos cocina\r", 0) == 0;
  }));
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& t) {
    return t.rfind("Error al mandar productos a cocina", 0) == 0;
  }));
}

// The slots of the customer-document and parking roads the send calls,
// recording their calls, and the table plans, which record their showing
// and choose nothing; the plan key's own kitchen send on the orders table
// is recorded, not run again. The parking records the kitchen marks of the lines
// it takes and empties the table on the screen. The tables closed, as the
// closing and the opening of a table read them.
// The parking's stand-in records, with the call, the Cocina marks the
// store held for the table when it was parked (EnviadasEnBase), since the
// parking takes its lines off the table as the real one does.
void GrabaLlamadas(EnvioPrueba& prueba, std::vector<std::string>& llamadas,
                   std::vector<std::string>* enviadas_al_aparcar = nullptr) {
  Programa& p = prueba.p();
  prueba.Ejecuta("UPDATE DefMesas SET MesaAbierta = 0");
  prueba.ComoLaDejaLaEstacion();
  for (const char* plano : {kPlanoNumero, kPlanoGrafico, kPlanoLista}) {
    // Three forms of the table plan share one name in the record, so a test sees that a plan was
    // shown, not which one.
    GuionDialogo(p, plano, [&llamadas] { llamadas.push_back("CmdPlaning"); });
  }
  p.Parte<PuertoCocina>().CmdCocina_Click.ReemplazaEnPrueba(
      [&llamadas] { llamadas.push_back("CmdCocina_Click"); });
  // The slots keep references to the caller's bench and vector and a copy of the pointer, so those
  // objects have to outlive the send that fires them.
  p.Parte<PuertoAparcados>().AparcaPedido.ReemplazaEnPrueba(
      [&prueba, &llamadas, enviadas_al_aparcar](bool) {
        SesionVenta& s = prueba.s();
        std::string marcas;
        for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
          marcas += s.LineasMesa[i].Cocina ? "1" : "0";
        }
        // One digit per line in order: two lines with only the first one sent give "AparcaPedido
        // 10".
        llamadas.push_back("AparcaPedido " + marcas);
        // Read before the DELETE below, after which the store has no rows left to read the marks
        // from.
        if (enviadas_al_aparcar) *enviadas_al_aparcar = prueba.EnviadasEnBase(s.MesaActual());
        // The parking takes the order's lines off the table, on the
        // screen and in the store, so the closing after it may free it.
        prueba.Ejecuta("DELETE FROM mesas WHERE nmesa = '" + s.MesaActual() + "'");
        s.LineasMesa.Vacia();
      });
  p.Parte<PuertoDocumentos>().ImprimirPreticket.ReemplazaEnPrueba(
      [&llamadas](bool sin_autococina, const ImpresorasDocumento& impresoras) {
        // to_string turns the flag into 1 or 0, so a call with the flag set and ticket printer
        // COM1 is recorded as "ImprimirPreticket 1 COM1".
        llamadas.push_back("ImprimirPreticket " + std::to_string(sin_autococina) + " " +
                           impresoras.Ticket);
      });
}

TEST_F(EnvioCocinaTest, AnEmptyTableIsClosedAndTheDefaultTableMadeCurrent) {
  std::vector<std::string> llamadas;
  GrabaLlamadas(prueba_, llamadas);
  prueba_.Impresora("1", "PANTALLA");
  // With no lines there is nothing to print or park, so the record stays empty, yet the table is
  // closed. Its order number reads 0 afterwards, not the "Null" of a table that never had one.
  MandarProductosCocina(p(), true);
  EXPECT_EQ(llamadas, std::vector<std::string>{});
  // The closing takes the table's order number away.
  EXPECT_EQ(prueba_.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = '12'"), (Filas{{"0"}}));
  EXPECT_EQ(prueba_.s().MesaActual(), "0");
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(EnvioCocinaTest, ATakeAwayCustomerOrderGetsItsPreBillOnTheOrdersPrinterAndIsParked) {
  std::vector<std::string> llamadas;
  GrabaLlamadas(prueba_, llamadas);
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  // Each printer setting gets a different name, so a mix-up would show in the recorded calls or in
  // the checks after the send.
  impresion.PuertoTicket = "COM1";
  impresion.ImpresoraFactura = "FACTURAS";
  impresion.ImpresoraAlbaranes = "ALBARANES";
  impresion.ImpresoraPedidos = "PEDIDOS";
  // Comes after GrabaLlamadas, which sets MesaAbierta to 0 on every table.
  prueba_.Abre("999");
  prueba_.Impresora("1", "PANTALLA");
  prueba_.Linea("A", "1");
  Responde(true);
  EnviarPedidoCocina(p());
  // The order matters: the ticket printer's pre-bill, the orders printer's, then the parking. The
  // 1 after AparcaPedido shows that the line was already marked as sent when it was parked.
  EXPECT_EQ(llamadas, (std::vector<std::string>{"ImprimirPreticket 1 COM1",
                                                "ImprimirPreticket 1 PEDIDOS", "AparcaPedido 1"}));
  EXPECT_EQ(prueba_.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = '999'"), (Filas{{"0"}}));
  EXPECT_EQ(prueba_.s().MesaActual(), "0");
  // The second pre-bill goes to PEDIDOS through the printers passed with the call, so the
  // station's own settings must read the same after the send.
  EXPECT_EQ(impresion.PuertoTicket, "COM1");
  EXPECT_EQ(impresion.ImpresoraFactura, "FACTURAS");
  EXPECT_EQ(impresion.ImpresoraAlbaranes, "ALBARANES");
}

TEST_F(EnvioCocinaTest, ThePortVariantAsksAgainConfirmsItselfAndMayGoBackToTheTablePlan) {
  // The plan is expected only with CobrarPlaning on and away from the default bar table. In the
  // second case the table ends as 999 because the recorded plan chooses nothing; in the third
  // because 999 is itself the default.
  struct Caso {
    const char* como;
    bool cobrar_planing, defecto_barra;
    const char* mesa_defecto;
    // The table current at the end; whether the table plan was shown.
    const char* mesa_final;
    bool plano;
  } casos[] = {
      {"without the table plan", false, false, "0", "0", false},
      {"with the table plan", true, false, "0", "999", true},
      {"with the table plan, at the default bar table", true, true, "999", "999", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    std::vector<std::string> llamadas;
    std::vector<std::string> enviadas_al_aparcar;
    GrabaLlamadas(prueba, llamadas, &enviadas_al_aparcar);
    // Makes EnviarPedidoCocina take the port variant, the one whose second question and own
    // confirmation are checked here.
    q.Parte<AjustesFijadosAlLeer>().CocinaMultDoc = true;
    q.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    AjustesVenta& venta = q.Parte<AjustesVenta>();
    venta.CobrarPlaning = c.cobrar_planing;
    venta.MesaDefectoBarra = c.defecto_barra;
    venta.MesaDefecto = c.mesa_defecto;
    q.Parte<AjustesImpresion>().PuertoTicket = "COM1";
    prueba.Abre("999");
    // Ports only: the display gets nothing from this variant.
    prueba.Impresora("1", "PANTALLA");
    prueba.Linea("A", "1");
    std::vector<std::string> preguntas;
    // Whenever rather than When, since the question is shown twice in one send and needs an answer
    // both times.
    q.Pantalla().user().Whenever("FrmMensaje", [&preguntas](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back(m.LblMensaje.Caption());
      m.Command1.Click();
    });

    EnviarPedidoCocina(q);

    EXPECT_EQ(preguntas, (std::vector<std::string>(2, "¿Pedido Para LLEVAR?")));
    EXPECT_EQ(prueba.Consulta("SELECT Id FROM avisococina"), Filas{});
    // The mark as the store held it at parking time. It cannot be queried after the send, as the
    // parking deletes the rows.
    EXPECT_EQ(enviadas_al_aparcar, std::vector<std::string>{"1"});
    const std::vector<std::string> m = prueba.Mensajes();
    // The port variant confirms with one entry in the message list and leaves the window's timer
    // off, the reverse of the route through all printers.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Productos en su lugar de Preparación"), 1);
    EXPECT_FALSE(q.Parte<VentanaPrincipal>().Frm().TimerMensajeCocina.Enabled());
    EXPECT_TRUE(q.Parte<EstadoEnvioCocina>().ParaLlevarPreguntado) << "left as the send set it";
    EXPECT_FALSE(venta.ActivarParaLlevar);
    std::vector<std::string> esperadas = {"ImprimirPreticket 1 COM1", "AparcaPedido 1"};
    // Going back to the plan first runs the plan key's kitchen send and then shows the plan, hence
    // the two extra calls in that order.
    if (c.plano) esperadas.insert(esperadas.end(), {"CmdCocina_Click", "CmdPlaning"});
    EXPECT_EQ(llamadas, esperadas);
    EXPECT_EQ(prueba.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = '999'"), (Filas{{"0"}}));
    EXPECT_EQ(prueba.s().MesaActual(), c.mesa_final);
  }
}

TEST_F(EnvioCocinaTest, OnlyThePortVariantAsksWhenNothingIsNewAndASilentSendConfirmsNothing) {
  // The only line is already sent. The port variant still asks its take-away question, while the
  // other finds nothing new and shows no form.
  struct Caso {
    const char* como;
    bool puertos;
    size_t preguntas;
  } casos[] = {{"all routes", false, 0}, {"ports", true, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    q.Parte<AjustesVenta>().ActivarParaLlevar = true;
    prueba.Linea("A", "1", "N", "", true);
    if (c.puertos) {
      // The second argument asks for a silent send, which is why the confirmation text must be
      // missing in both cases.
      MandarProductosCocinaPuertos(q, true);
    } else {
      MandarProductosCocina(q, true);
    }
    EXPECT_EQ(q.Pantalla().ModalShows().size(), c.preguntas);
    const std::vector<std::string> m = prueba.Mensajes();
    EXPECT_EQ(std::count(m.begin(), m.end(), "Productos en su lugar de Preparación"), 0);
  }
}

TEST_F(EnvioCocinaTest, TheOperatorKeySequenceRunsTheOperatorKeyInsteadOfTheSend) {
  // The key and the function behind it are tried separately, since either one can meet a pending
  // operator code. Lambdas without captures convert to the plain function pointer.
  const struct Caso {
    const char* como;
    void (*envio)(Programa&);
  } casos[] = {
      {"the kitchen key", [](Programa& q) { q.Parte<VentanaPrincipal>().Frm().CmdCocina.Click(); }},
      {"the send itself", [](Programa& q) { MandarProductosCocina(q, false); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    prueba.Impresora("1", "PANTALLA");
    // On the orders table the key would ask the take-away question first.
    prueba.Abre("999");
    prueba.Linea("A", "1");
    FrmVentasTactilSuper& frm = q.Parte<VentanaPrincipal>().Frm();
    Cargagrid(q);
    q.Parte<AjustesDispositivos>().LlaveDallas = true;
    // A reference to the live state, not a copy, so the check after the send sees whether the code
    // was used up.
    std::string& leido = q.Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
    leido = "12ytdg";
    int operador = 0;
    AnotaEleccionOperador(q, [&] { ++operador; });

    c.envio(q);

    EXPECT_EQ(operador, 1);
    EXPECT_EQ(leido, "");
    // The operator key's chooser, given up, and no take-away question.
    EXPECT_EQ(q.Pantalla().ModalShows(), std::vector<std::string>{kElegirCamareroGrafico});
    // From here on each check rules out one trace of a send: no display row, no mark in the store,
    // no order number on the table, no step of the counter and no colour on the grid.
    EXPECT_EQ(prueba.Consulta("SELECT Id FROM avisococina"), Filas{});
    EXPECT_EQ(prueba.EnviadasEnBase(), std::vector<std::string>{"0"});
    EXPECT_EQ(prueba.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = '999'"),
              (Filas{{"Null"}}));
    EXPECT_EQ(prueba.Consulta("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PD'"),
              (Filas{{"41"}}));
    // The heading and at least one line; with fewer rows the loop would check nothing and still
    // pass.
    ASSERT_GE(frm.Prueba.Rows(), 2);
    for (int32_t fila = 1; fila < frm.Prueba.Rows(); ++fila) {
      frm.Prueba.SetRow(fila);
      frm.Prueba.SetCol(1);
      EXPECT_NE(frm.Prueba.CellForeColor(), kColorEnviadaCocina) << fila;
    }
    // Turning to the operator key must also leave the count of running prints at zero, or the
    // station's tick would keep waiting.
    EXPECT_EQ(q.Parte<Ejecucion>().ImpresionesEnCurso, 0);
  }
}

// A kitchen port that cannot be opened: the lines of its place stay unsent
// (in memory, in the line store and on the grid), the failure is reported
// like every route's, no confirmation is given, and the next send prints
// them.
TEST_F(EnvioCocinaTest, APortThatCannotBeOpenedLeavesItsLinesUnsentAndIsReported) {
  // registro is the start of the log entry each route writes when the port fails, and puertos also
  // selects the route through CocinaMultDoc.
  const struct Caso {
    const char* como;
    bool puertos;
    const char* registro;
  } casos[] = {{"every route", false, "ImprimirCocinaPuerto"},
               {"one slip per item", true, "ImprimirCocinaPuertoPartes"}};
  const std::string confirmacion = "Productos en su lugar de Preparación";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    DispositivosCocina dispositivos(prueba);
    q.Parte<AjustesFijadosAlLeer>().CocinaMultDoc = c.puertos;
    q.Parte<AjustesImpresion>().TicketCorto = false;
    dispositivos.Puerto("LPT1");
    dispositivos.Falta("LPT9");
    prueba.Impresora("1", "LPT9");
    prueba.Impresora("2", "LPT1");
    prueba.Linea("A", "1");
    prueba.Linea("B", "2");
    // A line for place 0 has no printer that could fail, so it is marked as sent even though line
    // A is not.
    prueba.Linea("C", "0");
    FrmVentasTactilSuper& frm = q.Parte<VentanaPrincipal>().Frm();
    Cargagrid(q);
    // Moves the grid's current cell to read the colour, so a call leaves the selection on the row
    // it was asked for.
    const auto color = [&](int32_t fila) {
      frm.Prueba.SetRow(fila);
      frm.Prueba.SetCol(1);
      return frm.Prueba.CellForeColor();
    };
    const auto enviadas = [&] {
      std::vector<bool> marcas;
      for (size_t i = 1; i < prueba.s().LineasMesa.size(); ++i) {
        marcas.push_back(prueba.s().LineasMesa[i].Cocina);
      }
      return marcas;
    };

    EnviarPedidoCocina(q);

    EXPECT_NE(dispositivos.Recibido("LPT1").find("Articulo B"), std::string::npos);
    EXPECT_EQ(enviadas(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(prueba.EnviadasEnBase(), (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_NE(color(1), kColorEnviadaCocina);
    EXPECT_EQ(color(2), kColorEnviadaCocina);
    std::vector<std::string> mensajes = prueba.Mensajes();
    EXPECT_EQ(FallosImpresion(mensajes), std::vector<std::string>{"LPT9 la mesa 12"});
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), confirmacion), 0);
    EXPECT_FALSE(frm.TimerMensajeCocina.Enabled()) << "no confirmation by the timer either";
    const std::vector<std::string> log = prueba.Log();
    // ImprimirCocinaPuerto is itself a prefix of ImprimirCocinaPuertoPartes. The second condition
    // keeps entries of the longer name from counting in the first case; exactly one entry is
    // expected.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& l) {
                              return l.rfind(c.registro, 0) == 0 &&
                                     l.rfind(std::string(c.registro) + "Partes", 0) != 0;
                            }),
              1);

    // The port is back: the next send prints the line it missed, and only
    // that one.
    dispositivos.Puerto("LPT9");
    // Empties the message list, so the failure and confirmation checks below see the second send
    // only.
    frm.List1.Clear();
    EnviarPedidoCocina(q);
    EXPECT_NE(dispositivos.Recibido("LPT9").find("Articulo A"), std::string::npos);
    // Works because the text read after the first send is not returned again: a B found here would
    // mean it had been printed twice.
    EXPECT_EQ(dispositivos.Recibido("LPT1").find("Articulo B"), std::string::npos);
    EXPECT_EQ(enviadas(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(prueba.EnviadasEnBase(), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(color(1), kColorEnviadaCocina);
    mensajes = prueba.Mensajes();
    EXPECT_EQ(FallosImpresion(mensajes), std::vector<std::string>{});
    // Each variant confirms in its own way once nothing fails: one message for the slips per item,
    // the window's timer for the other route.
    if (c.puertos) {
      EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), confirmacion), 1);
    } else {
      EXPECT_TRUE(frm.TimerMensajeCocina.Enabled());
    }
  }
}

TEST_F(EnvioCocinaTest, TheAutomaticSendFollowsItsSettings) {
  // Table 0 is the bar and needs both switches, unless the barcode setting forces the send with
  // both off. In the last case a place of 0 alone does not start an automatic send, although a
  // manual send marks such lines.
  struct Caso {
    const char* como;
    bool automatico, barra, codigos;
    const char* mesa;
    const char* lugar;
    bool enviado;
  } casos[] = {
      {"on", true, false, false, "12", "1", true},
      {"off", false, true, false, "12", "1", false},
      {"bar table without its switch", true, false, false, "0", "1", false},
      {"bar table with its switch", true, true, false, "0", "1", true},
      {"barcodes force it", false, false, true, "0", "1", true},
      {"only lines without a place", true, true, false, "12", "0", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    AjustesCocinaEstacion& cocina = q.Parte<AjustesCocinaEstacion>();
    cocina.CocinaAuto = c.automatico;
    cocina.CocinaAutoBarra = c.barra;
    q.Parte<AjustesImpresion>().CocinaCodBarras = c.codigos;
    prueba.Abre(c.mesa);
    prueba.Linea("A", c.lugar);
    Autococina(q);
    EXPECT_EQ(prueba.s().LineasMesa[1].Cocina, c.enviado);
    // After the call the working switch equals the configured one in every case, also where
    // barcodes forced the send and CocinaAuto is false.
    EXPECT_EQ(cocina.CocinaAutoActual, c.automatico);
  }
}

// The automatic send's own choice steers the send by itself: the switch in
// the settings already reads as the next table will find it while the send
// runs (its take-away question here), and after it.
TEST_F(EnvioCocinaTest, TheAutomaticSendLeavesItsSwitchAloneWhileItSends) {
  AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
  // The two switches start out different, so the false seen during the question proves that the
  // working one had been reset before the send began.
  cocina.CocinaAuto = false;
  cocina.CocinaAutoActual = true;
  p().Parte<AjustesImpresion>().CocinaCodBarras = true;
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  prueba_.Linea("A", "1");
  std::vector<bool> durante;
  // The take-away question opens in the middle of the send, which makes its handler a point from
  // which to read the switch. One recorded value also means one question.
  p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
    durante.push_back(cocina.CocinaAutoActual);
    static_cast<FrmMensaje&>(f).Command2.Click();
  });
  Autococina(p());
  EXPECT_EQ(EnviadasEnMemoria(), std::vector<bool>{true});
  EXPECT_EQ(durante, std::vector<bool>{false});
  EXPECT_FALSE(cocina.CocinaAutoActual);
}

// The automatic send of a table at work of no screen (a print-station
// order's) sends that table's new lines and asks and changes nothing of
// the screen: its table, its lines and their kitchen marks stay.
TEST_F(EnvioCocinaTest, TheAutomaticSendOfATableOfNoScreenLeavesTheScreensTableAlone) {
  AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
  cocina.CocinaAuto = true;
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  prueba_.Linea("A", "1");
  prueba_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, MesaAbierta, Comensales, Impreso, "
      "Operador) VALUES ('13', '13', 'Mesa 13', '002', 1, 2, 0, '4')");
  // Written to the line store for table 13 only, so the screen, which stays on table 12 with line
  // A, knows nothing of it.
  prueba_.GuardaLinea("13", "B", "1");
  int preguntas = 0;
  // Counts the question without pressing a button; the take-away option is on, so a count of zero
  // means the send did not ask for a table outside the screen.
  p().Pantalla().user().When("FrmMensaje", [&](platform::Form&) { ++preguntas; });
  MesaEnCurso otra;
  CargaMesaEnCurso(p(), otra, "13");
  // Guards the access to entry 1 after the send.
  ASSERT_EQ(otra.LineasMesa.Cuantas(), 1);
  Autococina(p(), otra);
  EXPECT_TRUE(otra.LineasMesa[1].Cocina);
  EXPECT_EQ(prueba_.EnviadasEnBase("13"), std::vector<std::string>{"1"});
  EXPECT_EQ(preguntas, 0);
  EXPECT_EQ(prueba_.s().MesaActual(), "12");
  // Line A of table 12 is new as well, so a send that worked on the screen's table by mistake
  // would show here or in the store check below.
  EXPECT_EQ(EnviadasEnMemoria(), std::vector<bool>{false});
  EXPECT_EQ(prueba_.EnviadasEnBase(), std::vector<std::string>{"0"});
}

// A print-station close order of one of two lines loads its table with
// that line alone, at the order's quantity: the automatic send sends that
// line and leaves the table as the order loaded it, for the sale to
// record only what the order names.
TEST_F(EnvioCocinaTest, TheAutomaticSendOfACloseOrdersLinesLeavesTheOtherLinesOutOfItsTable) {
  p().Parte<AjustesCocinaEstacion>().CocinaAuto = true;
  prueba_.Impresora("1", "PANTALLA");
  prueba_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, MesaAbierta, Comensales, Impreso, "
      "Operador) VALUES ('13', '13', 'Mesa 13', '002', 1, 2, 0, '4')");
  prueba_.GuardaLinea("13", "A", "1");
  prueba_.GuardaLinea("13", "B", "1");
  // Both lines hold 2 units while the order below asks for 1, so a reload of the table during the
  // send would show in the quantity.
  prueba_.Ejecuta("UPDATE mesas SET Cantidad = 2 WHERE nmesa = '13'");
  const std::string primera = Valor("SELECT min(Nlinea) FROM mesas WHERE nmesa = '13'");
  MesaEnCurso orden;
  // The entry joins quantity and line number with #: "1#" plus the number of the first line loads
  // one unit of it and leaves B out.
  CargaMesaEnCurso(p(), orden, "13", {"1#" + primera});
  ASSERT_EQ(orden.LineasMesa.Cuantas(), 1);
  Autococina(p(), orden);
  ASSERT_EQ(orden.LineasMesa.Cuantas(), 1) << "the order's table is not widened to the whole table";
  EXPECT_EQ(orden.LineasMesa[1].Nlinea, primera);
  EXPECT_EQ(orden.LineasMesa[1].Cantidad, 1);
  EXPECT_EQ(Avisos(), std::vector<std::string>{"Articulo A@1"});
  // Line A is marked and B is not, even though B is new and has the same place: the send follows
  // the loaded lines, not the table's rows in the store.
  EXPECT_EQ(prueba_.EnviadasEnBase("13"), (std::vector<std::string>{"1", "0"}));
}

}  // namespace
