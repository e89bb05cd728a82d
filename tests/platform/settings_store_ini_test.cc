/*
 * Checks the INI settings store both through its own calls and through the exact text it leaves on
 * disk. Each test gets a store over a path in its own temporary folder, where no file exists at
 * first. Some tests write that file directly, to stand for a user's edits or another process, and
 * then see what Get and Save make of it. Others cover read scopes, file permissions, refused names
 * and failed writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/modos_fichero.h"
#include "platform/durable_file.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "temp_folder.h"

namespace platform {
namespace {

constexpr char kApp[] = "ZupRestaurantes";
constexpr char kSection[] = "ValoresDefecto";

class IniSettingsStoreTest : public ::testing::Test {
 protected:
  std::string Content() const { return TempFolder::Read(path_); }
  // The names in the folder other than the store, left behind by a write.
  int StrayFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.path() != path_) ++count;
    }
    return count;
  }

  // The order matters: path_ is built from folder_ and store_ from path_, and on destruction the
  // store goes before its folder.
  TempFolder folder_;
  std::string path_ = folder_.At("ZupRestaurantes.ini");
  std::unique_ptr<SettingsStore> store_ = NewIniSettingsStore(path_);
};

// A missing file is no error: Get says nullopt, GetSetting gives the caller's default, and reading
// does not create the file.
TEST_F(IniSettingsStoreTest, MissingFileReadsAsEmpty) {
  EXPECT_EQ(store_->Get(kApp, kSection, "UltimaActualizacion"), std::nullopt);
  EXPECT_EQ(store_->GetSetting(kApp, kSection, "UltimaActualizacion", "0"), "0");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// Application and section are joined with a backslash in one header. All three names are looked up
// without regard to case, while the file keeps the spelling it was saved with.
TEST_F(IniSettingsStoreTest, SaveWritesHeaderAndKeyAndReadsBackIgnoringCase) {
  store_->Save(kApp, kSection, "UltimaActualizacion", "27");
  EXPECT_EQ(Content(), "[ZupRestaurantes\\ValoresDefecto]\nUltimaActualizacion=27\n");
  EXPECT_EQ(store_->Get("zuprestaurantes", "VALORESDEFECTO", "ultimaactualizacion"), "27");
  EXPECT_EQ(StrayFiles(), 0);
}

// Only the first equals sign separates key from value, so later ones, quotes and the outer spaces
// all survive. An empty value is kept apart from a missing one: "" and not nullopt.
TEST_F(IniSettingsStoreTest, ValuesComeBackExactlyAfterTheFirstEquals) {
  const std::string value = " C:\\Program Files\\x.exe\" a=b ñ ";
  store_->Save(kApp, kSection, "TARJETA_RUTA", value);
  EXPECT_EQ(store_->Get(kApp, kSection, "TARJETA_RUTA"), value);
  store_->Save(kApp, kSection, "Vacio", "");
  EXPECT_EQ(store_->Get(kApp, kSection, "Vacio"), "");
}

TEST_F(IniSettingsStoreTest, SaveKeepsEverythingElseAndReplacesInPlace) {
  folder_.File("ZupRestaurantes.ini",
               "; ajustes\n"
               "[Otra\\Cosa]\n"
               "Clave=1\n"
               "\n"
               "[ZupRestaurantes\\ValoresDefecto]\n"
               "UltimaCompactacion=01/12/2026\n"
               "  CAJON1 = x\n"
               "\n"
               "[ZupRestaurantes\\Otra]\n"
               "CAJON1=otra\n");
  // Finds "  CAJON1 = x" despite case and spaces, and rewrites that line in place as "CAJON1=y",
  // with the file's spelling of the key. The CAJON1 of the other section must stay as it is.
  store_->Save(kApp, kSection, "cajon1", "y");
  // A new key goes after the section's last key and before the blank line, not at the end of the
  // file.
  store_->Save(kApp, kSection, "Nueva", "n");
  EXPECT_EQ(Content(),
            "; ajustes\n"
            "[Otra\\Cosa]\n"
            "Clave=1\n"
            "\n"
            "[ZupRestaurantes\\ValoresDefecto]\n"
            "UltimaCompactacion=01/12/2026\n"
            "CAJON1=y\n"
            "Nueva=n\n"
            "\n"
            "[ZupRestaurantes\\Otra]\n"
            "CAJON1=otra\n");
  EXPECT_EQ(store_->Get(kApp, "Otra", "CAJON1"), "otra");
}

TEST_F(IniSettingsStoreTest, GetSeesWhatAnotherProcessWrote) {
  store_->Save(kApp, kSection, "A", "1");
  // The byte order mark and the CR LF endings must not become part of the section name or the
  // value. The store has already saved once, so this also shows that it does not answer from
  // memory.
  folder_.File("ZupRestaurantes.ini", "\xEF\xBB\xBF[ZupRestaurantes\\ValoresDefecto]\r\nA=2\r\n");
  EXPECT_EQ(store_->Get(kApp, kSection, "A"), "2");
}

// Within a held scope the file is read once: another process's change is
// seen after the last scope ends, the store's own Save at once.
TEST_F(IniSettingsStoreTest, AHeldScopeReadsTheFileOnce) {
  const auto otro = [this](const char* valor) {
    folder_.File("ZupRestaurantes.ini",
                 std::string("[ZupRestaurantes\\ValoresDefecto]\nA=") + valor + "\n");
  };
  otro("1");
  {
    SettingsReadScope fuera(*store_);
    EXPECT_EQ(store_->Get(kApp, kSection, "A"), "1");
    otro("2");
    {
      SettingsReadScope dentro(*store_);
      // The inner scope joins the hold of the outer one, so it does not read the "2" written in
      // between; its end does not release the hold either.
      EXPECT_EQ(store_->Get(kApp, kSection, "A"), "1");
    }
    EXPECT_EQ(store_->Get(kApp, kSection, "A"), "1");
    store_->Save(kApp, kSection, "B", "3");
    EXPECT_EQ(store_->Get(kApp, kSection, "B"), "3");
    otro("4");
    // Save worked from the file as it stood, with A=2, and its result became what the scope sees.
    // The "4" written afterwards stays hidden until the scope ends.
    EXPECT_EQ(store_->Get(kApp, kSection, "A"), "2");
  }
  EXPECT_EQ(store_->Get(kApp, kSection, "A"), "4");
  // The other writer replaced the whole file, so B went with it.
  EXPECT_EQ(store_->Get(kApp, kSection, "B"), std::nullopt);
}

// The file holds the installation's secrets: a save keeps who may read it
// (its mode and its group, whatever the umask) and returns once the new
// file's name is on the disk.
TEST_F(IniSettingsStoreTest, ASaveKeepsTheFilesModeAndGroupAndSyncsItsFolder) {
  const UmaskPrueba umask(022);
  const GrupoPrueba group = GrupoParaFicheros();
  folder_.File("ZupRestaurantes.ini", "[ZupRestaurantes\\Instalacion]\nClaveWeb=secreta\n");
  // A uid of -1 leaves the owner alone and changes only the group.
  ASSERT_EQ(::chown(path_.c_str(), static_cast<uid_t>(-1), group.gid), 0);
  std::filesystem::permissions(path_, std::filesystem::perms(0640));
  // Declared before stop_watching, so it is destroyed after the watcher, which holds it by
  // reference, has been removed.
  std::vector<std::string> folders;
  // Nobody watches once the test ends, however it ends.
  struct StopWatching {
    ~StopWatching() { WatchFileSteps(nullptr); }
  } stop_watching;
  WatchFileSteps([&](FileStep step, const std::string& path) {
    if (step == FileStep::kSyncFolder) folders.push_back(path);
  });
  store_->Save(kApp, "Instalacion", "ClaveWeb", "otra-secreta");
  EXPECT_EQ(ModoFichero(path_), 0640u) << std::oct << ModoFichero(path_);
  EXPECT_EQ(GrupoDeFichero(path_), group.gid);
  // One save syncs one folder. The paths are compared by what they point to, since their spelling
  // may differ.
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(folders[0], folder_.path())) << folders[0];
  EXPECT_EQ(StrayFiles(), 0);
  // A new file is its owner's.
  std::filesystem::remove(path_);
  store_->Save(kApp, "Instalacion", "ClaveWeb", "secreta");
  // With no earlier file to take a mode from, the new one is readable and writable by its owner
  // only.
  EXPECT_EQ(ModoFichero(path_), 0600u) << std::oct << ModoFichero(path_);
}

TEST_F(IniSettingsStoreTest, NamesAndValuesTheFileCannotHoldAreRefused) {
  store_->Save(kApp, kSection, "A", "1");
  const std::string before = Content();
  // Each case would change the file's structure or not read back as given: an equals sign moves
  // the split, a line break starts a new line, a bracket ends the header early, and spaces before
  // a key are ignored on reading.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {kSection, "", "v"}, {kSection, "a=b", "v"}, {kSection, "k", "dos\nlineas"},
      {"sec]x", "k", "v"}, {"sec\r", "k", "v"},    {kSection, " k", "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    try {
      store_->Save(kApp, c.section, c.key, c.value);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "Save accepted it";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kInvalidProcedureCall);
    }
  }
  // A refused save leaves the file exactly as it was.
  EXPECT_EQ(Content(), before);
}

TEST_F(IniSettingsStoreTest, WriteFailureRaisesEFailNamingTheFile) {
  // The folder does not exist and the store does not create it. Making the store succeeds all the
  // same; the error comes at Save and names the full path.
  const std::string missing = folder_.At("no_existe/ZupRestaurantes.ini");
  auto store = NewIniSettingsStore(missing);
  try {
    store->Save(kApp, kSection, "A", "1");
    FAIL() << "Save succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kEFail);
    EXPECT_NE(e.description().find(missing), std::string::npos) << e.description();
  }
}

TEST_F(IniSettingsStoreTest, AStoreThatCannotBeReadIsNotOverwritten) {
  folder_.Folder("ZupRestaurantes.ini/dentro");  // A folder where the file should be.
  // Reading treats the unreadable store as empty, but Save must not: writing from that view would
  // replace what is there.
  EXPECT_EQ(store_->Get(kApp, kSection, "A"), std::nullopt);
  EXPECT_THROW(store_->Save(kApp, kSection, "A", "1"), Error);
  EXPECT_TRUE(std::filesystem::exists(folder_.At("ZupRestaurantes.ini/dentro")));
  EXPECT_EQ(StrayFiles(), 0);
}

}  // namespace
}  // namespace platform
