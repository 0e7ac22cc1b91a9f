#include "browser/ContentsPanel.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMainWindow>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>

#include "browser/WindowPlace.h"

namespace vx {
namespace {

constexpr int kPanelWidth = 260;     // the panel's width until the pupil changes it
constexpr int kPanelMinWidth = 160;  // narrower, titles would be a word a line
constexpr int kFontPoints = 11;      // the least: pupils read it from a distance

// The height of a row is that of its title wrapped at the width the tree
// gives the row (its indentation off the tree's width).
class TWrappingDelegate : public QStyledItemDelegate {
 public:
  explicit TWrappingDelegate(QTreeView* tree) : QStyledItemDelegate(tree), FTree(tree) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    int depth = FTree->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
    const int width = std::max(40, FTree->viewport()->width() - depth * FTree->indentation());
    opt.rect = QRect(0, 0, width, opt.fontMetrics.height());
    opt.features |= QStyleOptionViewItem::WrapText;
    const QWidget* w = opt.widget ? opt.widget : FTree;
    QSize size = w->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), w);
    size.setHeight(size.height() + 4);  // a little air between two wrapped titles
    return size;
  }

 private:
  QTreeView* FTree;
};

}  // namespace

TContentsTree::TContentsTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  header()->setStretchLastSection(true);
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setUniformRowHeights(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new TWrappingDelegate(this));
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (f.pointSizeF() > 0 && f.pointSizeF() < kFontPoints) f.setPointSizeF(kFontPoints);
  setFont(f);
}

QSize TContentsTree::sizeHint() const {
  QSize size = QTreeWidget::sizeHint();
  if (FPreferredWidth > 0) size.setWidth(FPreferredWidth);
  return size;
}

void TContentsTree::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  // Rows keep the heights they were measured with: a new width measures them again.
  if (e->size().width() != e->oldSize().width()) scheduleDelayedItemsLayout();
}

TContentsTree* BuildContentsPanel(QMainWindow& window) {
  auto* dock = new QDockWidget(QString::fromUtf8("Содержание"), &window);
  dock->setObjectName(kContentsPanelName);
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
  auto* tree = new TContentsTree(dock);
  tree->setMinimumWidth(kPanelMinWidth);
  tree->SetPreferredWidth(RememberedPanelWidth(kPanelWidth, window.width()));
  dock->setWidget(tree);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  return tree;
}

}  // namespace vx
