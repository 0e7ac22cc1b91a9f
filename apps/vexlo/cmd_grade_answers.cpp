// vexlo grade-answers PAGE [--user USER] [--variant N] [--seed N] [FILE]:
// grades answers typed for a course page as the page's CheckAnswers call
// does. The answer text (lines NAME=VALUE, UTF-8, in the page's order) comes
// from FILE or standard input. For a local page the pupil's answer file and
// the result are stored as the page's call stores them; an http: page has
// its right answers downloaded and nothing stored. Prints the number of
// wrong answers alone on the last line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Random.h"
#include "platform/Text.h"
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

// A page sends its answers without a line break after the last one; a file
// usually ends with one.
std::string WithoutLastLineBreak(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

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
    std::fprintf(stderr, "usage: vexlo grade-answers PAGE [--user USER] [--variant 0..255] [--seed N] [FILE]\n");
    return 2;
  }
  std::string text;
  if (!ReadAll(args.size() == 2 ? args[1] : std::string(), text)) {
    std::fprintf(stderr, "vexlo grade-answers: cannot read %s\n", args[1].c_str());
    return 1;
  }
  if (seeded)
    vx::RandSeed(static_cast<std::uint64_t>(seedValue));
  else
    vx::Randomize();
  try {
    int errors = vx::CheckPageAnswers(vx::FromUtf8(WithoutLastLineBreak(text)),
                                      vx::FromUtf8(vx::PageAddress(args[0])), vx::FromUtf8(user),
                                      static_cast<std::uint8_t>(numVar));
    std::printf("%d\n", errors);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlo grade-answers: %s\n", vx::ToUtf8(e.what()).c_str());
    return 1;
  }
}

const vx::CommandRegistration reg{"grade-answers", "PAGE [--user USER] [--variant N] [--seed N] [FILE]",
                                  "grades a page's typed answers (from FILE or standard input) and stores the "
                                  "result; prints the number of wrong answers",
                                  &RunGradeAnswers};

}  // namespace
