// The diners, course-group, drawer and closing keys of the sales window,
// pressed as a user presses them, read back from the database, the sales
// session, the keys and the daily log.

#include "tables/teclas_mesa.h"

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
#include "core/ranura.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/screen.h"
#include "tables/mesa_actual.h"

namespace {

// A slot of the window's services and the name its calls are recorded by.
using RanuraVentana = std::pair<std::function<void()>*, const char*>;

// The demo restaurant with the window's slots recording their calls, till
// 1, the drawer code 4719 and waiter 2 (LUIS) on table 5. Every key is
// pressed after a cycle of the print station, as in the running program:
// Connection1 released.
class TeclasPrueba {
 public:
  TeclasPrueba() {
    p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(
        [this] { llamadas.push_back("Autococina"); });
    PuertoMesas& mesas = p().Parte<PuertoMesas>();
    for (auto [ranura, nombre] : std::vector<std::pair<Ranura<void()>*, const char*>>{
             {&mesas.CmdOperador, "CmdOperador"},
             {&mesas.CalculaestadoSesionSalir, "CalculaestadoSesionSalir"}}) {
      ranura->ReemplazaEnPrueba(
          [this, nombre = std::string(nombre)] { llamadas.push_back(nombre); });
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

  // The next code keypad gets the code typed and accepted; an empty code
  // leaves it with Escape.
  void TecleaClave(const std::string& codigo) {
    p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& clave = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        clave.txtCantidad.PressKey(27);
        return;
      }
      clave.txtCantidad.SetText(codigo);
      clave.MarcaOperadorTarjetas();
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
  EXPECT_EQ(t.p().Pantalla().ModalShows(), std::vector<std::string>{});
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
    p.Nucleo().Cancelado = false;
    t.Pulsa(t.frm().CmdCaja);

    EXPECT_EQ(t.Aperturas(),
              caso.abre ? std::vector<std::string>{"1|2|LUIS|1|0"} : std::vector<std::string>{});
    EXPECT_EQ(t.FilasAuditoria(), caso.abre ? "1" : "0");
    EXPECT_EQ(t.Llamadas("CmdOperador"), caso.operador);
    EXPECT_EQ(automatico, caso.automatico ? 1 : 0);
    EXPECT_EQ(p.Pantalla().user().Pending("FrmClave"), 0u);
    // The manual drawer starts cancelled; the code keypad answers for itself.
    const bool tecleado = caso.clave && !caso.codigo.empty();
    EXPECT_EQ(p.Nucleo().Cancelado, !caso.automatico && !tecleado);
    EXPECT_EQ(t.s().BorradoConcedido(), caso.clave && caso.abre);
    EXPECT_FALSE(p.Parte<AjustesVenta>().PermiteBorrado);
    EXPECT_EQ(p.Nucleo().ValorIntroducido, "");
    const bool fallo = caso.clave && !caso.abre && !caso.automatico;
    EXPECT_EQ(t.m.Log(), fallo ? std::vector<std::string>{"Apertura Cajon fallo."}
                               : std::vector<std::string>{});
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

TEST(TeclasMesaTest, TheClosingKeyShowsTheClosingFormThenChecksTheCashSession) {
  for (const bool formulario : {true, false}) {
    SCOPED_TRACE(formulario ? "closing form" : "no closing form");
    TeclasPrueba t;
    if (formulario) {
      GuionDialogo(t.p(), kCierreCaja, [&t] { t.llamadas.push_back(kCierreCaja); });
    }
    t.p().Nucleo().Cancelado = false;
    t.Pulsa(t.frm().CmdCierre);
    std::vector<std::string> esperadas = {"Autococina", "CalculaestadoSesionSalir"};
    if (formulario) esperadas.insert(esperadas.begin() + 1, kCierreCaja);
    EXPECT_EQ(t.llamadas, esperadas);
    EXPECT_TRUE(t.p().Nucleo().Cancelado);
    const std::vector<std::string> log = t.m.Log();
    ASSERT_EQ(log.size(), formulario ? 0u : 1u);
    if (!formulario) {
      EXPECT_EQ(log[0].rfind("Error en caja ", 0), 0u) << log[0];
    }
  }
}

}  // namespace
