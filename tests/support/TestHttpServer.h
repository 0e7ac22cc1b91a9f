// A small HTTP/1.0 server on 127.0.0.1 for tests of downloads: serves the
// bodies it was given by path (or a redirect, a stall, a trickle), 404 for
// anything else. Runs on its own thread
// and stops when destroyed.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
 public:
  TestHttpServer() {
    FFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(FFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(FFd, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
    ::listen(FFd, 16);
    FThread = std::thread([this] { Loop(); });
  }

  ~TestHttpServer() {
    FStop = true;
    ::shutdown(FFd, SHUT_RDWR);
    ::close(FFd);
    FThread.join();
  }

  // Serves `body` at `path` (e.g. "/course/page.files/a.geo").
  void Serve(const std::string& path, const std::string& body, int status = 200) {
    std::lock_guard<std::mutex> lock(FMu);
    FFiles[path] = {status, body};
  }

  // At `path` the server sends its headers and a few bytes of a longer body,
  // then nothing more until it is destroyed (a stalled server).
  void Stall(const std::string& path) {
    std::lock_guard<std::mutex> lock(FMu);
    FStalled.push_back(path);
  }

  // At `path` the server answers `status` with a Location header of
  // `location` (a redirect).
  void Redirect(const std::string& path, const std::string& location, int status = 302) {
    std::lock_guard<std::mutex> lock(FMu);
    FRedirects[path] = {status, location};
  }

  // At `path` the server sends its headers and then a long body one byte
  // every 6 ms (about 150 bytes a second: above any stall limit) until the
  // client hangs up or the server is destroyed.
  void Trickle(const std::string& path) {
    std::lock_guard<std::mutex> lock(FMu);
    FTrickled.push_back(path);
  }

  int port() const { return FPort; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
  }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(FMu);
    return FRequests;
  }

 private:
  void Loop() {
    while (!FStop) {
      int c = ::accept(FFd, nullptr, nullptr);
      if (c < 0) break;
      std::string req;
      char buf[4096];
      while (req.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, size_t(n));
      }
      std::string path;
      size_t sp = req.find(' ');
      if (sp != std::string::npos) path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
      int status = 404;
      std::string body = "<html>not found</html>";
      bool stall = false;
      bool trickle = false;
      std::string location;
      {
        std::lock_guard<std::mutex> lock(FMu);
        FRequests.push_back(path);
        for (const std::string& s : FStalled) stall = stall || s == path;
        for (const std::string& s : FTrickled) trickle = trickle || s == path;
        auto redirect = FRedirects.find(path);
        if (redirect != FRedirects.end()) {
          status = redirect->second.first;
          location = redirect->second.second;
        }
        auto it = FFiles.find(path);
        if (it != FFiles.end()) {
          status = it->second.first;
          body = it->second.second;
        }
      }
      if (!location.empty()) body = "<html>moved</html>";
      std::string head = "HTTP/1.0 " + std::to_string(status) + (status < 400 ? " OK" : " Error") +
                         (location.empty() ? "" : "\r\nLocation: " + location) +
                         "\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n\r\n";
      if (stall) {
        std::string start = "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\nTPoint:";
        ::send(c, start.data(), start.size(), MSG_NOSIGNAL);
        while (!FStop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(c);
        continue;
      }
      if (trickle) {
        std::string start = "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n";
        bool open = ::send(c, start.data(), start.size(), MSG_NOSIGNAL) > 0;
        while (open && !FStop) {
          open = ::send(c, "x", 1, MSG_NOSIGNAL) == 1;
          std::this_thread::sleep_for(std::chrono::milliseconds(6));
        }
        ::close(c);
        continue;
      }
      std::string all = head + body;
      size_t done = 0;
      while (done < all.size()) {
        ssize_t n = ::send(c, all.data() + done, all.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += size_t(n);
      }
      ::close(c);
    }
  }

  int FFd = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::thread FThread;
  std::mutex FMu;
  std::map<std::string, std::pair<int, std::string>> FFiles;
  std::vector<std::string> FRequests;
  std::vector<std::string> FStalled;
  std::vector<std::string> FTrickled;
  std::map<std::string, std::pair<int, std::string>> FRedirects;
};
