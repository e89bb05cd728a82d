#ifndef ZOV_PLATFORM_DATABASE_CONNECTION_STRING_H_
#define ZOV_PLATFORM_DATABASE_CONNECTION_STRING_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The items of an OLE DB connection string ("Provider=...;Data Source=..."),
// read as the providers read them: items separated by ";", names compared
// with letter case ignored and blanks around them dropped, values trimmed
// and optionally quoted with ' or " (a quoted value may hold ";", a doubled
// quote stands for one). The last of two items with one name wins.
class ConnectionStringItems {
 public:
  explicit ConnectionStringItems(const std::string& connection_string);

  // The value of the item, nullopt when absent.
  std::optional<std::string> Get(const std::string& name) const;
  // The value, or "" when absent.
  std::string Value(const std::string& name) const { return Get(name).value_or(""); }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_CONNECTION_STRING_H_
