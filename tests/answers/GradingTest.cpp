// Grading answer lines against the lines of ordered and unordered
// right-answer files, and the name and value parts of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"
#include "answers/Answers.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Grading, NameAndValueParts) {
  const struct {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {
      {"a=1", "a", "1"},
      {"a=b=c", "a", "b=c"},       // the first "=" splits
      {"=5", "", "5"},
      {"a=", "a", ""},
      {" a = 1 ", " a ", " 1 "},   // nothing trimmed
      {"abc", "", "bc"},           // no "=": the line without its first character
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::NamePart(c.line), c.name) << c.line;
    EXPECT_EQ(vx::ValuePart(c.line), c.value) << c.line;
  }
}

TEST(Grading, RightAnswerFileNames) {
  EXPECT_EQ(vx::OrderedAnswersName(0), "ra.1");
  EXPECT_EQ(vx::UnorderedAnswersName(0), "ra.0");
  EXPECT_EQ(vx::OrderedAnswersName(3), "ra-3.1");
  EXPECT_EQ(vx::UnorderedAnswersName(255), "ra-255.0");
}

struct OrderedCase {
  const char* what;
  Lines answers;
  Lines right;
  int errors;
};

TEST(Grading, Ordered) {
  const OrderedCase cases[] = {
      {"all right", {"a=1", "b=2"}, {"a=1", "b=2"}, 0},
      {"one wrong", {"a=1", "b=3"}, {"a=1", "b=2"}, 1},
      {"all wrong", {"a=0", "b=0"}, {"a=1", "b=2"}, 2},
      {"lines trimmed", {"  a=1\t"}, {"a=1 "}, 0},
      {"blanks inside count", {"a = 1"}, {"a=1"}, 1},
      {"letter case counts", {"a=Yes"}, {"a=yes"}, 1},
      {"the name takes part", {"b=1"}, {"a=1"}, 1},
      {"lines compared in order", {"b=2", "a=1"}, {"a=1", "b=2"}, 2},
      {"a right line without an answer is wrong", {"a=1"}, {"a=1", "b=2", "c=3"}, 2},
      {"no answers: every right line wrong", {}, {"a=1"}, 1},
      {"x=6 alone against two lines", {"x=6"}, {"x=6", "y=7"}, 1},
      {"blank right lines past the answers hold none", {"a=1"}, {"a=1", "", " "}, 0},
      {"a pupil's formula that cannot be read whole is wrong", {"d=[sqrt(2)]"}, {"d=[[sqrt[][2]]]0.01"}, 1},
      {"empty right value is plain text", {"a="}, {"a="}, 0},
      {"empty right value, answer given", {"a=1"}, {"a="}, 1},
      {"formula in the other order", {"f=[y+x]"}, {"f=[x+y]"}, 0},
      {"formula names are not compared", {"g=[y+x]"}, {"f=[x+y]"}, 0},
      {"wrong formula", {"f=[x]"}, {"f=[2*x]"}, 1},
      {"formula with a tolerance", {"d=[1.41]"}, {"d=[[sqrt[][2]]]0.01"}, 0},
      {"formula answer that is plain text", {"f=2*x"}, {"f=[2*x]"}, 1},
      {"a blank before [ makes plain text", {"f= [x]"}, {"f= [x]"}, 0},
      {"... compared as text", {"f=[x+0]"}, {"f= [x]"}, 1},
      {"mixed", {"a=1", "f=[2*x]", "c=7"}, {"a=1", "f=[x+x]", "c=8"}, 1},
      // A Russian keyboard: look-alikes are the Latin letters, in names and
      // values, on either side; other Cyrillic letters are themselves.
      {"pupil's Cyrillic name", {vx::Cp("С=12")}, {"C=12"}, 0},
      {"pupil's Cyrillic value", {vx::Cp("a=Ос")}, {"a=Oc"}, 0},
      {"author's Cyrillic value", {"a=xy"}, {vx::Cp("a=ху")}, 0},
      {"yo is ie", {vx::Cp("a=ёж")}, {vx::Cp("a=еж")}, 0},
      {"look-alikes keep their case", {vx::Cp("a=с")}, {"a=C"}, 1},
      {"no look-alike", {vx::Cp("a=Д")}, {"a=D"}, 1},
      {"formula with a Cyrillic name", {vx::Cp("p=[4*а]")}, {"p=[4*a]"}, 0},
      {"formula in school notation", {"p=[4a]", "t=[ah/2]"}, {"p=[4*a]", "t=[a*h/2]"}, 0},
  };
  for (const OrderedCase& c : cases) {
    vx::RandSeed(1);
    EXPECT_EQ(vx::OrderedErrors(c.answers, c.right), c.errors) << c.what;
  }
}

TEST(Grading, MarksOfEachAnswer) {
  std::vector<vx::TAnswerMark> marks;
  EXPECT_EQ(vx::OrderedErrors({"a=1", "b=3"}, {"a=1", "b=2", "c=3"}, &marks), 2);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Answer, "a=1");
  EXPECT_TRUE(marks[0].Right);
  EXPECT_FALSE(marks[1].Right);
  EXPECT_EQ(marks[2].Answer, "c=");  // not answered
  EXPECT_FALSE(marks[2].Right);
  marks.clear();
  EXPECT_EQ(vx::UnorderedErrors({"p=3", "q=9"}, {"r=3", "r=4"}, &marks), 1);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_TRUE(marks[0].Right);
  EXPECT_FALSE(marks[1].Right);
}

TEST(Grading, WrongAnswersWithTheirReasons) {
  vx::RandSeed(1);
  std::vector<vx::TAnswerMark> marks;
  EXPECT_EQ(vx::OrderedErrors({"x=5", "y=", "p=[4a]", "q=[2x,5]", "r=[]", "s=[(a+b]"},
                              {"x=6", "y=5", "p=[4*a]", "q=[x]", "r=[x]", "s=[a+b]", "t=1"}, &marks),
            6);
  EXPECT_EQ(vx::ToUtf8(vx::WrongAnswersText(marks)),
            "x\r\n"                                         // wrong, nothing more to say
            "y: не указан ответ\r\n"
            "q: не понимаю запись: нет знака действия\r\n"
            "r: не указан ответ\r\n"
            "s: не понимаю запись: непарная скобка\r\n"
            "t: не указан ответ\r\n");                       // no line sent for it
  marks.clear();
  EXPECT_EQ(vx::UnorderedErrors({"r1=3", "r2=", "r3=7", "r4=2"}, {"r=2", "r=3", "r=-3", "r=3"}, &marks), 2);
  EXPECT_EQ(vx::ToUtf8(vx::WrongAnswersText(marks)), "r2: не указан ответ\r\nr3\r\n");
  EXPECT_EQ(vx::WrongAnswersText({{"a=1", true, ""}}), "");
}

// Answers typed as a pupil types them, the page's text converted as the
// control converts it: signs the code page lacks read as the formula editor
// writes them, a unit the right answer lacks and a sign that could not be
// kept are named.
TEST(Grading, TypedSignsAndUnits) {
  vx::RandSeed(1);
  const struct {
    std::u16string pupil;  // as the page holds it
    const char* right;
    const char* wrong;  // UTF-8, the line of WrongAnswers; "" when right
  } cases[] = {
      {u"s=590 р", "s=590", "s: Без единиц измерения: только число"},
      {u"s=590р.", "s=590", "s: Без единиц измерения: только число"},
      {u"s=12 %", "s=12", "s: Без единиц измерения: только число"},
      {u"s=591 р", "s=590 р", "s"},  // the right answer has the unit: just wrong
      {u"s=590 р", "s=590 р", ""},
      {u"d=[590 р]", "d=[590]", "d: Без единиц измерения: только число"},
      {u"x=\u22126", "x=-6", ""},  // the true minus
      {u"d=[ sqrt2]", "d=[[sqrt[][2]]]0.01", ""},  // as the page sends a text that begins like markup
      {u"d=[\u221A2]", "d=[[sqrt[][2]]]0.01", ""},
      {u"d=[1,41]", "d=[[sqrt[][2]]]0.01", ""},
      {u"p=[2\u00D7(a+b)]", "p=[2*(a+b)]", ""},
      {u"p=[2\u00B7a+2\u22C5b]", "p=[2*(a+b)]", ""},
      {u"q=[a\u00F7b]", "q=[[drob[a][b]]]", ""},
      {u"q=[a:b]", "q=[[drob[a][b]]]", "q: знак деления — пишите /"},
      {u"q=[a\u2260b]", "q=[[drob[a][b]]]", "q: знак не с клавиатуры: умножение пишите *, деление /, корень sqrt"},
  };
  for (const auto& c : cases) {
    const std::string pupil = vx::FromUnicodeTyped(c.pupil);
    SCOPED_TRACE(vx::ToUtf8(pupil));
    std::vector<vx::TAnswerMark> marks;
    vx::OrderedErrors({pupil}, {vx::FromUtf8(c.right)}, &marks);
    EXPECT_EQ(vx::ToUtf8(vx::TrimRight(vx::WrongAnswersText(marks))), c.wrong);
  }
  // The code page keeps a middle dot: a stored answer with one is told how to write it.
  std::vector<vx::TAnswerMark> marks;
  vx::OrderedErrors({"p=[2\xB7" "a]"}, {"p=[2a]"}, &marks);
  EXPECT_EQ(vx::ToUtf8(vx::WrongAnswersText(marks)), "p: знак умножения — пишите *\r\n");
  // Unordered answers: a unit is named too.
  marks.clear();
  EXPECT_EQ(vx::UnorderedErrors({vx::Cp("r1=5 см"), "r2=3"}, {"r=3", "r=5"}, &marks), 1);
  EXPECT_EQ(vx::ToUtf8(vx::WrongAnswersText(marks)), "r1: Без единиц измерения: только число\r\n");
  // Answers given on the command line (UTF-8) convert the same way.
  EXPECT_EQ(vx::FromUtf8Typed("2×√2−1÷a·b"), "2* sqrt2-1/a*b");
}

TEST(Grading, ARightFormulaThatCannotBeReadWholeIsTheAuthorsError) {
  EXPECT_THROW(vx::OrderedErrors({"d=[1.41]"}, {"d=[sqrt(2)]0.01"}), EConvertError);
}

TEST(Grading, MoreAnswersThanRightLinesFails) {
  EXPECT_THROW(vx::OrderedErrors({"a=1", "b=2"}, {"a=1"}), EVexloError);
  EXPECT_THROW(vx::OrderedErrors({"a=1"}, {}), EVexloError);
}

struct UnorderedCase {
  const char* what;
  Lines answers;
  Lines right;
  int errors;
};

TEST(Grading, Unordered) {
  const UnorderedCase cases[] = {
      {"any order, extra answers not counted", {"a=3", "b=2", "c=7"}, {"x=2", "y=3"}, 0},
      {"a repeated right value needs two answers", {"a=2"}, {"x=2", "y=2"}, 1},
      {"... and two answers are enough", {"a=2", "b=2"}, {"x=2", "y=2"}, 0},
      {"names do not count", {"q=5"}, {"r=5"}, 0},
      {"values trimmed", {"a= 5 "}, {"r=5\t"}, 0},
      {"letter case does not count", {"a=" + vx::Cp("дА")}, {"r=" + vx::Cp("Да")}, 0},
      {"Latin letter case", {"a=ABC"}, {"r=abc"}, 0},
      {"one missing", {"a=1", "b=2"}, {"x=1", "y=2", "z=3"}, 1},
      {"no answers", {}, {"x=1", "y=2"}, 2},
      {"no right values", {"a=1"}, {}, 0},
      {"a line without = gives its tail", {"x5"}, {"r=5"}, 0},
      {"formulas compared as text", {"a=[y+x]"}, {"r=[x+y]"}, 1},
      {"look-alikes are the Latin letters", {"a=" + vx::Cp("ВС")}, {"r=bc"}, 0},
  };
  for (const UnorderedCase& c : cases) EXPECT_EQ(vx::UnorderedErrors(c.answers, c.right), c.errors) << c.what;
}

}  // namespace
