/*
 * Gives the author of an exercise tools beside the board: saving the drawing under the exercise's
 * file names, editing the check formulas, running the check and storing examples. The file names
 * grow from the form's CnsFile by a suffix. RefreshValues evaluates each formula in the table
 * against the current drawing, driven by board signals and a timer, while FRefreshing keeps the
 * table's own changes from starting it again. CheckAsPupil works on a copy of the drawing and gets
 * the exercise's file name, not the table, so unsaved formulas take no part. SaveExample builds on
 * it and records its code and verdict.
 */
#include "geometry/form/GeoAuthorPanel.h"

#include <QFont>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "common/model/CourseScan.h"
#include "geometry/board/GeoDrawPrimitives.h"
#include "geometry/form/CnsGeo.h"
#include "geometry/model/GeoCheck.h"
#include "geometry/model/GeoFile.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/QtText.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// The longest the values normally lag behind a step that sends no signal.
constexpr int kRefreshMs = 300;

// A number as the author reads it: four decimals, a decimal comma.
std::string Number(double v) { return ReplaceAll(FormatFixed(v, 4), ".", ","); }

// What the check shows, kept for the panel instead.
class TPanelCheckHost : public TCheckHost {
 public:
  // A new result drops the reason of the one before, so a reason is kept only if ShowReason comes
  // after its ShowResult.
  void ShowResult(const std::string& text, std::uint8_t kind) override {
    Text = text;
    Kind = kind;
    Reason.clear();
  }
  void ShowReason(const std::string& reason) override { Reason = reason; }
  std::string Text;    // code page
  std::string Reason;  // code page
  std::uint8_t Kind = 0;
};

}  // namespace

// The controls come first and LoadCriteria near the end, because loading fills the table and may
// write to the status label.
TGeoAuthorPanel::TGeoAuthorPanel(TfmCnsGeo& form, QWidget* parent) : QWidget(parent), FForm(form) {
  setObjectName("pnAuthor");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QString::fromUtf8("Автор"), this);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 2);
  title->setFont(big);
  layout->addWidget(title);

  auto* saving = new QGroupBox(QString::fromUtf8("Сохранить чертёж как"), this);
  auto* savingLayout = new QVBoxLayout(saving);
  const struct {
    TTarget target;
    const char* text;
  } targets[] = {{TTarget::Exercise, "упражнение"},
                 {TTarget::Flags, "подсказку (.1)"},
                 {TTarget::Prompt, "подсказку по кнопке (.prompt)"},
                 {TTarget::Solution, "образец решения (.6)"},
                 {TTarget::Reference, "эталон (.3)"}};
  for (const auto& t : targets) {
    auto* button = new QPushButton(QString::fromUtf8(t.text), saving);
    // Copied into the lambda by value, as the loop variable and the local table are gone when the
    // button is clicked.
    const TTarget target = t.target;
    connect(button, &QPushButton::clicked, this, [this, target] { SaveAs(target); });
    savingLayout->addWidget(button);
  }
  layout->addWidget(saving);

  auto* criteria = new QGroupBox(QString::fromUtf8("Формулы проверки (.2)"), this);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  tbCriteria = new QTableWidget(0, 2, criteria);
  tbCriteria->setHorizontalHeaderLabels({QString::fromUtf8("Формула"), QString::fromUtf8("На чертеже")});
  tbCriteria->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  tbCriteria->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tbCriteria->verticalHeader()->hide();
  // itemChanged comes for changes made by code as well as by the author. Only edits of the formula
  // column outside a refresh count; the value column is written by RefreshValues itself.
  connect(tbCriteria, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 0 && !FRefreshing) RefreshValues();
  });
  criteriaLayout->addWidget(tbCriteria);
  auto* rowButtons = new QHBoxLayout();
  auto* btAdd = new QPushButton(QString::fromUtf8("Добавить"), criteria);
  auto* btRemove = new QPushButton(QString::fromUtf8("Удалить"), criteria);
  auto* btSave = new QPushButton(QString::fromUtf8("Сохранить формулы"), criteria);
  connect(btAdd, &QPushButton::clicked, this, [this] {
    AddCriterion("[]");
    // AddCriterion appends, so the last row is the new one; its formula cell opens for typing at
    // once.
    tbCriteria->editItem(tbCriteria->item(tbCriteria->rowCount() - 1, 0));
  });
  connect(btRemove, &QPushButton::clicked, this, [this] {
    if (tbCriteria->currentRow() >= 0) tbCriteria->removeRow(tbCriteria->currentRow());
  });
  connect(btSave, &QPushButton::clicked, this, [this] { SaveCriteria(); });
  rowButtons->addWidget(btAdd);
  rowButtons->addWidget(btRemove);
  rowButtons->addWidget(btSave);
  criteriaLayout->addLayout(rowButtons);
  layout->addWidget(criteria, 1);

  btCheck = new QPushButton(QString::fromUtf8("Проверить как ученик"), this);
  connect(btCheck, &QPushButton::clicked, this, [this] { CheckAsPupil(); });
  layout->addWidget(btCheck);
  lbVerdict = new QLabel(this);
  lbVerdict->setWordWrap(true);
  layout->addWidget(lbVerdict);
  btExample = new QPushButton(QString::fromUtf8("Сохранить как пример"), this);
  connect(btExample, &QPushButton::clicked, this, [this] {
    // The free name is only a suggestion that the dialog may change, so SaveExample checks the
    // final name again.
    std::string name = FreeExampleName();
    if (AskExampleName && AskExampleName(name)) SaveExample(name);
  });
  layout->addWidget(btExample);
  lbStatus = new QLabel(this);
  lbStatus->setWordWrap(true);
  layout->addWidget(lbStatus);

  // A replaceable hook, so the name can also come from elsewhere than a dialog. The name is UTF-8
  // both ways and is left as it was on cancel.
  AskExampleName = [this](std::string& name) {
    bool ok = false;
    const QString chosen =
        QInputDialog::getText(this, QString::fromUtf8("Пример"),
                              QString::fromUtf8("Имя примера (буквы, цифры, «-», «_»):"), QLineEdit::Normal,
                              QString::fromStdString(name), &ok);
    if (ok) name = chosen.trimmed().toStdString();
    return ok;
  };

  // The values follow the board: its own signals, and a timer for the steps
  // that send none (undo, redo, a loaded file).
  connect(FForm.Geo, &TBulGeo::Edited, this, &TGeoAuthorPanel::RefreshValues);
  connect(FForm.Geo, &TBulGeo::MouseReleased, this, [this] { RefreshValues(); });
  connect(FForm.Geo, &TBulGeo::MouseMoved, this, [this](Qt::MouseButtons buttons) {
    // Moves without a button held are skipped: they drag nothing, and evaluating all formulas for
    // each would be wasted work.
    if (buttons != Qt::NoButton) RefreshValues();
  });
  Timer = new QTimer(this);
  Timer->setInterval(kRefreshMs);
  connect(Timer, &QTimer::timeout, this, &TGeoAuthorPanel::RefreshValues);
  Timer->start();
  LoadCriteria();
  EnableAllTools();
}

// TfmCnsGeo::EnableConstructions sets the same states from the exercise's list, so a later call of
// it switches tools off again and this one has to follow.
void TGeoAuthorPanel::EnableAllTools() {
  // The exercise's list of switched-off tools stays in the document (and in
  // what is saved); only the author's menus and buttons ignore it.
  for (QAction* a : FForm.mnCons->actions()) a->setEnabled(true);
  FForm.btCons->setEnabled(true);
}

// The suffix is appended to the whole name and replaces no extension: "task.geo" gives
// "task.geo.1" for the flags.
std::string TGeoAuthorPanel::TargetFile(TTarget target) const {
  switch (target) {
    case TTarget::Exercise: return FForm.CnsFile;
    case TTarget::Flags: return FForm.CnsFile + ".1";
    case TTarget::Prompt: return FForm.CnsFile + ".prompt";
    case TTarget::Solution: return FForm.CnsFile + ".6";
    case TTarget::Reference: return FForm.CnsFile + ".3";
  }
  // Reached only by a value outside the enumeration; it gives the function a result on every path.
  return FForm.CnsFile;
}

// Takes text in the program's code page, not UTF-8; failures are red, other messages blue. Each
// message replaces the last one.
void TGeoAuthorPanel::Status(const std::string& textCp, bool failure) {
  lbStatus->setStyleSheet(failure ? "color: #C00000" : "color: #004080");
  lbStatus->setText(ToQString(textCp));
}

// An EVexloError ends as a red status line and false, so callers need no handler for it. The
// success message is set only once SaveFile has returned.
bool TGeoAuthorPanel::SaveAs(TTarget target) {
  const std::string file = TargetFile(target);
  try {
    if (file.empty()) throw EVexloError(Cp("у чертежа нет файла упражнения"));
    FForm.SaveFile(file);
  } catch (const EVexloError& e) {
    Status(Cp("Не сохранено: ") + ErrorText(e), true);
    return false;
  }
  Status(Cp("Сохранено: ") + ShownPath(file), false);
  return true;
}

void TGeoAuthorPanel::LoadCriteria() {
  FRefreshing = true;
  // The table is emptied before the file is looked for, so an exercise without formulas shows an
  // empty list and not the rows of the one before.
  tbCriteria->setRowCount(0);
  FRefreshing = false;
  const std::string file = TargetFile(TTarget::Exercise) + ".2";
  if (FForm.CnsFile.empty() || !FileExists(file)) return;
  try {
    for (const std::string& line : ReadLines(file))
      if (!Trim(line).empty()) AddCriterion(line);
  } catch (const EVexloError& e) {
    Status(Cp("Формулы не прочитаны: ") + ErrorText(e), true);
  }
}

void TGeoAuthorPanel::AddCriterion(const std::string& text) {
  // Holds off RefreshValues until both cells of the row exist; the call at the end then fills the
  // value once.
  FRefreshing = true;
  const int row = tbCriteria->rowCount();
  tbCriteria->insertRow(row);
  tbCriteria->setItem(row, 0, new QTableWidgetItem(ToQString(text)));
  auto* value = new QTableWidgetItem();
  // Enabled but not editable: the value is a result, and typing into it would be overwritten by
  // the next refresh.
  value->setFlags(Qt::ItemIsEnabled);
  tbCriteria->setItem(row, 1, value);
  FRefreshing = false;
  RefreshValues();
}

// The formulas in table order, trimmed and without blank rows. Saving and comparing both use this
// form, so stray spaces do not count as an edit.
std::vector<std::string> TGeoAuthorPanel::Criteria() const {
  std::vector<std::string> lines;
  for (int row = 0; row < tbCriteria->rowCount(); ++row) {
    const QTableWidgetItem* item = tbCriteria->item(row, 0);
    const std::string text = item ? Trim(FromQString(item->text())) : std::string();
    if (!text.empty()) lines.push_back(text);
  }
  return lines;
}

bool TGeoAuthorPanel::CriteriaEdited() const {
  // The saved lines are trimmed and stripped of blanks just as Criteria() does, then compared in
  // order, so swapping two rows counts as an edit. A missing file equals an empty list.
  const std::string file = FForm.CnsFile + ".2";
  std::vector<std::string> saved;
  try {
    if (FileExists(file))
      for (const std::string& line : ReadLines(file))
        if (!Trim(line).empty()) saved.push_back(Trim(line));
  } catch (const EVexloError&) {
    return true;  // a file that cannot be read is not what the list shows
  }
  return saved != Criteria();
}

bool TGeoAuthorPanel::SaveCriteria() {
  const std::vector<std::string> lines = Criteria();
  const std::string file = FForm.CnsFile + ".2";
  // All lines are tested before anything is written, so one unreadable formula leaves the saved
  // file as it was.
  for (const std::string& line : lines) {
    const TCriterionValue v = EvaluateCriterion(FForm.Geo->Document(), line);
    // Only unreadable text is refused. A formula that names an absent point or cannot be evaluated
    // now is still saved, since that depends on the drawing of the moment.
    if (v.State == TCriterionValue::Unreadable) {
      Status(Cp("Формулы не сохранены: «") + line + Cp("» не читается: ") + v.Error, true);
      return false;
    }
  }
  try {
    // An empty list removes the file rather than leaving an empty one behind.
    if (lines.empty()) {
      DeleteFileAt(file);
      Status(Cp("Формул нет: файл ") + ShownPath(file) + Cp(" убран"), false);
    } else {
      WriteLines(file, lines);
      Status(Cp("Сохранено: ") + ShownPath(file), false);
    }
  } catch (const EVexloError& e) {
    Status(Cp("Формулы не сохранены: ") + ErrorText(e), true);
    return false;
  }
  return true;
}

void TGeoAuthorPanel::RefreshValues() {
  // The setters below may report changes to the table; the flag stops such a report from entering
  // this method again.
  if (FRefreshing) return;
  FRefreshing = true;
  for (int row = 0; row < tbCriteria->rowCount(); ++row) {
    const QTableWidgetItem* formula = tbCriteria->item(row, 0);
    QTableWidgetItem* value = tbCriteria->item(row, 1);
    if (!formula || !value) continue;
    const std::string line = Trim(FromQString(formula->text()));
    std::string text;
    bool met = false;
    // A blank formula gets a blank value, with no evaluation and no error text.
    if (!line.empty()) {
      const TCriterionValue v = EvaluateCriterion(FForm.Geo->Document(), line);
      switch (v.State) {
        case TCriterionValue::Met:
        case TCriterionValue::NotMet:
          met = v.State == TCriterionValue::Met;
          // The number is shown whether the condition holds or not, so the author sees how far off
          // it is: 3.5 reads "3,5000" followed by the verdict.
          text = Number(v.Value) + (met ? Cp(" — выполнено") : Cp(" — не выполнено"));
          break;
        case TCriterionValue::NoName: text = Cp("нет точки ") + AnsiUpperCase(v.Missing); break;
        case TCriterionValue::Unreadable: text = Cp("не читается: ") + v.Error; break;
        case TCriterionValue::Unevaluable: text = Cp("не вычисляется: ") + v.Error; break;
      }
    }
    const QString shown = ToQString(text);
    // Written only when it differs, as this runs several times a second and most passes change
    // nothing.
    if (value->text() != shown) value->setText(shown);
    // Blue is kept for a condition that is met; the failed ones and the error texts are red.
    value->setForeground(met ? QColor(0, 0x40, 0x80) : QColor(0xC0, 0, 0));
  }
  FRefreshing = false;
}

QString TGeoAuthorPanel::ValueText(int row) const {
  const QTableWidgetItem* value = tbCriteria->item(row, 1);
  return value ? value->text() : QString();
}

// Runs the check and returns its code, or -1 if an error stopped it. The result also appears on
// the form, as the pupil would see it.
int TGeoAuthorPanel::CheckAsPupil() {
  // A copy of the board, as the pupil would hand it in: the check may apply
  // flags or put the model answer in its place.
  TGeoDocument pupil, reference;
  TPanelCheckHost host;
  int code;
  try {
    // Saving to text and loading again makes a separate document, so whatever Check does to it
    // leaves the author's board alone.
    LoadFromText(pupil, SaveToText(FForm.Geo->Document()));
    code = Check(pupil, reference, FForm.CnsFile, host);
  } catch (const EVexloError& e) {
    // Cleared so that no verdict of an earlier run can pass for this one.
    FLastVerdict.clear();
    lbVerdict->setStyleSheet("color: #C00000");
    lbVerdict->setText(ToQString(Cp("Проверка не проходит: ") + ErrorText(e)));
    return -1;
  }
  // Kept in UTF-8, while the host holds it in the code page; SaveExample writes it to the
  // expectation file as it is.
  FLastVerdict = ToUtf8(host.Text);
  if (!host.Text.empty()) FForm.ShowResult(host.Text, host.Kind);
  // Passed on even when empty, so that the form is told of the reason belonging to this result and
  // not left with an older one.
  if (!host.Text.empty()) FForm.ShowReason(host.Reason);
  std::string shown = Cp("Код ") + std::to_string(code) +
                      (host.Text.empty() ? Cp(": проверять нечего") : Cp(": «") + host.Text + Cp("»"));
  if (!host.Reason.empty()) shown += Cp(" — ") + host.Reason;
  // Warns that the table and the saved file differ, because the code shown then does not answer
  // for the formulas on screen.
  if (CriteriaEdited()) shown += Cp(" (проверено по сохранённым формулам: формулы списка не сохранены)");
  // Code 1 is shown in blue and 2 in red; other codes keep the default colour.
  lbVerdict->setStyleSheet(code == 1 ? "color: #004080" : code == 2 ? "color: #C00000" : "");
  lbVerdict->setText(ToQString(shown));
  return code;
}

// A folder beside the exercise file: "course/t5" leads to "course/tests".
std::string TGeoAuthorPanel::TestsFolder() const { return ExtractFileDir(FForm.CnsFile) + "/tests"; }

// Returns the first numbered name for which neither file exists: with пример-1.geo and
// пример-2.expect present it gives пример-3. The name is UTF-8, and only the path is turned into
// the code page.
std::string TGeoAuthorPanel::FreeExampleName() const {
  for (int n = 1;; ++n) {
    const std::string name = "пример-" + std::to_string(n);
    const std::string base = TestsFolder() + "/" + FromUtf8(name);
    if (!FileExists(base + ".geo") && !FileExists(base + ".expect")) return name;
  }
}

bool TGeoAuthorPanel::SaveExample(const std::string& nameUtf8) {
  // Tested before the name becomes part of a path.
  if (!IsPlainCourseName(nameUtf8)) {
    Status(Cp("Пример не сохранён: в имени «") + FromUtf8(nameUtf8) + Cp("» — только буквы, цифры, «-» и «_»"),
           true);
    return false;
  }
  const std::string base = TestsFolder() + "/" + FromUtf8(nameUtf8);
  // Either file alone is enough to refuse, so an existing example is never overwritten, not even
  // half of it.
  if (FileExists(base + ".geo") || FileExists(base + ".expect")) {
    Status(Cp("Пример не сохранён: пример «") + FromUtf8(nameUtf8) + Cp("» уже есть"), true);
    return false;
  }
  // The check runs before any folder or file is made, so a failing one leaves nothing on disk. It
  // also sets FLastVerdict, which becomes the second line of the expectation after the code.
  const int code = CheckAsPupil();
  if (code < 0) {
    Status(Cp("Пример не сохранён: проверка не проходит"), true);
    return false;
  }
  try {
    ForceDirectories(TestsFolder());
    FForm.SaveFile(base + ".geo");
    // The expectation is UTF-8, as the author would type it.
    WriteFileBytes(base + ".expect", std::to_string(code) + "\r\n" + FLastVerdict + "\r\n");
  } catch (const EVexloError& e) {
    // Takes back the drawing, as without its expectation it would be half an example and would
    // keep the name occupied.
    DeleteFileAt(base + ".geo");
    Status(Cp("Пример не сохранён: ") + ErrorText(e), true);
    return false;
  }
  Status(Cp("Пример сохранён: ") + ShownPath(base + ".geo") + Cp(", ожидается код ") + std::to_string(code), false);
  return true;
}

}  // namespace vx::geo
