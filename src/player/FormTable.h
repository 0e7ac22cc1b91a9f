// The table of exercise forms by type: the lower-case extension of an
// exercise file ("geo") -> a function that creates its form.
//
// An exercise family makes its form available with one line in
// RegisterExerciseForms() (FormTable.cpp), beside the include of its form:
//
//   #include "geometry/form/CnsGeo.h"
//   ...
//   RegisterForm<TfmCnsGeo>("geo");
//
// (the family's form library is linked to vexlo_player when its target
// exists). Tests and tools may register further types with RegisterFormType.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vx {

class TfmCns;

using TFormFactory = std::function<TfmCns*(QWidget* owner)>;

// Adds or replaces the form of a type (lower case, without the dot).
void RegisterFormType(const std::string& type, TFormFactory factory);

template <class TForm>
void RegisterForm(const std::string& type) {
  RegisterFormType(type, [](QWidget* owner) -> TfmCns* { return new TForm(owner); });
}

// The exercise types of the system, whether their form exists yet or not:
// geo, spa, ezk, tng, swf, htm.
const std::vector<std::string>& ExerciseTypes();

// True when a form is registered for the type.
bool FormTypeAvailable(const std::string& type);

// Raises EVexloError with a Russian text unless a form is registered for
// the type: an unknown type and a type whose form is not available yet are
// told apart.
void CheckFormType(const std::string& type);

// Creates the form of a type with the given owner (CheckFormType first).
TfmCns* CreateFormOfType(const std::string& type, QWidget* owner);

// The registration calls of the exercise families; run once, before the
// table is first used.
void RegisterExerciseForms();

}  // namespace vx
