// The step history of a board: undo and redo move whole steps between the
// object list and the redo stack, GoTo replays to a position, Clear empties
// the board. A step is one visible object together with the hidden objects
// created just before it (the helpers of a construction).
//
// The pupil's drags (a point or the whole plane moved by the hand) are steps
// too, kept in the player's memory only (TMoveHistory): the construction
// file stores where the points are, not how they got there.
#pragma once
#include <cstdint>
#include <vector>

#include "geometry/model/GeoDocument.h"

namespace vx::geo {

// Takes back the last step. Returns whether objects remain; false at once on
// an empty board.
bool Undo(TGeoDocument& board);
// Brings back the next step and plays its sound (the Sound of its visible
// object, a wave file beside the construction file) to its end. Returns
// whether more can be redone; false at once when nothing can.
bool Redo(TGeoDocument& board);
// Undoes or redoes until the last object stands at position n (-1: empty
// board), or nothing more can be moved.
void GoTo(TGeoDocument& board, int n);
// Frees every object and formula and resets the step, the view (centre 0, 0,
// scale 40) and the tool list.
void Clear(TGeoDocument& board);

// One drag: a point, or the plane (the view's centre), from one place to
// another (world coordinates).
struct TGeoMove {
  const TPoint* Point = nullptr;  // nullptr: the plane
  double FromX = 0, FromY = 0, ToX = 0, ToY = 0;
};

// The drags among the board's steps. A drag is the board's last step while
// no object has come after it: undo then puts the point (or the plane) back
// before any object step is taken back, and redo repeats it after the
// object steps that preceded it. A new drag drops the drags that were
// undone, and so does any new object; a drag whose point left the list
// (a file loaded, the board cleared) is forgotten.
class TMoveHistory {
 public:
  // A drag just made.
  void Record(const TGeoDocument& board, const TGeoMove& move);
  // Whether the board's last step, or its next one to redo, is a drag.
  bool CanUndo(const TGeoDocument& board) const;
  bool CanRedo(const TGeoDocument& board) const;
  // Takes back the board's last step: the drag when it is one, else an
  // object step (Undo above). Returns whether a step remains to take back.
  bool Undo(TGeoDocument& board);
  // Repeats the next step: the drag when it is one, else an object step
  // (Redo above). Returns whether a step remains to repeat.
  bool Redo(TGeoDocument& board);
  // Forgets every drag (a new construction).
  void Clear();

 private:
  struct TEntry {
    TGeoMove Move;
    std::size_t Objects = 0;  // the length of the object list at the drag
  };
  bool Applies(const TGeoDocument& board, const TEntry& e) const;
  void Put(TGeoDocument& board, const TGeoMove& move, bool back) const;
  std::vector<TEntry> FDone, FUndone;
  std::uint64_t FUndoneAppends = 0;  // the board's AppendCount when FUndone last grew
};

// The wave file of an object's Sound: the folder of the construction file
// joined with the name; empty when there is no sound, no such file, or the
// name leads outside that folder.
std::string SoundPath(const TGeoDocument& board, const TGeo& obj);

}  // namespace vx::geo
