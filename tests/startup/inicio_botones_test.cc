/*
 * Exercises two buttons of the waiting start form: fpBtn1, which restarts the cash drawer's
 * drivers, and fpEmer, which offers online help and then the emergency database. A test starts the
 * program, queues the dialog answers in the order the dialogs will open, clicks, and compares
 * messages, modal forms, log and connection with what it expects. The support cases build a
 * program of their own for each row, as the support file and the internet answer differ. The last
 * fixture extends the first and runs its test for SQL Server and for Access.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "config/ajustes_globales.h"
#include "config/emergencia_inicio.h"
#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/usuarios.h"
#include "platform/process_recording.h"
#include "startup/emergencia_local.h"
#include "startup/inicio.h"
#include "startup/inicio_arranque_prueba.h"
#include "startup/inicio_estado.h"

namespace {

// These texts are compared whole with the message list, so accents, spaces and the \r line breaks
// have to match what the program shows.
constexpr char kAyuda[] = "¿Desea solicitar ayuda online?";
constexpr char kSinInternet[] =
    "No se ha detectado acceso a internet.\r¿Desea intentar conectarse con soporte?";
constexpr char kEmergencias[] = "¿Seguro que desea conectarse a la base de datos de EMERGENCIAS?";
constexpr char kConectando[] =
    "CONECTANDO CON LA BASE DE DATOS EMERGENCIA\rContacte con su proveedor para enlazar con la "
    "base original";
constexpr char kPromptEmergencias[] = "Clave Administrador o Avanzado para entrar en Emergencias";

// A start form waiting for a code, with an administrator "1111" in the
// main database.
class InicioBotonesTest : public ::testing::Test {
 protected:
  InicioBotonesTest() : inicio_({}, true, false) {
    inicio_.PonClaveInicio("");
    inicio_.CreaUsuarios({{"1111", "ADMINISTRADORES"}, {"4444", "OPERADORES"}});
  }

  void Arranca() {
    ASSERT_FALSE(inicio_.Arranca().has_value());
    ASSERT_TRUE(frm().HasWindow());
  }
  frmInicio& frm() { return inicio_.frm(); }
  Programa& p() { return inicio_.p(); }

  // The message list from the first entry that is not the start's own.
  std::vector<std::string> Mensajes() {
    // Works on a copy, so the program's list stays as it is. The list must not have become shorter
    // since the mark was taken; without a mark the offset is 0 and the whole list comes back.
    std::vector<std::string> lista = inicio_.Lista();
    lista.erase(lista.begin(), lista.begin() + static_cast<long>(mensajes_antes_));
    return lista;
  }
  // Call it right before the action under test, so that Mensajes returns just the entries which
  // that action adds.
  void MarcaMensajes() { mensajes_antes_ = inicio_.Lista().size(); }

  // The next question is answered; whether it had the warning look is
  // noted.
  void Responde(bool si) {
    // Stands in for InicioCompleto's method of the same name, adding the note about the warning
    // look. Each call queues one answer, and the queued answers are used in order.
    p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
      auto& m = dynamic_cast<FrmMensaje&>(f);
      importantes_.push_back(m.EsImportante != 0);
      (si ? m.Command1 : m.Command2).Click();
    });
  }
  // The next code dialog gets the code; its prompt is noted.
  void Teclea(const std::string& codigo) {
    p().Pantalla().user().When("FrmClave", [this, codigo](platform::Form& f) {
      auto& c = dynamic_cast<FrmClave&>(f);
      // The prompt is read before OK is pressed, while the dialog is still open.
      prompts_.push_back(c.LblTitulo.Caption());
      c.txtCantidad.SetText(codigo);
      c.Aceptarr[0].Click();
    });
  }
  std::vector<std::string> Modales() { return p().Pantalla().ModalShows(); }
  // The match is on the whole line, so asking for "Conectamos Bd emergencia" does not find the
  // longer "Conectamos Bd emergencia por peticion de usuario". The emergency tests rely on that to
  // tell a request from a completed switch.
  bool EnLog(const std::string& linea) {
    const std::vector<std::string> log = inicio_.Log();
    return std::find(log.begin(), log.end(), linea) != log.end();
  }

  InicioCompleto inicio_;
  std::vector<bool> importantes_;
  std::vector<std::string> prompts_;
  size_t mensajes_antes_ = 0;
};

TEST_F(InicioBotonesTest, TheDrawerButtonRestartsTheDriversOfItsModel) {
  struct Caso {
    const char* tipo;
    std::vector<std::string> terminados;
    int64_t espera_ms;
  };
  // Type "2" ends two programs and waits 5000 ms, type "3" ends one without waiting, and types "1"
  // and "4" end nothing. The message is the same for the four of them.
  const Caso casos[] = {
      {"1", {}, 0},
      {"2", {"cashlogicestrix.exe", "cashlogyconnector.exe"}, 5000},
      {"3", {"cashguardestrix.exe"}, 0},
      {"4", {}, 0},
  };
  Arranca();
  // The cast to a reference throws if the platform's process control is not the recording one, so
  // the test cannot go on without the list of requests.
  auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(p().Procesos());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    p().Parte<AjustesDispositivosGlobales>().CajonTipo = c.tipo;
    // The recorder keeps the requests of earlier cases, so each case compares only what follows
    // this size. For type "3" that skips the two names added by type "2".
    const size_t antes = procesos.end_requests().size();
    // The wait is measured on the program's own clock, the difference between two readings around
    // the click.
    const int64_t inicio = p().Reloj().MonotonicMs();
    MarcaMensajes();
    frm().fpBtn1.Click();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"Reiniciando sistema, espere por favor ..."});
    EXPECT_EQ(std::vector<std::string>(procesos.end_requests().begin() + static_cast<long>(antes),
                                       procesos.end_requests().end()),
              c.terminados);
    // The drivers' programs are missing here, so only the button's own
    // wait passes.
    EXPECT_EQ(p().Reloj().MonotonicMs() - inicio, c.espera_ms);
  }
  EXPECT_EQ(Modales(), std::vector<std::string>{});
}

TEST(InicioSoporteTest, TheSupportButtonAsksForHelpOnlyWhenTheSupportProgramIsThere) {
  struct Caso {
    const char* nombre;
    // Where the support program lies; "" for nowhere.
    std::string soporte;
    bool internet;
    // One answer for each question, in the order asked. Its size is also the number of warning
    // looks expected further down, so it has to match preguntas.
    std::vector<bool> respuestas;
    std::vector<std::string> preguntas;
    std::vector<std::string> modales;
  };
  const std::vector<Caso> casos = {
      {"no support program: straight to the emergency question",
       "",
       true,
       {false},
       {kEmergencias},
       {"FrmMensaje"}},
      {"help wanted, no internet, no retry: nothing more",
       "C:\\SoporteEstrix.exe",
       false,
       {true, false},
       {kAyuda, kSinInternet},
       {"FrmMensaje", "FrmMensaje"}},
      {"help wanted, no internet, retry: the launcher",
       "C:\\SoporteEstrix.exe",
       false,
       {true, true},
       {kAyuda, kSinInternet},
       {"FrmMensaje", "FrmMensaje", "Form1"}},
      {"help wanted with internet: the launcher",
       "programa",
       true,
       {true},
       {kAyuda},
       {"FrmMensaje", "Form1"}},
      {"no help wanted: the emergency question",
       "programa",
       true,
       {false, false},
       {kAyuda, kEmergencias},
       {"FrmMensaje", "FrmMensaje"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    InicioCompleto inicio({}, true, false);
    inicio.PonClaveInicio("");
    ASSERT_FALSE(inicio.Arranca().has_value());
    Programa& q = inicio.p();
    // "programa" puts the file in the program's own folder, another value is used as a full path,
    // and "" creates no file, in which case the help question is skipped.
    if (c.soporte == "programa") {
      EscribirTodo(inicio.inicio().prueba().Fichero("SoporteEstrix.exe"), "x");
    } else if (!c.soporte.empty()) {
      inicio.inicio().CreaFichero(c.soporte);
    }
    // Replaces the internet check, so the answer comes from the row and not from the machine
    // running the test. It must be in place before the click, which is when the button asks.
    q.Parte<ServiciosArranque>().CompruebaInternet = [&c] { return c.internet; };
    std::vector<bool> importantes;
    for (bool si : c.respuestas) {
      q.Pantalla().user().When("FrmMensaje", [si, &importantes](platform::Form& f) {
        auto& m = dynamic_cast<FrmMensaje&>(f);
        importantes.push_back(m.EsImportante != 0);
        (si ? m.Command1 : m.Command2).Click();
      });
    }
    // The launcher is closed as soon as it opens. In the rows that do not reach it this answer
    // simply stays in the queue.
    q.Pantalla().user().When("Form1", [](platform::Form& f) { f.Unload(); });

    inicio.frm().fpEmer.Click();

    EXPECT_EQ(inicio.Lista(), c.preguntas);
    EXPECT_EQ(q.Pantalla().ModalShows(), c.modales);
    EXPECT_EQ(importantes, std::vector<bool>(c.respuestas.size(), true)) << "the warning look";
    EXPECT_TRUE(inicio.frm().HasWindow());
    EXPECT_FALSE(q.Parte<EstadoEmergencia>().ModoEmergencia);
  }
}

TEST_F(InicioBotonesTest, ARefusedEmergencyCodeShutsTheComputerDownWithoutCopies) {
  Arranca();
  MarcaMensajes();
  Responde(true);
  // "4444" is a valid user but only an operator. One refused code is enough to shut down here,
  // whereas the exit dialog asks again.
  Teclea("4444");
  std::optional<bool> no_copia;
  inicio_.CierraApagado(no_copia);
  // Taken before the click, to show afterwards that the refusal left the main connection alone.
  const std::string cadena = DE(p()).Connection1().ConnectionString();

  EXPECT_THROW(frm().fpEmer.Click(), FinPrograma);

  EXPECT_EQ(prompts_, std::vector<std::string>{kPromptEmergencias});
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "") << "the code is not kept once checked";
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{
                            kEmergencias, kConectando,
                            "No se puede conectar con emergencias \rCLAVE ERRONEA\r\rSe procede "
                            "a apagar el equipo"}));
  EXPECT_TRUE(EnLog("Clave Conexion EMERGENCIAS Erronea (peticion de usuario)"));
  ASSERT_TRUE(no_copia.has_value());
  // NoCopia is set on this path, while running out of tries on the keypad leaves it false.
  EXPECT_TRUE(*no_copia);
  EXPECT_EQ(DE(p()).Connection1().ConnectionString(), cadena);
  EXPECT_FALSE(p().Parte<EstadoEmergencia>().ModoEmergencia);
}

TEST_F(InicioBotonesTest, WithTheEmergencyFeatureOffOnlyThePathsChange) {
  Arranca();
  p().Parte<EstadoEmergenciasInicio>().EmergenciasActivo = false;
  MarcaMensajes();
  Responde(true);
  Teclea("1111");
  platform::Connection& c1 = DE(p()).Connection1();
  const std::string cadena = c1.ConnectionString();

  frm().fpEmer.Click();

  EXPECT_EQ(Mensajes(), (std::vector<std::string>{kEmergencias, kConectando,
                                                  "No tiene actalización para las emergencias."}));
  EXPECT_TRUE(EnLog("Conectamos Bd emergencia por peticion de usuario"));
  // This shorter line belongs to a completed switch. Here only the request is logged, because the
  // code was accepted but the feature is off.
  EXPECT_FALSE(EnLog("Conectamos Bd emergencia"));
  const RutasYNombreBase& rutas = p().Parte<RutasYNombreBase>();
  // Both paths and the base name already point at the emergency database although the connection
  // still uses the main one.
  EXPECT_EQ(rutas.RutaServidor, CarpetaBaseEmergencias(p()));
  EXPECT_EQ(rutas.RutaSecundaria, CarpetaBaseEmergencias(p()));
  EXPECT_EQ(rutas.NombreBase, "emergencias.mdb");
  EXPECT_EQ(c1.State(), 1);
  EXPECT_EQ(c1.ConnectionString(), cadena) << "the main connection is untouched";
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "") << "the code is not kept once checked";
  EXPECT_FALSE(p().Parte<EstadoEmergencia>().ModoEmergencia);
  EXPECT_EQ(frm().LBLemergencias.Caption(), "");
  EXPECT_TRUE(frm().HasWindow());
}

// The emergency database of each dialect, with its own users.
class ConectaEmergenciasTest : public InicioBotonesTest,
                               public ::testing::WithParamInterface<bool> {
 protected:
  void CreaBaseEmergencias() {
    ProgramaPrueba& prueba = inicio_.inicio().prueba();
    // The emergency database knows "8888" and not "1111", the reverse of the main one, so the
    // level of either code tells which database is being read.
    const std::string usuarios =
        "INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS');"
        "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('8888', 'AVANZADOS')";
    // A true parameter means SQL Server, where a catalogue named "emergencias" is enough. For
    // Access the program expects a file, so a catalogue is built under another name and its file
    // is copied into place.
    if (GetParam()) {
      CreaCatalogo(prueba, "emergencias", EsquemaInstalacion());
      EjecutaEnCatalogo(prueba, "emergencias", usuarios);
      return;
    }
    CreaCatalogo(prueba, "COPIA_ACCESS", EsquemaInstalacion());
    EjecutaEnCatalogo(prueba, "COPIA_ACCESS", usuarios);
    // The program works with its own form of path; ToHost turns it into the one on the machine
    // running the test.
    const std::filesystem::path destino =
        p().Rutas().ToHost(CarpetaBaseEmergencias(p()) + "emergencias.mdb");
    // copy_file does not create missing folders, and without this step it would throw.
    std::filesystem::create_directories(destino.parent_path());
    std::filesystem::copy_file(prueba.carpeta() + "/servidor/COPIA_ACCESS.sqlite", destino);
  }
};

TEST_P(ConectaEmergenciasTest, AnAcceptedCodeSwitchesTheProgramToTheEmergencyDatabase) {
  Arranca();
  CreaBaseEmergencias();
  // The Access form of the switch, for an installation on Access.
  p().Nucleo().EsSqlServer = GetParam();
  Responde(true);
  // This code is still judged by the main database, the only one of the two that holds "1111".
  Teclea("1111");

  frm().fpEmer.Click();

  EXPECT_TRUE(EnLog("Conectamos Bd emergencia por peticion de usuario"));
  EXPECT_TRUE(EnLog("Conectamos Bd emergencia"));
  platform::Connection& c1 = DE(p()).Connection1();
  EXPECT_EQ(c1.State(), 1);
  EXPECT_EQ(p().Parte<EstadoConexion>().CadenaConexion, CadenaBaseEmergencias(p()));
  EXPECT_EQ(c1.ConnectionString(), CadenaBaseEmergencias(p()));
  EXPECT_TRUE(p().Parte<EstadoEmergencia>().ModoEmergencia);
  EXPECT_EQ(frm().LBLemergencias.Caption(), "EMERGENCIAS");
  EXPECT_EQ(p().Parte<RutasYNombreBase>().NombreBase, "emergencias.mdb");
  // The users now come from the emergency database.
  EXPECT_EQ(NivelUsuario(p(), "8888"), 1);
  EXPECT_EQ(NivelUsuario(p(), "1111"), 10);

  // Entering through the box shows that the keypad also judges codes by the database now
  // connected.
  frm().txtCantidad.SetText("8888");
  frm().Aceptarr[0].Click();
  EXPECT_FALSE(frm().HasWindow());
  EXPECT_TRUE(inicio_.VentanaPrincipalVisible());
}

// Bool() yields false and true, which become the test names "Access" and "SqlServer".
INSTANTIATE_TEST_SUITE_P(Dialectos, ConectaEmergenciasTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& caso) {
                           return std::string(caso.param ? "SqlServer" : "Access");
                         });

}  // namespace
