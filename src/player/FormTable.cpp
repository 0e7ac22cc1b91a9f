/*
 * Keeps a map from an exercise type to the function that makes its form. The map is reached
 * through one accessor, which fills it on first use by running the built-in registrations; these
 * come back through the same accessor. Creating a form first checks the type, so a missing form
 * ends in a readable error instead of a call to an empty function.
 */
#include "player/FormTable.h"

#include <map>

#include "common/widgets/Cns.h"
#include "platform/Errors.h"
#include "platform/Text.h"

// The exercise families' forms (one include each).
#include "geometry/form/CnsGeo.h"
#include "polygons/form/CnsTng.h"
#include "space/form/CnsEzk.h"
#include "space/form/CnsSpa.h"
#include "media/form/CnsExl.h"
#include "media/form/CnsSwf.h"
#include "media/engine/WebMoviePlayer.h"
#include "media/engine/WebSheetView.h"

namespace vx {

void RegisterExerciseForms() {
  // One line per exercise family: RegisterForm<TfmCnsGeo>("geo");
  RegisterForm<geo::TfmCnsGeo>("geo");
  RegisterForm<tng::TfmCnsTng>("tng");
  RegisterForm<space::TfmCnsSpa>("spa");
  RegisterForm<space::TfmCnsEzk>("ezk");
  // The media forms host players on the browser engine.
  RegisterFormType("swf", [](QWidget* owner) -> TfmCns* {
    return new media::TfmCnsSwf(owner, media::CreateWebMoviePlayer);
  });
  RegisterFormType("htm", [](QWidget* owner) -> TfmCns* {
    return new media::TfmCnsExl(owner, media::CreateWebSheetView);
  });
}

namespace {

std::map<std::string, TFormFactory>& Table() {
  // Filled on first use (forms are created on the user-interface thread).
  static std::map<std::string, TFormFactory> table;
  static bool filled = false;
  if (!filled) {
    // Set before registering: each registration calls Table() again, and with the flag still false
    // that would recurse without end.
    filled = true;
    RegisterExerciseForms();
  }
  return table;
}

}  // namespace

void RegisterFormType(const std::string& type, TFormFactory factory) {
  // Table() adds the built-in forms before this assignment, so registering "geo" from outside
  // replaces the built-in one even as the very first call.
  Table()[type] = std::move(factory);
}

const std::vector<std::string>& ExerciseTypes() {
  static const std::vector<std::string> types = {"geo", "spa", "ezk", "tng", "swf", "htm"};
  return types;
}

bool FormTypeAvailable(const std::string& type) {
  auto& t = Table();
  auto it = t.find(type);
  // A type registered with an empty function counts as unavailable. Looking up with find adds no
  // entry for an unknown type.
  return it != t.end() && it->second;
}

void CheckFormType(const std::string& type) {
  if (FormTypeAvailable(type)) return;
  for (const auto& known : ExerciseTypes())
    if (known == type)
      throw EVexloError(Cp("Упражнения типа «") + type + Cp("» в этой версии проигрывателя пока не поддерживаются."));
  if (type.empty())
    throw EVexloError(Cp("У файла упражнения нет расширения: тип упражнения не определить."));
  throw EVexloError(Cp("Неизвестный тип упражнения «") + type + Cp("»."));
}

TfmCns* CreateFormOfType(const std::string& type, QWidget* owner) {
  CheckFormType(type);
  return Table()[type](owner);
}

}  // namespace vx
