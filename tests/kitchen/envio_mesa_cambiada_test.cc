// The kitchen key on table 12 while another terminal changes it: lines
// deleted or added in the store between the screen's load and the key, while
// the take-away question is up, or between one printer's slip and the next.
// The send prints what the store holds, once, and says on the message list
// and, where the kitchen did not get what the waiter saw, on the screen,
// what went and what did not and why; no runtime error text reaches either.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/envio_prueba.h"
#include "kitchen/integrado_prueba.h"
#include "platform/error.h"

namespace {

using Textos = std::vector<std::string>;

// Every runtime and driver text a trapped error may carry.
bool LlevaTextoDeError(const std::string& texto) {
  // The last entry, platform::kEFail, is a named code beside the plain numbers. A match is a plain
  // substring search, so one description anywhere in the text is enough. A number whose
  // description were empty would match every text, since find of an empty string gives 0, so add
  // only numbers that have a description.
  for (int32_t n : {5,
                    6,
                    9,
                    11,
                    13,
                    52,
                    53,
                    55,
                    57,
                    68,
                    70,
                    75,
                    76,
                    94,
                    380,
                    424,
                    438,
                    457,
                    482,
                    1004,
                    3021,
                    3704,
                    platform::kEFail}) {
    if (texto.find(platform::StandardDescription(n)) != std::string::npos) return true;
  }
  return false;
}

// Table 12 with Sopa and Pollo for the display (place 1) and Flan and Tarta
// for the installed page printer HORNO (place 12), shown on the screen; the
// display's route comes first.
class MesaCambiada {
 public:
  // dispositivos_ is built over prueba_, which therefore has to be complete first; the order of
  // the member declarations below sees to that, not this list.
  MesaCambiada() : dispositivos_(prueba_) {
    Programa& q = p();
    // The page route is what Horno() reads; with raw queues the slips would be looked for in the
    // wrong place.
    q.Parte<AjustesImpresion>().CocinaWindows = true;
    dispositivos_.Instala("HORNO");
    prueba_.Impresora("1", "PANTALLA");
    prueba_.Impresora("12", "HORNO");
    for (const auto& [codigo, lugar, descripcion] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"SOPA", "1", "Sopa"},
                                                                        {"POLLO", "1", "Pollo"},
                                                                        {"FLAN", "12", "Flan"},
                                                                        {"TARTA", "12", "Tarta"}}) {
      // Each call stores the line and opens the table again, so after the loop the session holds
      // all four lines, none of them sent.
      prueba_.Linea(codigo, lugar, "N", descripcion);
    }
    Cargagrid(q);
    // Taken after the setup, so that Mensajes() leaves out whatever the fixture itself put on the
    // list.
    desde_ = prueba_.Mensajes().size();
    prueba_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return prueba_.p(); }

  // What another terminal does to the table, by the article's description.
  void Borra(const std::string& descripcion) {
    // Only the stored row goes; LineasMesa still holds the dish, which is the mismatch the tests
    // need. The description is the key, so it must be unique in the table.
    prueba_.Ejecuta("DELETE FROM mesas WHERE nmesa = '12' AND Descripcion = ?", {descripcion});
  }
  void BorraTodas() { prueba_.Ejecuta("DELETE FROM mesas WHERE nmesa = '12'"); }
  void Anade(const std::string& descripcion) {
    // Linea() would open the table again and show the new dish on the screen; GuardaLinea only
    // stores it. The description serves as the article code too, and place 12 sends the dish to
    // HORNO.
    prueba_.GuardaLinea("12", descripcion, "12", "N", descripcion);
  }

  // Runs `cambio` once, right before the first statement the predicate
  // accepts.
  void AntesDe(std::function<bool(const std::string&)> cuando, std::function<void()> cambio) {
    // The failure hook is used here only to watch the statements: it returns false on every path,
    // so none is made to fail. hecho is set before cambio() runs because cambio issues SQL of its
    // own, which must not start the change a second time. With EsAlta and Borra("Tarta"), the
    // delete lands just before the first display row is added, and the later HORNO slip carries
    // Flan alone.
    prueba_.FallaSi([this, cuando, cambio, hecho = false](const std::string& sql) mutable {
      if (hecho || !cuando(sql)) return false;
      hecho = true;
      cambio();
      return false;
    });
  }

  // The display's rows and the page printer's slips.
  Textos Pantalla() {
    // Reads every row since the fixture was made and removes none, so an unchanged result after a
    // second key press means no row was added.
    Textos filas;
    for (const auto& f : prueba_.Consulta("SELECT Descripcion FROM avisococina ORDER BY Id")) {
      filas.push_back(f[0]);
    }
    return filas;
  }
  // Reading takes the slips: a second call gives only what was printed since the first.
  Textos Horno() { return dispositivos_.Paginas("HORNO"); }

  // The lines the store holds, "description sent".
  Textos Guardadas() {
    Textos filas;
    for (const auto& f :
         prueba_.Consulta("SELECT Descripcion, Cocina FROM mesas WHERE nmesa = '12' ORDER BY "
                          "Nlinea")) {
      // Whatever is not 0 or False counts as sent, as the true value may be stored as -1: a sent
      // Sopa gives "Sopa 1".
      filas.push_back(f[0] + (f[1] == "0" || f[1] == "False" ? " 0" : " 1"));
    }
    return filas;
  }
  // The lines the screen holds, the same way.
  Textos EnPantalla() {
    Textos filas;
    const SesionVenta& s = prueba_.s();
    // Lines start at index 1; entry 0 is not a line of the table, so a vector of size 1 gives an
    // empty list.
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      filas.push_back(s.LineasMesa[i].Descripcion + (s.LineasMesa[i].Cocina ? " 1" : " 0"));
    }
    return filas;
  }
  Textos Mensajes() {
    const Textos todos = prueba_.Mensajes();
    // Needs a list that has not become shorter than desde_, or the range would be invalid.
    return Textos(todos.begin() + static_cast<std::ptrdiff_t>(desde_), todos.end());
  }

  // Keep this before dispositivos_: members are built in declaration order and destroyed in
  // reverse, so the devices never outlive the fixture they use.
  EnvioPrueba prueba_;
  DispositivosCocina dispositivos_;
  size_t desde_ = 0;
};

bool EsAlta(const std::string& sql) {
  // rfind with position 0 tests only the start of the statement. The match is case sensitive, so
  // an insert written in lower case would go unnoticed.
  return sql.rfind("INSERT", 0) == 0 && sql.find("avisococina") != std::string::npos;
}

TEST(EnvioMesaCambiadaTest, TheKeySendsWhatTheStoreHoldsOnceAndSaysWhatDidNotGoAndWhy) {
  const std::string quitada = " (otro terminal la quitó de la mesa)";
  // guardadas is expected of both the store and the screen, and an empty caja means that no
  // message box may appear.
  struct Caso {
    const char* como;
    std::function<void(MesaCambiada&)> prepara;
    Textos pantalla;
    bool horno_flan, horno_tarta, horno_otro;
    Textos guardadas;
    Textos mensajes;
    std::string caja;
  };
  // A change made before the key is simply read with the rest of the table. In the two cases where
  // it comes after the key, the list also gets the "cargada de nuevo" entry, ahead of what was
  // sent and what was not.
  const Caso casos[] = {
      {"a dish deleted after the screen showed it",
       [](MesaCambiada& m) { m.Borra("Pollo"); },
       {"Sopa"},
       true,
       true,
       false,
       {"Sopa 1", "Flan 1", "Tarta 1"},
       {"Mesa 12: enviado 1 Sopa, 1 Flan, 1 Tarta", "Mesa 12: no enviado 1 Pollo" + quitada},
       "Mesa 12: no se ha enviado todo a cocina\r1 Pollo: otro terminal la quitó de la mesa\r"
       "Enviado: 1 Sopa, 1 Flan, 1 Tarta"},
      {"a dish deleted while the take-away question is up",
       [](MesaCambiada& m) {
         // Makes the key ask the take-away question, which gives the case its moment to change the
         // table.
         m.p().Parte<AjustesVenta>().ActivarParaLlevar = true;
         m.p().Pantalla().user().When("FrmMensaje", [&m](platform::Form& f) {
           // The delete has to come before the click: the answer closes the question and lets the
           // send go on.
           m.Borra("Flan");
           static_cast<FrmMensaje&>(f).Command2.Click();
         });
       },
       {"Sopa", "Pollo"},
       false,
       true,
       false,
       {"Sopa 1", "Pollo 1", "Tarta 1"},
       {"Mesa 12 cambiada en otro terminal: cargada de nuevo",
        "Mesa 12: enviado 1 Sopa, 1 Pollo, 1 Tarta", "Mesa 12: no enviado 1 Flan" + quitada},
       "Mesa 12: no se ha enviado todo a cocina\r1 Flan: otro terminal la quitó de la mesa\r"
       "Enviado: 1 Sopa, 1 Pollo, 1 Tarta"},
      {"a dish deleted after the display's rows and before the page printer's slip",
       [](MesaCambiada& m) { m.AntesDe(EsAlta, [&m] { m.Borra("Tarta"); }); },
       {"Sopa", "Pollo"},
       true,
       false,
       false,
       {"Sopa 1", "Pollo 1", "Flan 1"},
       {"Mesa 12 cambiada en otro terminal: cargada de nuevo",
        "Mesa 12: enviado 1 Sopa, 1 Pollo, 1 Flan", "Mesa 12: no enviado 1 Tarta" + quitada},
       "Mesa 12: no se ha enviado todo a cocina\r1 Tarta: otro terminal la quitó de la mesa\r"
       "Enviado: 1 Sopa, 1 Pollo, 1 Flan"},
      {"a dish added by another terminal",
       [](MesaCambiada& m) { m.Anade("Otro"); },
       {"Sopa", "Pollo"},
       true,
       true,
       true,
       {"Sopa 1", "Pollo 1", "Flan 1", "Tarta 1", "Otro 1"},
       {"Mesa 12: enviado 1 Sopa, 1 Pollo, 1 Flan, 1 Tarta, 1 Otro"},
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    // A new fixture for each case, so rows, slips and boxes of one case cannot leak into the next.
    MesaCambiada m;
    c.prepara(m);
    m.p().Parte<VentanaPrincipal>().Frm().CmdCocina.Click();

    EXPECT_EQ(m.Pantalla(), c.pantalla);
    // Kept in a variable because reading empties the printer, and the checks below look at the
    // slip several times.
    const Textos horno = m.Horno();
    // Flan, Tarta and Otro share one slip; the assertion stops here if there is none, before
    // horno[0] is read.
    ASSERT_EQ(horno.size(), 1u);
    EXPECT_EQ(horno[0].find("1  Flan") != std::string::npos, c.horno_flan) << horno[0];
    EXPECT_EQ(horno[0].find("1  Tarta") != std::string::npos, c.horno_tarta) << horno[0];
    EXPECT_EQ(horno[0].find("1  Otro") != std::string::npos, c.horno_otro) << horno[0];
    EXPECT_EQ(m.Guardadas(), c.guardadas);
    EXPECT_EQ(m.EnPantalla(), c.guardadas) << "the screen shows the table as the store holds it";
    EXPECT_EQ(m.Mensajes(), c.mensajes);
    EXPECT_EQ(m.prueba_.cajas, c.caja.empty() ? Textos{} : Textos{c.caja});
    for (const std::string& t : m.Mensajes()) EXPECT_FALSE(LlevaTextoDeError(t)) << t;

    // The next key press sends nothing again.
    m.p().Parte<VentanaPrincipal>().Frm().CmdCocina.Click();
    EXPECT_EQ(m.Pantalla(), c.pantalla);
    // The slip of the first press was already taken above, so anything found here would be a
    // repeat.
    EXPECT_TRUE(m.Horno().empty());
  }
}

TEST(EnvioMesaCambiadaTest, ATableEmptiedByAnotherTerminalSendsNothingAndSaysSo) {
  // Unlike the boxes of a partial send, this one has no closing "Enviado:" part, as no dish went.
  const std::string caja =
      "Mesa 12: no se ha enviado todo a cocina\r1 Sopa: otro terminal la quitó de la mesa\r1 "
      "Pollo: otro terminal la quitó de la mesa\r1 Flan: otro terminal la quitó de la mesa\r1 "
      "Tarta: otro terminal la quitó de la mesa";
  const std::string lista =
      "Mesa 12: no enviado 1 Sopa (otro terminal la quitó de la mesa), 1 Pollo (otro terminal la "
      "quitó de la mesa), 1 Flan (otro terminal la quitó de la mesa), 1 Tarta (otro terminal la "
      "quitó de la mesa)";
  // The same end result is expected whether the lines vanish before the key or in the middle of
  // the send.
  for (const bool en_la_pregunta : {false, true}) {
    SCOPED_TRACE(en_la_pregunta ? "while the take-away question is up" : "before the key");
    MesaCambiada m;
    Programa& q = m.p();
    FrmVentasTactilSuper& frm = q.Parte<VentanaPrincipal>().Frm();
    if (en_la_pregunta) {
      q.Parte<AjustesVenta>().ActivarParaLlevar = true;
      q.Pantalla().user().When("FrmMensaje", [&m](platform::Form& f) {
        m.BorraTodas();
        static_cast<FrmMensaje&>(f).Command2.Click();
      });
    } else {
      m.BorraTodas();
    }
    frm.CmdCocina.Click();

    EXPECT_TRUE(m.Pantalla().empty());
    EXPECT_TRUE(m.Horno().empty());
    EXPECT_TRUE(m.EnPantalla().empty()) << "the screen no longer shows the lines";
    EXPECT_FALSE(frm.TimerMensajeCocina.Enabled()) << "nothing went: no confirmation";
    const Textos mensajes = m.Mensajes();
    ASSERT_FALSE(mensajes.empty());
    // Only the last entry is compared, since a table changed during the question can put a reload
    // entry before it.
    EXPECT_EQ(mensajes.back(), lista);
    EXPECT_EQ(m.prueba_.cajas, Textos{caja});
    for (const std::string& t : mensajes) EXPECT_FALSE(LlevaTextoDeError(t)) << t;
  }
}

TEST(EnvioMesaCambiadaTest, AFailedSendSaysSoInPlainWordsOnTheListAndTheScreen) {
  MesaCambiada m;
  // Returning true makes the statement fail. The prefix is lower case and must match the send's
  // own query exactly; Guardadas() starts its query differently.
  m.prueba_.FallaSi(
      [](const std::string& sql) { return sql.rfind("select * from mesas where nmesa", 0) == 0; });
  m.p().Parte<VentanaPrincipal>().Frm().CmdCocina.Click();
  // Removes the hook, so that the checks read from a working store.
  m.prueba_.FallaSi(nullptr);
  const std::string fallo =
      "Mesa 12: error en la base de datos. Lo que no quedó enviado irá "
      "en el próximo envío";
  EXPECT_EQ(m.Mensajes(), Textos{"Error al mandar productos cocina\r" + fallo});
  EXPECT_EQ(m.prueba_.cajas, Textos{"Mesa 12: no se ha enviado todo a cocina\r" +
                                    std::string("error en la base de datos. Lo que no quedó "
                                                "enviado irá en el próximo envío")});
  // No line was marked as sent, which bears out the promise in the message: all four are still due
  // at the next send.
  EXPECT_EQ(m.Guardadas(), (Textos{"Sopa 0", "Pollo 0", "Flan 0", "Tarta 0"}));
  EXPECT_FALSE(m.p().Parte<VentanaPrincipal>().Frm().TimerMensajeCocina.Enabled());
}

}  // namespace
