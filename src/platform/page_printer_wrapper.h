/*
 * Passes printer calls on to another PagePrinter that it owns. The font, colour and position live
 * in the target alone, so a getter reports what the target made of the last setter. A derived
 * class overrides the calls it wants to change and reaches the target through the methods of this
 * class.
 */
#ifndef ZOV_PLATFORM_PAGE_PRINTER_WRAPPER_H_
#define ZOV_PLATFORM_PAGE_PRINTER_WRAPPER_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/page_printer.h"

namespace platform {

// Forwards every call to the printer it owns, so a double that breaks one
// call (the third text fails, the printer drops off after two documents)
// overrides only that call.
class PagePrinterWrapper : public PagePrinter {
 public:
  // The target must not be null: the methods use it without a test.
  explicit PagePrinterWrapper(std::unique_ptr<PagePrinter> target) : target_(std::move(target)) {}

  std::string DeviceName() const override { return target_->DeviceName(); }
  std::string FontName() const override { return target_->FontName(); }
  void SetFontName(const std::string& name) override { target_->SetFontName(name); }
  double FontSize() const override { return target_->FontSize(); }
  void SetFontSize(double points) override { target_->SetFontSize(points); }
  bool FontBold() const override { return target_->FontBold(); }
  void SetFontBold(bool bold) override { target_->SetFontBold(bold); }
  Color ForeColor() const override { return target_->ForeColor(); }
  void SetForeColor(Color color) override { target_->SetForeColor(color); }
  double CurrentX() const override { return target_->CurrentX(); }
  void SetCurrentX(double twips) override { target_->SetCurrentX(twips); }
  double CurrentY() const override { return target_->CurrentY(); }
  void SetCurrentY(double twips) override { target_->SetCurrentY(twips); }
  void Print(std::string_view text) override { target_->Print(text); }
  void PrintWithoutLineEnd(std::string_view text) override { target_->PrintWithoutLineEnd(text); }
  // Default arguments follow the static type of the caller's pointer, so the colour is settled
  // here and handed on explicitly; the target's own default plays no part.
  void Line(double x1, double y1, double x2, double y2, Color color = 0) override {
    target_->Line(x1, y1, x2, y2, color);
  }
  void Box(double x1, double y1, double x2, double y2, Color color, bool filled) override {
    target_->Box(x1, y1, x2, y2, color, filled);
  }
  // Calls the target makes on itself do not come back through the wrapper, so overriding this does
  // not change how the target measures inside its own Print.
  double TextWidth(std::string_view text) const override { return target_->TextWidth(text); }
  double TextHeight(std::string_view text) const override { return target_->TextHeight(text); }
  double ScaleWidth() const override { return target_->ScaleWidth(); }
  void NewPage() override { target_->NewPage(); }
  // An override that raises without calling this one leaves the target unaware that the document
  // was to end.
  void EndDoc() override { target_->EndDoc(); }
  void KillDoc() override { target_->KillDoc(); }

 private:
  std::unique_ptr<PagePrinter> target_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_WRAPPER_H_
