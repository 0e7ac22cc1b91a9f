// Downloading a URL to a local file, blocking the caller.
#pragma once
#include <chrono>
#include <string>

namespace vx {

// Stores the response body byte for byte in localFile (a course-logic path).
// A failed request, a refused connection or an HTTP status of 400 and above
// returns false and leaves no local file (an error page stored as a file would
// pass for the file asked for). A local file that cannot be created or written
// raises EInOutError. The user agent is the host program's name.
// Redirects are followed only within the address's own site (the same
// scheme, host and port): a redirect elsewhere is a failed request, and
// nothing is asked of the other place.
// A download that stalls (less than LowSpeedBytes a second for
// LowSpeedSeconds) or takes longer than TotalSeconds in all raises
// EInOutError saying so and leaves no local file: a page must never hang on
// a server that sends its headers and then nothing.
bool DownloadFile(const std::string& url, const std::string& localFile);

// The downloads of one call of a page (every file of one Load, or of one
// CheckAnswers): each as DownloadFile, and all of them together within
// CallSeconds from the call's start. A file still coming when that time is
// up, and every file asked for after it, raises EInOutError ("... не
// загружен: сервер отвечает слишком медленно") and leaves no local file: a
// server trickling just above the stall limit must not hold a page for
// minutes.
class TDownloadCall {
 public:
  TDownloadCall();
  bool Get(const std::string& url, const std::string& localFile);

 private:
  std::chrono::steady_clock::time_point FDeadline;
};

struct TDownloadLimits {
  long LowSpeedBytes = 100;
  long LowSpeedSeconds = 20;
  long TotalSeconds = 120;
  long CallSeconds = 30;
};
// The limits every download uses (tests make them short).
TDownloadLimits& DownloadLimits();

// The name the downloads introduce themselves with (the host program's name).
void SetUserAgent(const std::string& name);

}  // namespace vx
