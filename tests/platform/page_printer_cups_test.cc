/*
 * Checks how the CUPS printer reports trouble and how print queues join the list of printers. A
 * page is filled first and sent by EndDoc, where a refusal becomes an Error carrying
 * kPrinterError. The expectations must hold both on a machine with queues and on one with none, so
 * they lean on a queue name that is not there.
 */
#include "platform/page_printer_cups.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/page_printer_system.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

// No test starts a CUPS server: the road to a queue is tested up to the
// refusal that a missing queue, or a missing server, gives.
constexpr char kMissingQueue[] = "ZOV_COLA_QUE_NO_EXISTE";

TEST(CupsPrinterTest, AMissingQueueRefusesTheDocumentAtItsEnd) {
  auto printer = NewCupsPagePrinter(kMissingQueue, Paper{});
  EXPECT_EQ(printer->DeviceName(), kMissingQueue);
  // Printing only fills the page; the queue is asked at the end.
  printer->Print("COCINA");
  printer->Line(0, 0, 1701, 0);
  try {
    printer->EndDoc();
    ADD_FAILURE() << "the queue took the job";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
    // rfind from position 0 can match only at the start, so this pins the prefix and the queue's
    // name and leaves the reason open, which differs with and without a server.
    EXPECT_EQ(e.description().rfind(std::string("Printer error (") + kMissingQueue, 0), 0u)
        << e.description();
  }
  EXPECT_EQ(printer->CurrentY(), 0);
}

TEST(CupsPrinterTest, RefusalsOfTheServerArePrinterErrors) {
  struct Case {
    // Printed as four hex digits after the reason, so 0x0406 ends the text as "status 0x0406". An
    // empty reason becomes "no reason given".
    int status;
    const char* reason;
    const char* description;
  } cases[] = {
      {0x0406, "The printer or class does not exist.",
       "Printer error (COCINA: the print queue refused the job: The printer or class does not "
       "exist., status 0x0406)"},
      {0x0506, "Destination \"COCINA\" is not accepting jobs.",
       "Printer error (COCINA: the print queue refused the job: Destination \"COCINA\" is not "
       "accepting jobs., status 0x0506)"},
      {0x0502, "",
       "Printer error (COCINA: the print queue refused the job: no reason given, "
       "status 0x0502)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const Error error = CupsJobError("COCINA", c.status, c.reason);
    EXPECT_EQ(error.number(), kPrinterError);
    EXPECT_EQ(error.description(), c.description);
  }
}

TEST(CupsPrinterTest, AQueueThatCannotTellItsPaperGetsTheFallback) {
  const Paper fallback{72, 0, 1, 1, 0, 0};
  EXPECT_EQ(CupsQueuePaper(kMissingQueue, fallback), fallback);
}

TEST(CupsPrinterTest, TheSystemListPutsTheFilePrintersBeforeTheQueues) {
  TempFolder folder;
  folder.Folder("impresoras/COCINA");
  SystemPrinterOptions options;
  options.file_printer_folder = folder.At("impresoras");
  auto list = NewSystemPrinterList(options);
  const auto names = list->DeviceNames();
  const auto queues = ListCupsQueues();
  // The one folder counts 1 and this machine's queues add their own number, which may be 0.
  ASSERT_EQ(names.size(), 1 + queues.names.size());
  EXPECT_EQ(names[0], "COCINA");
  EXPECT_EQ(list->OpenDefault()->DeviceName(), "COCINA");
  EXPECT_THROW(list->Open(kMissingQueue), Error);
}

}  // namespace
}  // namespace platform
