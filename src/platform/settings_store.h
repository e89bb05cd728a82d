#ifndef ZOV_PLATFORM_SETTINGS_STORE_H_
#define ZOV_PLATFORM_SETTINGS_STORE_H_

#include <memory>
#include <optional>
#include <string>

#include "platform/error.h"

namespace platform {

// The application's settings by application, section and key, in place of
// the registry's GetSetting and SaveSetting. Values are texts; a missing key
// reads as nullopt so the caller applies its own default. Application,
// section and key are matched ignoring ASCII case, as the registry does.
// Errors writing the store are raised as Error (the caller's handler
// decides); reads never fail.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::optional<std::string> Get(const std::string& application, const std::string& section,
                                         const std::string& key) = 0;
  // Stores value under key, replacing an earlier value. Raises
  // Error(kInvalidProcedureCall) for an empty key or for a name or value
  // the store cannot hold, and Error(kEFail) when the store cannot be
  // written; the store is then unchanged.
  virtual void Save(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& value) = 0;

  // GetSetting with a default, as the system calls it.
  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& default_value = "") {
    auto v = Get(application, section, key);
    return v ? *v : default_value;
  }

  // While held (SettingsReadScope), every read is served from one reading
  // of the store, taken at the first read; a Save also updates what is
  // held. Holds nest; the last release lets the next read see the store
  // again. A store that reads cheaply may ignore both.
  virtual void HoldReads() {}
  virtual void ReleaseReads() {}
};

// Holds the store's reads for its lifetime: one piece of work that reads
// several settings reads the store once.
class SettingsReadScope {
 public:
  explicit SettingsReadScope(SettingsStore& store) : store_(store) { store_.HoldReads(); }
  ~SettingsReadScope() { store_.ReleaseReads(); }
  SettingsReadScope(const SettingsReadScope&) = delete;
  SettingsReadScope& operator=(const SettingsReadScope&) = delete;

 private:
  SettingsStore& store_;
};

// A store kept in one INI file ([application\section] headers, key=value
// lines, UTF-8). The file is read at every Get outside a SettingsReadScope
// (once in one), so another process's change is seen, and rewritten whole at every Save through a
// temporary file that is renamed over it, so a reader never sees half a file. Other sections, keys,
// comments and blank lines are kept. A missing or unreadable file reads as empty. The value is
// everything after the first "=" of its line; names and values cannot hold line breaks, and names
// no "=" or "]".
std::unique_ptr<SettingsStore> NewIniSettingsStore(const std::string& file_path);

}  // namespace platform

#endif  // ZOV_PLATFORM_SETTINGS_STORE_H_
