// vexlo make-criteria EXERCISE MODEL [--cover]: writes the criteria that make
// an exercise check itself, from a model solution the author built in the
// player (his saved work, MODEL):
//   ezk  EXERCISE.answer: the model's template rods and solid rods (its
//        ghosts left out); refused while the exercise has a ".sample", which
//        the player would show instead and which turns the check off;
//   tng  EXERCISE.2 with "shape" ("cover" with --cover), and the model as
//        EXERCISE.sample when the exercise has no sample yet;
//   spa  EXERCISE.2: one line per body of the model, its sizes rounded to
//        whole numbers (±1) and its colour.
// The model must hold something to grade by; every file is written in one
// step, and what was written is printed.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/model/Criteria.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "polygons/model/TngCheck.h"
#include "polygons/model/TngFile.h"
#include "space/model/FrameCheck.h"
#include "space/model/Scene.h"
#include "space/model/SolidCriteria.h"

namespace {

const char kUsage[] = "УПРАЖНЕНИЕ ОБРАЗЕЦ [--cover]";

void Wrote(const std::string& path, const std::string& what) {
  std::printf("%s: %s\n", vx::ToUtf8(path).c_str(), vx::ToUtf8(what).c_str());
}

void MakeFrameAnswer(const std::string& exercise, const std::string& model) {
  if (vx::FileExists(exercise + ".sample"))
    throw EVexloError(vx::Cp("у упражнения есть образец ") + exercise +
                      vx::Cp(".sample: проигрыватель показывает его и по ответу не проверяет; уберите образец."));
  vx::space::TSpaceScene scene;
  scene.LoadFromFile(model);
  const std::string text = vx::space::AnswerOfModel(scene);
  vx::space::TSpaceScene answer;
  answer.LoadFromText(text);
  if (answer.Count() <= std::size_t(vx::space::kFrameTemplates))
    throw EVexloError(vx::Cp("в модели ") + model + vx::Cp(" нет стержней, кроме шести стержней-образцов."));
  if (!vx::space::CompareFrames(scene, answer).Equal())  // the model graded against its answer
    throw EVexloError(vx::Cp("модель ") + model + vx::Cp(" не совпадает со своим ответом."));
  vx::WriteFileAtomic(exercise + ".answer", text);
  Wrote(exercise + ".answer", vx::Cp("ответ, тел ") + std::to_string(answer.Count()));
}

void MakeTngCriteria(const std::string& exercise, const std::string& model, bool cover) {
  vx::tng::TTngDoc doc;
  vx::tng::LoadTngFile(model, doc);
  const std::string criteria = vx::tng::TngCriteriaText(cover ? vx::tng::TTngCriterion::Cover
                                                              : vx::tng::TTngCriterion::Shape);
  const std::string sample = exercise + ".sample";
  vx::tng::TTngDoc figure;
  if (vx::FileExists(sample)) vx::tng::LoadTngFile(sample, figure);
  else figure.TakeContent(doc);
  // The model graded against what is written must come out right.
  const vx::tng::TTngVerdict v = vx::tng::CheckTng(
      doc, figure, vx::tng::ParseTngCriteria(criteria, exercise + ".2"), sample);
  if (v.Code != 1)
    throw EVexloError(vx::Cp("модель ") + model + vx::Cp(" не проходит проверку по образцу ") + sample + ": " +
                      v.Text + ".");
  if (!vx::FileExists(sample)) {
    vx::tng::SaveTngFile(sample, doc);
    Wrote(sample, vx::Cp("образец"));
  }
  vx::WriteFileAtomic(exercise + ".2", criteria);
  Wrote(exercise + ".2", vx::Trim(criteria));
}

void MakeSolidCriteria(const std::string& exercise, const std::string& model) {
  vx::space::TSpaceScene scene;
  scene.LoadFromFile(model);
  const std::vector<vx::space::TBodyNeed> needs = vx::space::NeedsOfScene(scene);
  if (needs.empty()) throw EVexloError(vx::Cp("в модели ") + model + vx::Cp(" нет ни одного тела."));
  std::vector<std::string> lines;
  for (const vx::space::TBodyNeed& n : needs) lines.push_back(vx::space::NeedLine(n));
  vx::WriteFileAtomic(exercise + ".2", vx::JoinLines(lines));
  for (const std::string& l : lines) Wrote(exercise + ".2", l);
}

int RunMakeCriteria(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const bool cover = vx::TakeFlag(args, "--cover");
  if (args.size() != 2) {
    vx::PrintUsage("make-criteria", kUsage);
    return 2;
  }
  const std::string exercise = vx::CommandPathCp(args[0]), model = vx::CommandPathCp(args[1]);
  const std::string type = vx::AnsiLowerCase(vx::ExtractFileExt(exercise));
  for (const std::string& f : {exercise, model})
    if (!vx::FileExists(f)) throw EInOutError(vx::Cp("Нет файла ") + f);
  if (cover && type != ".tng") throw EVexloError(vx::Cp("--cover бывает только у многоугольников (tng)."));
  if (type == ".ezk") MakeFrameAnswer(exercise, model);
  else if (type == ".tng") MakeTngCriteria(exercise, model, cover);
  else if (type == ".spa") MakeSolidCriteria(exercise, model);
  else
    throw EVexloError(vx::Cp("критерии пишутся для каркасов (ezk), многоугольников (tng) и тел (spa), а не для ") +
                      exercise);
  return 0;
}

const vx::TCommandRegistration reg{
    "make-criteria", kUsage,
    "пишет критерии самопроверки упражнения по образцовому решению ОБРАЗЕЦ рядом с упражнением: для каркаса — "
    "скрытый ответ, для фигур — критерий (совпадение формы; с --cover — покрытие без наложений) и образец, если "
    "его нет, для тел — по строке на каждое тело",
    vx::TCommandGroup::Authors, &RunMakeCriteria};

}  // namespace
