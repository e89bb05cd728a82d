#ifndef ZOV_PLATFORM_CONTROLS_H_
#define ZOV_PLATFORM_CONTROLS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/form_event.h"
#include "platform/region.h"

namespace platform {

class Form;

// Positions and sizes are in twips unless a form's ScaleMode says pixels.
inline constexpr int32_t kTwipsPerPixel = 15;
// ScaleMode values.
inline constexpr int16_t kScaleTwips = 1;
inline constexpr int16_t kScalePixels = 3;

// Colours are Windows colour values 0x00BBGGRR; the system colours of the
// design defaults are the window system's colour references 0x800000nn.
inline constexpr int32_t kColorButtonFace = static_cast<int32_t>(0x8000000Fu);
inline constexpr int32_t kColorButtonText = static_cast<int32_t>(0x80000012u);
inline constexpr int32_t kColorWindow = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kColorWindowText = static_cast<int32_t>(0x80000008u);

// One cell of a grid as a viewer draws it: colours resolved (a cell that
// has none of its own has the grid's), alignment 0 to 9 as the grid's
// CellAlignment values.
struct CellDescription {
  std::string text;
  int32_t back_color = 0;
  int32_t fore_color = 0;
  bool bold = false;
  bool underline = false;
  int16_t alignment = 0;
};

// A grid's cells as an outside viewer reads them, row by row. Each row has
// a revision that changes whenever anything its cells show changes (a text,
// a format, a colour they take from the grid). Revisions come from one
// counter of the whole program, so no grid ever repeats one: a viewer that
// keeps the rows it saw reads again only those whose revision moved.
class GridCells {
 public:
  virtual int32_t Rows() const = 0;
  virtual int32_t Cols() const = 0;
  virtual uint64_t RowRevision(int32_t row) const = 0;
  virtual CellDescription Cell(int32_t row, int32_t col) const = 0;

 protected:
  ~GridCells() = default;
};

// What a control tells an outside viewer (the web door) about the
// properties of its own kind, beyond those every control has; each call
// names one property.
class ControlDescription {
 public:
  virtual void Number(std::string_view name, double value) = 0;
  virtual void Numbers(std::string_view name, const std::vector<int32_t>& values) = 0;
  virtual void Flag(std::string_view name, bool value) = 0;
  virtual void Text(std::string_view name, std::string_view value) = 0;
  virtual void Texts(std::string_view name, std::span<const std::string> values) = 0;
  // A grid's cells, read through `cells` while the call lasts.
  virtual void Cells(std::string_view name, const GridCells& cells) = 0;
  // The path text of the picture the control shows ("" for none).
  virtual void Picture(std::string_view path) = 0;

 protected:
  ~ControlDescription() = default;
};

// A control of a form: the properties and events every kind shares. A
// control is a member of its form's class and registers itself with that
// form under its name (and index, in a control array), so the form finds it
// by name. Events are handlers run synchronously when the program or a test
// causes them.
//
// When the form is loaded for the first time, the state of its controls is
// kept as their design; every later load starts again from that design, as
// a reloaded window is built afresh from its design.
class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const std::string& Name() const { return name_; }
  // Position in a control array; -1 for a control that is in none.
  int16_t Index() const { return index_; }
  Form& Parent() const { return form_; }
  // The frame or picture box that holds this control; nullptr for the form.
  Control* Container() const { return container_; }
  void SetContainer(Control* container) { container_ = container; }

  const std::string& Caption() const { return props_.caption; }
  void SetCaption(std::string caption) { props_.caption = std::move(caption); }
  // Setting a different text fires Change.
  const std::string& Text() const { return props_.text; }
  void SetText(std::string text);
  // The text as a viewer of the screen is given it: the text itself, but
  // a kind that hides what is typed gives its mask.
  virtual std::string PublishedText() const { return props_.text; }
  bool Visible() const { return props_.visible; }
  void SetVisible(bool visible) { props_.visible = visible; }
  bool Enabled() const { return props_.enabled; }
  void SetEnabled(bool enabled);
  int32_t BackColor() const { return props_.back_color; }
  void SetBackColor(int32_t color) { props_.back_color = color; }
  int32_t ForeColor() const { return props_.fore_color; }
  void SetForeColor(int32_t color) { props_.fore_color = color; }
  const std::string& FontName() const { return props_.font_name; }
  void SetFontName(std::string name) { props_.font_name = std::move(name); }
  double FontSize() const { return props_.font_size; }
  void SetFontSize(double size) { props_.font_size = size; }
  bool FontBold() const { return props_.font_bold; }
  void SetFontBold(bool bold) { props_.font_bold = bold; }
  bool FontUnderline() const { return props_.font_underline; }
  void SetFontUnderline(bool underline) { props_.font_underline = underline; }
  // In the scale of the container (twips on a form with the default scale).
  int32_t Left() const { return props_.left; }
  void SetLeft(int32_t v) { props_.left = v; }
  int32_t Top() const { return props_.top; }
  void SetTop(int32_t v) { props_.top = v; }
  int32_t Width() const { return props_.width; }
  void SetWidth(int32_t v) { props_.width = v; }
  int32_t Height() const { return props_.height; }
  void SetHeight(int32_t v) { props_.height = v; }
  void Move(int32_t left, int32_t top, int32_t width, int32_t height);
  const std::string& Tag() const { return props_.tag; }
  void SetTag(std::string tag) { props_.tag = std::move(tag); }

  // Whether the control has a window now: a kind that has one (labels,
  // images and timers have none) on a loaded form.
  bool HasWindow() const;
  // SetWindowRgn on the control's window. Raises Error(kNotSupported) for a
  // kind without a window and Error(kInvalidProcedureCall) while the form is
  // not loaded. The region is dropped when the form unloads.
  void SetWindowRegion(Region region, bool redraw);
  // The region given to the window; nullptr when it has none.
  const Region* WindowRegion() const { return region_ ? &*region_ : nullptr; }

  // Moves the form's focus here: LostFocus on the control that had it, then
  // GotFocus here. Raises Error(kInvalidProcedureCall) when the control
  // cannot take the focus (no window, hidden, disabled, or its form not
  // shown). Nothing happens when it already has the focus.
  void SetFocus();
  bool HasFocus() const;

  // The user types one key (an ANSI character code) into the control: fires
  // KeyPress, whose handler may change KeyAscii or cancel it with 0; a key
  // that is left is then processed by the kind (a text box edits its text).
  // Like Click, nothing happens while the control is disabled or hidden.
  void PressKey(int16_t key_ascii);

  // Repaints; nothing to do headless.
  void Refresh() {}

  // The kind's class name as the forms' designs write it ("CommandButton",
  // "Timer"), for an outside viewer.
  virtual std::string KindName() const;
  // Tells the viewer the properties of the kind (nothing for a kind that
  // has only those of every control).
  virtual void DescribeKind(ControlDescription& /*out*/) const {}
  // Whether the kind is a grid of cells, which ClickCell clicks.
  virtual bool IsGrid() const { return false; }
  virtual void ClickCell(int32_t /*row*/, int32_t /*col*/) {}

  // Click() is the user clicking (pressing a key, ticking a box): it fires
  // only while the control is enabled and visible.
  Event<> Click{[this] { return props_.enabled && props_.visible; }};
  Event<> Change;
  Event<int16_t&> KeyPress;
  Event<> GotFocus;
  Event<> LostFocus;
  // The user presses and releases a mouse button on the control: Button (1
  // left, 2 right), Shift, X and Y in the control's scale. Like Click they
  // fire only while it is enabled and visible.
  Event<int16_t, int16_t, float, float> MouseDown{
      [this] { return props_.enabled && props_.visible; }};
  Event<int16_t, int16_t, float, float> MouseUp{
      [this] { return props_.enabled && props_.visible; }};
  // A key goes down and comes up on the control: KeyCode (the virtual key)
  // and Shift. KeyPress comes between them for a key that types a
  // character. Guarded as Click.
  Event<int16_t&, int16_t> KeyDown{[this] { return props_.enabled && props_.visible; }};
  Event<int16_t&, int16_t> KeyUp{[this] { return props_.enabled && props_.visible; }};

 protected:
  Control(Form* form, std::string name, int16_t index);

  // Whether this kind has a window (and so can hold a region or the focus).
  virtual bool Windowed() const { return true; }
  // The kind's own processing of a typed key that KeyPress left.
  virtual void ProcessKey(int16_t /*key_ascii*/) {}
  // Called after Enabled changed.
  virtual void EnabledChanged() {}
  // Called when the text really changed, before Change fires.
  virtual void TextChanged() {}
  // The design of the kind's own properties: kept at the first load,
  // restored at every later load.
  virtual void SaveDesign() {}
  virtual void RestoreDesign() {}
  // Called once the form's window exists (before Form_Load) and when it
  // goes away.
  virtual void FormLoaded() {}
  virtual void FormUnloaded() {}

  // The text without Change and without TextChanged, for a kind that edits
  // it and fires Change itself.
  std::string& RawText() { return props_.text; }

 private:
  friend class Form;

  struct Properties {
    std::string caption;
    std::string text;
    bool visible = true;
    bool enabled = true;
    int32_t back_color = kColorButtonFace;
    int32_t fore_color = kColorButtonText;
    std::string font_name = "MS Sans Serif";
    double font_size = 8.25;
    bool font_bold = false;
    bool font_underline = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string tag;
  };

  void KeepDesign();
  void BackToDesign();
  void LoseWindow();

  Form& form_;
  const std::string name_;
  const int16_t index_;
  Control* container_ = nullptr;
  Properties props_;
  Properties design_;
  std::optional<Region> region_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_H_
