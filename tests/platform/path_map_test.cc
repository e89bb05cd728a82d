/*
 * Checks how PathMap turns Windows path texts into host paths. The fixture lays out a temporary
 * tree with a drives root, whose c and unc folders stand for a drive and for network shares, and a
 * program folder outside it. The tests pass texts to ToHost and compare strings, so the paths
 * expected need not exist on disk.
 */
#include "platform/path_map.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"

namespace platform {
namespace {

class PathMapTest : public ::testing::Test {
 protected:
  PathMapTest() : drives_(folder_.Folder("unidades")), map_(drives_) {
    folder_.File("unidades/c/Cash/Tickets.TXT");
    folder_.File("unidades/c/Cash/Ñoño.txt");
    folder_.File("unidades/unc/Server/Share/f.txt");
    folder_.File("programa/ParametrosLocales.mdb");
    // Two names that differ only in case, so the tree needs a case-sensitive file system. Asking
    // for "A.txt" matches neither exactly, and A.TXT wins because 'A' (0x41) sorts before 'a'
    // (0x61).
    folder_.File("programa/dos/a.txt");
    folder_.File("programa/dos/A.TXT");
  }

  // Built in this order: drives_ comes from folder_ and map_ from drives_, so reordering would use
  // a member before it exists.
  TempFolder folder_;
  std::string drives_;
  PathMap map_;
};

TEST_F(PathMapTest, WindowsTextsLandUnderTheDrivesRootFindingNamesInAnyCase) {
  const std::string d = drives_;
  const std::string prog = folder_.At("programa");
  struct Case {
    std::string windows;
    std::string host;
  } cases[] = {
      {"c:\\cash\\tickets.txt", d + "/c/Cash/Tickets.TXT"},
      {"C:\\CASH\\TICKETS.TXT", d + "/c/Cash/Tickets.TXT"},
      {"C:\\CASH\\nuevo.txt", d + "/c/Cash/nuevo.txt"},
      {"c:\\Nada\\Sub\\X.txt", d + "/c/Nada/Sub/X.txt"},
      {"c:\\cash\\ÑOÑO.TXT", d + "/c/Cash/Ñoño.txt"},
      {"c:\\cash\\\\tickets.txt", d + "/c/Cash/Tickets.TXT"},
      {"c:\\cash\\..\\CASH\\.\\tickets.txt", d + "/c/Cash/../Cash/./Tickets.TXT"},
      {"c:\\cash\\", d + "/c/Cash/"},
      {"c:\\", d + "/c/"},
      {"D:", d + "/d"},
      {"c:cash", d + "/c/Cash"},
      {"\\\\SERVER\\share\\F.TXT", d + "/unc/Server/Share/f.txt"},
      {"\\\\otro\\Recurso\\x.txt", d + "/unc/otro/Recurso/x.txt"},
      {prog + "\\parametroslocales.mdb", prog + "/ParametrosLocales.mdb"},
      {prog + "\\log.dat", prog + "/log.dat"},
      {prog + "/dos/a.txt", prog + "/dos/a.txt"},
      {prog + "/dos/A.txt", prog + "/dos/A.TXT"},  // Neither written exactly: byte order.
      {"/", "/"},
      {"zov_no_existe\\F.txt", "zov_no_existe/F.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    EXPECT_EQ(map_.ToHost(c.windows), c.host);
  }
}

TEST_F(PathMapTest, ATrailingSlashOnTheDrivesRootChangesNothing) {
  PathMap with_slash(drives_ + "/");
  EXPECT_EQ(with_slash.ToHost("C:\\cash\\tickets.txt"), drives_ + "/c/Cash/Tickets.TXT");
}

}  // namespace
}  // namespace platform
