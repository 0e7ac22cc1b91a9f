// Parse plus one evaluation of typical answer expressions (fractions, roots,
// powers, trigonometry; 3 to 40 lexemes): our TvxParser, made afresh for each
// text as TFormula does, against muparser given the same expressions in its
// own syntax (one parser object, SetExpr + Eval, its usual use). Before
// measuring, both must agree on every value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formula/model/Formula.h"
#include "formula/model/FormulaParser.h"

#ifdef VEXLO_WITH_MUPARSER
#include <muParser.h>
#endif

namespace {

struct Expr {
  const char* vexlo;     // as the term tree writes it
  const char* muparser;  // the same in muparser's syntax
  const char* markup;    // the formula that gives the vexlo text
};

const std::vector<Expr>& Expressions() {
  static const std::vector<Expr> list = {
      {"DIVISION_((1),2)", "1/2", "[drob[1][2]]"},
      {"sqrt_(2)*3", "sqrt(2)*3", "[sqrt[][2]][*3]"},
      {"DIVISION_((x+1),x-1)", "(x+1)/(x-1)", "[drob[x+1][x-1]]"},
      {"power_((x),2)+2*x+1", "x^2+2*x+1", "[powr[x][2]][+2*x+1]"},
      {"power_((x),1/(3))", "x^(1/3)", "[sqrt[3][x]]"},
      {"sin(x)*sin(x)+cos(x)*cos(x)", "sin(x)*sin(x)+cos(x)*cos(x)", "[sin(x)*sin(x)+cos(x)*cos(x)]"},
      {"3.14159265358979/4-arctg(1)", "3.14159265358979/4-atan(1)", "[\xE8/4-arctg(1)]"},
      {"DIVISION_((power_((x),2)-2*x*y+power_((y),2)),sqrt_(power_((x),2)+power_((y),2)))+tg(x)-2.5*abs(x-y)",
       "(x^2-2*x*y+y^2)/sqrt(x^2+y^2)+tan(x)-2.5*abs(x-y)",
       "[drob[[powr[x][2]][-2*x*y+][powr[y][2]]][sqrt[][[powr[x][2]][+][powr[y][2]]]]][+tg(x)-2.5*][modl[x-y]]"},
  };
  return list;
}

constexpr double kX = 0.7;
constexpr double kY = 1.3;

const std::vector<std::string>& Names() {
  static const std::vector<std::string> n = {"x", "y"};
  return n;
}
const std::vector<long double>& Values() {
  static const std::vector<long double> v = {kX, kY};
  return v;
}

long double VexloParseEvaluate(const char* text) {
  vx::TvxParser parser(Names(), Values());
  parser.Parse(text);
  return parser.Evaluate();
}

double FormulaEvaluate(const char* markup) {
  vx::TFormula f;
  f.SetText(markup);
  f.SetValue("x", kX);
  f.SetValue("y", kY);
  return f.Evaluate();
}

#ifdef VEXLO_WITH_MUPARSER
struct MuSetup {
  double x = kX, y = kY;
  mu::Parser parser;
  MuSetup() {
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
  }
};

double MuParseEvaluate(MuSetup& mu, const char* text) {
  mu.parser.SetExpr(text);
  return mu.parser.Eval();
}
#endif

// Both parsers (and the formula from markup) must give the same values.
void CheckAgreement() {
#ifdef VEXLO_WITH_MUPARSER
  MuSetup mu;
#endif
  for (const auto& e : Expressions()) {
    double ours = static_cast<double>(VexloParseEvaluate(e.vexlo));
    double fromMarkup = FormulaEvaluate(e.markup);
    bool ok = std::fabs(ours - fromMarkup) <= 1e-9 * std::fmax(1.0, std::fabs(ours));
#ifdef VEXLO_WITH_MUPARSER
    double theirs = MuParseEvaluate(mu, e.muparser);
    ok = ok && std::fabs(ours - theirs) <= 1e-9 * std::fmax(1.0, std::fabs(ours));
#endif
    if (!ok) {
      std::fprintf(stderr, "bench_formula: the parsers disagree on %s\n", e.vexlo);
      std::exit(1);
    }
  }
}

void BM_Vexlo_ParseEvaluate(benchmark::State& state) {
  const Expr& e = Expressions()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(VexloParseEvaluate(e.vexlo));
  state.SetLabel(e.vexlo);
}

void BM_Vexlo_AllExpressions(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& e : Expressions()) benchmark::DoNotOptimize(VexloParseEvaluate(e.vexlo));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Expressions().size()));
}

// The whole way of an answer: markup read into terms, expression text, parse, value.
void BM_Formula_MarkupToValue_AllExpressions(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& e : Expressions()) benchmark::DoNotOptimize(FormulaEvaluate(e.markup));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Expressions().size()));
}

#ifdef VEXLO_WITH_MUPARSER
void BM_MuParser_ParseEvaluate(benchmark::State& state) {
  const Expr& e = Expressions()[static_cast<size_t>(state.range(0))];
  MuSetup mu;
  for (auto _ : state) benchmark::DoNotOptimize(MuParseEvaluate(mu, e.muparser));
  state.SetLabel(e.muparser);
}

void BM_MuParser_AllExpressions(benchmark::State& state) {
  MuSetup mu;
  for (auto _ : state)
    for (const auto& e : Expressions()) benchmark::DoNotOptimize(MuParseEvaluate(mu, e.muparser));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Expressions().size()));
}

// muparser with a new parser object per text, as TFormula makes a new TvxParser.
void BM_MuParser_NewParserEach_AllExpressions(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& e : Expressions()) {
      MuSetup mu;
      benchmark::DoNotOptimize(MuParseEvaluate(mu, e.muparser));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Expressions().size()));
}
#endif

void ExpressionArgs(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < Expressions().size(); ++i) b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_Vexlo_AllExpressions);
#ifdef VEXLO_WITH_MUPARSER
BENCHMARK(BM_MuParser_AllExpressions);
BENCHMARK(BM_MuParser_NewParserEach_AllExpressions);
#endif
BENCHMARK(BM_Formula_MarkupToValue_AllExpressions);
BENCHMARK(BM_Vexlo_ParseEvaluate)->Apply(ExpressionArgs);
#ifdef VEXLO_WITH_MUPARSER
BENCHMARK(BM_MuParser_ParseEvaluate)->Apply(ExpressionArgs);
#endif

// Runs before the measurements.
const bool kAgreementChecked = (CheckAgreement(), true);

}  // namespace
