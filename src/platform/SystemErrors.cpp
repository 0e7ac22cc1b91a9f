#include "platform/SystemErrors.h"

#include <cerrno>

#include "platform/Text.h"

namespace vx {

std::string SystemErrorText(int errnoValue) {
  struct TEntry {
    int code;
    const char* text;  // UTF-8
  };
  static const TEntry kTexts[] = {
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
  for (const TEntry& e : kTexts)
    if (e.code == errnoValue) return Cp(e.text);
  return Cp("системная ошибка ") + std::to_string(errnoValue);
}

std::string SystemErrorText(const std::error_code& ec) {
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    return SystemErrorText(ec.value());
  return Cp("ошибка ") + std::to_string(ec.value());
}

}  // namespace vx
