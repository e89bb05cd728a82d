// The code keypad as the door serves it, on the demo installation: the way
// back from the exit's keypad, a wrong code said and slowed, the code's
// digits never published, and the page never framed by another site.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The keypad's digits of a code, and its accept key.
Json TecleaClave(const std::string& codigo) {
  Json teclas = Json::array();
  for (char d : codigo) {
    teclas.push_back(
        {{"form", kClave}, {"control", "Numeros"}, {"index", d - '0'}, {"event", "click"}});
  }
  teclas.push_back({{"form", kClave}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  return teclas;
}

// "Salir", "Apagar" and no to the shutdown: the keypad that leads out to
// the desktop.
Json AbreTecladoSalida(PuertaWeb& web) {
  auto [codigo, tras] = web.Pulsa(kVentana, "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmSalir"); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa("FrmSalir", "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command2");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClave); }, seconds(20));
}

TEST(ClavePuerta, TheExitsKeypadGoesBackSaysAWrongCodeSlowsGuessingAndShowsOnlyDots) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));

  // No page of another site may frame the till, nor its state's answers.
  for (const char* ruta : {"/", "/api/forms"}) {
    httplib::Result r = web.Cliente().Get(ruta);
    ASSERT_TRUE(r) << ruta;
    EXPECT_EQ(r->get_header_value("X-Frame-Options"), "DENY") << ruta;
    EXPECT_EQ(r->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'") << ruta;
  }

  Json estado = AbreTecladoSalida(web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kClave)) << estado.dump();
  // Typed but not accepted: the state shows dots, never the digits.
  Json teclas = TecleaClave("3333");
  teclas.erase(teclas.size() - 1);
  web.Eventos(teclas);
  httplib::Result r = web.Cliente().Get("/api/forms");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body.find("3333"), std::string::npos);
  estado = LeeJson(r->body);
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(estado, kClave), "txtCantidad")["text"],
            "\u2022\u2022\u2022\u2022");
  // Nor does the stream a page follows.
  std::string flujo;
  const auto caja = [&] {
    const size_t forma = flujo.find("\"name\":\"FrmClave\"");
    const size_t control =
        forma == std::string::npos ? forma : flujo.find("\"name\":\"txtCantidad\"", forma);
    const size_t fin = control == std::string::npos ? control : flujo.find('}', control);
    return fin == std::string::npos ? std::string() : flujo.substr(control, fin - control);
  };
  web.Cliente().Get("/api/stream", [&](const char* datos, size_t n) {
    flujo.append(datos, n);
    return caja().empty();
  });
  EXPECT_NE(caja().find("\"text\":\"\u2022\u2022\u2022\u2022\""), std::string::npos) << caja();
  EXPECT_EQ(flujo.find("3333"), std::string::npos);

  // A wrong code is said and the keypad asks again; from the third in a
  // row the keypad makes the next one wait.
  web.Eventos(
      Json::array({{{"form", kClave}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}}}));
  for (int vez = 2; vez <= 3; ++vez) {
    estado =
        web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClave); }, seconds(20));
    web.Eventos(TecleaClave("3333"));
  }
  estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Visible(e, kClave) &&
               PuertaWeb::Leyenda(e, kClave, "LblTitulo").rfind("Introduzca", 0) == 0;
      },
      seconds(20));
  bool dicha = false;
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    dicha = dicha || m.find("Clave erronea") != std::string::npos;
  }
  EXPECT_TRUE(dicha) << estado.dump();
  web.Eventos(TecleaClave("1111"));
  estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Leyenda(e, kClave, "LblTitulo").rfind("Espere", 0) == 0;
      },
      seconds(10));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"),
            "Espere 1 s: demasiadas claves erroneas");

  // The accept key with nothing typed is the way back to the sales screen.
  web.Eventos(TecleaClave(""));
  estado =
      web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kClave); }, seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kClave)) << estado.dump();
  EXPECT_TRUE(PuertaWeb::Visible(estado, kVentana));
  EXPECT_TRUE(web.programa().Vivo());
}

}  // namespace
