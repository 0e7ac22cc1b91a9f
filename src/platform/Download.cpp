#include "platform/Download.h"

#include <curl/curl.h>

#include <algorithm>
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

using TClock = std::chrono::steady_clock;

// At most this many redirects within the site for one file.
constexpr int kMaxRedirects = 10;
// A call with less time left than this is over (the timers' grain): what
// timed out then was the call's time, and nothing more is asked.
constexpr long kCallGrainMs = 100;

struct Sink {
  fs::path path;
  CURL* curl = nullptr;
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

bool IsRedirect(long status) { return status >= 300 && status < 400; }

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  long status = 0;
  curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
  if (IsRedirect(status)) return n;  // a redirect's own page is not the file
  if (!sink->Open()) return 0;
  if (std::fwrite(data, 1, n, sink->file) != n) {
    sink->writeFailed = true;
    return 0;
  }
  return n;
}

// A parsed address, as libcurl will fetch it.
struct TUrl {
  CURLU* h = curl_url();
  TUrl() = default;
  TUrl(const TUrl&) = delete;
  TUrl& operator=(const TUrl&) = delete;
  ~TUrl() { curl_url_cleanup(h); }
  bool Set(const char* text) { return h && curl_url_set(h, CURLUPART_URL, text, 0) == CURLUE_OK; }
  std::string Part(CURLUPart part, unsigned flags = 0) const {
    char* s = nullptr;
    if (curl_url_get(h, part, &s, flags) != CURLUE_OK) return {};
    std::string out = s;
    curl_free(s);
    return AnsiLowerCase(out);
  }
};

// The same site: scheme, host and port (the scheme's own when not written).
bool SameSite(const TUrl& a, const TUrl& b) {
  return a.Part(CURLUPART_SCHEME) == b.Part(CURLUPART_SCHEME) && a.Part(CURLUPART_HOST) == b.Part(CURLUPART_HOST) &&
         a.Part(CURLUPART_PORT, CURLU_DEFAULT_PORT) == b.Part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

long MillisecondsUntil(TClock::time_point t) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(t - TClock::now()).count());
}

// One file, by the rules of DownloadFile, before `callDeadline`.
bool Download(const std::string& url, const std::string& localFile, TClock::time_point callDeadline) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const TDownloadLimits& limits = DownloadLimits();
  const TClock::time_point fileDeadline = TClock::now() + std::chrono::seconds(limits.TotalSeconds);
  const TClock::time_point deadline = std::min(callDeadline, fileDeadline);

  Sink sink;
  sink.path = ResolvePath(localFile);
  std::error_code ec;
  auto tooSlow = [&] {
    fs::remove(sink.path, ec);
    // The call's time is up, or the file stalled.
    if (MillisecondsUntil(callDeadline) < kCallGrainMs)
      return EInOutError(Cp("Файл ") + url + Cp(" не загружен: сервер отвечает слишком медленно (все файлы страницы должны прийти за ") +
                         std::to_string(limits.CallSeconds) + Cp(" с)."));
    return EInOutError(Cp("Файл ") + url + Cp(" не загружен: сервер не отвечает или передаёт слишком медленно (ждали ") +
                       std::to_string(limits.TotalSeconds) + Cp(" с при не менее ") +
                       std::to_string(limits.LowSpeedBytes) + Cp(" байт/с за ") + std::to_string(limits.LowSpeedSeconds) +
                       Cp(" с)."));
  };
  if (MillisecondsUntil(callDeadline) < kCallGrainMs) throw tooSlow();

  TUrl site;
  if (!site.Set(url.c_str())) {
    fs::remove(sink.path, ec);
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  sink.curl = curl;
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent().c_str());
  // Redirects are followed here, each checked first (see SameSite).
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // 400 and above: no body stored
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A server that sends its headers and then stalls (or trickles) must not
  // hang the page: below the low-speed limit for that long, or past the
  // overall limit, the download gives up.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.LowSpeedSeconds);  // no answer at all: as long as no data
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.LowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.LowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

  CURLcode rc = CURLE_OK;
  bool arrived = false;
  TUrl hops[kMaxRedirects];
  const TUrl* next = &site;
  for (int hop = 0;; ++hop) {
    const long left = MillisecondsUntil(deadline);
    if (left <= 0) {
      rc = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    curl_easy_setopt(curl, CURLOPT_CURLU, next->h);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK || !IsRedirect(status)) {
      arrived = rc == CURLE_OK;
      break;
    }
    char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    if (hop == kMaxRedirects || !location || !hops[hop].Set(location) || !SameSite(site, hops[hop])) break;
    next = &hops[hop];
  }
  curl_easy_cleanup(curl);

  if (arrived && !sink.file) sink.Open();  // an empty body is an empty file
  if (sink.file) {
    if (std::fclose(sink.file) != 0) sink.writeFailed = true;
    sink.file = nullptr;
  }
  if (sink.createFailed)
    throw EInOutError(Cp("Не удаётся создать файл ") + FromUtf8(sink.path.string()));
  if (sink.writeFailed) {
    fs::remove(sink.path, ec);
    throw EInOutError(Cp("Ошибка записи файла ") + FromUtf8(sink.path.string()));
  }
  if (rc == CURLE_OPERATION_TIMEDOUT) throw tooSlow();
  if (!arrived) {
    fs::remove(sink.path, ec);
    return false;
  }
  return true;
}

}  // namespace

void SetUserAgent(const std::string& name) { UserAgent() = name; }

TDownloadLimits& DownloadLimits() {
  static TDownloadLimits limits;
  return limits;
}

TDownloadCall::TDownloadCall() : FDeadline(TClock::now() + std::chrono::seconds(DownloadLimits().CallSeconds)) {}

bool TDownloadCall::Get(const std::string& url, const std::string& localFile) {
  return Download(url, localFile, FDeadline);
}

bool DownloadFile(const std::string& url, const std::string& localFile) { return TDownloadCall().Get(url, localFile); }

}  // namespace vx
