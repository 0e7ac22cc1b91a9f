// Actions that run when a scope ends: TScopeExit always (by return or by an
// exception), TScopeFailure only when an exception leaves the scope. They
// replace a catch-everything that cleans up and throws again:
//   board.BeginBusy();
//   const TScopeExit endBusy([&] { board.EndBusy(); });
// The action must not throw.
#pragma once
#include <exception>
#include <utility>

namespace vx {

template <class TAction>
class TScopeExit {
 public:
  explicit TScopeExit(TAction action) : FAction(std::move(action)) {}
  ~TScopeExit() { FAction(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  TAction FAction;
};

template <class TAction>
class TScopeFailure {
 public:
  explicit TScopeFailure(TAction action) : FAction(std::move(action)), FExceptions(std::uncaught_exceptions()) {}
  ~TScopeFailure() {
    if (std::uncaught_exceptions() > FExceptions) FAction();
  }
  TScopeFailure(const TScopeFailure&) = delete;
  TScopeFailure& operator=(const TScopeFailure&) = delete;

 private:
  TAction FAction;
  int FExceptions;
};

}  // namespace vx
