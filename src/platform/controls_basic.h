#ifndef ZOV_PLATFORM_CONTROLS_BASIC_H_
#define ZOV_PLATFORM_CONTROLS_BASIC_H_

#include <cstdint>
#include <string>

#include "platform/controls.h"

namespace platform {

// A caption drawn on its container; it has no window.
class Label final : public Control {
 public:
  Label(Form* form, std::string name, int16_t index = -1) : Control(form, std::move(name), index) {}

 protected:
  bool Windowed() const override { return false; }
};

// A control that shows a picture: the path of its image file (the system's
// own path text), kept with the form's design.
class PictureControl : public Control {
 public:
  using Control::Control;

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string path) { picture_ = std::move(path); }

  void DescribeKind(ControlDescription& out) const override { out.Picture(picture_); }

 protected:
  void SaveDesign() override { design_picture_ = picture_; }
  void RestoreDesign() override { picture_ = design_picture_; }

 private:
  std::string picture_;
  std::string design_picture_;
};

// A key. Tests and the program press it with Click(). A touch key may show
// a picture (the path text of its image file) under its caption.
class CommandButton final : public PictureControl {
 public:
  CommandButton(Form* form, std::string name, int16_t index = -1)
      : PictureControl(form, std::move(name), index) {}
};

// A frame that holds other controls (their Container).
class Frame final : public Control {
 public:
  Frame(Form* form, std::string name, int16_t index = -1) : Control(form, std::move(name), index) {}
};

// A check box. Value is 0 (unticked), 1 (ticked) or 2 (greyed); setting a
// different value fires Click, as ticking it does.
class CheckBox final : public Control {
 public:
  CheckBox(Form* form, std::string name, int16_t index = -1)
      : Control(form, std::move(name), index) {}

  int16_t Value() const { return value_; }
  // Raises Error(kInvalidPropertyValue) outside 0 to 2.
  void SetValue(int16_t value);

  void DescribeKind(ControlDescription& out) const override { out.Number("value", value_); }

 protected:
  void SaveDesign() override { design_value_ = value_; }
  void RestoreDesign() override { value_ = design_value_; }

 private:
  int16_t value_ = 0;
  int16_t design_value_ = 0;
};

// A picture: the path of the image file it shows (the system's own path
// text). A picture box has a window and may hold other controls; an image
// has neither.
class PictureBox final : public PictureControl {
 public:
  PictureBox(Form* form, std::string name, int16_t index = -1)
      : PictureControl(form, std::move(name), index) {}
};

class Image final : public PictureControl {
 public:
  Image(Form* form, std::string name, int16_t index = -1)
      : PictureControl(form, std::move(name), index) {}

 protected:
  bool Windowed() const override { return false; }
};

// A progress bar: a value between Min and Max, 0 to 100 at design. Setting
// a Value outside Min to Max, or a Max at or below Min or below Value,
// raises Error(kInvalidPropertyValue) and changes nothing, as the bar
// control does. Change fires after every Value set. Max and Value restart
// from their design at every load of the form.
class ProgressBar final : public Control {
 public:
  ProgressBar(Form* form, std::string name, int16_t index = -1)
      : Control(form, std::move(name), index) {}

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  int32_t Value() const { return value_; }
  void SetValue(int32_t value);

  void DescribeKind(ControlDescription& out) const override {
    out.Number("value", value_);
    out.Number("min", min_);
    out.Number("max", max_);
  }

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 0;
  int32_t design_max_ = 100;
  int32_t design_value_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_BASIC_H_
