// The system's error codes as texts for the pupil and the teacher: the
// library's own texts (strerror, std::error_code::message) are English, so
// every message that tells why a file or folder operation failed takes its
// reason from here.
#pragma once
#include <string>
#include <system_error>

namespace vx {

// The Russian text (code page) of an errno value, e.g. ENOENT -> «нет такого
// файла или папки»; «системная ошибка N» for a code without its own text.
std::string SystemErrorText(int errnoValue);
// The same for an error code of the system (generic or system category);
// another category's code gets «ошибка N».
std::string SystemErrorText(const std::error_code& ec);
// The reason in the system loader's message (dlerror) of a library that did
// not load, in Russian where it is one the loader gives for a missing,
// unreadable or foreign file; the loader's own text otherwise.
std::string LibraryErrorText(const char* loaderText);

}  // namespace vx
