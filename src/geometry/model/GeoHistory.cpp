/*
 * Steps a construction backwards and forwards, either by moving objects between the board and its
 * redo stack or by replaying recorded drags. TMoveHistory tries a drag first and falls back on the
 * object steps when none applies. Each drag remembers the object count it was made at, which keeps
 * the two kinds of step in order. A step that changes the board ends by recomputing all points and
 * redrawing.
 */
#include "geometry/model/GeoHistory.h"

#include "geometry/model/GeoEngine.h"
#include "platform/Files.h"

namespace vx::geo {

namespace {

void Recompute(TGeoDocument& board) {
  UpdateAll(board);
  board.Host().Redraw();
}

}  // namespace

// The result tells whether objects remain, not whether one was moved: undoing the only object
// returns false.
bool Undo(TGeoDocument& board) {
  if (board.Objects().empty()) return false;
  board.MoveLastToRedo();
  // Hidden helpers go with the visible object that follows them.
  while (!board.Objects().empty() && !board.Objects().back()->Visible()) board.MoveLastToRedo();
  Recompute(board);
  return !board.Objects().empty();
}

bool Redo(TGeoDocument& board) {
  if (board.RedoStack().empty()) return false;
  // Hidden helpers return together with the visible object after them, mirroring Undo.
  while (TGeo* obj = board.MoveRedoBack())
    if (obj->Visible()) break;
  std::string sound = SoundPath(board, *board.Objects().back());
  if (!sound.empty()) board.Host().PlayWaveAndWait(sound);
  Recompute(board);
  return !board.RedoStack().empty();
}

// n is the index of the last object wanted. If it falls on a hidden helper, the board ends at the
// next visible object: with object 1 of 0..2 hidden, GoTo 1 undoes 2 and 1, then redoes both.
void GoTo(TGeoDocument& board, int n) {
  auto last = [&] { return static_cast<long long>(board.Objects().size()) - 1; };
  // Undo on an empty board moves nothing, so a target below -1 stops there.
  while (last() > n && Undo(board)) {
  }
  while (last() < n && !board.RedoStack().empty()) Redo(board);
}

void Clear(TGeoDocument& board) {
  board.ClearMarks();
  board.GoToStep = -1;
  board.FreeAll();  // tells the host to forget each object first
  board.SetCenter(0, 0);
  board.SetScale(TGeoDocument::DefaultScale);
  board.Disabled.clear();
  board.Host().Redraw();
}

// ----------------------------------------------------------------- drags --

bool TMoveHistory::Applies(const TGeoDocument& board, const TEntry& e) const {
  // A drag made with 5 objects waits while there are 6, until the sixth is undone.
  if (e.Objects != board.Objects().size()) return false;
  // The point must still be the one that was dragged.
  return !e.Move.Point || board.Contains(e.Move.Point);
}

// Callers check Applies first, since the point's index is used here unchecked.
void TMoveHistory::Put(TGeoDocument& board, const TGeoMove& move, bool back) const {
  const double x = back ? move.FromX : move.ToX, y = back ? move.FromY : move.ToY;
  // Without a point the drag moved the view, and the coordinates are its centre.
  if (!move.Point) {
    board.SetCenter(x, y);
  } else if (TPoint* p = As<TPoint>(board.Objects()[std::size_t(board.ObjectIndex(move.Point))])) {
    p->X = x;
    p->Y = y;
  }
  Recompute(board);
}

void TMoveHistory::Record(const TGeoDocument& board, const TGeoMove& move) {
  FUndone.clear();
  FDone.push_back({move, board.Objects().size()});
}

bool TMoveHistory::CanUndo(const TGeoDocument& board) const { return !FDone.empty() && Applies(board, FDone.back()); }

bool TMoveHistory::CanRedo(const TGeoDocument& board) const {
  // The object count alone could match again after an undo and a new object, so the append count
  // must match too.
  return !FUndone.empty() && board.AppendCount() == FUndoneAppends && Applies(board, FUndone.back());
}

bool TMoveHistory::Undo(TGeoDocument& board) {
  // Drags made on objects that are gone can never apply again.
  while (!FDone.empty() && FDone.back().Objects > board.Objects().size()) FDone.pop_back();
  if (CanUndo(board)) {
    Put(board, FDone.back().Move, true);
    // Copied before the pop, which destroys the original entry.
    FUndone.push_back(FDone.back());
    FDone.pop_back();
    FUndoneAppends = board.AppendCount();
  } else {
    vx::geo::Undo(board);
  }
  return CanUndo(board) || !board.Objects().empty();
}

bool TMoveHistory::Redo(TGeoDocument& board) {
  if (board.AppendCount() != FUndoneAppends) FUndone.clear();  // a new object began another story
  if (CanRedo(board)) {
    Put(board, FUndone.back().Move, false);
    // Record is not used here because it would clear the drags still to be redone.
    FDone.push_back(FUndone.back());
    FUndone.pop_back();
  } else {
    vx::geo::Redo(board);
  }
  return CanRedo(board) || !board.RedoStack().empty();
}

void TMoveHistory::Clear() {
  FDone.clear();
  FUndone.clear();
}

std::string SoundPath(const TGeoDocument& board, const TGeo& obj) {
  if (obj.Sound.empty() || board.FileName.empty()) return {};
  std::string folder = ExtractFilePath(board.FileName);
  std::string path = folder + obj.Sound;
  // A sound outside the construction's folder, or one that does not exist, yields an empty path,
  // and Redo then plays nothing.
  if (!IsInside(path, folder) || !FileExists(path)) return {};
  return path;
}

}  // namespace vx::geo
