// The time-up warning with the table-time tick that shows it: the open
// tables whose booked time is up, and the table the waiter touches made
// current, or none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "data/recupera_conexion.h"
#include "dialogos/aviso_tiempo.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "tables/tiempo_mesa.h"

namespace {

using platform::DateTime;
using platform::Variant;

DateTime El(int dia, int hora, int minuto) {
  return DateTime::FromCivil(2026, 12, dia, hora, minuto, 0);
}

// The sales window in front on table 12, at 22:05 of the 15th, with timed
// articles in use.
class AvisoTiempoTest : public ::testing::Test {
 protected:
  AvisoTiempoTest() {
    p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = true;
    p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
    // A table made current without lines asks for its operator: nobody.
    p().Pantalla().user().Whenever("FrmCamareroCodigo", [](platform::Form& f) { f.Dismiss(); });
    base_.frm().Show();
    base_.prueba().reloj().SetNow(El(15, 22, 5));
  }
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // Open table `mesa` of place 1 since 19:00 of the 15th, booked until
  // `fin` (Null for none), warned or not.
  void Abierta(int mesa, const Variant& fin, bool avisado = false) {
    SqlEntreCiclos(p(),
                   "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Impreso, "
                   "MesaAbierta, Norden, Operador, Visible, Prepago, Reservada, Modificado, "
                   "Fecha, Hora, HoraFin, Avisado) "
                   "VALUES (?, ?, ?, '1', 0, 0, 1, '0', '4', 1, 0, 0, 0, ?, '19:00:00', ?, ?)",
                   {Variant(mesa), Variant(mesa), Variant("Mesa " + std::to_string(mesa)),
                    Variant(El(15, 0, 0)), fin, Variant(avisado)});
  }
  // The captions of the table keys shown.
  static std::vector<std::string> Teclas(const FrmAvisoTiempoMesas& f) {
    std::vector<std::string> vistas;
    for (int16_t k = 0; k < FrmAvisoTiempoMesas::kMesasPorPagina; ++k) {
      if (f.BtMesa[k].Visible()) vistas.push_back(f.BtMesa[k].Caption());
    }
    return vistas;
  }

  EntradaTactilPrueba base_;
};

TEST_F(AvisoTiempoTest, TheTickListsTheTablesUpAndMakesTheTouchedOneCurrent) {
  Abierta(13, Variant("22:00"));
  Abierta(14, Variant("23:00"));        // not up yet
  Abierta(15, Variant("21:30"), true);  // up, warned before
  Abierta(16, Variant("SinHora"));      // no booking
  Abierta(17, Variant::Null());         // no booking
  n().TextoMensaje = "antiguo";
  std::vector<std::string> vistas, fallos;
  std::string al_abrir;
  p().Pantalla().user().When(kAvisoTiempoMesas, [&](platform::Form& f) {
    auto& aviso = static_cast<FrmAvisoTiempoMesas&>(f);
    al_abrir = "[" + n().TextoMensaje + "]";
    vistas = Teclas(aviso);
    fallos = FallosDiseno(aviso);
    aviso.BtMesa[1].Click();
  });
  base_.frm().Timer1.Timer.Raise();
  EXPECT_EQ(al_abrir, "[]");
  EXPECT_EQ(vistas, (std::vector<std::string>{"Mesa 15\nFin 21:30", "Mesa 13\nFin 22:00"}));
  EXPECT_EQ(fallos, std::vector<std::string>{});
  EXPECT_EQ(base_.sesion().MesaCambio(), "13");
  EXPECT_EQ(base_.sesion().MesaActual(), "13");
  EXPECT_TRUE(base_.frm().Timer1.Running());
}

TEST_F(AvisoTiempoTest, LeavingTheWarningOpensNoTable) {
  Abierta(13, Variant("22:00"));
  const struct {
    const char* nombre;
    void (*deja)(platform::Form&);
  } casos[] = {
      {"Seguir", [](platform::Form& f) { static_cast<FrmAvisoTiempoMesas&>(f).CmdSeguir.Click(); }},
      {"closed", [](platform::Form& f) { f.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Shown by the host with a stale table code left by another dialog.
    n().TextoMensaje = "14";
    p().Pantalla().user().When(kAvisoTiempoMesas, caso.deja);
    p().Parte<AnfitrionDialogos>().MuestraModal(kAvisoTiempoMesas);
    EXPECT_EQ(n().TextoMensaje, "");
  }
  // Through the tick: table 12 stays the current one.
  SqlEntreCiclos(p(), "UPDATE DefMesas SET Avisado = 0");
  p().Pantalla().user().When(kAvisoTiempoMesas, casos[0].deja);
  base_.frm().Timer1.Timer.Raise();
  EXPECT_EQ(p().Pantalla().user().Pending(kAvisoTiempoMesas), 0u) << "the warning was shown";
  EXPECT_EQ(base_.sesion().MesaActual(), "12");
  EXPECT_EQ(base_.sesion().MesaCambio(), "");
}

TEST(AvisoTiempoLecturaTest, AWarningThatCannotReadTheTablesOffersOnlySeguirAndIsLogged) {
  BaseMaestros base;
  base.ComoLaDejaLaEstacion();
  base.FallaSi(
      [](const std::string& sql) { return sql.find("MesaAbierta <> 0") != std::string::npos; });
  Programa& p = base.p();
  p.Nucleo().TextoMensaje = "3";
  std::string aviso;
  size_t teclas = 1;
  p.Pantalla().user().When(kAvisoTiempoMesas, [&](platform::Form& f) {
    auto& a = static_cast<FrmAvisoTiempoMesas&>(f);
    aviso = a.LblAviso.Visible() ? a.LblAviso.Caption() : "";
    teclas = a.Mesas().size();
    EXPECT_TRUE(a.CmdSeguir.Visible());
    a.CmdSeguir.Click();
  });
  p.Parte<AnfitrionDialogos>().MuestraModal(kAvisoTiempoMesas);
  EXPECT_EQ(aviso, "No se pueden leer las mesas");
  EXPECT_EQ(teclas, 0u);
  EXPECT_EQ(p.Nucleo().TextoMensaje, "");
  const std::vector<std::string> log = base.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("FrmAvisoTiempoMesas Refused by the test", 0), 0u) << log.back();
}

}  // namespace
