/*
 * Joins the pieces of a long request, hands the whole to the caller's handler and cuts a long
 * answer into pieces for later messages to fetch, keeping one unfinished request and one unfetched
 * answer at a time.
 */
#include "browser/BridgeChannel.h"

#include <QJsonDocument>

namespace vx {

QJsonObject BridgeFailure(const QString& message, qint64 code) {
  return QJsonObject{{"ok", false}, {"message", message}, {"code", double(code)}};
}

QString TBridgeChannel::Take(const QString& message, const THandler& handle) {
  const QChar kind = message.isEmpty() ? QChar() : message.front();
  auto whole = [&](const QString& text) { return Piecewise(handle(QJsonDocument::fromJson(text.toUtf8()).object())); };
  if (kind == kPieceMore || kind == kPieceLast) {
    if (FIncoming.size() + message.size() > kMaxRequest) {
      FIncoming.clear();
      return Piecewise(BridgeFailure(QString::fromUtf8("Запрос страницы длиннее 16 МБ: он не выполнен.")));
    }
    FIncoming += QStringView(message).mid(1);
    if (kind == kPieceMore) return QString(kPieceMore);
    // Copied out and cleared before the handler runs, so the next request starts from an empty
    // store.
    const QString request = FIncoming;
    FIncoming.clear();
    return whole(request);
  }
  if (kind == kPieceNext) {
    const QString piece = FOutgoing.left(kPiece);
    FOutgoing.remove(0, piece.size());
    // An answer of 20 000 characters goes as 9000 marked kPieceMore, 9000 more marked the same,
    // then 2000 marked kPieceLast.
    return (FOutgoing.isEmpty() ? QString(kPieceLast) : QString(kPieceMore)) + piece;
  }
  FIncoming.clear();
  return whole(message);
}

QString TBridgeChannel::Piecewise(const QJsonObject& answer) {
  const QString text = QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
  FOutgoing.clear();
  if (text.size() <= kPiece) return text;
  FOutgoing = text.mid(kPiece);
  return QString(kPieceMore) + text.left(kPiece);
}

}  // namespace vx
