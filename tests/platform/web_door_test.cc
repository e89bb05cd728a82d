/*
 * Drives the door as a page would, over HTTP, and checks what reaches the form's controls and what
 * state comes back. Requests run on a second thread while the test's thread runs the loop: a
 * request made on the loop's own thread would wait for a loop that is not running. Ask wraps that
 * pattern for single requests, and the tests of modal forms, program end and streams write it out
 * because they need several steps in flight. The form's log records the order of its events, and
 * the JSON answers are compared with the controls themselves or with a model kept up to date from
 * change sets.
 */
#include "platform/web_door.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/temp_folder.h"
#include "platform/web_cambios.h"
#include "platform/web_prueba.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The door on a free loopback port over a form of every kind; the test
// thread is the loop's, and each request runs on a thread of its own while
// the loop serves it.
class WebDoorTest : public ::testing::Test {
 protected:
  // Only the folder imagenes is handed to the door. secreto.png lies next to it and really exists,
  // so a 404 for it means that it was refused, not that it was missing.
  WebDoorTest() {
    frm_.Show();
    WebDoorOptions options;
    options.port = 0;
    options.files = {{"index.html", "<p>hola</p>"}, {"app.js", "1;"}};
    options.picture_folders = {pictures_.Folder("imagenes")};
    pictures_.File("imagenes/plato.png", "PNG");
    pictures_.File("secreto.png", "no");
    options.loop_timeout_ms = 10000;
    door_ = OpenWebDoor(screen_, options);
  }

  // Runs the request on another thread while the loop runs here.
  httplib::Result Ask(std::function<httplib::Result(httplib::Client&)> request) {
    // Starts empty and is filled by the other thread before answered is raised, so it is complete
    // once the loop's thread sees the flag.
    std::optional<httplib::Result> result;
    std::atomic<bool> answered = false;
    std::thread asker([&] {
      httplib::Client client("127.0.0.1", door_->Port());
      client.set_read_timeout(20, 0);
      result = request(client);
      answered = true;
      loop_.PostFromAnyThread([] {});  // wakes the loop to see the answer
    });
    // Handlers run inside this call, on this thread, so a test may touch the form and its log
    // freely once Ask has returned.
    loop_.RunUntil([&] { return answered.load(); });
    asker.join();
    return std::move(*result);
  }
  // Sends the body as given, well formed or not, so the same helper serves the tests of refused
  // events.
  httplib::Result Post(const std::string& body) {
    return Ask([&](httplib::Client& c) { return c.Post("/api/events", body, "application/json"); });
  }
  httplib::Result Get(const std::string& path) {
    return Ask([&](httplib::Client& c) { return c.Get(path.c_str()); });
  }

  // The door comes last, so it is destroyed first, while the loop, the screen and the form still
  // exist.
  std::unique_ptr<Clock> clock_ = NewSystemClock();
  EventLoop loop_{*clock_};
  Screen screen_{loop_};
  FrmWeb frm_{screen_};
  TempFolder pictures_;
  std::unique_ptr<WebDoor> door_;
};

TEST_F(WebDoorTest, TheStateAndThePageAreServed) {
  httplib::Result r = Get("/api/forms");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  const Json state = Json::parse(r->body);
  EXPECT_GE(state["version"].get<int>(), 1);
  ASSERT_EQ(state["forms"].size(), 1u);
  EXPECT_EQ(state["forms"][0]["name"], "frmWeb");
  // A null body means that only the status is checked.
  struct Caso {
    const char* path;
    int status;
    const char* body;
  };
  // The parent folder is tried both as ".." and percent-encoded: a check made before decoding
  // would let the second through.
  for (const Caso& c :
       {Caso{"/", 200, "<p>hola</p>"}, Caso{"/app.js", 200, "1;"},
        Caso{"/imagenes/plato.png", 200, "PNG"}, Caso{"/imagenes/../secreto.png", 404, nullptr},
        Caso{"/imagenes/%2e%2e/secreto.png", 404, nullptr}, Caso{"/nada", 404, nullptr}}) {
    SCOPED_TRACE(c.path);
    r = Get(c.path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    if (c.body != nullptr) {
      EXPECT_EQ(r->body, c.body);
    }
  }
}

// One request carries a whole list, and the log must show its events in the same order, each
// through the event the control itself would raise.
TEST_F(WebDoorTest, EventsReachTheControlsInOrderThroughTheirOwnEvents) {
  // Caja takes the focus first, because the last event of the list names no control. Clearing the
  // log then drops whatever the setup wrote to it.
  frm_.Caja.SetFocus();
  frm_.log.clear();
  httplib::Result r = Post(R"([
    {"form": "FRMWEB", "control": "teclas", "index": 1, "event": "click"},
    {"form": "frmWeb", "control": "Casilla", "event": "click"},
    {"form": "frmWeb", "control": "Lista", "event": "click", "row": 1},
    {"form": "frmWeb", "control": "Etiqueta", "event": "mousedown", "x": 30, "y": 40},
    {"form": "frmWeb", "control": "Etiqueta", "event": "mouseup"},
    {"form": "frmWeb", "control": "Caja", "event": "keys", "text": "añx\b"},
    {"form": "frmWeb", "control": null, "event": "key", "keycode": 66}
  ])");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  // Names match without regard to case (FRMWEB, teclas). The text is typed key by key: ñ is one
  // key, 241, and the JSON escape \b is the backspace, 8, which removes the x. The key event with
  // keycode 66 goes to the focused Caja as KeyDown, KeyPress 98 and KeyUp, leaving "añb".
  EXPECT_EQ(frm_.log,
            (std::vector<std::string>{"Teclas(1)", "Casilla 1", "Lista 1", "MouseDown 1 30 40",
                                      "MouseUp 1", "KeyPress 97", "KeyPress 241", "KeyPress 120",
                                      "KeyPress 8", "KeyDown 66", "KeyPress 98", "KeyUp 66"}));
  EXPECT_EQ(frm_.Caja.Text(), "añb");
  // The answer is the state after them all.
  const Json state = Json::parse(r->body);
  // Stays false when the label is missing from the answer as well as when its caption is another.
  bool seen = false;
  for (const Json& c : state["forms"][0]["controls"]) {
    if (c["name"] == "Etiqueta") seen = c["caption"] == "pulsada";
  }
  EXPECT_TRUE(seen) << r->body;
  frm_.log.clear();
  r = Post(R"([{"form": "frmWeb", "control": "Casilla", "event": "click"},
              {"form": "frmWeb", "control": "Caja", "event": "focus"}])");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(frm_.Casilla.Value(), 0);
  EXPECT_EQ(frm_.log, (std::vector<std::string>{"Casilla 0"})) << "Caja had the focus already";
}

// The cases share one pointer and depend on their order: the third expects typing to leave it
// where the second put it.
TEST_F(WebDoorTest, TouchesMoveThePointerAndKeysLeaveIt) {
  // The label and the list get offsets unlike any other in the sums below, so a position that
  // leaves out one of the containers gives a different point.
  frm_.Etiqueta.Move(600, 700, 900, 300);
  frm_.Lista.Move(50, 60, 1000, 900);
  struct Caso {
    std::string evento;
    Screen::Point puntero;
  };
  for (const Caso& caso : std::vector<Caso>{
           // The form's corner, the label's, and the point inside it.
           {R"({"form": "frmWeb", "control": "Etiqueta", "event": "mousedown", "x": 30, "y": 40})",
            {150 + 600 + 30, 300 + 700 + 40}},
           // Through the frame that holds the list.
           {R"({"form": "frmWeb", "control": "Lista", "event": "click", "row": 0})",
            {150 + 100 + 50, 300 + 100 + 60}},
           {R"({"form": "frmWeb", "control": "Caja", "event": "keys", "text": "a"})",
            {150 + 100 + 50, 300 + 100 + 60}}}) {
    SCOPED_TRACE(caso.evento);
    httplib::Result r = Post("[" + caso.evento + "]");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    // The label's point is 150 + 600 + 30 = 780 by 300 + 700 + 40 = 1040. The list's adds its
    // frame's 100 and 100 instead: 150 + 100 + 50 = 300 by 300 + 100 + 60 = 460.
    EXPECT_EQ(screen_.CursorPosition(), caso.puntero);
  }
}

// The lists that name a wrong event put a valid click before it. A door that ran events while
// still checking them would leave Teclas(0) in the log.
TEST_F(WebDoorTest, AWrongEventIsRefusedWholeAndNothingRuns) {
  const std::string good =
      R"({"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"})";
  struct Caso {
    std::string body;
    int status;
    std::string error;
  };
  // The last body is 71682 bytes of valid JSON, an empty list padded with spaces, so its size is
  // the only reason to refuse it. The error texts are fragments to be found within the message,
  // not whole messages.
  const Caso casos[] = {
      {"{not json", 400, "not JSON"},
      {R"({"form": "frmWeb"})", 400, "list"},
      {"[" + good + R"(, {"form": "frmOtro", "control": "X", "event": "click"}])", 400,
       "no form frmOtro"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Nada", "event": "click"}])", 400,
       "no control Nada"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Teclas", "event": "click"}])", 400,
       "control array"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Teclas", "index": 7, "event": "click"}])",
       400, "no control Teclas(7)"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Etiqueta", "event": "keys", "text": "a"}])",
       400, "TextBox"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Caja", "event": "keys", "text": "€☃"}])",
       400, "no key types"},
      {"[" + good +
           R"(, {"form": "frmWeb", "control": "Lista", "event": "gridclick", "row": 0, "col": 0}])",
       400, "not a grid"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Reloj", "event": "click"}])", 400, "timer"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Apagada", "event": "click"}])", 400,
       "disabled"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Etiqueta", "event": "focus"}])", 400,
       "cannot take the focus"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Caja", "event": "key", "keycode": 999}])",
       400, "keycode"},
      {"[" + good + R"(, {"form": "frmWeb", "control": "Caja", "event": "pellizco"}])", 400,
       "unknown event"},
      {"[" + std::string(70 * 1024, ' ') + "]", 413, "too large"},
  };
  for (const Caso& c : casos) {
    // Shortened, because one of the bodies is 70 KB of spaces.
    SCOPED_TRACE(c.body.substr(0, 200));
    httplib::Result r = Post(c.body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // A refusal is itself JSON with an "error" text; parsing throws, and so fails the test, if the
    // door answers in any other form.
    EXPECT_NE(Json::parse(r->body)["error"].get<std::string>().find(c.error), std::string::npos)
        << r->body;
  }
  EXPECT_EQ(frm_.log, std::vector<std::string>{}) << "no valid event of a refused list ran";
  // The loop still serves.
  httplib::Result r = Post("[" + good + "]");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(frm_.log, std::vector<std::string>{"Teclas(0)"});
}

// Records how much text the box holds each time a timer ticks, to see that the loop gets its turn
// in the middle of a long text.
TEST_F(WebDoorTest, LongTypingRunsInPartsWithTheTimersBetween) {
  const std::string text(1200, 'x');
  std::vector<size_t> typed_at_ticks;
  const auto tick = loop_.SetTimer(1, [&] { typed_at_ticks.push_back(frm_.Caja.Text().size()); });
  // KeyPress runs before the character enters the box, so the text is empty on the first key only.
  // That one key waits 3 ms, enough to make the 1 ms timer overdue when the first part ends; the
  // others return at once.
  frm_.Caja.KeyPress = [&](int16_t&) {
    // The first part outlasts the timer's interval, so it is due after it.
    if (!frm_.Caja.Text().empty()) return;
    // Read from the same clock the loop was given, so the wait and the timer are measured alike.
    const int64_t from = clock_->MonotonicMs();
    while (clock_->MonotonicMs() < from + 3) {
    }
  };
  httplib::Result r = Post(R"([{"form": "frmWeb", "control": "Caja", "event": "keys", "text": ")" +
                           text + R"("}])");
  loop_.KillTimer(tick);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(frm_.Caja.Text(), text);
  // The answer is the state after the whole text.
  EXPECT_NE(r->body.find(text), std::string::npos);
  // A tick that found exactly 500 of the 1200 characters must have run at the end of the first
  // part. Ticks before the typing record 0 and do no harm.
  EXPECT_NE(std::find(typed_at_ticks.begin(), typed_at_ticks.end(), 500u), typed_at_ticks.end())
      << "the timer ticked between the first part and the next";
}

TEST_F(WebDoorTest, AGridTapAndAChosenDayReachTheirControls) {
  FrmRejillaWeb rejilla(screen_);
  rejilla.Show();
  // The afternoon time matters: the page sends only a day, and the checks below expect 21:40 to
  // survive the change.
  rejilla.Fecha.SetValue(DateTime::FromCivil(2026, 12, 15, 21, 40, 0));
  // Setting the date may itself reach the log, so it is emptied before the events under test.
  rejilla.log.clear();
  httplib::Result r = Post(R"([
    {"form": "frmRejillaWeb", "control": "Lineas", "event": "gridclick", "row": 5, "col": 2},
    {"form": "frmRejillaWeb", "control": "Lineas", "event": "gridclick", "row": 0, "col": 1},
    {"form": "frmRejillaWeb", "control": "Fecha", "event": "keys", "text": "2027-01-04"}
  ])");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  // A tap on row 0, the heading, still raises Click, but the current cell stays at the 5,2 of the
  // tap before.
  EXPECT_EQ(rejilla.log,
            (std::vector<std::string>{"Click 5,2", "Click 0,1", "Change lunes 04 enero"}));
  EXPECT_EQ(rejilla.Lineas.Row(), 5) << "the heading tap leaves the current cell";
  EXPECT_EQ(rejilla.Lineas.Col(), 2);
  EXPECT_EQ(rejilla.Fecha.Value(), DateTime::FromCivil(2027, 1, 4, 21, 40, 0));
  // The answer shows the new current cell and day.
  const Json state = Json::parse(r->body);
  // Index 1, since this form was shown after frmWeb.
  for (const Json& c : state["forms"][1]["controls"]) {
    if (c["name"] == "Lineas") {
      EXPECT_EQ(c["row"], 5);
    }
    if (c["name"] == "Fecha") {
      EXPECT_EQ(c["value"], "2027-01-04");
    }
  }
  rejilla.log.clear();
  // In turn: a day that does not exist (2027 is no leap year), another order of the parts, parts
  // without their leading zero, nothing at all, and a well-formed date whose year is refused.
  for (const char* wrong : {"2027-02-29", "04/01/2027", "2027-1-4", "", "0099-12-31"}) {
    SCOPED_TRACE(wrong);
    r = Post(std::string(
                 R"([{"form": "frmRejillaWeb", "control": "Fecha", "event": "keys", "text": ")") +
             wrong + "\"}]");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_NE(r->body.find("not a date"), std::string::npos) << r->body;
  }
  EXPECT_EQ(rejilla.log, std::vector<std::string>{});
  // The refused dates changed neither the day nor the time left by the accepted one.
  EXPECT_EQ(rejilla.Fecha.Value(), DateTime::FromCivil(2027, 1, 4, 21, 40, 0));
}

// The first click's handler does not return until the dialog closes, yet its request must be
// answered before that; otherwise the person could never send the click that closes it.
TEST_F(WebDoorTest, AModalFormOpenedByAnEventIsAnsweredByTheNext) {
  FrmWeb dialogo(screen_, "frmDialogo");
  std::vector<std::string> seen;
  // Stays inside ShowModal while the later requests are served, so "cerrado" is written only after
  // the third click.
  frm_.Teclas[0].Click = [&] {
    seen.push_back("abre");
    // Waits for the browser: no scripted user, no timer.
    dialogo.ShowModal();
    seen.push_back("cerrado");
  };
  // Unloading the dialog ends the wait in ShowModal and lets the first handler go on.
  dialogo.Teclas[1].Click = [&] { dialogo.Unload(); };
  // A person at the page: opens the dialog, tries the form behind it,
  // answers the dialog; the loop serves the last two from the dialog's.
  const char* kClicks[] = {
      R"([{"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"}])",
      R"([{"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"}])",
      R"([{"form": "frmDialogo", "control": "Teclas", "index": 1, "event": "click"}])"};
  // Written by the person's thread alone and read after the join, so it needs no lock.
  std::vector<std::pair<int, Json>> answers;
  std::vector<std::string> seen_by_then;
  std::atomic<bool> finished = false;
  std::thread person([&] {
    httplib::Client client("127.0.0.1", door_->Port());
    client.set_read_timeout(20, 0);
    for (const char* body : kClicks) {
      httplib::Result r = client.Post("/api/events", body, "application/json");
      // A missing answer becomes -1 and a null state, so the count of three still holds and the
      // status check shows the failure.
      answers.emplace_back(r ? r->status : -1, r ? Json::parse(r->body) : Json());
    }
    finished = true;
    loop_.PostFromAnyThread([] {});
  });
  // The first click runs its handler inside this call, and the dialog's own loop runs inside that
  // handler. Control comes back here only once the dialog has closed.
  loop_.RunUntil([&] { return finished.load(); });
  person.join();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].first, 200) << "answered while the modal form waits";
  // The first answer already shows both forms: the dialog as modal and its owner disabled.
  ASSERT_EQ(answers[0].second["forms"].size(), 2u);
  EXPECT_EQ(answers[0].second["forms"][1]["modal"], true);
  EXPECT_EQ(answers[0].second["forms"][0]["enabled"], false);
  EXPECT_EQ(answers[1].first, 400) << "the owner is inert meanwhile";
  EXPECT_EQ(answers[2].first, 200);
  // "abre" appears once: the refused second click did not open the dialog again.
  EXPECT_EQ(seen, (std::vector<std::string>{"abre", "cerrado"}));
  EXPECT_EQ(answers[2].second["forms"].size(), 1u);
}

TEST_F(WebDoorTest, TheClickThatEndsTheProgramIsAnsweredWithTheLastState) {
  // The program ends inside the handler: the loop never gets between
  // handlers again, and the door closes as the program leaves.
  bool ended = false;
  // Hiding the form changes the state within the handler, so an answer made from the state before
  // it would show visible as true.
  frm_.Teclas[0].Click = [&] {
    frm_.Hide();
    ended = true;
  };
  std::optional<httplib::Result> answer;
  std::thread person([&] {
    httplib::Client client("127.0.0.1", door_->Port());
    client.set_read_timeout(20, 0);
    answer = client.Post(
        "/api/events", R"([{"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"}])",
        "application/json");
  });
  // Returns once the handler has set ended. The loop does not run after this, so closing the door
  // is the last chance to answer the click.
  loop_.RunUntil([&] { return ended; });
  // Comes before the join: the person is still waiting for an answer that only the closing door
  // can give.
  door_.reset();
  person.join();
  // Two separate things: that the request finished, and that it brought an answer rather than a
  // connection error.
  ASSERT_TRUE(answer.has_value() && *answer) << "the connection was dropped";
  EXPECT_EQ((*answer)->status, 200) << (*answer)->body;
  const Json state = Json::parse((*answer)->body);
  ASSERT_EQ(state["forms"].size(), 1u);
  EXPECT_EQ(state["forms"][0]["visible"], false) << "the state after the handler";
}

// The reader signals the two stages through promises, so the caption is changed only after the
// client holds the opening state. A change made earlier could already be part of that state, and
// no change event would follow.
TEST_F(WebDoorTest, TheStreamStartsWithTheWholeStateAndFollowsChanges) {
  std::string received;
  std::promise<void> first_event;
  std::promise<void> two_events;
  std::thread reader([&] {
    httplib::Client client("127.0.0.1", door_->Port());
    int events = 0;
    // Called for each piece that arrives, however the events are split, so the searches go over
    // all the text received so far.
    client.Get("/api/stream", [&](const char* data, size_t length) {
      received.append(data, length);
      const bool whole = received.find("event: forms") != std::string::npos;
      const bool changes = received.find("event: changes") != std::string::npos;
      // A change event counts only once the whole state is there, so the stages go 0, 1, 2.
      const int n = whole ? (changes ? 2 : 1) : 0;
      // The callback goes on being called after a stage is reached, and a promise throws if it is
      // set twice; events keeps each set_value to one call. When one piece brings both events,
      // both blocks run.
      if (n >= 1 && events < 1) {
        events = 1;
        first_event.set_value();
        loop_.PostFromAnyThread([] {});
      }
      if (n >= 2 && events < 2) {
        events = 2;
        two_events.set_value();
        return false;  // the client goes away mid-stream
      }
      return true;
    });
    // Wakes the loop when the request is over, also when it ended without the events hoped for.
    loop_.PostFromAnyThread([] {});
  });
  // The loop wakes now and then, so a deadline is seen even when nothing
  // arrives.
  const platform::EventLoop::TimerId wake = loop_.SetTimer(50, [] {});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // True when the signal came or when the 20 s are over, so the loops below end either way. That
  // is why the second future is checked again after the join.
  auto ready = [&](std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
           std::chrono::steady_clock::now() > until;
  };
  // Once the client holds the first state, a change makes the second.
  auto first = first_event.get_future();
  loop_.RunUntil([&] { return ready(first); });
  // Changed from outside any handler; the empty task after it gives the loop a turn.
  frm_.Etiqueta.SetCaption("cambiada");
  loop_.Post([] {});
  auto done = two_events.get_future();
  loop_.RunUntil([&] { return ready(done); });
  loop_.KillTimer(wake);
  // The reader's thread writes to received, so the text is examined only after it has ended.
  reader.join();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready) << received;
  // The whole state, then what changed since it: the label's caption only.
  const size_t whole = received.find("event: forms\ndata: ");
  const size_t changes = received.find("event: changes\ndata: ");
  ASSERT_LT(whole, changes) << received;
  // Takes the position of an event line and parses the data line after it. 6 is the length of
  // "data: ", and the JSON must stand on one line, as the text is cut at the next line end.
  const auto data = [&](size_t at) {
    const size_t from = received.find("data: ", at) + 6;
    return Json::parse(received.substr(from, received.find('\n', from) - from));
  };
  const Json opening = data(whole);
  const Json next = data(changes);
  // The change set names the version it builds on, so a client can tell that it follows the state
  // it holds.
  EXPECT_EQ(next["since"], opening["version"]);
  EXPECT_EQ(next["version"], opening["version"].get<long long>() + 1);
  // The index is null because Etiqueta is not part of a control array. An exact comparison, so any
  // other control or property in the set would fail it.
  EXPECT_EQ(next["changes"], Json::parse(R"([{"changed": [{"name": "frmWeb", "changed": [
      {"name": "Etiqueta", "index": null, "set": {"caption": "cambiada"}}]}]}])"));
  // The vanished client stops nothing.
  httplib::Result r =
      Post(R"([{"form": "frmWeb", "control": "Teclas", "index": 0, "event": "click"}])");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

// model plays the client's copy: it starts as the whole state and afterwards changes only through
// AplicaCambios. Comparing it with a fresh whole state shows that the change sets lose nothing.
TEST_F(WebDoorTest, AClientNamingItsVersionIsAnsweredWhatChanged) {
  const auto get = [&](const std::string& path) {
    httplib::Result r = Get(path);
    EXPECT_TRUE(r && r->status == 200);
    return r ? Json::parse(r->body) : Json();
  };
  Json model = get("/api/forms");
  const long long start = model["version"];
  const std::string click =
      R"([{"form": "frmWeb", "control": "Teclas", "index": 1, "event": "click"}])";
  // Clicks Teclas(1) while naming the version held, so the answer can be the changes since then
  // instead of the whole state.
  const auto post = [&](long long since) {
    httplib::Result r = Ask([&](httplib::Client& c) {
      return c.Post(("/api/events?desde=" + std::to_string(since)).c_str(), click,
                    "application/json");
    });
    EXPECT_TRUE(r && r->status == 200);
    return r ? Json::parse(r->body) : Json();
  };
  // The changes since the version held: the label the key wrote.
  Json answer = post(start);
  EXPECT_EQ(answer["since"], start);
  EXPECT_EQ(answer["version"], start + 1);
  ASSERT_FALSE(answer.contains("forms"));
  for (const Json& step : answer["changes"]) AplicaCambios(model["forms"], step);
  Json whole = get("/api/forms");
  EXPECT_EQ(model["forms"], whole["forms"]);
  // Nothing new: no change.
  EXPECT_EQ(get("/api/forms?desde=" + std::to_string(start + 1)),
            (Json{{"version", start + 1}, {"since", start + 1}, {"changes", Json::array()}}));
  // Several versions behind: their change sets in turn.
  for (int i = 0; i < 3; ++i) {
    // The request after each text makes the door take note of it before the next one is set. So
    // each text becomes a version of its own, and three change sets are expected below.
    frm_.Caja.SetText("texto " + std::to_string(i));
    get("/api/forms");
  }
  answer = get("/api/forms?desde=" + std::to_string(start + 1));
  EXPECT_EQ(answer["changes"].size(), 3u);
  for (const Json& step : answer["changes"]) AplicaCambios(model["forms"], step);
  EXPECT_EQ(model["forms"], get("/api/forms")["forms"]);
  // A version unknown here, none, or one whose changes are no longer kept:
  // the whole state.
  const long long now = start + 4;
  // The click made version start + 1 and the three texts start + 2 to start + 4, which is now. The
  // values tried are one still to come, zero, something that is no number, and the version before
  // the first one seen here.
  for (const std::string& desde :
       {std::to_string(now + 10), std::string("0"), std::string("x"), std::to_string(start - 1)}) {
    SCOPED_TRACE(desde);
    answer = get("/api/forms?desde=" + desde);
    EXPECT_EQ(answer["version"], now);
    EXPECT_TRUE(answer.contains("forms"));
  }
  // What is kept is never more than the whole state: long texts push the
  // old change sets out.
  for (int i = 0; i < 4; ++i) {
    // Four texts of 8000 characters make versions now + 1 to now + 4, each change set carrying a
    // long text of its own.
    frm_.Caja.SetText(std::string(8000, static_cast<char>('a' + i)));
    get("/api/forms");
  }
  // An answer with the whole state has no "changes", and indexing a missing key gives null. From
  // now + 3 just the last change set is needed, and that one is still kept.
  EXPECT_TRUE(get("/api/forms?desde=" + std::to_string(now))["changes"].is_null());
  EXPECT_EQ(get("/api/forms?desde=" + std::to_string(now + 3))["changes"].size(), 1u);
}

// A client opens the stream and never reads it, while ordinary requests must go on being answered
// at their usual pace.
TEST_F(WebDoorTest, AStreamClientThatNeverReadsHoldsNothing) {
  // A large state, so that the stream fills the socket of a client that
  // reads nothing.
  for (int i = 0; i < 2000; ++i) frm_.Lista.AddItem(std::string(100, 'x') + std::to_string(i));
  // A plain socket, because an HTTP client library would read the answer by itself and keep the
  // connection from filling. The list alone holds about 207 KB of text.
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(door_->Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  const std::string request = "GET /api/stream HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_EQ(send(sock, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    httplib::Result r =
        Post(R"([{"form": "frmWeb", "control": "Teclas", "index": 1, "event": "click"}])");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Each round changes the list as well, so there is always something new for the stream that is
    // not being read.
    frm_.Lista.AddItem("otra " + std::to_string(i));
  }
  // All thirty rounds together must take less than the 20 s read timeout of a single Ask, so one
  // request held up by the silent client is enough to fail.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // One entry for each click: none was lost or run twice.
  EXPECT_EQ(frm_.log.size(), 30u);
  close(sock);
}

}  // namespace
}  // namespace platform
