/*
 * Checks how a kitchen printer is chosen by name from a recording printer list, where a call
 * either replaces the current printer or leaves it alone.
 */
#include "station/comanda_impresora.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/page_printer_recording.h"

namespace {

class SeleccionaImpresoraCocinaTest : public ::testing::Test {
 protected:
  SeleccionaImpresoraCocinaTest()
      : grabacion_(std::make_shared<platform::PrinterRecording>()),
        lista_(platform::NewRecordingPrinterList(grabacion_)) {
    // BARRA is the default the tests start from. COCINA and Cocina differ in letter case alone,
    // which makes it visible that the first match wins.
    grabacion_->AddPrinter("BARRA");
    grabacion_->AddPrinter("COCINA");
    grabacion_->AddPrinter("Cocina");
    actual_ = lista_->OpenDefault();
  }

  // The list is built from the recording in the initializer list, so it must be declared after it.
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::unique_ptr<platform::PrinterList> lista_;
  std::unique_ptr<platform::PagePrinter> actual_;
};

TEST_F(SeleccionaImpresoraCocinaTest, TheFirstPrinterWhoseNameMatchesIgnoringCaseBecomesCurrent) {
  for (const char* nombre : {"cocina", "COCINA", "Cocina"}) {
    SCOPED_TRACE(nombre);
    // Back to BARRA, so that each name has to cause a change. Even the exact name "Cocina" gives
    // COCINA, which was added earlier.
    actual_ = lista_->OpenDefault();
    EXPECT_TRUE(SeleccionaImpresoraCocina(*lista_, nombre, actual_));
    ASSERT_NE(actual_, nullptr);
    EXPECT_EQ(actual_->DeviceName(), "COCINA");
  }
}

TEST_F(SeleccionaImpresoraCocinaTest, TheCurrentPrinterIsKeptWhenItIsTheOneNamed) {
  SeleccionaImpresoraCocina(*lista_, "cocina", actual_);
  platform::PagePrinter* antes = actual_.get();
  EXPECT_TRUE(SeleccionaImpresoraCocina(*lista_, "COCINA", actual_));
  // The same pointer means the printer object was not replaced by a new one.
  EXPECT_EQ(actual_.get(), antes);
}

TEST_F(SeleccionaImpresoraCocinaTest, ANameMatchingNoPrinterIsRefusedAndTheCurrentOneStays) {
  // A trailing blank or a mere prefix is no match.
  const char* nombres[] = {"COCINA ", "COCI", "", "LPT1", "SALA"};
  for (const char* nombre : nombres) {
    SCOPED_TRACE(nombre);
    platform::PagePrinter* antes = actual_.get();
    EXPECT_FALSE(SeleccionaImpresoraCocina(*lista_, nombre, actual_));
    EXPECT_EQ(actual_.get(), antes);
    EXPECT_EQ(actual_->DeviceName(), "BARRA");
  }
}

TEST_F(SeleccionaImpresoraCocinaTest, ThePrinterListIsReadAgainOnEveryCall) {
  EXPECT_FALSE(SeleccionaImpresoraCocina(*lista_, "SALA", actual_));
  grabacion_->AddPrinter("SALA");
  EXPECT_TRUE(SeleccionaImpresoraCocina(*lista_, "sala", actual_));
  EXPECT_EQ(actual_->DeviceName(), "SALA");
}

}  // namespace
