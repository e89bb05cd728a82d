#include "platform/system_services.h"

// Being filled in.
namespace platform {
namespace {
class LinuxSystemServices final : public SystemServices {
 public:
  explicit LinuxSystemServices(bool real) : real_(real) {}
  std::string ComputerName() override { return ""; }
  bool EndSession(SessionEnd kind, bool force) override {
    requests_.push_back({kind, force});
    return real_ && false;
  }

 private:
  bool real_;
};
}  // namespace
std::unique_ptr<SystemServices> NewLinuxSystemServices(bool real_session_end) {
  return std::make_unique<LinuxSystemServices>(real_session_end);
}
}  // namespace platform
