#ifndef ZOV_PLATFORM_REGION_H_
#define ZOV_PLATFORM_REGION_H_

#include <cstdint>
#include <vector>

namespace platform {

// A window region: the set of pixels of a window that the window system
// draws and hit-tests, in pixels relative to the window's top-left corner.
// Coordinates follow the window system's rules: a shape given by
// (left, top, right, bottom) covers the pixels whose centres lie inside it,
// so the right and bottom edges are not part of it; inverted corners are
// swapped. A region is a value: combining two makes a third.
class Region {
 public:
  // The half-open bounding box [left, right) x [top, bottom).
  struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Box&) const = default;
  };

  // The empty region.
  Region() = default;

  // CreateRectRgn: the rectangle; empty when it has no width or no height.
  static Region Rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // CreateRoundRectRgn: the rectangle with each corner rounded by a quarter
  // of an ellipse ellipse_width wide and ellipse_height high (clamped to the
  // rectangle); below 2 in either gives the plain rectangle.
  static Region RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t ellipse_width, int32_t ellipse_height);
  // CreateEllipticRgn: the ellipse inscribed in the rectangle.
  static Region Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // CombineRgn with RGN_OR, RGN_DIFF (this minus other) and RGN_AND.
  Region Union(const Region& other) const;
  Region Difference(const Region& other) const;
  Region Intersection(const Region& other) const;

  // Whether the pixel (x, y) belongs to the region.
  bool Contains(int32_t x, int32_t y) const;
  bool IsEmpty() const { return bands_.empty(); }
  // The smallest box holding the region; all zero when it is empty.
  Box Bounds() const;
  // The number of pixels in the region.
  int64_t Area() const;

  // Two regions are equal when they hold the same pixels.
  bool operator==(const Region&) const = default;

 private:
  struct Span {
    int32_t left;
    int32_t right;
    bool operator==(const Span&) const = default;
  };
  // Rows [top, bottom) that share the same spans, sorted and disjoint.
  struct Band {
    int32_t top;
    int32_t bottom;
    std::vector<Span> spans;
    bool operator==(const Band&) const = default;
  };
  enum class Op { kUnion, kDifference, kIntersection };

  Region Combine(const Region& other, Op op) const;
  // Appends rows [top, bottom) with the given spans, merging them into the
  // last band when it ends at top with the same spans. Keeps the form
  // canonical, so that equal pixel sets compare equal.
  void AppendRows(int32_t top, int32_t bottom, std::vector<Span> spans);

  std::vector<Band> bands_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_REGION_H_
