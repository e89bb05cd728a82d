// The F1 bill of the current table on the demo restaurant: its number,
// the table's row, the copies and what a failure leaves.
#include "documentos/cuenta_f1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/horarios.h"
#include "masterdata/tipos_iva.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "startup/inicio_estado.h"
#include "tables/mesa_actual.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// Presses F1 on tables of a demo restaurant and checks what the bill leaves in the database, on
// the printers and in the log. The fixture stands in for hardware with a file for the serial port
// and a folder for the spooler, so printed output can be read back. A test first gives a table its
// lines and makes it current, then sets the total's caption, and only then calls CmdF1_Click. The
// accessors below then read the counter, the lock, the table's document code and the printed
// bytes. All of this state belongs to the fixture, so each test starts afresh.
class CuentaF1Test : public ::testing::Test {
 protected:
  CuentaF1Test() {
    // With the other counter rows gone, the first ticket numbered gets 1, and Contador() gives "-"
    // until a TA row exists.
    m_.Sql("DELETE FROM ContadorDocumentos WHERE Codigo <> 'PD'");
    puerto_ = m_.inst().prueba().Fichero("com3.bin");
    EscribirTodo(puerto_, "");
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM3", puerto_);
    colas_ = m_.inst().prueba().Fichero("colas");
    // TrabajosSpooler() iterates this folder, and a directory_iterator throws on a missing one, so
    // it has to exist even for a test that prints no job.
    std::filesystem::create_directories(colas_ + "/TICKET1");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas_);
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.PuertoTicket = "COM3";
    impresion.ImpresoraTicket = "EPSON";
    impresion.NFacturasEmitirF1 = 1;
    // The first test relies on this: two equal lines must come out as one line with quantity 2.
    impresion.ImprimirAgrupar = true;
    p().Parte<AjustesVenta>().Serie = "A";
    CargaTiposIva(p());
    m_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return m_.p(); }
  SesionVenta& s() { return m_.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  // Two lines of 2,50 on table 12 (a ticket place), made current.
  void Mesa() {
    m_.Linea("12", "401", "1", "2,5");
    m_.Linea("12", "401", "1", "2,5");
    // The lines go in before the table is made current, and the total is taken after, because
    // DameTotalMesa gets no table number and works on the current one.
    cambiomesa(p(), "12");
    s().CargaOperadorActual("1");
    frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
    m_.ComoLaDejaLaEstacion();
  }
  std::string Valor(const std::string& sql) { return m_.Valor(sql); }
  // Compared as text: "-" means that the TA row does not exist, which is different from a counter
  // standing at "0".
  std::string Contador() {
    return Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo='TA'");
  }
  std::string Norden() { return Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"); }
  // The numbering lock. A bill that has ended, well or badly, must leave it at "0".
  std::string Bloqueo() { return Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo='BL'"); }
  // Reading empties the port, so each call returns only the bytes printed since the last one. Keep
  // the result in a variable when a bill needs more than one check.
  std::string Puerto() {
    const std::string b = LeerTodo(puerto_);
    EscribirTodo(puerto_, "");
    return b;
  }
  // Counts one file per job and removes none, so the figure grows through a test.
  size_t TrabajosSpooler() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& f :
         std::filesystem::directory_iterator(colas_ + "/TICKET1")) {
      ++n;
    }
    return n;
  }

  MesaEnPantalla m_;
  std::string puerto_;
  std::string colas_;
};

TEST_F(CuentaF1Test, TheFirstBillTakesTheNumberAndTheSecondReusesIt) {
  Mesa();
  CmdF1_Click(p());
  EXPECT_EQ(Contador(), "1");
  EXPECT_EQ(Norden(), "TA0000000000001");
  EXPECT_EQ(Bloqueo(), "0");
  const std::string primera = Puerto();
  // The padding to 27 columns keeps the search from matching a longer number that begins with the
  // same digit, such as 12.
  EXPECT_NE(primera.find(RellenaDerecha(" Ticket:1", 27)), std::string::npos);
  EXPECT_NE(primera.find("  2 "), std::string::npos) << "the two equal lines merge";
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
  EXPECT_EQ(s().NumeroDocumentoMesa(), "1");

  // A line more and F1 again: the same document, the counter unmoved.
  m_.Linea("12", "401", "1", "2,5");
  // The table is made current again so that the total and the bill take in the third line; the
  // merged quantity then goes from 2 to 3.
  cambiomesa(p(), "12");
  frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  EXPECT_EQ(Contador(), "1");
  EXPECT_EQ(Norden(), "TA0000000000001");
  const std::string segunda = Puerto();
  EXPECT_NE(segunda.find(RellenaDerecha(" Ticket:1", 27)), std::string::npos);
  EXPECT_NE(segunda.find("  3 "), std::string::npos);
  const std::vector<std::string> log = m_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "imprimiendo de  12");
}

TEST_F(CuentaF1Test, CopiesZeroOneAndTwoOnTheRawSpooler) {
  p().Parte<AjustesImpresion>().PuertoTicket = "TICKET1";
  Mesa();
  // Zero goes first on purpose: it shows that the number is taken without printing, and the passes
  // with one and two copies then have a document to reuse.
  for (int copias : {0, 1, 2}) {
    SCOPED_TRACE(copias);
    // Earlier jobs stay in the folder: its total goes 0, 1, 3 while the differences are 0, 1 and
    // 2.
    const size_t antes = TrabajosSpooler();
    p().Parte<AjustesImpresion>().NFacturasEmitirF1 = static_cast<uint8_t>(copias);
    CmdF1_Click(p());
    EXPECT_EQ(TrabajosSpooler() - antes, static_cast<size_t>(copias));
    // Numbered with no copy, and never again.
    EXPECT_EQ(Contador(), "1");
    EXPECT_EQ(Norden(), "TA0000000000001");
  }
}

TEST_F(CuentaF1Test, NumberingAtCollectionPrintsZeroAndKeepsTheCounter) {
  p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  p().Parte<VariablesArranque>().ModoDocumentoCertificado = true;
  Mesa();
  CmdF1_Click(p());
  // The type followed by a bare 0, without the zero padding of a numbered document.
  EXPECT_EQ(Norden(), "TA0");
  // No counter row was ever made.
  EXPECT_EQ(Contador(), "-");
  EXPECT_EQ(p().Parte<DocumentoImpresion>().NumeroDocumento, "0");
  EXPECT_TRUE(p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar);
}

TEST_F(CuentaF1Test, TheDiscountAmountComesFromTheLinesAndIsZeroWithoutDiscount) {
  Mesa();
  s().CargaDescuento(10);
  CmdF1_Click(p());
  // 10 % of two lines of 2,50 is 0,50.
  EXPECT_DOUBLE_EQ(s().ImporteDescuentoMesa(), 0.5);
  EXPECT_DOUBLE_EQ(p().Parte<DocumentoImpresion>().ImporteDescuentoDocumento, 0.5);
  // The second press must bring the amount back to zero; a value kept from the first bill would
  // still be 0,50.
  s().CargaDescuento(0);
  CmdF1_Click(p());
  EXPECT_DOUBLE_EQ(s().ImporteDescuentoMesa(), 0);
}

TEST_F(CuentaF1Test, AFailureHalfWayLeavesCounterLockAndTableAsTheyWere) {
  // Starting from 6 tells a counter put back (6) from one that moved (7) and from a row made anew
  // (1).
  m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', '0'), ('TA', '6')");
  Mesa();
  // The table's row refuses its document code, after the counter moved.
  m_.inst().FallaSi([](const std::string& sql) {
    // Only the statement that marks the table's row is refused, so the steps before it really run
    // and have to be undone.
    return sql.find("UPDATE DefMesas SET Impreso") != std::string::npos;
  });
  p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = false;
  CmdF1_Click(p());
  EXPECT_EQ(Contador(), "6");
  EXPECT_EQ(Bloqueo(), "0");
  EXPECT_EQ(Norden(), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM mesas WHERE nmesa = 12 AND Impreso <> 0"), "0");
  EXPECT_EQ(Puerto(), "");
  // The timer must be running again after a failed bill too, as it is after a good one.
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
  const std::vector<std::string> log = m_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Err Preimp "), std::string::npos) << log.back();

  // Once the table takes it, the same number is given.
  m_.inst().FallaSi(nullptr);
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  // 6 plus 1: the failed attempt leaves no gap in the numbering.
  EXPECT_EQ(Contador(), "7");
  EXPECT_EQ(Norden(), "TA0000000000007");
  EXPECT_EQ(Bloqueo(), "0");
}

TEST_F(CuentaF1Test, AnEmptyTablePrintsNothing) {
  // Table 13 is given no lines, so the log's opening entry is all that F1 leaves.
  cambiomesa(p(), "13");
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  EXPECT_EQ(Puerto(), "");
  EXPECT_EQ(m_.Log(), std::vector<std::string>{"imprimiendo de  13"});
}

}  // namespace

namespace {

// The demo's private room: its F1 prints invoices, and its table 21 was
// billed already as ticket TR 42, with a 10 % discount.
TEST_F(CuentaF1Test, AReusedDocumentPrintsItsOwnTypeOnThePrinterOfThePlacesF1Type) {
  // The invoice printer takes it, although the code is a ticket's.
  p().Parte<AjustesImpresion>().ImpresoraFactura = "TICKET1";
  // Two at 2,50 and one at 3,00 make 8,00, from which the 10 % discount takes 0,80.
  m_.Linea("21", "401", "2", "2,5");
  m_.Linea("21", "402", "1", "3");
  cambiomesa(p(), "21");
  frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  EXPECT_EQ(TrabajosSpooler(), 1u);
  EXPECT_EQ(Puerto(), "");
  // On a port, the ticket of the code's type, on PuertoTicket.
  p().Parte<AjustesImpresion>().ImpresoraFactura = "COM3";
  for (bool desactiva : {false, true}) {
    SCOPED_TRACE(desactiva);
    m_.Sql("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = 21", {desactiva ? 1 : 0});
    cambiomesa(p(), "21");
    frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
    m_.ComoLaDejaLaEstacion();
    CmdF1_Click(p());
    const std::string bytes = Puerto();
    EXPECT_NE(bytes.find(RellenaDerecha(" Ticket:42", 27)), std::string::npos) << bytes;
    // Still the single job from the first press: the bills of this loop go to the port.
    EXPECT_EQ(TrabajosSpooler(), 1u);
    // 10 % of 8,00; its line aligned only while the prices include VAT.
    EXPECT_NE(bytes.find(desactiva ? "\r\nDto 10% -0,80\r\n"
                                   : "\r\n" + RellenaIzquierda("Dto 10% ", 31) +
                                         RellenaIzquierda("-0,80", 11) + "\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_EQ(Valor("SELECT Norden FROM DefMesas WHERE nMesa = 21"), "TR0000000000042");
    // The table already carries its TR code, so no TA counter is created.
    EXPECT_EQ(Contador(), "-");
  }
  // The table's customer has no row: the bill prints without its block.
  const std::vector<std::string> log = m_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "imprimirticket: sin cliente 7"), log.end());
}

}  // namespace

namespace {

TEST_F(CuentaF1Test, InsideTheTillsTimeBandTheSeriesXQuestionNumbersTheBill) {
  // The till's code has to equal the Caja of the band inserted next.
  p().Parte<AjustesPedidos>().CajaDefecto = "2";
  m_.Sql(
      "INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('2', '09:00:00', '12:00:00')");
  // Loads the bands from the table, so it must come after the insert.
  CargaHorariosDescuento(p());
  // Different starting values show which counter moved: TX goes from 40 to 41 while TA stays at 6.
  m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '6'), ('TX', '40')");
  DatosPreticketPedidos& datos = p().Parte<DatosPreticketPedidos>();
  std::vector<std::string> vistos;
  // Plays the user's part when the series X form opens. It notes the type and series offered
  // before answering, and it captures locals by reference, so they must outlive the bill.
  GuionDialogo(p(), kFormSerieX, [&] {
    vistos.push_back(std::string(datos.EsTicket ? "ticket " : "factura ") + datos.MiNserie);
    p().Nucleo().Cancelado = false;
    datos.MiTipoDocumento = "T";
  });
  Mesa();
  CmdF1_Click(p());
  // A single entry also proves that the question was asked once.
  EXPECT_EQ(vistos, std::vector<std::string>{"ticket A"});
  EXPECT_EQ(Norden(), "TX0000000000041");
  EXPECT_EQ(Contador(), "6");
  EXPECT_EQ(Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TX'"), "41");
  EXPECT_EQ(p().Parte<DocumentoImpresion>().CodigoDocumento, "TX0000000000041");
  EXPECT_NE(Puerto().find(RellenaDerecha(" Ticket:41", 27)), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CuentaF1Test, ABillTheSeriesXNumbersPrintsItsNumberWhileTheTillNumbersAtCollection) {
  EstadoFacturacionCertificada& cert = p().Parte<EstadoFacturacionCertificada>();
  cert.NumerarAlCobrar = true;
  p().Parte<VariablesArranque>().ModoDocumentoCertificado = true;
  p().Parte<AjustesPedidos>().CajaDefecto = "2";
  m_.Sql(
      "INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('2', '09:00:00', '12:00:00')");
  CargaHorariosDescuento(p());
  m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TX', '40')");
  GuionDialogo(p(), kFormSerieX, [&] {
    p().Nucleo().Cancelado = false;
    p().Parte<DatosPreticketPedidos>().MiTipoDocumento = "T";
  });
  Mesa();
  CmdF1_Click(p());
  // The series X gives 40 plus 1 even though numbering at collection is on, and the flag must
  // still be on afterwards.
  EXPECT_EQ(Norden(), "TX0000000000041");
  EXPECT_NE(Puerto().find(RellenaDerecha(" Ticket:41", 27)), std::string::npos);
  EXPECT_TRUE(cert.NumerarAlCobrar);
  // The next bill, outside the series X, goes without a number again.
  m_.Sql("DELETE FROM HorarioReutiliza");
  // Deleting the row is not enough: the bands are loaded again so that the next F1 finds none.
  CargaHorariosDescuento(p());
  m_.ComoLaDejaLaEstacion();
  CmdF1_Click(p());
  EXPECT_EQ(Norden(), "TA0");
  // The earlier Puerto() emptied the port, so this search sees the second bill alone.
  EXPECT_EQ(Puerto().find(" Ticket:"), std::string::npos);
}

}  // namespace
