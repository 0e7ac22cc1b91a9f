// TBridgeChannel: the bridge's messages as the browser reads them (Qt Core
// only). bridge.js sends a request as its JSON text; the engine cuts a
// prompt's text at 10 240 characters, so a longer request comes in pieces:
// each but the last marked kPieceMore, the last kPieceLast, then the piece.
// An answer longer than a piece goes back the same way, and the bridge asks
// for each next piece with kPieceNext. A request may be up to 16 MB.
#pragma once
#include <QJsonObject>
#include <QString>

#include <functional>

namespace vx {

class TBridgeChannel {
 public:
  static constexpr QChar kPieceMore = QChar(2), kPieceLast = QChar(3), kPieceNext = QChar(4);
  static constexpr int kPiece = 9000;                   // characters of one piece
  static constexpr int kMaxRequest = 16 * 1024 * 1024;  // characters of a whole request

  // What answers a whole request (its JSON object; {} for text that is not one).
  using THandler = std::function<QJsonObject(const QJsonObject& request)>;
  // Takes one message (what follows the bridge's mark) and gives what goes
  // back: an answer's JSON text, a piece of it, or kPieceMore for a piece
  // taken.
  QString Take(const QString& message, const THandler& handle);

 private:
  QString Piecewise(const QJsonObject& answer);
  QString FIncoming;  // the pieces of a long request so far
  QString FOutgoing;  // what is left of a long answer
};

// The answer of a request that failed, as the bridge throws it.
QJsonObject BridgeFailure(const QString& message, qint64 code = 0);

}  // namespace vx
