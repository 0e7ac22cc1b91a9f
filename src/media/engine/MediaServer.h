// TMediaServer: a small file server on the loopback address for the movie
// player's web view (the engine fetches movies, the player's code and the
// movies' files over HTTP; file addresses cannot be fetched). It serves only
// the folders it was given, under a random key in every address, answers
// GET and HEAD, and runs on the user-interface thread. One per process.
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

 private:
  TMediaServer();
  void OnConnection();
  void OnReadable(QTcpSocket* socket);
  int RootOf(const std::filesystem::path& folder);

  QTcpServer* FServer = nullptr;
  QByteArray FKey;
  std::vector<std::filesystem::path> FRoots;
};

}  // namespace vx::media
