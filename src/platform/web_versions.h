#ifndef ZOV_PLATFORM_WEB_VERSIONS_H_
#define ZOV_PLATFORM_WEB_VERSIONS_H_

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace platform {

// The versions of the state a web door published, and the change sets that
// led to the last ones, for the clients that name the version they hold.
// It keeps at most kKept change sets, and never more text than the limit
// each publication gives (the whole state's length: past it, the whole
// state costs less than the changes). Not guarded: the door holds its lock.
class WebVersions {
 public:
  static constexpr size_t kKept = 256;

  // Versions count on from `first` (> 0), so one a client kept from
  // another door is unknown here.
  explicit WebVersions(long long first = 1) : first_(first) {}

  // The version published last; 0 before the first.
  long long Current() const { return current_; }
  // A new version; `changes` is the change set from the one before (the
  // first publication keeps none).
  void Publish(std::string changes, size_t limit);
  // {"version": current, "since": since, "changes": [change sets in turn]};
  // "" when since is no version here or the change sets kept do not reach
  // back to it.
  std::string ChangesSince(long long since) const;

 private:
  long long first_;
  long long current_ = 0;
  // Each change set with the version it leads to, oldest first.
  std::deque<std::pair<long long, std::string>> kept_;
  size_t bytes_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_VERSIONS_H_
