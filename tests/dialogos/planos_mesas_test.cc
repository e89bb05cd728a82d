// The table plans by number and as a list: what each shows and the
// exchange the plan key's road has with them (the current table preset in
// ValorIntroducido, the chosen table and Cancelado off back, or Cancelado
// on).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/plano_lista.h"
#include "dialogos/plano_numero.h"
#include "masterdata/maestros_prueba.h"
#include "salesrules/mesas_camareros.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"
#include "tables/plano_mesas.h"

namespace {

class PlanosMesasTest : public ::testing::Test {
 protected:
  PlanosMesasTest() {
    base_.Ejecuta(
        "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES "
        "('001', 'SALON', 1), ('002', 'TERRAZA', 1), ('003', 'BARRA', 1)");
    // Table: number, code, name, place, open, printed, visible.
    Mesa(1, 1, "Mesa 1", "001", false, false);
    Mesa(2, 2, "Mesa 2", "001", true, false);
    Mesa(3, 3, "Mesa 3", "001", true, true);
    Mesa(4, 4, "Oculta", "001", false, false, false);
    Mesa(11, 11, "Terraza 1", "002", false, false);
    Mesa(20, 20, "Barra", "003", true, false);
    CargaMesas(p());
    // The sales screen's roads start where the station's cycle leaves the
    // main connection.
    base_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  void Mesa(int numero, int codigo, const std::string& nombre, const std::string& lugar,
            bool abierta, bool impresa, bool visible = true) {
    base_.Ejecuta(
        "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, MesaAbierta, Impreso, Visible) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {numero, codigo, nombre, lugar, abierta, impresa, visible});
  }

  // Shows the plan through the dialog host, as the plan key's road does,
  // with `preset` in ValorIntroducido and whatever an earlier dialog left
  // in Cancelado; the user does what accion does and must close it.
  template <class F>
  void Abre(const char* plano, const std::string& preset, bool cancelado_antes,
            const std::function<void(F&)>& accion) {
    n().ValorIntroducido = preset;
    n().Cancelado = cancelado_antes;
    p().Pantalla().user().When(plano, [accion](platform::Form& f) { accion(static_cast<F&>(f)); });
    p().Parte<AnfitrionDialogos>().MuestraModal(plano);
    EXPECT_TRUE(p().Pantalla().Forms().empty()) << "the plan closed";
  }

  BaseMaestros base_;
};

using Numero = FrmPlaningNumero;
using Lista = FrmPlaningLista;

TEST_F(PlanosMesasTest, TheNumberPlanShowsTheCurrentTableSelectedAndHandsBackTheTableTyped) {
  struct Caso {
    const char* teclas;  // digits, "<" delete, "O" OK
    const char* elegida;
  };
  for (const Caso& caso :
       {Caso{"2O", "2"}, Caso{"02O", "2"}, Caso{"111<O", "11"}, Caso{"20O", "20"}}) {
    SCOPED_TRACE(caso.teclas);
    std::string preset;
    bool seleccionado = false;
    Abre<Numero>(kPlanoNumero, "14", false, [&](Numero& f) {
      preset = f.txtMesa.Text();
      seleccionado = f.txtMesa.SelLength() == 2;
      EXPECT_TRUE(n().Cancelado) << "nothing is chosen while the plan is up";
      for (const char* t = caso.teclas; *t; ++t) {
        if (*t == '<') {
          f.Aceptarr[1].Click();
        } else if (*t == 'O') {
          f.Aceptarr[0].Click();
        } else {
          f.Numeros[static_cast<int16_t>(*t - '0')].Click();
        }
      }
    });
    EXPECT_EQ(preset, "14");
    EXPECT_TRUE(seleccionado) << "the first digit replaces the preset";
    EXPECT_FALSE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, caso.elegida);
  }
}

TEST_F(PlanosMesasTest, TheNumberPlanRefusesANumberOfNoTableAndStaysOpen) {
  for (const char* texto : {"99", "", "0", "4000000000"}) {
    SCOPED_TRACE(texto);
    std::string aviso;
    bool abierto = false;
    Abre<Numero>(kPlanoNumero, "1", true, [&](Numero& f) {
      f.txtMesa.SetText(texto);
      f.txtMesa.PressKey(13);
      aviso = f.LblAviso.Caption();
      abierto = f.HasWindow();
      EXPECT_EQ(f.txtMesa.SelLength(), static_cast<int32_t>(std::string(texto).size()));
      f.CmdSalir.Click();
    });
    EXPECT_TRUE(abierto);
    EXPECT_EQ(aviso, std::string("No existe la mesa ") + texto);
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "1") << "the preset is handed back untouched";
  }
}

// Each way of giving a plan up leaves Cancelado on, also when an earlier
// dialog left it off.
TEST_F(PlanosMesasTest, EveryWayOfGivingAPlanUpIsACancel) {
  const struct {
    const char* nombre;
    std::function<void(platform::Form&)> deja;
  } casos[] = {
      {"number: Salir", [](platform::Form& f) { static_cast<Numero&>(f).CmdSalir.Click(); }},
      {"number: Escape", [](platform::Form& f) { static_cast<Numero&>(f).txtMesa.PressKey(27); }},
      {"number: closed", [](platform::Form& f) { f.Dismiss(); }},
      {"list: Salir", [](platform::Form& f) { static_cast<Lista&>(f).CmdSalir.Click(); }},
      {"list: closed", [](platform::Form& f) { f.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const bool lista = std::string(caso.nombre).rfind("list", 0) == 0;
    n().ValorIntroducido = "3";
    n().Cancelado = false;
    p().Pantalla().user().When(lista ? kPlanoLista : kPlanoNumero, caso.deja);
    p().Parte<AnfitrionDialogos>().MuestraModal(lista ? kPlanoLista : kPlanoNumero);
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "3");
  }
}

// What a waiter sees of the list: the zone keys, and each table's key with
// its name, state and colour, "*" on the current table's.
std::vector<std::string> Zonas(const Lista& f) {
  std::vector<std::string> vistas;
  for (int16_t z = 0; z < Lista::kZonasPorPagina; ++z) {
    if (f.BtZona[z].Visible()) vistas.push_back(f.BtZona[z].Caption());
  }
  return vistas;
}
std::vector<std::string> Mesas(const Lista& f) {
  std::vector<std::string> vistas;
  for (int16_t k = 0; k < Lista::kMesasPorPagina; ++k) {
    const platform::CommandButton& t = f.BtMesa[k];
    if (!t.Visible()) continue;
    const int32_t c = t.BackColor();
    const char* color = c == Lista::kColorLibre     ? "verde"
                        : c == Lista::kColorAbierta ? "naranja"
                        : c == Lista::kColorImpresa ? "azul"
                                                    : "?";
    vistas.push_back(t.Caption() + " " + color +
                     (t.ForeColor() == Lista::kColorActual ? " *" : ""));
  }
  return vistas;
}

TEST_F(PlanosMesasTest, TheListShowsTheServedZonesTablesWithTheirStateFromTheCurrentTablesZone) {
  std::vector<std::string> zonas, inicial, salon;
  Abre<Lista>(kPlanoLista, "11", false, [&](Lista& f) {
    zonas = Zonas(f);
    inicial = Mesas(f);
    f.BtZona[0].Click();
    salon = Mesas(f);
    f.CmdSalir.Click();
  });
  EXPECT_EQ(zonas, (std::vector<std::string>{"SALON", "TERRAZA", "BARRA"}));
  EXPECT_EQ(inicial, std::vector<std::string>{"Terraza 1\nLibre verde *"});
  EXPECT_EQ(salon, (std::vector<std::string>{"Mesa 1\nLibre verde", "Mesa 2\nAbierta naranja",
                                             "Mesa 3\nImpresa azul"}))
      << "a hidden table is not offered";

  // A station serving some zones offers only theirs, as their names are
  // typed in any case; the state is read afresh at each opening.
  EstadoEstacion& estacion = p().Parte<EstadoEstacion>();
  estacion.Text1 = "barra,Terraza";
  CargaListasZonas(estacion);
  base_.Ejecuta("UPDATE DefMesas SET MesaAbierta = 1, Impreso = 1 WHERE nMesa = 11");
  Abre<Lista>(kPlanoLista, "1", true, [&](Lista& f) {
    zonas = Zonas(f);
    inicial = Mesas(f);
    f.BtMesa[0].Click();
  });
  EXPECT_EQ(zonas, (std::vector<std::string>{"TERRAZA", "BARRA"}));
  EXPECT_EQ(inicial, std::vector<std::string>{"Terraza 1\nImpresa azul"})
      << "the current table is in no zone served: the first zone";
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(n().ValorIntroducido, "11");

  // The default table's zone is always offered, served or not, so the plan
  // leads back to it; a default table that names no table adds nothing.
  estacion.Text1 = "Terraza";
  CargaListasZonas(estacion);
  for (const auto& [defecto, esperadas] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"20", {"TERRAZA", "BARRA"}}, {"1", {"SALON", "TERRAZA"}}, {"77", {"TERRAZA"}}}) {
    SCOPED_TRACE(defecto);
    p().Parte<AjustesVenta>().MesaDefecto = defecto;
    Abre<Lista>(kPlanoLista, defecto, false, [&](Lista& f) {
      zonas = Zonas(f);
      f.CmdSalir.Click();
    });
    EXPECT_EQ(zonas, esperadas);
  }
}

TEST_F(PlanosMesasTest, TheListPagesAZonesTablesAndOpensOnTheCurrentTablesPage) {
  for (int m = 100; m < 125; ++m) Mesa(m, m, "M" + std::to_string(m), "003", false, false);
  size_t primera = 0, segunda = 0;
  bool atras = false, adelante = false;
  std::string elegida_vista;
  Abre<Lista>(kPlanoLista, "122", false, [&](Lista& f) {
    // "Barra" (20) and M100 to M124 make 26: M122 is the fourth of page 2.
    segunda = Mesas(f).size();
    atras = f.CmdAnterior.Visible();
    adelante = f.CmdSiguiente.Visible();
    elegida_vista = Mesas(f)[3];
    f.CmdAnterior.Click();
    primera = Mesas(f).size();
    f.CmdSiguiente.Click();
    f.BtMesa[3].Click();
  });
  EXPECT_EQ(primera, 20u);
  EXPECT_EQ(segunda, 6u);
  EXPECT_TRUE(atras);
  EXPECT_FALSE(adelante);
  EXPECT_EQ(elegida_vista, "M122\nLibre verde *");
  EXPECT_EQ(n().ValorIntroducido, "122");
  EXPECT_FALSE(n().Cancelado);
}

TEST_F(PlanosMesasTest, AListThatCannotBeReadOffersOnlySalirAndIsLogged) {
  base_.FallaSi(
      [](const std::string& sql) { return sql.find("DefMesas.Visible") != std::string::npos; });
  std::string aviso;
  size_t teclas = 1;
  Abre<Lista>(kPlanoLista, "2", false, [&](Lista& f) {
    aviso = f.LblAviso.Visible() ? f.LblAviso.Caption() : "";
    teclas = Mesas(f).size() + Zonas(f).size();
    EXPECT_TRUE(f.CmdSalir.Visible());
    f.CmdSalir.Click();
  });
  EXPECT_EQ(aviso, "No se pueden leer las mesas");
  EXPECT_EQ(teclas, 0u);
  EXPECT_TRUE(n().Cancelado);
  const std::vector<std::string> log = base_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("FrmPlaningLista Refused by the test", 0), 0u) << log.back();
}

// The plan key's road with the plan of each setting: a choice becomes the
// road's table, a cancel leaves it alone.
TEST_F(PlanosMesasTest, ThePlanKeysRoadGetsTheChoiceOfThePlanTheSettingsName) {
  AjustesAspectoVentas& aspecto = p().Parte<AjustesAspectoVentas>();
  for (const bool numero : {true, false}) {
    SCOPED_TRACE(numero ? "number" : "list");
    aspecto.PlaningNumero = numero;
    const char* plano = numero ? kPlanoNumero : kPlanoLista;
    p().Pantalla().user().When(plano, [numero](platform::Form& f) {
      if (numero) {
        auto& teclado = static_cast<Numero&>(f);
        teclado.Numeros[2].Click();
        teclado.Aceptarr[0].Click();
      } else {
        static_cast<Lista&>(f).BtMesa[1].Click();
      }
    });
    n().Cancelado = false;
    std::string mesa = "1";
    EXPECT_TRUE(EligeMesaPlano(p(), mesa));
    EXPECT_EQ(mesa, "2");

    p().Pantalla().user().When(plano, [](platform::Form& f) { f.Dismiss(); });
    EXPECT_FALSE(EligeMesaPlano(p(), mesa));
    EXPECT_EQ(mesa, "2");
  }
}

}  // namespace
