// TMediaServer: a small file server on the loopback address for the movie
// player's web view (the engine fetches movies, the player's code and the
// movies' files over HTTP; file addresses cannot be fetched). It serves only
// the folders it was given, under a random key in every address, answers
// GET and HEAD, and runs on the user-interface thread. One per process.
//
// Nothing a connection sends can hold it: a request must name the server
// itself in its Host header (127.0.0.1 and the port: a web page cannot reach
// it through a name of its own that resolves to the loopback), at most 16
// connections are open at once (more are closed at once), a connection that
// has not sent a whole request head within 10 s, or has taken nothing of its
// answer for 10 s, is closed, and files are sent piece by piece as the
// connection takes them, never read whole.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace vx::media {

class TMediaServer : public QObject {
  Q_OBJECT
 public:
  // The process's server, listening from its first use.
  static TMediaServer& Instance();

  // The address of a file inside folder (served from now on).
  QUrl Address(const std::filesystem::path& folder, const QString& relative);
  // The address of a local file; its folder is served from now on.
  QUrl AddressOfFile(const std::filesystem::path& file);

  // The file an address names, or empty when the server does not serve it.
  std::filesystem::path FileOf(const QString& urlPath) const;

  static constexpr int kMaxConnections = 16;
  static constexpr int kIdleMs = 10000;
  quint16 Port() const;
  // Connections open now.
  int Connections() const { return FOpen; }
  // How long a connection may stay silent (kIdleMs unless a test sets less).
  void SetIdleTimeout(int ms) { FIdleMs = ms; }

 private:
  class TConnection;
  TMediaServer();
  void OnConnection();
  void Respond(TConnection& connection);
  int RootOf(const std::filesystem::path& folder);

  QTcpServer* FServer = nullptr;
  QByteArray FKey;
  std::vector<std::filesystem::path> FRoots;
  int FOpen = 0;
  int FIdleMs = kIdleMs;
};

}  // namespace vx::media
