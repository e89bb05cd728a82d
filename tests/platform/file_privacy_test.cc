#include "platform/file_privacy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "comun/modos_fichero.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The database and its copies under the one rule, whatever mode they had:
// the owner's, and the installation's group's when one is named; the group
// writes the database and only reads a copy.
TEST(FilePrivacyTest, TheDatabaseAndItsCopiesAreTheOwnersAndTheGroupsOnly) {
  const UmaskPrueba umask(022);
  const GrupoPrueba group = GrupoParaFicheros();
  const struct {
    const char* name;
    bool copy;
    std::string group;
    mode_t mode;
    gid_t gid;
  } cases[] = {
      {"database, owner only", false, "", 0600, getegid()},
      {"database, with the group", false, group.nombre, 0660, group.gid},
      {"copy, owner only", true, "", 0600, getegid()},
      {"copy, with the group", true, group.nombre, 0640, group.gid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = folder.File("ZUPBASE.sqlite", "las claves");
    fs::permissions(file, fs::perms(0666));
    EXPECT_EQ(c.copy ? KeepCopyPrivate(file, c.group) : KeepPrivate(file, c.group), "");
    EXPECT_EQ(ModoFichero(file), c.mode) << std::oct << ModoFichero(file);
    EXPECT_EQ(GrupoDeFichero(file), c.gid);
  }
}

TEST(FilePrivacyTest, ACopyTheRuleCannotReachKeepsItsModeAndSaysWhy) {
  TempFolder folder;
  const std::string copy = folder.File("copia.Bak", "las claves");
  fs::permissions(copy, fs::perms(0600));
  EXPECT_EQ(KeepCopyPrivate(copy, "no_hay_tal_grupo"), "no group named no_hay_tal_grupo");
  EXPECT_EQ(ModoFichero(copy), 0600u);
  // A link is not followed, a missing copy is no copy.
  fs::create_symlink(copy, folder.At("enlace.Bak"));
  EXPECT_NE(KeepCopyPrivate(folder.At("enlace.Bak"), ""), "");
  EXPECT_NE(KeepCopyPrivate(folder.At("no_hay.Bak"), ""), "");
}

// A copy's file is made its owner's under any umask, and never over a file
// or a link already there.
TEST(FilePrivacyTest, APrivateFileIsNewAndTheOwnersWhateverTheUmask) {
  const UmaskPrueba umask(0);
  TempFolder folder;
  const int fd = CreatePrivateFile(folder.At("copia.Bak"));
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(ModoFichero(folder.At("copia.Bak")), 0600u)
      << std::oct << ModoFichero(folder.At("copia.Bak"));
  EXPECT_LT(CreatePrivateFile(folder.At("copia.Bak")), 0);
  fs::create_symlink(folder.At("otra.Bak"), folder.At("enlace.Bak"));
  EXPECT_LT(CreatePrivateFile(folder.At("enlace.Bak")), 0);
  EXPECT_FALSE(fs::exists(folder.At("otra.Bak")));
}

}  // namespace
}  // namespace platform
