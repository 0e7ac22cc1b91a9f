/*
 * Turns system error numbers and loader messages into Russian texts in the code page. Both
 * SystemErrorText forms end in one lookup in kTexts, with the bare number as the fallback.
 * LibraryErrorText has only a message to go by, so it looks for known phrases first and then uses
 * the same table backwards, matching the system's own text for each code against the end of the
 * message.
 */
#include "platform/SystemErrors.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/Text.h"

namespace vx {

namespace {

// The text stays UTF-8 in the table and goes through Cp only when it is returned.
struct TEntry {
  int code;
  const char* text;  // UTF-8
};

const TEntry kTexts[] = {
      {ENOENT, "нет такого файла или папки"},
      {EACCES, "нет прав доступа"},
      {EPERM, "действие не разрешено"},
      {EEXIST, "файл или папка уже существует"},
      {ENOTDIR, "это не папка"},
      {EISDIR, "это папка"},
      {ENOTEMPTY, "папка не пуста"},
      {ENOSPC, "нет места на диске"},
      {EDQUOT, "превышена квота на диске"},
      {EROFS, "диск только для чтения"},
      {ENAMETOOLONG, "слишком длинное имя"},
      {ELOOP, "слишком много символических ссылок"},
      {EMFILE, "открыто слишком много файлов"},
      {ENFILE, "в системе открыто слишком много файлов"},
      {EIO, "ошибка ввода-вывода"},
      {EBUSY, "файл или устройство занято"},
      {ETXTBSY, "файл занят выполняющейся программой"},
      {EXDEV, "перенос между разными дисками"},
      {EINVAL, "недопустимое значение"},
      {ENOMEM, "не хватает памяти"},
      {EFBIG, "файл слишком велик"},
      {EAGAIN, "ресурс временно недоступен"},
      {EINTR, "действие прервано"},
      {ECONNREFUSED, "соединение отвергнуто"},
      {ETIMEDOUT, "время ожидания истекло"},
      {ENETUNREACH, "сеть недоступна"},
      {EHOSTUNREACH, "компьютер недоступен"},
};

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string SystemErrorText(int errnoValue) {
  for (const TEntry& e : kTexts)
    if (e.code == errnoValue) return Cp(e.text);
  return Cp("системная ошибка ") + std::to_string(errnoValue);
}

std::string SystemErrorText(const std::error_code& ec) {
  // Only these two categories are looked up by errno value; the same number in another category
  // means something else, so it is just printed.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    return SystemErrorText(ec.value());
  return Cp("ошибка ") + std::to_string(ec.value());
}

std::string LibraryErrorText(const char* loaderText) {
  // A null message becomes an empty text, which matches nothing below and comes back empty.
  const std::string text = loaderText ? loaderText : "";
  if (text.find("invalid ELF header") != std::string::npos || text.find("file too short") != std::string::npos ||
      text.find("wrong ELF class") != std::string::npos)
    return Cp("это не библиотека для этого компьютера");
  // 18 is the length of the searched phrase with its final space, so "x.so: undefined symbol: foo"
  // yields "foo".
  if (const size_t at = text.find("undefined symbol: "); at != std::string::npos)
    return Cp("в библиотеке нет имени ") + text.substr(at + 18);
  // "PATH: cannot open shared object file: No such file or directory": the
  // system's reason at the end.
  for (const TEntry& e : kTexts)
    if (EndsWith(text, std::strerror(e.code))) return Cp(e.text);
  return FromUtf8(text);
}

}  // namespace vx
