#include "platform/raw_spooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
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
