// The values window of the geometry form ("Калькулятор"): ListFrm lists the
// construction's formulas, each painted as a formula followed by " = " and
// its value on the board, and pnAdd adds a formula through the formula
// editor, whose letter bar offers the names of the board's points.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <numbers>

#include "common/widgets/MyPanel.h"
#include "formula/model/Formula.h"
#include "formula/widgets/FormulaEditor.h"
#include "platform/Errors.h"
#include "formula/widgets/FormulaOnCanvas.h"
#include "geometry/form/CnsGeo.h"
#include "geometry/model/GeoCheck.h"
#include "geometry/board/GeoDrawPrimitives.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// TColor puts blue in the high byte and red in the low one, as the blue 0xFF0000 below shows; this
// colour is thus red E6, green EB, blue EE.
constexpr TColor kValuesColour = 0xEEEBE6;
constexpr TColor kValueTextColour = 0xFF0000;  // blue
// Serves both as the strip's fixed height and as a term in the window height computed by
// UpdateFormulaList, so the two change together.
constexpr int kCaptionHeight = 18;

// The font of ListFrm.
TFont ListFont() {
  // Measuring and painting both use this font. If they differed, rows would be sized for other
  // text than is drawn, and the value would not start where the formula ends.
  TFont f;
  f.Name = "Times New Roman";
  f.Height = -17;
  return f;
}

// Lays the formula out on `canvas` (its font is the list's font); its width
// and height.
QSize MeasureFormula(TFormula& formula, TCanvas& canvas) {
  // A formula without a tree takes no room. Otherwise Measure leaves the size in the root node,
  // from which it is read back.
  if (!formula.Root) return {0, 0};
  TFormulaOnCanvas fc(canvas);
  formula.Root->Measure(fc);
  return {formula.Root->Width, formula.Root->Height};
}

// ListFrmMeasureItem and ListFrmDrawItem.
class TValuesDelegate : public QStyledItemDelegate {
 public:
  // Keeps a reference to the form and reads the document through it at each call, so the form must
  // outlive the delegate.
  TValuesDelegate(TfmCnsGeo& form, QObject* parent) : QStyledItemDelegate(parent), Form(form) {}

  // Row i of the list is entry i of the document's Formulas. A row beyond the end gives null,
  // since the document can change before UpdateFormulaList rebuilds the list.
  TFormula* FormulaAt(const QModelIndex& index) const {
    auto& formulas = Form.Geo->Document().Formulas;
    int i = index.row();
    return i >= 0 && i < static_cast<int>(formulas.size()) ? formulas[static_cast<std::size_t>(i)].get() : nullptr;
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    TFormula* f = FormulaAt(index);
    if (!f) return {0, 0};
    // The bitmap is never shown; it only supplies a canvas to measure on while no painter is at
    // hand.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font = ListFont();
    QSize s = MeasureFormula(*f, scratch.Canvas());
    // Adds 4 to the width and 5 to the height: a formula of 40 by 20 asks for 44 by 25.
    // UpdateFormulaList counts the same 5 per row. The width covers the formula only, not the
    // value after it.
    return {s.width() + 4, s.height() + 5};
  }

  // The value is computed afresh on each paint and stored nowhere, so a repaint is enough to show
  // the state of a changed drawing.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TFormula* f = FormulaAt(index);
    const QRect r = option.rect;
    painter->fillRect(r.adjusted(-1, 0, 1, 1), option.palette.base());
    if (!f) return;
    painter->save();
    std::unique_ptr<TCanvas> canvas = CanvasOn(*painter);
    canvas->Font = ListFont();
    canvas->Pen.Color = clBlack;
    // Measured again on the canvas that is painted on, so that the layout in the nodes belongs to
    // this canvas before Paint uses it.
    QSize s = MeasureFormula(*f, *canvas);
    if (f->Root) {
      TFormulaOnCanvas fc(*canvas);
      f->Root->Paint(fc, r.left() + 2, r.top() + 2);
    }
    // " = " and the value in blue, right after the formula, centred.
    std::string value = " = " + Form.ValueText(*f);
    canvas->Font.Color = kValueTextColour;
    TIntPoint ext = canvas->TextExtent(value);
    canvas->Brush.Style = TBrushStyle::Clear;
    // Centres the value on the row: with a row 30 high and text 20 high it starts 5 below the top.
    canvas->TextOut(r.left() + 2 + s.width(), r.top() + (r.height() - ext.Y) / 2, value);
    // The canvas is released before restore(), while the painter it draws on still has the state
    // the canvas worked with.
    canvas.reset();
    painter->restore();
  }

  TfmCnsGeo& Form;
};

// pnAdd: a caption that acts on a click.
class TClickLabel : public QLabel {
 public:
  TClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), OnClick(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Acts on the release, and only while the pointer is still over the label, so a press can be
    // taken back by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
  }

 private:
  std::function<void()> OnClick;
};

// The values window's title strip: "Калькулятор", dragged to move the
// window, with a button that closes it.
class TValuesCaption : public QWidget {
 public:
  // The strip does not own the window it moves and closes; here that window is also its parent, so
  // the pointer lives as long as the strip.
  TValuesCaption(QWidget* window, QWidget* parent) : QWidget(parent), Window(window) {
    setFixedHeight(kCaptionHeight);
    setBackgroundRole(QPalette::Window);
    SetWidgetColor(this, 0x804000);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 1, 0);
    auto* title = new QLabel(QString::fromUtf8("Калькулятор"), this);
    title->setFont(DesignFont("Tahoma", -12));
    title->setForegroundRole(QPalette::WindowText);
    SetTextColor(title, clWhite);
    row->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setText(QString::fromUtf8("×"));
    close->setAutoRaise(true);
    close->setFixedSize(16, 16);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(QString::fromUtf8("Закрыть"));
    close->setForegroundRole(QPalette::WindowText);
    SetTextColor(close, clWhite);
    row->addWidget(close);
    connect(close, &QToolButton::clicked, window, &QWidget::close);
    setCursor(Qt::SizeAllCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { Grab = e->position().toPoint(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // Converted to the coordinates of the window's parent, because move() takes those for a child
    // widget. The strip's own coordinates shift along with the window during the drag.
    QPoint p = Window->mapToParent(mapTo(Window, e->position().toPoint())) - Grab;
    Window->move(p);
  }

 private:
  QWidget* Window;
  // Where the pointer was at the press, in the strip's coordinates.
  QPoint Grab;
};

}  // namespace

// Builds the window hidden; UpdateFormulaList or btValues shows it. btValues must exist by now.
void TfmCnsGeo::CreateValuesWindow() {
  ValuesWindow = new vx::TfmValues(this);
  // With the Qt::Widget flag it is no top-level window, so the position given below is relative to
  // the form.
  ValuesWindow->setParent(this, Qt::Widget);  // a child of the form
  ValuesWindow->OwnerButton = btValues;
  // The geometry form gives the window a colour of its own.
  ValuesWindow->setBackgroundRole(QPalette::Window);
  SetWidgetColor(ValuesWindow, kValuesColour);
  ValuesWindow->move(76, 4);
  ValuesWindow->resize(153, 219);
  auto* frame = new QVBoxLayout(ValuesWindow);
  frame->setContentsMargins(1, 1, 1, 1);
  frame->setSpacing(0);
  frame->addWidget(new TValuesCaption(ValuesWindow, ValuesWindow));

  ListFrm = new QListWidget(ValuesWindow);
  ListFrm->setFrameStyle(QFrame::NoFrame);
  ListFrm->setFont(DesignFont("Times New Roman", -17));
  ListFrm->viewport()->setCursor(Qt::PointingHandCursor);
  ListFrm->setItemDelegate(new TValuesDelegate(*this, ListFrm));
  ListFrm->setUniformItemSizes(false);
  ListFrm->setMinimumHeight(0);
  // The list has no say in the height: UpdateFormulaList sets the window to fit its rows, and the
  // list takes what the layout leaves.
  ListFrm->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  ListFrm->setSelectionMode(QAbstractItemView::NoSelection);
  ListFrm->setFocusPolicy(Qt::NoFocus);
  ListFrm->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  frame->addWidget(ListFrm, 1);
  connect(ListFrm, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ListFrmClick(ListFrm->row(item)); });

  pnAdd = new TClickLabel(QString::fromUtf8("Добавить ..."), ValuesWindow, [this] { pnAddClick(); });
  QFont addFont = DesignFont("Tahoma", -13);
  addFont.setUnderline(true);
  pnAdd->setFont(addFont);
  pnAdd->setForegroundRole(QPalette::WindowText);
  SetTextColor(pnAdd, 0xFF0000);
  pnAdd->setAlignment(Qt::AlignCenter);
  pnAdd->setFixedHeight(22);
  pnAdd->setCursor(Qt::PointingHandCursor);
  frame->addWidget(pnAdd);
  ValuesWindow->hide();

  // Both adding and changing a formula go through this hook. It returns false unless the editor
  // was confirmed, and formula.SetText is then not reached.
  EditFormula = [this](TFormula& formula, const std::vector<std::string>& letters) {
    TfmFormulaEditor editor(this);
    for (const std::string& letter : letters) editor.TBar->AddLetter(letter);
    // Saved before the edit and put back after it, as the markup taken from the tree does not
    // include the unit and it would otherwise be lost.
    const std::string unit = formula.Tolerance;  // "°" and the like, after the markup
    if (editor.Edit(formula) != kFormulaOk) return false;
    formula.SetText(editor.Formula->Root->Markup() + unit);
    return true;
  };
}

bool TfmCnsGeo::FormulaValue(TFormula& formula, std::string& missing) const {
  // The qualified name is needed: inside the class a plain FormulaValue would mean this method
  // itself.
  return vx::geo::FormulaValue(Geo->Document(), formula, missing);
}

std::string TfmCnsGeo::ValueText(TFormula& formula) const {
  std::string missing;
  // FormulaValue has to succeed before Evaluate is called. A false result shows as "?"; the name
  // left in missing is not displayed here.
  if (!formula.Root || !FormulaValue(formula, missing)) return "?";
  double v = 0;
  try {
    v = formula.Evaluate();
  } catch (const EVexloError&) {
    return "?";  // a value outside the domain, a division by zero...
  }
  // Angles are evaluated in radians: pi/3 with the unit "°" becomes 60 and is shown without
  // decimals. Other values get two decimals and keep their unit.
  if (formula.Tolerance == Cp("°")) return FormatFixed(v * 180 / std::numbers::pi, 0) + formula.Tolerance;
  return FormatFixed(v, 2) + formula.Tolerance;
}

// Rebuilds the rows from the document and fits the window to them. Call it after formulas are
// added, changed or loaded.
void TfmCnsGeo::UpdateFormulaList() {
  ListFrm->clear();
  TBitmap scratch(1, 1);
  scratch.Canvas().Font = ListFont();
  int client = pnAdd->height();
  for (auto& formula : Geo->Document().Formulas) {
    int h = MeasureFormula(*formula, scratch.Canvas()).height();
    auto* item = new QListWidgetItem(ListFrm);
    item->setSizeHint(QSize(0, h + 5));
    client += h + 5;
  }
  // Sums the add label, the rows, the caption and the frame's two 1-pixel margins: two formulas 20
  // high give 22 + 25 + 25 + 18 + 2 = 92.
  ValuesWindow->resize(ValuesWindow->width(), client + kCaptionHeight + 2);
  const bool any = ListFrm->count() > 0;
  // The window follows the list: with formulas it opens and btValues goes down, without any it
  // closes and the button comes up.
  ValuesWindow->setVisible(any);
  btValues->setChecked(any);
  if (any) ValuesWindow->raise();
}

void TfmCnsGeo::btValuesClick() {
  // btValues toggles by itself, so its checked state is already the new one when the click
  // arrives.
  ValuesWindow->setVisible(btValues->isChecked());
  if (ValuesWindow->isVisible()) ValuesWindow->raise();
}

void TfmCnsGeo::RepaintValues() {
  // May be called before the window is created, hence the test. The delegate recomputes the values
  // during the repaint.
  if (ListFrm) ListFrm->viewport()->update();
}

std::vector<std::string> TfmCnsGeo::PointLetters() const {
  std::vector<std::string> letters;
  for (const TGeo* obj : Geo->Document().Objects()) {
    auto* p = As<const TPoint>(obj);
    // Hidden and unnamed points are not offered. A name shared by several points appears once, at
    // its first place: A, B, A gives A, B.
    if (!p || !p->Visible() || p->Name.empty()) continue;
    if (std::find(letters.begin(), letters.end(), p->Name) == letters.end()) letters.push_back(p->Name);
  }
  return letters;
}

void TfmCnsGeo::ListFrmClick(int index) {
  auto& formulas = Geo->Document().Formulas;
  // A row without a formula behind it is ignored, as is a click while no editor hook is set.
  if (index < 0 || index >= static_cast<int>(formulas.size()) || !EditFormula) return;
  if (EditFormula(*formulas[static_cast<std::size_t>(index)], PointLetters())) UpdateFormulaList();
  RepaintValues();
}

void TfmCnsGeo::pnAddClick() {
  if (!EditFormula) return;
  auto formula = std::make_unique<TFormula>();
  // The editor starts on empty brackets. The formula belongs to this method until it is accepted,
  // so cancelling simply drops it and the document never sees it.
  formula->SetText("[]");
  if (!EditFormula(*formula, PointLetters())) return;
  // An empty formula would only show " = ?".
  if (!formula->Root || formula->Root->Count() == 0) return;
  Geo->Document().Formulas.push_back(std::move(formula));
  UpdateFormulaList();
}

}  // namespace vx::geo
