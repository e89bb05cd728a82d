// The offers loader and the pre-bill of the current table on the printer
// of customer orders.

#include "tables/preticket_pedidos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/lugar_mesa_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/horarios.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"
#include "tables/mesa_actual.h"
#include "tables/total_mesa.h"

namespace {

using platform::DateTime;

// The Norden of the offers of OfertasEnMemoria or OfertasCliente from 1.
std::vector<std::string> Numeros(const std::vector<Oferta>& ofertas) {
  // Element 0 of these lists is not an offer, so it is skipped. An empty list, without even that
  // element, gives an empty result.
  std::vector<std::string> numeros;
  for (size_t i = 1; i < ofertas.size(); ++i) numeros.push_back(ofertas[i].Norden);
  return numeros;
}

// Each test runs once per database dialect, because the condition on flags, the stored value of a
// set flag and so the order of the rows all differ between the two.
class CargaTodasOfertasTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  CargaTodasOfertasTest() : m_(GetParam()) { m_.Sql("DELETE FROM Ofertas"); }

  // An offer with its flags written as the dialect stores a set flag.
  void NuevaOferta(const std::string& norden, const std::string& articulo, bool familia,
                   const std::string& inicio, const std::string& fin, const std::string& dias,
                   const std::string& fijos, bool solo_clientes) {
    // A set flag is 1 on the server and -1 in Access. Writing the wrong one would change the sort
    // order that the first test checks.
    const int si = m_.inst().EsServidor() ? 1 : -1;
    m_.Sql(
        "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
        "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
        "VALUES (?, ?, '04', ?, '3X2', ?, ?, ?, ?, 0, ?, 0, ?)",
        {norden, "Oferta " + norden, articulo, familia ? si : 0, inicio, fin, dias, fijos,
         solo_clientes ? si : 0});
  }
  OfertasMemoria& memoria() { return m_.p().Parte<OfertasMemoria>(); }

  MesaEnPantalla m_;
};

TEST_P(CargaTodasOfertasTest, TheGeneralOffersAreLoadedAndThoseValidNowAreInForce) {
  // Tuesday 15/12/2026, 10:30.
  NuevaOferta("10", "401", false, "NO", "", "LMXJVSD", "NO", false);
  // In force at 10:30 on that Tuesday, through its weekday letter M and its hours.
  NuevaOferta("11", "", true, "09:00", "12:00", "M", "NO", false);
  // For customers only, so the general condition leaves it out of both lists.
  NuevaOferta("12", "402", false, "NO", "", "LMXJVSD", "NO", true);
  // Loaded but not in force: the weekday fits, the hours begin at 20:00.
  NuevaOferta("13", "404", false, "20:00", "23:00", "LMXJVSD", "NO", false);
  // Two blank elements as a mark; the size is still 2 after the load, so the loader leaves this
  // list alone.
  memoria().OfertasCopia = {{}, {}};
  CargaTodasOfertas(m_.p());
  // SQL Server takes no bare flag as a condition.
  const bool servidor = m_.inst().EsServidor();
  EXPECT_EQ(CondicionOfertasGenerales(m_.p()),
            servidor ? "soloclientes = 0" : "NOT (soloclientes)");
  // A set flag sorts below an unset one where it is -1.
  EXPECT_EQ(Numeros(memoria().OfertasEnMemoria),
            servidor ? std::vector<std::string>({"11", "10", "13"})
                     : std::vector<std::string>({"10", "13", "11"}));
  EXPECT_EQ(Numeros(memoria().OfertasCliente), servidor ? std::vector<std::string>({"11", "10"})
                                                        : std::vector<std::string>({"10", "11"}));
  EXPECT_EQ(memoria().OfertasCopia.size(), 2u);
  // Ties the description to the number in the same row, so that columns read in the wrong order
  // would show.
  EXPECT_EQ(memoria().OfertasEnMemoria[1].Descripcion,
            "Oferta " + Numeros(memoria().OfertasEnMemoria)[0]);
  EXPECT_TRUE(m_.Log().empty());

  // At 19:00 offer 11 has ended, 13 has not begun and 10 is deleted. Two offers are still loaded,
  // 3 elements with index 0, but none is in force, and OfertasCliente is then wholly empty.
  m_.inst().prueba().reloj().SetNow(DateTime::FromCivil(2026, 12, 15, 19, 0));
  m_.Sql("DELETE FROM Ofertas WHERE Norden = '10'");
  CargaTodasOfertas(m_.p());
  EXPECT_EQ(memoria().OfertasEnMemoria.size(), 3u);
  EXPECT_TRUE(memoria().OfertasCliente.empty());
}

TEST_P(CargaTodasOfertasTest, FixedDatesThatMissTodayLeaveTheWeekdayLettersToDecide) {
  // Today is 15/12, a Tuesday, at 10:30. A fixed date that matches stands in for the weekday, so
  // "15/12" with "L" is in force, but the hours must still fit: from 11:00 it is not. When no date
  // matches, the letters decide, so "01/01*02/02" is in force with "M" and not with "LX".
  struct Caso {
    std::string fijos, dias, inicio, fin;
    bool vigente;
  } casos[] = {
      {"01/01*02/02", "M", "NO", "", true},
      {"01/01*02/02", "LX", "NO", "", false},
      {"15/12", "L", "09:00", "12:00", true},
      {"15/12", "L", "11:00", "12:00", false},
      {"01/01", "M", "11:00", "12:00", false},
      {"NO", "M", "10:00", "11:00", true},
      {"NO", "L", "NO", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fijos + " " + c.dias + " " + c.inicio);
    m_.Sql("DELETE FROM Ofertas");
    NuevaOferta("20", "401", false, c.inicio, c.fin, c.dias, c.fijos, false);
    CargaTodasOfertas(m_.p());
    // The offer is loaded in every case; validity only decides whether it also enters
    // OfertasCliente.
    EXPECT_EQ(Numeros(memoria().OfertasEnMemoria), std::vector<std::string>{"20"});
    EXPECT_EQ(Numeros(memoria().OfertasCliente),
              c.vigente ? std::vector<std::string>{"20"} : std::vector<std::string>{});
  }
}

TEST_P(CargaTodasOfertasTest, AFailedQueryIsLoggedAndKeepsTheOffersInForce) {
  NuevaOferta("10", "401", false, "NO", "", "LMXJVSD", "NO", false);
  CargaTodasOfertas(m_.p());
  // Renaming the table makes the next query fail in both dialects. Offer 10 must survive it, so
  // the old list may be replaced only once the new rows have been read.
  m_.Sql("ALTER TABLE Ofertas RENAME TO OfertasApartadas");
  CargaTodasOfertas(m_.p());
  EXPECT_EQ(Numeros(memoria().OfertasCliente), std::vector<std::string>{"10"});
  ASSERT_EQ(m_.Log().size(), 1u);
  EXPECT_NE(m_.Log()[0].find("CargaTodasOfertas"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CargaTodasOfertasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

// Table 12 of the demo (terrace, prices with VAT) made current with its
// lines, the orders' printer's routes recorded.
class PreticketTest : public ::testing::Test {
 protected:
  // Puts the till, the printers and the routes in a known state before any table is loaded. Bands,
  // counters and offers left by the demo data are removed, since any of them would change the
  // series, the number or the prices that the tests compare.
  PreticketTest() {
    CargaTiposIva(p());
    // The same till number as in the row that the series X test adds to HorarioReutiliza; with
    // another one that band would not be this till's.
    p().Parte<AjustesPedidos>().CajaDefecto = "2";
    p().Parte<AjustesPedidos>().PedidosMesa = "500";
    m_.Sql("DELETE FROM HorarioReutiliza");
    m_.Sql("DELETE FROM ContadorDocumentos");
    m_.Sql("DELETE FROM Ofertas");
    // Turns one print call into one string, for instance "ticket iva pre COM3 401x3=7,5": route,
    // VAT, pre-bill, printer, then code, quantity and amount of each line. It reads the copy at
    // the moment of printing, because the table's own lines are put back afterwards.
    const auto graba = [this](const std::string& via, const std::string& impresora, bool iva,
                              bool pre) {
      const DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
      std::string copia;
      for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
        copia += (i > 1 ? " " : "") + doc.LineasImpresion[i].Codigo + "x" +
                 platform::CStr(doc.LineasImpresion[i].Cantidad) + "=" +
                 platform::CStr(doc.LineasImpresion[i].Precio);
      }
      impresiones.push_back(via + (iva ? " iva" : " sin iva") + (pre ? " pre " : " ") + impresora +
                            " " + copia);
    };
    // The copy's printer is the one handed with it: the ticket type's,
    // which every type shares here.
    p().Parte<PuertoDocumentos>().ImprimirDocumentoEn.ReemplazaEnPrueba(
        [this, graba](ViaDocumento via, const ImpresorasDocumento& impresoras, bool iva, bool pre,
                      const std::string& tipo) {
          // Checked while the copy is being printed: the orders' printer travels in the argument,
          // and the till's own PuertoTicket is not switched over for the time of the print.
          EXPECT_EQ(p().Parte<AjustesImpresion>().PuertoTicket, "COM1");
          EXPECT_EQ(impresoras.Factura, impresoras.Ticket);
          EXPECT_EQ(impresoras.Albaranes, impresoras.Ticket);
          graba(via == ViaDocumento::kTicket           ? std::string("ticket")
                : via == ViaDocumento::kTicketEstrecho ? std::string("estrecho")
                                                       : "factura " + tipo,
                impresoras.Ticket, iva, pre);
        });
    p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    // Differs from PuertoTicket on purpose, so a copy sent to the wrong printer can be told apart.
    p().Parte<AjustesImpresion>().ImpresoraPedidos = "COM3";
  }

  Programa& p() { return m_.p(); }
  SesionVenta& s() { return m_.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  // The lines into table 12, the table made current with the place's
  // series "A", and its total on LblTotal as the grid shows it.
  void Mesa(const std::vector<std::vector<std::string>>& lineas, int f1 = 1) {
    // F1 holds the kind of document as a letter: 0 gives "F", 2 gives "A" and any other value "T".
    // It must be written before cambiomesa, which loads the place together with the table.
    m_.Sql("UPDATE LugaresServicios SET F1 = ? WHERE Codigo = '002'",
           {std::string(f1 == 0   ? "F"
                        : f1 == 2 ? "A"
                                  : "T")});
    for (const auto& l : lineas) m_.Linea("12", l[0], l[1], l[2]);
    cambiomesa(p(), "12");
    s().CargaOperadorActual("1");
    p().Parte<AjustesVenta>().Serie = "A";
    // The caption has to agree with the stored lines, as it would on the screen when the key is
    // pressed.
    frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
    // Timer and total key both start on, so a test can see what the pre-bill does to each of them.
    frm().TmrTarifa.SetEnabled(true);
    frm().FpbTotal.SetVisible(true);
    // A cycle of the print station comes before the key.
    m_.ComoLaDejaLaEstacion();
  }
  // An empty script is enough: the pre-bill only needs the form to exist and to close again. The
  // tests that leave this call out meet the error of a form that is not there.
  void FormularioImporte() {
    GuionDialogo(p(), kFormImporteSinIva, [] {});
  }
  void Contador(const std::string& codigo, const std::string& numero) {
    m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)", {codigo, numero});
  }
  std::string Numero(const std::string& codigo) {
    return m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?", {codigo});
  }
  // Document, printed mark and open mark in one string, such as "TA0000000000007|True|True", so a
  // single comparison shows whether the header was touched.
  std::string Cabecera() {
    return m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12") + "|" +
           m_.Valor("SELECT Impreso FROM DefMesas WHERE nMesa = 12") + "|" +
           m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12");
  }

  MesaEnPantalla m_;
  std::vector<std::string> impresiones;
};

TEST_F(PreticketTest, ATableWithoutLinesOnlyHidesTheTotalKeyAndTakesTheTotalText) {
  Mesa({});
  // The caption is a bare "0" while the text taken is "0,00", the format of an amount with two
  // decimals.
  frm().LblTotal.SetCaption("0");
  const std::string cabecera = Cabecera();
  ImprimirPreticketPedidos(p());
  EXPECT_FALSE(frm().FpbTotal.Visible());
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
  EXPECT_EQ(s().TotalTexto(), "0,00");
  EXPECT_TRUE(impresiones.empty());
  EXPECT_TRUE(m_.Log().empty());
  // The header is as it was: no number was taken and the table was not marked as printed.
  EXPECT_EQ(Cabecera(), cabecera);
}

TEST_F(PreticketTest, WithoutTheAmountFormThePreBillEndsAfterTheTotalsAndPutsTheLinesBack) {
  p().Parte<AjustesOfertasBonos>().UsarOfertas = true;
  // With take 3 pay 2, three units at 2,5 cost 5 instead of 7,5, so the total shows whether the
  // offer was applied.
  m_.Sql(
      "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, HoraInicio, "
      "HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
      "VALUES (1, '3X2', '04', '401', '3X2', 0, 'NO', '', 'LMXJVSD', 0, 'NO', 0, 0)");
  CargaTodasOfertas(p());
  Mesa({{"401", "3", "2,5"}});
  Contador("TA", "6");
  const std::string cabecera = Cabecera();
  ImprimirPreticketPedidos(p());
  // The 5 proves that the offers and totals were done before the missing form stopped the work.
  EXPECT_EQ(s().TotalTexto(), "5");
  EXPECT_EQ(m_.Log(), std::vector<std::string>{"Error Pulsar imprimir pre Pedidos" +
                                               std::string(kFormImporteSinIva) +
                                               " no forma parte de este programa"});
  EXPECT_TRUE(impresiones.empty());
  EXPECT_EQ(Cabecera(), cabecera);
  // The counter still stands at 6: the form comes before the numbering, so an error there uses up
  // no document number.
  EXPECT_EQ(Numero("TA"), "6");
  // The table keeps its own line, and the housekeeping tick runs again.
  ASSERT_EQ(s().LineasMesa.size(), 2u);
  // One line of 3 units again, although the offer works on single units. The lines are put back on
  // the error path too.
  EXPECT_EQ(s().LineasMesa[1].Cantidad, 3);
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
  EXPECT_EQ(p().Parte<AjustesImpresion>().PuertoTicket, "COM1");
}

TEST_F(PreticketTest, ThePrintCopyCarriesTheOffersAndTheTableGetsItsLinesBack) {
  struct Caso {
    const char* nombre;
    std::string tipo;
    std::string copia;
    // Both offers split the line into single units, but only the first makes a unit free: 2,5 +
    // 2,5 + 0 = 5. The other leaves all three at 2,5, which gives 7.5.
    double importe;
  } casos[] = {
      {"take 3 pay 2", "3X2", "401x1=2,5 401x1=2,5 401x1=0", 5},
      // A tariff offer found for the line re-prices nothing here.
      {"a tariff offer", "N PVP", "401x1=2,5 401x1=2,5 401x1=2,5", 7.5},
  };
  p().Parte<AjustesOfertasBonos>().UsarOfertas = true;
  FormularioImporte();
  // The table is loaded once for both offers, so the second case also depends on the first having
  // put the line back.
  Mesa({{"401", "3", "2,5"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    impresiones.clear();
    m_.Sql("DELETE FROM Ofertas");
    // For the tariff offer the type is written in the Articulo column as well, where the other
    // offer has the article's code.
    m_.Sql(
        "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
        "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
        "VALUES (1, 'Promo', '04', ?, ?, 0, 'NO', '', 'LMXJVSD', 2, 'NO', 0, 0)",
        {c.tipo == "N PVP" ? std::string("N PVP") : std::string("401"), c.tipo});
    CargaTodasOfertas(p());
    ImprimirPreticketPedidos(p());
    EXPECT_EQ(impresiones, std::vector<std::string>{"ticket iva pre COM3 " + c.copia});
    EXPECT_DOUBLE_EQ(p().Parte<DatosPreticketPedidos>().ImporteSinIva, c.importe);
    // The mark is set whenever an offer was found for the line, even if the price stays the same.
    EXPECT_TRUE(s().OfertaAplicada());
    ASSERT_EQ(s().LineasMesa.size(), 2u);
    EXPECT_EQ(s().LineasMesa[1].Cantidad, 3);
    EXPECT_EQ(s().LineasMesa[1].Precio, 7.5);
  }
  // With no offer for it the copy is made from the line of 3 units.
  impresiones.clear();
  m_.Sql("DELETE FROM Ofertas");
  CargaTodasOfertas(p());
  ImprimirPreticketPedidos(p());
  // One entry of 3 units: without an offer nothing is split.
  EXPECT_EQ(impresiones, std::vector<std::string>{"ticket iva pre COM3 401x3=7,5"});
  EXPECT_FALSE(s().OfertaAplicada());
  EXPECT_TRUE(m_.Log().empty());
}

TEST_F(PreticketTest, APrintedTableKeepsItsDocumentUnlessNumberingWaitsForTheCollection) {
  // The header starts as printed with number 42 and the counter at 6. Normally the 42 is kept and
  // the counter does not move; with NumerarAlCobrar on, the table takes the next number, 6 + 1 =
  // 7, and the old one is replaced.
  struct Caso {
    bool numerar_al_cobrar;
    std::string tipo, numero, norden, contador, contadores;
  } casos[] = {
      {false, "T", "42", "TA0000000000042", "6", "1"},
      // The counter and the lock's row.
      {true, "T", "7", "TA0000000000007", "7", "2"},
  };
  FormularioImporte();
  Mesa({{"401", "1", "2,5"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numerar_al_cobrar);
    m_.Sql("DELETE FROM ContadorDocumentos");
    Contador("TA", "6");
    // Printing the previous case may have rewritten the header, so it is put back to the printed
    // state before each one.
    m_.Sql(
        "UPDATE DefMesas SET Impreso = 1, Norden = 'TA0000000000042', MesaAbierta = 1 "
        "WHERE nMesa = 12");
    p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = c.numerar_al_cobrar;
    ImprimirPreticketPedidos(p());
    EXPECT_EQ(p().Parte<DocumentoImpresion>().TipoDocumentoVenta, c.tipo);
    EXPECT_EQ(s().NumeroDocumentoMesa(), c.numero);
    EXPECT_EQ(p().Parte<DocumentoImpresion>().NumeroDocumento, c.numero);
    EXPECT_EQ(p().Parte<DocumentoImpresion>().TipoDocumento, c.tipo);
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), c.norden);
    EXPECT_EQ(Numero("TA"), c.contador);
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos"), c.contadores);
    EXPECT_EQ(impresiones.size(), 1u);
    impresiones.clear();
  }
  EXPECT_TRUE(m_.Log().empty());
}

TEST_F(PreticketTest, ATableNotPrintedTakesTheNextNumberOfItsKindAndSeries) {
  // The counter's code is the letter of the kind followed by the series "A", so kind 1 counts in
  // "TA". The document is that code and the number filled up with zeros.
  struct Caso {
    int f1;
    std::string contador, norden;
  } casos[] = {
      {2, "AA", "AA0000000000007"},
      {1, "TA", "TA0000000000007"},
      {0, "FA", "FA0000000000007"},
  };
  FormularioImporte();
  Mesa({{"401", "2", "2,5"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.f1);
    // Changes the kind on the place already loaded in the session, which spares loading the table
    // again for each case.
    CargaLugarCon(s(), [&](LugarMesa& l) { l.TipoDocumentoF1 = c.f1; });
    m_.Sql("DELETE FROM ContadorDocumentos");
    m_.Sql("UPDATE DefMesas SET Impreso = 0, Norden = '0' WHERE nMesa = 12");
    Contador(c.contador, "6");
    // A counter of another series beside the right one; it must stay at 40.
    Contador("TX", "40");
    ImprimirPreticketPedidos(p());
    EXPECT_EQ(s().NumeroDocumentoMesa(), "7");
    EXPECT_EQ(p().Parte<DocumentoImpresion>().TipoDocumentoVenta, c.contador.substr(0, 1));
    EXPECT_EQ(Numero(c.contador), "7");
    EXPECT_EQ(Numero("TX"), "40");
    // The test never inserts this row, so the numbering itself creates it, and it stands at 0 once
    // the number has been taken.
    EXPECT_EQ(Numero("BL"), "0");
    EXPECT_EQ(Cabecera(), c.norden + "|True|True");
  }
  EXPECT_TRUE(m_.Log().empty());
}

TEST_F(PreticketTest, InsideABandTheAcceptedQuestionNumbersInSeriesX) {
  // The order of the cases matters, because a form once registered stays registered for the
  // following ones. Accepting numbers in "TX", from 40 to 41; cancelling falls back to the usual
  // "TA", from 6 to 7; without the form nothing is numbered or printed.
  struct Caso {
    const char* nombre;
    bool formulario;
    bool acepta;
    std::string cabecera;
    std::string numero;
  } casos[] = {
      // Before any stand-in is registered.
      {"no question form", false, false, "0|False|False", ""},
      {"accepted", true, true, "TX0000000000041|True|True", "41"},
      {"cancelled", true, false, "TA0000000000007|True|True", "7"},
  };
  FormularioImporte();
  m_.Sql(
      "INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('2', '09:00:00', "
      "'12:00:00')");
  // The bands are held in memory, so they must be read again after the row is added.
  CargaHorariosDescuento(p());
  Mesa({{"401", "1", "2,5"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosPreticketPedidos& datos = p().Parte<DatosPreticketPedidos>();
    std::vector<std::string> vistos;
    if (c.formulario) {
      GuionDialogo(p(), kFormSerieX, [&] {
        // Notes what the pre-bill had filled in when the form opened: the kind of document and the
        // series of the place.
        vistos.push_back(std::string(datos.EsTicket ? "ticket " : "factura ") + datos.MiNserie);
        // Cancelling leaves Cancelado as the form found it. As the test sets it to false just
        // before the press, the result is right only if the pre-bill sets it to true before
        // showing the form.
        if (!c.acepta) return;
        p().Nucleo().Cancelado = false;
        datos.MiTipoDocumento = "T";
      });
    }
    m_.Sql("DELETE FROM ContadorDocumentos");
    m_.Sql("UPDATE DefMesas SET Impreso = 0, Norden = '0', MesaAbierta = 0 WHERE nMesa = 12");
    Contador("TA", "6");
    Contador("TX", "40");
    // Forgets the number of the case before, which would otherwise still be in the session when
    // the check reads it.
    s().QuitaNumeros();
    impresiones.clear();
    // A stale answer of an earlier dialog.
    p().Nucleo().Cancelado = false;
    ImprimirPreticketPedidos(p());
    EXPECT_EQ(Cabecera(), c.cabecera);
    EXPECT_EQ(s().NumeroDocumentoMesa(), c.numero);
    EXPECT_EQ(Numero("TX"), c.acepta ? "41" : "40");
    EXPECT_EQ(Numero("TA"), c.acepta || !c.formulario ? "6" : "7");
    EXPECT_EQ(vistos,
              c.formulario ? std::vector<std::string>{"ticket A"} : std::vector<std::string>{});
    EXPECT_EQ(impresiones.size(), c.formulario ? 1u : 0u);
  }
  // One line for three runs: only the first, without the form, is an error. Cancelling is not
  // logged.
  EXPECT_EQ(m_.Log(), std::vector<std::string>{"Error Pulsar imprimir pre Pedidos" +
                                               std::string(kFormSerieX) +
                                               " no forma parte de este programa"});
}

TEST_F(PreticketTest, ThePortPrinterPrintsTheTicketAndAnyOtherNameThePagePrinter) {
  // Only names in capitals such as COM3 or LPT1 count as a port; "com3", an empty name and "Sala"
  // go to the page printer. TicketCorto chooses the narrow ticket on a port and changes nothing
  // for the others, as "Sala" shows.
  struct Caso {
    std::string impresora;
    bool corto;
    std::string via;
  } casos[] = {
      {"COM3", false, "ticket"},    {"LPT1", false, "ticket"}, {"COM3", true, "estrecho"},
      {"com3", false, "factura T"}, {"", false, "factura T"},  {"Sala", true, "factura T"},
  };
  FormularioImporte();
  // The place is set to kind "F", yet the page printer's route is given the type "T" in the cases
  // above.
  Mesa({{"401", "1", "2,5"}}, 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.impresora);
    impresiones.clear();
    p().Parte<AjustesImpresion>().ImpresoraPedidos = c.impresora;
    p().Parte<AjustesImpresion>().TicketCorto = c.corto;
    ImprimirPreticketPedidos(p());
    EXPECT_EQ(impresiones,
              std::vector<std::string>{c.via + " iva pre " + c.impresora + " 401x1=2,5"});
    // The till's own printer setting is the same after each route, so the next ordinary ticket
    // goes where it did before.
    EXPECT_EQ(p().Parte<AjustesImpresion>().PuertoTicket, "COM1");
    EXPECT_TRUE(frm().TmrTarifa.Enabled());
  }
  EXPECT_TRUE(m_.Log().empty());
}

}  // namespace
