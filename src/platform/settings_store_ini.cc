/*
 * Keeps settings in an INI file that is treated as a list of text lines. Reading scans the lines
 * for a matching header and then a matching key; saving reads the file again, changes or inserts
 * one line and replaces the file by renaming a finished temporary one over it. While reads are
 * held, the lines of the first read are kept in memory and serve later reads, and a successful
 * save refreshes them. The object has no lock of its own around that shared state.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings_store.h"

#include "platform/ascii_text.h"
#include "platform/durable_file.h"
#include "platform/error.h"

namespace platform {
namespace {

// Bytes outside A to Z are compared as they are, so accented letters in UTF-8 match only in the
// same case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
  }
  return true;
}

// What one line of the file is, in terms of the sections and keys it holds.
struct ParsedLine {
  // The three views point into the line given to Parse, so they are valid only while that string
  // lives unchanged.
  bool is_header = false;
  std::string_view section;  // The header's name.
  bool is_key = false;
  std::string_view key;
  std::string_view value;
};

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  std::string_view t = TrimBlanksAndTabs(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return parsed;
  if (t.front() == '[') {
    // A "[" line without "]" is neither header nor key, so it does not end the section it stands
    // in.
    size_t close = t.find(']');
    if (close != std::string_view::npos) {
      parsed.is_header = true;
      parsed.section = TrimBlanksAndTabs(t.substr(1, close - 1));
    }
    return parsed;
  }
  // The untrimmed line is split, so blanks in the value survive: "size = a=b " gives the key
  // "size" and the value " a=b ".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return parsed;
  parsed.is_key = true;
  parsed.key = TrimBlanksAndTabs(line.substr(0, eq));
  parsed.value = line.substr(eq + 1);
  return parsed;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Reads the file's lines without their line ends. A missing file gives no
// lines; any other failure leaves *error set to errno.
std::vector<std::string> ReadLines(const std::string& path, int* error) {
  *error = 0;
  std::vector<std::string> lines;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal state before the first save, so it is not reported as an error.
    if (errno != ENOENT) *error = errno;
    return lines;
  }
  std::string content;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      ::close(fd);
      return {};
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // A UTF-8 byte order mark would otherwise sit before the first "[" and hide that header.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  size_t start = 0;
  // A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::string path) : path_(std::move(path)) {}

  std::optional<std::string> Get(const std::string& application, const std::string& section,
                                 const std::string& key) override {
    // Outside a held scope the store keeps nothing: another process's change
    // is seen at the next read.
    std::vector<std::string> read;
    if (!held_) {
      int error = 0;
      read = ReadLines(path_, &error);
      // The lines are kept only under a hold; otherwise they last for this call and the next Get
      // reads the file again.
      if (holds_ > 0) held_ = std::move(read);
    }
    const std::vector<std::string>& lines = held_ ? *held_ : read;
    const std::string wanted = application + "\\" + section;
    bool inside = false;
    for (const std::string& line : lines) {
      ParsedLine parsed = Parse(line);
      if (parsed.is_header) {
        // The scan goes on past the section's end, so a key in a later section of the same name is
        // still found. The first match wins, and Save changes that same line.
        inside = EqualsIgnoringAsciiCase(parsed.section, wanted);
      } else if (inside && parsed.is_key && EqualsIgnoringAsciiCase(parsed.key, key)) {
        return std::string(parsed.value);
      }
    }
    return std::nullopt;
  }

  void Save(const std::string& application, const std::string& section, const std::string& key,
            const std::string& value) override {
    const std::string wanted = application + "\\" + section;
    auto has_break = [](const std::string& s) { return s.find_first_of("\r\n") != s.npos; };
    // These would not read back as written: a line break splits the line, "]" ends the header
    // early, "=" cuts the key short, and Parse trims blanks around a key.
    if (TrimBlanksAndTabs(key).empty() || has_break(wanted) || has_break(key) || has_break(value) ||
        wanted.find(']') != std::string::npos || key.find('=') != std::string::npos ||
        TrimBlanksAndTabs(key) != key) {
      throw Error(kInvalidProcedureCall,
                  "Invalid setting name or value for " + wanted + "\\" + key);
    }
    int error = 0;
    // Reads the file even when lines are held, so that changes another process made since then are
    // not written over with old ones.
    std::vector<std::string> lines = ReadLines(path_, &error);
    // Going on without the lines would replace the whole file with just this setting.
    if (error != 0) {
      throw Error(kEFail, "Cannot read the settings file " + path_ + ": " + ErrnoText(error));
    }

    // The first line holding the key in a matching section, else the line
    // after the last entry of the first matching section.
    std::optional<size_t> key_line, section_end;
    bool inside = false, left_first_section = false;
    for (size_t i = 0; i < lines.size() && !key_line; ++i) {
      ParsedLine parsed = Parse(lines[i]);
      if (parsed.is_header) {
        // Once another header follows, section_end stays in the first matching section, even if
        // the same name comes again.
        if (inside) left_first_section = true;
        inside = EqualsIgnoringAsciiCase(parsed.section, wanted);
        if (inside && !section_end) section_end = i + 1;
      } else if (inside && parsed.is_key && EqualsIgnoringAsciiCase(parsed.key, key)) {
        key_line = i;
        // Keeps the key's spelling from the file; the new text is complete before the line that
        // parsed.key points into is replaced.
        lines[i] = std::string(parsed.key) + "=" + value;
      } else if (inside && !left_first_section && !TrimBlanksAndTabs(lines[i]).empty()) {
        // Blank lines do not move the end. With "[A\S]", "x=1", "" and "[B\T]" it stays at 2, so a
        // new key goes right after "x=1".
        section_end = i + 1;
      }
    }
    if (!key_line) {
      if (section_end) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section_end), key + "=" + value);
      } else {
        if (!lines.empty() && !TrimBlanksAndTabs(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + wanted + "]");
        lines.push_back(key + "=" + value);
      }
    }
    WriteAtomically(lines);
    // Reached only if the write did not throw; after a failure the held lines stay as they were.
    if (holds_ > 0) held_ = std::move(lines);
  }

  void HoldReads() override { ++holds_; }
  void ReleaseReads() override {
    // A release without a hold is ignored, so the count cannot go below zero.
    if (holds_ > 0 && --holds_ == 0) held_.reset();
  }

 private:
  [[noreturn]] void Fail(const std::string& what, int error) const {
    throw Error(kEFail,
                "Cannot write the settings file " + path_ + " (" + what + "): " + ErrnoText(error));
  }

  void WriteAtomically(const std::vector<std::string>& lines) const {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";

    // The temporary file lies in the same folder because rename cannot replace a file across file
    // systems.
    std::string temp = path_ + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) Fail("create temporary file", errno);
    // The file keeps its mode and its group: it holds the installation's
    // secrets, and may be readable by its group only. A new one is its
    // owner's (mkstemp's mode), whatever the umask.
    struct stat st;
    const bool existed = ::stat(path_.c_str(), &st) == 0;
    mode_t mode = existed ? (st.st_mode & 07777) : 0600;
    if (existed) {
      // A group this user cannot give its files: the file is its own only.
      if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) mode &= ~static_cast<mode_t>(077);
    }
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
      ssize_t n = ::write(fd, data, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Saved first, because close and unlink may change errno.
        int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("write", e);
      }
      data += n;
      left -= static_cast<size_t>(n);
    }
    // The mode is widened only after the content is written, and the data is flushed before the
    // rename, so that the new name does not point at unwritten data after a crash.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
      int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      Fail("flush", e);
    }
    if (::close(fd) != 0) {
      int e = errno;
      ::unlink(temp.c_str());
      Fail("close", e);
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
      int e = errno;
      ::unlink(temp.c_str());
      Fail("rename", e);
    }
    // The new name on the disk before the setting counts as saved.
    const size_t slash = path_.rfind('/');
    // "conf/app.ini" gives "conf/"; a path without a slash lies in the current folder.
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    try {
      SyncFolder(folder);
    } catch (const Error& e) {
      throw Error(kEFail, "Cannot write the settings file " + path_ + ": " + e.description());
    }
  }

  const std::string path_;
  int holds_ = 0;
  // The lines read first while reads are held.
  std::optional<std::vector<std::string>> held_;
};

}  // namespace

std::unique_ptr<SettingsStore> NewIniSettingsStore(const std::string& file_path) {
  return std::make_unique<IniSettingsStore>(file_path);
}

}  // namespace platform
