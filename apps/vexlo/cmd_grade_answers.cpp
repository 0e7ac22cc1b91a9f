// vexlo grade-answers PAGE [--user USER] [--variant N] [--seed N] [FILE]:
// grades answers typed for a course page as the page's CheckAnswers call
// does. The answer text (lines NAME=VALUE, UTF-8, in the page's order) comes
// from FILE or standard input. For a local page the pupil's answer file and
// the result are stored as the page's call stores them; an http: page has
// its right answers downloaded and nothing stored. Prints each answer as
// "верно: LINE" or "неверно: LINE" (a right answer the pupil gave no line
// for as "неверно: NAME="), a wrong one followed by " — " and the reason when
// there is one ("не указан ответ", "не понимаю запись: нет знака действия"),
// then the number of wrong answers alone on the last line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Grading.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/TypedSigns.h"
#include "answers/Answers.h"

namespace {

bool ReadAll(const std::string& file, std::string& text) {
  if (file.empty()) {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

const char kUsage[] = "СТРАНИЦА [--user УЧЕНИК] [--variant 0..255] [--seed ЧИСЛО] [ФАЙЛ]";

int RunGradeAnswers(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string user, variant, seed;
  vx::TakeOption(args, "--user", user);
  bool hasVariant = vx::TakeOption(args, "--variant", variant);
  bool seeded = vx::TakeOption(args, "--seed", seed);
  long long numVar = 0, seedValue = 0;
  if (args.empty() || args.size() > 2 ||
      (hasVariant && (!vx::TryParseInt(variant, numVar) || numVar < 0 || numVar > 255)) ||
      (seeded && (!vx::TryParseInt(seed, seedValue) || seedValue < 0))) {
    vx::PrintUsage("grade-answers", kUsage);
    return 2;
  }
  std::string text;
  if (!ReadAll(args.size() == 2 ? args[1] : std::string(), text)) {
    vx::PrintFailure("grade-answers", vx::Cp("не удаётся прочитать файл ") + vx::FromUtf8(args[1]));
    return 1;
  }
  if (seeded)
    vx::RandSeed(static_cast<std::uint64_t>(seedValue));
  else
    vx::Randomize();
  const vx::TAnswersGrade g = vx::GradePageAnswers(vx::FromUtf8Typed(vx::WithoutLastLineBreak(text)),
                                                  vx::FromUtf8(vx::PageAddress(args[0])), vx::FromUtf8(user),
                                                  static_cast<std::uint8_t>(numVar));
  if (!g.Ordered && !g.Unordered)
    std::fprintf(stderr, "vexlo grade-answers: %s\n",
                 vx::ToUtf8(vx::Cp("у страницы нет файла правильных ответов: проверять нечего.")).c_str());
  for (const vx::TAnswerMark& m : g.Marks) {
    const std::string reason = m.Reason.empty() ? "" : " — " + vx::ToUtf8(m.Reason);
    std::printf("%s: %s%s\n", m.Right ? "верно" : "неверно", vx::ToUtf8(vx::Printable(m.Answer)).c_str(),
                reason.c_str());
  }
  std::printf("%d\n", g.Errors);
  return 0;
}

const vx::TCommandRegistration reg{"grade-answers", kUsage,
                                  "проверяет ответы, введённые на странице (из ФАЙЛА или со стандартного ввода), и "
                                  "записывает результат; печатает каждый ответ как верный или неверный (у "
                                  "неверного — причина, если она есть), затем число неверных",
                                  vx::TCommandGroup::Authors, &RunGradeAnswers};

}  // namespace
