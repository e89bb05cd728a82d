/*
 * Drives the two steps that make events out of what a client sends. ParseWebEvents fills a vector
 * from a JSON body and answers with an error text, empty on success; SplitTyping then rewrites
 * such a vector in place, putting several shorter key events where one long one stood. Both tests
 * judge the vector left behind.
 */
#include "platform/web_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::string> Texts(const std::vector<WebEvent>& events) {
  std::vector<std::string> texts;
  for (const WebEvent& e : events) texts.push_back(e.control + ":" + e.text);
  return texts;
}

TEST(SplitTypingTest, LongTypingIsCutByCharactersAndTheRestStaysWhole) {
  WebEvent click;
  click.control = "Tecla";
  WebEvent keys;
  keys.kind = WebEvent::Kind::kKeys;
  keys.control = "Caja";
  struct Caso {
    std::string text;
    std::vector<std::string> parts;
  };
  const Caso casos[] = {
      {"abc", {"Caja:abc"}},
      {"abcd", {"Caja:abc", "Caja:d"}},
      // A character of two bytes is never cut.
      {"añbñcñd", {"Caja:añb", "Caja:ñcñ", "Caja:d"}},
      // A date picker's day stays whole.
      {"2026-12-17", {"Caja:2026-12-17"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.text);
    keys.text = c.text;
    // The clicks on both sides show that the pieces take the place of the event they came from,
    // and that other events pass through as they were.
    std::vector<WebEvent> events = {click, keys, click};
    SplitTyping(events, 3);
    std::vector<std::string> expected = {"Tecla:"};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    expected.push_back("Tecla:");
    EXPECT_EQ(Texts(events), expected);
  }
}

TEST(ParseWebEventsTest, TheTextTypedAtOnceIsBounded) {
  const auto body = [](size_t first, size_t second) {
    return R"([{"form": "f", "control": "c", "event": "keys", "text": ")" +
           std::string(first, 'a') + R"("}, {"form": "f", "event": "keys", "text": ")" +
           std::string(second, 'b') + R"("}])";
  };
  std::vector<WebEvent> events;
  // The bound is on the sum over the events: the limit less 10, plus 10, just fits, and one more
  // character is refused though neither text is too long alone.
  EXPECT_EQ(ParseWebEvents(body(kMaxTypedCharacters - 10, 10), events), "");
  EXPECT_EQ(events.size(), 2u);
  EXPECT_NE(ParseWebEvents(body(kMaxTypedCharacters - 10, 11), events).find("characters typed"),
            std::string::npos);
  // The call before had left two events here, so a refused body must also clear old ones.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform
