#include "platform/web_versions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

using Json = nlohmann::json;

// The change sets named "s<version>", one per version from 41.
WebVersions Published(int changes, size_t limit = 1000) {
  WebVersions v(40);
  v.Publish("", limit);
  for (int i = 41; i < 41 + changes; ++i) v.Publish("\"s" + std::to_string(i) + "\"", limit);
  return v;
}

TEST(WebVersionsTest, AVersionKeptIsAnsweredTheChangeSetsSinceInTurn) {
  EXPECT_EQ(WebVersions(7).Current(), 0) << "nothing published";
  const WebVersions v = Published(3);
  EXPECT_EQ(v.Current(), 43);
  struct Caso {
    long long since;
    std::string expected;
  };
  for (const Caso& c : {
           Caso{43, R"({"version":43,"since":43,"changes":[]})"},
           Caso{42, R"({"version":43,"since":42,"changes":["s43"]})"},
           Caso{40, R"({"version":43,"since":40,"changes":["s41","s42","s43"]})"},
           // Before the first, after the last, none: unknown here.
           Caso{39, ""},
           Caso{44, ""},
           Caso{0, ""},
           Caso{-3, ""},
       }) {
    SCOPED_TRACE(c.since);
    EXPECT_EQ(v.ChangesSince(c.since), c.expected);
    if (!c.expected.empty()) {
      EXPECT_TRUE(Json::accept(c.expected));
    }
  }
}

TEST(WebVersionsTest, OnlyTheLastChangeSetsAreKept) {
  // Each change set is 5 bytes: a limit of 12 keeps two.
  WebVersions small = Published(5, 12);
  EXPECT_EQ(small.ChangesSince(43), R"({"version":45,"since":43,"changes":["s44","s45"]})");
  EXPECT_EQ(small.ChangesSince(42), "") << "too old: the whole state";
  // Never more than kKept versions, whatever the room.
  WebVersions many = Published(static_cast<int>(WebVersions::kKept) + 10, 1 << 30);
  const long long last = many.Current();
  EXPECT_NE(many.ChangesSince(last - static_cast<long long>(WebVersions::kKept)), "");
  EXPECT_EQ(many.ChangesSince(last - static_cast<long long>(WebVersions::kKept) - 1), "");
}

}  // namespace
}  // namespace platform
