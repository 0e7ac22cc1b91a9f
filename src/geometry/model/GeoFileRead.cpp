// Reading construction files.
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/model/GeoFile.h"
#include "geometry/model/GeoHistory.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx::geo {

namespace {

// Blanks and control characters (bytes <= ' ') cut off both ends, as Trim
// does, without a copy.
std::string_view TrimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The fields of one line, taken one at a time: a field ends at the next
// blank, and what remains is trimmed. Each field costs its own length only,
// so a line of a million fields reads in linear time.
class TFields {
 public:
  // index: what the file's object numbers stand for (the board's objects
  // when nullptr).
  TFields(TGeoDocument& board, std::string_view line, const std::vector<TGeo*>* index = nullptr)
      : FBoard(board), FIndex(index), FRest(TrimView(line)) {}

  std::string Field() {
    std::size_t blank = FRest.find(' ');
    std::string_view field;
    if (blank == std::string_view::npos) {
      field = FRest;
      FRest = {};
    } else {
      field = TrimView(FRest.substr(0, blank));
      FRest = TrimView(FRest.substr(blank + 1));
    }
    return std::string(field);
  }

  // Everything not taken yet.
  std::string Rest() const { return std::string(FRest); }

  double Real() {
    std::string f = Field();
    long double v;
    if (!TryParseReal(f, v) || !std::isfinite(static_cast<double>(v)))
      throw EConvertError("'" + f + Cp("' не является числом"));
    return static_cast<double>(v);
  }

  long long Int(long long lo, long long hi) {
    std::string f = Field();
    long long v;
    if (!TryParseInt(f, v)) throw EConvertError("'" + f + Cp("' не является целым числом"));
    if (v < lo || v > hi) throw EConvertError("'" + f + Cp("' вне допустимых значений"));
    return v;
  }

  int Int32() {
    return static_cast<int>(Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }

  TColor Colour() {
    // Written unsigned; a signed 32-bit value keeps its bits.
    return static_cast<TColor>(Int(std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::uint32_t>::max()));
  }

  std::uint8_t Flags() { return static_cast<std::uint8_t>(Int(0, 255)); }

  // A reference to an object read so far, of class T; -1 gives nullptr when
  // the reference is optional.
  template <class T>
  T* Ref(bool optional = false) {
    long long i = Int(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    if (i == -1 && optional) return nullptr;
    const auto& objects = FIndex ? *FIndex : FBoard.Objects();
    if (i < 0 || i >= static_cast<long long>(objects.size()))
      throw EInOutError(Cp("Ссылка на объект ") + std::to_string(i) + Cp(", которого ещё нет"));
    T* obj = As<T>(objects[i]);
    if (!obj) throw EInOutError(Cp("Ссылка на объект ") + std::to_string(i) + Cp(" не того вида"));
    return obj;
  }

  // The name, and the sound after the first double quote.
  void Tail(TGeo& obj) {
    std::size_t quote = FRest.find('"');
    std::string_view name = quote == std::string_view::npos ? FRest : TrimView(FRest.substr(0, quote));
    std::string_view sound = quote == std::string_view::npos ? std::string_view() : TrimView(FRest.substr(quote + 1));
    if (name.size() > kMaxNameLength || sound.size() > kMaxNameLength)
      throw EInOutError(Cp("Имя объекта или звука длиннее ") + std::to_string(kMaxNameLength) + Cp(" знаков"));
    obj.Name = std::string(name);
    obj.Sound = std::string(sound);
  }

 private:
  TGeoDocument& FBoard;
  const std::vector<TGeo*>* FIndex;
  std::string_view FRest;
};

// Colour, flags and tail, the common end of the figure lines; every field is
// read before the object is made, so a bad line leaves nothing behind.
struct TFigureEnd {
  TColor Colour;
  std::uint8_t Flags;
};

template <class T>
T* Finish(T* obj, TFields& f, std::uint8_t flags) {
  f.Tail(*obj);
  obj->SetFlags(flags);
  return obj;
}

template <class T>
T* FinishFigure(T* obj, TFields& f, const TFigureEnd& end) {
  obj->Colour = end.Colour;
  return Finish(obj, f, end.Flags);
}

TFigureEnd ReadFigureEnd(TFields& f) {
  TFigureEnd end;
  end.Colour = f.Colour();
  end.Flags = f.Flags();
  return end;
}

void ReadPoint(TGeoDocument& board, TFields& f) {
  double x = f.Real(), y = f.Real();
  auto* parent1 = f.Ref<TFigure>(true);
  auto* parent2 = f.Ref<TFigure>(true);
  int rootNo = f.Int32();
  auto* source = f.Ref<TPoint>(true);
  TGeoTransform t;
  t.TransformKind = static_cast<std::uint8_t>(f.Int(0, 4));
  switch (t.TransformKind) {
    case tkRotation:
    case tkHomothety:
      t.TransformObject = f.Ref<TPoint>(true);
      t.TransformParam = f.Real();
      break;
    case tkSymmetry:
    case tkTranslation:
      t.TransformObject = f.Ref<TFigureLine>(true);
      break;
    default:
      break;
  }
  std::uint8_t flags = f.Flags();
  if (parent2 && !parent1) throw EInOutError(Cp("Точка на второй фигуре без первой"));
  TPoint* p = TPoint::Create(board, x, y, parent1, parent2, rootNo);
  p->Source = source;
  p->Transform = t;
  Finish(p, f, flags);
}

template <class T>
void ReadStraight(TGeoDocument& board, TFields& f) {
  auto* p1 = f.Ref<TPoint>();
  auto* p2 = f.Ref<TPoint>();
  TFigureEnd end = ReadFigureEnd(f);
  FinishFigure(T::Create(board, *p1, *p2), f, end);
}

template <class T>
void ReadCircle(TGeoDocument& board, TFields& f) {
  auto* centre = f.Ref<TPoint>();
  auto* onPoint = f.Ref<TPoint>();
  TFigureEnd end = ReadFigureEnd(f);
  FinishFigure(T::Create(board, *centre, *onPoint), f, end);
}

void ReadCircle1(TGeoDocument& board, TFields& f) {
  auto* centre = f.Ref<TPoint>();
  double radius = f.Real();
  TFigureEnd end = ReadFigureEnd(f);
  FinishFigure(TCircle1::Create(board, *centre, radius), f, end);
}

void ReadArc(TGeoDocument& board, TFields& f) {
  auto* centre = f.Ref<TPoint>();
  auto* start = f.Ref<TPoint>();
  auto* finish = f.Ref<TPoint>();
  TFigureEnd end = ReadFigureEnd(f);
  FinishFigure(TArc::Create(board, *centre, *start, *finish), f, end);
}

void ReadPolygon(TGeoDocument& board, TFields& f) {
  long long n = f.Int(0, std::numeric_limits<int>::max());
  if (n > static_cast<long long>(kMaxPolygonVertices))
    throw EInOutError(Cp("У многоугольника больше ") + std::to_string(kMaxPolygonVertices) + Cp(" вершин"));
  std::vector<TPoint*> vertices;
  for (long long i = 0; i < n; ++i) vertices.push_back(f.Ref<TPoint>());
  TFigureEnd end = ReadFigureEnd(f);
  TPolygon* polygon = TPolygon::Create(board);
  for (TPoint* v : vertices) polygon->AddVertex(*v);
  FinishFigure(polygon, f, end);
}

void ReadDistance(TGeoDocument& board, TFields& f) {
  auto* p1 = f.Ref<TPoint>();
  auto* p2 = f.Ref<TPoint>();
  std::uint8_t flags = f.Flags();
  Finish(TDistance::Create(board, *p1, *p2), f, flags);
}

void ReadAngle(TGeoDocument& board, TFields& f) {
  auto* a = f.Ref<TPoint>();
  auto* vertex = f.Ref<TPoint>();
  auto* c = f.Ref<TPoint>();
  std::uint8_t flags = f.Flags();
  Finish(TAngle::Create(board, *a, *vertex, *c), f, flags);
}

void ReadPiece(TGeoDocument& board, TFields& f) {
  std::string signature = f.Field();
  TFigureEnd end = ReadFigureEnd(f);
  TPiece* piece = TPiece::Create(board, signature);
  piece->Colour = end.Colour;
  piece->SetFlags(end.Flags);
}

void ReadHeader(TGeoDocument& board, std::string_view line) {
  TFields f(board, line);
  double scale = f.Real(), x = f.Real(), y = f.Real();
  long long grid = f.Int(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
  long long axes = f.Int(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
  if (!(scale > 0)) throw EConvertError(Cp("Масштаб должен быть положительным"));
  board.SetScale(scale);
  board.SetCenter(x, y);
  board.ShowGrid = grid == 1;
  board.ShowAxes = axes == 1;
}

// One line after the header; lines with other tags are skipped.
// The reader of each kind of object line.
using TObjectReader = void (*)(TGeoDocument&, TFields&);
constexpr std::pair<std::string_view, TObjectReader> kObjectReaders[] = {
    {"TPoint:", &ReadPoint},
    {"TLine:", &ReadStraight<TLine>},
    {"TLuch:", &ReadStraight<TLuch>},
    {"TSegment:", &ReadStraight<TSegment>},
    {"TVector:", &ReadStraight<TVector>},
    {"TCircle:", &ReadCircle<TCircle>},
    {"TCircle2:", &ReadCircle<TCircle>},
    {"TKrug:", &ReadCircle<TKrug>},
    {"TCircle1:", &ReadCircle1},
    {"TArc:", &ReadArc},
    {"TPolygon:", &ReadPolygon},
    {"TDistance:", &ReadDistance},
    {"TAngle:", &ReadAngle},
    {"TPiece:", &ReadPiece},
};

// The reader of an object line's tag; nullptr for a line of another kind.
TObjectReader ObjectReader(std::string_view tag) {
  for (const auto& [name, reader] : kObjectReaders)
    if (name == tag) return reader;
  return nullptr;
}

void ReadLine(TGeoDocument& board, std::string_view line) {
  TFields f(board, line);
  std::string tag = f.Field();
  if (TObjectReader read = ObjectReader(tag)) return read(board, f);
  if (tag == "TFormula:") {
    if (board.Formulas.size() >= kMaxFormulas)
      throw EInOutError(Cp("В чертеже больше ") + std::to_string(kMaxFormulas) + Cp(" формул"));
    std::string text = f.Field();
    if (text.size() > kMaxFormulaLength)
      throw EInOutError(Cp("Формула длиннее ") + std::to_string(kMaxFormulaLength) + Cp(" знаков"));
    auto formula = std::make_unique<TGeoFormula>();
    formula->SetText(text);
    board.Formulas.push_back(std::move(formula));
  } else if (tag == "GoTo:") {
    board.GoToStep = f.Int32();
    GoTo(board, board.GoToStep);
  } else if (tag == "Disabled:") {
    board.Disabled = " " + f.Rest() + " ";
  }
}

// Prefixes an error with the number of the line that caused it.
template <class E>
[[noreturn]] void Rethrow(const E& e, std::size_t lineNo) {
  throw E(Cp("Строка ") + std::to_string(lineNo) + ": " + e.what());
}

// The next line of the text from `pos` (ended by CR LF, LF or CR, or by the
// text's end); pos moves past its end.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  pos = end;
  if (pos < text.size()) pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
  return text.substr(start, end - start);
}

// Runs `read` on every line of the text with its index (0: the header),
// an error prefixed with the line's number.
template <class Read>
void EachLine(std::string_view text, Read read) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i == 0 || pos < text.size(); ++i) {
    const std::string_view line = NextLine(text, pos);
    try {
      read(i, line);
    } catch (const EConvertError& e) {
      Rethrow(e, i + 1);
    } catch (const EInOutError& e) {
      Rethrow(e, i + 1);
    }
  }
}

void RequireRoom(const TGeoDocument& board) {
  if (board.Objects().size() > kMaxObjects)
    throw EInOutError(Cp("В чертеже больше ") + std::to_string(kMaxObjects) + Cp(" объектов"));
}

void Parse(TGeoDocument& board, std::string_view text) {
  EachLine(text, [&](std::size_t i, std::string_view line) {
    if (i == 0) ReadHeader(board, line);
    else ReadLine(board, line);
    RequireRoom(board);
  });
}

// Clears the board and tells the host a load is running; at the end, good or
// bad, records the file and the given objects and shows the board again.
class TLoadScope {
 public:
  TLoadScope(TGeoDocument& board, const std::string& fileName) : FBoard(board), FFileName(fileName) {
    FBoard.Host().BeginBusy(true);
    Clear(FBoard);
    // Step sounds met by a "GoTo:" line are looked for beside this file.
    FBoard.FileName = FFileName;
  }
  ~TLoadScope() {
    FBoard.FileName = FFileName;
    FBoard.GivenCount = static_cast<int>(FBoard.Objects().size());
    FBoard.Host().EndBusy();
  }
  TLoadScope(const TLoadScope&) = delete;
  TLoadScope& operator=(const TLoadScope&) = delete;

 private:
  TGeoDocument& FBoard;
  std::string FFileName;
};

}  // namespace

void LoadFromFile(TGeoDocument& board, const std::string& path) {
  TLoadScope scope(board, path);
  Parse(board, ReadFileBytes(path));
}

void LoadFromText(TGeoDocument& board, std::string_view text, const std::string& fileName) {
  TLoadScope scope(board, fileName);
  Parse(board, text);
}

std::size_t AppendFromText(TGeoDocument& board, std::string_view text, std::size_t given) {
  if (board.Objects().size() < given)
    throw EInOutError(Cp("На чертеже нет всех объектов упражнения: добавить к нему нечего"));
  // The file's object numbers: its first `given` are the board's own, the
  // rest what this reading adds.
  std::vector<TGeo*> index(board.Objects().begin(), board.Objects().begin() + static_cast<std::ptrdiff_t>(given));
  const std::size_t before = board.Objects().size();
  std::size_t objects = 0;
  EachLine(text, [&](std::size_t i, std::string_view line) {
    if (i == 0) return;
    TFields f(board, line, &index);
    const TObjectReader read = ObjectReader(f.Field());
    if (!read) return;
    if (objects++ < given) return;  // an object of the exercise: the board has it
    read(board, f);
    RequireRoom(board);
    index.push_back(board.Objects().back());
  });
  return board.Objects().size() - before;
}

}  // namespace vx::geo
