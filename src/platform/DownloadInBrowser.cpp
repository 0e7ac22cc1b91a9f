// Downloads in the browser's build: the module runs inside a page, and the
// web player brings the files it needs with the page's own requests, so the
// module itself never downloads.
#include "platform/Download.h"

#include "platform/Errors.h"
#include "platform/Text.h"

namespace vx {

void SetUserAgent(const std::string&) {}

TDownloadLimits& DownloadLimits() {
  static TDownloadLimits limits;
  return limits;
}

bool DownloadFile(const std::string& url, const std::string&) {
  throw EInOutError(Cp("В браузере файлы приносит страница, а не проигрыватель: ") + url);
}

}  // namespace vx
