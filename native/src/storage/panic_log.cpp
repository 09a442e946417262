#include "storage/panic_log.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace glimmora {

void write_panic_log(const std::string& message) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = (tmp && *tmp) ? tmp : "/tmp";
  std::string text = "[0] ";
  for (char c : message) {
    if (c == '\n') text += " | ";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) text += ' ';
    else text += c;
  }
  text += '\n';
  const std::string path = dir + "/glimmora-panic.log";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t ignored = write(fd, text.data(), text.size());
  (void)ignored;
  close(fd);
}

}  // namespace glimmora
