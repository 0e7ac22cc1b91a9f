/*
 * Checks the text layer between the program's one-byte Cyrillic strings and Unicode: conversion
 * both ways, case mapping, line handling, and numbers written and read as text. Cp turns the UTF-8
 * literals of this source into code page bytes, so expected Cyrillic values pass through it before
 * they are compared. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Text.h"

using namespace vx;

TEST(CodePage, EveryByteRoundTripsThroughUnicode) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  std::u16string u = ToUnicode(all);
  ASSERT_EQ(u.size(), 256u);
  EXPECT_EQ(FromUnicode(u), all);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(CodePage, KnownLettersAndSigns) {
  struct Case { unsigned char byte; char16_t unicode; } cases[] = {
      {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'}, {0xB9, u'№'},
      {0x96, u'–'}, {0xAB, u'«'}, {0xE6, u'ж'}, {0xE8, u'и'}, {0x41, u'A'},
  };
  for (auto c : cases) {
    EXPECT_EQ(ByteToUnicode(c.byte), c.unicode) << int(c.byte);
    // The cast is needed where char is signed: there 0xC0 would compare as -64.
    EXPECT_EQ((unsigned char)UnicodeToByte(c.unicode), c.byte) << int(c.byte);
  }
  EXPECT_EQ(Cp("Ошибка"), std::string("\xCE\xF8\xE8\xE1\xEA\xE0"));
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(FromUnicode(u"a\u4E2Db"), "a?b");
  // Four UTF-8 bytes make one character and so one question mark, not one for each byte or
  // surrogate.
  EXPECT_EQ(FromUtf8("x\xF0\x9F\x98\x80y"), "x?y");  // beyond the basic plane
  EXPECT_EQ(FromUtf8("\xFF"), "?");                  // not UTF-8 at all
}

TEST(CodePage, CaseMappingCoversCyrillic) {
  EXPECT_EQ(AnsiLowerCase(Cp("КУРС Ёлка Abc")), Cp("курс ёлка abc"));
  EXPECT_EQ(AnsiUpperCase(Cp("курс ёлка")), Cp("КУРС ЁЛКА"));
  EXPECT_TRUE(SameText(Cp("Иванов"), Cp("иВАНОВ")));
  EXPECT_FALSE(SameText("ab", "abc"));
}

TEST(TextHelpers, TrimSplitJoinReplace) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A line break ends a line rather than starting another, so two breaks give two lines, not
  // three.
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(JoinLines({"x", "y"}), "x\r\ny\r\n");
  EXPECT_EQ(ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
}

TEST(Numbers, FormatRealUsesPointAndFifteenDigits) {
  // The limit is fifteen significant digits, rounded: 1.23456789012345678 becomes
  // 1.23456789012346, with the exponent added for so large a number.
  struct Case { long double v; const char* text; } cases[] = {
      {0, "0"}, {1, "1"}, {-2.5L, "-2.5"}, {0.1L, "0.1"}, {1.0L / 3, "0.333333333333333"},
      {123456789012345678.0L, "1.23456789012346E+17"}, {1e-20L, "1E-20"}, {100, "100"},
  };
  for (auto c : cases) EXPECT_EQ(FormatReal(c.v), c.text);
}

TEST(Numbers, ParsingAcceptsOnlyWholeNumbers) {
  long double v;
  EXPECT_TRUE(TryParseReal(" 2.5 ", v));
  EXPECT_EQ(v, 2.5L);
  EXPECT_TRUE(TryParseReal("-1E3", v));
  EXPECT_EQ(v, -1000.0L);
  // A decimal comma is refused too, as is a number with anything left over after it, such as "5x".
  for (const char* bad : {"", "2,5", "1.2.3", "abc", "+", "5x"}) EXPECT_FALSE(TryParseReal(bad, v)) << bad;
  long long i;
  EXPECT_TRUE(TryParseInt("+42", i));
  EXPECT_EQ(i, 42);
  EXPECT_FALSE(TryParseInt("4.2", i));
  EXPECT_THROW(StrToInt("x"), EConvertError);
  EXPECT_THROW(StrToReal(""), EConvertError);
}
