// Feeds arbitrary bytes to the help file reader as a .chm file and asks it every
// question the help window asks, the page's measure against the limits included. chmlib reads only from a path, so the bytes go
// through an in-memory file.
#include "ui/help/chm_file.h"
#include "ui/help/page_limits.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const int fd = memfd_create("chm", 0);
  if (fd < 0) return 0;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (const auto chm = TChmFile::Open(path)) {
    for (uint32_t context : {1001u, 1002u, 1003u, 1004u}) {
      if (const auto topic = chm->TopicOfContext(context)) {
        if (const auto page = chm->ReadObject(*topic)) {
          const std::string charset = DeclaredCharset(*page);
          ToUtf8(*page, charset.empty() ? CodePageOfLanguage(chm->LanguageId()) : charset);
          IsWithinPageLimits(MeasurePage(*page));
          TChmFile::ResolveLink(*topic, page->substr(0, 64));
        }
      }
    }
    chm->FindWindowType("main");
    if (!chm->DefaultTopic().empty()) chm->ReadObject(chm->DefaultTopic());
  }
  close(fd);
  return 0;
}
