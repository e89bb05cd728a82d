// Parking on the real program through the web door while the print station
// cycles: the bar's default table parks its ticket beside five another till
// parked, the choice form lists them, the ticket comes back from it, and
// the parked count on the sales screen follows in its colours.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kEleccion[] = "FrmSeleccionAparcado";
// Colours carry red in the lowest byte: 65280 is 0x00FF00, green alone, and 65535 is 0x00FFFF, red
// and green together.
constexpr int64_t kVerde = 65280;
constexpr int64_t kAmarillo = 65535;

// A control without a forecolor gives -1, which equals neither colour, so the comparison fails.
int64_t ColorTexto(const Json& estado, const std::string& control) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), control)
      .value("forecolor", int64_t{-1});
}

TEST(AparcadosPuerta, ATicketParksAmongOthersAndComesBackWithTheCountInItsColour) {
  InstalacionReal inst;
  // Five tickets another till parked, one line each.
  for (int n = 1; n <= 5; ++n) {
    // Till 2 and table 17 keep these rows apart from the ticket typed below on till 1, table 16.
    // They go in before the program starts.
    inst.Sql(
        "INSERT INTO Aparcados (Aparcado, Caja, Codigo, Descripcion, Cantidad, Precio, "
        "Punitario, Cocina, Impreso, NMESA, Norden, Operador, Clientes, LugarPreparacion) "
        "VALUES (" +
        std::to_string(n) + ", '2', '402', 'Agua', 1, 1.8, 1.8, 0, 0, '17', '0', '1', '0', '0')");
  }
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 16") << estado.dump();
  // Each article must reach its row before the next code is typed, so 401 is row 1 and 403 row 2,
  // the order checked again when the ticket returns.
  for (const auto& [codigo, articulo, fila] :
       std::vector<std::tuple<std::string, std::string, size_t>>{{"401", "Caña", 1},
                                                                 {"403", "Agua", 2}}) {
    const auto [tecleado, tras] = web.TecleaCodigo(codigo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
    estado = web.EsperaEstado(
        [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, fila, 1) == articulo; },
        seconds(20));
    ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, fila, 1), articulo) << estado.dump();
  }
  CicloEstacion(web);

  // The key parks the ticket as number 6 and offers the six.
  auto [codigo, tras] = web.Pulsa(kVentana, "Command5");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json eleccion = PuertaWeb::Forma(tras, kEleccion);
  ASSERT_FALSE(eleccion.is_null()) << tras.dump();
  EXPECT_EQ(eleccion["modal"], true);
  EXPECT_EQ(PuertaWeb::Teclas(tras, kEleccion, "BtAparcado").size(), 6u);
  // Parking moves the lines: both appear under number 6, the next after the five, and table 16
  // keeps none.
  EXPECT_EQ(inst.Sql("SELECT Codigo FROM Aparcados WHERE Aparcado = 6 ORDER BY Codigo"),
            "401\n403\n");
  EXPECT_EQ(inst.Sql("SELECT COUNT(*) FROM mesas WHERE NMESA = '16'"), "0\n");
  // Leaving the form without a choice keeps the ticket parked, so the count stays at six and shows
  // in yellow.
  std::tie(codigo, tras) = web.Pulsa(kEleccion, "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label4") == "6"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label4"), "6") << estado.dump();
  EXPECT_EQ(ColorTexto(estado, "Label4"), kAmarillo);
  EXPECT_TRUE(PuertaWeb::Forma(estado, kEleccion).is_null());
  // The empty first row matters for the next step: with lines on the table the same key would park
  // again instead of only listing.
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "");
  CicloEstacion(web);

  // On the empty table the key lists them; the sixth comes back.
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command5");
  ASSERT_EQ(codigo, 200) << tras.dump();
  eleccion = PuertaWeb::Forma(tras, kEleccion);
  // The space after the 6 ends the number, so a longer one such as 60 cannot match.
  const std::optional<int> sexto = PuertaWeb::Tecla(eleccion, "BtAparcado", "Nº 6 ");
  ASSERT_TRUE(sexto.has_value()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kEleccion, "BtAparcado", *sexto);
  ASSERT_EQ(codigo, 200) << tras.dump();
  // Waits for the second row, the ticket's last line, before both are compared.
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label4"), "5");
  EXPECT_EQ(ColorTexto(estado, "Label4"), kVerde);
  // Coming back also moves the lines: number 6 leaves Aparcados, the count drops to five in green,
  // and table 16 holds them again under till 1, in the order typed.
  EXPECT_EQ(inst.Sql("SELECT COUNT(*) FROM Aparcados WHERE Aparcado = 6"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT Codigo || '/' || Caja FROM mesas WHERE NMESA = '16' ORDER BY Nlinea"),
            "401/1\n403/1\n");
  CicloEstacion(web);
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error al Aparcar"), std::string::npos) << l;
  }

  // The program must handle SIGTERM and end by itself with code 0.
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
