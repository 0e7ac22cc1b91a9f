#include "media/engine/MediaServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace fs = std::filesystem;

namespace vx::media {

namespace {

constexpr int kMaxRequest = 16 * 1024;

QByteArray ContentType(const fs::path& p) {
  std::string ext = p.extension().string();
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

void Answer(QTcpSocket* s, const QByteArray& status, const QByteArray& type, const QByteArray& body,
            bool head = false) {
  QByteArray h = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                 "\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  s->write(h);
  if (!head) s->write(body);
  s->disconnectFromHost();
}

}  // namespace

TMediaServer& TMediaServer::Instance() {
  static TMediaServer* server = new TMediaServer();  // lives as long as the process
  return *server;
}

TMediaServer::TMediaServer() {
  quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
  FKey = QByteArray::number(a, 36) + QByteArray::number(b, 36);
  FServer = new QTcpServer(this);
  FServer->listen(QHostAddress::LocalHost, 0);
  connect(FServer, &QTcpServer::newConnection, this, &TMediaServer::OnConnection);
}

int TMediaServer::RootOf(const fs::path& folder) {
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
  auto rel = real.lexically_relative(FRoots[size_t(root)]);
  if (rel.empty() || *rel.begin() == "..") return {};
  return real;
}

void TMediaServer::OnConnection() {
  while (QTcpSocket* s = FServer->nextPendingConnection()) {
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QTcpSocket::readyRead, this, [this, s] { OnReadable(s); });
  }
}

void TMediaServer::OnReadable(QTcpSocket* s) {
  QByteArray req = s->property("request").toByteArray() + s->readAll();
  if (req.size() > kMaxRequest) {
    Answer(s, "431 Request Header Fields Too Large", "text/plain", "too large");
    return;
  }
  if (!req.contains("\r\n\r\n")) {
    s->setProperty("request", req);
    return;
  }
  const QList<QByteArray> line = req.left(req.indexOf("\r\n")).split(' ');
  if (line.size() != 3 || (line[0] != "GET" && line[0] != "HEAD")) {
    Answer(s, "405 Method Not Allowed", "text/plain", "GET only");
    return;
  }
  const bool head = line[0] == "HEAD";
  QByteArray target = line[1];
  if (int q = target.indexOf('?'); q >= 0) target.truncate(q);
  const fs::path file = FileOf(QUrl::fromPercentEncoding(target));
  QFile f(QString::fromStdString(file.string()));
  if (file.empty() || !fs::is_regular_file(file) || !f.open(QIODevice::ReadOnly)) {
    Answer(s, "404 Not Found", "text/plain", "not found", head);
    return;
  }
  Answer(s, "200 OK", ContentType(file), f.readAll(), head);
}

}  // namespace vx::media
