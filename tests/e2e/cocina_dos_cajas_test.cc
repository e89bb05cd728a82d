// Two tills on one main database, both showing table 9, each through its
// own web door: the first types a salad, the second a coffee, and the
// first presses the kitchen key, the coffee typed while the send asks
// whether the order is to take away. The send prints what the table holds,
// the other till's coffee too, marks sent exactly those lines, and the
// first till says on its list that it loaded the table again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::vector<std::string> ListaVentanaCaja(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

// The till's sales screen up, table 9 made current from the plan.
Json MesaNueveCaja(PuertaWeb& web) {
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  EXPECT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  MesaDelPlano(web, "SALON", "Mesa 9\nAbierta");
  return web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; },
                          seconds(20));
}

// Types an article's code; the state once it shows in row `fila`.
Json TecleaEnCaja(PuertaWeb& web, const std::string& codigo, size_t fila,
                  const std::string& articulo) {
  const auto [tecleado, tras] = web.TecleaCodigo(codigo);
  EXPECT_EQ(tecleado, 200) << tras.dump();
  return web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, fila, 1) == articulo; }, seconds(20));
}

TEST(CocinaDosCajas, TheKitchenSendPrintsAndMarksTheLinesAnotherTillAddedMeanwhile) {
  InstalacionReal a;
  InstalacionReal b;
  b.UsaBaseDe(a);
  // Table 9 holds a salad and two waters the kitchen and the bar have.
  LineasDeOtroTerminal(a, 9);
  ParametroLocal(a, "ACTIVAR_PARA_LLEVAR", "S");
  PuertaWeb uno(a);
  PuertaWeb dos(b);
  ASSERT_TRUE(uno.Escucha() && dos.Escucha());
  Json estado = MesaNueveCaja(uno);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
  estado = MesaNueveCaja(dos);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();

  estado = TecleaEnCaja(uno, "101", 3, "Ensalada");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Ensalada") << estado.dump();
  // The first till's send asks whether the order is to take away; while
  // the question is up the second till adds its coffee.
  auto [pulsado, tras] = uno.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  estado = uno.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); },
                            seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), "¿Pedido Para LLEVAR?");
  estado = TecleaEnCaja(dos, "404", 3, "Café");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Café") << estado.dump();
  ASSERT_EQ(a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9' ORDER BY Nlinea"),
            "101|1\n403|1\n101|0\n404|0\n");
  std::tie(pulsado, tras) = uno.Pulsa("FrmMensaje", "Command2");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta(
      [&] { return !Comandas(a, "COCINA").empty() && !Comandas(a, "BARRA").empty(); }, seconds(20)))
      << RegistroTexto(a) << a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9'");
  estado = uno.EsperaEstado(
      [](const Json& e) {
        return Contiene(ListaVentanaCaja(e), "Mesa 9 cambiada en otro terminal: cargada de nuevo");
      },
      seconds(10));
  EXPECT_TRUE(
      Contiene(ListaVentanaCaja(estado), "Mesa 9 cambiada en otro terminal: cargada de nuevo"))
      << estado.dump();
  // The first till shows the coffee, sent.
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 4, 1), "Café") << estado.dump();
  EXPECT_EQ(a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9' ORDER BY Nlinea"),
            "101|1\n403|1\n101|1\n404|1\n");

  // One slip each: the new salad at the kitchen, the coffee at the bar.
  const std::vector<fs::path> cocina = Comandas(a, "COCINA");
  const std::vector<fs::path> barra = Comandas(a, "BARRA");
  ASSERT_EQ(cocina.size(), 1u);
  ASSERT_EQ(barra.size(), 1u);
  const std::string texto_cocina = TextoPdf(cocina[0]);
  const std::string texto_barra = TextoPdf(barra[0]);
  EXPECT_EQ(Cuenta(LineasDe(texto_cocina), "1 Ensalada"), 1) << texto_cocina;
  EXPECT_EQ(Cuenta(LineasDe(texto_barra), "1 Café"), 1) << texto_barra;
  EXPECT_EQ(texto_barra.find("Agua"), std::string::npos) << texto_barra;
  EXPECT_TRUE(Comandas(b, "COCINA").empty() && Comandas(b, "BARRA").empty());
  TerminaPrograma(uno);
  TerminaPrograma(dos);
}

// The first till's bar printer on port COM4, whose device is a pipe the
// test keeps open for reading: every slip the port gets stays readable.
// Its send of a table with dishes for both printers waits PAUSA_IMP (and
// a second) between the kitchen's page slip and the bar's port slip, with
// its lines claimed: the window in which the other till sends, or in
// which this one is stopped and killed.
class PuertoBarra {
 public:
  explicit PuertoBarra(InstalacionReal& inst) : ruta_(inst.carpeta() + "/com4") {
    inst.Sql("UPDATE ImpresorasCocina SET Impresora = 'COM4' WHERE Codigo = 'BARRA'",
             inst.carpeta() + "/ParametrosLocales.mdb");
    ParametroLocal(inst, "PAUSA_IMP", "500");
    platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
        ->Save(kAplicacionAjustes, "Puertos", "COM4", ruta_);
    EXPECT_EQ(mkfifo(ruta_.c_str(), 0600), 0);
    fd_ = open(ruta_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
  }
  ~PuertoBarra() {
    if (fd_ >= 0) close(fd_);
  }
  PuertoBarra(const PuertoBarra&) = delete;
  PuertoBarra& operator=(const PuertoBarra&) = delete;

  // Every byte the port got so far.
  const std::string& Bytes() {
    char trozo[4096];
    ssize_t n = 0;
    while ((n = read(fd_, trozo, sizeof trozo)) > 0) bytes_.append(trozo, static_cast<size_t>(n));
    return bytes_;
  }

 private:
  std::string ruta_;
  int fd_ = -1;
  std::string bytes_;
};

long Trozos(const std::string& texto, const std::string& trozo) {
  long n = 0;
  for (size_t i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
  return n;
}

// The slips' lines `linea` ("1 Café") on both tills' page printers.
long EnPaginas(const InstalacionReal& a, const InstalacionReal& b, const std::string& linea) {
  long n = 0;
  for (const InstalacionReal* inst : {&a, &b}) {
    for (const char* impresora : kImpresoras) {
      for (const std::string& texto : TextosPdf(Comandas(*inst, impresora))) {
        n += Cuenta(LineasDe(texto), linea);
      }
    }
  }
  return n;
}

// Types an article's code on a till; the store then holds `lineas` lines
// of table 9.
void TecleaLinea(PuertaWeb& web, InstalacionReal& a, const std::string& codigo, int lineas) {
  const auto [tecleado, tras] = web.TecleaCodigo(codigo);
  ASSERT_EQ(tecleado, 200) << tras.dump();
  ASSERT_EQ(a.Sql("SELECT count(*) FROM mesas WHERE NMESA = '9'"), std::to_string(lineas) + "\n");
}

std::string SinEnviar(InstalacionReal& a) {
  return a.Sql("SELECT count(*) FROM mesas WHERE NMESA = '9' AND cocina = 0");
}

std::string Reclamadas(InstalacionReal& a) {
  return a.Sql("SELECT count(*) FROM LineasCocinaReclamos");
}

// A claim of lines holds 8 s on both tills instead of 20.
constexpr int kPlazoReclamoMs = 8000;

TEST(CocinaDosCajas, BothTillsSendingOneTableAtOncePrintEachDishOnceAndAKilledSendLosesNone) {
  InstalacionReal a;
  InstalacionReal b;
  b.UsaBaseDe(a);
  for (InstalacionReal* inst : {&a, &b}) {
    inst->Ajusta("PlazoReclamoMs", std::to_string(kPlazoReclamoMs));
  }
  LineasDeOtroTerminal(a, 9);
  PuertoBarra puerto(a);
  PuertaWeb uno(a);
  PuertaWeb dos(b);
  ASSERT_TRUE(uno.Escucha() && dos.Escucha());
  Json estado = MesaNueveCaja(uno);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
  estado = MesaNueveCaja(dos);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
  // The port's slip as the bar's dish line reads there.
  const std::string cafe_puerto = "1  Caf\x82\r\n";

  // Rounds: a salad typed on the first till, a coffee on the second, both
  // kitchen keys pressed at once.
  constexpr int kRondas = 3;
  int lineas = 2;
  for (int ronda = 0; ronda < kRondas; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda));
    TecleaLinea(uno, a, "101", ++lineas);
    TecleaLinea(dos, a, "404", ++lineas);
    std::pair<int, Json> pulsado_uno;
    std::thread hilo([&] { pulsado_uno = uno.Pulsa(kVentana, "CmdCocina"); });
    const auto [pulsado_dos, tras_dos] = dos.Pulsa(kVentana, "CmdCocina");
    hilo.join();
    ASSERT_EQ(pulsado_uno.first, 200) << pulsado_uno.second.dump();
    ASSERT_EQ(pulsado_dos, 200) << tras_dos.dump();
    ASSERT_TRUE(EsperaHasta([&] { return SinEnviar(a) == "0\n"; }, seconds(20)))
        << RegistroTexto(a) << RegistroTexto(b);
  }
  EXPECT_EQ(EnPaginas(a, b, "1 Ensalada"), kRondas);
  EXPECT_EQ(EnPaginas(a, b, "1 Café") + Trozos(puerto.Bytes(), cafe_puerto), kRondas)
      << puerto.Bytes();
  EXPECT_EQ(EnPaginas(a, b, "2 Agua"), 0) << "a line sent before is not sent again";
  EXPECT_EQ(Reclamadas(a), "0\n");

  // The first till claims a salad and a coffee, prints the salad's slip
  // and, stopped then (its coffee's slip out or not yet), is killed. The
  // stop waits for the salad's slip: stopped before it, the road of a slip
  // printed and never marked would not be run.
  TecleaLinea(uno, a, "101", ++lineas);
  TecleaLinea(uno, a, "404", ++lineas);
  std::thread hilo([&] { uno.Pulsa(kVentana, "CmdCocina"); });
  const bool reclamadas = EsperaHasta([&] { return Reclamadas(a) == "2\n"; }, seconds(20));
  const bool ensalada =
      reclamadas &&
      EsperaHasta([&] { return EnPaginas(a, b, "1 Ensalada") == kRondas + 1; }, seconds(20));
  const auto reclamo = std::chrono::steady_clock::now();
  if (ensalada) kill(uno.programa().pid(), SIGSTOP);
  const auto cafes = [&] {
    return EnPaginas(a, b, "1 Café") + Trozos(puerto.Bytes(), cafe_puerto);
  };
  const long cafes_al_parar = cafes();
  kill(uno.programa().pid(), SIGKILL);
  uno.programa().Espera(10);
  hilo.join();
  ASSERT_TRUE(reclamadas) << RegistroTexto(a);
  ASSERT_TRUE(ensalada) << "the salad's slip printed";
  ASSERT_EQ(cafes_al_parar, cafes()) << "stopped, it printed nothing more";

  // Its claims hold: the second till's send prints none of them.
  auto [pulsado, tras] = dos.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  EXPECT_EQ(cafes(), cafes_al_parar);
  EXPECT_EQ(SinEnviar(a), "2\n");
  // Once they aged the second till's next send takes them over.
  std::this_thread::sleep_until(reclamo + std::chrono::milliseconds(kPlazoReclamoMs + 1000));
  std::tie(pulsado, tras) = dos.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta([&] { return SinEnviar(a) == "0\n"; }, seconds(20))) << RegistroTexto(b);
  // Each claimed dish prints once more: the coffee whether or not the
  // killed till had printed it, and the salad it printed, never marked,
  // again: twice rather than never.
  EXPECT_EQ(cafes(), cafes_al_parar + 1);
  EXPECT_EQ(EnPaginas(a, b, "1 Ensalada"), kRondas + 2);
  EXPECT_EQ(Reclamadas(a), "0\n");
  TerminaPrograma(dos);
}

}  // namespace
