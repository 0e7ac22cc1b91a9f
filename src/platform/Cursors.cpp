/*
 * Turns cursor numbers into Qt cursors and keeps one application-wide override cursor.
 * RegisterCursors draws the SVG pictures of the fixed table into a map, which CursorOf searches
 * before falling back to Qt's standard shapes. SetScreenCursor records the number and shows its
 * cursor through CursorOf, so the pictures have to be registered before one of them is set.
 */
#include "platform/Cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>

#include "platform/QtCursors.h"

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void InitPlatformResources() { Q_INIT_RESOURCE(platform); }

namespace vx {
namespace {

struct CursorPicture {
  int number;
  const char* name;
  const char* file;
  int hotX, hotY;  // in the 32 x 32 picture
};

constexpr CursorPicture kTable[] = {
    {11, "ANGLE", "angle", 5, 5},        {12, "HOMOTETY", "homotety", 5, 5},
    {13, "PERENOS", "perenos", 5, 5},    {14, "ROTATE", "rotate", 5, 5},
    {15, "HANDGET", "handget", 16, 14},  {16, "HAND", "hand", 16, 14},
    {17, "DELETE", "delete", 6, 6},      {18, "CIRCUL", "circul", 5, 5},
    {19, "FILL", "fill", 3, 3},          {20, "BRUSH", "brush", 3, 28},
    {21, "PENLETTER", "penletter", 7, 28}, {22, "PENLINE", "penline", 7, 28},
    {23, "DISTANCE", "distance", 5, 5},  {24, "SIMMETRY", "simmetry", 5, 5},
    {25, "LUPAPLUS", "lupaplus", 13, 13}, {26, "LUPAMINUS", "lupaminus", 13, 13},
    {27, "SOUND", "sound", 12, 16},
};

std::map<int, QCursor>& Registered() {
  static std::map<int, QCursor> table;
  return table;
}

int& Screen() {
  static int n = crDefault;
  return n;
}

Qt::CursorShape ShapeOf(int n) {
  switch (n) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // crDefault, crArrow and unknown numbers end here, as does 11 before registration.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void RegisterCursors() {
  // Pixmaps need a QGuiApplication; a filled map means the work is done already.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !Registered().empty()) return;
  InitPlatformResources();
  for (const auto& c : kTable) {
    QSvgRenderer svg(QString(":/cursors/%1.svg").arg(c.file));
    QPixmap pix(32, 32);
    // A new QPixmap has undefined contents, and the SVG paints only its own shapes.
    pix.fill(Qt::transparent);
    {
      QPainter p(&pix);
      svg.render(&p);
    }
    Registered()[c.number] = QCursor(pix, c.hotX, c.hotY);
  }
}

bool CursorRegistered(int number) { return Registered().count(number) != 0; }

// Reads the fixed table, so names are found even before registration.
std::string CursorName(int number) {
  for (const auto& c : kTable)
    if (c.number == number) return c.name;
  return {};
}

QCursor CursorOf(int number) {
  auto it = Registered().find(number);
  if (it != Registered().end()) return it->second;
  return QCursor(ShapeOf(number));
}

void SetScreenCursor(int number) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    Screen() = number;
    return;
  }
  // Qt stacks override cursors, so ours is popped before another is pushed: hourglass, then hand,
  // then default leaves none behind.
  if (Screen() != crDefault) QGuiApplication::restoreOverrideCursor();
  Screen() = number;
  if (number != crDefault) QGuiApplication::setOverrideCursor(CursorOf(number));
}

int ScreenCursor() { return Screen(); }

}  // namespace vx
