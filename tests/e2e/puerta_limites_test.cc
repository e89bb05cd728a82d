/*
 * Sends oversized and very slow requests to the real program's web door and checks that it refuses
 * them, stays small and goes on serving. Raw connections carry the requests a normal client would
 * not send, while PuertaWeb starts the program and reads its state as a browser would.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/web_crudo.h"

namespace {

using platform::ClienteCrudo;

// The answer is read until the server closes the connection, which is why `post` below asks for
// Connection: close.
std::string Respuesta(int puerto, const std::string& peticion) {
  ClienteCrudo c(puerto);
  c.Envia(peticion);
  return c.LeeHastaCierre();
}

TEST(PuertaLimitesReal, NoBodyNorHeadersGrowTheProgramBeyondTheLimits) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_GT(web.Formularios().value("version", 0), 0);
  const int puerto = web.Puerto();
  const std::string post =
      "POST /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
      "\r\nContent-Type: application/json\r\nConnection: close\r\n";
  // Measured after one answered request, so the cost of starting to serve is not counted as
  // growth.
  const long antes = platform::MemoriaKiB(std::to_string(web.programa().pid()));
  // 64 MB in chunks.
  {
    ClienteCrudo c(puerto);
    c.Envia(post + "Transfer-Encoding: chunked\r\n\r\n");
    char cabeza[16];
    std::snprintf(cabeza, sizeof cabeza, "%x\r\n", 64 * 1024);
    const std::string trozo = cabeza + std::string(64 * 1024, '[') + "\r\n";
    // Each chunk carries 10000 hex, or 65,536 bytes, and 1,024 of them make 64 MiB. A failed send
    // ends the loop early, since the server may refuse before the body is complete.
    for (int i = 0; i < 1024 && c.Envia(trozo); ++i) {
    }
    c.Envia("0\r\n\r\n");
    EXPECT_EQ(ClienteCrudo::Estado(c.LeeHastaCierre()), 413);
  }
  // Gzip bodies that would unpack to far more than they weigh, ten times.
  std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  // The explicit length 10 keeps the literal's zero bytes; with these 15,000 the body weighs
  // 15,010.
  gzip += std::string(15000, '\0');
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ClienteCrudo::Estado(
                  Respuesta(puerto, post + "Content-Encoding: gzip\r\nContent-Length: " +
                                        std::to_string(gzip.size()) + "\r\n\r\n" + gzip)),
              415);
  }
  // 100,000 headers.
  std::string cabeceras;
  for (int i = 0; i < 100000; ++i) cabeceras += "X-" + std::to_string(i) + ": a\r\n";
  EXPECT_EQ(ClienteCrudo::Estado(Respuesta(
                puerto, "GET /api/forms HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
                            "\r\n" + cabeceras + "\r\n")),
            431);
  // 32 MiB is half the chunked body, so holding that body whole would fail here.
  EXPECT_LT(platform::MemoriaKiB(std::to_string(web.programa().pid())) - antes, 32 * 1024)
      << "KiB grown";
  EXPECT_GT(web.Formularios().value("version", 0), 0) << "still serving";
}

TEST(PuertaLimitesReal, TwoHundredTricklingClientsLeaveABrowserAnswered) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_GT(web.Formularios().value("version", 0), 0);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(web.Puerto()) + "\r\n";
  std::vector<std::unique_ptr<ClienteCrudo>> lentos;
  for (int i = 0; i < 200; ++i) {
    const std::string desde = "127.0.5." + std::to_string(i + 1);
    lentos.push_back(std::make_unique<ClienteCrudo>(web.Puerto(), desde.c_str()));
    ASSERT_TRUE(lentos.back()->Conectado());
    // The header line is left unfinished, so each later byte only lengthens its value.
    lentos.back()->Envia("GET /api/forms HTTP/1.1\r\n" + host + "X-Lento: ");
  }
  // A byte more from each before every request of the browser's, whose
  // requests are all answered (the timeout a liveness bound only).
  httplib::Client& c = web.Cliente();
  c.set_read_timeout(10, 0);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    for (auto& l : lentos) l->Envia("a");
    httplib::Result r = c.Get("/api/forms");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  // And one who keeps trickling is shown the door.
  EXPECT_TRUE(lentos[0]->GoteaHastaCierre(std::string(300, 'a')));
}

}  // namespace
