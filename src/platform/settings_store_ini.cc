#include "platform/settings_store.h"

// Being filled in.
namespace platform {
namespace {
class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> Get(const std::string&, const std::string&,
                                 const std::string&) override {
    return std::nullopt;
  }
  void Save(const std::string&, const std::string&, const std::string&,
            const std::string&) override {}

 private:
  std::string path_;
};
}  // namespace
std::unique_ptr<SettingsStore> NewIniSettingsStore(const std::string& file_path) {
  return std::make_unique<IniSettingsStore>(file_path);
}
}  // namespace platform
