// The step history of a board: undo and redo move whole steps between the
// object list and the redo stack, GoTo replays to a position, Clear empties
// the board. A step is one visible object together with the hidden objects
// created just before it (the helpers of a construction).
#pragma once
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

// The wave file of an object's Sound: the folder of the construction file
// joined with the name; empty when there is no sound, no such file, or the
// name leads outside that folder.
std::string SoundPath(const TGeoDocument& board, const TGeo& obj);

}  // namespace vx::geo
