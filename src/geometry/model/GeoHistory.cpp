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
  while (TGeo* obj = board.MoveRedoBack())
    if (obj->Visible()) break;
  std::string sound = SoundPath(board, *board.Objects().back());
  if (!sound.empty()) board.Host().PlayWaveAndWait(sound);
  Recompute(board);
  return !board.RedoStack().empty();
}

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

std::string SoundPath(const TGeoDocument& board, const TGeo& obj) {
  if (obj.Sound.empty() || board.FileName.empty()) return {};
  std::string folder = ExtractFilePath(board.FileName);
  std::string path = folder + obj.Sound;
  if (!IsInside(path, folder) || !FileExists(path)) return {};
  return path;
}

}  // namespace vx::geo
