#ifndef ZOV_PLATFORM_DATABASE_SQLITE_CACHE_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_CACHE_H_

// A bounded map from statement texts to what a session keeps of them, for
// the SQLite back end (database_sqlite*.cc) only.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform::sqlite_internal {

// Keeps at most `capacity` values; adding one more drops the one used
// least recently. Values are shared, so one dropped while a caller still
// holds it lives until that caller lets it go.
template <class Value>
class TextCache {
 public:
  explicit TextCache(size_t capacity) : capacity_(capacity) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The value kept for the text, now the most recently used; null if none.
  std::shared_ptr<Value> Find(std::string_view text) {
    auto found = index_.find(text);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->second;
  }

  // Keeps the value for the text, replacing any kept before.
  void Insert(const std::string& text, std::shared_ptr<Value> value) {
    if (auto found = index_.find(text); found != index_.end()) {
      auto entry = found->second;
      index_.erase(found);
      order_.erase(entry);
    }
    order_.emplace_front(text, std::move(value));
    index_.emplace(order_.front().first, order_.begin());
    while (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

  void Clear() {
    index_.clear();
    order_.clear();
  }

  size_t size() const { return order_.size(); }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<Value>>;

  size_t capacity_;
  // Most recently used first; the index's keys view the texts held here.
  std::list<Entry> order_;
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform::sqlite_internal

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_CACHE_H_
