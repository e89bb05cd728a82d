#include "station/comanda_impresora.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comun/programa_prueba.h"
#include "platform/page_printer_recording.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SeleccionaImpresoraCocinaTest : public ::testing::Test {
 protected:
  SeleccionaImpresoraCocinaTest()
      : grabacion_(std::make_shared<platform::PrinterRecording>()),
        lista_(platform::NewRecordingPrinterList(grabacion_)) {
    grabacion_->AddPrinter("BARRA");
    grabacion_->AddPrinter("COCINA");
    grabacion_->AddPrinter("Cocina");
    actual_ = lista_->OpenDefault();
  }

  std::string Log() { return prueba_.TextoLog(); }

  ProgramaPrueba prueba_;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::unique_ptr<platform::PrinterList> lista_;
  std::unique_ptr<platform::PagePrinter> actual_;
};

TEST_F(SeleccionaImpresoraCocinaTest, TheFirstPrinterWhoseNameMatchesIgnoringCaseBecomesCurrent) {
  for (const char* nombre : {"cocina", "COCINA", "Cocina"}) {
    SCOPED_TRACE(nombre);
    actual_ = lista_->OpenDefault();
    SeleccionaImpresoraCocina(prueba_.p(), *lista_, nombre, actual_);
    ASSERT_NE(actual_, nullptr);
    EXPECT_EQ(actual_->DeviceName(), "COCINA");
  }
  EXPECT_THAT(Log(), Not(HasSubstr("no encontrada")));
}

TEST_F(SeleccionaImpresoraCocinaTest, TheCurrentPrinterIsKeptWhenItIsTheOneNamed) {
  SeleccionaImpresoraCocina(prueba_.p(), *lista_, "cocina", actual_);
  platform::PagePrinter* antes = actual_.get();
  SeleccionaImpresoraCocina(prueba_.p(), *lista_, "COCINA", actual_);
  EXPECT_EQ(actual_.get(), antes);
}

TEST_F(SeleccionaImpresoraCocinaTest, ANameMatchingNoPrinterIsLoggedAndTheCurrentOneStays) {
  const char* nombres[] = {"COCINA ", "COCI", "", "LPT1"};
  for (const char* nombre : nombres) {
    SCOPED_TRACE(nombre);
    platform::PagePrinter* antes = actual_.get();
    SeleccionaImpresoraCocina(prueba_.p(), *lista_, nombre, actual_);
    EXPECT_EQ(actual_.get(), antes);
    EXPECT_EQ(actual_->DeviceName(), "BARRA");
    EXPECT_THAT(Log(), HasSubstr(" Impresora " + std::string(nombre) + " no encontrada\r\n"));
  }
}

}  // namespace
