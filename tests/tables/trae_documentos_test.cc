#include "tables/trae_documentos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "devices/deshace_cobro.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cobro.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"
#include "tables/total_mesa.h"

namespace {

// The demo restaurant with two quotations of customer 44 and an issued
// ticket of the open day, table 5 current and empty. The line writer
// stands in as a witness of the entry boxes it is handed (code,
// description, quantity, price, type, VAT, place, family); the charge on
// account and the parking record their calls.
class TraeDocumentosTest : public ::testing::Test {
 protected:
  TraeDocumentosTest() {
    m_.Sql(
        "INSERT INTO Presupuesto (npre, dnicliente, Iva) VALUES ('12', '44', 2.5), "
        "('15', '44', 0)");
    m_.Sql(
        "INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Cantidad, DescuentoLinea, "
        "Punitario, Precio, Ivaproducto) VALUES "
        "('12', 2, '102', 'Croquetas caseras', 3, 10, 7, 18.9, 10), "
        "('12', 1, '101', 'Ensalada', 2, 0, 8.5, 17, 10), "
        "('15', 1, '999', 'Plato retirado', 1, 0, 4, 4, 10), "
        "('15', 2, '201', 'Paella', 1, 0, 14, 14, 10)");
    m_.Sql(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Hora, "
        "Operador, nComensales, Importe, Base, FormaPago, Caja, Z, DocumentoAnula, Descuento) "
        "VALUES "
        "(?, 'T', 'A', 50, '7', '2026-12-15', '09:10:00', 3, 2, 26, 23.64, 'CON', 1, 0, '0', 5)",
        {kTicket});
    m_.Sql(
        "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, Cantidad, "
        "PUnitario, Numerico, TipoArticulo, IvaArticulo, CodigoFamilia, Caja) VALUES "
        "(?, 1, '201', 'Paella', 1, 14, 14, 'N', 10, '02', 1), "
        "(?, 2, '999', 'Plato retirado', 1, 12, 12, 'N', 10, '02', 1)",
        {kTicket, kTicket});
    m_.Sql(
        "INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, ImporteDebido, Ncaja, Serie) "
        "VALUES (?, 'CON', 26, 0, 1, 'A')",
        {kTicket});
    m_.Sql("DELETE FROM ContadorDocumentos WHERE Codigo = 'TA'");
    m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '50')");
    m_.p().Parte<AjustesVenta>().Serie = "A";
    m_.Sql("UPDATE DefMesas SET Descuento = 0 WHERE nMesa = 5");
    m_.Abre("5");
    m_.s().CargaOperadorActual("4");
    m_.p().Parte<PuertoTeclado>().GrabaLineaMesa.ReemplazaEnPrueba([this] {
      FrmVentasTactilSuper& frm = Frm();
      escritas_.push_back(frm.TxtCodigo.Text() + "|" + frm.TxtDescripcion.Caption() + "|" +
                          frm.txtCantidad.Text() + "|" + frm.txtPrecio.Text() + "|" +
                          m_.s().TipoArticuloActual() + "|" +
                          platform::CStr(m_.s().IvaArticuloActual()) + "|" +
                          m_.s().LugarPreparacionActual() + "|" + m_.s().FamiliaActual());
      LineaPedido l;
      l.Nlinea = m_.Linea(m_.s().MesaActual(), frm.TxtCodigo.Text());
      l.Codigo = frm.TxtCodigo.Text();
      m_.s().LineasMesa.Pon(m_.s().LineasMesa.Siguiente(), l);
    });
    // The charge on account empties the table, as the collection does.
    PuertoCobro& cobro = m_.p().Parte<PuertoCobro>();
    cobro.CobraMesaCredito.ReemplazaEnPrueba(
        [this](const std::string& fecha, const std::string& hora) {
          cobros_.push_back(Norden() + " " + fecha + " " + hora);
          m_.Sql("DELETE FROM mesas WHERE nmesa = 5");
          m_.s().LineasMesa.Vacia();
        });
    // What a message box in front of the waiter says; its key closes it.
    m_.p().Pantalla().user().Whenever("MsgBox", [this](platform::Form& f) {
      auto& caja = dynamic_cast<FrmMsgBox&>(f);
      cajas_.push_back(caja.LblPrompt.Caption());
      caja.CmdOK.Click();
    });
    // As the print station leaves the main connection between its cycles.
    LiberaConexion(m_.p());
  }

  FrmVentasTactilSuper& Frm() { return m_.p().Parte<VentanaPrincipal>().Frm(); }
  std::string Norden() { return m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 5"); }
  std::string Cuenta(const std::string& tabla) {
    return m_.Valor("SELECT COUNT(*) FROM " + tabla + " WHERE Documento = ?", {kTicket});
  }
  // The ticket's lines as the options pop-up leaves them.
  void TicketEnCopia() {
    LineaPedido paella;
    paella.Codigo = "201";
    paella.Descripcion = "Paella";
    paella.Cantidad = 1;
    paella.Punitario = 14;
    LineaPedido retirado = paella;
    retirado.Codigo = "999";
    retirado.Descripcion = "Plato retirado";
    retirado.Punitario = 12;
    m_.p().Parte<DocumentoImpresion>().LineasImpresion = {LineaPedido{}, paella, retirado};
    m_.p().Nucleo().ParametroDialogo = kTicket;
  }

  // Each print from a document's record into impresos_, and each owed
  // print into debidos_ with the owed row's station the main connection
  // then holds.
  void CuentaImpresiones() {
    m_.p().Parte<PuertoDocumentos>().REpiteUltimoDoc.ReemplazaEnPrueba(
        [this](const std::string& codigo) {
          impresos_.push_back(codigo);
          return true;
        });
    m_.p().Parte<PuertoCobro>().ImprimeDocumentoPendiente.ReemplazaEnPrueba(
        [this](const std::string& codigo) {
          debidos_.push_back(
              codigo + " " +
              m_.Valor("SELECT Puesto FROM ImpresionesPendientes WHERE Documento = ?", {codigo}));
        });
  }

  static constexpr char kTicket[] = "TA0000000000050";
  static constexpr char kAnula[] = "TA0000000000051";
  MesaEnPantalla m_;
  std::vector<std::string> escritas_;
  std::vector<std::string> cobros_;
  std::vector<std::string> cajas_;
  std::vector<std::string> impresos_;
  std::vector<std::string> debidos_;
};

TEST_F(TraeDocumentosTest, AQuotationBecomesMarkedLinesAndNumbersTheTableAsADeliveryNote) {
  ASSERT_TRUE(TraePresupuesto(m_.p(), "12"));
  const auto& copia = m_.p().Parte<DocumentoImpresion>().LineasImpresion;
  ASSERT_EQ(copia.size(), 3u);
  struct Esperada {
    const char* codigo;
    const char* descripcion;
    double cantidad;
  };
  const Esperada esperadas[] = {{"101", "Ensalada", 2}, {"102", "Dto 10% Croquetas caseras", 3}};
  for (size_t k = 1; k < copia.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(copia[k].Codigo, esperadas[k - 1].codigo);
    EXPECT_EQ(copia[k].Descripcion, esperadas[k - 1].descripcion);
    EXPECT_EQ(copia[k].DescripcionTactil, esperadas[k - 1].descripcion);
    EXPECT_EQ(copia[k].Cantidad, esperadas[k - 1].cantidad);
    EXPECT_EQ(copia[k].Calificador1, 1);
    EXPECT_EQ(copia[k].TipoArticulo, "N");
  }
  EXPECT_EQ(m_.p().Parte<DocumentoImpresion>().IvaDocumento, 2.5);
  EXPECT_EQ(m_.s().ClienteMesa(), "44");
  const std::string primero = Norden();
  EXPECT_EQ(primero.substr(0, 2), "AA");
  EXPECT_EQ(primero.size(), 15u);
  EXPECT_EQ(m_.Valor("SELECT Cliente || '|' || Impreso FROM DefMesas WHERE nMesa = 5"), "44|1");
  // The counter moved under the shared lock, which is free again.
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'"),
            std::to_string(std::stoll(primero.substr(2))));
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"), "0");
  ASSERT_TRUE(TraePresupuesto(m_.p(), "15"));
  EXPECT_EQ(std::stoll(Norden().substr(2)), std::stoll(primero.substr(2)) + 1);
}

TEST_F(TraeDocumentosTest, AMissingQuotationLeavesTheCopyAndTheCounterAlone) {
  const std::string antes = m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'");
  EXPECT_FALSE(TraePresupuesto(m_.p(), "77"));
  EXPECT_TRUE(m_.p().Parte<DocumentoImpresion>().LineasImpresion.empty());
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'"), antes);
  ASSERT_FALSE(m_.Log().empty());
  EXPECT_EQ(m_.Log().back().find("TraePresupuesto"), 0u);
}

TEST_F(TraeDocumentosTest, AListOfQuotationsIsBroughtAndChargedInOrderAtOneDateAndTime) {
  struct Caso {
    const char* lista;
    std::vector<std::string> codigos;
    size_t cobros;
  };
  const Caso casos[] = {
      {"x#12#15", {"101", "102", "201"}, 2},
      {"x#12#77#15", {"101", "102", "201"}, 2},
      {"12", {}, 0},  // no list: the chooser, absent here
  };
  GuionDialogo(m_.p(), kCambioFechaHora,
               [this] { m_.p().Nucleo().ValorIntroducido = "20/12/2026#13:45"; });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    escritas_.clear();
    cobros_.clear();
    m_.p().Nucleo().ValorIntroducido = c.lista;
    TraePresupuestos(m_.p());
    std::vector<std::string> codigos;
    for (const std::string& e : escritas_) codigos.push_back(e.substr(0, e.find('|')));
    EXPECT_EQ(codigos, c.codigos);
    ASSERT_EQ(cobros_.size(), c.cobros);
    for (const std::string& cobro : cobros_) {
      EXPECT_EQ(cobro.substr(15), " 20/12/2026 13:45");
    }
    if (c.cobros == 2) {
      EXPECT_NE(cobros_[0], cobros_[1]);
    }
  }
  // Quotation 15's article no longer in the master was refused.
  EXPECT_EQ(m_.Mensajes().back(), kProductoNoExiste);
}

TEST_F(TraeDocumentosTest, WithoutTheChargeOnAccountAListIsRefusedAndNoNumberIsTaken) {
  m_.p().Parte<PuertoCobro>().CobraMesaCredito.ReemplazaEnPrueba(nullptr);
  GuionDialogo(m_.p(), kCambioFechaHora,
               [this] { m_.p().Nucleo().ValorIntroducido = "20/12/2026#13:45"; });
  const std::string antes = m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'");
  m_.p().Nucleo().ValorIntroducido = "x#12#15";
  TraePresupuestos(m_.p());
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{kTraerSinCobroCredito});
  EXPECT_EQ(m_.p().Nucleo().TipoMensaje, 1);
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'"), antes);
  EXPECT_EQ(Norden(), "0");
  EXPECT_TRUE(escritas_.empty());
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 0);
  const std::vector<std::string>& vistos = m_.p().Pantalla().ModalShows();
  EXPECT_EQ(std::count(vistos.begin(), vistos.end(), kCambioFechaHora), 0);
}

TEST_F(TraeDocumentosTest, BroughtLinesKeepTheDocumentsQuantityAndPrice) {
  ASSERT_TRUE(TraePresupuesto(m_.p(), "12"));
  TraeLineasMarcadas(m_.p());
  ASSERT_EQ(escritas_.size(), 2u);
  EXPECT_EQ(escritas_[0], "101|Ensalada|2|8,5|N|10|COCINA|01");
}

TEST_F(TraeDocumentosTest, WithoutADateNothingIsChargedAndTheTableIsLeftAlone) {
  GuionDialogo(m_.p(), kCambioFechaHora, [] {});
  m_.p().Nucleo().ValorIntroducido = "x#12";
  TraePresupuestos(m_.p());
  EXPECT_TRUE(escritas_.empty());
  EXPECT_TRUE(cobros_.empty());
  EXPECT_EQ(Norden(), "0");
}

TEST_F(TraeDocumentosTest, TheChooserEntersWhatItMarkedOnlyWhenAccepted) {
  bool acepta = false;
  GuionDialogo(m_.p(), kSelectorPresupuestos, [this, &acepta] {
    ASSERT_TRUE(TraePresupuesto(m_.p(), "12"));
    m_.p().Nucleo().Cancelado = !acepta;
  });
  for (bool a : {false, true}) {
    SCOPED_TRACE(a);
    acepta = a;
    escritas_.clear();
    m_.p().Nucleo().ValorIntroducido = "";
    m_.p().Nucleo().Cancelado = false;
    TraePresupuestos(m_.p());
    EXPECT_EQ(escritas_.size(), acepta ? 2u : 0u);
    EXPECT_TRUE(cobros_.empty());
    EXPECT_EQ(m_.Valor("SELECT DesactivaIva FROM DefMesas WHERE nMesa = 5"),
              acepta ? "True" : "Null");
  }
}

TEST_F(TraeDocumentosTest, ATakenBackTicketIsCancelledAndItsLinesComeBackToBeCollectedAgain) {
  TicketEnCopia();
  MeterDatosEnPedido(m_.p());
  // The line as it was sold, in the place its article is prepared.
  EXPECT_EQ(m_.Valor("SELECT CODIGO || '|' || DESCRIPCION || '|' || Cantidad || '|' || Punitario "
                     "|| '|' || Precio || '|' || TipoArticulo || '|' || Ivaarticulo || '|' || "
                     "Lugarpreparacion || '|' || codigofamilia FROM mesas WHERE nmesa = '5'"),
            "201|Paella|1.0|14.0|14.0|N|10.0|COCINA|02");
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{kProductoNoExiste});
  // The sale stands as it was recorded, answered by the next document of
  // its type and series with every amount negated.
  EXPECT_EQ(Cuenta("VentasSinZeta"), "1");
  EXPECT_EQ(Cuenta("LineasVentasSinZeta"), "2");
  EXPECT_EQ(m_.Valor("SELECT Documento || '|' || Importe || '|' || Caja FROM VentasSinZeta WHERE "
                     "DocumentoAnula = ?",
                     {kTicket}),
            std::string(kAnula) + "|-26.0|1");
  EXPECT_EQ(m_.Valor("SELECT group_concat(Cantidad || '/' || Numerico, ' ') FROM "
                     "LineasVentasSinZeta WHERE Documento = ?",
                     {kAnula}),
            "-1.0/-14.0 -1.0/-12.0");
  EXPECT_EQ(m_.Valor("SELECT ImporteCobrado FROM Cobros WHERE NDocumento = ?", {kAnula}), "-26");
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "51");
  EXPECT_EQ(m_.Valor("SELECT Mesa || '|' || Operador || '|' || Caja FROM DocumentosRecuperados "
                     "WHERE Documento = ?",
                     {kTicket}),
            "5|4|" + m_.p().Parte<AjustesPedidos>().CajaDefecto);
  // The table is an order of the ticket's customer, diners and operator
  // without a bill: its collection records a new sale. Its lines hold the
  // ticket's discount already, so the table takes none again.
  EXPECT_EQ(m_.Valor("SELECT Norden || '|' || Cliente || '|' || Operador || '|' || Comensales || "
                     "'|' || Impreso || '|' || MesaAbierta || '|' || Descuento FROM DefMesas "
                     "WHERE nMesa = 5"),
            "0|7|3|2|0|1|0.0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM mesas WHERE nmesa = 5 AND NOT cocina"), "0");
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 1);
  EXPECT_FALSE(m_.s().MesaImpresa());
  EXPECT_TRUE(m_.s().NumeroDocumentoMesa().empty());
}

// A ticket comes back as it was sold, whatever the master says now: each
// line with its recorded type, quantity, unit price and amount (the
// discount's share already in it), so the table takes no discount again
// and its total is the ticket's to the cent.
TEST_F(TraeDocumentosTest, ATakenBackTicketComesBackAsItWasSoldAndTotalsItsAmount) {
  struct Linea {
    const char* codigo;
    const char* descripcion;
    double cantidad;
    double punitario;
    double numerico;
    const char* tipo;
  };
  struct Caso {
    const char* nombre;
    double importe;
    double descuento;
    std::vector<Linea> lineas;
    // Each restored line: description/quantity/unit price/amount/type.
    std::string esperadas;
    double total;
  };
  const Caso casos[] = {
      {"a 67,60 table with a 10 % discount",
       60.84,
       10,
       {{"201", "Paella", 2, 12.6, 25.2, "N"},
        {"101", "Ensalada", 2, 7.65, 15.3, "N"},
        {"102", "Croquetas", 2, 10.17, 20.34, "N"}},
       "Paella/2.0/12.6/25.2/N Ensalada/2.0/7.65/15.3/N Croquetas/2.0/10.17/20.34/N",
       60.84},
      {"a voucher paid the Agua",
       7,
       0,
       {{"201", "Paella", 0.5, 14, 7, "N"}, {"101", ".BONO. Agua", 1, 1.8, 0, "N"}},
       "Paella/0.5/14.0/7.0/N .BONO. Agua/1.0/1.8/0.0/N",
       7},
      {"the second of three equal parts",
       33.33,
       0,
       {{"201", "Paella", 0.333, 100, 33.33, "N"}},
       "Paella/0.333/100.0/33.33/N",
       33.33},
      {"menu dishes and a gin and tonic keep their types",
       20,
       0,
       {{"201", "Menu del dia", 1, 14, 14, "M"},
        {"101", "Ensalada", 1, 0, 0, "P"},
        {"102", "Ginebra", 1, 6, 6, "L"},
        {"101", "Tonica", 1, 0, 0, "L"}},
       "Menu del dia/1.0/14.0/14.0/M Ensalada/1.0/0.0/0.0/P Ginebra/1.0/6.0/6.0/L "
       "Tonica/1.0/0.0/0.0/L",
       20},
      {"lines rounded each on its own add up to the ticket",
       10,
       10,
       {{"201", "Paella", 1, 3.33, 3.33, "N"},
        {"101", "Ensalada", 1, 3.33, 3.33, "N"},
        {"102", "Croquetas", 1, 3.33, 3.33, "N"}},
       "Paella/1.0/3.33/3.34/N Ensalada/1.0/3.33/3.33/N Croquetas/1.0/3.33/3.33/N",
       10},
  };
  m_.Sql(
      "INSERT INTO Bonos (CodigoTarjeta, MaxBono, Numero, CodArticuloBono) VALUES ('B1', 1, 1, "
      "'101')");
  int numero = 60;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m_.Sql("DELETE FROM mesas");
    const std::string ticket = "TA00000000000" + std::to_string(numero++);
    m_.Sql(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Hora, "
        "Operador, nComensales, Importe, Base, FormaPago, Caja, Z, DocumentoAnula, Descuento) "
        "VALUES (?, 'T', 'A', 60, '7', '2026-12-15', '09:10:00', 3, 2, ?, ?, 'CON', 1, 0, '0', "
        "?)",
        {ticket, c.importe, c.importe / 1.1, c.descuento});
    for (size_t k = 0; k < c.lineas.size(); ++k) {
      const Linea& l = c.lineas[k];
      m_.Sql(
          "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, "
          "Cantidad, PUnitario, Numerico, TipoArticulo, IvaArticulo, CodigoFamilia, Operador, "
          "Caja) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10, '02', 3, 1)",
          {ticket, static_cast<double>(k + 1), l.codigo, l.descripcion, l.cantidad, l.punitario,
           l.numerico, l.tipo});
    }
    m_.p().Nucleo().ParametroDialogo = ticket;
    m_.p().Parte<DocumentoImpresion>().LineasImpresion.clear();
    MeterDatosEnPedido(m_.p());
    EXPECT_EQ(m_.Valor("SELECT group_concat(DESCRIPCION || '/' || Cantidad || '/' || Punitario "
                       "|| '/' || Precio || '/' || TipoArticulo, ' ') FROM (SELECT * FROM mesas "
                       "WHERE nmesa = '5' ORDER BY Nlinea)"),
              c.esperadas);
    EXPECT_EQ(m_.Valor("SELECT Descuento FROM DefMesas WHERE nMesa = 5"), "0");
    EXPECT_DOUBLE_EQ(DameTotalMesa(m_.p()), c.total);
    // The voucher's use went with its line, which came back paid by it:
    // the card is not charged again, nor given a use it still holds.
    EXPECT_EQ(m_.Valor("SELECT Numero FROM Bonos WHERE CodigoTarjeta = 'B1'"), "1");
    // The code box is left to the waiter: a code typed next is not taken
    // onto the end of the last line's.
    EXPECT_EQ(Frm().TxtCodigo.Text(), "");
  }
}

// A ticket is priced again as it was sold: one whose lines add up to its
// base (prices without VAT, the VAT on top) brings the table's VAT switch
// back to without, one whose lines add up to its amount to with, whatever
// the switch said before; the switch turns the place's setting, so the
// table's total is the ticket's to the cent in every case.
TEST_F(TraeDocumentosTest, ATakenBackTicketIsPricedWithOrWithoutVatAsItWasSold) {
  struct Caso {
    const char* nombre;
    bool lugar_con_iva;   // the place's IvaIncluido
    bool interruptor;     // the table's DesactivaIva before
    bool ticket_sin_iva;  // the ticket's lines add up to its base
    bool interruptor_tras;
  };
  const Caso casos[] = {
      {"without VAT onto a table with", true, false, true, true},
      {"with VAT onto a table switched to without", true, true, false, false},
      {"with VAT onto a place without", false, false, false, true},
      {"without VAT onto a place without switched to with", false, true, true, false},
  };
  int numero = 70;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m_.Sql("DELETE FROM mesas");
    m_.Sql(
        "UPDATE LugaresServicios SET IvaIncluido = ? WHERE Codigo = (SELECT Lugar FROM "
        "DefMesas WHERE nMesa = 5)",
        {platform::Variant(int64_t{c.lugar_con_iva ? 1 : 0})});
    m_.Sql("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = 5",
           {platform::Variant(int64_t{c.interruptor ? 1 : 0})});
    const std::string ticket = "TA00000000000" + std::to_string(numero++);
    // 30 at 10 % and 20 at 21 %: 7,20 of VAT on a base of 50.
    const double importe = c.ticket_sin_iva ? 57.2 : 50;
    const double iva = c.ticket_sin_iva ? 7.2 : 0;
    m_.Sql(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Hora, "
        "Operador, nComensales, Importe, Base, IVA, FormaPago, Caja, Z, DocumentoAnula, "
        "Descuento) VALUES (?, 'T', 'A', 70, '7', '2026-12-15', '09:10:00', 3, 2, ?, 50, ?, "
        "'CON', 1, 0, '0', 0)",
        {ticket, importe, iva});
    m_.Sql(
        "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, "
        "Cantidad, PUnitario, Numerico, TipoArticulo, IvaArticulo, CodigoFamilia, Operador, "
        "Caja) VALUES (?, 1, '201', 'Paella', 1, 30, 30, 'N', 10, '02', 3, 1), "
        "(?, 2, '102', 'Ginebra', 2, 10, 20, 'N', 21, '02', 3, 1)",
        {ticket, ticket});
    m_.p().Nucleo().ParametroDialogo = ticket;
    m_.p().Parte<DocumentoImpresion>().LineasImpresion.clear();
    MeterDatosEnPedido(m_.p());
    ASSERT_EQ(m_.inst().CuentaLineas("5"), 2) << m_.Mensajes().back();
    EXPECT_EQ(m_.Valor("SELECT CASE WHEN DesactivaIva IN (1, -1, 'True', 'true') THEN 'on' "
                       "ELSE 'off' END FROM DefMesas WHERE nMesa = 5"),
              c.interruptor_tras ? "on" : "off");
    EXPECT_NEAR(DameTotalMesa(m_.p()), importe, 0.001);
  }
}

TEST_F(TraeDocumentosTest, AClosedDaysACancelledAndACancellingDocumentAreRefusedWithTheReason) {
  TicketEnCopia();
  MeterDatosEnPedido(m_.p());
  ASSERT_EQ(m_.inst().CuentaLineas("5"), 1);
  struct Caso {
    const char* nombre;
    std::string documento;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"already cancelled", kTicket, std::string(kTraerYaAnulado) + kAnula},
      {"a cancellation", kAnula, kTraerAnulacion},
      {"not of the open day", "TA0000000000049", kTraerFueraDelDia},
      {"partly paid by card", "TA0000000000048", kTraerConTarjeta},
  };
  m_.Sql(
      "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Importe, FormaPago, FormaPago1, "
      "FormaPago2, Caja, Z, DocumentoAnula) VALUES ('TA0000000000048', 'T', 'A', 48, 9, 'XXX', "
      "'CON', 'TAR', 1, 0, '0')");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    escritas_.clear();
    cajas_.clear();
    m_.Sql("DELETE FROM mesas");
    m_.p().Nucleo().ParametroDialogo = c.documento;
    MeterDatosEnPedido(m_.p());
    EXPECT_EQ(m_.inst().CuentaLineas("5"), 0);
    EXPECT_EQ(cajas_, std::vector<std::string>{c.mensaje});
    EXPECT_EQ(m_.Mensajes().back(), c.mensaje);
    EXPECT_EQ(m_.Log().back(), "MeterDatosEnPedido " + c.mensaje);
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "3");
    EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "51");
  }
}

TEST_F(TraeDocumentosTest, TheTicketRoadStopsAtItsFirstFailureAndRollsBack) {
  TicketEnCopia();
  // The header's update, after the lines were written, fails.
  int lineas = 0;
  m_.inst().FallaSi([&lineas](const std::string& sql) {
    if (sql.find("INSERT INTO mesas") != std::string::npos) ++lineas;
    return sql.find("Comensales = ?, Norden = ?") != std::string::npos;
  });
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(lineas, 1);
  ASSERT_FALSE(m_.Mensajes().empty());
  // The waiter is told the kind of fault; the daily log keeps its text.
  EXPECT_EQ(m_.Mensajes().back(), std::string(kFalloTraerDatos) + "error en la base de datos");
  ASSERT_FALSE(m_.Log().empty());
  EXPECT_EQ(m_.Log().back(), "MeterDatosEnPedidoFallo simulado");
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 0);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM DocumentosRecuperados"), "0");
  EXPECT_EQ(Cuenta("VentasSinZeta"), "1");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "1");
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "50");
  EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{});
}

TEST_F(TraeDocumentosTest, ALineTheWriterDidNotStoreStopsTheTicketRoadAndRollsItBackWhole) {
  TicketEnCopia();
  m_.Sql(
      "UPDATE LineasVentasSinZeta SET codigoarticulo = '101', DESCRIPCION = 'Ensalada' WHERE "
      "Documento = ? AND Linea = 2",
      {kTicket});
  // The store refuses the second line.
  int lineas = 0;
  bool falla = true;
  m_.inst().FallaSi([&lineas, &falla](const std::string& sql) {
    return falla && sql.find("INSERT INTO mesas") != std::string::npos && ++lineas == 2;
  });
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(lineas, 2);
  ASSERT_FALSE(m_.Mensajes().empty());
  // The line is named and its failure told in plain words; the daily log
  // keeps the writer's own text.
  EXPECT_EQ(m_.Mensajes().back(), std::string(kFalloTraerDatos) +
                                      "no se ha grabado la linea 101 Ensalada: error en la base "
                                      "de datos");
  const std::vector<std::string> log = m_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "MeterDatosEnPedido no se ha grabado la linea 101 Ensalada Fallo simulado"),
            log.end())
      << ::testing::PrintToString(log);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().find("MeterDatosEnPedido"), 0u) << log.back();
  // Nothing of the ticket stayed: no line, no record of the taking-back, no
  // header, and the sale as it was recorded.
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 0);
  EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{});
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM DocumentosRecuperados"), "0");
  EXPECT_EQ(Norden(), "0");
  EXPECT_EQ(Cuenta("VentasSinZeta"), "1");
  EXPECT_EQ(Cuenta("LineasVentasSinZeta"), "2");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta WHERE DocumentoAnula = ?", {kTicket}),
            "0");
  EXPECT_EQ(m_.Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "50");

  // Once the writer stores every line, the same ticket comes back whole,
  // cancelled by the number the failed attempt did not use.
  falla = false;
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 2);
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {kTicket}),
            kAnula);
}

TEST_F(TraeDocumentosTest, ATableThatKeepsItsLinesRefusesTheTicket) {
  TicketEnCopia();
  m_.Linea("5", "301");
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(m_.Mensajes().back(), kTraerMesaOcupada);
  EXPECT_EQ(cajas_, std::vector<std::string>{kTraerMesaOcupada});
  EXPECT_EQ(m_.inst().CuentaLineas("5"), 1);
  EXPECT_EQ(m_.Valor("SELECT CODIGO FROM mesas WHERE nmesa = '5'"), "301");

  // With parking the old order leaves first, and the ticket takes the table.
  m_.p().Parte<PuertoAparcados>().AparcaPedidoOperador.ReemplazaEnPrueba(
      [this] { m_.Sql("DELETE FROM mesas"); });
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(m_.Valor("SELECT CODIGO FROM mesas WHERE nmesa = '5'"), "201");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {kTicket}),
            kAnula);
}

// The cancelling document goes out on its printer as the documents of the
// day do: its paper owed in the road's transaction, printed once it is
// committed; a refused ticket prints nothing.
TEST_F(TraeDocumentosTest, ATakenBackTicketPrintsItsCancellingDocumentOnce) {
  CuentaImpresiones();
  TicketEnCopia();
  MeterDatosEnPedido(m_.p());
  const std::vector<std::string> una = {std::string(kAnula) + " " + PuestoImpresiones(m_.p())};
  EXPECT_EQ(debidos_, una);
  EXPECT_TRUE(impresos_.empty());
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(debidos_, una);
}

// Where its owed row cannot be written, the cancelling document stands and
// prints from its record, once.
TEST_F(TraeDocumentosTest, WithoutItsOwedRowTheCancellingDocumentPrintsFromItsRecord) {
  CuentaImpresiones();
  m_.Sql("DROP TABLE ImpresionesPendientes");
  TicketEnCopia();
  MeterDatosEnPedido(m_.p());
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?", {kTicket}),
            kAnula);
  EXPECT_EQ(impresos_, std::vector<std::string>{kAnula});
  EXPECT_TRUE(debidos_.empty());
}

TEST(MeterDatosEnPedidoTest, ATicketHandedToTheSignerIsTakenBackByItsCancellingDocument) {
  struct Caso {
    const char* nombre;
    std::string tabla;  // the signer's table holding the ticket
  };
  const char* kTicketFiscal = "TA0000000000050";
  const Caso casos[] = {
      {"in the chain", "FCertificadaConcatena (Documento nvarchar(15))"},
      {"signed", "FCertificadaDocumento (Doc nvarchar(20))"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    MesaEnPantalla m;
    m.Sql(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Importe, Caja, Z, "
        "DocumentoAnula) VALUES (?, 'T', 'A', 50, 3, 1, 0, '0')",
        {kTicketFiscal});
    m.Sql("CREATE TABLE " + c.tabla);
    m.Sql("INSERT INTO " + c.tabla.substr(0, c.tabla.find(' ')) + " VALUES (?)", {kTicketFiscal});
    m.Abre("5");
    m.p().Nucleo().ParametroDialogo = kTicketFiscal;
    MeterDatosEnPedido(m.p());
    // The signed sale stays as signed; what undoes it is a document of its
    // own.
    EXPECT_EQ(m.Valor("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ? AND Importe = 3",
                      {kTicketFiscal}),
              "1");
    EXPECT_EQ(
        m.Valor("SELECT Importe FROM VentasSinZeta WHERE DocumentoAnula = ?", {kTicketFiscal}),
        "-3");
  }
}

}  // namespace
