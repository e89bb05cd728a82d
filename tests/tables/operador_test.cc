/*
 * Follows an operator chosen on screen to the places where the code must land or must not: the
 * session, the table's header row, its lines, the name label and, for some settings, another
 * table. Caja is the fixture; its slots and scripted choosers write what happens into m.llamadas
 * and mostrados. A case sets its data and settings, makes a table current with Abre, usually
 * scripts the chooser with Elige or Guion, and then presses a key or calls Operador_Apertura. Abre
 * must come before that step, because it empties the call list that the checks compare afterwards.
 */
#include "tables/operador.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/teclas_ventana.h"
#include "tables/contadores_apertura.h"
#include "tables/mesa_actual.h"

namespace {

// The demo restaurant with Barra 1 (16) as the till's default bar table,
// operator 12 and the shop table of that operator; the parked orders'
// and the kitchen's slots record their calls among the grid's. As the real
// ones do, the parking empties the table, and bringing back an operator
// who has nothing parked writes that operator onto the table.
class Caja {
 public:
  Caja() {
    // Adds operator 12 only; the tests also rely on MesaEnPantalla bringing operators 1 (ANA) and
    // 2 (LUIS).
    m.Sql(
        "INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto, Comision) "
        "VALUES ('12', 'PEPE', 1, 0, 0)");
    m.Sql(
        "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Impreso, "
        "MesaAbierta, Norden, Operador, Visible, Prepago, Reservada, Modificado) "
        "VALUES (10012, 10012, 'Tienda 12', '003', 0, 0, 0, '0', '12', 0, 0, 0, 0)");
    // Tables 5 and 16 start open under operator 1, so with no operator chosen yet both belong to
    // ANA, and a choice of 2 or 12 is a change.
    m.Sql("UPDATE DefMesas SET Operador = '1', MesaAbierta = 1 WHERE nMesa IN (5, 16)");
    AjustesVenta& venta = m.p().Parte<AjustesVenta>();
    venta.MesaDefecto = "16";
    venta.MesaDefectoBarra = true;
    // The replaced slots capture this, so a Caja must stay where it was built; a copy would still
    // record into the first one.
    m.p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(
        [this] { m.llamadas.push_back("Autococina"); });
    PuertoAparcados& aparcados = m.p().Parte<PuertoAparcados>();
    aparcados.AparcaPedidoOperador.ReemplazaEnPrueba([this] {
      m.llamadas.push_back("AparcaPedidoOperador");
      // Emptying the table here is why a parked order leaves Null as the operators of its lines.
      BorrarLineasMesa(m.p(), m.s().MesaActual());
    });
    aparcados.RecuperaPedidoOperador.ReemplazaEnPrueba([this](const std::string& operador) {
      m.llamadas.push_back("RecuperaPedidoOperador " + operador);
      m.Sql("UPDATE DefMesas SET Operador = ? WHERE nMesa = ?", {operador, m.s().MesaActual()});
    });
  }

  // The table made current as the sales screen does, the calls forgotten;
  // a cycle of the print station follows, as in the running program.
  void Abre(const std::string& mesa) {
    cambiomesa(m.p(), mesa);
    m.llamadas.clear();
    m.ComoLaDejaLaEstacion();
  }
  // Both choosers: each records its name and the preset it found, then
  // does what the person does.
  void Guion(std::function<void(EstadoNucleo&)> hace) {
    // Scripts both choosers because the OperadorGrafico setting decides which one opens; mostrados
    // then tells which it was.
    for (const char* nombre : {kElegirCamareroGrafico, kTecladoCamarero}) {
      GuionDialogo(m.p(), nombre, [this, nombre, hace] {
        EstadoNucleo& n = m.p().Nucleo();
        mostrados.push_back(std::string(nombre) + " [" + n.ValorIntroducido + "]");
        hace(n);
      });
    }
  }
  void Elige(const std::string& codigo) {
    Guion([codigo](EstadoNucleo& n) { n.ValorIntroducido = codigo; });
  }
  FrmVentasTactilSuper& frm() { return m.p().Parte<VentanaPrincipal>().Frm(); }
  std::string Cabecera(const std::string& mesa) {
    return m.Valor("SELECT Operador FROM DefMesas WHERE nMesa = ?", {mesa});
  }
  // The lowest and highest operator of the table's lines, "Null" for none.
  std::string OperadoresLineas(const std::string& mesa) {
    // Comparing lowest with highest exposes a partial change: 4/4 are untouched lines, 2/2 are all
    // moved to operator 2, and 2/4 would mean that some were missed.
    return m.Valor("SELECT MIN(Operador) || '/' || MAX(Operador) FROM Mesas WHERE nMesa = ?",
                   {mesa});
  }

  MesaEnPantalla m;
  // Gets one entry per chooser opened, so comparing it with a one-element vector also rules out a
  // second dialog.
  std::vector<std::string> mostrados;
};

// What separates the cases is mainly whether the table holds lines. Without them the header simply
// takes the new code; with them it keeps 1 unless customer orders are active or the bar table's
// order is parked first. The session's OperadorMesa takes the choice in all cases.
TEST(CmdOperadorTest, TheChosenOperatorGoesWhereTheTableAndTheSettingsSay) {
  struct Caso {
    const char* nombre;
    std::function<void(Caja&)> prepara;  // the table opened, settings
    std::string codigo;                  // what the chooser leaves
    std::string mesa;                    // MesaActual afterwards
    std::string operador_actual;
    std::string cabecera;  // DefMesas.Operador of the table it started on
    std::string lineas;    // the operators of its lines
    std::vector<std::string> llamadas;
  };
  // The inner lambda copies lineas, since it runs after the outer call has returned.
  auto barra = [](bool lineas) {
    return [lineas](Caja& c) {
      c.m.p().Parte<AjustesModosTrabajo>().ParkingAuto = true;
      if (lineas) c.m.Linea("16", "401");
      c.Abre("16");
    };
  };
  // Two lines, so that 2/2 proves the change reached both and not just the first.
  auto mesa5 = [](bool pedidos) {
    return [pedidos](Caja& c) {
      c.m.p().Parte<AjustesGlobalesDatos>().PedidosActivos = pedidos;
      c.m.Linea("5", "101");
      c.m.Linea("5", "102");
      c.Abre("5");
    };
  };
  const std::vector<std::string> reparto = {"Cargagrid", "Colocacursor 0"};
  const Caso casos[] = {
      {"bar table with lines, another operator: parked, the new one's order back",
       barra(true),
       "2",
       "16",
       "2",
       "2",
       "Null",
       {"Autococina", "AparcaPedidoOperador", "RecuperaPedidoOperador 2", "Cargagrid",
        "Colocacursor 0"}},
      {"bar table without lines, another operator: nothing parked, the order back",
       barra(false),
       "2",
       "16",
       "2",
       "2",
       "Null",
       {"RecuperaPedidoOperador 2", "Cargagrid", "Colocacursor 0"}},
      {"bar table, the operator chosen before again: no parking",
       [barra](Caja& c) {
         // An explicit earlier choice of 1 makes the new 1 no change, so nothing is parked
         // although ParkingAuto is on and there are lines.
         c.m.s().CamareroElegido("1");
         barra(true)(c);
       },
       "1",
       "16",
       "1",
       "1",
       "4/4",
       {"Autococina"}},
      // With none chosen yet the open table is its own waiter's: choosing
      // her is no change.
      {"bar table of ANA, none chosen before, ANA chosen: no parking",
       barra(true),
       "1",
       "16",
       "1",
       "1",
       "4/4",
       {"Autococina"}},
      {"bar table without ParkingAuto",
       [](Caja& c) {
         // With ParkingAuto not switched on, the lines stay: OperadorMesa becomes 2 while the
         // header and OperadorActual stay with 1.
         c.m.Linea("16", "401");
         c.Abre("16");
       },
       "2",
       "16",
       "1",
       "1",
       "4/4",
       {"Autococina"}},
      {"table with lines, no customer orders: header and lines kept",
       mesa5(false),
       "2",
       "5",
       "1",
       "1",
       "4/4",
       {"Autococina"}},
      {"table with lines, customer orders: header and every line",
       mesa5(true),
       "2",
       "5",
       "2",
       "2",
       "2/2",
       {"Autococina"}},
      {"shop: operator 12 works on table 10012",
       [](Caja& c) {
         c.m.p().Parte<AjustesSistema>().EsTienda = true;
         c.m.p().Parte<AjustesModosTrabajo>().TiendaOperMesa = true;
         // Table 5 has no lines, so its header takes 12 as well, besides the screen moving to
         // 10012.
         c.Abre("5");
       },
       "12",
       "10012",
       "12",
       "12",
       "Null",
       {"Cargagrid", "Colocacursor 0"}},
      {"shop without TiendaOperMesa stays on its table",
       [](Caja& c) {
         c.m.p().Parte<AjustesSistema>().EsTienda = true;
         c.Abre("5");
       },
       "12",
       "5",
       "12",
       "12",
       "Null",
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    caso.prepara(c);
    // Both are read before the click because it can change them, as the move to 10012 shows.
    const std::string inicial = c.m.s().MesaActual();
    const std::string antes = c.m.s().OperadorMesa();
    // Granted after the opening, as a change of table would end it.
    c.m.s().ConcedeBorrado();
    c.Elige(caso.codigo);
    c.frm().CmdOperador.Click();
    // The picture screen starts on the table's waiter: the one chosen
    // before, or with none chosen the open table's own.
    EXPECT_EQ(c.mostrados, std::vector<std::string>{"FrmCamareroGrafico [" + antes + "]"});
    EXPECT_EQ(c.m.s().OperadorMesa(), caso.codigo);
    EXPECT_EQ(c.frm().Label2.Caption(), caso.codigo == "1"   ? "ANA"
                                        : caso.codigo == "2" ? "LUIS"
                                                             : "PEPE");
    EXPECT_EQ(c.m.s().NombreOperadorActual(), c.frm().Label2.Caption());
    EXPECT_EQ(c.m.s().MesaActual(), caso.mesa);
    EXPECT_EQ(c.m.s().OperadorActual(), caso.operador_actual);
    EXPECT_EQ(c.Cabecera(inicial), caso.cabecera);
    EXPECT_EQ(c.OperadoresLineas(inicial), caso.lineas);
    // Compares order as well as content: Autococina comes before the parking, and the parking
    // before the other order is fetched, or the recovered lines would be the ones cleared.
    EXPECT_EQ(c.m.llamadas, caso.llamadas);
    // A drawer code's deletions end with a change of operator or table.
    EXPECT_EQ(c.m.s().BorradoConcedido(), caso.codigo == antes && caso.mesa == inicial);
    EXPECT_EQ(c.m.Log(), std::vector<std::string>{});
  }
}

// OperadorMesa is the chosen 12 on all three tables, while OperadorActual stays 1 on the one where
// ANA already has a line.
TEST(CmdOperadorTest, TheChosenOperatorServesEveryTableTheScreenMakesCurrentAfterwards) {
  struct Caso {
    const char* nombre;
    std::string mesa;
    std::function<void(Caja&)> prepara;
    std::string operador_actual;  // whose its documents are
  };
  const Caso casos[] = {
      {"a free table", "7", [](Caja&) {}, "12"},
      {"a table open under nobody", "8",
       [](Caja& c) {
         // Operador 0 on an open table counts as nobody, so it yields to 12 just as a free table
         // does.
         c.m.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = '0' WHERE nMesa = 8");
       },
       "12"},
      {"a table another waiter opened", "5", [](Caja& c) { c.m.Linea("5", "101"); }, "1"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    caso.prepara(c);
    c.Abre("16");
    c.Elige("12");
    c.frm().CmdOperador.Click();
    // Another table, by the plan's road and when it is read again.
    c.Abre(caso.mesa);
    // The first pass checks the state left by Abre; the AbrirMesa at its end sets up the second.
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez == 0 ? "made current" : "read again");
      EXPECT_EQ(c.m.s().OperadorMesa(), "12");
      EXPECT_EQ(c.m.s().OperadorActual(), caso.operador_actual);
      EXPECT_EQ(c.m.s().NombreOperadorActual(), caso.operador_actual == "12" ? "PEPE" : "ANA");
      AbrirMesa(c.m.p(), caso.mesa);
    }
    EXPECT_EQ(c.m.Log(), std::vector<std::string>{});
  }
}

TEST(CmdOperadorTest, AFreeTableOpensUnderTheChosenOperatorAndWithoutOneUnderNone) {
  for (const bool elegido : {true, false}) {
    SCOPED_TRACE(elegido ? "an operator chosen" : "none chosen");
    Caja c;
    // ANA closed the table last: her code stays on its row.
    c.m.Sql("UPDATE DefMesas SET Operador = '1' WHERE nMesa = 7");
    c.Abre("16");
    if (elegido) {
      c.Elige("12");
      c.frm().CmdOperador.Click();
    }
    c.Abre("7");
    // The first article opens the table.
    PonerContadoresDeMesaAbierta(c.m.p());
    // The stale 1 must not survive: opening writes 12 or, with nobody chosen, an empty code.
    EXPECT_EQ(c.Cabecera("7"), elegido ? "12" : "");
    EXPECT_EQ(c.m.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 7"), "True");
    // Opening it again reads the row just written, which shows that the empty operator does not
    // turn back into ANA.
    c.Abre("7");
    EXPECT_EQ(c.m.s().OperadorMesa(), elegido ? "12" : "");
    EXPECT_EQ(c.m.s().OperadorActual(), elegido ? "12" : "");
    EXPECT_EQ(c.frm().Label2.Caption(), elegido ? "PEPE" : "");
    EXPECT_EQ(c.m.Log(), std::vector<std::string>{});
  }
}

TEST(CmdOperadorTest, AChooserThatGaveNoOperatorChangesNothing) {
  struct Caso {
    const char* nombre;
    std::function<void(Caja&)> guion;
    std::vector<std::string> log;
  };
  // The cancelled case leaves a valid 2, so only Cancelado can reject it; 2a begins with a digit,
  // so a parse that stops at the letter would accept it as 2.
  const Caso casos[] = {
      {"absent",
       [](Caja&) {},
       {"CmdOperador_clickFrmCamareroGrafico no forma parte de este programa"}},
      {"cancelled",
       [](Caja& c) {
         c.Guion([](EstadoNucleo& n) {
           n.ValorIntroducido = "2";
           n.Cancelado = true;
         });
       },
       {}},
      {"closed with an empty code",
       [](Caja& c) { c.Guion([](EstadoNucleo& n) { n.ValorIntroducido = " "; }); },
       {}},
      {"closed with a code that is no number", [](Caja& c) { c.Elige("2a"); }, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    // With the shop and parking settings on, an accepted code could change the table or call the
    // slots, so an unchanged table and an empty call list mean something.
    c.m.p().Parte<AjustesSistema>().EsTienda = true;
    c.m.p().Parte<AjustesModosTrabajo>().TiendaOperMesa = true;
    c.m.p().Parte<AjustesModosTrabajo>().ParkingAuto = true;
    c.Abre("16");
    c.m.s().CargaOperadorMesa("1");
    c.m.s().CargaOperadorActual("1");
    c.m.s().NombreDelOperador("ANA");
    c.m.s().ConcedeBorrado();
    c.frm().Label2.SetCaption("ANA");
    // An access code typed in an earlier dialog, which a cancelled chooser
    // must not hand on as the operator.
    c.m.p().Nucleo().ValorIntroducido = "1111";
    c.m.p().Nucleo().Cancelado = true;
    caso.guion(c);
    c.frm().CmdOperador.Click();
    EXPECT_EQ(c.m.s().OperadorMesa(), "1");
    EXPECT_EQ(c.m.s().OperadorActual(), "1");
    EXPECT_EQ(c.frm().Label2.Caption(), "ANA");
    EXPECT_EQ(c.m.s().MesaActual(), "16");
    EXPECT_TRUE(c.m.s().BorradoConcedido());
    EXPECT_EQ(c.Cabecera("16"), "1");
    EXPECT_EQ(c.m.llamadas, std::vector<std::string>{});
    EXPECT_EQ(c.m.Log(), caso.log);
  }
}

TEST(CmdOperadorTest, TheCodeKeypadStartsEmptyWhereThePictureScreenStartsOnTheOperator) {
  Caja c;
  c.m.p().Parte<AjustesVenta>().OperadorGrafico = false;
  c.Abre("5");
  // Left over from an earlier dialog; the keypad must be cleared of it, hence the empty brackets,
  // whereas the picture screen is preset with the waiter's code.
  c.m.p().Nucleo().ValorIntroducido = "1111";
  c.Elige("2");
  c.frm().CmdOperador.Click();
  EXPECT_EQ(c.mostrados, std::vector<std::string>{"FrmCamareroCodigo []"});
  EXPECT_EQ(c.m.s().OperadorMesa(), "2");
  EXPECT_EQ(c.Cabecera("5"), "2");
}

TEST(CmdOperadorTest, AGuardedKeyWithTheOperatorSequenceOpensTheChoiceInstead) {
  struct Caso {
    const char* nombre;
    std::function<void(Caja&)> pulsa;
  };
  const Caso casos[] = {
      {"the exit key", [](Caja& c) { c.frm().Command1.Click(); }},
      {"the key reader's Enter",
       [](Caja& c) {
         int16_t enter = 13;
         c.frm().PressKeyDown(enter, 0);
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    c.m.p().Parte<AjustesDispositivos>().LlaveDallas = true;
    std::vector<std::string> salida;
    // Scripted only to be caught: if the exit dialog opened, salida would no longer be empty.
    GuionDialogo(c.m.p(), "FrmSalir", [&salida] { salida.push_back("FrmSalir"); });
    c.Abre("5");
    c.Elige("2");
    // A reference to the program's own buffer, so the later check sees that the sequence is
    // cleared once it has opened the choice.
    std::string& leido = c.m.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
    leido = "9ytdg";
    caso.pulsa(c);
    // None chosen yet: the picture screen starts on the open table's
    // waiter.
    EXPECT_EQ(c.mostrados, std::vector<std::string>{"FrmCamareroGrafico [1]"});
    EXPECT_EQ(c.m.s().OperadorMesa(), "2");
    EXPECT_EQ(leido, "");
    EXPECT_EQ(salida, std::vector<std::string>{});
  }
}

// The lines that decide are those of the current table 5, not of 16, which has one in all three
// cases. With none on 5, the header of 16 becomes 2 while its line keeps 4.
TEST(OperadorAperturaTest, TheOperatorGoesOntoTheDefaultTable) {
  struct Caso {
    const char* nombre;
    bool lineas;
    bool pedidos;
    std::string cabecera;  // of the default table 16
    std::string lineas16;
    std::string operador_actual;
  };
  const Caso casos[] = {
      {"no lines", false, false, "2", "4/4", "2"},
      {"lines, no customer orders", true, false, "1", "4/4", "1"},
      {"lines and customer orders", true, true, "2", "2/2", "2"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    c.m.p().Parte<AjustesGlobalesDatos>().PedidosActivos = caso.pedidos;
    c.m.Linea("16", "401");
    if (caso.lineas) c.m.Linea("5", "101");
    c.Abre("5");
    c.m.s().CargaOperadorActual("1");
    // Shown first so that hiding it can be observed.
    c.frm().FpbTotal.SetVisible(true);
    c.Elige("2");
    Operador_Apertura(c.m.p());
    EXPECT_FALSE(c.frm().FpbTotal.Visible());
    EXPECT_EQ(c.frm().Label2.Caption(), "LUIS");
    EXPECT_EQ(c.Cabecera("16"), caso.cabecera);
    EXPECT_EQ(c.OperadoresLineas("16"), caso.lineas16);
    EXPECT_EQ(c.m.s().OperadorActual(), caso.operador_actual);
    // The current table keeps its own.
    EXPECT_EQ(c.Cabecera("5"), "1");
    EXPECT_EQ(c.m.s().MesaActual(), "5");
  }
}

// No script is installed, so the chooser is absent. The log line joins the caller's name directly
// to the dialog's, with no separator.
TEST(OperadorAperturaTest, AnAbsentChooserIsLoggedAndChangesNothing) {
  Caja c;
  c.Abre("5");
  Operador_Apertura(c.m.p());
  EXPECT_EQ(c.m.Log(), std::vector<std::string>{
                           "Operador_AperturaFrmCamareroGrafico no forma parte de este programa"});
  EXPECT_EQ(c.Cabecera("16"), "1");
  // Still the open table's own waiter, as before the key.
  EXPECT_EQ(c.m.s().OperadorMesa(), "1");
}

}  // namespace
