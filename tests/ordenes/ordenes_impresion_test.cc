// The executor's pass over the queue: the order of the kinds, the waits,
// the failures and the claims, with roads that record what they were asked.

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "ordenes/ejecutor_ordenes_prueba.h"
#include "salesrules/mesas_camareros.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"
#include "tables/operador.h"

namespace {

TEST_F(EjecutorOrdenes, KindsRunInOrderAndTheOnesThisStationDoesNotRunStayPending) {
  const std::string uno = Orden("6", "1");
  const std::string servidor = Orden("7", "99");  // no server folder set
  const std::string kiosko = Orden("16", "5");    // kiosk mode is off
  const std::string otro = Orden("8", "1");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 6 0", "preticket 8 0"}));
  for (const std::string& n : {servidor, kiosko}) EXPECT_EQ(Impreso(n), "0") << n;
  EXPECT_EQ(Impreso(uno), "1");
  EXPECT_EQ(Impreso(otro), "1");
  // Read again in the next pass, still untouched.
  hechas_.clear();
  Pasa();
  EXPECT_TRUE(hechas_.empty());
  EXPECT_EQ(Impreso(kiosko), "0");
}

// No station of the program would ever carry out an order of another kind:
// it is set aside, marked done, and named once with its row in the daily
// log; it holds back nothing, not even a later order of its table.
TEST_F(EjecutorOrdenes, AnOrderOfAnUnknownKindIsSetAsideAndLoggedOnceWithItsRow) {
  CargaMesas(p());
  EstadoEstacion& estado = p().Parte<EstadoEstacion>();
  estado.Text1 = "ZONA QUE NO EXISTE";  // whatever its zone
  CargaListasZonas(estado);
  struct Caso {
    std::string tipo;   // as SQL
    std::string leido;  // the row's Tipo as the log shows it
  };
  const Caso casos[] = {
      {"4", "Tipo=4"}, {"42", "Tipo=42"}, {"Null", "Tipo=Null"}, {"'dos'", "Tipo=dos"}};
  std::vector<std::string> filas;
  for (const Caso& c : casos) filas.push_back(Orden("5", c.tipo, ", operador", ", 'ANA'"));
  const std::string despues = Orden("5", "1");
  Pasa();
  for (const std::string& n : filas) EXPECT_EQ(Impreso(n), "1") << n;
  EXPECT_EQ(Impreso(despues), "0") << "its zone is not served";
  // Served again: the pre-bill written after them runs, and nothing more is
  // said of them.
  estado.Text1.clear();
  CargaListasZonas(estado);
  Pasa();
  Pasa();
  EXPECT_EQ(hechas_, std::vector<std::string>{"preticket 5 0"});
  EXPECT_EQ(Impreso(despues), "1");
  const std::vector<std::string> log = m_.Log();
  for (size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(casos[i].tipo);
    EXPECT_EQ(Impreso(filas[i]), "1");
    const std::string dicho = "Orden de impresion " + filas[i] +
                              " de la mesa 5 apartada: tipo de orden desconocido; fila: ";
    long veces = 0;
    for (const std::string& l : log) {
      if (l.find(dicho) == std::string::npos) continue;
      ++veces;
      EXPECT_NE(l.find("nlinea=" + filas[i] + ", "), std::string::npos) << l;
      EXPECT_NE(l.find(casos[i].leido), std::string::npos) << l;
      EXPECT_NE(l.find("operador=ANA"), std::string::npos) << l;
    }
    EXPECT_EQ(veces, 1) << ::testing::PrintToString(log);
  }
}

TEST_F(EjecutorOrdenes, AFailingOrderIsMarkedDoneAndNamedAndThePassGoesOn) {
  const std::string a = Orden("5", "1");
  const std::string mala = Orden("40000", "99");  // no 16-bit table, whatever its kind
  const std::string d = Orden("7", "1");
  const std::string e = Orden("Null", "1");
  const std::string f = Orden("8", "1");
  Pasa();
  for (const std::string& n : {a, mala, d, e, f}) EXPECT_EQ(Impreso(n), "1") << n;
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5 0", "preticket 7 0", "preticket 8 0"}));
  EXPECT_TRUE(Contiene(Panel(), "Error "));
  EXPECT_TRUE(Contiene(m_.Log(), "Orden de impresion " + mala + " de la mesa ilegible"));
  EXPECT_TRUE(Contiene(m_.Log(), "Orden de impresion " + e + " de la mesa ilegible"));
}

// Rows no till should write, ahead of a good one: each is marked done
// with a log line naming it and its table, and the good one runs in the
// same pass.
TEST_F(EjecutorOrdenes, BadRowsAreMarkedAndNamedAndDoNotHoldBackTheOrdersBehindThem) {
  struct Caso {
    std::string nmesa;
    std::string caja;
    std::string tipo;
    std::string mesa_nombrada;
    std::string motivo;
  };
  const std::string cierre = ", FormaPago2, Tipodocumento, Lineas, Clientes";
  const std::string valores = ", '', 'T', '', '0'";
  const std::vector<Caso> casos = {
      {"'abc'", "4", "2", "ilegible", "no ejecutada: No coinciden los tipos en Nmesa"},
      {"5", "'dos'", "2", "5", "no ejecutada: No coinciden los tipos en Caja"},
      {"5", "99999", "2", "5", "rechazada: caja 99999 desconocida"},
      {"9999", "4", "2", "9999", "rechazada: la mesa no existe"},
      {"-5", "4", "1", "-5", "rechazada: la mesa no existe"},
      {"9999", "4", "3", "9999", "rechazada: la mesa no existe"},
  };
  std::vector<std::string> filas;
  for (const Caso& c : casos) {
    m_.Sql("insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja" + cierre + ", FormaPago1, " +
           "cliente) values (" + c.nmesa + ", 0, " + c.tipo + ", " + c.caja + valores +
           ", '204', 1)");
    filas.push_back(Valor("select max(nlinea) from ordenesimpresion"));
  }
  const std::string buena = Orden("6", "2", cierre, valores);
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"cierra 6 0 0 CON/CON/ T caja 4"}));
  EXPECT_EQ(Impreso(buena), "1");
  const std::vector<std::string> log = m_.Log();
  for (size_t i = 0; i < casos.size(); ++i) {
    EXPECT_EQ(Impreso(filas[i]), "1") << casos[i].nmesa << " " << casos[i].caja;
    const std::string clase = casos[i].tipo == "2" && casos[i].motivo.rfind("rechazada", 0) == 0
                                  ? "Orden de cierre "
                                  : "Orden de impresion ";
    EXPECT_TRUE(Contiene(
        log, clase + filas[i] + " de la mesa " + casos[i].mesa_nombrada + " " + casos[i].motivo))
        << casos[i].nmesa << " " << casos[i].caja << ::testing::PrintToString(log);
  }
  // Nothing is left for the next pass.
  hechas_.clear();
  Pasa();
  EXPECT_TRUE(hechas_.empty());
}

// Orders another station carries out after this one read them: this one
// carries out nothing of them, and a close it was collecting records
// nothing (its claim in the sale's transaction answers false).
TEST_F(EjecutorOrdenes, AnOrderAnotherStationClaimedFirstIsNotCarriedOutHere) {
  const std::string primera = Orden("5", "1");
  const std::string segunda = Orden("7", "1");
  const std::string cierre =
      Orden("6", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
  rutas_.Preticket = [&](MesaEnCurso& mesa) {
    hechas_.push_back("preticket " + mesa.MesaActual());
    // The other station takes the second pre-bill meanwhile.
    m_.Sql("update ordenesimpresion set impreso = 1 where nlinea = " + segunda);
  };
  std::vector<bool> reclamos;
  rutas_.CierraMesa = [&](MesaEnCurso&, const OrdenCierre&, const std::function<bool()>& reclama) {
    m_.Sql("update ordenesimpresion set impreso = 1 where nlinea = " + cierre);
    reclamos.push_back(reclama());
    return false;
  };
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5"}));
  EXPECT_EQ(reclamos, (std::vector<bool>{false}));
  EXPECT_TRUE(
      Contiene(m_.Log(), "Orden de impresion " + cierre + " de la mesa 6 tomada por otro puesto"));
  EXPECT_FALSE(Contiene(Panel(), "Preticket nmesa CODIGO 7"));
  EXPECT_EQ(Impreso(primera), "1");
}

TEST_F(EjecutorOrdenes, OrdersOfZonesNotServedAreLeftUntouchedButARestartIsNot) {
  CargaMesas(p());
  EstadoEstacion& estado = p().Parte<EstadoEstacion>();
  estado.Text1 = "ZONA QUE NO EXISTE";
  CargaListasZonas(estado);
  p().Ajustes().Save("ZupRestaurantes", "ValoresDefecto", "RutaArranqueServidorEstrix",
                     "C:\\NoHayServidor");
  const std::string uno = Orden("5", "1");
  const std::string servidor = Orden("5", "99");
  Pasa();
  EXPECT_EQ(Impreso(uno), "0");
  EXPECT_EQ(Impreso(servidor), "1");
  EXPECT_TRUE(Contiene(m_.Log(), "Reinicio del servidor pedido por la caja 4"));
  // Why the order waits is said once, not at every pass.
  Pasa();
  const std::string espera = "Orden de impresion " + uno + " de la mesa 5 en espera: la zona " +
                             MesaEnCache(p(), 5)->NombreLugar +
                             " no es de las que sirve este puesto";
  const std::vector<std::string> log = m_.Log();
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(),
                    [&](const std::string& l) { return l.find(espera) != std::string::npos; }),
      1)
      << ::testing::PrintToString(log);
}

TEST_F(EjecutorOrdenes, WithoutTheRoadsOfAKindItsOrdersWait) {
  rutas_ = RutasOrdenImpresion{};
  const std::string uno = Orden("5", "1");
  const std::string dos =
      Orden("5", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
  const std::string tres = Orden("6", "3", ", FormaPago1, FormaPago2, cliente", ", '1', '', 1");
  Pasa();
  for (const std::string& n : {uno, dos, tres}) EXPECT_EQ(Impreso(n), "0") << n;
}

TEST_F(EjecutorOrdenes, TheTableAWaiterWorksOnIsNeverTakenOverAndStaysOnTheScreen) {
  m_.Linea("7", "1");
  m_.Abre("7");
  m_.Linea("5", "2");
  const std::string propia = Orden("7", "1");
  const std::string otra = Orden("5", "1");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5 1"}));
  EXPECT_EQ(Impreso(propia), "0");
  EXPECT_EQ(Impreso(otra), "1");
  EXPECT_EQ(m_.s().MesaActual(), "7");
  EXPECT_EQ(m_.s().LineasMesa.Cuantas(), 1);
  EXPECT_TRUE(Contiene(m_.Log(), "Orden de impresion " + propia +
                                     " de la mesa 7 en espera: la mesa esta en la pantalla de "
                                     "este puesto con lineas"));
}

TEST_F(EjecutorOrdenes, ThePrinterProfileIsChosenWithTheForcedOneReadNowAndNoSettingIsWritten) {
  m_.Sql(
      "INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, HoraFin, "
      "Emergencias, Lugares, ticketpda, facturapda) VALUES (2, 'Forzado', 'LMXJVSD', '00:00', "
      "'23:59', 0, '', 'COM7', 'FACTURAS2')");
  m_.Sql("DELETE FROM Parametros WHERE Codigo = 'COCINA_PERFIL'");
  m_.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('COCINA_PERFIL', 'perfil', "
      "'2')");
  const int16_t leido = p().Parte<AjustesCocinaEstacion>().CocinaPerfil;
  ASSERT_NE(leido, 2);
  rutas_.Preticket = [this](MesaEnCurso& mesa) {
    hechas_.push_back("preticket " + mesa.MesaActual() + " en " +
                      p().Parte<AjustesImpresion>().PuertoTicket);
  };
  Orden("5", "1");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5 en COM7"}));
  EXPECT_EQ(p().Parte<AjustesCocinaEstacion>().CocinaPerfil, leido);
}

TEST_F(EjecutorOrdenes, TheWaiterChosenAtTheScreenServesNoOrderAndIsBackOnTheScreensTable) {
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = '1' WHERE nMesa = 5");
  m_.Linea("5", "2");
  m_.Abre("8");
  GuionDialogo(p(), kElegirCamareroGrafico, [this] { p().Nucleo().ValorIntroducido = "2"; });
  p().Parte<VentanaPrincipal>().Frm().CmdOperador.Click();
  ASSERT_EQ(m_.s().OperadorMesa(), "2");
  // The waiter chosen stays chosen all through the pass: the orders' tables
  // are made current without it rather than by setting it aside.
  rutas_.Preticket = [this](MesaEnCurso& mesa) {
    hechas_.push_back("preticket " + mesa.MesaActual() + " " + mesa.OperadorMesa() + "/" +
                      mesa.OperadorActual() + " elegido " + m_.s().OperadorElegido());
  };
  Orden("5", "1");
  Orden("6", "1");
  Pasa();
  // Each order's table has its own waiter, or none.
  EXPECT_EQ(hechas_,
            (std::vector<std::string>{"preticket 5 1/1 elegido 2", "preticket 6 0/1 elegido 2"}));
  EXPECT_EQ(m_.s().OperadorElegido(), "2");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 6"), "0");
  EXPECT_EQ(m_.s().MesaActual(), "8");
  EXPECT_EQ(m_.s().OperadorMesa(), "2");
  EXPECT_EQ(m_.s().OperadorActual(), "2");
  EXPECT_EQ(m_.s().NombreOperadorActual(), "LUIS");
}

TEST_F(EjecutorOrdenes, WithTheQueueTableMissingThePassCreatesItWithItsOperatorColumn) {
  m_.Sql("drop table OrdenesImpresion");
  Pasa();
  EXPECT_TRUE(Contiene(Panel(), "Error "));
  EXPECT_EQ(Valor("select count(*) from OrdenesImpresion"), "0");
  m_.Sql(
      "insert into OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, operador) "
      "values (5, 0, 4, 1, '')");
  const size_t antes = Panel().size();
  Pasa();
  EXPECT_EQ(Panel().size(), antes);
}

}  // namespace
