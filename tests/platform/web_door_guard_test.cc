/*
 * Sends the door requests that an ordinary browser would not, and checks that it refuses, cuts or
 * limits them while it goes on serving others. A test sets options_, calls Abre, and then sends
 * from a second thread through Mientras or Crudo, because the loop that serves the form has to run
 * on the test's own thread. Raw requests go through ClienteCrudo, which picks a loopback source
 * address, so what the door counts per address can be told apart on one computer. The form's log
 * shows which events really ran; status, headers and body are read from the raw text of the
 * answer.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_access.h"
#include "platform/web_crudo.h"
#include "platform/web_door.h"
#include "platform/web_prueba.h"
#include "temp_folder.h"

namespace platform {
namespace {

// A valid click on the first key, which the form logs as Teclas(0). Where a refused request
// carries it, the cause of the refusal lies in the headers, not in the body.
const std::string kClic =
    R"([{"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"}])";

// The door over a small form with the options a test sets before Abre().
class WebDoorGuardTest : public ::testing::Test {
 protected:
  // Port 0 asks the system for a free port, so the number is known only from door_->Port() after
  // Abre. The door is not opened here, which leaves each test free to change options_ first.
  WebDoorGuardTest() {
    frm_.Show();
    options_.port = 0;
    options_.files = {{"index.html", "<p>hola</p>"}};
    options_.loop_timeout_ms = 10000;
  }
  // When OpenWebDoor throws, door_ stays null and the same fixture can try again with other
  // options.
  void Abre() { door_ = OpenWebDoor(screen_, options_); }

  // Runs the request on another thread while the loop runs here.
  template <typename Peticion>
  auto Mientras(Peticion peticion) {
    // The optional starts empty whatever type the request returns. That type cannot be void, so a
    // request with nothing to report returns a dummy value.
    std::optional<decltype(peticion())> result;
    std::atomic<bool> answered = false;
    std::thread asker([&] {
      // The result is stored before the flag is raised: once the loop's thread sees answered, the
      // value is complete.
      result.emplace(peticion());
      answered = true;
      // The loop may be asleep with nothing due; an empty task wakes it so that RunUntil looks at
      // answered again.
      loop_.PostFromAnyThread([] {});
    });
    loop_.RunUntil([&] { return answered.load(); });
    // The thread works on references to the locals above, so it must have ended before they go out
    // of scope.
    asker.join();
    return std::move(*result);
  }
  // A whole raw request and its answer, until the door closes.
  std::string Crudo(const std::string& peticion, const char* desde = "127.0.0.1") {
    // A request the door accepts should carry Connection: close; otherwise LeeHastaCierre reads on
    // until the door drops the idle connection or 20 s pass without data. What Envia returns is
    // ignored, since the door may answer and close before it has taken every byte.
    return Mientras([&] {
      ClienteCrudo c(door_->Port(), desde);
      c.Envia(peticion);
      return c.LeeHastaCierre();
    });
  }
  // Needs an open door. The port belongs in the header, because a Host naming another port is
  // answered 421.
  std::string Host() const { return "Host: 127.0.0.1:" + std::to_string(door_->Port()) + "\r\n"; }

  // Members are destroyed in reverse order, so the door goes first, while the form, the screen,
  // the loop and the clock still exist. Keep door_ last.
  std::unique_ptr<Clock> clock_ = NewSystemClock();
  EventLoop loop_{*clock_};
  Screen screen_{loop_};
  FrmWeb frm_{screen_};
  WebDoorOptions options_;
  std::unique_ptr<WebDoor> door_;
};

// Each refused request differs in how its size is hidden or declared: compressed, chunked,
// announced but not sent, or spread over many headers. An acceptable chunked body comes last, so
// that a door refusing all chunked bodies would fail too.
TEST_F(WebDoorGuardTest, ChunkedCompressedAndHeaderHeavyRequestsAreRefusedWithinTheLimits) {
  Abre();
  const std::string post = "POST /api/events HTTP/1.1\r\n" + Host() +
                           "Content-Type: application/json\r\nConnection: close\r\n";
  std::string muchas;
  // About 9 KB in all, 16 to 18 bytes a header, so this case is large in the number of headers
  // rather than in bytes. The next one comes to about 1.2 MB.
  for (int i = 0; i < 500; ++i) muchas += "X-Relleno-" + std::to_string(i) + ": a\r\n";
  std::string enormes;
  for (int i = 0; i < 100000; ++i) enormes += "X-" + std::to_string(i) + ": a\r\n";
  // 15 bytes of gzip that unpack to 1 KiB of spaces: refused unread.
  const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xed\xc1\x01\x0d\x00", 15);
  struct Caso {
    const char* nombre;
    std::string peticion;
    int estado;
  };
  // In the chunked case the size line "f" is 15 in hexadecimal, the length of the gzip bytes. The
  // case beyond the limit declares 100000000 bytes and sends one, so its 413 has to come from the
  // header alone: the rest never arrives.
  const Caso casos[] = {
      {"gzip", post + "Content-Encoding: gzip\r\nContent-Length: 15\r\n\r\n" + gzip, 415},
      {"deflate chunked",
       post + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\nf\r\n" + gzip +
           "\r\n0\r\n\r\n",
       415},
      {"length beyond the limit", post + "Content-Length: 100000000\r\n\r\n[", 413},
      {"500 headers", "GET /api/forms HTTP/1.1\r\n" + Host() + muchas + "\r\n", 431},
      {"100000 headers", "GET /api/forms HTTP/1.1\r\n" + Host() + enormes + "\r\n", 431},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(ClienteCrudo::Estado(Crudo(c.peticion)), c.estado);
  }
  // A chunked body of 64 MB is counted as it comes and cut at the limit:
  // the program holds no more than a few limits' worth for it.
  const long antes = MemoriaKiB();
  // The client runs in this same process, so it sends one 64 KiB chunk over and over instead of
  // building 64 MiB, which would count as growth in the measure below.
  const std::string respuesta = Mientras([&] {
    ClienteCrudo c(door_->Port());
    c.Envia(post + "Transfer-Encoding: chunked\r\n\r\n");
    char cabeza[16];
    std::snprintf(cabeza, sizeof cabeza, "%x\r\n", 64 * 1024);
    const std::string trozo = cabeza + std::string(64 * 1024, ' ') + "\r\n";
    // 64 * 1024 is 10000 in hexadecimal, so each round sends "10000", a line end, 65536 spaces and
    // a line end. The loop stops early when the door no longer takes bytes, which is the expected
    // course.
    for (int i = 0; i < 1024 && c.Envia(trozo); ++i) {
    }
    c.Envia("0\r\n\r\n");
    return c.LeeHastaCierre();
  });
  EXPECT_EQ(ClienteCrudo::Estado(respuesta), 413) << respuesta.substr(0, 200);
  // Both figures are in KiB, so the bound is 16 MiB, a quarter of what the client tries to send: a
  // door that kept the whole body would exceed it.
  EXPECT_LT(MemoriaKiB() - antes, 16 * 1024) << "KiB grown";
  EXPECT_EQ(frm_.log, std::vector<std::string>{});
  // Within the limit, a chunked body is taken.
  const std::string cuerpo = kClic;
  char cabeza[16];
  // A chunk's size is written in hexadecimal and counts the data only, not the line ends: the 71
  // bytes of the click give "47".
  std::snprintf(cabeza, sizeof cabeza, "%zx\r\n", cuerpo.size());
  EXPECT_EQ(ClienteCrudo::Estado(Crudo(post + "Transfer-Encoding: chunked\r\n\r\n" + cabeza +
                                       cuerpo + "\r\n0\r\n\r\n")),
            200);
  // One entry: the accepted body ran once, and nothing was left over from the refused ones.
  EXPECT_EQ(frm_.log, std::vector<std::string>{"Teclas(0)"});
}

// The slow clients stay connected while an ordinary one works, so the test fails if unfinished
// requests use up whatever the door needs to answer others.
TEST_F(WebDoorGuardTest, TwoHundredSlowClientsLeaveTheDoorOpenToOthers) {
  options_.request_time_ms = 1000;
  Abre();
  // 200 clients, each from an address of its own, trickle a request that
  // never ends; as many others open a connection and say nothing.
  std::vector<std::unique_ptr<ClienteCrudo>> lentos;
  for (int i = 0; i < 200; ++i) {
    const std::string desde = "127.0.1." + std::to_string(i + 1);
    lentos.push_back(std::make_unique<ClienteCrudo>(door_->Port(), desde.c_str()));
    ASSERT_TRUE(lentos.back()->Conectado());
    // Even clients leave a header line open, to be continued later; odd ones pass an empty string,
    // for which Envia sends nothing.
    lentos.back()->Envia(i % 2 == 0 ? "GET /api/forms HTTP/1.1\r\n" + Host() + "X-Lento: a" : "");
  }
  // Meanwhile another client's requests are answered (a generous bound:
  // a liveness check, the speed is the benchmark's), the slow ones sending
  // a byte more before each.
  const std::vector<int> estados = Mientras([&] {
    std::vector<int> out;
    httplib::Client client("127.0.0.1", door_->Port());
    client.set_read_timeout(10, 0);
    for (int i = 0; i < 10; ++i) {
      // The result is ignored: a trickling client's time may run out during these rounds, and the
      // door may then have closed it.
      for (size_t k = 0; k < lentos.size(); k += 2) lentos[k]->Envia("a");
      httplib::Result r = client.Post("/api/events", kClic, "application/json");
      // -1 stands for no answer at all, so a dropped request shows in the comparison below as
      // something other than a status.
      out.push_back(r ? r->status : -1);
    }
    return out;
  });
  EXPECT_EQ(estados, std::vector<int>(10, 200));
  // The idle ones are closed once their time is up, and so is a client
  // that goes on trickling, well before its headers could fill the buffer.
  for (size_t i = 1; i < lentos.size(); i += 37) {
    // Steps of 37 visit 1, 38, 75, 112, 149 and 186, so the sample takes in both silent (odd) and
    // trickling (even) clients.
    SCOPED_TRACE(i);
    // This call sets what CerroElServidor reports, so it has to come first. If the client's own
    // wait ends instead, the flag is false and the check fails.
    lentos[i]->LeeHastaCierre();
    EXPECT_TRUE(lentos[i]->CerroElServidor());
  }
  ClienteCrudo goteo(door_->Port(), "127.0.3.1");
  goteo.Envia("GET /api/forms HTTP/1.1\r\n" + Host() + "X-Lento: ");
  // At one byte each 100 ms, 300 bytes last about 30 s, far beyond the 1000 ms a request is given
  // here. Running out of bytes returns false, so true means that the door ended it.
  EXPECT_TRUE(goteo.GoteaHastaCierre(std::string(300, 'a')));
}

// The four open connections send nothing, so what counts is holding a connection, not making
// requests.
TEST_F(WebDoorGuardTest, OneAddressHoldsAtMostItsShareOfConnections) {
  options_.connections_per_address = 4;
  Abre();
  std::vector<std::unique_ptr<ClienteCrudo>> abiertos;
  for (int i = 0; i < 4; ++i) {
    abiertos.push_back(std::make_unique<ClienteCrudo>(door_->Port(), "127.0.2.9"));
  }
  // The fifth from that address is closed unanswered; another address is
  // served.
  const std::string peticion = "GET / HTTP/1.1\r\n" + Host() + "Connection: close\r\n\r\n";
  // An empty string, not merely a status of 0: the door sends no byte to the connection above the
  // share.
  EXPECT_EQ(Crudo(peticion, "127.0.2.9"), "");
  EXPECT_EQ(ClienteCrudo::Estado(Crudo(peticion, "127.0.2.10")), 200);
  abiertos.clear();
}

TEST_F(WebDoorGuardTest, OnlyRequestsForThisDoorFromItsOwnPagesAreAnswered) {
  Abre();
  const std::string puerto = std::to_string(door_->Port());
  // The body is the valid click with its right length in each case, so host and extra alone decide
  // the answer.
  auto evento = [&](const std::string& host, const std::string& extra) {
    return "POST /api/events HTTP/1.1\r\nHost: " + host + "\r\n" + extra +
           "Connection: close\r\nContent-Length: " + std::to_string(kClic.size()) + "\r\n\r\n" +
           kClic;
  };
  const std::string json = "Content-Type: application/json\r\n";
  struct Caso {
    std::string peticion;
    int estado;
  };
  // Three groups, by status: 415 for a content type that is not JSON or is absent, 421 for a Host
  // that is not this door's name and port (or is missing, as HTTP/1.0 allows), and 403 for a
  // foreign Origin. The last case shows that the scheme counts: the same host and port under https
  // is still another origin.
  const Caso casos[] = {
      // What any page in a browser may send without asking.
      {evento("127.0.0.1:" + puerto, "Content-Type: text/plain\r\n"), 415},
      {evento("127.0.0.1:" + puerto, "Content-Type: application/x-www-form-urlencoded\r\n"), 415},
      {evento("127.0.0.1:" + puerto, "Content-Type: multipart/form-data; boundary=x\r\n"), 415},
      {evento("127.0.0.1:" + puerto, ""), 415},
      // A page that points its own name at this computer.
      {evento("till.evil.example", json), 421},
      {evento("till.evil.example:" + puerto, json), 421},
      {evento("127.0.0.1:1", json), 421},
      {"GET /api/forms HTTP/1.1\r\nHost: till.evil.example:" + puerto +
           "\r\nConnection: close\r\n\r\n",
       421},
      {"GET /api/forms HTTP/1.0\r\n\r\n", 421},
      {evento("127.0.0.1:" + puerto, json + "Origin: http://till.evil.example\r\n"), 403},
      {evento("127.0.0.1:" + puerto, json + "Origin: null\r\n"), 403},
      {evento("127.0.0.1:" + puerto, json + "Origin: https://127.0.0.1:" + puerto + "\r\n"), 403},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.peticion);
    EXPECT_EQ(ClienteCrudo::Estado(Crudo(c.peticion)), c.estado);
  }
  EXPECT_EQ(frm_.log, std::vector<std::string>{}) << "nothing pressed";
  // Its own names and its own page.
  for (const std::string& extra : {json, json + "Origin: http://127.0.0.1:" + puerto + "\r\n",
                                   json + "Origin: http://localhost:" + puerto + "\r\n"}) {
    EXPECT_EQ(ClienteCrudo::Estado(Crudo(evento("localhost:" + puerto, extra))), 200);
  }
  EXPECT_EQ(ClienteCrudo::Estado(Crudo(evento("[::1]:" + puerto, json))), 200);
  // Three clicks from the loop and one through [::1].
  EXPECT_EQ(frm_.log.size(), 4u);
}

// Tries are counted per address, so each part of the test uses an address of its own; reusing one
// that is already held back would turn an expected 401 or 200 into 429.
TEST_F(WebDoorGuardTest, BeyondLoopbackTheDoorNeedsAKey) {
  options_.address = "0.0.0.0";
  // Listening on every interface without a key is refused when opening, before any request. door_
  // is still null, so the Abre below starts afresh.
  EXPECT_THROW(Abre(), Error);
  options_.address = "127.0.0.1";
  options_.key = "clave de la casa";
  Abre();
  auto pide = [&](const char* desde, const std::string& cabeceras) {
    return ClienteCrudo::Estado(Crudo(
        "GET /api/forms HTTP/1.1\r\n" + Host() + cabeceras + "Connection: close\r\n\r\n", desde));
  };
  EXPECT_EQ(pide("127.0.4.1", ""), 401);
  EXPECT_EQ(pide("127.0.4.1", "Authorization: Bearer clave de la casa\r\n"), 200);
  // The cookie's name carries the port, because browsers do not separate cookies by port and two
  // doors on one computer would otherwise overwrite each other's.
  const std::string nombre = "zov_sesion_" + std::to_string(door_->Port());
  EXPECT_EQ(pide("127.0.4.1", "Cookie: " + nombre + "=inventada\r\n"), 401);
  // The page itself is served, so a person can give the key.
  EXPECT_EQ(
      ClienteCrudo::Estado(Crudo("GET / HTTP/1.1\r\n" + Host() + "Connection: close\r\n\r\n")),
      200);
  // Wrong keys from one address: a few, then not even the right one for a
  // while; another address is not held back.
  for (int i = 0; i < WebAccess::kTries - 1; ++i) {
    // With kTries tries allowed, the first kTries - 1 wrong keys get 401. The next wrong one,
    // below, already gets 429, and so does the right key after it.
    EXPECT_EQ(pide("127.0.4.2", "Authorization: Bearer clave " + std::to_string(i) + "\r\n"), 401);
  }
  EXPECT_EQ(pide("127.0.4.2", "Authorization: Bearer otra\r\n"), 429);
  EXPECT_EQ(pide("127.0.4.2", "Authorization: Bearer clave de la casa\r\n"), 429);
  EXPECT_EQ(pide("127.0.4.1", "Authorization: Bearer clave de la casa\r\n"), 200);
  const std::string espera = Crudo("GET /api/forms HTTP/1.1\r\n" + Host() +
                                       "Authorization: Bearer otra\r\nConnection: close\r\n\r\n",
                                   "127.0.4.2");
  EXPECT_NE(espera.find("Retry-After: 12\r\n"), std::string::npos) << espera;
  // The page's sign-in: a session cookie only a request of this site sends,
  // and never to a script.
  auto sesion = [&](const char* desde, const std::string& clave) {
    // The key is pasted into the JSON as it is, so it must hold no quote or backslash.
    const std::string cuerpo = "{\"clave\": \"" + clave + "\"}";
    return Crudo("POST /api/sesion HTTP/1.1\r\n" + Host() +
                     "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                     std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo,
                 desde);
  };
  EXPECT_EQ(ClienteCrudo::Estado(sesion("127.0.4.3", "mala")), 401);
  const std::string dentro = sesion("127.0.4.3", "clave de la casa");
  ASSERT_EQ(ClienteCrudo::Estado(dentro), 200) << dentro;
  const size_t at = dentro.find(nombre + "=");
  ASSERT_NE(at, std::string::npos) << dentro;
  // From the cookie's name to the end of its header line, attributes included; cut at the first
  // semicolon, it leaves the name=value pair that a browser sends back.
  const std::string linea = dentro.substr(at, dentro.find("\r\n", at) - at);
  EXPECT_NE(linea.find("HttpOnly"), std::string::npos) << linea;
  EXPECT_NE(linea.find("SameSite=Strict"), std::string::npos) << linea;
  const std::string galleta = linea.substr(0, linea.find(';'));
  // The cookie works from an address that never signed in, and is found behind another cookie in
  // the same header.
  EXPECT_EQ(pide("127.0.4.4", "Cookie: otra=1; " + galleta + "\r\n"), 200);
}

// The value of a header of a raw answer; "" when absent.
std::string Cabecera(const std::string& respuesta, const std::string& nombre) {
  // The leading line end keeps the name from matching inside a longer header name. The match is
  // exact in case and expects one space after the colon.
  const size_t at = respuesta.find("\r\n" + nombre + ": ");
  // A match after the blank line belongs to the body, not the headers.
  if (at == std::string::npos || at > respuesta.find("\r\n\r\n")) return "";
  // The 4 covers the line end before the name and the colon and space after it.
  const size_t desde = at + nombre.size() + 4;
  return respuesta.substr(desde, respuesta.find("\r\n", desde) - desde);
}

// The body of a raw answer sent whole.
std::string LeeCuerpo(const std::string& respuesta) {
  const size_t at = respuesta.find("\r\n\r\n");
  return at == std::string::npos ? "" : respuesta.substr(at + 4);
}

// Signs in, opens a stream with the cookie on a second thread, signs out over another connection,
// and then waits for the stream to end.
TEST_F(WebDoorGuardTest, SigningOutEndsTheSessionAndTheStreamItOpened) {
  options_.key = "clave de la casa";
  Abre();
  const std::string cuerpo = R"({"clave": "clave de la casa"})";
  const std::string dentro = Crudo("POST /api/sesion HTTP/1.1\r\n" + Host() +
                                   "Content-Type: application/json\r\nConnection: close\r\n"
                                   "Content-Length: " +
                                   std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo);
  ASSERT_EQ(ClienteCrudo::Estado(dentro), 200) << dentro;
  const std::string fija = Cabecera(dentro, "Set-Cookie");
  const std::string galleta = "Cookie: " + fija.substr(0, fija.find(';')) + "\r\n";
  auto pide = [&](const std::string& metodo, const std::string& ruta) {
    return Crudo(metodo + " " + ruta + " HTTP/1.1\r\n" + Host() + galleta +
                 "Connection: close\r\n\r\n");
  };
  EXPECT_EQ(LeeCuerpo(pide("GET", "/api/sesion")), R"({"clave":true,"sesion":true})");
  // A stream the session opened.
  std::string recibido;
  std::atomic<bool> primero = false;
  std::atomic<bool> cerrado = false;
  std::thread lector([&] {
    ClienteCrudo c(door_->Port());
    c.Envia("GET /api/stream HTTP/1.1\r\n" + Host() + galleta + "\r\n");
    // Until the stream's last chunk, or the connection's end.
    for (std::string trozo = c.Lee(); !trozo.empty(); trozo = c.Lee()) {
      // Lee returns whatever has arrived, which may be half an event, so the searches run over all
      // the text gathered so far.
      recibido += trozo;
      if (recibido.find("event: forms") != std::string::npos) primero = true;
      loop_.PostFromAnyThread([] {});
      // These 7 bytes are the line end of the last data chunk and the empty chunk that closes a
      // chunked answer. Without this test the reader would wait on, since the request did not ask
      // for the connection to be closed after the stream.
      if (recibido.size() >= 7 && recibido.compare(recibido.size() - 7, 7, "\r\n0\r\n\r\n") == 0) {
        break;
      }
    }
    cerrado = true;
    loop_.PostFromAnyThread([] {});
  });
  loop_.RunUntil([&] { return primero || cerrado; });
  ASSERT_TRUE(primero.load()) << recibido;
  const std::string fuera = pide("DELETE", "/api/sesion");
  EXPECT_EQ(ClienteCrudo::Estado(fuera), 200) << fuera;
  EXPECT_NE(Cabecera(fuera, "Set-Cookie").find("Max-Age=0"), std::string::npos) << fuera;
  // The stream ends at once, long before its next comment would go.
  const auto desde = std::chrono::steady_clock::now();
  // Wakes the loop every 50 ms, so the 10 s deadline is noticed even when nothing else happens.
  const EventLoop::TimerId despierta = loop_.SetTimer(50, [] {});
  loop_.RunUntil([&] {
    return cerrado || std::chrono::steady_clock::now() - desde > std::chrono::seconds(10);
  });
  loop_.KillTimer(despierta);
  lector.join();
  EXPECT_LT(std::chrono::steady_clock::now() - desde, std::chrono::seconds(10));
  // The same cookie is sent again: the door itself has forgotten the session, so a client that
  // keeps the cookie gains nothing.
  EXPECT_EQ(ClienteCrudo::Estado(pide("GET", "/api/forms")), 401);
  EXPECT_EQ(LeeCuerpo(pide("GET", "/api/sesion")), R"({"clave":true,"sesion":false})");
}

TEST_F(WebDoorGuardTest, TheStateIsNeverStoredAndPlainHttpSendsNoTransportPolicy) {
  Abre();
  const std::string json =
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(kClic.size()) + "\r\n";
  // A non-empty extra also marks the requests that carry the click as their body.
  struct Caso {
    const char* peticion;
    std::string extra;
    const char* cache;
  };
  const Caso casos[] = {
      {"GET /api/forms", "", "no-store"},     {"GET /api/forms?desde=1", "", "no-store"},
      {"POST /api/events", json, "no-store"}, {"GET /api/sesion", "", "no-store"},
      {"GET /api/nada", "", "no-store"},      {"GET /", "", "no-cache"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.peticion);
    const std::string r =
        Crudo(std::string(c.peticion) + " HTTP/1.1\r\n" + Host() + c.extra +
              "Connection: close\r\n\r\n" + (c.extra.empty() ? std::string() : kClic));
    // Cabecera gives "" for an empty answer too, so without this check a dropped connection would
    // pass as one without the transport policy.
    EXPECT_NE(ClienteCrudo::Estado(r), 0) << r;
    EXPECT_EQ(Cabecera(r, "Cache-Control"), c.cache) << r;
    EXPECT_EQ(Cabecera(r, "Strict-Transport-Security"), "") << r;
  }
  // The stream too.
  std::string cabeceras;
  Mientras([&] {
    ClienteCrudo c(door_->Port());
    c.Envia("GET /api/stream HTTP/1.1\r\n" + Host() + "\r\n");
    // The stream does not end by itself, so reading stops at the blank line after the headers, or
    // when Lee returns nothing.
    while (cabeceras.find("\r\n\r\n") == std::string::npos) {
      const std::string trozo = c.Lee();
      if (trozo.empty()) break;
      cabeceras += trozo;
    }
    return 0;
  });
  EXPECT_EQ(Cabecera(cabeceras, "Cache-Control"), "no-store") << cabeceras;
}

TEST_F(WebDoorGuardTest, WithACertificateEveryAnswerKeepsTheBrowserOnHttps) {
  TempFolder carpeta;
  // Makes a self-signed certificate for two days with an unencrypted key; the openssl program must
  // be on the path.
  const std::string orden =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
      "-nodes -days 2 -subj /CN=127.0.0.1 -keyout " +
      carpeta.At("puerta.key") + " -out " + carpeta.At("puerta.crt") + " 2>/dev/null";
  ASSERT_EQ(std::system(orden.c_str()), 0);
  // The options take the text of the certificate and the key, not the names of their files.
  options_.certificate = TempFolder::Read(carpeta.At("puerta.crt"));
  options_.private_key = TempFolder::Read(carpeta.At("puerta.key"));
  Abre();
  for (const char* ruta : {"/api/forms", "/", "/api/nada"}) {
    SCOPED_TRACE(ruta);
    const httplib::Result r = Mientras([&] {
      httplib::SSLClient c("127.0.0.1", door_->Port());
      // Nobody vouches for a self-signed certificate, so the client would refuse the connection
      // with verification on.
      c.enable_server_certificate_verification(false);
      c.set_read_timeout(10, 0);
      return c.Get(ruta);
    });
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    // 31536000 seconds are 365 days. The page, the state and an unknown path must all carry it.
    EXPECT_EQ(r->get_header_value("Strict-Transport-Security"), "max-age=31536000");
  }
}

}  // namespace
}  // namespace platform
