// The stereometry form's pnInfo: the current body's name and its sizes on
// three sliders (1 to 500), which resize the body; above each slider its
// size's name and value ("Высота: 120"), and a box at its right to type the
// value in.
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "common/widgets/MyPanel.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "space/form/CnsSpa.h"
#include "space/form/SizeSlider.h"
#include "space/model/BodySizes.h"

namespace vx::space {

namespace {

// The name of a kind in pnInfo's title; nullptr for kinds without sizes.
const char* KindTitle(int kind) {
  switch (kind) {
    case kKindCube: return "Куб";
    case kKindTetrahedron: return "Тетраэдр";
    case kKindPyramid: return "Пирамида";
    case kKindPrism: return "Призма";
    case kKindParallelepiped: return "Параллелепипед";
    case kKindConus: return "Конус";
    case kKindCilinder: return "Цилиндр";
    case kKindSphere: return "Сфера";
    default: return nullptr;
  }
}

constexpr int kSizeLabelHeight = 16;

const char* SizeHint(TBodySize s) {
  switch (s) {
    case TBodySize::Edge: return "Ребро";
    case TBodySize::BaseRadius: return "Радиус основания";
    case TBodySize::Height: return "Высота";
    case TBodySize::Length: return "Длина";
    case TBodySize::Width: return "Ширина";
    case TBodySize::Radius: return "Радиус";
  }
  return "";
}

// A size as a slider position: rounded to the nearest whole number, ties to
// even, kept within the slider's range.
int SliderPosition(double size, const QSlider* slider) {
  if (!std::isfinite(size)) return slider->maximum();
  const double r = std::nearbyint(std::clamp(size, double(slider->minimum()), double(slider->maximum())));
  return int(r);
}

}  // namespace

void TfmCnsSpa::CreateInfo() {
  pnInfo = new vx::TMyToolBar(this);
  pnInfo->setGeometry(69, 3, 201, 142 + 3 * kSizeLabelHeight);
  pnInfo->SetColor(clSilver);
  pnInfo->TitlePanel->setFont(DesignFont("Tahoma", -13));
  SetTextColor(pnInfo->TitlePanel, clWhite);
  QSlider** sliders[] = {&Tr1, &Tr2, &Tr3};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(pnInfo);
    label->resize(199, kSizeLabelHeight);
    label->setIndent(6);
    label->setFont(DesignFont("Tahoma", -11));
    TMyPanel::SetAlign(label, TAlign::Top);
    TrLabels[i] = label;
    auto* s = new TSizeSlider(pnInfo);
    s->resize(199, 40);
    s->setRange(1, 500);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(10);
    s->setValue(1);
    TMyPanel::SetAlign(s, TAlign::Top);
    *sliders[i] = s;
    // The value typed in: Enter (or leaving the box) sets the slider.
    auto* edit = new QSpinBox(label);
    edit->setRange(1, 500);
    edit->setValue(1);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setFrame(false);
    edit->setKeyboardTracking(false);
    edit->setAlignment(Qt::AlignRight);
    edit->setFont(DesignFont("Tahoma", -11));
    edit->setGeometry(199 - 48, 0, 42, kSizeLabelHeight);
    edit->setToolTip(QString::fromUtf8("Введите размер и нажмите Enter"));
    TrEdits[i] = edit;
    connect(edit, &QSpinBox::valueChanged, s, [s](int v) { s->setValue(v); });
    connect(s, &QSlider::valueChanged, edit, [edit](int v) {
      const QSignalBlocker quiet(edit);
      edit->setValue(v);
    });
  }
  connect(Tr1, &QSlider::valueChanged, this, [this] { Tr1Change(); });
  connect(Tr2, &QSlider::valueChanged, this, [this] { Tr2Change(); });
  connect(Tr3, &QSlider::valueChanged, this, [this] { Tr3Change(); });
}

void TfmCnsSpa::SpaceMouseDown() {
  TObject3D* body = Space->Scene.Current;
  if (!body) {
    TrTag = 0;
    return;
  }
  TrTag = body->Kind;
  const char* title = KindTitle(body->Kind);
  if (!title) {
    pnInfo->SetCaption(std::string());
    return;
  }
  pnInfo->SetCaption(Cp(title));
  const std::vector<TBodySize> sizes = SizesOfKind(body->Kind);
  QSlider* sliders[] = {Tr1, Tr2, Tr3};
  // A pyramid's height is measured from its lateral edge after Tr1 acted and
  // its base radius before.
  const double radiusBefore = MeasureSize(*body, TBodySize::BaseRadius);
  for (std::size_t i = 0; i < 3; ++i) {
    QSlider* s = sliders[i];
    s->setVisible(i < sizes.size());
    TrLabels[i]->setVisible(i < sizes.size());
    if (i >= sizes.size()) continue;
    const double size = body->Kind == kKindPyramid && sizes[i] == TBodySize::Height
                            ? PyramidHeight(*body, radiusBefore)
                            : MeasureSize(*body, sizes[i]);
    s->setToolTip(QString::fromUtf8(SizeHint(sizes[i])));
    s->setValue(SliderPosition(size, s));  // a new position resizes the body (TrNChange)
    ShowSizeLabel(int(i));
  }
}

void TfmCnsSpa::ShowSizeLabel(int rank) {
  const std::vector<TBodySize> sizes = SizesOfKind(TrTag);
  if (std::size_t(rank) >= sizes.size()) return;
  const QSlider* sliders[] = {Tr1, Tr2, Tr3};
  TrLabels[rank]->setText(QString::fromUtf8(SizeHint(sizes[std::size_t(rank)])) + ": " +
                          QString::number(sliders[rank]->value()));
}

void TfmCnsSpa::SliderChanged(int rank, const QSlider* slider) {
  TObject3D* body = Space->Scene.Current;
  const std::vector<TBodySize> sizes = SizesOfKind(TrTag);
  if (body && body->Kind == TrTag && std::size_t(rank) < sizes.size())
    SetSize(*body, sizes[std::size_t(rank)], slider->value());
  ShowSizeLabel(rank);
  Space->Redraw();
}

void TfmCnsSpa::Tr1Change() { SliderChanged(0, Tr1); }
void TfmCnsSpa::Tr2Change() { SliderChanged(1, Tr2); }
void TfmCnsSpa::Tr3Change() { SliderChanged(2, Tr3); }

}  // namespace vx::space
