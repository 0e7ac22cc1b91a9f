// The sample constructions of the course (what `vexlo render` shows
// authors): each loads onto the board, draws, and already holds the positions
// its dependent points are computed to.
#include <filesystem>

#include "BoardTestSupport.h"
#include "geometry/model/GeoEngine.h"
#include "platform/Files.h"

namespace vx::geo::test {
namespace {

using SamplesTest = BoardTest;

TEST_F(SamplesTest, SampleConstructionsLoadDrawAndAreConsistent) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(VEXLO_SOURCE_DIR) / "examples/course/content/geometry/samples";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".geo") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_NO_THROW(LoadFromFile(doc(), FromNativePath(entry.path())));
    EXPECT_GT(doc().Objects().size(), 10u);
    std::vector<std::pair<double, double>> before;
    for (TGeo* obj : doc().Objects())
      if (auto* p = dynamic_cast<TPoint*>(obj)) before.push_back({p->X, p->Y});
    UpdateAll(doc());
    std::size_t i = 0;
    for (TGeo* obj : doc().Objects())
      if (auto* p = dynamic_cast<TPoint*>(obj)) {
        EXPECT_NEAR(p->X, before[i].first, 1e-9);
        EXPECT_NEAR(p->Y, before[i].second, 1e-9);
        ++i;
      }
    EXPECT_GT(W * H - CountColour(0, 0, W, H, clWhite), 2000);
  }
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace vx::geo::test
