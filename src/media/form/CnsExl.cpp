/*
 * Shows a spreadsheet page in a view made by the caller's factory, or a fixed notice when that
 * yields no view. The constructor builds the notice first and then tries the factory; from then on
 * a null Sheet is what selects the notice in loading and resizing.
 */
#include "media/form/CnsExl.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "common/widgets/MyPanel.h"
#include "platform/Errors.h"

namespace vx::media {

const char* const TfmCnsExl::kNotice[6] = {
    "Для просмотра электронных таблиц",
    "в документе требуется установка",
    "MS Office версии XP или более поздей.",
    "",
    "Таблицу можно просмотреть,",
    "развернув окно лаборатории кнопкой",
};

TfmCnsExl::TfmCnsExl(QWidget* owner, const TSheetViewFactory& factory) : TfmCns(owner) {
  setWindowTitle(QString::fromUtf8("Таблица"));
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->setGeometry(rect());
  Panel2 = new QFrame(Panel1);
  Panel2->setFrameStyle(QFrame::NoFrame);
  Panel2->setGeometry(280, 208, 345, 137);
  Memo1 = new QTextEdit(Panel2);
  Memo1->setGeometry(0, 0, 313, 137);
  Memo1->setFrameStyle(QFrame::NoFrame);
  Memo1->setReadOnly(true);
  Memo1->setFont(DesignFont("Tahoma", -17));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->viewport()->setAutoFillBackground(false);  // in the form's colour
  Memo1->setAutoFillBackground(false);
  QStringList lines;
  for (const char* line : kNotice) lines << QString::fromUtf8(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  // Alignment belongs to a paragraph, and setPlainText makes one block of each line, so the text
  // goes in first and each block is then centred.
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    QTextBlockFormat f = b.blockFormat();
    f.setAlignment(Qt::AlignCenter);
    c.setBlockFormat(f);
  }
  // The picture finishes the notice, whose last line ends in "кнопкой" without naming the button.
  // It starts at 311, 2 pixels inside the memo's 313, and ends at 342 within the panel's 345.
  Image1 = new QLabel(Panel2);
  Image1->setGeometry(311, 98, 31, 31);
  Image1->setPixmap(QIcon(QStringLiteral(":/common/full.svg")).pixmap(31, 31));
  Image1->setScaledContents(true);
  FormCreate(factory);
  pnSize->raise();
  pnResult->raise();
}

TfmCnsExl::~TfmCnsExl() = default;

void TfmCnsExl::FormCreate(const TSheetViewFactory& factory) {
  try {
    if (factory) FSheet = factory(this);
  } catch (const EVexloError&) {
    FSheet.reset();  // no view here: the notice stays
  }
  // Sheet only borrows what FSheet owns; an empty factory and a caught failure both leave it null.
  Sheet = FSheet.get();
  if (Sheet) Sheet->Widget()->setGeometry(rect());
}

void TfmCnsExl::LoadFile(const std::string& path) {
  TfmCns::LoadFile(path);
  // Raising the view covers the notice but would also cover the two base panels, so they are
  // raised again after it.
  if (Sheet) {
    Sheet->Widget()->raise();
    pnSize->raise();
    pnResult->raise();
    Sheet->ShowPage(path);
  } else {
    Panel1->show();
  }
}

void TfmCnsExl::SaveFile(const std::string&) {}

void TfmCnsExl::FormResize() {
  if (Panel1) Panel1->setGeometry(rect());
  if (Sheet) Sheet->Widget()->setGeometry(rect());
  TfmCns::FormResize();
}

}  // namespace vx::media
