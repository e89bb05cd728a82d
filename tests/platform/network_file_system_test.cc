#include "platform/network_file_system.h"

#include <gtest/gtest.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A statfs that reports a file system of that type for every path, and
// keeps the path it was asked about.
struct StatFsDeTipo {
  int64_t tipo;
  std::string* preguntado;
  int operator()(const char* path, struct statfs* out) const {
    *preguntado = path;
    out->f_type = static_cast<decltype(out->f_type)>(tipo);
    return 0;
  }
};

TEST(NetworkFileSystemTest, TheTypeStatfsReportsNamesTheNetworkFileSystems) {
  struct Caso {
    int64_t tipo;
    std::optional<std::string> nombre;
  };
  const Caso casos[] = {
      {0x6969, "nfs"},
      {0x517B, "smb"},
      {0xFF534D42, "cifs"},
      {0xFE534D42, "smb2"},
      {0x65735546, "fuse"},
      {0x00C36400, "ceph"},
      {0x01021997, "9p"},
      {0x6B414653, "afs"},
      // A 32-bit word gives the magic numbers with the top bit set negative.
      {static_cast<int32_t>(0xFF534D42), "cifs"},
      {static_cast<int32_t>(0xFE534D42), "smb2"},
      // Local file systems.
      {0xEF53, std::nullopt},      // ext2/3/4
      {0x01021994, std::nullopt},  // tmpfs
      {0x58465342, std::nullopt},  // xfs
      {0x9123683E, std::nullopt},  // btrfs
      {0x794C7630, std::nullopt},  // overlay
      {0x00000000, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    std::string preguntado;
    EXPECT_EQ(platform::NetworkFileSystem("/srv/caja/servidor", StatFsDeTipo{c.tipo, &preguntado}),
              c.nombre);
    EXPECT_EQ(preguntado, "/srv/caja/servidor");
  }
}

TEST(NetworkFileSystemTest, AStatfsThatFailsNamesNone) {
  const auto falla = [](const char*, struct statfs*) {
    errno = ENOENT;
    return -1;
  };
  EXPECT_EQ(platform::NetworkFileSystem("/no/esta", falla), std::nullopt);
}

TEST(NetworkFileSystemTest, TheSystemsStatfsFindsTheTestsTemporaryFolderLocal) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string carpeta = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  struct statfs fs {};
  ASSERT_EQ(statfs(carpeta.c_str(), &fs), 0);
  EXPECT_EQ(platform::NetworkFileSystem(carpeta), std::nullopt) << std::hex << fs.f_type;
  EXPECT_EQ(platform::NetworkFileSystem("/no/esta/la/carpeta"), std::nullopt);
}

}  // namespace
