#include "platform/web_snapshot.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/screen.h"

namespace platform {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Colours as the page reads them: BGR numbers, system colours with their
// high bit, never negative.
uint32_t Colour(int32_t stored) { return static_cast<uint32_t>(stored); }

// Writes what a kind tells into the control's object.
class JsonDescription final : public ControlDescription {
 public:
  JsonDescription(OrderedJson& out, const PictureLink& picture_link)
      : out_(out), picture_link_(picture_link) {}

  void Number(std::string_view name, double value) override {
    // Whole numbers as whole numbers: "listindex": -1, not -1.0.
    const auto whole = static_cast<int64_t>(value);
    if (static_cast<double>(whole) == value) {
      out_[std::string(name)] = whole;
    } else {
      out_[std::string(name)] = value;
    }
  }
  void Numbers(std::string_view name, const std::vector<int32_t>& values) override {
    out_[std::string(name)] = values;
  }
  void Flag(std::string_view name, bool value) override { out_[std::string(name)] = value; }
  void Text(std::string_view name, std::string_view value) override {
    out_[std::string(name)] = std::string(value);
  }
  void Texts(std::string_view name, const std::vector<std::string>& values) override {
    out_[std::string(name)] = values;
  }
  void Cells(std::string_view name,
             const std::vector<std::vector<CellDescription>>& rows) override {
    OrderedJson all = OrderedJson::array();
    for (const std::vector<CellDescription>& row : rows) {
      OrderedJson cells = OrderedJson::array();
      for (const CellDescription& c : row) {
        cells.push_back({{"text", c.text},
                         {"backcolor", Colour(c.back_color)},
                         {"forecolor", Colour(c.fore_color)},
                         {"bold", c.bold},
                         {"underline", c.underline},
                         {"align", c.alignment}});
      }
      all.push_back(std::move(cells));
    }
    out_[std::string(name)] = std::move(all);
  }
  void Picture(std::string_view path) override {
    const std::string link = path.empty() || !picture_link_ ? "" : picture_link_(path);
    out_["picture"] = link.empty() ? OrderedJson(nullptr) : OrderedJson(link);
  }

 private:
  OrderedJson& out_;
  const PictureLink& picture_link_;
};

OrderedJson OrNull(int16_t index) { return index < 0 ? OrderedJson(nullptr) : OrderedJson(index); }

OrderedJson DescribeControl(const Control& c, int tab_index, const PictureLink& picture_link) {
  OrderedJson j;
  j["name"] = c.Name();
  j["index"] = OrNull(c.Index());
  j["kind"] = c.KindName();
  const Control* container = c.Container();
  j["container"] = container == nullptr ? OrderedJson(nullptr) : OrderedJson(container->Name());
  j["containerindex"] = container == nullptr ? OrderedJson(nullptr) : OrNull(container->Index());
  j["left"] = c.Left();
  j["top"] = c.Top();
  j["width"] = c.Width();
  j["height"] = c.Height();
  j["visible"] = c.Visible();
  j["enabled"] = c.Enabled();
  j["caption"] = c.Caption();
  j["text"] = c.Text();
  j["backcolor"] = Colour(c.BackColor());
  j["forecolor"] = Colour(c.ForeColor());
  j["font"] = {
      {"name", c.FontName()}, {"size", c.FontSize()}, {"bold", c.FontBold()}, {"italic", false}};
  j["picture"] = nullptr;
  j["tabindex"] = tab_index;
  JsonDescription kind(j, picture_link);
  c.DescribeKind(kind);
  return j;
}

}  // namespace

std::string DescribeForms(const Screen& screen, const PictureLink& picture_link) {
  OrderedJson all = OrderedJson::array();
  for (const Form* form : screen.Forms()) {
    const Form& f = *form;
    OrderedJson j;
    j["name"] = f.Name();
    j["caption"] = f.Caption();
    j["visible"] = f.Visible();
    j["modal"] = f.IsModal();
    j["active"] = screen.ActiveForm() == &f;
    j["left"] = f.Left();
    j["top"] = f.Top();
    j["width"] = f.Width();
    j["height"] = f.Height();
    j["backcolor"] = Colour(f.BackColor());
    // A form behind the modal form shown last takes no input.
    j["enabled"] = !screen.Inert(f);
    OrderedJson controls = OrderedJson::array();
    int tab_index = 0;
    for (const Control* c : f.Controls()) {
      controls.push_back(DescribeControl(*c, tab_index++, picture_link));
    }
    j["controls"] = std::move(controls);
    all.push_back(std::move(j));
  }
  // Texts the program holds are UTF-8; a stray byte must not stop the page.
  return all.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace platform
