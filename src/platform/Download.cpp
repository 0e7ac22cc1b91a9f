#include "platform/Download.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vx {
namespace {

std::string& UserAgent() {
  static std::string agent = "vexlo";
  return agent;
}

struct Sink {
  fs::path path;
  std::FILE* file = nullptr;
  bool createFailed = false;
  bool writeFailed = false;

  bool Open() {
    if (file) return true;
    file = std::fopen(path.c_str(), "wb");
    if (!file) createFailed = true;
    return file != nullptr;
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  if (!sink->Open()) return 0;
  size_t n = size * count;
  if (std::fwrite(data, 1, n, sink->file) != n) {
    sink->writeFailed = true;
    return 0;
  }
  return n;
}

}  // namespace

void SetUserAgent(const std::string& name) { UserAgent() = name; }

TDownloadLimits& DownloadLimits() {
  static TDownloadLimits limits;
  return limits;
}

bool DownloadFile(const std::string& url, const std::string& localFile) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  Sink sink;
  sink.path = ResolvePath(localFile);
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent().c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // 400 and above: no body stored
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A server that sends its headers and then stalls (or trickles) must not
  // hang the page: below the low-speed limit for that long, or past the
  // overall limit, the download gives up.
  const TDownloadLimits& limits = DownloadLimits();
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.LowSpeedSeconds);  // no answer at all: as long as no data
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.LowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.LowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.TotalSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);

  if (rc == CURLE_OK && !sink.file) sink.Open();  // an empty body is an empty file
  if (sink.file) {
    if (std::fclose(sink.file) != 0) sink.writeFailed = true;
    sink.file = nullptr;
  }
  std::error_code ec;
  if (sink.createFailed)
    throw EInOutError(Cp("Не удаётся создать файл ") + FromUtf8(sink.path.string()));
  if (sink.writeFailed) {
    fs::remove(sink.path, ec);
    throw EInOutError(Cp("Ошибка записи файла ") + FromUtf8(sink.path.string()));
  }
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    fs::remove(sink.path, ec);
    throw EInOutError(Cp("Файл ") + url + Cp(" не загружен: сервер не отвечает или передаёт слишком медленно (ждали ") +
                      std::to_string(limits.TotalSeconds) + Cp(" с при не менее ") +
                      std::to_string(limits.LowSpeedBytes) + Cp(" байт/с за ") + std::to_string(limits.LowSpeedSeconds) +
                      Cp(" с)."));
  }
  if (rc != CURLE_OK) {
    fs::remove(sink.path, ec);
    return false;
  }
  return true;
}

}  // namespace vx
