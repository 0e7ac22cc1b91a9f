// vexlo same PUPIL RIGHT [--seed N]: judges two formula markups as the player
// judges a typed formula answer against the right one (20 random trials,
// digit mode, or tolerance mode when RIGHT carries a tolerance after its last
// "]"). Prints "same" (status 0) or "different" (status 1); a markup that
// cannot be read whole is an error (status 2). The trials are drawn afresh
// each run; --seed N makes them repeatable.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "answers/SameFormula.h"

namespace {

int RunSame(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string seed;
  bool seeded = vx::TakeOption(args, "--seed", seed);
  long long seedValue = 0;
  if (args.size() != 2 || (seeded && (!vx::TryParseInt(seed, seedValue) || seedValue < 0))) {
    return vx::UsageError("same");
  }
  if (seeded)
    vx::RandSeed(static_cast<std::uint64_t>(seedValue));
  else
    vx::Randomize();
  try {
    bool same = vx::SameFormula(vx::FromUtf8(args[0]), vx::FromUtf8(args[1]));
    std::printf("%s\n", same ? "same" : "different");
    return same ? 0 : 1;
  } catch (const EConvertError& e) {  // a markup that cannot be read whole
    vx::PrintFailure("same", e.what());
    return 2;
  }
}

const vx::TCommandRegistration reg{"same", "ФОРМУЛА_УЧЕНИКА ПРАВИЛЬНАЯ [--seed ЧИСЛО]",
                                  "сравнивает формулу ученика с правильной, как проверка ответов (same или different)", vx::TCommandGroup::Authors, &RunSame};

}  // namespace
