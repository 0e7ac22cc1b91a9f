// Small helpers shared by the geometry model tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/model/GeoDocument.h"

namespace vx::geo::test {

// A host that records what the document asked of it.
class TRecordingHost : public TGeoHost {
 public:
  void RedrawObject(TGeo& obj) override { Redrawn.push_back(&obj); }
  void Redraw() override { ++FullRedraws; }
  void LeftBoard(TGeo& obj) override { Left.push_back(&obj); }
  void PlayWaveAndWait(const std::string& path) override { Played.push_back(path); }
  void BeginBusy(bool hide) override {
    ++Busy;
    if (hide) Hidden = true;
  }
  void EndBusy() override {
    --Busy;
    Hidden = false;
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  std::vector<TGeo*> Redrawn, Left;  // Left: what LeftBoard was told, in order
  std::vector<std::string> Played, Messages;
  int FullRedraws = 0;
  int Busy = 0;
  bool Hidden = false;
};

inline std::string DataPath(const std::string& name) {
  return std::string(VEXLO_TEST_DATA) + "/geometry/" + name;
}

template <class T>
T* At(const TGeoDocument& doc, int i) {
  return dynamic_cast<T*>(doc.Objects().at(i));
}

inline void Hide(TGeo& obj) { obj.SetFlags(obj.Flags() & ~gfVisible); }

}  // namespace vx::geo::test
