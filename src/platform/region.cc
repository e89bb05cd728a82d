/*
 * Builds pixel regions as bands of rows that share one list of spans, combines them and answers
 * queries about them. The shape builders work out which pixel centres fall inside the shape and
 * hand the rows, top to bottom, to AppendRows, which merges equal neighbours and drops rows
 * without spans. The set operations go through Combine, which cuts both operands at their edges
 * and also feeds AppendRows. The queries rely on the result: bands sorted and disjoint, each with
 * at least one span.
 */
#include "platform/region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

void Normalise(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// The pixels of a row whose centres x + 0.5 lie in [from, to].
bool CentresWithin(double from, double to, int32_t& left, int32_t& right) {
  // The half is subtracted because pixel x has its centre at x + 0.5. From 1.2 to 3.6 gives
  // ceil(0.7) = 1 and floor(3.1) + 1 = 4, the half-open span [1, 4) with centres 1.5, 2.5 and 3.5.
  left = static_cast<int32_t>(std::ceil(from - 0.5));
  right = static_cast<int32_t>(std::floor(to - 0.5)) + 1;
  return left < right;
}

}  // namespace

// Rows must arrive in increasing order, since only the last band is looked at. Rows without spans
// are left as gaps, so Bounds may take front() and back() of a band's spans, and an empty region
// has no bands at all.
void Region::AppendRows(int32_t top, int32_t bottom, std::vector<Span> spans) {
  if (top >= bottom || spans.empty()) return;
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back(Band{top, bottom, std::move(spans)});
}

Region Region::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Normalise(left, top, right, bottom);
  Region r;
  if (left < right) r.AppendRows(top, bottom, {Span{left, right}});
  return r;
}

Region Region::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t ellipse_width, int32_t ellipse_height) {
  Normalise(left, top, right, bottom);
  // A negative ellipse size counts by its magnitude, and the clamp keeps opposite corners from
  // overlapping.
  int32_t w = std::min(std::abs(ellipse_width), right - left);
  int32_t h = std::min(std::abs(ellipse_height), bottom - top);
  if (w < 2 || h < 2) return Rect(left, top, right, bottom);
  const double a = w / 2.0;
  const double b = h / 2.0;
  Region r;
  for (int32_t y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < top + b) {
      dy = (top + b - yc) / b;
    } else if (yc > bottom - b) {
      dy = (yc - (bottom - b)) / b;
    } else {
      // The straight sides: one band for every row between the corners,
      // not one span list per row.
      int32_t hasta = y + 1;
      while (hasta < bottom && hasta + 0.5 <= bottom - b) ++hasta;
      int32_t x0, x1;
      if (CentresWithin(left, right, x0, x1)) r.AppendRows(y, hasta, {Span{x0, x1}});
      // The loop's ++y then lands on hasta, the first row not yet written.
      y = hasta - 1;
      continue;
    }
    // With an 8 by 8 ellipse in the rectangle (0, 0, 20, 20), row 0 has dy = 3.5 / 4 = 0.875 and
    // an inset of 4 - 4 * 0.484 = 2.06, so its span is [2, 18).
    const double inset = a - a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    int32_t x0, x1;
    if (CentresWithin(left + inset, right - inset, x0, x1)) r.AppendRows(y, y + 1, {Span{x0, x1}});
  }
  return r;
}

Region Region::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Normalise(left, top, right, bottom);
  Region r;
  // Leaving here also keeps ry from being a zero divisor below.
  if (left == right || top == bottom) return r;
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0;
  const double ry = (bottom - top) / 2.0;
  for (int32_t y = top; y < bottom; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    // In the square (0, 0, 4, 4), row 0 has dy = -0.75 and half = 1.32, which gives [1, 3); row 1
    // gives [0, 4).
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    int32_t x0, x1;
    if (CentresWithin(cx - half, cx + half, x0, x1)) r.AppendRows(y, y + 1, {Span{x0, x1}});
  }
  return r;
}

Region Region::Union(const Region& other) const { return Combine(other, Op::kUnion); }
Region Region::Difference(const Region& other) const { return Combine(other, Op::kDifference); }
Region Region::Intersection(const Region& other) const { return Combine(other, Op::kIntersection); }

Region Region::Combine(const Region& other, Op op) const {
  // No operation keeps a point that is outside both operands, so gaps common to both stay empty.
  auto keep = [op](bool in_a, bool in_b) {
    switch (op) {
      case Op::kUnion:
        return in_a || in_b;
      case Op::kDifference:
        return in_a && !in_b;
      case Op::kIntersection:
        return in_a && in_b;
    }
    return false;
  };
  auto combine_spans = [&keep](const std::vector<Span>& a, const std::vector<Span>& b) {
    std::vector<int32_t> xs;
    for (const auto* v : {&a, &b}) {
      for (const Span& s : *v) {
        xs.push_back(s.left);
        xs.push_back(s.right);
      }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> out;
    size_t ia = 0, ib = 0;
    // Membership cannot change between two neighbouring edges, so testing the left one settles the
    // whole piece. [0, 10) minus [4, 6) has the edges 0, 4, 6, 10 and leaves [0, 4) and [6, 10).
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      const int32_t x = xs[i];
      while (ia < a.size() && a[ia].right <= x) ++ia;
      while (ib < b.size() && b[ib].right <= x) ++ib;
      const bool in_a = ia < a.size() && a[ia].left <= x;
      const bool in_b = ib < b.size() && b[ib].left <= x;
      if (!keep(in_a, in_b)) continue;
      // Touching pieces are joined because equality compares span by span: [0, 4) united with [4,
      // 8) has to be stored as [0, 8).
      if (!out.empty() && out.back().right == x) {
        out.back().right = xs[i + 1];
      } else {
        out.push_back(Span{x, xs[i + 1]});
      }
    }
    return out;
  };

  std::vector<int32_t> ys;
  for (const auto* r : {this, &other}) {
    for (const Band& band : r->bands_) {
      ys.push_back(band.top);
      ys.push_back(band.bottom);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Stands for the rows where an operand has no band; being an lvalue of the same type as spans,
  // it lets a and b bind without a copy.
  static const std::vector<Span> kNone;
  Region out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int32_t y = ys[i];
    while (ia < bands_.size() && bands_[ia].bottom <= y) ++ia;
    while (ib < other.bands_.size() && other.bands_[ib].bottom <= y) ++ib;
    const auto& a = ia < bands_.size() && bands_[ia].top <= y ? bands_[ia].spans : kNone;
    const auto& b =
        ib < other.bands_.size() && other.bands_[ib].top <= y ? other.bands_[ib].spans : kNone;
    out.AppendRows(y, ys[i + 1], combine_spans(a, b));
  }
  return out;
}

bool Region::Contains(int32_t x, int32_t y) const {
  // Bands are sorted by bottom, so this finds the first one ending below row y; if it starts after
  // y, the row lies in a gap.
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int32_t v, const Band& b) { return v < b.bottom; });
  if (band == bands_.end() || band->top > y) return false;
  return std::any_of(band->spans.begin(), band->spans.end(),
                     [x](const Span& s) { return s.left <= x && x < s.right; });
}

Region::Box Region::Bounds() const {
  if (bands_.empty()) return Box{};
  Box box{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
          bands_.back().bottom};
  // Top and bottom come from the outer bands, but any band may reach furthest left or right.
  for (const Band& band : bands_) {
    box.left = std::min(box.left, band.spans.front().left);
    box.right = std::max(box.right, band.spans.back().right);
  }
  return box;
}

int64_t Region::Area() const {
  int64_t area = 0;
  for (const Band& band : bands_) {
    for (const Span& s : band.spans) {
      // Widened before multiplying, as width times height can exceed 32 bits.
      area += static_cast<int64_t>(s.right - s.left) * (band.bottom - band.top);
    }
  }
  return area;
}

}  // namespace platform
