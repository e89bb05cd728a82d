/*
 * Pins down how a Variant converts between text, numbers, booleans and dates, and which error each
 * impossible conversion raises. Empty and Null are kept apart: an empty value converts to "" or 0,
 * while converting Null raises an error. The failing conversions run inside lambdas so that
 * ErrorDe can hand back the error number for comparison.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include "comun/errores_prueba.h"
#include "platform/error.h"

namespace platform {
namespace {

TEST(VariantTest, NullIsNeitherEmptyNorEmptyTextAndCannotBeConverted) {
  Variant null = Variant::Null();
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(null.IsEmpty());
  EXPECT_FALSE(null == Variant(""));
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_EQ(Variant().AsText(), "");
  EXPECT_EQ(Variant().AsDouble(), 0);
  EXPECT_EQ(ErrorDe([] { Variant::Null().AsText(); }), kInvalidUseOfNull);
  EXPECT_EQ(ErrorDe([] { Variant::Null().AsDouble(); }), kInvalidUseOfNull);
  EXPECT_EQ(ErrorDe([] { Variant::Null().AsInt(); }), kInvalidUseOfNull);
  EXPECT_EQ(ErrorDe([] { Variant::Null().AsDateTime(); }), kInvalidUseOfNull);
}

TEST(VariantTest, ConvertsAsTheOldRuntimeDoesWhereDatabaseCodeNeedsIt) {
  // True counts as -1, not 1, when it becomes a number.
  EXPECT_EQ(Variant(true).AsDouble(), -1);
  EXPECT_EQ(Variant(2.5).AsInt(), 2);  // halves to even
  EXPECT_EQ(Variant(3.5).AsInt(), 4);
  EXPECT_EQ(Variant(" -1.5e1 ").AsDouble(), -15);
  EXPECT_EQ(Variant("7").AsInt(), 7);
  EXPECT_EQ(Variant(1.5).AsText(), "1.5");
  EXPECT_EQ(Variant(1e20).AsText(), "1E+20");
  // The sum is 0.30000000000000004 as a double, so the text must be rounded to fewer digits to
  // give 0.3.
  EXPECT_EQ(Variant(0.1 + 0.2).AsText(), "0.3");
  EXPECT_EQ(Variant(int64_t{-42}).AsText(), "-42");
  EXPECT_EQ(Variant(false).AsText(), "False");
  EXPECT_TRUE(Variant("TRUE").AsBool());
  EXPECT_TRUE(Variant(-1).AsBool());
  // The decimal separator is the point; a comma is refused.
  EXPECT_EQ(ErrorDe([] { Variant("1,5").AsDouble(); }), kTypeMismatch);
  EXPECT_EQ(ErrorDe([] { Variant("").AsDouble(); }), kTypeMismatch);
  EXPECT_EQ(ErrorDe([] { Variant(1e300).AsInt(); }), kOverflow);
}

TEST(VariantTest, DatesReadAndWriteTheStoredForm) {
  DateTime d = DateTime::FromCivil(2026, 12, 15, 10, 30, 0);
  EXPECT_EQ(Variant(d).AsText(), "2026-12-15 10:30:00");
  EXPECT_EQ(Variant(d.AddMilliseconds(5)).AsText(), "2026-12-15 10:30:00.005");
  // 30 December 1899 is day zero of OLE dates, so a value on it is written as a time alone.
  EXPECT_EQ(Variant(DateTime::FromCivil(1899, 12, 30, 9, 5, 0)).AsText(), "09:05:00");
  // Text with slashes is read day first.
  EXPECT_EQ(Variant("15/12/2026 10:30").AsDateTime(), d);
  EXPECT_EQ(Variant(d.ToOleDate()).AsDateTime(), d);
  EXPECT_EQ(ErrorDe([] { Variant("mañana").AsDateTime(); }), kTypeMismatch);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(VariantDateTextTest, ServerDateTime2TextReadsAsADate) {
  EXPECT_EQ(Variant("2026-12-15 10:30:00.0000000").AsDateTime(),
            DateTime::FromCivil(2026, 12, 15, 10, 30, 0));
}

}  // namespace
}  // namespace platform
