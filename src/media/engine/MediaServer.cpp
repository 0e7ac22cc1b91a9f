/*
 * Serves files from registered folders over HTTP to programs on this machine, from one object
 * shared by the whole process. Asking for an address registers the folder and yields a URL made of
 * a random key, the folder's number and the relative path. Each accepted socket gets a connection
 * object that gathers the request head, hands it to Respond once, and then sends the answer in
 * pieces as the socket drains. Respond maps the URL back to a file through the same key and folder
 * list. Everything is driven by Qt signals, so an event loop must run.
 */
#include "media/engine/MediaServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "media/model/HttpRequest.h"

namespace fs = std::filesystem;

namespace vx::media {

namespace {

constexpr qint64 kPiece = 64 * 1024;           // read from the file at a time
constexpr qint64 kWriteAhead = 256 * 1024;     // queued on the socket at most

QByteArray ContentType(const fs::path& p) {
  std::string ext = p.extension().string();
  // The cast matters: tolower is undefined for a negative char, which a non-ASCII extension can
  // hold.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript";
  if (ext == ".wasm") return "application/wasm";
  if (ext == ".swf") return "application/x-shockwave-flash";
  if (ext == ".xml") return "text/xml";
  if (ext == ".css") return "text/css";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  if (ext == ".mp3") return "audio/mpeg";
  return "application/octet-stream";
}

// Each answer announces that the connection closes, matching Finish, so a connection carries one
// request only.
QByteArray StatusHead(const QByteArray& status, const QByteArray& type, qint64 length) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(length) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
}

}  // namespace

// One connection: its request head as it arrives, then the answer, the
// file's part sent as the socket takes it. Closed when silent too long.
// Lives as the socket's child and counts itself among the server's open ones.
class TMediaServer::TConnection : public QObject {
 public:
  // Being the socket's child ties both lifetimes together: deleting the socket runs the
  // destructor, which gives back the place counted here.
  TConnection(TMediaServer& server, QTcpSocket* socket) : QObject(socket), Socket(socket), FServer(server) {
    ++FServer.FOpen;
    // One byte above the limit is let in, enough to tell a head that is too large from one that
    // just fits.
    socket->setReadBufferSize(qint64(kMaxRequestHead) + 1);
    FIdle.setSingleShot(true);
    FIdle.setInterval(server.FIdleMs);
    connect(&FIdle, &QTimer::timeout, this, [this] { Drop(); });
    connect(socket, &QTcpSocket::readyRead, this, [this] { OnReadable(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
      FIdle.start();  // the answer goes on: silence counts from now
      SendMore();
    });
    // Arriving bytes do not restart this timer, so the whole head must come within one interval;
    // only bytes written start it anew.
    FIdle.start();
  }
  ~TConnection() override { --FServer.FOpen; }

  // A short answer, all of it at once.
  void Answer(const QByteArray& status, const QByteArray& body) {
    Socket->write(StatusHead(status, "text/plain", body.size()));
    // A HEAD request gets the same Content-Length as GET but no body.
    if (Request.Method != "HEAD") Socket->write(body);
    Finish();
  }
  // A file's answer: the head now, the file as the socket takes it.
  void AnswerFile(std::unique_ptr<QFile> file, const QByteArray& type) {
    Socket->write(StatusHead("200 OK", type, file->size()));
    if (Request.Method != "HEAD") {
      FLeft = file->size();
      FFile = std::move(file);
    }
    SendMore();
  }

  QTcpSocket* Socket;
  THttpRequest Request;
  TRequestHead HeadState = TRequestHead::Incomplete;

 private:
  void OnReadable() {
    if (FAnswered) {
      Socket->readAll();  // anything after the head is not ours to read
      return;
    }
    // Reads only what is still missing up to the limit plus one byte, so FHead cannot grow past
    // that however the head is split up.
    FHead += Socket->read(qint64(kMaxRequestHead) + 1 - FHead.size());
    HeadState = ReadRequestHead(std::string_view(FHead.constData(), size_t(FHead.size())), Request);
    if (HeadState == TRequestHead::Incomplete) return;
    // Set before Respond, because SendMore finishes an answer only when this is true; an empty
    // file or a HEAD request ends on that path at once.
    FAnswered = true;
    FServer.Respond(*this);
  }
  void SendMore() {
    // Keeps memory use flat for large files. With the head queued, four pieces of 64 KiB pass the
    // 256 KiB mark and the loop stops until bytesWritten calls again.
    while (FLeft > 0 && Socket->bytesToWrite() < kWriteAhead) {
      const QByteArray piece = FFile->read(std::min(FLeft, kPiece));
      if (piece.isEmpty()) {  // the file shrank or cannot be read: the answer cannot be whole
        // Content-Length has already been promised, so aborting lets the client see a broken
        // transfer instead of waiting for the rest.
        Drop();
        return;
      }
      FLeft -= piece.size();
      Socket->write(piece);
    }
    if (FLeft == 0 && FAnswered) Finish();
  }
  void Drop() {
    Socket->abort();
    Socket->deleteLater();
  }
  void Finish() {
    FFile.reset();
    // Bytes still queued are sent before the socket closes. The state check matters because
    // bytesWritten keeps leading here while the queue drains.
    if (Socket->state() == QAbstractSocket::ConnectedState) Socket->disconnectFromHost();
  }

  TMediaServer& FServer;
  QByteArray FHead;
  bool FAnswered = false;
  std::unique_ptr<QFile> FFile;
  qint64 FLeft = 0;
  QTimer FIdle;
};

TMediaServer& TMediaServer::Instance() {
  static TMediaServer* server = new TMediaServer();  // lives as long as the process
  return *server;
}

TMediaServer::TMediaServer() {
  quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
  // Base 36 gives only digits and letters, so the key always stays one segment of the path.
  FKey = QByteArray::number(a, 36) + QByteArray::number(b, 36);
  FServer = new QTcpServer(this);
  // Listens on the loopback address only; port 0 lets the system choose a free one, which Address
  // then asks for.
  FServer->listen(QHostAddress::LocalHost, 0);
  connect(FServer, &QTcpServer::newConnection, this, &TMediaServer::OnConnection);
}

int TMediaServer::RootOf(const fs::path& folder) {
  // Stored in canonical form so that two spellings of a folder share one number, and so that
  // FileOf can compare it with a canonical file path.
  fs::path f = fs::weakly_canonical(folder);
  for (size_t i = 0; i < FRoots.size(); ++i)
    if (FRoots[i] == f) return int(i);
  FRoots.push_back(f);
  return int(FRoots.size() - 1);
}

QUrl TMediaServer::Address(const fs::path& folder, const QString& relative) {
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(QStringLiteral("127.0.0.1"));
  url.setPort(FServer->serverPort());
  url.setPath(QLatin1Char('/') + QString::fromLatin1(FKey) + QLatin1Char('/') +
              QString::number(RootOf(folder)) + QLatin1Char('/') + relative);
  return url;
}

QUrl TMediaServer::AddressOfFile(const fs::path& file) {
  return Address(file.parent_path(), QString::fromStdString(file.filename().string()));
}

fs::path TMediaServer::FileOf(const QString& urlPath) const {
  // /KEY/ROOT/relative/path
  const QStringList parts = urlPath.split(QLatin1Char('/'));
  // "/KEY/0/a/b.swf" splits into "", KEY, "0", "a" and "b.swf", hence at least four parts with the
  // first empty. An empty result means refusal, which Respond answers with 404.
  if (parts.size() < 4 || !parts[0].isEmpty() || parts[1].toLatin1() != FKey) return {};
  bool ok = false;
  const int root = parts[2].toInt(&ok);
  if (!ok || root < 0 || root >= int(FRoots.size())) return {};
  fs::path p = FRoots[size_t(root)];
  for (int i = 3; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
        part.contains(QLatin1Char('\\')))
      return {};
    p /= part.toStdString();
  }
  // Nothing outside the served folder, also not through a link.
  std::error_code ec;
  fs::path real = fs::canonical(p, ec);
  if (ec) return {};
  // For root /m, the file /m/a.js gives "a.js", while a link leading to /x/a.js gives "../x/a.js"
  // and is refused.
  auto rel = real.lexically_relative(FRoots[size_t(root)]);
  if (rel.empty() || *rel.begin() == "..") return {};
  return real;
}

quint16 TMediaServer::Port() const { return FServer->serverPort(); }

void TMediaServer::OnConnection() {
  // One signal may stand for several waiting sockets, so the queue is emptied each time.
  while (QTcpSocket* s = FServer->nextPendingConnection()) {
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    if (FOpen >= kMaxConnections) {  // no more at once: this one is closed unread
      s->abort();
      s->deleteLater();
      continue;
    }
    new TConnection(*this, s);
  }
}

void TMediaServer::Respond(TConnection& c) {
  const THttpRequest& r = c.Request;
  // These two states come first because the fields of a head that was not read whole cannot be
  // relied on.
  if (c.HeadState == TRequestHead::TooLarge) return c.Answer("431 Request Header Fields Too Large", "too large");
  if (c.HeadState == TRequestHead::Bad) return c.Answer("400 Bad Request", "bad request");
  if (r.Method != "GET" && r.Method != "HEAD") return c.Answer("405 Method Not Allowed", "GET only");
  if (!HostNamesServer(r.Host, Port())) return c.Answer("403 Forbidden", "not this server");
  const std::string path = TargetPath(r.Target);
  const fs::path file = path.empty() ? fs::path() : FileOf(QString::fromStdString(path));
  std::error_code ec;
  auto f = std::make_unique<QFile>(QString::fromStdString(file.string()));
  // The test for an empty path must come first. A missing file, a folder and an unreadable file
  // all get the same answer.
  if (file.empty() || !fs::is_regular_file(file, ec) || !f->open(QIODevice::ReadOnly))
    return c.Answer("404 Not Found", "not found");
  c.AnswerFile(std::move(f), ContentType(file));
}

}  // namespace vx::media
