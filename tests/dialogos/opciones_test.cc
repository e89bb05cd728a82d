// The options pop-up opened by the options key of the sales screen, with
// table 12 current: the all-families key, the ticket taken back into the
// table, the keys without action, and a close without a choice.

#include "dialogos/opciones.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/estado_nucleo.h"
#include "data/lugar_pedidos.h"
#include "entry/entrada_tactil_prueba.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_teclado.h"
#include "masterdata/articulos_memoria.h"
#include "salesrules/documento_impresion.h"
#include "tables/menu_opciones.h"

namespace {

// Drives the options pop-up from the sales screen's own key and checks what a choice leaves in the
// switches, the table's lines, the stored documents and the core state. The fixture first fills
// the database and the article memory, then each test goes through Opciones, whose callback plays
// the user while the pop-up is up. Whatever a test wants to know of the form is copied to locals
// inside that callback, because the pop-up must be closed again when Opciones returns.
// TextoMensaje and ParametroDialogo carry values both ways: the table's data in, the choice out.
class OpcionesTest : public ::testing::Test {
 protected:
  OpcionesTest() {
    // Till 1 is this program's till, so the two tickets stored with Caja 1 are the ones the list
    // may offer.
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    // The touch text of 402 (Tosta) differs from its description (Tostada), so the printed copy
    // reveals which of the two was used.
    base_.Sql(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
        "CodigoFamilia, LugarPreparacion, PVP1, Vendible, PararCantidad, Calificador, StockMax, "
        "Puntos, IVAarticulo) VALUES ('401', 'Cana', 'Cana', 'N', '01', '0', 2.5, 1, 0, 0, 0, 0, "
        "10), ('402', 'Tostada', 'Tosta', 'N', '01', '0', 3, 1, 0, 0, 0, 0, 10)");
    // The articles in memory as the start-up left them: only 402.
    DatosArticulo tostada;
    tostada.Codigo = "402";
    tostada.DescripcionTactil = "Tosta";
    // An empty entry takes index 0 and 402 stands at index 1.
    p().Parte<ArticulosMemoria>().ArticulosEnMemoria = {DatosArticulo{}, tostada};
    // Two tickets of this till, the later one first on the list, and one
    // of another till.
    Ticket("TA0000000000007", 1, "09:15", "5");
    // Stored after the 09:15 ticket yet expected above it, so the order of the list cannot be the
    // order of insertion.
    Ticket("TA0000000000008", 1, "10:40", "9");
    // At 11:00 this is the latest ticket of all, and it would head the list if the tills were not
    // told apart.
    Ticket("TB0000000000003", 2, "11:00", "3");
    // Only ticket 8 gets lines, and they add up to its header: 2 x 3 = 6 and 3 x 2.5 = 7.5 make
    // 13.5.
    base_.Sql(
        "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, "
        "Cantidad, PUnitario, Numerico, CodigoFamilia, TipoArticulo, IvaArticulo, Caja) VALUES "
        "('TA0000000000008', 1, '402', 'Tostada', 2, 3, 6, '01', 'N', 10, 1), "
        "('TA0000000000008', 2, '401', 'Cana', 3, 2.5, 7.5, '01', 'N', 10, 1)");
    // A counter stands in for the loading of all families, so a test can tell how often the
    // pop-up's choice asked for it.
    p().Parte<PuertoTeclado>().CargaTodasFamilias.ReemplazaEnPrueba([this] { ++todas_; });
  }

  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  void Ticket(const std::string& documento, int caja, const std::string& hora,
              const std::string& mesa) {
    // Series and number are cut from the document code: TA0000000000008 gives series A and number
    // 8. The code therefore needs one letter after the T and then digits that fit an int, or
    // std::stoi throws. DocumentoAnula starts at '0', meaning that the row cancels no other
    // document.
    base_.Sql(
        "INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Caja, Z, Fecha, Hora, Mesa, "
        "Importe, Operador, nComensales, Cliente, DocumentoAnula) VALUES ('" +
        documento + "', 'T', '" + documento.substr(1, 1) + "', " +
        std::to_string(std::stoi(documento.substr(2))) + ", " + std::to_string(caja) +
        ", 0, '2026-12-17', '" + hora + "', '" + mesa + "', 13.5, 4, 2, '0', '0')");
  }

  // The options key pressed; the user does what `usuario` does on the
  // pop-up, which must close it.
  void Opciones(std::function<void(FrmOpciones&)> usuario) {
    // The user's action has to be registered before the click, since the pop-up opens, is answered
    // and closes within it.
    p().Pantalla().user().When(
        kMenuOpciones, [usuario](platform::Form& f) { usuario(static_cast<FrmOpciones&>(f)); });
    base_.frm().CmdOpciones.Click();
    EXPECT_TRUE(p().Pantalla().Forms().size() == 1) << "only the main window is left";
  }

  // Hidden keys are skipped, so the size of the result is the number of tickets on offer and an
  // undisplayed list gives 0.
  std::vector<std::string> Documentos(const FrmOpciones& f) {
    std::vector<std::string> vistos;
    for (int16_t k = 0; k < FrmOpciones::kDocumentosPorPagina; ++k) {
      if (f.Documentos[k].Visible()) vistos.push_back(f.Documentos[k].Caption());
    }
    return vistos;
  }

  EntradaTactilPrueba base_;
  int todas_ = 0;
};

TEST_F(OpcionesTest, TheAllFamiliesKeyTurnsItsSwitchAndTheKeyShowsEveryFamily) {
  // A reference to the program's own switch, so each later check reads its current value. The test
  // counts on it being off at the start.
  bool& todas = p().Parte<EstadoMenuOpciones>().MostrarTodasFamilias;
  std::vector<std::string> sin_accion;
  Opciones([&](FrmOpciones& f) {
    for (int16_t i = 0; i < FrmOpciones::kTeclasSinAccion; ++i) {
      const platform::CommandButton& t = f.SinAccion[i];
      sin_accion.push_back(t.Caption() + (t.Enabled() ? " on" : " off"));
    }
    // This key closes the pop-up by itself, so the callback needs no Dismiss.
    f.CmdTodasFamilias.Click();
  });
  EXPECT_TRUE(todas);
  EXPECT_EQ(todas_, 1);
  EXPECT_EQ(n().TextoMensaje, kOpcionTodasFamilias);
  EXPECT_EQ(sin_accion,
            (std::vector<std::string>{"Presupuesto off", "Desactiva / Activa IVA off",
                                      "Reenviar Orden Cocina off", "Imprimir contado off",
                                      "Imprimir al Cerra Venta off", "Cambio de tarifa off"}));

  // The second press turns it off again: the usual families come back.
  Opciones([](FrmOpciones& f) { f.CmdTodasFamilias.Click(); });
  EXPECT_FALSE(todas);
  // Still 1: turning the switch off does not ask for all families again.
  EXPECT_EQ(todas_, 1);
}

TEST_F(OpcionesTest, ATicketTouchedOnTheListIsTakenBackIntoTheTable) {
  std::vector<std::string> lista;
  Opciones([&](FrmOpciones& f) {
    EXPECT_FALSE(f.Documentos[0].Visible()) << "no list before the key";
    f.CmdTraerTicket.Click();
    lista = Documentos(f);
    // The first key holds the latest ticket, 0008; touching it also ends the pop-up.
    f.Documentos[0].Click();
  });
  EXPECT_EQ(lista, (std::vector<std::string>{"TA0000000000008\n10:40  Mesa 9  13,50",
                                             "TA0000000000007\n09:15  Mesa 5  13,50"}))
      << "this till's tickets, the latest first";
  EXPECT_EQ(n().ParametroDialogo, "TA0000000000008");
  const std::vector<EntradaTactilPrueba::LineaGuardada> lineas = base_.Guardadas();
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0].descripcion, "Tostada");
  EXPECT_EQ(lineas[0].cantidad, 2);
  EXPECT_EQ(lineas[1].descripcion, "Cana");
  EXPECT_EQ(lineas[1].punitario, 2.5);
  // The ticket is answered by its cancelling document; the table has no
  // document of its own, so its collection records a new sale.
  EXPECT_EQ(base_.Sql("SELECT Norden FROM DefMesas WHERE nMesa = 12")["Norden"].AsText(), "0");
  // The sale's 13.5 comes back as -13.5. The fixture's tickets all have '0' in DocumentoAnula, so
  // this query can only find the new document.
  EXPECT_EQ(base_
                .Sql("SELECT Importe FROM VentasSinZeta WHERE DocumentoAnula = 'TA0000000000008'")
                    ["Importe"]
                .AsDouble(),
            -13.5);
  const std::vector<LineaPedido>& copia = p().Parte<DocumentoImpresion>().LineasImpresion;
  // Two lines give a size of 3 because the printed lines count from 1 and index 0 holds none.
  ASSERT_EQ(copia.size(), 3u);
  EXPECT_EQ(copia[1].DescripcionTactil, "Tosta") << "the touch text of the article in memory";
  EXPECT_EQ(copia[2].DescripcionTactil, "Cana") << "not in memory: its description";
  EXPECT_EQ(copia[2].Precio, 7.5);
}

TEST_F(OpcionesTest, ATableWithItsOwnDocumentRefusesTheTicketAndAClosedPopUpActsOnNothing) {
  base_.Sql(
      "UPDATE DefMesas SET Impreso = 1, MesaAbierta = 1, Norden = 'TA0000000000005' "
      "WHERE nMesa = 12");
  base_.GuardaLinea("Vino");
  // Opened after both writes, so the table is taken up with its document and its line already
  // there.
  base_.AbreMesa();
  const bool todas = p().Parte<EstadoMenuOpciones>().MostrarTodasFamilias;
  std::string aviso;
  // Starts away from 0, so the 0 expected below has to come from the pop-up itself.
  size_t lista = 9;
  std::string dado;
  Opciones([&](FrmOpciones& f) {
    // Read before any key is touched: this is what the options key handed in, the table code and
    // the word for a table with lines.
    dado = n().TextoMensaje + "|" + n().ParametroDialogo;
    f.CmdTraerTicket.Click();
    aviso = f.LblAviso.Caption();
    lista = Documentos(f).size();
    // The refusal leaves the pop-up open, so it is closed here without a choice.
    f.Dismiss();
  });
  EXPECT_EQ(dado, "12|HAYARTICULOS");
  EXPECT_EQ(aviso, FrmOpciones::kDocumentoEmitido);
  EXPECT_EQ(lista, 0u);
  EXPECT_EQ(n().TextoMensaje, "12") << "the table code names no option";
  EXPECT_EQ(n().ParametroDialogo, "HAYARTICULOS");
  EXPECT_EQ(p().Parte<EstadoMenuOpciones>().MostrarTodasFamilias, todas);
  EXPECT_EQ(todas_, 0);
  const std::vector<EntradaTactilPrueba::LineaGuardada> lineas = base_.Guardadas();
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].descripcion, "Vino");
}

TEST_F(OpcionesTest, TheRepeatKeyLeavesOneAuditRowForTheDocumentItPrintedAgain) {
  PuertoDocumentos& documentos = p().Parte<PuertoDocumentos>();
  documentos.UltimoDocumentoCaja.ReemplazaEnPrueba([] { return std::string("TA0000000000008"); });
  bool imprime = true;
  // The printing answers with the current value of imprime, held by reference; changing it between
  // the two presses makes the first copy succeed and the second fail.
  documentos.REpiteUltimoDoc.ReemplazaEnPrueba([&](const std::string&) { return imprime; });
  std::vector<std::string> avisos;
  Opciones([&](FrmOpciones& f) {
    f.CmdRepite.Click();
    avisos.push_back(f.LblAviso.Caption());
    imprime = false;
    f.CmdRepite.Click();
    avisos.push_back(f.LblAviso.Caption());
    f.Dismiss();
  });
  EXPECT_EQ(avisos, (std::vector<std::string>{"Documento repetido TA0000000000008",
                                              "No se ha podido repetir TA0000000000008"}));
  platform::Recordset rs = base_.Sql("SELECT Descripcion, nMesa, Caja FROM Anulaciones");
  ASSERT_EQ(rs.RecordCount(), 1) << "a copy that did not print leaves no row";
  EXPECT_EQ(rs["Descripcion"].AsText(), "Repite doc TA0000000000008");
  // The row holds a single blank here, not the 12 of the current table.
  EXPECT_EQ(rs["nMesa"].AsText(), " ");
  EXPECT_EQ(rs["Caja"].AsInt(), 1);
}

}  // namespace
