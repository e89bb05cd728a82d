// Long typing through the web door on the real program while the print
// station cycles: a client that types 60,000 characters, or sixteen that do
// at once, hold neither the kitchen's slips nor the program's end.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/web_crudo.h"

namespace {

using platform::ClienteCrudo;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Reloj = std::chrono::steady_clock;

// A station cycle every 10 seconds, and the margin the slip may take.
constexpr auto kPlazoComanda = seconds(10) + seconds(2);
constexpr size_t kCaracteres = 60000;

// Clients that each type kCaracteres characters into the sales screen's
// code box, from addresses of their own, on threads of their own.
class Tecleadores {
 public:
  Tecleadores(int puerto, int cuantos) {
    const std::string cuerpo = R"([{"form": ")" + std::string(kVentana) +
                               R"(", "control": "TxtCodigo", "event": "keys", "text": ")" +
                               std::string(kCaracteres, '7') + R"("}])";
    const std::string peticion =
        "POST /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
        "\r\nContent-Type: application/json\r\nConnection: close\r\n"
        "Content-Length: " +
        std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo;
    for (int i = 0; i < cuantos; ++i) {
      hilos_.emplace_back([this, puerto, peticion, i] {
        const std::string desde = "127.0.6." + std::to_string(i + 1);
        ClienteCrudo c(puerto, desde.c_str(), 120);
        if (c.Envia(peticion)) {
          const int estado = ClienteCrudo::Estado(c.LeeHastaCierre());
          if (estado == 200) ++aceptados_;
          // A request the loop could not finish in the door's time is
          // answered so; its typing still goes on.
          if (estado == 200 || estado == 503) ++respondidos_;
        }
      });
    }
  }
  ~Tecleadores() { Espera(); }
  void Espera() {
    for (std::thread& h : hilos_) {
      if (h.joinable()) h.join();
    }
  }
  int respondidos() const { return respondidos_; }
  int aceptados() const { return aceptados_; }

 private:
  std::vector<std::thread> hilos_;
  std::atomic<int> respondidos_ = 0;
  std::atomic<int> aceptados_ = 0;
};

// Notices written one after another while the typing goes on: the time
// from each one's writing to its being printed.
std::vector<milliseconds> TiemposDeAvisos(InstalacionReal& inst, int cuantos) {
  std::vector<milliseconds> tiempos;
  for (int i = 0; i < cuantos; ++i) {
    Aviso a;
    a.pedido = 900 + i;
    const auto escrito = Reloj::now();
    const std::string id = InsertaAviso(inst, a);
    EsperaHasta([&] { return Impreso(inst, id) == "1\n"; }, seconds(40));
    tiempos.push_back(std::chrono::duration_cast<milliseconds>(Reloj::now() - escrito));
  }
  return tiempos;
}

class TecleoPuerta : public ::testing::Test {
 protected:
  TecleoPuerta() : web_((inst_.SinCodigoDeInicio(), inst_)) {}

  void SetUp() override {
    ASSERT_TRUE(web_.Escucha());
    const Json estado = web_.EntraPorElTeclado("1111");
    ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  }

  InstalacionReal inst_;
  PuertaWeb web_;
};

TEST_F(TecleoPuerta, LongTypingLeavesEveryNoticePrintedWithinACycle) {
  for (int clientes : {1, 16}) {
    SCOPED_TRACE(std::to_string(clientes) + " typing");
    Tecleadores tecleo(web_.Puerto(), clientes);
    for (const milliseconds t : TiemposDeAvisos(inst_, 3)) {
      EXPECT_LE(t.count(), std::chrono::duration_cast<milliseconds>(kPlazoComanda).count());
    }
    tecleo.Espera();
    EXPECT_EQ(tecleo.respondidos(), clientes) << "every typing is answered";
    if (clientes == 1) {
      EXPECT_EQ(tecleo.aceptados(), 1) << "one typing is taken whole in time";
    }
  }
  EXPECT_GT(web_.Formularios().value("version", 0), 0) << "still serving";
}

TEST_F(TecleoPuerta, TheProgramEndsOnSigtermWhileSixteenClientsType) {
  Tecleadores tecleo(web_.Puerto(), 16);
  // The typing is under way.
  const Json estado = web_.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Control(PuertaWeb::Forma(e, kVentana), "TxtCodigo")
                    .value("text", "")
                    .empty();
      },
      seconds(30));
  ASSERT_FALSE(
      PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "TxtCodigo").value("text", "").empty())
      << "no typing reached the box";
  ASSERT_EQ(kill(web_.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web_.programa().Espera(10);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
