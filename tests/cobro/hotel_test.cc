#include "cobro/hotel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/base_datos_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/cp1252.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"

namespace {

// Table 12 with 22,00 on it (prices with VAT) and the hotel program's file
// with room 101 (Ana Ruiz and Luis Gil), on either dialect of the main
// database.
class HotelTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  HotelTest() : m_(GetParam()) {
    HotelDePrueba(
        m_,
        "INSERT INTO habitaciones (numhab, nombre1, nombre2) VALUES (101, 'Ana Ruiz', 'Luis Gil')");
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesImpresion>().ImpresoraAlbaranes = "LPT1";
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2.5)});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    m_.s().IvaDeVenta(10);
    // The collection ticket of a delivery note for a port prints on the
    // ticket port.
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    impresiones_.Puerto("COM1");
    m_.ComoLaDejaLaEstacion();
  }

  // The table closed as a room charge, as the print station's order hands
  // it: room 101, department "REST", the guest `huesped`.
  void CobraEnHabitacion(int16_t huesped) {
    CobraMesaHabitacion(m_.p(), "101", "REST", std::to_string(huesped - 1),
                        DameHuespedHabitacion(m_.p(), 101, huesped));
  }

  // The room was that collection's alone: the F12 key on the table's next
  // lines records and charges nothing.
  void NadaQuedaDelCargo() {
    const std::string ventas = m_.Valor("SELECT COUNT(*) FROM VentasSinZeta");
    const std::string cargos = Cargos();
    m_.Abre("12", {LineaCobro("101", 1, 8.5)});
    CmdF12_Click(m_.p());
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), ventas);
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
    EXPECT_EQ(Cargos(), cargos);
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 1);
  }

  std::string Cargos() {
    ConectaBaseHotel(m_.p(), m_.p().Parte<AjustesSistema>().RutaHotel + "hotel.mdb");
    platform::Recordset rs = DE(m_.p()).Connection3().Execute(
        "SELECT DOCUMENTO, FECHA, NUMHAB, DEPARTAMENTO, BASEIMPONIBE, TIVA, POSICION FROM CARGOS",
        {});
    std::string filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) filas += (i ? "|" : "") + rs.Field(i).AsText();
      filas += "\n";
    }
    rs.Close();
    DesconectaBaseHotel(m_.p());
    return filas;
  }

  // The collection tickets printed: the document, the room and the guest
  // each names.
  std::vector<std::string> Impresos() {
    const auto fila = [](const std::string& texto, const std::string& inicio) {
      const size_t i = texto.find(inicio);
      if (i == std::string::npos) return std::string("-");
      const size_t desde = i + inicio.size();
      std::string valor = texto.substr(desde, texto.find("\r\n", desde) - desde);
      while (!valor.empty() && valor.back() == ' ') valor.pop_back();
      return valor;
    };
    for (const ImpresionesCobro::Ticket& t : impresiones_.NuevosTickets()) {
      impresos_.push_back(t.codigo + " " + fila(t.texto, "Habitacion: ") + " " +
                          fila(t.texto, "Cliente   : "));
    }
    return impresos_;
  }

  MesaEnPantalla m_;
  ImpresionesCobro impresiones_{m_};
  std::vector<std::string> impresos_;
};

TEST_P(HotelTest, TheGuestsNameComesInCapitalsAndAnUnknownRoomHasNone) {
  EXPECT_EQ(DameHuespedHabitacion(m_.p(), 101, 1), "ANA RUIZ");
  EXPECT_EQ(DameHuespedHabitacion(m_.p(), 101, 2), "LUIS GIL");
  EXPECT_EQ(DameHuespedHabitacion(m_.p(), 101, 7), "LUIS GIL");
  EXPECT_EQ(DameHuespedHabitacion(m_.p(), 102, 1), "");
}

TEST_P(HotelTest, AClosingChargedToARoomRecordsTheDeliveryNoteAndChargesTheHotelAfterTheCommit) {
  CobraEnHabitacion(2);
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "2");
  EXPECT_EQ(Cargos(), "AA0000000000001|15/12/2026 10:30|101|REST|20|10|1\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
  EXPECT_EQ(Impresos(), std::vector<std::string>{"AA0000000000001 101 LUIS GIL"});
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  NadaQuedaDelCargo();
}

// The charge takes exactly the lines it showed: a line another terminal
// put on the table meanwhile stays on it, open; one another terminal took
// meanwhile stops the charge, which records nothing.
TEST_P(HotelTest, AChargeTakesOnlyTheLinesItShowedFromTheStore) {
  m_.Linea("12", "403");
  CobraEnHabitacion(2);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "2");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 1);
  EXPECT_TRUE(
      platform::Variant(m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")).AsBool());
}

TEST_P(HotelTest, AChargeWhoseLineWasTakenMeanwhileRecordsNothing) {
  m_.Sql(m_.inst().EsServidor() ? "DELETE FROM mesas WHERE NMESA = '12' AND CODIGO = '401'"
                                : "DELETE FROM [12] WHERE CODIGO = '401'");
  CobraEnHabitacion(2);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 1);
}

TEST_P(HotelTest, AnotherTillsRoomChargeIsRecordedAndItsValuesCleared) {
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(Cargos(), "AA0000000000001|15/12/2026 10:30|101|BAR|20|10|0\n");
  EXPECT_EQ(Impresos(), std::vector<std::string>{"AA0000000000001 101 ANA RUIZ"});
  NadaQuedaDelCargo();
}

TEST_P(HotelTest, ARoomChargeOfAnEmptyTableRecordsNothingAndTakesItsOrder) {
  const auto marca = [this] {
    DE(m_.p()).Connection1().Execute(
        "INSERT INTO modificadoresImpresion (codigo, Descripcion) VALUES (99, 'hecha')", {});
    return true;
  };
  m_.Sql(m_.inst().EsServidor() ? "DELETE FROM mesas WHERE NMESA = '12'" : "DELETE FROM [12]");
  m_.Abre("12");
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ", marca);
  // No numbered delivery note of 0,00, no charge; the order is done.
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
  EXPECT_EQ(Cargos(), "");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "1");
  // The series' next number is still the first.
  m_.Abre("12", {LineaCobro("101", 1, 8.5)});
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
}

TEST_P(HotelTest, TheOrdersMarkIsCommittedWithTheChargesSaleAndRolledBackWithIt) {
  const auto marca = [this] {
    DE(m_.p()).Connection1().Execute(
        "INSERT INTO modificadoresImpresion (codigo, Descripcion) VALUES (99, 'hecha')", {});
    return true;
  };
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos;
  });
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ", marca);
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ", marca);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "1");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
}

TEST_P(HotelTest, AChargeTheHotelCannotTakeIsKeptToldAndSentTheNextTime) {
  const std::string huesped = DameHuespedHabitacion(m_.p(), 101, 1);
  // The hotel's file out of reach while the table is closed.
  const std::string fichero = m_.inst().prueba().Fichero("hotel.mdb");
  ASSERT_EQ(std::rename(fichero.c_str(), (fichero + ".fuera").c_str()), 0);
  CobraMesaHabitacion(m_.p(), "101", "REST", "0", huesped);
  ASSERT_EQ(std::rename((fichero + ".fuera").c_str(), fichero.c_str()), 0);
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(m_.Valor("SELECT DOCUMENTO FROM CargosHabitacionPendientes"), "AA0000000000001");
  // The waiter is told the reason in plain words; the log keeps the
  // driver's own text.
  const std::string pendiente = "Cargo a habitación pendiente AA0000000000001: ";
  const std::vector<std::string> mensajes = m_.Mensajes();
  EXPECT_NE(std::find(mensajes.begin(), mensajes.end(), pendiente + "error en la base de datos"),
            mensajes.end())
      << ::testing::PrintToString(mensajes);
  bool registrado = false;
  for (const std::string& bytes : m_.Log()) {
    // The daily log is written in the ANSI code page.
    const std::string l = platform::FromCp1252(bytes);
    registrado = registrado || (l.rfind(pendiente, 0) == 0 && l.size() > pendiente.size() &&
                                l != pendiente + "error en la base de datos");
  }
  EXPECT_TRUE(registrado) << ::testing::PrintToString(m_.Log());
  EXPECT_EQ(EnviaCargosHabitacion(m_.p()), 1);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
  EXPECT_EQ(Cargos(), "AA0000000000001|15/12/2026 10:30|101|REST|20|10|0\n");
  EXPECT_EQ(EnviaCargosHabitacion(m_.p()), 0);
}

// Two stations may read the same kept charge; the one that finds it gone
// when it comes to forget it (the other sent it meanwhile, to a hotel file
// of its own) sends nothing.
TEST_P(HotelTest, AKeptChargeAnotherStationSentMeanwhileIsNotSentAgain) {
  if (!m_.inst().EsServidor()) GTEST_SKIP() << "another terminal is opened on the server layout";
  const std::string huesped = DameHuespedHabitacion(m_.p(), 101, 1);
  const std::string fichero = m_.inst().prueba().Fichero("hotel.mdb");
  ASSERT_EQ(std::rename(fichero.c_str(), (fichero + ".fuera").c_str()), 0);
  CobraMesaHabitacion(m_.p(), "101", "REST", "0", huesped);
  ASSERT_EQ(std::rename((fichero + ".fuera").c_str(), fichero.c_str()), 0);
  ASSERT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "1");
  bool otro = false;
  m_.inst().AntesDeTransaccion(
      [&] { otro = m_.inst().OtroTerminal("DELETE FROM CargosHabitacionPendientes"); });
  EXPECT_EQ(EnviaCargosHabitacion(m_.p()), 0);
  EXPECT_TRUE(otro);
  EXPECT_EQ(Cargos(), "");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM CargosHabitacionPendientes"), "0");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, HotelTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
