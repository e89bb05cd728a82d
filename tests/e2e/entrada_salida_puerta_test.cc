// Getting in and out of the real program through the web door: a wrong
// start code, the system's stop while a prompt waits, and leaving to
// Windows from the cash session's prompt.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

Json Pulsacion(const std::string& forma, const std::string& control, int indice) {
  return {{"form", forma}, {"control", control}, {"index", indice}, {"event", "click"}};
}

// The digits of the code and OK on a keypad whose OK key is Aceptarr(0).
Json Codigo(const std::string& forma, const std::string& codigo) {
  Json teclas = Json::array();
  for (char c : codigo) teclas.push_back(Pulsacion(forma, "Numeros", c - '0'));
  teclas.push_back(Pulsacion(forma, "Aceptarr", 0));
  return teclas;
}

// The sales screen of the demo with the till's cash session closed (no row
// of its own), so the closing key asks for the session's key.
class SesionCerrada {
 public:
  SesionCerrada() {
    inst.Sql("DELETE FROM EstadoSesion");
    web = std::make_unique<PuertaWeb>(inst);
  }
  // The closing key, left on its closing form, and the state once the
  // session's keypad shows.
  Json PideClaveSesion() {
    Json estado = web->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); },
                                    seconds(60));
    EXPECT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
    auto [codigo, tras] = web->Pulsa(kVentana, "CmdCierre");
    EXPECT_EQ(codigo, 200) << tras.dump();
    estado = web->EsperaEstado(
        [](const Json& e) {
          return PuertaWeb::Visible(e, "FrmCierreCaja") || PuertaWeb::Visible(e, "FrmClave");
        },
        seconds(20));
    EXPECT_TRUE(PuertaWeb::Visible(estado, "FrmCierreCaja")) << estado.dump();
    if (PuertaWeb::Visible(estado, "FrmCierreCaja")) {
      std::tie(codigo, tras) = web->Pulsa("FrmCierreCaja", "CmdSalir");
      EXPECT_EQ(codigo, 200) << tras.dump();
    }
    return web->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmClave"); },
                             seconds(20));
  }

  InstalacionReal inst;
  std::unique_ptr<PuertaWeb> web;
};

TEST(EntradaSalidaReal, TheSystemsStopWhileTheSessionKeyIsAskedEndsTheProgramInOrder) {
  struct Caso {
    int senal;
    const char* linea;
  };
  for (const Caso& caso : {Caso{SIGTERM, "Parada pedida por el sistema (SIGTERM)"},
                           Caso{SIGINT, "Parada pedida por el sistema (SIGINT)"}}) {
    SCOPED_TRACE(caso.linea);
    SesionCerrada s;
    ASSERT_TRUE(s.web->Escucha());
    const Json estado = s.PideClaveSesion();
    const Json clave = PuertaWeb::Forma(estado, "FrmClave");
    ASSERT_FALSE(clave.is_null()) << estado.dump();
    EXPECT_EQ(PuertaWeb::Control(clave, "LblTitulo")["caption"].get<std::string>().rfind(
                  "Sesión cerrada en ", 0),
              0u)
        << clave.dump();
    ASSERT_EQ(kill(s.web->programa().pid(), caso.senal), 0);
    const SalidaPrograma fin = s.web->programa().Espera(10);
    EXPECT_EQ(fin.codigo, 0) << fin.texto;
    const std::vector<std::string> log = s.inst.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), caso.linea) << ::testing::PrintToString(log);
    // The keypad given up opened nothing and raised no error.
    EXPECT_EQ(s.inst.Sql("SELECT count(*) FROM EstadoSesion"), "0\n");
    for (const std::string& l : log) {
      EXPECT_EQ(l.rfind("CalculaestadoSesionSalir", 0), std::string::npos) << l;
    }
    EXPECT_EQ(s.inst.Sql("PRAGMA integrity_check"), "ok\n");
  }
}

TEST(EntradaSalidaReal, LeavingToWindowsFromTheSessionPromptEndsTheProcess) {
  SesionCerrada s;
  ASSERT_TRUE(s.web->Escucha());
  Json estado = s.PideClaveSesion();
  ASSERT_TRUE(PuertaWeb::Visible(estado, "FrmClave")) << estado.dump();
  // The session's keypad given up asks for an administrator's code to
  // leave; the demo's administrator gives it.
  auto [codigo, tras] = s.web->Pulsa("FrmClave", "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = s.web->EsperaEstado(
      [](const Json& e) {
        const Json c = PuertaWeb::Control(PuertaWeb::Forma(e, "FrmClave"), "LblTitulo");
        return c.is_object() && c["caption"] ==
                                    "Introduzca clave de Administrador o usuario Avanzado para "
                                    "salir a Windows";
      },
      seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "FrmClave")) << estado.dump();
  s.web->Eventos(Codigo("FrmClave", "1111"));
  const SalidaPrograma fin = s.web->programa().Espera(10);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
  const std::vector<std::string> log = s.inst.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Fin del programa: no queda ninguna ventana abierta")
      << ::testing::PrintToString(log);
}

TEST(EntradaSalidaReal, AWrongStartCodeKeepsTheStartFormWithItsMessage) {
  InstalacionReal inst;
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveInicio", "");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaTecladoInicio(seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "frmInicio")) << estado.dump();

  auto [codigo, tras] = web.Eventos(Codigo("frmInicio", "99"));
  ASSERT_EQ(codigo, 200) << tras.dump();
  const Json inicio = PuertaWeb::Forma(tras, "frmInicio");
  ASSERT_FALSE(inicio.is_null()) << tras.dump();
  EXPECT_EQ(PuertaWeb::Control(inicio, "Frame1")["visible"], true);
  EXPECT_EQ(PuertaWeb::Control(inicio, "Label1")["caption"],
            "Clave no valida, Intentelo de nuevo.\r Tiene 6 intentos antes de que se apage el "
            "equipo.");
  EXPECT_EQ(PuertaWeb::Control(inicio, "txtCantidad")["text"], "");
  EXPECT_FALSE(PuertaWeb::Visible(tras, kVentana));
  EXPECT_TRUE(web.programa().Vivo());

  // The administrator's code then lets the waiter in.
  std::tie(codigo, tras) = web.Eventos(Codigo("frmInicio", "1111"));
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  EXPECT_FALSE(PuertaWeb::Visible(estado, "frmInicio"));

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web.programa().Espera(30).codigo, 0);
}

}  // namespace
