// The main window's timers on the real program, driven over its web door:
// once the start-up has connected the main database, the table-time tick
// warns of the tables whose time is up and the housekeeping tick follows
// the day type as the hours pass; after a lost connection has been
// recovered they work on.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

constexpr char kAviso[] = "FrmAvisoTiempoMesas";

// The table-time tick comes every 30 s; the tests have it every 2 s (how
// often it comes does not change what it does), and wait for a few.
constexpr char kIntervaloTimer1Ms[] = "2000";
constexpr auto kPlazoTimer1 = seconds(20);

// The local time zone of this process and of the programs it starts, for
// the scope: a fixed offset from UTC that makes the local time of day, at
// the moment it is built, `hora`:`minuto`:`segundo`, so a test knows which
// minute boundary comes when. The zone before is put back at the end.
class ZonaHoraria {
 public:
  ZonaHoraria(int hora, int minuto, int segundo) {
    const char* antes = std::getenv("TZ");
    if (antes != nullptr) antes_ = antes;
    const std::time_t ahora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&ahora, &utc);
    long desfase = (hora * 3600L + minuto * 60L + segundo) -
                   (utc.tm_hour * 3600L + utc.tm_min * 60L + utc.tm_sec);
    if (desfase > 12 * 3600L) desfase -= 24 * 3600L;
    if (desfase < -12 * 3600L) desfase += 24 * 3600L;
    desfase_ = desfase;
    // POSIX writes the offset west of Greenwich: a zone ahead of UTC is
    // negative.
    const long a = desfase < 0 ? -desfase : desfase;
    char zona[32];
    std::snprintf(zona, sizeof zona, "ZOV%c%02ld:%02ld:%02ld", desfase < 0 ? '+' : '-', a / 3600,
                  a / 60 % 60, a % 60);
    ::setenv("TZ", zona, 1);
    tzset();
  }
  ~ZonaHoraria() {
    if (antes_) {
      ::setenv("TZ", antes_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    tzset();
  }
  ZonaHoraria(const ZonaHoraria&) = delete;
  ZonaHoraria& operator=(const ZonaHoraria&) = delete;

  // The local date `dias` days from now, "yyyy-mm-dd".
  std::string Fecha(int dias) const {
    const std::time_t t = std::time(nullptr) + desfase_ + dias * 24 * 3600L;
    std::tm local{};
    gmtime_r(&t, &local);
    char texto[16];
    std::strftime(texto, sizeof texto, "%Y-%m-%d", &local);
    return texto;
  }

 private:
  std::optional<std::string> antes_;
  long desfase_ = 0;
};

Json Control(const Json& estado, const std::string& control) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), control);
}

Json EsperaVentana(PuertaWeb& web) {
  return web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                          seconds(60));
}

// The demo's open table 14 booked until a minute ago, not warned yet, with
// the time-up warnings on.
void MesaConTiempoCumplido(InstalacionReal& inst) {
  inst.Sql(
      "UPDATE DefMesas SET Fecha = date('now', 'localtime', '-2 minutes'), "
      "hora = strftime('%H:%M:00', 'now', 'localtime', '-2 minutes'), "
      "HoraFin = strftime('%H:%M', 'now', 'localtime', '-1 minutes'), Avisado = 0 "
      "WHERE nMesa = 14");
}

// The time-up warnings on, the table-time tick every kIntervaloTimer1Ms.
void ConAvisosDeTiempo(InstalacionReal& inst) {
  inst.Ajusta("IntervaloMesasMs", kIntervaloTimer1Ms);
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'ARTICULOS_TEMPORAL'; "
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) "
      "VALUES ('ARTICULOS_TEMPORAL', 'Articulos temporales', 'S')");
}

// The time-up warning comes with the next table-time tick, table 14 on its
// key and marked warned; a touch on the key makes it the current table.
void AvisoYMesaElegida(InstalacionReal& inst, PuertaWeb& web) {
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kAviso); }, kPlazoTimer1);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kAviso)) << ::testing::PrintToString(inst.Log());
  EXPECT_EQ(inst.Sql("SELECT Avisado FROM DefMesas WHERE nMesa = 14"), "1\n");
  const std::string fin = inst.Sql("SELECT HoraFin FROM DefMesas WHERE nMesa = 14");
  const Json aviso = PuertaWeb::Forma(estado, kAviso);
  const std::optional<int> tecla = PuertaWeb::Tecla(aviso, "BtMesa", "");
  ASSERT_TRUE(tecla.has_value()) << aviso.dump();
  EXPECT_EQ(PuertaWeb::Teclas(estado, kAviso, "BtMesa").size(), 1u) << aviso.dump();
  const std::string leyenda =
      PuertaWeb::Control(aviso, "BtMesa").value("caption", "");  // the first key
  EXPECT_NE(leyenda.find("\nFin " + fin.substr(0, 5)), std::string::npos) << leyenda;
  const auto [codigo, tras] = web.Pulsa(kAviso, "BtMesa", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaMesaDemo();
  EXPECT_FALSE(PuertaWeb::Visible(estado, kAviso)) << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();
}

TEST(TemporizadoresPuerta, TheTableTimeTickWarnsOfATableWhoseTimeIsUpAndOpensItOnATouch) {
  InstalacionReal inst;
  ConAvisosDeTiempo(inst);
  MesaConTiempoCumplido(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_FALSE(PuertaWeb::Forma(EsperaVentana(web), kVentana).is_null());
  AvisoYMesaElegida(inst, web);
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("Error Timer1"), std::string::npos) << linea;
    EXPECT_EQ(linea.find("ControlMesasTiempo"), std::string::npos) << linea;
  }
}

TEST(TemporizadoresPuerta, AfterALostConnectionIsRecoveredTheTableTimeTickStillWorks) {
  InstalacionReal inst;
  ConAvisosDeTiempo(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_FALSE(PuertaWeb::Forma(EsperaVentana(web), kVentana).is_null());

  // The line table gone under the sales screen: the beer typed cannot be
  // written, and the screen recovers the connection until it is back.
  inst.Sql("ALTER TABLE mesas RENAME TO mesas_fuera");
  Json eventos = Json::array(
      {{{"form", kVentana}, {"control", "TxtCodigo"}, {"event", "keys"}, {"text", "401\n"}}});
  // The answer comes only once the line is written, after the recovery.
  httplib::Client& cliente = web.Cliente();
  std::thread tecleo([&] { cliente.Post("/api/events", eventos.dump(), "application/json"); });
  const bool perdida =
      EsperaHasta([&] { return Contiene(inst.Log(), "perdida la base de datos"); }, seconds(40));
  inst.Sql("ALTER TABLE mesas_fuera RENAME TO mesas");
  tecleo.join();
  ASSERT_TRUE(perdida) << ::testing::PrintToString(inst.Log());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(30));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();

  // Booked until a minute ago only now: the warning comes from a tick after
  // the recovery.
  MesaConTiempoCumplido(inst);
  AvisoYMesaElegida(inst, web);
}

// The demo's open table 14 made current on the plan of the terrace.
void EligeMesaDemo(PuertaWeb& web) {
  MesaDelPlano(web, "TERRAZA", "Mesa 14\n");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(web.EsperaMesaDemo(), 6, 1), "Agua");
}

// The business day ends at noon; yesterday was a holiday, so its night
// runs until then on the holiday's day type. The program starts twelve
// seconds before noon (a start-up on a loaded machine takes a few), its
// housekeeping tick every 2 s instead of every minute (how often it comes does not change what it
// does); its first tick after noon, once a table was chosen, sees today's normal day.
TEST(TemporizadoresPuerta, TheHousekeepingTickTurnsTheHolidayDayTypeToNormalAtTheClosingHour) {
  InstalacionReal inst;
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "IntervaloTarifaMs", "2000");
  const ZonaHoraria zona(11, 59, 48);
  inst.Sql("UPDATE Parametros SET Valor = '12:00' WHERE Codigo = 'HORARIO_CIERRE'");
  inst.Sql("DELETE FROM Festivos; INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES ('" +
           zona.Fecha(-1) + "', 'Fiesta')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // The window's load works the day type out.
  Json estado = EsperaVentana(web);
  ASSERT_EQ(Control(estado, "LblTarifa").value("caption", ""), "Festivo") << estado.dump();
  EXPECT_EQ(Control(estado, "LblTarifa")["visible"], true);
  ASSERT_LT(PuertaWeb::Leyenda(estado, kVentana, "lblclock"), "12:00")
      << "the sales screen came up after the closing hour";
  // The housekeeping tick counts from a table chosen on the plan.
  EligeMesaDemo(web);

  estado = web.EsperaEstado(
      [](const Json& e) { return Control(e, "LblTarifa").value("caption", "") == "Normal"; },
      seconds(40));
  EXPECT_EQ(Control(estado, "LblTarifa").value("caption", ""), "Normal") << estado.dump();
  EXPECT_EQ(Control(estado, "LblTarifa")["visible"], false);
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("calculo tarifa"), std::string::npos) << linea;
    EXPECT_EQ(linea.find("tmrtarifa_timer"), std::string::npos) << linea;
  }
}

}  // namespace
