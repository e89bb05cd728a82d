#ifndef ZOV_PLATFORM_WEB_SNAPSHOT_H_
#define ZOV_PLATFORM_WEB_SNAPSHOT_H_

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Screen;

// The address the page loads a picture from ("/imagenes/..."), given the
// picture's path text; "" when the picture may not be shown.
using PictureLink = std::function<std::string(std::string_view path)>;

// The JSON text (one line) of the forms the screen has loaded, in load
// order, each with its controls in declaration order, as the web door's
// contract gives them: the properties every control has, then those its
// kind tells (Control::DescribeKind). Colours are the stored values as
// unsigned numbers (system colours 0x800000nn). Reads the forms only; call
// it on the loop thread, between handlers.
std::string DescribeForms(const Screen& screen, const PictureLink& picture_link);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_SNAPSHOT_H_
