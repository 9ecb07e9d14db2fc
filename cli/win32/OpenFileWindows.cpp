#include "cli/OpenFile.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>

namespace heliopos::cli {

int OpenForReading(const std::string& path) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0 && !path.empty()) {
    errno = ENOENT;  // not a UTF-8 name, so no file of that name
    return -1;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                      length);
  return _wopen(wide.c_str(), _O_RDONLY | _O_TEXT | _O_NOINHERIT);
}

}  // namespace heliopos::cli
