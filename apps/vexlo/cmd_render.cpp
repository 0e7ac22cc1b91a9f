// vexlo render FILE [-o OUT.png] [--size WxH]: loads an exercise file onto an
// offscreen board of its type, as the exercise form shows it, and saves the
// picture (by default FILE.png, at the size of the form's board: 862 x 602
// pixels for polygons, animations and spreadsheet pages, 862 x 580 for
// constructions and space scenes; a frameworks scene shows its sample beside
// it). The board is chosen by
// the file's extension from the table below (for a ".sample" companion or a
// numbered one such as task.geo.3, or an ".answer", by the extension before it).
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"
#include "geometry/board/BulGeo.h"
#include "geometry/model/GeoFile.h"
#include "media/engine/MediaPictures.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtCanvas.h"
#include "platform/Text.h"
#include "polygons/board/BulTng.h"
#include "space/form/CnsEzk.h"
#include "space/form/CnsSpa.h"

namespace {

// Draws the exercise file `path` (a course-logic path) at `size`; raises the
// board's reading error.
using Renderer = QImage (*)(const std::string& path, QSize size);

QImage RenderTng(const std::string& path, QSize size) {
  vx::tng::TBulTng board(nullptr, size);
  board.LoadFromFile(path);
  board.Redraw();
  return vx::ImageOf(board.Bitmap).copy();
}

// A construction (and its companions): the board as the geometry form shows
// it, without the sounds of the steps a "GoTo:" line brings back.
QImage RenderGeo(const std::string& path, QSize size) {
  vx::geo::TBulGeo board;
  board.PlaySounds = false;
  board.resize(size);
  vx::geo::LoadFromFile(board.Document(), path);
  return vx::ImageOf(board.Picture()).copy();
}

// A stereometry scene on the form's 3D board, as the form loads it (its
// first body selected, so its sizes are those the sliders show).
QImage RenderSpa(const std::string& path, QSize size) {
  vx::space::TfmCnsSpa form;
  form.resize(size.width(), size.height() + form.stBar->height());
  form.LoadFile(path);
  return form.Space->Picture();
}

// A frameworks scene as the pupil sees it: the board, with the sample (a
// ".sample" companion) in its panel at the board's top right corner.
QImage RenderEzk(const std::string& path, QSize size) {
  vx::space::TfmCnsEzk form;
  form.pnTools->hide();
  form.pnSize->hide();
  form.resize(size.width(), size.height() + form.pnStatus->height());
  form.LoadFile(path);
  return form.grab(QRect(QPoint(0, 0), size)).toImage().convertToFormat(QImage::Format_RGB32);
}

// An animation or a spreadsheet page, as its form shows it (the real
// players: the engine starts, so this takes seconds).
QImage RenderMedia(const std::string& path, QSize size) { return vx::media::RenderMediaFile(path, size); }

struct RenderType {
  const char* ext;  // lower case, without the dot
  Renderer render;
  QSize size;  // the board's size in the exercise form
};
const RenderType kRenderTypes[] = {
    {"tng", &RenderTng, QSize(862, 602)},
    {"geo", &RenderGeo, QSize(862, 580)},
    {"spa", &RenderSpa, QSize(862, 580)},
    {"ezk", &RenderEzk, QSize(862, 580)},
    {"swf", &RenderMedia, QSize(862, 602)},
    {"htm", &RenderMedia, QSize(862, 602)},
};

// Whether an extension numbers a companion (".1", ".3").
bool IsNumbered(const std::string& ext) {
  return ext.size() > 1 && ext.find_first_not_of("0123456789", 1) == std::string::npos;
}

// WIDTHxHEIGHT, the letter Latin or Cyrillic ("640x480", "640х480").
bool ParseSize(const std::string& textUtf8, QSize& size) {
  const std::string text = vx::FromUtf8(textUtf8);
  const size_t x = text.find_first_of(vx::Cp("xXхХ"));
  long long w = 0, h = 0;
  if (x == std::string::npos || !vx::TryParseInt(text.substr(0, x), w) || !vx::TryParseInt(text.substr(x + 1), h))
    return false;
  if (w < 1 || h < 1 || w > 10000 || h > 10000) return false;
  size = QSize(int(w), int(h));
  return true;
}

int RunRender(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string out, sizeText;
  const bool hasOut = vx::TakeOption(args, "-o", out);
  QSize size;
  const bool hasSize = vx::TakeOption(args, "--size", sizeText);
  if (hasSize && !ParseSize(sizeText, size)) {
    std::fprintf(stderr, "vexlo render: «%s» — не размер ШИРИНАхВЫСОТА (от 1 до 10000 точек каждый)\n", sizeText.c_str());
    return 2;
  }
  if (args.size() != 1) {
    return vx::UsageError("render");
  }
  const std::string& file = args[0];
  if (!hasOut) out = file + ".png";

  // A ".sample", ".answer" or numbered companion has the format of the exercise file it
  // belongs to.
  std::string ext = vx::AnsiLowerCase(vx::ExtractFileExt(file));
  if (ext == ".sample" || ext == ".answer" || IsNumbered(ext))
    ext = vx::AnsiLowerCase(vx::ExtractFileExt(file.substr(0, file.size() - ext.size())));
  const RenderType* type = nullptr;
  for (const RenderType& t : kRenderTypes)
    if (ext == std::string(".") + t.ext) type = &t;
  if (!type) {
    std::string known;
    for (const RenderType& t : kRenderTypes) known += std::string(known.empty() ? "" : ", ") + t.ext;
    std::fprintf(stderr, "vexlo render: не умею рисовать «%s»: известные типы — %s\n", file.c_str(), known.c_str());
    return 2;
  }
  if (!hasSize) size = type->size;

  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(std::filesystem::u8path(file), ec);
  const QImage picture = type->render(vx::FromNativePath(ec ? std::filesystem::u8path(file) : abs), size);
  if (!picture.save(QString::fromUtf8(out.c_str()))) {
    std::fprintf(stderr, "vexlo render: не удалось сохранить «%s»\n", out.c_str());
    return 1;
  }
  std::printf("vexlo render: %s -> %s (%dx%d)\n", file.c_str(), out.c_str(), size.width(), size.height());
  return 0;
}

const vx::TCommandRegistration reg{"render", "ФАЙЛ [-o РИСУНОК.png] [--size ШИРИНАхВЫСОТА]",
                                  "рисует файл упражнения так, как его показывает доска, и сохраняет рисунок",
                                  vx::TCommandGroup::Authors, &RunRender, true};

}  // namespace
