// Scene files come from exercise folders and pupils' saved work: any bytes.
// The reader must either load them or raise EVexloError; whatever it loads
// must render on a small board and survive a save and a second load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Errors.h"
#include "space/model/Renderer.h"
#include "space/model/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx::space;
  TSpaceScene scene;
  try {
    scene.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EVexloError&) {
    // A damaged file: the bodies read before the error stay and are drawn too.
  }
  TDepthRenderer renderer;
  renderer.Redraw(scene, 48, 33);
  scene.RotateAllY(0.5);
  scene.ScaleAll(1.05);
  renderer.Redraw(scene, 48, 33);

  std::string saved = scene.SaveToText();
  TSpaceScene again;
  again.LoadFromText(saved);  // must not throw: what we write we can read
  if (again.Count() != scene.Count()) __builtin_trap();
  if (again.SaveToText() != saved) __builtin_trap();
  return 0;
}
