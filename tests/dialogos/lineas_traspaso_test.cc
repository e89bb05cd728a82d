// The line-transfer form through the transfer key that opens it: the lines
// the waiter picks leave the source for the destination, in the line
// store; left in any way, nothing moves.

#include "dialogos/lineas_traspaso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "data/lugar_pedidos.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "tables/plano_mesas.h"
#include "tables/traspaso_mesa.h"

namespace {

class LineasTraspasoTest : public ::testing::Test {
 protected:
  LineasTraspasoTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    // Table 15 of the same place, closed and empty: the destination.
    SqlEntreCiclos(p(),
                   "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Impreso, "
                   "MesaAbierta, Norden, Operador, Visible, Prepago, Reservada, Modificado, "
                   "horaFin) VALUES (15, 15, 'Mesa 15', '1', 0, 0, 0, '0', '4', 1, 0, 0, 0, '')");
    base_.GuardaLinea("Caña");
    base_.GuardaLinea("Tapa");
    base_.GuardaLinea("Café");
    base_.AbreMesa();
  }

  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // The table plan answers table 15; the waiter does `accion` on the form.
  void Traspasa(const std::function<void(FrmTraspasoLineas&)>& accion) {
    GuionDialogo(p(), PlanoMesasElegido(p()), [this] {
      n().ValorIntroducido = "15";
      n().Cancelado = false;
    });
    p().Pantalla().user().When(kTraspasoLineas, [accion](platform::Form& f) {
      accion(static_cast<FrmTraspasoLineas&>(f));
    });
    LiberaConexion(p());
    base_.frm().Command2.Click.Raise();
  }

  // The descriptions a table stores, in line order, with the till of each
  // line that is not the fixture's own (Null).
  std::vector<std::string> Guardadas(const std::string& mesa) {
    std::vector<std::string> lineas;
    platform::Recordset rs = SqlEntreCiclos(
        p(), "SELECT Descripcion, Caja FROM mesas WHERE NMESA = ? ORDER BY Nlinea", {mesa});
    for (; !rs.Eof(); rs.MoveNext()) {
      const platform::Variant& caja = rs["Caja"];
      lineas.push_back(rs["Descripcion"].AsText() + (caja.IsNull() ? "" : " " + caja.AsText()));
    }
    return lineas;
  }
  bool Abierta(const std::string& mesa) {
    return SqlEntreCiclos(p(), "SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?",
                          {mesa})["MesaAbierta"]
        .AsBool();
  }

  EntradaTactilPrueba base_;
};

TEST_F(LineasTraspasoTest, ThePickedLinesMoveToTheDestinationWhichOpens) {
  std::vector<std::string> teclas;
  std::string titulo;
  bool traspasar_antes = true;
  Traspasa([&](FrmTraspasoLineas& f) {
    titulo = f.LblTitulo.Caption();
    EXPECT_TRUE(n().Cancelado) << "nothing is moved while the form is up";
    for (int16_t k = 0; k < FrmTraspasoLineas::kPorPagina; ++k) {
      if (f.BtLinea[k].Visible()) teclas.push_back(f.BtLinea[k].Caption());
    }
    traspasar_antes = f.CmdTraspasar.Visible();
    f.BtLinea[0].Click();
    f.BtLinea[2].Click();
    f.BtLinea[0].Click();  // dropped again
    f.BtLinea[1].Click();
    EXPECT_EQ(f.BtLinea[1].BackColor(), FrmTraspasoLineas::kColorElegida);
    f.CmdTraspasar.Click();
  });
  EXPECT_EQ(titulo, "De la mesa 12 a la mesa 15");
  EXPECT_EQ(teclas, (std::vector<std::string>{"1 Caña\n0,00", "1 Tapa\n0,00", "1 Café\n0,00"}));
  EXPECT_FALSE(traspasar_antes) << "nothing picked, nothing to move";
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(Guardadas("12"), std::vector<std::string>{"Caña"});
  EXPECT_EQ(Guardadas("15"), (std::vector<std::string>{"Tapa 3", "Café 3"}));
  EXPECT_TRUE(Abierta("15"));
  // The road makes the source current again, with what is left on it.
  EXPECT_EQ(base_.sesion().MesaActual(), "12");
  EXPECT_EQ(base_.sesion().LineasMesa.size(), 2u);
}

TEST_F(LineasTraspasoTest, LeavingTheFormMovesNothing) {
  Traspasa([](FrmTraspasoLineas& f) {
    f.CmdTodas.Click();
    f.CmdSalir.Click();
  });
  EXPECT_TRUE(n().Cancelado);
  EXPECT_EQ(Guardadas("12"), (std::vector<std::string>{"Caña", "Tapa", "Café"}));
  EXPECT_EQ(Guardadas("15"), std::vector<std::string>{});
  EXPECT_FALSE(Abierta("15"));
  EXPECT_EQ(base_.sesion().MesaActual(), "12");
}

// Another terminal puts a line on the destination while the form is up:
// leaving it without moving anything keeps that line on an open table.
TEST_F(LineasTraspasoTest, LeavingKeepsTheDestinationAnotherTerminalFilledMeanwhile) {
  Traspasa([this](FrmTraspasoLineas& f) {
    SqlEntreCiclos(p(), "INSERT INTO mesas (NMESA, Descripcion, Caja) VALUES ('15', 'Vino', '2')");
    SqlEntreCiclos(p(), "UPDATE DefMesas SET MesaAbierta = 1 WHERE nMesa = 15");
    f.CmdSalir.Click();
  });
  EXPECT_TRUE(n().Cancelado);
  EXPECT_EQ(Guardadas("15"), std::vector<std::string>{"Vino 2"});
  EXPECT_TRUE(Abierta("15"));
  EXPECT_EQ(Guardadas("12").size(), 3u);
}

// Shown straight after a dialog that answered Cancelado off, a form closed
// by other means than its keys still answers a cancel, and moves nothing.
TEST_F(LineasTraspasoTest, AStaleAnswerIsNeverHandedBack) {
  DatosTraspasoLineas& datos = p().Parte<DatosTraspasoLineas>();
  datos.Origen = "12";
  datos.CajaOrigen = "3";
  datos.Destino = "15";
  n().Cancelado = false;
  p().Pantalla().user().When(kTraspasoLineas, [](platform::Form& f) {
    static_cast<FrmTraspasoLineas&>(f).CmdTodas.Click();
    f.Dismiss();
  });
  LiberaConexion(p());
  p().Parte<AnfitrionDialogos>().MuestraModal(kTraspasoLineas);
  EXPECT_TRUE(n().Cancelado);
  EXPECT_EQ(Guardadas("12").size(), 3u);
  EXPECT_EQ(Guardadas("15").size(), 0u);
}

// Another terminal voids a listed line, or changes it, while the form is
// up: only the lines still there as listed move; the form says so, lists
// the source as it is now and, left, reports the move.
struct OtroTerminalTraspaso {
  const char* sql;
  std::vector<std::string> origen;
  std::vector<std::string> teclas;
};

class LineasTraspasoOtroTerminalTest : public LineasTraspasoTest,
                                       public ::testing::WithParamInterface<OtroTerminalTraspaso> {
};

TEST_P(LineasTraspasoOtroTerminalTest, ALineTakenElsewhereStaysWhereTheStoreHasIt) {
  std::string aviso;
  std::vector<std::string> teclas;
  Traspasa([&](FrmTraspasoLineas& f) {
    f.CmdTodas.Click();
    SqlEntreCiclos(p(), GetParam().sql);
    f.CmdTraspasar.Click();
    aviso = f.LblAviso.Caption();
    for (int16_t k = 0; k < FrmTraspasoLineas::kPorPagina; ++k) {
      if (f.BtLinea[k].Visible()) teclas.push_back(f.BtLinea[k].Caption());
    }
    f.CmdSalir.Click();
  });
  EXPECT_EQ(aviso, kAvisoLineasIdas);
  EXPECT_EQ(teclas, GetParam().teclas);
  EXPECT_FALSE(n().Cancelado) << "lines were moved";
  EXPECT_EQ(Guardadas("12"), GetParam().origen);
  EXPECT_EQ(Guardadas("15"), (std::vector<std::string>{"Caña 3", "Café 3"}));
  EXPECT_TRUE(Abierta("15"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineasTraspasoOtroTerminalTest,
    ::testing::Values(
        OtroTerminalTraspaso{
            "DELETE FROM mesas WHERE NMESA = '12' AND Descripcion = 'Tapa'", {}, {}},
        OtroTerminalTraspaso{
            "UPDATE mesas SET Cantidad = 2 WHERE NMESA = '12' AND Descripcion = 'Tapa'",
            {"Tapa"},
            {"2 Tapa\n0,00"}}));

}  // namespace
