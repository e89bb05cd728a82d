#include "cobro/cobro_parcial.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cobro/estado_cobro.h"
#include "cobro/formularios_cobro.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "devices/puerto_dispositivos.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/tipos_iva.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"

namespace {

LineaPedido Linea(const std::string& codigo, const std::string& descripcion, double cantidad,
                  double punitario) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion;
  l.CodigoFamilia = "01";
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.TipoArticulo = "N";
  l.IvaArticulo = 10;
  l.Operador = "2";
  l.LugarPreparacion = "0";
  l.Grupo = "0";
  return l;
}

// Table 12 holds two salads (8,50 each), a paella (14,00) and a beer
// (2,00): 33,00 with VAT included. The waiter collects it through the
// partial-collection key; the prints and the devices' hand-overs are
// witnessed by the slots they go through.
class CobroParcialTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  CobroParcialTest() : m_(GetParam()) {
    m_.p().Parte<AjustesVenta>().Serie = "A";
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesPedidos>().CajaDefecto = "1";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    CargaTiposIva(m_.p());
    m_.Abre("12", {Linea("101", "Ensalada", 2, 8.5), Linea("201", "Paella", 1, 14),
                   Linea("401", "Caña", 1, 2)});
    m_.s().OperadorMesa = "2";
    m_.s().OperadorActual = "2";
    PuertoDocumentos& imprime = m_.p().Parte<PuertoDocumentos>();
    imprime.imprimirticket.ReemplazaEnPrueba([this](bool, bool) {
      const DocumentoImpresion& doc = m_.p().Parte<DocumentoImpresion>();
      llamadas_.push_back("ticket " + doc.CodigoDocumento);
    });
    PuertoDispositivos& aparatos = m_.p().Parte<PuertoDispositivos>();
    aparatos.EnviaCobroPinpad.ReemplazaEnPrueba(
        [this](const std::string& importe, const std::string& doc) {
          llamadas_.push_back("pinpad " + importe + " " + doc);
          return true;
        });
    aparatos.CobraVentaCajon.ReemplazaEnPrueba(
        [this](const std::string& importe, const std::string& doc) {
          llamadas_.push_back("cajon " + importe + " " + doc);
          return true;
        });
    m_.ComoLaDejaLaEstacion();
  }

  // The scripted waiter: on the line choice, the keys of `quita` dropped
  // (all lines stay chosen otherwise) and "Cobrar"; on the payment form,
  // `paga` and then "Cobrar".
  void Guion(std::vector<int16_t> quita, std::function<void(FrmCobro&)> paga) {
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [quita](platform::Form& f) {
      auto& s = dynamic_cast<FrmSeleccionLineasCobro&>(f);
      for (int16_t k : quita) s.BtLinea[k].Click();
      s.CmdAceptar.Click();
    });
    user.When("FrmCobro", [this, paga](platform::Form& f) {
      auto& c = dynamic_cast<FrmCobro&>(f);
      paga(c);
      cambio_ = c.LblCambio.Caption();
      total_ = c.LblTotal.Caption();
      c.CmdAceptar.Click();
    });
  }

  static void Teclea(FrmCobro& c, const std::string& teclas) {
    for (char t : teclas) {
      for (int16_t k = 0; k < FrmCobro::kTeclas; ++k) {
        if (c.CmdTecla[k].Caption() == std::string(1, t)) c.CmdTecla[k].Click();
      }
    }
  }

  std::string Ventas() {
    std::string filas;
    platform::Recordset rs = m_.Consulta(
        "SELECT Documento, Tipo, Serie, Numero, Importe, Base, IVA, FormaPago, FormaPago1, "
        "Importe1, FormaPago2, Importe2, nComensales, Mesa FROM VentasSinZeta ORDER BY Documento");
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) {
        filas += (i ? "|" : "") + (rs.Field(i).IsNull() ? "Null" : rs.Field(i).AsText());
      }
      filas += "\n";
    }
    return filas;
  }

  std::string LineasVenta() {
    std::string filas;
    platform::Recordset rs = m_.Consulta(
        "SELECT Documento, Linea, codigoarticulo, Cantidad, Numerico, PUnitario FROM "
        "LineasVentasSinZeta ORDER BY Documento, Linea");
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) filas += (i ? "|" : "") + rs.Field(i).AsText();
      filas += "\n";
    }
    return filas;
  }

  bool Abierta(const std::string& mesa) {
    platform::Recordset rs =
        m_.Consulta("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?", {mesa});
    return !rs.Field(0).IsNull() && rs.Field(0).AsBool();
  }

  MesaEnPantalla m_;
  std::vector<std::string> llamadas_;
  std::string cambio_;
  std::string total_;
};

TEST_P(CobroParcialTest, AllLinesPaidInCashRecordOneTicketAndFreeTheTable) {
  Guion({}, [](FrmCobro& c) { Teclea(c, "50"); });
  CmdParcial_Click(m_.p());
  EXPECT_EQ(total_, "Total 33,00 €");
  EXPECT_EQ(cambio_, "Cambio 17,00 €");
  EXPECT_EQ(Ventas(), "TA0000000000001|T|A|1|33|33|0|CON|CON|0|CON|0|0|12\n");
  EXPECT_EQ(LineasVenta(),
            "TA0000000000001|1|101|2|17|8.5\nTA0000000000001|2|201|1|14|14\n"
            "TA0000000000001|3|401|1|2|2\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_FALSE(Abierta("12"));
  EXPECT_EQ(llamadas_, std::vector<std::string>{"ticket TA0000000000001"});
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().ImporteUltimoCobro, "17,00");
  EXPECT_NE(m_.p().Parte<VentanaPrincipal>().Frm().LblUltimaVenta.Caption().find("devol. 17,00"),
            std::string::npos);
  EXPECT_EQ(m_.s().MesaActual, m_.p().Parte<AjustesVenta>().MesaDefecto);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CobroParcialTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
