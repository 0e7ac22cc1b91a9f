// TWebSheetView: the spreadsheet view of the spreadsheet form, a web view
// showing a spreadsheet saved as a web page (the page and its _files folder)
// straight from the disk, without a context menu.
#pragma once
#include <QPointer>
#include <QTimer>

#include <memory>

#include "media/form/HostedPlayers.h"

#include <QWebEngineView>

namespace vx::media {

class TWebSheetView : public TSheetView {
 public:
  explicit TWebSheetView(QWidget* parent);
  ~TWebSheetView() override;
  QWidget* Widget() override;
  void ShowPage(const std::string& path) override;
  bool Loaded() const override { return FLoaded; }
  QWebEngineView* View() const { return FView; }

 private:
  QPointer<QWebEngineView> FView;
  bool FLoaded = true;  // nothing asked yet; else the page is loaded and drawn
  QTimer FAsk;          // asks the loaded page whether it has been drawn
  int FShown = 0;       // pages asked for so far
  int FAsks = 0;        // asks of the page now shown
};

std::unique_ptr<TSheetView> CreateWebSheetView(QWidget* parent);

}  // namespace vx::media
