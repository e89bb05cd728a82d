// Two tills on one main database, each driven through its own web door:
// wrong drawer codes typed at both are slowed as one restaurant's count, a
// till started anew goes on from that count, and the right code at one
// till starts the count again at the other.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kEspereCajas[] = "Espere ";

// Two program folders on one main database, both asking the drawer's code
// (the demo's is 4719).
struct CajasConClave {
  CajasConClave() {
    dos.UsaBaseDe(uno);
    ParametroLocal(dos, "CAJA_DEFECTO", "2");
    ParametroLocal(uno, "CLAVECAJON", "S");
    ParametroLocal(dos, "CLAVECAJON", "S");
  }
  InstalacionReal uno;
  InstalacionReal dos;
};

// The sales screen up, the drawer key: its keypad's state.
Json AbreCajonConClave(PuertaWeb& web) {
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  const auto [codigo, tras] = web.Pulsa(kVentana, "CmdCaja");
  EXPECT_EQ(codigo, 200) << tras.dump();
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClave); }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"),
            "Introduzca la clave para apertura CAJóN")
      << estado.dump();
  return estado;
}

// A code typed on the open keypad and accepted; the keypad's title after
// it ("" once it has closed).
std::string TecleaEnCajon(PuertaWeb& web, const std::string& clave) {
  Json teclas = Json::array();
  for (char d : clave) {
    teclas.push_back(
        {{"form", kClave}, {"control", "Numeros"}, {"index", d - '0'}, {"event", "click"}});
  }
  teclas.push_back({{"form", kClave}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  const auto [codigo, tras] = web.Eventos(teclas);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return PuertaWeb::Visible(tras, kClave) ? PuertaWeb::Leyenda(tras, kClave, "LblTitulo") : "";
}

// The code, typed again after each wait the keypad says, until it takes it;
// its title then.
std::string TecleaTrasEsperar(PuertaWeb& web, const std::string& clave) {
  std::string titulo = TecleaEnCajon(web, clave);
  for (int vez = 0; vez < 3 && titulo.rfind(kEspereCajas, 0) == 0; ++vez) {
    std::this_thread::sleep_for(seconds(std::atoi(titulo.c_str() + sizeof kEspereCajas - 1)));
    titulo = TecleaEnCajon(web, clave);
  }
  return titulo;
}

std::string CuentaCajon(InstalacionReal& inst) {
  return inst.Sql("SELECT Seguidas FROM ClavesErroneas WHERE Tipo = 'C_CAJON'");
}

TEST(ClavesDosCajas, WrongCodesAtBothTillsAreSlowedAsOneAndARestartGoesOnFromTheCount) {
  CajasConClave d;
  PuertaWeb uno(d.uno);
  auto dos = std::make_unique<PuertaWeb>(d.dos);
  ASSERT_TRUE(uno.Escucha());
  ASSERT_TRUE(dos->Escucha());
  AbreCajonConClave(uno);
  AbreCajonConClave(*dos);

  // Two wrong codes at till 1 wait for nothing; the third, at till 2, is
  // the third in a row.
  EXPECT_EQ(TecleaEnCajon(uno, "1111"), "Clave erronea");
  EXPECT_EQ(TecleaEnCajon(uno, "2222"), "Clave erronea");
  EXPECT_EQ(TecleaEnCajon(*dos, "3333"), "Clave erronea. Espere 1 s: demasiadas claves erroneas");
  // Till 1 goes on from it, and its wait holds at till 2.
  std::this_thread::sleep_for(seconds(1));
  EXPECT_EQ(TecleaTrasEsperar(uno, "4444"),
            "Clave erronea. Espere 2 s: demasiadas claves erroneas");
  const std::string rechazo = TecleaEnCajon(*dos, "5555");
  EXPECT_EQ(rechazo.rfind(kEspereCajas, 0), 0u) << rechazo;
  EXPECT_EQ(CuentaCajon(d.uno), "4\n");

  // Till 2 starts anew: its first wrong code is the fifth in a row.
  TerminaPrograma(*dos);
  dos = std::make_unique<PuertaWeb>(d.dos);
  ASSERT_TRUE(dos->Escucha());
  AbreCajonConClave(*dos);
  EXPECT_EQ(TecleaTrasEsperar(*dos, "6666"),
            "Clave erronea. Espere 4 s: demasiadas claves erroneas");
  EXPECT_EQ(CuentaCajon(d.uno), "5\n");

  // The right code at till 2, once the wait is over, opens the drawer and
  // starts the count again at till 1.
  EXPECT_EQ(TecleaTrasEsperar(*dos, "4719"), "");
  EXPECT_EQ(d.uno.Sql("SELECT count(*) FROM AperturaCajon"), "1\n");
  EXPECT_EQ(CuentaCajon(d.uno), "");
  EXPECT_EQ(TecleaEnCajon(uno, "7777"), "Clave erronea");
  EXPECT_EQ(CuentaCajon(d.uno), "1\n");
  TerminaPrograma(uno);
  TerminaPrograma(*dos);
}

}  // namespace
