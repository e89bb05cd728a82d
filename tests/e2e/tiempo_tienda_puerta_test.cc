// A shop's billiard table sold by time, on the sales screen of the real
// program driven over its web door, with the print station cycling between
// the waiter's actions: the half hour chosen in the combination dialog
// extends the table's paid time in the main database.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kCombinacion[] = "FrmCombinacion";

std::string Leyenda(const Json& estado, const std::string& control) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), control).value("caption", "");
}

// Waits for one cycle of the station's own timer while a dialog is open:
// its countdown reaches 0 and starts again.
void EsperaCicloPropio(PuertaWeb& web) {
  for (const char* leyenda : {"0", "2"}) {
    const Json estado = web.EsperaEstado(
        [&](const Json& e) { return Leyenda(e, "Label10") == leyenda; }, seconds(20));
    ASSERT_EQ(Leyenda(estado, "Label10"), leyenda);
  }
}

// Types the timed article's code and touches half an hour of billiards in
// the combination dialog, the station cycling while it is open: its one
// unit taken closes the dialog.
void EntraMediaHora(PuertaWeb& web) {
  CicloEstacion(web);
  const auto [tecleado, tras] = web.TecleaCodigo("CB3");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kCombinacion).is_null(); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kCombinacion).is_null()) << estado.dump();
  EsperaCicloPropio(web);
  estado = web.Formularios();
  const std::optional<int> media_hora =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kCombinacion), "BtArticulo", "Billar 30");
  ASSERT_TRUE(media_hora.has_value()) << estado.dump();
  const auto [respondido, respuesta] = web.Pulsa(kCombinacion, "BtArticulo", *media_hora);
  ASSERT_EQ(respondido, 200) << respuesta.dump();
  ASSERT_TRUE(PuertaWeb::Forma(respuesta, kCombinacion).is_null()) << respuesta.dump();
}

// "HH:MM" thirty minutes after the time "HH:MM[:SS]" the table was opened
// at, past midnight into the next day.
std::string MediaHoraDespues(const std::string& hora) {
  const int minutos =
      (std::stoi(hora.substr(0, 2)) * 60 + std::stoi(hora.substr(3, 2)) + 30) % (24 * 60);
  char texto[16];
  std::snprintf(texto, sizeof texto, "%02d:%02d", minutos / 60, minutos % 60);
  return texto;
}

TEST(TiempoTiendaPuerta, ATimedArticleExtendsTheTablesEndTimeInShopMode) {
  InstalacionReal inst;
  inst.Sql("UPDATE ParametrosLocales SET Valor = 'S' WHERE Codigo = 'ES_TIENDA'",
           inst.carpeta() + "/ParametrosLocales.mdb");
  // The demo's table 14 free: the billiards are its first article.
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  inst.Sql(
      "UPDATE DefMesas SET MesaAbierta = 0, Fecha = NULL, Hora = NULL, HoraFin = 'SinHora', "
      "Avisado = 0 WHERE nMesa = 14");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(30));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();

  EntraMediaHora(web);
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '14'"),
            "CB4|1.0|5.0|A\n");
  // The first article stamped the table open; its paid time runs from then.
  const std::string abierta =
      inst.Sql("SELECT MesaAbierta || '|' || Hora FROM DefMesas WHERE nMesa = 14");
  ASSERT_GE(abierta.size(), 7u) << abierta;
  ASSERT_EQ(abierta.substr(0, 2), "1|") << abierta;
  const std::string hora = abierta.substr(2, 5);
  EXPECT_EQ(inst.Sql("SELECT HoraFin, Avisado FROM DefMesas WHERE nMesa = 14"),
            MediaHoraDespues(hora) + "|0\n");

  // Warned that its time was up at 23:50 (the station's time-up check
  // marks it so), the table's next half hour counts from then.
  inst.Sql("UPDATE DefMesas SET HoraFin = '23:50', Avisado = 1 WHERE nMesa = 14");
  EntraMediaHora(web);
  EXPECT_EQ(inst.Sql("SELECT HoraFin, Avisado FROM DefMesas WHERE nMesa = 14"), "00:20|0\n");
  EXPECT_EQ(inst.Sql("SELECT COUNT(*) FROM mesas WHERE NMESA = '14' AND CODIGO = 'CB4'"), "2\n");

  // Nothing failed on the way, the released connection included.
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("VerificaCodigoTactil"), std::string::npos) << linea;
    EXPECT_EQ(linea.find("object is closed"), std::string::npos) << linea;
    EXPECT_EQ(linea.find("perdida"), std::string::npos) << linea;
  }
}

}  // namespace
