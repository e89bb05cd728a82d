// The code keypad as the door serves it, on the demo installation: the way
// back from the exit's keypad, a wrong code said and slowed, the code's
// digits never published, and the page never framed by another site; and
// wrong codes tried at a machine's pace on the drawer's and the line
// editor's discount keypads, slowed as the lock's, each kind of code
// counted on its own, the log counting them without a code.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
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

  // A wrong code is said, on the keypad that asks again and in the list;
  // from the third in a row the keypad makes the next one wait, and says so.
  web.Eventos(
      Json::array({{{"form", kClave}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}}}));
  for (int vez = 2; vez <= 3; ++vez) {
    estado = web.EsperaEstado(
        [](const Json& e) {
          return PuertaWeb::Visible(e, kClave) &&
                 PuertaWeb::Leyenda(e, kClave, "LblTitulo").rfind("Clave erronea", 0) == 0;
        },
        seconds(20));
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"), "Clave erronea") << vez;
    web.Eventos(TecleaClave("3333"));
  }
  estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Visible(e, kClave) &&
               PuertaWeb::Leyenda(e, kClave, "LblTitulo").rfind("Clave erronea. Espere", 0) == 0;
      },
      seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"),
            "Clave erronea. Espere 1 s: demasiadas claves erroneas");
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

constexpr char kEditor[] = "FrmModificarLinea";

// The highest count of wrong codes of the kind in a row the log holds.
int Contadas(const InstalacionReal& inst, const std::string& tipo) {
  const std::string marca = "Clave erronea de " + tipo + ": ";
  int mayor = 0;
  for (const std::string& l : inst.Log()) {
    const size_t en = l.find(marca);
    if (en != std::string::npos) mayor = std::max(mayor, std::atoi(l.c_str() + en + marca.size()));
  }
  return mayor;
}

struct Intentos {
  int checadas;        // codes the keypad checked (the log's count)
  double por_segundo;  // checked codes a second after the first ten tries
  double segundos;
};

// 200 wrong codes on the keypad on screen, each as soon as the one before
// is answered; the keypad stays, says each refusal, and is given up at the
// end (the accept key with nothing typed).
Intentos Prueba200(PuertaWeb& web, const InstalacionReal& inst, const std::string& tipo) {
  const auto inicio = std::chrono::steady_clock::now();
  auto tras_diez = inicio;
  int checadas_diez = 0;
  bool dicha = false;
  bool espera_dicha = false;
  for (int i = 0; i < 200; ++i) {
    if (i == 10) {
      tras_diez = std::chrono::steady_clock::now();
      checadas_diez = Contadas(inst, tipo);
    }
    char codigo[8];
    std::snprintf(codigo, sizeof codigo, "%04d", 1000 + i);
    const auto [estado_http, tras] = web.Eventos(TecleaClave(codigo));
    EXPECT_EQ(estado_http, 200) << tras.dump();
    const std::string titulo = PuertaWeb::Leyenda(tras, kClave, "LblTitulo");
    dicha = dicha || titulo == "Clave erronea";
    espera_dicha = espera_dicha || titulo.find("Espere") != std::string::npos;
    EXPECT_TRUE(PuertaWeb::Visible(tras, kClave)) << "a wrong code never closes the keypad";
  }
  const auto fin = std::chrono::steady_clock::now();
  EXPECT_TRUE(dicha) << "a wrong code is said on the keypad";
  EXPECT_TRUE(espera_dicha) << "the wait is said on the keypad";
  web.Eventos(TecleaClave(""));
  const int checadas = Contadas(inst, tipo);
  const double despues = std::chrono::duration<double>(fin - tras_diez).count();
  return {checadas, (checadas - checadas_diez) / despues,
          std::chrono::duration<double>(fin - inicio).count()};
}

// The codes the lock's rule lets through in `s` seconds: two at once, then
// one after each wait of 1, 2, 4 ... s.
int PermitidasEn(double s) { return 3 + static_cast<int>(std::floor(std::log2(s + 1))); }

TEST(ClavesLentasPuerta, WrongDrawerAndDiscountCodesAreSlowedAsTheLocksEachKindOnItsOwn) {
  InstalacionReal inst;
  ParametroLocal(inst, "CLAVECAJON", "S");
  inst.Sql(
      "INSERT OR REPLACE INTO Parametros (Codigo, Descripcion, Valor) VALUES "
      "('DESCUENTOLINEA', 'Descuento por linea', 'S'), "
      "('CLAVEDESCUENTO', 'Clave descuento', 'S');"
      "INSERT INTO Claves (Codigo, Valor, Descripcion) VALUES ('DESCUENTO', '8642', 'Descuento')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);

  // The drawer's keypad.
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdCaja");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClave); }, seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"),
            "Introduzca la clave para apertura CAJóN");
  const Intentos cajon = Prueba200(web, inst, "C_CAJON");
  std::printf("cajon: %d de 200 comprobadas en %.1f s, %.2f por segundo tras las diez primeras\n",
              cajon.checadas, cajon.segundos, cajon.por_segundo);
  EXPECT_GE(cajon.checadas, 3);
  EXPECT_LE(cajon.checadas, PermitidasEn(cajon.segundos));
  estado =
      web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kClave); }, seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kClave)) << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM AperturaCajon"), "0\n") << "the drawer never opened";

  // The discount's keypad, on the beer's line: its own count, not slowed
  // by the drawer's.
  std::tie(codigo, tras) = web.Eventos(Json::array({{{"form", kVentana},
                                                     {"control", "Prueba"},
                                                     {"event", "gridclick"},
                                                     {"row", 1},
                                                     {"col", 1}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kEditor); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa(kEditor, "botonmodifica", 10);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClave); }, seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"), "Introduzca la clave para DESCUENTO");
  const Intentos descuento = Prueba200(web, inst, "DESCUENTO");
  std::printf(
      "descuento: %d de 200 comprobadas en %.1f s, %.2f por segundo tras las diez primeras\n",
      descuento.checadas, descuento.segundos, descuento.por_segundo);
  EXPECT_GE(descuento.checadas, 3);
  EXPECT_LE(descuento.checadas, PermitidasEn(descuento.segundos));

  // No code is ever written.
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("1000"), std::string::npos) << l;
    EXPECT_EQ(l.find("1150"), std::string::npos) << l;
  }
  EXPECT_TRUE(web.programa().Vivo());
}

}  // namespace
