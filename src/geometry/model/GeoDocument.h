// The document of a plane-geometry board: the ordered object list, the redo
// stack, the marked objects, the formulas and the exercise's settings, with
// the view values that a construction file carries. The board widget owns one
// and shows it; checking loads a second one that has no window at all.
//
// Objects are created only through the Create operations of their classes
// (GeoObjects.h), which append them here; they are freed only by emptying the
// redo stack and by Clear (GeoHistory.h). The invariants:
// - an object refers only to objects that stand earlier in Objects;
// - Figures and Measures of a point hold exactly the figures and measures
//   that name it;
// - an object is in exactly one of Objects and RedoStack.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/model/GeoFormulas.h"
#include "geometry/model/GeoObjects.h"

namespace vx::geo {

// What the document asks of the board that shows it. A document without a
// board uses these defaults: nothing is drawn, played or shown.
class TGeoHost {
 public:
  virtual ~TGeoHost() = default;
  // One object changed its look (its flags).
  virtual void RedrawObject(TGeo&) {}
  // The whole picture changed.
  virtual void Redraw() {}
  // The object left the board: undone (moved to the redo stack) or about
  // to be freed from it. Drop every pointer to it (hovered, highlighted,
  // pending tool inputs). Told once: freeing what the redo stack holds
  // tells nothing more.
  virtual void LeftBoard(TGeo&) {}
  // Play a wave file to its end before returning (with the sound cursor
  // shown meanwhile), then process pending window messages. The path is in
  // the course logic's form (see platform/Files.h).
  virtual void PlayWaveAndWait(const std::string& /*path*/) {}
  // Around loading or saving a file: the hourglass cursor; a load also hides
  // the board until EndBusy.
  virtual void BeginBusy(bool /*hideBoard*/) {}
  virtual void EndBusy() {}
  // A message for the pupil (the refusals of the constructions).
  virtual void ShowMessage(const std::string& /*text*/) {}
};

class TGeoDocument {
 public:
  static constexpr double DefaultScale = 40;
  static constexpr TColor DefaultFillColour = 0xFFD8AC;

  TGeoDocument();
  ~TGeoDocument();
  TGeoDocument(const TGeoDocument&) = delete;
  TGeoDocument& operator=(const TGeoDocument&) = delete;

  // The board that shows the document; nullptr for none.
  void SetHost(TGeoHost* host) { FHost = host; }
  TGeoHost& Host() const;

  // Every object in creation order; the position is the object's identity in
  // files. Owning.
  const std::vector<TGeo*>& Objects() const { return FObjects; }
  // Objects removed by undo, the last removed at the end. Owning.
  const std::vector<TGeo*>& RedoStack() const { return FRedoStack; }
  // Objects with the Marked flag, in the order they were marked.
  const std::vector<TGeo*>& Selected() const { return FSelected; }

  // Formulas carried by the construction file. Owning.
  std::vector<std::unique_ptr<TGeoFormula>> Formulas;
  int GivenCount = 0;   // objects right after the exercise file was loaded
  int GoToStep = -1;    // step position requested by the file, -1 for none
  std::string Disabled; // " 221 222 ": tool codes switched off, blank-framed
  std::string FileName; // the construction file last loaded

  // View values stored in construction files. GridStep and HitTol follow the
  // scale: GridStep is a power of ten near 40 / Scale, HitTol is 10 pixels.
  double Scale() const { return FScale; }
  double GridStep() const { return FGridStep; }
  double HitTol() const { return FHitTol; }
  // Ignores a scale that is not a positive finite number.
  void SetScale(double scale);
  double CenterX() const { return FCenterX; }
  double CenterY() const { return FCenterY; }
  void SetCenter(double x, double y);
  bool ShowGrid = false;
  bool ShowAxes = false;

  // Colours that new figures take.
  TColor LineColour = 0;
  TColor FillColour = DefaultFillColour;
  TColor PieceColour = 0;

  // SetFlags with the Marked bit cleared on every marked object.
  void ClearMarks();
  // The n-th (from 1) object of Selected of that kind, nullptr when fewer.
  TPoint* MarkedPoint(int n) const;
  TFigureLine* MarkedLine(int n) const;
  TCircle* MarkedCircle(int n) const;
  // Position in Objects; -1 for nullptr or an object not in Objects.
  int ObjectIndex(const TGeo* obj) const;
  bool Contains(const TGeo* obj) const { return ObjectIndex(obj) >= 0; }

  // --- for the object classes and the history, not for the tools ---

  // Raises EVexloError unless every object given stands in Objects: a new
  // object may refer only to objects on the board.
  void RequireOnBoard(std::initializer_list<const TGeo*> refs) const;
  // Appends a new object and empties the redo stack (every constructor does).
  void Append(std::unique_ptr<TGeo> obj);
  // How many objects were ever appended: a new object since a moment shows
  // as a new count (undo and redo do not append).
  std::uint64_t AppendCount() const { return FAppendCount; }
  // Frees what the redo stack holds.
  void EmptyRedoStack();
  // Moves the last object of Objects to the end of RedoStack; nullptr when
  // Objects is empty. MoveRedoBack does the opposite.
  TGeo* MoveLastToRedo();
  TGeo* MoveRedoBack();
  // Frees every object (Objects from the end backwards, then RedoStack) and
  // every formula.
  void FreeAll();
  // Kept up to date by TGeo::SetFlags.
  void MarkChanged(TGeo& obj);

 private:
  void FreeObjects(std::vector<TGeo*>& list);

  TGeoHost* FHost = nullptr;
  std::vector<TGeo*> FObjects;
  std::vector<TGeo*> FRedoStack;
  std::vector<TGeo*> FSelected;
  double FScale = DefaultScale;
  double FGridStep = 1;
  double FHitTol = 10 / DefaultScale;
  double FCenterX = 0, FCenterY = 0;
  std::uint64_t FAppendCount = 0;
};

}  // namespace vx::geo
