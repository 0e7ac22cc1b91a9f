#include "media/engine/MediaPictures.h"

#include <QFrame>
#include <QPainter>
#include <QWidget>

#include <memory>

#include "media/engine/WebMoviePlayer.h"
#include "media/engine/WebSheetView.h"
#include "media/form/CnsExl.h"
#include "media/form/CnsSwf.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Wait.h"

namespace vx::media {

namespace {

constexpr int kStartWait = 90000;  // ms: the engine's first start is slow on a busy machine
constexpr int kPaintWait = 1500;   // ms: a movie's first frames, a page's painting

// A movie tells when it is ready, not when its first frames are painted: a
// picture of it waits that long with events running.
void LetItPaint() { WaitUntil([] { return false; }, kPaintWait); }

}  // namespace

bool ContentReady(vx::TfmCns* form) {
  if (auto* swf = dynamic_cast<TfmCnsSwf*>(form)) return swf->Swf->Ready();
  if (auto* exl = dynamic_cast<TfmCnsExl*>(form); exl && exl->Sheet) return exl->Sheet->Loaded();
  return true;
}

bool WaitUntilShown(vx::TfmCns* form, int ms) {
  if (!dynamic_cast<TfmCnsSwf*>(form) && !dynamic_cast<TfmCnsExl*>(form)) return true;
  const bool shown = WaitUntil([form] { return ContentReady(form); }, ms);
  if (shown) LetItPaint();
  return shown;
}

QImage RenderMediaFile(const std::string& path, QSize size) {
  const std::string ext = AnsiLowerCase(ExtractFileExt(path));
  QWidget window;
  window.resize(size);
  std::unique_ptr<TfmCns> form;
  QWidget* content = nullptr;
  if (ext == ".swf") {
    auto* f = new TfmCnsSwf(&window, CreateWebMoviePlayer);
    form.reset(f);
    content = f->Swf->Widget();
  } else {
    auto* f = new TfmCnsExl(&window, CreateWebSheetView);
    form.reset(f);
    content = f->Sheet ? f->Sheet->Widget() : static_cast<QWidget*>(f->Panel1);
  }
  form->resize(size);
  window.show();
  form->LoadFile(path);
  if (!WaitUntilShown(form.get(), kStartWait))
    throw EVexloError(Cp("Упражнение не показалось за ") + std::to_string(kStartWait / 1000) + Cp(" с."));
  QImage picture = form->grab().toImage();
  // The web content is drawn by the engine: the view's own picture of it.
  const QImage inner = content->grab().toImage();
  QPainter painter(&picture);
  painter.drawImage(content->mapTo(form.get(), QPoint(0, 0)), inner);
  if (form->pnSize->isVisibleTo(form.get())) painter.drawImage(form->pnSize->pos(), form->pnSize->grab().toImage());
  return picture;
}

}  // namespace vx::media
