#include "platform/network_file_system.h"

#include <cstdint>
#include <iterator>

namespace platform {

namespace {

struct TipoEnRed {
  uint32_t magic;
  const char* name;
};

// The types of <linux/magic.h> and of the file systems' own sources.
constexpr TipoEnRed kTiposEnRed[] = {
    {0x00006969, "nfs"},      {0x0000517B, "smb"},  {0xFF534D42, "cifs"},  {0xFE534D42, "smb2"},
    {0x65735546, "fuse"},     {0x0000564C, "ncp"},  {0x73757245, "coda"},  {0x5346414F, "afs"},
    {0x6B414653, "afs"},      {0x00C36400, "ceph"}, {0x01021997, "9p"},    {0x0BD00BD0, "lustre"},
    {0x19830326, "orangefs"}, {0x47504653, "gpfs"}, {0x7461636F, "ocfs2"}, {0x01161970, "gfs2"},
};

}  // namespace

std::optional<std::string> NetworkFileSystem(const std::string& path,
                                             const StatFsCall& statfs_call) {
  struct statfs fs {};
  const int rc = statfs_call ? statfs_call(path.c_str(), &fs) : statfs(path.c_str(), &fs);
  if (rc != 0) return std::nullopt;
  // f_type is a signed word: a magic number with its top bit set comes
  // negative where the word has 32 bits.
  const auto tipo = static_cast<uint32_t>(fs.f_type);
  for (const TipoEnRed& t : kTiposEnRed) {
    if (t.magic == tipo) return std::string(t.name);
  }
  return std::nullopt;
}

}  // namespace platform
