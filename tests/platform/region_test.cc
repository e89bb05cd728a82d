/*
 * Checks platform::Region as a set of integer pixels: the tests build rectangles, rounded
 * rectangles and ellipses, then query them through Contains, Bounds, Area and equality. The shape
 * tests pin down which border pixels belong to a shape, and the last test combines rectangles with
 * Union, Intersection and Difference. Equality depends on the pixels covered, not on how the
 * region was built, and several tests rely on that to compare whole results.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RegionTest, RectangleHoldsPixelsUpToButNotIncludingRightAndBottom) {
  Region r = Region::Rect(2, 3, 6, 8);
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_TRUE(r.Contains(5, 7));
  EXPECT_FALSE(r.Contains(6, 7));
  EXPECT_FALSE(r.Contains(5, 8));
  EXPECT_FALSE(r.Contains(1, 3));
  EXPECT_EQ(r.Bounds(), (Region::Box{2, 3, 6, 8}));
  // Width is 6 - 2 = 4 and height 8 - 3 = 5, with no extra pixel for the excluded edges.
  EXPECT_EQ(r.Area(), 4 * 5);
  EXPECT_EQ(Region::Rect(6, 8, 2, 3), r) << "inverted corners are swapped";
}

TEST(RegionTest, ShapesWithoutWidthOrHeightAreEmpty) {
  const Region shapes[] = {Region::Rect(0, 0, 0, 50), Region::Rect(0, 0, 50, 0),
                           Region::RoundRect(0, 0, 0, 50, 25, 25), Region::Ellipse(0, 0, 50, 0),
                           Region()};
  for (const Region& r : shapes) {
    EXPECT_TRUE(r.IsEmpty());
    // An empty region reports the default Box whatever coordinates it was built from, so the 50 of
    // the other side must not survive.
    EXPECT_EQ(r.Bounds(), Region::Box{});
    EXPECT_FALSE(r.Contains(0, 0));
  }
}

TEST(RegionTest, RoundedRectangleCutsItsFourCornersOnly) {
  Region r = Region::RoundRect(0, 0, 300, 200, 25, 25);
  EXPECT_EQ(r.Bounds(), (Region::Box{0, 0, 300, 200}));
  // Right and bottom are excluded, so the last pixel is (299, 199). The point (3, 1) mirrors to
  // (296, 198), which tests a cut deeper than the corner pixel itself.
  for (auto [x, y] : {std::pair{0, 0}, {299, 0}, {0, 199}, {299, 199}, {3, 1}, {296, 198}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_FALSE(r.Contains(x, y));
  }
  for (auto [x, y] : {std::pair{150, 0}, {0, 100}, {299, 100}, {150, 199}, {12, 12}, {287, 187}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_TRUE(r.Contains(x, y));
  }
  // Symmetric: each corner loses the same number of pixels.
  const Region full = Region::Rect(0, 0, 300, 200);
  // The 150 by 100 quadrant holds just the top left corner, so this counts the pixels cut there.
  const int64_t corner = full.Difference(r).Intersection(Region::Rect(0, 0, 150, 100)).Area();
  EXPECT_GT(corner, 0);
  EXPECT_EQ(full.Difference(r).Area(), 4 * corner);
}

TEST(RegionTest, RoundedRectangleWithRadiusBelowTwoIsThePlainRectangle) {
  for (int radius : {0, 1}) {
    SCOPED_TRACE(radius);
    EXPECT_EQ(Region::RoundRect(0, 0, 40, 30, radius, radius), Region::Rect(0, 0, 40, 30));
  }
}

TEST(RegionTest, EllipseIsInscribedInItsBox) {
  Region e = Region::Ellipse(0, 0, 10, 10);
  EXPECT_EQ(e.Bounds(), (Region::Box{0, 0, 10, 10}));
  EXPECT_TRUE(e.Contains(5, 5));
  EXPECT_TRUE(e.Contains(0, 5));
  EXPECT_FALSE(e.Contains(0, 0));
  EXPECT_FALSE(e.Contains(9, 9));
}

TEST(RegionTest, CombinationsFollowSetRulesAndEqualSetsCompareEqual) {
  const Region a = Region::Rect(0, 0, 10, 10);
  const Region b = Region::Rect(5, 5, 15, 15);
  // The overlap runs from 5 to 10 on both axes, so its 25 pixels are counted once and the union
  // has 175.
  EXPECT_EQ(a.Union(b).Area(), 100 + 100 - 25);
  EXPECT_EQ(a.Intersection(b), Region::Rect(5, 5, 10, 10));
  EXPECT_EQ(a.Difference(b).Area(), 75);
  EXPECT_FALSE(a.Difference(b).Contains(7, 7));
  EXPECT_TRUE(a.Difference(b).Contains(7, 2));
  EXPECT_TRUE(a.Difference(a).IsEmpty());
  EXPECT_TRUE(a.Intersection(Region::Rect(20, 20, 30, 30)).IsEmpty());
  // The same pixels built two ways.
  EXPECT_EQ(Region::Rect(0, 0, 5, 10).Union(Region::Rect(5, 0, 10, 10)), a);
  EXPECT_EQ(Region::Rect(0, 0, 10, 5).Union(Region::Rect(0, 5, 10, 10)), a);
  // Taking b away leaves the 75 pixels of a alone, and adding b's 100 gives back the same 175.
  EXPECT_EQ(a.Union(b).Difference(b).Union(b), a.Union(b));
}

}  // namespace
}  // namespace platform
