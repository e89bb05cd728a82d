// The diners, course-group, drawer and closing keys of the sales window,
// pressed as a user presses them, read back from the database, the sales
// session, the keys and the daily log.

#include "tables/teclas_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/screen.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"

namespace {

// The demo restaurant with the kitchen send recording its calls, till 1
// (its session open, reopened by 2580), the drawer code 4719 and waiter 2
// (LUIS) on table 5. The operator choosers record "CmdOperador" when shown
// and answer the codes of `operadores` in turn, giving the choice up when
// none is left. Every key is pressed after a cycle of the print station,
// as in the running program: Connection1 released.
class TeclasPrueba {
 public:
  TeclasPrueba() {
    p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(
        [this] { llamadas.push_back("Autococina"); });
    for (const char* nombre : {kElegirCamareroGrafico, kTecladoCamarero}) {
      GuionDialogo(p(), nombre, [this] {
        llamadas.push_back("CmdOperador");
        EstadoNucleo& n = p().Nucleo();
        if (operadores.empty()) {
          n.Cancelado = true;
          return;
        }
        n.ValorIntroducido = operadores.front();
        operadores.pop_front();
      });
    }
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<ClavesAccesoPrograma>().ClavesAcceso = {{}, {"C_CAJON", "4719"}};
    m.Abre("5");
    s().CargaOperadorMesa("2");
    s().NombreDelOperador("LUIS");
  }

  Programa& p() { return m.p(); }
  SesionVenta& s() { return m.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  void Pulsa(platform::CommandButton& tecla) {
    m.ComoLaDejaLaEstacion();
    tecla.Click.Raise();
  }

  // The next code keypad, recorded as "FrmClave", gets the code typed and
  // accepted; an empty code leaves it with Escape.
  void TecleaClave(const std::string& codigo) {
    p().Pantalla().user().When("FrmClave", [this, codigo](platform::Form& f) {
      llamadas.push_back("FrmClave");
      auto& clave = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        clave.txtCantidad.PressKey(27);
        return;
      }
      clave.txtCantidad.SetText(codigo);
      clave.MarcaOperadorTarjetas();
      // A code the keypad refuses stays on it: the person gives up.
      if (clave.HasWindow()) clave.txtCantidad.PressKey(27);
    });
  }
  int Llamadas(const std::string& nombre) {
    return static_cast<int>(std::count(llamadas.begin(), llamadas.end(), nombre));
  }
  // The rows of AperturaCajon, "Caja|CodigoOperador|NombreOperador|Veces|Z",
  // sorted.
  std::vector<std::string> Aperturas() {
    platform::Recordset rs =
        m.Consulta("SELECT Caja, CodigoOperador, NombreOperador, Veces, Z FROM AperturaCajon");
    std::vector<std::string> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string fila;
      for (int i = 0; i < rs.FieldCount(); ++i) fila += (i ? "|" : "") + rs.Field(i).AsText();
      filas.push_back(fila);
    }
    std::sort(filas.begin(), filas.end());
    return filas;
  }
  // The audit rows of drawer openings.
  std::string FilasAuditoria() {
    return m.Valor("SELECT COUNT(*) FROM Anulaciones WHERE Descripcion = '*** Apertura cajon'");
  }

  MesaEnPantalla m;
  std::vector<std::string> llamadas;
  std::deque<std::string> operadores;
};

TEST(TeclasMesaTest, TheDinersKeyStoresTheCountOnTheTableAndShowsItOnTheKey) {
  struct Caso {
    const char* nombre;
    std::string antes;
    bool teclado;
    std::string respuesta;
    std::string comensales;
  };
  const Caso casos[] = {
      {"no keypad, none yet", "0", false, "", "1"},
      {"no keypad, a count", "3", false, "", "3"},
      {"keypad answers", "3", true, "4", "4"},
      {"keypad answers nought", "3", true, "0", "1"},
      {"keypad answers no number", "3", true, "tres", "1"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TeclasPrueba t;
    t.s().CargaComensales(caso.antes);
    std::string visto;
    if (caso.teclado) {
      GuionDialogo(t.p(), kTecladoComensales, [&] {
        EstadoNucleo& n = t.p().Nucleo();
        visto = n.TextoMensaje + "|" + n.ParametroDialogo + "|" + n.ValorIntroducido;
        n.ValorIntroducido = caso.respuesta;
      });
    }
    t.Pulsa(t.frm().CmdPax);
    EXPECT_EQ(t.s().ComensalesMesa(), caso.comensales);
    EXPECT_EQ(t.frm().CmdPax.Caption(), caso.comensales);
    EXPECT_EQ(t.m.Valor("SELECT Comensales FROM DefMesas WHERE nMesa = 5"), caso.comensales);
    if (caso.teclado) {
      EXPECT_EQ(visto, "Cambio de comensales|NONEGATIVOSNOCANCELAR|3");
    }
    EXPECT_EQ(t.m.Log(), std::vector<std::string>{});
  }
}

TEST(TeclasMesaTest, AFiredOperatorCheckIsAllAKeyDoes) {
  TeclasPrueba t;
  t.p().Parte<AjustesDispositivos>().LlaveDallas = true;
  t.p().Parte<AjustesVenta>().ClaveCajon = true;
  t.s().CargaComensales("3");
  FrmVentasTactilSuper& frm = t.frm();
  for (platform::CommandButton* tecla :
       {&frm.CmdPax, &frm.CmdGrupos, &frm.CmdCaja, &frm.CmdCierre}) {
    SCOPED_TRACE(tecla->Name());
    t.llamadas.clear();
    t.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12YTDG";
    t.Pulsa(*tecla);
    const std::vector<std::string> esperadas =
        tecla == &frm.CmdCierre ? std::vector<std::string>{"Autococina", "CmdOperador"}
                                : std::vector<std::string>{"CmdOperador"};
    EXPECT_EQ(t.llamadas, esperadas);
    EXPECT_EQ(t.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido, "");
  }
  EXPECT_EQ(t.s().ComensalesMesa(), "3");
  EXPECT_FALSE(t.s().GrupoPlatosActivo());
  EXPECT_EQ(t.Aperturas(), std::vector<std::string>{});
  // The operator key itself ran: its chooser, given up, once a key.
  EXPECT_EQ(t.p().Pantalla().ModalShows(), std::vector<std::string>(4, kElegirCamareroGrafico));
  EXPECT_EQ(t.s().OperadorMesa(), "2");
}

TEST(TeclasMesaTest, TheCourseGroupKeyIsLightYellowUnlessTheChooserTurnedGroupsOff) {
  struct Caso {
    const char* nombre;
    bool selector;
    bool anula;
    bool activo;
    int32_t color;
    size_t lineas_log;
  };
  const Caso casos[] = {
      {"a group chosen", true, false, true, TeclasMesa::kGruposActivos, 0},
      {"groups cancelled", true, true, false, TeclasMesa::kGruposInactivos, 0},
      {"no chooser", false, false, true, TeclasMesa::kGruposActivos, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TeclasPrueba t;
    bool activo_al_elegir = false;
    if (caso.selector) {
      GuionDialogo(t.p(), kEligeGrupoPlatos, [&] {
        activo_al_elegir = t.s().GrupoPlatosActivo();
        if (caso.anula) t.s().ActivaGrupoPlatos(false);
      });
    }
    t.Pulsa(t.frm().CmdGrupos);
    EXPECT_EQ(t.s().GrupoPlatosActivo(), caso.activo);
    EXPECT_EQ(t.frm().CmdGrupos.BackColor(), caso.color);
    if (caso.selector) {
      EXPECT_TRUE(activo_al_elegir);
    }
    EXPECT_EQ(t.llamadas, std::vector<std::string>{});
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), caso.lineas_log);
    if (caso.lineas_log) {
      EXPECT_EQ(log[0].rfind("cmdgrupos_click", 0), 0u) << log[0];
    }
  }
}

TEST(TeclasMesaTest, TheDrawerKeyOpensOnlyOnAnAcceptedCodeAndAsksTheOperatorAroundIt) {
  struct Caso {
    const char* nombre;
    bool automatico;
    bool clave;
    std::string codigo;
    bool pedir_operador;
    bool abre;
    int operador;
  };
  const Caso casos[] = {
      {"no code", false, false, "", false, true, 0},
      {"no code, operator asked", false, false, "", true, true, 2},
      {"accepted code", false, true, "4719", false, true, 0},
      {"accepted code, operator asked", false, true, "4719", true, true, 2},
      {"refused code, operator asked", false, true, "1234", true, false, 1},
      {"abandoned code, operator asked", false, true, "", true, false, 1},
      {"refused code", false, true, "1234", false, false, 0},
      {"automatic drawer", true, true, "", true, false, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TeclasPrueba t;
    Programa& p = t.p();
    p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = caso.automatico;
    p.Parte<AjustesVenta>().ClaveCajon = caso.clave;
    p.Parte<AjustesVenta>().PedirOperadorCaja = caso.pedir_operador;
    int automatico = 0;
    GuionDialogo(p, kCajonAutomatico, [&] { ++automatico; });
    if (caso.clave && !caso.automatico) t.TecleaClave(caso.codigo);
    t.operadores = {"1", "3"};
    p.Nucleo().Cancelado = false;
    t.Pulsa(t.frm().CmdCaja);

    // The operator chosen before the opening is the one it counts; the
    // last one chosen stays at the till.
    const char* contado = caso.operador == 2 ? "1|1|ANA|1|0" : "1|2|LUIS|1|0";
    EXPECT_EQ(t.Aperturas(),
              caso.abre ? std::vector<std::string>{contado} : std::vector<std::string>{});
    EXPECT_EQ(t.FilasAuditoria(), caso.abre ? "1" : "0");
    EXPECT_EQ(t.Llamadas("CmdOperador"), caso.operador);
    const char* const queda[] = {"2", "1", "3"};
    EXPECT_EQ(t.s().OperadorMesa(), queda[caso.operador]);
    EXPECT_EQ(automatico, caso.automatico ? 1 : 0);
    EXPECT_EQ(p.Pantalla().user().Pending("FrmClave"), 0u);
    // The manual drawer starts cancelled; the code keypad, and then the
    // operator chooser, answer for themselves. A refused code stays on the
    // keypad, which the person then gives up.
    const bool tecleado = caso.clave && caso.abre && !caso.codigo.empty();
    EXPECT_EQ(p.Nucleo().Cancelado, !caso.automatico && !tecleado && caso.operador == 0);
    // Deletions granted by the code end with an operator change.
    EXPECT_EQ(t.s().BorradoConcedido(), caso.clave && caso.abre && caso.operador == 0);
    EXPECT_FALSE(p.Parte<AjustesVenta>().PermiteBorrado);
    // The drawer code never outlives its check; the chooser leaves its answer.
    EXPECT_EQ(p.Nucleo().ValorIntroducido, caso.operador ? queda[caso.operador] : "");
    const bool fallo = caso.clave && !caso.abre && !caso.automatico;
    std::vector<std::string> log;
    // A wrong code is counted by its kind, never written.
    if (fallo && !caso.codigo.empty()) log.push_back("Clave erronea de C_CAJON: 1 seguidas");
    if (fallo) log.push_back("Apertura Cajon fallo.");
    EXPECT_EQ(t.m.Log(), log);
  }
}

TEST(TeclasMesaTest, EachOpeningCountsOnTheTillAndOperatorsOpenRow) {
  TeclasPrueba t;
  t.m.Sql(
      "INSERT INTO AperturaCajon (Caja, CodigoOperador, NombreOperador, Veces, Z) "
      "VALUES ('1', '2', 'LUIS', 7, 1), ('2', '2', 'LUIS', 3, 0)");
  t.Pulsa(t.frm().CmdCaja);
  EXPECT_EQ(t.Aperturas(),
            (std::vector<std::string>{"1|2|LUIS|1|0", "1|2|LUIS|7|1", "2|2|LUIS|3|0"}));
  t.Pulsa(t.frm().CmdCaja);
  t.s().CargaOperadorMesa("1");
  t.s().NombreDelOperador("ANA");
  t.Pulsa(t.frm().CmdCaja);
  EXPECT_EQ(t.Aperturas(), (std::vector<std::string>{"1|1|ANA|1|0", "1|2|LUIS|2|0", "1|2|LUIS|7|1",
                                                     "2|2|LUIS|3|0"}));
  EXPECT_EQ(t.FilasAuditoria(), "3");
  EXPECT_EQ(t.m.Log(), std::vector<std::string>{});
  EXPECT_EQ(t.m.Mensajes(), std::vector<std::string>{});
}

TEST(TeclasMesaTest, CountsRunPastSixteenBitsAndStopAtThirtyTwo) {
  struct Caso {
    const char* nombre;
    std::string veces;
    std::string despues;
    bool error;
  };
  const Caso casos[] = {
      {"past 16 bits", "32767", "32768", false},
      {"the last one", "2147483646", "2147483647", false},
      {"full", "2147483647", "2147483647", true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TeclasPrueba t;
    t.m.Sql(
        "INSERT INTO AperturaCajon (Caja, CodigoOperador, NombreOperador, Veces, Z) "
        "VALUES ('1', '2', 'LUIS', ?, 0)",
        {platform::Variant(static_cast<int64_t>(std::stoll(caso.veces)))});
    t.Pulsa(t.frm().CmdCaja);
    EXPECT_EQ(t.Aperturas(), std::vector<std::string>{"1|2|LUIS|" + caso.despues + "|0"});
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), caso.error ? 1u : 0u);
    if (caso.error) {
      EXPECT_EQ(log[0].rfind("Error apertura caja ", 0), 0u) << log[0];
    }
  }
}

TEST(TeclasMesaTest, DeletionsGrantedByTheDrawerCodeEndWithTheTable) {
  TeclasPrueba t;
  t.p().Parte<AjustesVenta>().ClaveCajon = true;
  t.TecleaClave("4719");
  t.Pulsa(t.frm().CmdCaja);
  ASSERT_TRUE(t.s().BorradoConcedido());
  cambiomesa(t.p(), "7");
  EXPECT_FALSE(t.s().BorradoConcedido());
}

// The check on leaving, after the closing form: an open session is left
// as it is, with Cancelado set; one closed under the form (by another
// station) has its key asked, is reopened and the operator is asked.
TEST(TeclasMesaTest, TheClosingKeyShowsTheClosingFormThenChecksTheCashSession) {
  struct Caso {
    const char* nombre;
    bool formulario;
    bool abierta;
  };
  const Caso casos[] = {{"closing form, session open", true, true},
                        {"closing form, session closed", true, false},
                        {"no closing form, session closed", false, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TeclasPrueba t;
    if (!caso.abierta) {
      t.m.Sql("UPDATE EstadoSesion SET Estado = 0 WHERE Ncaja = 1");
      // The day has its opening cash: reopening asks for no amount.
      t.m.Sql(
          "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
          "VALUES (0, 'INICIACAJA', 1, 20, 1, '15/12/2026', '08:00:00', 'Inicio Caja ')");
      t.TecleaClave("2580");
      t.operadores = {"1"};
    }
    if (caso.formulario) {
      GuionDialogo(t.p(), kCierreCaja, [&t] { t.llamadas.push_back(kCierreCaja); });
    }
    t.p().Nucleo().Cancelado = false;
    t.Pulsa(t.frm().CmdCierre);
    std::vector<std::string> esperadas = {"Autococina"};
    if (caso.formulario) esperadas.push_back(kCierreCaja);
    if (!caso.abierta) esperadas.insert(esperadas.end(), {"FrmClave", "CmdOperador"});
    EXPECT_EQ(t.llamadas, esperadas);
    EXPECT_EQ(t.m.Valor("SELECT COUNT(*) FROM EstadoSesion WHERE Ncaja = 1 AND Estado <> 0"), "1");
    EXPECT_EQ(t.s().OperadorMesa(), caso.abierta ? "2" : "1");
    if (caso.abierta) {
      EXPECT_TRUE(t.p().Nucleo().Cancelado);
    }
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), caso.formulario ? 0u : 1u);
    if (!caso.formulario) {
      EXPECT_EQ(log[0].rfind("Error en caja ", 0), 0u) << log[0];
    }
  }
}

}  // namespace
