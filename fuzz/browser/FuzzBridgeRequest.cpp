// A page's messages to the browser: the input is split at byte 0x1F into
// messages (requests, pieces of long ones, calls for the next piece), each
// taken by one channel whose handler echoes the request's "op". Whatever
// comes, an answer is always whole JSON once its pieces are fetched, and a
// piece never exceeds its size.
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "browser/BridgeChannel.h"

using vx::TBridgeChannel;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBridgeChannel channel;
  const auto echo = [](const QJsonObject& r) {
    return QJsonObject{{"ok", true}, {"value", r.value("op").toString().repeated(r.value("n").toInt() % 5000)}};
  };
  const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const QString& message : all.split(QChar(0x1F))) {
    QString answer = channel.Take(message, echo);
    Check(!answer.isEmpty());
    // A piece taken, or a stray call for a next piece: nothing whole to read.
    if (answer == QString(TBridgeChannel::kPieceMore) || message.startsWith(TBridgeChannel::kPieceNext)) continue;
    QString whole;
    while (answer.front() == TBridgeChannel::kPieceMore) {
      Check(answer.size() <= TBridgeChannel::kPiece + 1);
      whole += answer.mid(1);
      answer = channel.Take(QString(TBridgeChannel::kPieceNext), echo);
    }
    if (answer.front() == TBridgeChannel::kPieceLast) answer.remove(0, 1);
    whole += answer;
    QJsonParseError error;
    QJsonDocument::fromJson(whole.toUtf8(), &error);
    Check(error.error == QJsonParseError::NoError);
  }
  return 0;
}
