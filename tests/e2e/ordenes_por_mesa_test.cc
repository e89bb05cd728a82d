// Another till's orders for one table carried out in the order written,
// and a room charge the hotel program's database cannot take kept until it
// can: a pre-bill waiting for the ticket printer is not overtaken by the
// room charge of its table, while another table's charge goes on; a room
// charge while the hotel's file is away, or while the hotel's database
// takes no writing (with the station killed meanwhile), reaches the hotel
// once when it is back, and its table is closed.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char kOrdenesSinHacer[] = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0";

// Till 2's pre-bill of the table.
void PreticketDeOtraCaja(InstalacionReal& inst, int mesa) {
  inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, operador) VALUES (" +
           std::to_string(mesa) + ", 0, 1, 2, '')");
}

// Till 2's charge of the table to room 101, its first guest.
void CargoDeOtraCaja(InstalacionReal& inst, int mesa) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, FormaPago1, FormaPago2, cliente) "
      "VALUES (" +
      std::to_string(mesa) + ", 0, 3, 2, '101', 'RESTAURANTE', 1)");
}

// The lines of the daily log that hold the text.
long VecesEnRegistro(const InstalacionReal& inst, const std::string& texto) {
  const std::vector<std::string> log = inst.Log();
  return std::count_if(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(texto) != std::string::npos; });
}

std::string Hotel(const InstalacionReal& inst) {
  return inst.carpeta() + "/unidades/c/tz4600/DATOS.MDB";
}

std::string Cargos(InstalacionReal& inst) {
  return inst.Sql("SELECT NUMHAB, DEPARTAMENTO, POSICION FROM CARGOS ORDER BY DOCUMENTO",
                  Hotel(inst));
}

// Up and cycling: a pre-bill of table 1 (no lines, no paper) done.
void EsperaCiclo(InstalacionReal& inst) {
  PreticketDeOtraCaja(inst, 1);
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql(kOrdenesSinHacer) == "0\n"; }, seconds(40)))
      << RegistroTexto(inst);
}

// The station stopped in order after a few cycles more, in which nothing
// more is done.
void Termina(ProcesoHijo& estacion) {
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  EXPECT_EQ(estacion.Espera(30).codigo, 0);
}

TEST(OrdenesPorMesa, APreBillWaitingForItsPrinterIsNotOvertakenByTheRoomChargeOfItsTable) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  LineasDeOtroTerminal(inst, 5);
  LineasDeOtroTerminal(inst, 6);
  const fs::path cola = fs::path(inst.carpeta()) / "tickets" / "TICKET CAJA";
  const fs::path apartada = fs::path(inst.carpeta()) / "TICKET CAJA.apartada";
  fs::create_directories(cola);
  fs::rename(cola, apartada);
  PreticketDeOtraCaja(inst, 5);
  CargoDeOtraCaja(inst, 5);
  // Another table's charge needs no ticket printer and waits for nothing.
  CargoDeOtraCaja(inst, 6);

  ProcesoHijo estacion = inst.Inicia({});
  ASSERT_TRUE(
      EsperaHasta([&] { return VecesEnRegistro(inst, "Impresora TICKET CAJA no disponible") > 0; },
                  seconds(40)))
      << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql(kOrdenesSinHacer) == "2\n"; }, seconds(20)))
      << RegistroTexto(inst);
  // A few cycles more: both orders of table 5 wait, its lines on it.
  std::this_thread::sleep_for(seconds(4));
  EXPECT_EQ(inst.Sql("SELECT Nmesa, Tipo FROM OrdenesImpresion WHERE Impreso = 0 ORDER BY nlinea"),
            "5|1\n5|3\n");
  EXPECT_EQ(inst.Sql("SELECT Mesa FROM VentasSinZeta"), "6\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '5'"), "2\n");
  EXPECT_EQ(VecesEnRegistro(inst, "de la mesa 5 en espera: una orden anterior de la mesa espera"),
            1)
      << RegistroTexto(inst);

  fs::rename(apartada, cola);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql(kOrdenesSinHacer) == "0\n" && !TrabajosTicket(inst).empty(); },
      seconds(40)))
      << RegistroTexto(inst) << estacion.Salida();
  Termina(estacion);

  // The pre-bill printed with the table's lines, then the charge closed it.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u) << RegistroTexto(inst);
  EXPECT_NE(tickets[0].find("Ensalada"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("12,10"), std::string::npos) << tickets[0];
  EXPECT_EQ(inst.Sql("SELECT Mesa, Tipo, Importe FROM VentasSinZeta ORDER BY Documento"),
            "6|A|12.1\n5|A|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA IN ('5', '6')"), "0\n");
  EXPECT_EQ(Cargos(inst), "101|RESTAURANTE|0\n101|RESTAURANTE|0\n");
}

// How the hotel's database cannot take the charge: its file away (the
// guest's name cannot be read), or a writer of the hotel program holding
// it (the charge is recorded, its hand-over cannot write), the station
// killed meanwhile and started again once the hotel takes it.
struct CasoHotel {
  const char* nombre;
  bool escritura_bloqueada;
};

void PrintTo(const CasoHotel& caso, std::ostream* os) { *os << caso.nombre; }

class CargoConHotelAusente : public ::testing::TestWithParam<CasoHotel> {};

TEST_P(CargoConHotelAusente, TheChargeStaysPendingSaidOnceAndReachesTheHotelOnceWhenItIsBack) {
  const CasoHotel caso = GetParam();
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  LineasDeOtroTerminal(inst, 7);
  std::unique_ptr<ProcesoHijo> estacion(new ProcesoHijo(inst.Inicia({})));
  EsperaCiclo(inst);
  const fs::path apartado = Hotel(inst) + ".apartado";
  std::unique_ptr<ProcesoHijo> bloqueo;
  if (caso.escritura_bloqueada) {
    bloqueo.reset(new ProcesoHijo({"sqlite3", Hotel(inst)}, true));
    bloqueo->Escribe("BEGIN IMMEDIATE;\nSELECT 'bloqueada';\n");
    ASSERT_TRUE(EsperaHasta(
        [&] { return bloqueo->Salida().find("bloqueada") != std::string::npos; }, seconds(10)));
  } else {
    fs::rename(Hotel(inst), apartado);
  }
  CargoDeOtraCaja(inst, 7);
  const std::string dicho =
      caso.escritura_bloqueada ? "pendiente AA0000000000001: " : "en espera: la base del hotel";
  ASSERT_TRUE(EsperaHasta([&] { return VecesEnRegistro(inst, dicho) > 0; }, seconds(40)))
      << RegistroTexto(inst) << estacion->Salida();
  // A few cycles more: said once (on the message list, which the log
  // keeps, and in the log), nothing posted.
  std::this_thread::sleep_for(seconds(5));
  EXPECT_LE(VecesEnRegistro(inst, dicho), 2) << RegistroTexto(inst);
  if (caso.escritura_bloqueada) {
    // Recorded and the table closed; the charge kept for the hotel.
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM CargosHabitacionPendientes"), "1\n");
    EXPECT_EQ(inst.Sql(kOrdenesSinHacer), "0\n");
    EXPECT_EQ(Cargos(inst), "");
    ASSERT_EQ(kill(estacion->pid(), SIGKILL), 0);
    estacion->Espera(10);
    bloqueo->Escribe("ROLLBACK;\n.quit\n");
    bloqueo->Espera(10);
    estacion.reset(new ProcesoHijo(inst.Inicia({})));
  } else {
    // Nothing recorded, the table as it was, the order pending.
    EXPECT_EQ(inst.Sql(kOrdenesSinHacer), "1\n");
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '7'"), "2\n");
    fs::rename(apartado, Hotel(inst));
  }
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(kOrdenesSinHacer) == "0\n" && !Cargos(inst).empty() &&
               inst.Sql("SELECT count(*) FROM CargosHabitacionPendientes") == "0\n";
      },
      seconds(40)))
      << RegistroTexto(inst);
  Termina(*estacion);

  EXPECT_EQ(Cargos(inst), "101|RESTAURANTE|0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM CargosHabitacionPendientes"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT Mesa, Tipo, Importe FROM VentasSinZeta"), "7|A|12.1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '7'"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 7"), "0\n");
  EXPECT_EQ(VecesEnRegistro(inst, "no ejecutada"), 0) << RegistroTexto(inst);
}

INSTANTIATE_TEST_SUITE_P(Casos, CargoConHotelAusente,
                         ::testing::Values(CasoHotel{"FicheroAusente", false},
                                           CasoHotel{"EscrituraBloqueadaYMatada", true}),
                         [](const ::testing::TestParamInfo<CasoHotel>& i) {
                           return std::string(i.param.nombre);
                         });

}  // namespace
