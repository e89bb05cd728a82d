// The forms of the automatic drawer and of the closing key, through the
// keys that open them: each shows this till's cash session and hands
// nothing back.

#include "dialogos/resumen_caja.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "data/lugar_pedidos.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "tables/teclas_mesa.h"

namespace {

class ResumenCajaTest : public ::testing::Test {
 protected:
  ResumenCajaTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    base_.sesion().NombreDelOperador("LUIS");
    SqlEntreCiclos(p(), "INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (3, 'Barra')");
    SqlEntreCiclos(p(),
                   "INSERT INTO EstadoSesion (Ncaja, Estado, FechaCierre, FechaInicio, "
                   "UltimaApertura) VALUES (3, 1, '2026-12-16', '17/12/2026 8:30:00', '0000')");
    // The open day's opening cash of this till, another till's and an
    // earlier day's; the drawer openings of two operators here and of
    // another till.
    SqlEntreCiclos(p(),
                   "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe) VALUES "
                   "(0, 'INICIACAJA', 3, 150), (0, 'INICIACAJA', 1, 90), (1, 'INICIACAJA', 3, 70)");
    SqlEntreCiclos(p(),
                   "INSERT INTO AperturaCajon (Caja, CodigoOperador, NombreOperador, Veces, Z) "
                   "VALUES ('3', '4', 'LUIS', 2, 0), ('3', '5', 'ANA', 1, 0), "
                   "('1', '4', 'LUIS', 6, 0), ('3', '4', 'LUIS', 9, 1)");
  }

  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // Presses the key; the form's summary is read and the form left with
  // "Salir".
  std::string Pulsa(platform::CommandButton& tecla, const char* formulario) {
    std::string resumen = "(not shown)";
    p().Pantalla().user().When(formulario, [&resumen](platform::Form& f) {
      auto& r = static_cast<FrmResumenCaja&>(f);
      resumen = r.LblResumen.Caption();
      r.CmdSalir.Click();
    });
    LiberaConexion(p());
    const size_t antes = p().Pantalla().Forms().size();
    tecla.Click.Raise();
    EXPECT_EQ(p().Pantalla().Forms().size(), antes) << "the form closed";
    return resumen;
  }
  std::string Veces() {
    return SqlEntreCiclos(p(), "SELECT SUM(Veces) AS v FROM AperturaCajon")["v"].AsText();
  }

  EntradaTactilPrueba base_;
};

constexpr char kResumen[] =
    "Caja 3 Barra\nSesión abierta desde 17/12/2026 8:30:00\nDinero inicial: 150,00\n"
    "Aperturas de cajón: 3\nOperador: LUIS";

TEST_F(ResumenCajaTest, TheClosingKeyShowsTheTillsSession) {
  n().Cancelado = false;
  EXPECT_EQ(Pulsa(base_.frm().CmdCierre, kCierreCaja), kResumen);
  EXPECT_TRUE(n().Cancelado) << "the key sets it after the form";

  SqlEntreCiclos(p(), "UPDATE EstadoSesion SET Estado = 0 WHERE Ncaja = 3");
  const std::vector<std::string> cerrada = ResumenSesionCaja(p(), "prueba ");
  ASSERT_GE(cerrada.size(), 2u);
  EXPECT_EQ(cerrada[1], "Sesión cerrada el 16/12/2026");
  SqlEntreCiclos(p(), "DELETE FROM EstadoSesion");
  EXPECT_EQ(ResumenSesionCaja(p(), "prueba ")[1], "Sesión sin iniciar");
}

TEST_F(ResumenCajaTest, TheAutomaticDrawerShowsTheSessionAndCountsNothing) {
  p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  n().Cancelado = true;
  n().ValorIntroducido = "25";
  EXPECT_EQ(Pulsa(base_.frm().CmdCaja, kCajonAutomatico), kResumen);
  EXPECT_FALSE(n().Cancelado) << "the key clears it after the form";
  EXPECT_EQ(n().ValorIntroducido, "25") << "the form hands nothing back";
  EXPECT_EQ(Veces(), "18");
}

}  // namespace
