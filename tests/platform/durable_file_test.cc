/*
 * Checks the order in which files reach the disk: contents synced, then the final name given, then
 * the folder synced so that the name itself lasts. The fixture registers a watcher that turns the
 * reported steps into short texts in steps_, and the tests compare that list with the expected
 * one. Where a test clears steps_, it does so to leave out what came before the call being
 * checked. Others look at what remains in the folder after a refused, abandoned or interrupted
 * write.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/page_printer_file.h"
#include "platform/raw_spooler.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;

// Each step as "<step> <path relative to the test folder>", and for a
// rename what the final name holds then.
class DurableFileTest : public ::testing::Test {
 protected:
  DurableFileTest() {
    WatchFileSteps([this](FileStep step, const std::string& path) {
      const std::string relative = fs::relative(path, folder_.path()).string();
      // A temporary file is recorded by that word alone, so the expected lists don't depend on its
      // name.
      if (step == FileStep::kSyncFile) {
        steps_.push_back(std::string("sync ") +
                         (IsTemporaryName(fs::path(path).filename()) ? "temporary" : relative));
      } else if (step == FileStep::kRename) {
        // Reading the file at this moment proves that the final name already holds the complete
        // contents when the rename is reported.
        steps_.push_back("rename " + relative + " holding " + TempFolder::Read(path));
      } else {
        steps_.push_back("sync folder " + relative);
      }
    });
  }
  // The watcher captures this fixture, so it is removed before folder_ and steps_ are destroyed.
  ~DurableFileTest() override { WatchFileSteps(nullptr); }

  TempFolder folder_;
  std::vector<std::string> steps_;
};

TEST_F(DurableFileTest, BothWritersSyncTheBytesRenameThenSyncTheFolder) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> write;
    std::vector<std::string> steps;
  } cases[] = {
      {"file printer",
       [](const TempFolder& f) { SaveNumberedPdf(f.Folder("COCINA"), "%PDF uno"); },
       {"sync temporary", "rename COCINA/000001.pdf holding %PDF uno", "sync folder COCINA"}},
      {"folder queue",
       [](const TempFolder& f) {
         // The queue's folder is made beforehand.
         f.Folder("colas/T");
         auto job = NewFolderRawSpooler(f.At("colas"))->Open("T", "TICKET");
         job->Write("uno");
         job->Close();
       },
       {"sync temporary", "rename colas/T/TICKET-0001.prn holding uno", "sync folder colas/T"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the steps of the one before must go.
    steps_.clear();
    c.write(folder_);
    EXPECT_EQ(steps_, c.steps);
  }
}

TEST_F(DurableFileTest, TheSmallFilesWritersReturnOnlyOnceBytesAndNamesAreOnTheDisk) {
  const struct {
    const char* name;
    // The folder it writes lista.dat in, and what lista.dat held before.
    const char* folder;
    // Null means that the file doesn't exist yet, which is what makes the append sync the folder
    // as well.
    const char* before;
    std::function<void(const std::string& path)> write;
    std::vector<std::string> steps;
    const char* holds;
  } cases[] = {
      // A new file's name needs its folder synced; appending to one that
      // is there does not.
      {"append to a new file",
       "N",
       nullptr,
       [](const std::string& path) { AppendDurably(path, "TA1\r\n"); },
       {"sync N/lista.dat", "sync folder N"},
       "TA1\r\n"},
      {"append to a file",
       "A",
       "TA1\r\n",
       [](const std::string& path) { AppendDurably(path, "TA2\r\n"); },
       {"sync A/lista.dat"},
       "TA1\r\nTA2\r\n"},
      {"replace",
       "R",
       "viejo",
       [](const std::string& path) { ReplaceDurably(path, "nuevo"); },
       {"sync temporary", "rename R/lista.dat holding nuevo", "sync folder R"},
       "nuevo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, so the listing below shows only what its writer left
    // there.
    const std::string folder = folder_.Folder(c.folder);
    if (c.before != nullptr) folder_.File(std::string(c.folder) + "/lista.dat", c.before);
    steps_.clear();
    c.write(folder + "/lista.dat");
    EXPECT_EQ(steps_, c.steps);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    EXPECT_THAT(names, ElementsAre("lista.dat")) << "nothing left beside it";
    EXPECT_EQ(TempFolder::Read(folder + "/lista.dat"), c.holds);
  }
}

TEST_F(DurableFileTest, ADurableRenameNeverReplacesAFileAndSyncsTheFolderOnceDone) {
  const std::string folder = folder_.Folder("T");
  const std::string from = folder_.File("T/.V1.txt.preparada", "1250\r\n");
  folder_.File("T/V2.txt", "ajeno");
  // A taken name is answered with false and not an exception, and no step is reported.
  EXPECT_FALSE(RenameDurably(from, folder + "/V2.txt"));
  EXPECT_TRUE(steps_.empty());
  EXPECT_TRUE(RenameDurably(from, folder + "/V1.txt"));
  // No sync of the file appears here: RenameDurably makes only the name last, so whoever wrote the
  // contents must have synced them first.
  EXPECT_THAT(steps_, ElementsAre("rename T/V1.txt holding 1250\r\n", "sync folder T"));
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(TempFolder::Read(folder + "/V2.txt"), "ajeno");
}

TEST_F(DurableFileTest, APublishedCopySyncsItsBytesReplacesTheOldOneThenSyncsTheFolder) {
  const std::string folder = folder_.Folder("backup");
  const std::string from = folder_.File("backup/lune.Bak.parcial", "hoy");
  folder_.File("backup/lune.Bak", "la semana pasada");
  // Unlike RenameDurably, this replaces an existing file and syncs the contents itself. That sync
  // has to come first, or a crash could leave the final name on incomplete bytes with the old copy
  // gone.
  PublishDurably(from, folder + "/lune.Bak");
  EXPECT_THAT(steps_, ElementsAre("sync backup/lune.Bak.parcial",
                                  "rename backup/lune.Bak holding hoy", "sync folder backup"));
  EXPECT_FALSE(fs::exists(from));
  // Nothing to publish: an error, and the old copy stays.
  steps_.clear();
  // The source moved away in the first call, so this one throws before any step and "hoy" stays
  // published.
  EXPECT_THROW(PublishDurably(from, folder + "/lune.Bak"), Error);
  EXPECT_TRUE(steps_.empty());
  EXPECT_EQ(TempFolder::Read(folder + "/lune.Bak"), "hoy");
}

TEST_F(DurableFileTest, ANameTakenMeanwhileIsNeverReplacedAndNothingIsLeftBehind) {
  const std::string folder = folder_.Folder("T");
  folder_.File("T/000001.pdf", "ajeno");
  {
    // The contents are written and synced on construction; publishing only gives them a name.
    PendingFile pending(folder, "nuevo");
    // A refusal doesn't use up the pending file, so a caller can try the next number with the same
    // object.
    EXPECT_FALSE(pending.PublishAs(folder + "/000001.pdf"));
    EXPECT_TRUE(pending.PublishAs(folder + "/000002.pdf"));
  }
  { PendingFile unpublished(folder, "perdido"); }
  EXPECT_EQ(TempFolder::Read(folder + "/000001.pdf"), "ajeno");
  EXPECT_EQ(TempFolder::Read(folder + "/000002.pdf"), "nuevo");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("000001.pdf", "000002.pdf"));
  // The refused name adds no step. The last sync belongs to the file that was never published,
  // whose temporary is gone once its scope ends.
  EXPECT_THAT(steps_, ElementsAre("sync temporary", "rename T/000002.pdf holding nuevo",
                                  "sync folder T", "sync temporary"));
}

TEST_F(DurableFileTest, AQueuesFirstJobRemovesTheTemporaryFilesOfKilledWritersOnly) {
  folder_.Folder("colas/T");
  // Nobody holds this one locked, which marks its writer as dead.
  const std::string stale = folder_.File("colas/T/.documento-ab12cd.tmp", "medio");
  const std::string held = folder_.File("colas/T/.documento-ef34gh.tmp", "escribiendo");
  // A writer still at work holds its file locked.
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  // A flock belongs to the open file description and not to the process, so the spooler meets this
  // lock as it would one held by another program.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  auto spooler = NewFolderRawSpooler(folder_.At("colas"));
  // Opening and closing one job is enough to set off the cleaning.
  spooler->Open("T", "TICKET")->Close();
  ::close(fd);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(held));
  // The temporary files don't take part in the numbering: the first job is still 0001.
  EXPECT_TRUE(fs::exists(folder_.At("colas/T/TICKET-0001.prn")));
}

}  // namespace
}  // namespace platform
