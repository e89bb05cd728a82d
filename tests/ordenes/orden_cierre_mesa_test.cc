// The close order (kind 2), with recording roads and through the real
// collection, and the reading of its lines and customers.

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/sincronias_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/mesa_en_curso.h"
#include "fiscal/facturacion_certificada.h"
#include "ordenes/ejecutor_ordenes_prueba.h"
#include "platform/error.h"
#include "platform/raw_spooler.h"
#include "startup/inicio_estado.h"
#include "tables/comandos_mesa.h"
#include "tables/mesa_actual.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

TEST_F(EjecutorOrdenes, ACloseOrderLoadsItsLinesAndIsMarkedInsideTheSale) {
  const std::string l1 = m_.Linea("5", "1", "2");
  m_.Linea("5", "2");
  const std::string n =
      Orden("5", "2", ", Formapago, FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes",
            ", Null, 'TAR', '', 'T', '1#" + l1 + "', '7'");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"cierra 5 1 7 CON/TAR/ T caja 4"}));
  EXPECT_TRUE(marcada_en_la_venta_);
  EXPECT_EQ(Impreso(n), "1");
  // The order is handed as it was read, its number and lines with it.
  EXPECT_EQ(orden_.Numero, std::stoll(n));
  EXPECT_EQ(orden_.Lineas, std::vector<std::string>{"1#" + l1});
  // The partial load ends with the order: the table is read whole.
  cambiomesa(p(), "5");
  EXPECT_EQ(m_.s().LineasMesa.Cuantas(), 2);
}

// The kitchen counter and the waiter an order writes before its claim:
// a refused write is logged and undone, and the order goes on as after any
// failing statement of its own.
TEST_F(EjecutorOrdenes, ARefusedWriteBeforeTheClaimIsLoggedAndTheCloseStillRuns) {
  m_.Sql("update DefMesas set cantidadenviococina = 3, Operador = '1' where nMesa = 5");
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.rfind("update DefMesas set cantidadenviococina", 0) == 0 ||
           sql.rfind("update DefMesas set Operador", 0) == 0;
  });
  const std::string n = Orden(
      "5", "2", ", operador, Formapago, FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes",
      ", '2', 'CON', 'CON', '', 'T', '', '0'");
  Pasa();
  m_.inst().FallaSi({});
  EXPECT_EQ(hechas_, (std::vector<std::string>{"cierra 5 0 0 CON/CON/ T caja 4"}));
  EXPECT_EQ(Impreso(n), "1");
  EXPECT_TRUE(Contiene(m_.Log(), "error al EnvioCocinaCero Envio cocina"));
  EXPECT_TRUE(Contiene(m_.Log(), "Error al cambiar el operador. Cod Mesa 5 Operador 2"));
  EXPECT_EQ(Valor("select cantidadenviococina from DefMesas where nMesa = 5"), "3");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "1");
  // Nothing was left open: the next writes commit.
  const std::string otra = Orden("6", "1", ", operador", ", '2'");
  Pasa();
  EXPECT_EQ(Impreso(otra), "1");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 6"), "2");
}

TEST_F(EjecutorOrdenes, ACloseOrderIsMarkedDoneEvenWhenItsCollectionRecordedNothing) {
  marcar_en_venta_ = false;
  const std::string n =
      Orden("5", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
  Pasa();
  ASSERT_EQ(hechas_.size(), 1u);
  EXPECT_FALSE(marcada_en_la_venta_);
  EXPECT_EQ(Impreso(n), "1");
}

TEST_F(EjecutorOrdenes, AMalformedCloseOrderIsRefusedBeforeAnythingIsWritten) {
  struct Caso {
    std::string lineas;
    std::string clientes;
  };
  for (const Caso& caso : {Caso{"1#x", "0"}, Caso{"2", "0"}, Caso{"", "10.5#7#0"},
                           Caso{"", "diez#7#0#0#CON"}, Caso{"", "10,5#7#0#0#CON"}}) {
    m_.Sql("update DefMesas set Operador = '1' where nMesa = 5");
    const std::string n = Orden("5", "2", ", operador, FormaPago2, Tipodocumento, Lineas, Clientes",
                                ", '2', '', 'T', '" + caso.lineas + "', '" + caso.clientes + "'");
    Pasa();
    EXPECT_TRUE(hechas_.empty()) << caso.lineas << " " << caso.clientes;
    EXPECT_EQ(Impreso(n), "1");
    EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "1");
  }
}

TEST_F(EjecutorOrdenes, AStationThatCannotSignLeavesCloseOrdersPendingAndSaysSoOncePerSpell) {
  EstadoFacturacionCertificada& f = p().Parte<EstadoFacturacionCertificada>();
  f.FacturacionCertificada = true;
  f.BloqueoCierreDocumentos = true;
  m_.Sql("update DefMesas set Operador = '1' where nMesa = 5");
  m_.Linea("5", "1");
  const std::string cierre =
      Orden("5", "2", ", operador, FormaPago2, Tipodocumento, Lineas, Clientes",
            ", '2', '', 'T', '', '0'");
  const std::string preticket = Orden("6", "1");
  const std::string otro =
      Orden("7", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
  const auto veces = [](const std::vector<std::string>& lineas, const std::string& texto) {
    int n = 0;
    for (const std::string& l : lineas) n += l.find(texto) != std::string::npos ? 1 : 0;
    return n;
  };
  const std::string aviso = "No podemos cerrar el documento faltan datos de f.certificada";
  const std::string cedidas = "quedan pendientes para otro puesto";
  Pasa();
  Pasa();
  Pasa();
  // Every other kind of order is carried out; the close orders wait, their
  // tables untouched.
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 6 0"}));
  EXPECT_EQ(Impreso(cierre), "0");
  EXPECT_EQ(Impreso(otro), "0");
  EXPECT_EQ(Impreso(preticket), "1");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "1");
  EXPECT_EQ(veces(Panel(), aviso), 1);
  EXPECT_EQ(veces(Panel(), "Ordenes de cierre pendientes para otro puesto"), 1);
  EXPECT_EQ(veces(m_.Log(), cedidas), 1);
  EXPECT_TRUE(Contiene(m_.Log(), "la orden " + cierre + " de la mesa 5"));

  // Once it can sign, it carries them out; when it cannot again, it says
  // so again, once.
  f.BloqueoCierreDocumentos = false;
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 6 0", "cierra 5 1 0 CON/CON/ T caja 4",
                                               "cierra 7 0 0 CON/CON/ T caja 4"}));
  EXPECT_EQ(Impreso(cierre), "1");
  EXPECT_EQ(Impreso(otro), "1");
  f.BloqueoCierreDocumentos = true;
  const std::string tarde =
      Orden("8", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
  Pasa();
  Pasa();
  EXPECT_EQ(Impreso(tarde), "0");
  EXPECT_EQ(veces(Panel(), aviso), 2);
  EXPECT_EQ(veces(m_.Log(), cedidas), 2);
  EXPECT_EQ(hechas_.size(), 3u);
}

TEST_F(EjecutorOrdenes, OnlyCertifiedInvoicingWithoutASignerLeavesACloseOrderPending) {
  struct Caso {
    bool certificada;
    bool bloqueo;
    const char* impreso;
  };
  for (const Caso& caso : {Caso{false, false, "1"}, Caso{false, true, "1"}, Caso{true, false, "1"},
                           Caso{true, true, "0"}}) {
    EstadoFacturacionCertificada& f = p().Parte<EstadoFacturacionCertificada>();
    f.FacturacionCertificada = caso.certificada;
    f.BloqueoCierreDocumentos = caso.bloqueo;
    const std::string n =
        Orden("5", "2", ", FormaPago2, Tipodocumento, Lineas, Clientes", ", '', 'T', '', '0'");
    Pasa();
    EXPECT_EQ(Impreso(n), caso.impreso) << caso.certificada << caso.bloqueo;
    m_.Sql("delete from ordenesimpresion");
  }
}

TEST_F(EjecutorOrdenes, ACloseOrderOfADocumentTypeNoCloseRecordsIsRefusedMarkedAndNamed) {
  struct Caso {
    std::string tipo;
    bool cierra;
  };
  for (const Caso& caso :
       {Caso{"T", true}, Caso{"F", true}, Caso{"A", true}, Caso{"Q", false}, Caso{"X", false},
        Caso{"", false}, Caso{"t", false}, Caso{"TA", false}}) {
    SCOPED_TRACE("'" + caso.tipo + "'");
    hechas_.clear();
    m_.Sql("update DefMesas set Operador = '1' where nMesa = 5");
    m_.Sql("delete from mesas where nmesa = '5'");
    m_.Linea("5", "1");
    const std::string n = Orden("5", "2", ", operador, FormaPago2, Tipodocumento, Lineas, Clientes",
                                ", '2', '', '" + caso.tipo + "', '', '0'");
    // The pass goes on with the orders after it.
    const std::string siguiente = Orden("6", "1");
    const size_t antes = Panel().size();
    Pasa();
    const std::vector<std::string> todo = Panel();
    const std::vector<std::string> panel(todo.begin() + static_cast<std::ptrdiff_t>(antes),
                                         todo.end());
    EXPECT_EQ(Impreso(n), "1");
    EXPECT_EQ(Impreso(siguiente), "1");
    const std::string rechazo = "Orden de cierre " + n +
                                " de la mesa 5 rechazada: tipo de "
                                "documento \"" +
                                caso.tipo + "\" desconocido";
    if (caso.cierra) {
      EXPECT_EQ(hechas_, (std::vector<std::string>{"cierra 5 1 0 CON/CON/ " + caso.tipo + " caja 4",
                                                   "preticket 6 0"}));
    } else {
      // Nothing of it is carried out: not the table's waiter, not its load.
      EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 6 0"}));
      EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "1");
      EXPECT_TRUE(Contiene(panel, rechazo));
      EXPECT_TRUE(Contiene(m_.Log(), rechazo));
      EXPECT_FALSE(Contiene(panel, "Cerrar nmesa CODIGO 5"));
    }
  }
}

// A close order of table 12 from till 3 as another terminal writes it,
// `valores` its operador, Formapago, FormaPago1, FormaPago2, Tipodocumento,
// Lineas and Clientes; its nlinea.
std::string OrdenDeLaDoce(MesaEnPantalla& m, const std::string& valores,
                          const std::string& mas_columnas = "",
                          const std::string& mas_valores = "") {
  m.Sql(
      "insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, "
      "FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes" +
      mas_columnas + ") values (12, 0, 2, 3, " + valores + mas_valores + ")");
  return m.Valor("select max(nlinea) from ordenesimpresion");
}

// One pass of the print orders through `rutas`, the screen then as the
// station leaves it.
void Pasa(MesaEnPantalla& m, const RutasOrdenImpresion& rutas) {
  EjecutaOrdenesImpresion(m.p(), rutas);
  m.ComoLaDejaLaEstacion();
}
// The same through the station's real roads.
void Pasa(MesaEnPantalla& m) { Pasa(m, RutasOrdenImpresionDe(m.p())); }

// Table 12 with 21,00 on it (prices with VAT), its close orders run
// through the station's real roads; each test takes the screen to another
// table before them.
class OrdenCierreRealTest : public ::testing::Test {
 protected:
  OrdenCierreRealTest() {
    PreparaCajaCobro(m_);
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
  }

  // The station's ticket printer is its port COM1, as the profile choice
  // finds it; each ticket printed on it is read back from its bytes.
  void TicketsEnPuerto() {
    impresiones_.Puerto("COM1");
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.p().Parte<VariablesArranque>().ImpresoraTicketDefecto = "COM1";
  }

  // The recorded sales whose tickets the port printed so far, in the order
  // printed.
  const std::vector<std::string>& Impresos() {
    for (const ImpresionesCobro::Ticket& t : impresiones_.NuevosTickets()) {
      impresos_.push_back(t.codigo);
    }
    return impresos_;
  }

  MesaEnPantalla m_;
  ImpresionesCobro impresiones_{m_};
  std::vector<std::string> impresos_;
};

TEST_F(OrdenCierreRealTest, AnUnlistedDocumentTypeRecordsNothingAndLeavesTheTableAsItWas) {
  m_.Abre("15");
  TicketsEnPuerto();
  m_.ComoLaDejaLaEstacion();
  const std::string mesa = "SELECT * FROM mesas WHERE nmesa = '12' ORDER BY nlinea";
  const std::string cabecera = "SELECT * FROM DefMesas WHERE nMesa = 12";
  const std::string contadores = "SELECT * FROM ContadorDocumentos ORDER BY Codigo";
  const std::string lineas_antes = m_.Filas(mesa);
  const std::string cabecera_antes = m_.Filas(cabecera);
  const std::string contadores_antes = m_.Filas(contadores);
  const auto orden = [this](const std::string& tipo) {
    return OrdenDeLaDoce(
        m_, "'1', 'CON', 'CON', '', '" + tipo + "', '', '10.5#3#0#0#CON,10.5#4#0#0#CON'");
  };
  const std::string q = orden("Q");
  Pasa(m_);
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "0");
  EXPECT_EQ(m_.Filas(mesa), lineas_antes);
  EXPECT_EQ(m_.Filas(cabecera), cabecera_antes);
  EXPECT_EQ(m_.Filas(contadores), contadores_antes);
  EXPECT_TRUE(Impresos().empty());
  EXPECT_EQ(m_.Valor("select count(*) from ordenesimpresion where impreso = 0"), "0");
  const std::string rechazo =
      "Orden de cierre " + q + " de la mesa 12 rechazada: tipo de documento \"Q\" desconocido";
  EXPECT_TRUE(Contiene(m_.Log(), rechazo));

  // The same order as tickets is carried out by the same road.
  orden("T");
  Pasa(m_);
  EXPECT_EQ(m_.Filas("SELECT Documento, Caja, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3|10.5\nTA0000000000002|3|10.5\n");
  EXPECT_EQ(Impresos(), (std::vector<std::string>{"TA0000000000001", "TA0000000000002"}));
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

// The close order prints on the printers its table's profile gave when the
// order was taken, whatever the settings hold by the time it prints.
TEST_F(OrdenCierreRealTest, TheDocumentsPrintOnThePrintersTheTablesProfileGave) {
  m_.Abre("15");
  TicketsEnPuerto();
  m_.ComoLaDejaLaEstacion();
  OrdenDeLaDoce(m_, "'1', 'CON', 'CON', '', 'T', '', '0'");
  RutasOrdenImpresion rutas = RutasOrdenImpresionDe(m_.p());
  const auto propia = rutas.CierraMesa;
  std::string llevada;
  rutas.CierraMesa = [&](MesaEnCurso& mesa, const OrdenCierre& o,
                         const std::function<bool()>& reclama) {
    llevada = o.Impresoras ? o.Impresoras->Ticket : "<ninguna>";
    // Another road of the station names another ticket printer meanwhile.
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "HP LASER";
    return propia(mesa, o, reclama);
  };
  Pasa(m_, rutas);
  EXPECT_EQ(llevada, "COM1");
  EXPECT_EQ(Impresos(), (std::vector<std::string>{"TA0000000000001"}));
}

// The real collection of a close order that another station claimed
// while this one loaded the table: the sale's transaction rolls back, so
// nothing is numbered, recorded or printed and the table keeps its lines.
TEST_F(OrdenCierreRealTest, AClaimLostInsideTheSaleRecordsNothing) {
  m_.Abre("15");
  TicketsEnPuerto();
  m_.ComoLaDejaLaEstacion();
  const std::string mesa = "SELECT * FROM mesas WHERE nmesa = '12' ORDER BY nlinea";
  const std::string contadores = "SELECT * FROM ContadorDocumentos ORDER BY Codigo";
  const std::string lineas_antes = m_.Filas(mesa);
  const std::string contadores_antes = m_.Filas(contadores);
  const std::string n = OrdenDeLaDoce(m_, "'1', 'CON', 'CON', '', 'T', '', '0'");
  RutasOrdenImpresion rutas = RutasOrdenImpresionDe(m_.p());
  const auto propia = rutas.CierraMesa;
  rutas.CierraMesa = [&](MesaEnCurso& de_la_orden, const OrdenCierre& o,
                         const std::function<bool()>& reclama) {
    m_.Sql("update ordenesimpresion set impreso = 1 where nlinea = " + n);
    return propia(de_la_orden, o, reclama);
  };
  Pasa(m_, rutas);
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_EQ(m_.Filas(mesa), lineas_antes);
  EXPECT_EQ(m_.Filas(contadores), contadores_antes);
  EXPECT_TRUE(Impresos().empty());
  EXPECT_TRUE(
      Contiene(m_.Log(), "Orden de impresion " + n + " de la mesa 12 tomada por otro puesto"));

  // Unclaimed, the same road records it.
  m_.Sql("update ordenesimpresion set impreso = 0 where nlinea = " + n);
  Pasa(m_);
  EXPECT_EQ(m_.Filas("SELECT Documento, Caja, Importe FROM VentasSinZeta"),
            "TA0000000000001|3|21\n");
  EXPECT_EQ(Impresos(), (std::vector<std::string>{"TA0000000000001"}));
}

// A close order through the real road while a waiter is chosen at this
// screen: the sale is the table's own waiter's, the waiter chosen stays
// chosen all through the pass, and the screen is back on its table.
TEST_F(OrdenCierreRealTest, TheSaleIsTheTablesWaitersAndTheScreensChosenWaiterStaysChosen) {
  m_.Sql("UPDATE DefMesas SET Operador = '0' WHERE nMesa = 12");
  m_.Abre("15");
  m_.s().CamareroElegido("3");
  m_.ComoLaDejaLaEstacion();
  OrdenDeLaDoce(m_, "'', 'CON', 'CON', '', 'T', '', '0'");
  RutasOrdenImpresion rutas = RutasOrdenImpresionDe(m_.p());
  const auto propia = rutas.CierraMesa;
  std::vector<std::string> durante;
  rutas.CierraMesa = [&](MesaEnCurso& mesa, const OrdenCierre& o,
                         const std::function<bool()>& reclama) {
    durante.push_back(mesa.MesaActual() + " " + mesa.OperadorMesa() + "/" + mesa.OperadorActual() +
                      " elegido " + m_.s().OperadorElegido());
    return propia(mesa, o, reclama);
  };
  Pasa(m_, rutas);
  // Open under no waiter: the table's own, none, and the sale the default
  // waiter's, not the one chosen here.
  EXPECT_EQ(durante, std::vector<std::string>{"12 0/ elegido 3"});
  EXPECT_EQ(m_.Filas("SELECT Documento, Operador FROM VentasSinZeta"), "TA0000000000001|2\n");
  EXPECT_EQ(m_.s().MesaActual(), "15");
  EXPECT_EQ(m_.s().OperadorElegido(), "3");
  EXPECT_EQ(m_.s().OperadorMesa(), "3");
}

// A sale that fails after its claim takes the claim back with it: the
// order is still marked done once, and nothing of it is recorded.
TEST_F(OrdenCierreRealTest, AnOrderWhoseSaleFailsAfterItsClaimIsStillMarkedDone) {
  m_.Abre("15");
  m_.ComoLaDejaLaEstacion();
  const std::string n = OrdenDeLaDoce(m_, "'', 'CON', 'CON', '', 'T', '', '0'");
  // The lines are written after the claim, in its transaction.
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos;
  });
  EjecutaOrdenesImpresion(m_.p(), RutasOrdenImpresionDe(m_.p()));
  m_.inst().FallaSi([](const std::string&) { return false; });
  m_.ComoLaDejaLaEstacion();
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.Valor("select impreso from ordenesimpresion where nlinea = " + n), "True");
  EXPECT_EQ(m_.s().MesaActual(), "15");
}

// What a close gives the database: the table's header is read once to
// load the table and once to choose its document, the order is looked up
// pending once before the claim that marks it, and a sale that committed
// the claim leaves nothing to check or mark after it.
TEST_F(OrdenCierreRealTest, ACloseReadsItsHeaderTwiceAndItsOrderNotAfterTheSale) {
  m_.Abre("15");
  m_.ComoLaDejaLaEstacion();
  const std::string n = OrdenDeLaDoce(m_, "'', 'CON', 'CON', '', 'T', '', '0'");
  m_.inst().Olvida();
  EjecutaOrdenesImpresion(m_.p(), RutasOrdenImpresionDe(m_.p()));
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "TA0000000000001\n");
  EXPECT_EQ(m_.Valor("select impreso from ordenesimpresion where nlinea = " + n), "True");
  const auto veces = [this](const std::string& sql) {
    int r = 0;
    for (const SentenciaAnotada& s : m_.inst().Sentencias()) r += s.sql == sql ? 1 : 0;
    return r;
  };
  EXPECT_EQ(veces(kMesas.CommandText), 2);
  EXPECT_EQ(veces("select nlinea from ordenesimpresion where nlinea=? and impreso=0"), 1);
  EXPECT_EQ(veces("update ordenesimpresion set impreso=1 where nlinea=? and impreso=0"), 1);
  EXPECT_EQ(veces("update ordenesimpresion set impreso=1 where nlinea=? and (impreso is null or "
                  "impreso<>1)"),
            0);
  EXPECT_LE(m_.inst().Sentencias().size(), 36u);
}

// A split over two forms through the real road: the row's two amounts
// are the sale's, on the ordering till; amounts that are no numbers fail
// the order, named, and a till's own number stays its own.
TEST_F(OrdenCierreRealTest, ASplitTakesTheRowsTwoAmountsAndBadOnesFailTheOrder) {
  m_.Abre("15");
  TicketsEnPuerto();
  const std::string propia = m_.p().Parte<AjustesPedidos>().CajaDefecto;
  m_.ComoLaDejaLaEstacion();
  const auto orden = [this](const std::string& importe1, const std::string& importe2) {
    return OrdenDeLaDoce(m_, "'', 'XXX', 'CON', 'TAR', 'T', '', '0'", ", Importe1, iMPORTE2",
                         ", " + importe1 + ", " + importe2);
  };
  const std::string mala = orden("'ocho'", "13");
  Pasa(m_);
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_TRUE(Contiene(m_.Log(), "Orden de impresion " + mala +
                                     " de la mesa 12 no ejecutada: No coinciden los tipos en "
                                     "Importe1: ocho"));
  orden("'8.5'", "12.5");
  Pasa(m_);
  EXPECT_EQ(m_.Filas("SELECT Documento, Caja, FormaPago, Importe, Importe1, Importe2 FROM "
                     "VentasSinZeta"),
            "TA0000000000001|3|XXX|21|8.5|12.5\n");
  EXPECT_EQ(m_.p().Parte<AjustesPedidos>().CajaDefecto, propia);
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

// A close order through the real roads, its ticket on a folder printer
// that publishes it durably: of the pass's commits only the sale's waits
// for the disk. The kitchen counter and the waiter it writes first are
// written before it, so the sale's sync takes them there; the sale's mark
// and the whole closing of the table's header are written with the sale;
// and the owed print's deletion comes after the paper, which is out
// already. So for a table left open and for one a day of service left
// with an order number, a change after its bill and its VAT switched off.
TEST(OrdenCierreDiscoTest, OnlyTheSalesCommitWaitsForTheDisk) {
  struct Caso {
    const char* nombre;
    bool todas;           // the order names no line: all of them
    std::string importe;  // VAT added, switched off on the table
    std::string lineas_en_mesa;
    std::string cabecera;
  };
  const Caso casos[] = {
      {"two lines of three, the table stays open", false, "23.1", "1", "2|True|3|True|True"},
      {"the whole table", true, "25.3", "0", "2|False|0|False|False"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MesaEnPantalla m;
    PreparaCajaCobro(m);
    // Another till holds the database open all along, as a working
    // installation's do: the log is not begun anew at the pass, whose
    // first write would then sync the log's header.
    sqlite3* otra_caja = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(m.inst().Fichero().c_str(), &otra_caja, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra_caja, "SELECT count(*) FROM DefMesas", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string colas = m.inst().prueba().Fichero("colas");
    std::filesystem::create_directories(colas + "/TICKET CAJA");
    m.p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
    m.p().Parte<AjustesImpresion>().PuertoTicket = "TICKET CAJA";
    m.p().Parte<VariablesArranque>().ImpresoraTicketDefecto = "TICKET CAJA";
    m.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2), LineaCobro("401", 1, 2)});
    m.Abre("15");
    m.Sql(
        "UPDATE DefMesas SET NPedido = '3', Modificado = 1, DesactivaIva = 1, "
        "cantidadenviococina = 2 WHERE nMesa = 12");
    std::string lineas;
    if (!caso.todas) {
      const std::string primera = m.Valor("select min(nlinea) from mesas where nmesa = '12'");
      const std::string segunda =
          m.Valor("select min(nlinea) from mesas where nmesa = '12' and nlinea > " + primera);
      lineas = "2#" + primera + ",2#" + segunda;
    }
    const std::string n = OrdenDeLaDoce(m, "'2', 'CON', 'CON', '', 'T', '" + lineas + "', '0'");
    m.ComoLaDejaLaEstacion();
    int esperas = 0;
    {
      // The pass opens the main connection again through the counter.
      ContadorSincronias sincronias;
      EjecutaOrdenesImpresion(m.p(), RutasOrdenImpresionDe(m.p()));
      esperas = sincronias.Syncs("-wal");
      m.ComoLaDejaLaEstacion();
    }
    sqlite3_close(otra_caja);
    EXPECT_EQ(esperas, 1) << ::testing::PrintToString(m.Log());
    EXPECT_EQ(m.Filas("SELECT Documento, Importe, Marcado FROM VentasSinZeta"),
              "TA0000000000001|" + caso.importe + "|True\n");
    size_t tickets = 0;
    for (const auto& e : std::filesystem::directory_iterator(colas + "/TICKET CAJA")) {
      tickets += e.path().extension() == ".prn" ? 1 : 0;
    }
    EXPECT_EQ(tickets, 1u);
    EXPECT_EQ(m.Valor("select count(*) from ImpresionesPendientes"), "0");
    EXPECT_EQ(
        m.Valor("select count(*) from ordenesimpresion where nlinea = " + n + " and impreso = 0"),
        "0");
    EXPECT_EQ(std::to_string(m.inst().CuentaLineas("12")), caso.lineas_en_mesa);
    EXPECT_EQ(
        m.Filas("SELECT Operador, MesaAbierta, NPedido, Modificado, DesactivaIva FROM DefMesas "
                "WHERE nMesa = 12"),
        caso.cabecera + "\n");
    EXPECT_EQ(m.Valor("select cantidadenviococina from DefMesas where nMesa = 12"), "0");
  }
}

TEST(LineasOrdenCierreTest, TheLinesAndCustomersOfACloseOrderAreCheckedWhole) {
  EXPECT_EQ(LineasDeOrdenCierre(""), std::vector<std::string>{});
  EXPECT_EQ(LineasDeOrdenCierre("1#3,0.5#4"), (std::vector<std::string>{"1#3", "0.5#4"}));
  EXPECT_THROW(LineasDeOrdenCierre("1#3,"), platform::Error);
  EXPECT_THROW(LineasDeOrdenCierre("1#3.5"), platform::Error);
  EXPECT_EQ(ClientesDeOrdenCierre("43"), std::vector<std::string>{"43"});
  EXPECT_EQ(ClientesDeOrdenCierre("10.5#7#0#0#CON,4#0#1#2#TAR").size(), 2u);
  EXPECT_THROW(ClientesDeOrdenCierre("10.5#7#0#x#CON"), platform::Error);
}

}  // namespace
