// Downloading a URL to a local file, blocking the caller.
#pragma once
#include <string>

namespace vx {

// Stores the response body byte for byte in localFile (a course-logic path).
// A failed request, a refused connection or an HTTP status of 400 and above
// returns false and leaves no local file (an error page stored as a file would
// pass for the file asked for). A local file that cannot be created or written
// raises EInOutError. The user agent is the host program's name.
// A download that stalls (less than LowSpeedBytes a second for
// LowSpeedSeconds) or takes longer than TotalSeconds in all raises
// EInOutError saying so and leaves no local file: a page must never hang on
// a server that sends its headers and then nothing.
bool DownloadFile(const std::string& url, const std::string& localFile);

struct TDownloadLimits {
  long LowSpeedBytes = 100;
  long LowSpeedSeconds = 20;
  long TotalSeconds = 120;
};
// The limits every download uses (tests make them short).
TDownloadLimits& DownloadLimits();

// The name the downloads introduce themselves with (the host program's name).
void SetUserAgent(const std::string& name);

}  // namespace vx
