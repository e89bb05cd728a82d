/*
 * Numbers each published state and joins the kept change sets into one reply for a client that
 * names its version.
 */
#include "platform/web_versions.h"

namespace platform {

void WebVersions::Publish(std::string changes, size_t limit) {
  const bool first = current_ == 0;
  current_ = first ? first_ : current_ + 1;
  if (!first) {
    bytes_ += changes.size();
    kept_.emplace_back(current_, std::move(changes));
  }
  while (!kept_.empty() && (kept_.size() > kKept || bytes_ > limit)) {
    bytes_ -= kept_.front().second.size();
    kept_.pop_front();
  }
}

std::string WebVersions::ChangesSince(long long since) const {
  if (since <= 0 || since > current_) return "";
  // The oldest set leads from the version before it: if it leads to 5, a client at 4 can be
  // served, one at 3 cannot.
  if (since < current_ && (kept_.empty() || since < kept_.front().first - 1)) return "";
  std::string out = "{\"version\":" + std::to_string(current_) +
                    ",\"since\":" + std::to_string(since) + ",\"changes\":[";
  bool first = true;
  for (const auto& [version, changes] : kept_) {
    if (version <= since) continue;
    if (!first) out += ',';
    first = false;
    out += changes;
  }
  out += "]}";
  return out;
}

}  // namespace platform
