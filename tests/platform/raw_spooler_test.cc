#include "platform/raw_spooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderRawSpoolerTest, EachClosedJobIsOneFileOfExactlyItsBytes) {
  TempFolder folder;
  folder.Folder("colas/Ticket1");
  auto spooler = NewFolderRawSpooler(folder.At("colas"));
  auto first = spooler->Open("TICKET1", "TICKET");
  first->Write(std::string("\x1b\x21\x80uno\r\n", 8));
  first->Write(std::string("\0\xff", 2));
  // Nothing is seen before the close.
  EXPECT_TRUE(Names(folder.At("colas/Ticket1")).empty());
  EXPECT_EQ(first->Close(), 1);
  auto second = spooler->Open("ticket1", "TICKET");
  EXPECT_EQ(second->Close(), 2);
  EXPECT_EQ(Names(folder.At("colas/Ticket1")),
            (std::vector<std::string>{"TICKET-0001.prn", "TICKET-0002.prn"}));
  EXPECT_EQ(TempFolder::Read(folder.At("colas/Ticket1/TICKET-0001.prn")),
            std::string("\x1b\x21\x80uno\r\n\0\xff", 10));
  EXPECT_EQ(TempFolder::Read(folder.At("colas/Ticket1/TICKET-0002.prn")), "");
  EXPECT_THROW(second->Close(), std::logic_error);
  EXPECT_THROW(second->Write("x"), std::logic_error);
}

// A job is numbered after the highest job of its title in the folder, so
// the newest sorts last whatever a reader took away; other titles and
// other files do not count.
TEST(FolderRawSpoolerTest, AJobIsNumberedAfterTheHighestOfItsTitle) {
  TempFolder folder;
  folder.Folder("colas/T");
  for (const char* name : {"TICKET-0001.prn", "TICKET-0005.prn", "FACTURA-0009.prn",
                           "TICKET-0007.txt", "TICKET-00x8.prn"}) {
    folder.File(std::string("colas/T/") + name);
  }
  auto spooler = NewFolderRawSpooler(folder.At("colas"));
  EXPECT_EQ(spooler->Open("T", "TICKET")->Close(), 6);
  EXPECT_EQ(spooler->Open("T", "FACTURA")->Close(), 10);
  // Another writer takes the next name meanwhile: the job steps over it.
  folder.File("colas/T/TICKET-0007.prn");
  EXPECT_EQ(spooler->Open("T", "TICKET")->Close(), 8);
  // A reader empties the folder: numbering starts again.
  for (const std::string& name : Names(folder.At("colas/T")))
    fs::remove(folder.At("colas/T/" + name));
  EXPECT_EQ(spooler->Open("T", "TICKET")->Close(), 1);
  // The folder removed and made anew.
  fs::remove_all(folder.At("colas/T"));
  folder.Folder("colas/T");
  EXPECT_EQ(spooler->Open("T", "TICKET")->Close(), 1);
}

// Two writers on one folder, each with its own spooler, as two programs:
// every job gets its own name, the names run from 1 without a gap, and each
// file holds its own job whole.
TEST(FolderRawSpoolerTest, TwoWritersNeverTakeTheSameName) {
  TempFolder folder;
  folder.Folder("colas/T");
  constexpr int kPorEscritor = 60;
  const auto escribe = [&](char marca) {
    auto spooler = NewFolderRawSpooler(folder.At("colas"));
    for (int i = 0; i < kPorEscritor; ++i) {
      auto job = spooler->Open("T", "TICKET");
      job->Write(std::string(100, marca));
      job->Close();
    }
  };
  std::thread uno(escribe, 'a');
  std::thread otro(escribe, 'b');
  uno.join();
  otro.join();
  const std::vector<std::string> names = Names(folder.At("colas/T"));
  ASSERT_EQ(names.size(), 2U * kPorEscritor);
  size_t de_a = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    char esperado[32];
    std::snprintf(esperado, sizeof esperado, "TICKET-%04zu.prn", i + 1);
    EXPECT_EQ(names[i], esperado);
    const std::string bytes = TempFolder::Read(folder.At("colas/T/" + names[i]));
    EXPECT_TRUE(bytes == std::string(100, 'a') || bytes == std::string(100, 'b')) << names[i];
    if (bytes[0] == 'a') ++de_a;
  }
  EXPECT_EQ(de_a, size_t{kPorEscritor});
}

TEST(FolderRawSpoolerTest, AJobLeftUnclosedPrintsNothing) {
  TempFolder folder;
  folder.Folder("colas/T");
  auto spooler = NewFolderRawSpooler(folder.At("colas"));
  spooler->Open("T", "TICKET")->Write("perdido");
  EXPECT_TRUE(Names(folder.At("colas/T")).empty());
}

TEST(FolderRawSpoolerTest, MissingOrGoneQueuesArePrinterErrors) {
  TempFolder folder;
  folder.Folder("colas/T");
  folder.File("colas/FICHERO");
  auto spooler = NewFolderRawSpooler(folder.At("colas"));
  for (const char* queue : {"NO_HAY", "FICHERO", "", ".", "..", "T/.."}) {
    SCOPED_TRACE(queue);
    try {
      spooler->Open(queue, "TICKET");
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kPrinterError);
    }
  }
  auto job = spooler->Open("T", "TICKET");
  fs::remove_all(folder.At("colas/T"));
  EXPECT_THROW(job->Close(), Error);
}

// The spooler keeps where it found a queue; a queue taken away, renamed or
// made a file after its first job is missed on the next open, and one
// renamed is found under its new name, even within the clock's tick.
TEST(FolderRawSpoolerTest, AQueueChangedAfterItsFirstJobIsSeenAsItIsNow) {
  struct Caso {
    const char* nombre;
    void (*cambia)(TempFolder&);
  };
  const Caso casos[] = {
      {"removed", [](TempFolder& f) { fs::remove_all(f.At("colas/T")); }},
      {"renamed", [](TempFolder& f) { fs::rename(f.At("colas/T"), f.At("colas/U")); }},
      {"made a file",
       [](TempFolder& f) {
         fs::remove_all(f.At("colas/T"));
         f.File("colas/T");
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TempFolder folder;
    folder.Folder("colas/T");
    // The folder of queues last changed long ago, as an installation's, so
    // the second open uses what the first found.
    fs::last_write_time(folder.At("colas"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto spooler = NewFolderRawSpooler(folder.At("colas"));
    EXPECT_EQ(spooler->Open("T", "TICKET")->Close(), 1);
    EXPECT_EQ(spooler->Open("t", "TICKET")->Close(), 2);
    caso.cambia(folder);
    EXPECT_THROW(spooler->Open("T", "TICKET"), Error);
    if (fs::is_directory(folder.At("colas/U"))) {
      EXPECT_EQ(spooler->Open("u", "TICKET")->Close(), 3);
      EXPECT_TRUE(fs::exists(folder.At("colas/U/TICKET-0003.prn")));
    }
  }
}

TEST(CupsRawSpoolerTest, RefusalsOfTheServerArePrinterErrors) {
  const struct {
    int status;
    const char* reason;
    const char* description;
  } cases[] = {
      {0x0406, "The printer or class does not exist.",
       "Printer error (CAJA: the print queue refused the job: The printer or class does not "
       "exist., status 0x0406)"},
      {0x0506, "the printer is stopped",
       "Printer error (CAJA: the print queue refused the job: the printer is stopped, status "
       "0x0506)"},
      {0x0503, "",
       "Printer error (CAJA: the print queue refused the job: no reason given, "
       "status 0x0503)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const Error error = CupsRawJobError("CAJA", c.status, c.reason);
    EXPECT_EQ(error.number(), kPrinterError);
    EXPECT_EQ(error.description(), c.description);
  }
}

TEST(CupsRawSpoolerTest, NoServerIsAPrinterErrorAtTheOpen) {
  TempFolder folder;
  auto spooler = NewCupsRawSpooler(folder.At("no-server.sock"));
  EXPECT_THROW(spooler->Open("CAJA", "TICKET"), Error);
}

}  // namespace
}  // namespace platform
