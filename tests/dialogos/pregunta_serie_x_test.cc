// The two forms of the pre-bill on the orders' printer, driven through it:
// the series-X question inside a band of this till, and the form that
// receives the amount.

#include "dialogos/pregunta_serie_x.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "data/lugar_pedidos.h"
#include "dialogos/importe_preticket.h"
#include "entry/entrada_tactil_prueba.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/horarios.h"
#include "masterdata/tipos_iva.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"

namespace {

using Pregunta = FrmPreguntaSerieX;

// Table 12 with one line, till 2 inside its series-X band (09:00 to 12:00;
// the test's clock says 10:30), its place's series "A", tickets; the
// prints recorded.
class PreguntaSerieXTest : public ::testing::Test {
 protected:
  PreguntaSerieXTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "2";
    p().Parte<AjustesPedidos>().PedidosMesa = "500";
    // Both tables start empty, so the one band is the row added here and the counters are those a
    // test adds with Contador.
    base_.Sql("DELETE FROM HorarioReutiliza");
    base_.Sql("DELETE FROM ContadorDocumentos");
    base_.Sql(
        "INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('2', '09:00:00', "
        "'12:00:00')");
    // Stays after the insert above: the band has to be in the table by the time the schedules are
    // loaded.
    CargaHorariosDescuento(p());
    PuertoDocumentos& documentos = p().Parte<PuertoDocumentos>();
    // Stands in for the printer: the arguments are ignored and each call adds one to impresiones_,
    // which lets a test tell one print from none or two.
    documentos.ImprimirDocumentoEn.ReemplazaEnPrueba(
        [this](ViaDocumento, const ImpresorasDocumento&, bool, bool, const std::string&) {
          ++impresiones_;
        });
    p().Parte<AjustesImpresion>().ImpresoraPedidos = "COM3";
    CargaTiposIva(p());
    BotonArticulo cana = EntradaTactilPrueba::Articulo("101", "Caña", 2.5);
    base_.Entra(cana);
    p().Parte<AjustesVenta>().Serie = "A";
    // The label is written by hand from the table's own total, once the article is in, so that the
    // window and the stored line agree on the amount.
    base_.frm().LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p())));
  }
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  DatosPreticketPedidos& datos() { return p().Parte<DatosPreticketPedidos>(); }
  std::string Norden() {
    platform::Recordset rs = base_.Sql("SELECT Norden FROM DefMesas WHERE nMesa = 12");
    return rs["Norden"].AsText();
  }
  // `numero` is the last number given out, not the next one: a counter at 40 makes 41 the next
  // document.
  void Contador(const std::string& codigo, const std::string& numero) {
    base_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('" + codigo + "', '" +
              numero + "')");
  }

  EntradaTactilPrueba base_;
  int impresiones_ = 0;
};

// The three counters hold different numbers, so the number shown tells which one was read: TX at
// 40 gives 41, FX at 7 gives 8, and TA at 6 would give 7 if the place's series were used by
// mistake.
TEST_F(PreguntaSerieXTest, SeriesXNumbersThePreBillInTheTypeChosen) {
  Contador("TX", "40");
  Contador("FX", "7");
  Contador("TA", "6");
  std::vector<std::string> vistos;
  // The script runs while the question is up, inside the ImprimirPreticketPedidos call below; what
  // it sees is kept in `vistos` and compared once the call returns.
  p().Pantalla().user().When("FrmPreguntaSerieX", [&](platform::Form& forma) {
    auto& f = static_cast<Pregunta&>(forma);
    EXPECT_TRUE(n().Cancelado) << "nothing is answered while the question is up";
    vistos.push_back(f.TipoElegido() + " " + f.LblNumero.Caption() + " " +
                     f.CmdSerieLugar.Caption());
    // Changing to invoice and back shows that the number follows the type, and that the type in
    // force when CmdSerieX is pressed is the one handed back.
    f.CmdFactura.Click();
    vistos.push_back(f.TipoElegido() + " " + f.LblNumero.Caption());
    f.CmdTicket.Click();
    f.CmdSerieX.Click();
  });
  // Stale answers of an earlier dialog.
  datos().MiTipoDocumento = "F";
  n().Cancelado = false;
  ImprimirPreticketPedidos(p());
  // The first entry is the state at opening: ticket already chosen and its next number shown
  // before any key is touched.
  EXPECT_EQ(vistos, (std::vector<std::string>{"T Número 41 Serie A", "F Número 8"}));
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(n().ValorIntroducido, "41");
  EXPECT_EQ(datos().MiTipoDocumento, "T");
  EXPECT_EQ(Norden(), "TX0000000000041");
  EXPECT_EQ(impresiones_, 1);
}

// Leaving by the place's key and closing the window must end alike: Cancelado set, both answers
// emptied, and the pre-bill still numbered and printed, but from the TA counter.
TEST_F(PreguntaSerieXTest, ThePlacesSeriesKeyOrAnyCloseNumbersTheOrdinaryWay) {
  const struct {
    const char* nombre;
    void (*deja)(Pregunta&);
  } casos[] = {
      {"series key", [](Pregunta& f) { f.CmdSerieLugar.Click(); }},
      {"closed", [](Pregunta& f) { f.Dismiss(); }},
  };
  Contador("TX", "40");
  Contador("TA", "6");
  // TA starts at 6, so the first case gets 7 and the second 8. The expected text has its zeros
  // written out, which fits one-digit numbers only.
  int numero = 7;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Takes away the mark and number left by the case before, so each case starts from a table not
    // yet printed.
    base_.Sql("UPDATE DefMesas SET Impreso = 0, Norden = '0' WHERE nMesa = 12");
    p().Pantalla().user().When("FrmPreguntaSerieX",
                               [&](platform::Form& f) { caso.deja(static_cast<Pregunta&>(f)); });
    // Wrong answers are planted on purpose: if the form left them alone, the checks below would
    // find F, 99 and Cancelado off.
    datos().MiTipoDocumento = "F";
    n().Cancelado = false;
    n().ValorIntroducido = "99";
    ImprimirPreticketPedidos(p());
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "");
    EXPECT_EQ(datos().MiTipoDocumento, "");
    EXPECT_EQ(Norden(), "TA000000000000" + std::to_string(numero++));
  }
  // One print for each case: giving up the question does not give up the pre-bill.
  EXPECT_EQ(impresiones_, 2);
}

TEST_F(PreguntaSerieXTest, TheAmountFormShowsTheAmountItIsHanded) {
  // The amount reaches the form through this shared field, not through a parameter, so it has to
  // be set before the form is shown.
  datos().ImporteSinIva = 12.5;
  std::string importe;
  p().Pantalla().user().When("FrmImporteSinIva", [&](platform::Form& forma) {
    auto& f = static_cast<FrmImporteSinIva&>(forma);
    importe = f.LblImporte.Caption();
    f.CmdAceptar.Click();
  });
  p().Parte<AnfitrionDialogos>().MuestraModal(kFormImporteSinIva);
  EXPECT_EQ(importe, "12,50");
  // One form left means that CmdAceptar closed the dialog and only the sales window remains.
  EXPECT_EQ(p().Pantalla().Forms().size(), 1u);
}

}  // namespace
