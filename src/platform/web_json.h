#ifndef ZOV_PLATFORM_WEB_JSON_H_
#define ZOV_PLATFORM_WEB_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The JSON texts the web door writes itself, on one line, piece by piece
// into a text it keeps, as the JSON library would dump them: texts as
// UTF-8 with only quotes, backslashes and control characters escaped (a
// byte that is no UTF-8 becomes U+FFFD), whole numbers without a point.

void AppendJsonText(std::string& out, std::string_view text);
void AppendJsonInteger(std::string& out, int64_t value);
// A number that may have decimals: 8.25, and 12.0 for a whole one.
void AppendJsonDouble(std::string& out, double value);
// A whole number as an integer, any other as a double.
void AppendJsonNumber(std::string& out, double value);
inline void AppendJsonFlag(std::string& out, bool value) { out += value ? "true" : "false"; }

// The items of a flat JSON array (numbers, texts, true, false, null), as
// the texts written; an array holding arrays or objects is not flat.
std::vector<std::string_view> JsonArrayItems(std::string_view array);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_JSON_H_
