// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the help window in two ways. Bytes that start as a help file
// does ("ITSF") are read as a .chm file (chmlib reads only from a path, so they go through
// an in-memory file), asked every question the help window asks, and its topics shown.
// Any other bytes are one page, a style sheet and a picture, split at the first two zero
// bytes, shown straight from memory, so that the fuzzer can build pages at will.
//
// Every page goes through the help window's checks and is then laid out and painted as the
// window would: one that takes longer than the time or more memory than the budget below
// aborts, since a page the checks let through must never hold the window.
#include <sys/mman.h>
#include <unistd.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "ui/help/chm_file.h"
#include "ui/help/help_window.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TARV_COUNT_MEMORY 1
#endif
#endif

namespace {

// Generous for a sanitizer build on a busy machine: the checks aim at a fraction of it.
constexpr qint64 TimeBudgetMs = 3000;
constexpr std::size_t MemoryBudget = 512u << 20;

#ifdef TARV_COUNT_MEMORY
// Bytes allocated since the hooks were installed (blocks from before may be freed since,
// hence signed), and the most of them at once since the last reset.
std::atomic<int64_t> allocated{0};
std::atomic<int64_t> peak{0};

void CountMalloc(const volatile void*, std::size_t size) {
  const int64_t now = allocated += static_cast<int64_t>(size);
  int64_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
}

void CountFree(const volatile void* pointer) {
  allocated -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}
#endif

class TBundle final : public THelpArchive {
 public:
  std::optional<std::string> ReadObject(std::string_view path) const override {
    const auto found = objects.find(std::string(path));
    return found == objects.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  uint32_t LanguageId() const override { return 0x419; }

  std::map<std::string, std::string> objects;
};

THelpBrowser& Browser() {
  static int argc = 1;
  static char name[] = "chm_reader_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  static THelpBrowser browser(nullptr);
  browser.resize(640, 560);
  return browser;
}

// Shows the topic, lays the whole page out and paints its first screens, within the budget.
void ShowWithinBudget(const std::shared_ptr<const THelpArchive>& file, const std::string& topic) {
  THelpBrowser& browser = Browser();
#ifdef TARV_COUNT_MEMORY
  const int64_t before = allocated.load();
  peak = before;
#endif
  QElapsedTimer clock;
  clock.start();
  browser.SetFile(file);
  browser.ShowTopic(topic);
  QTextDocument* document = browser.document();
  const QSizeF size = document->documentLayout()->documentSize();
  QImage screen(640, 1120, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&screen);
  document->drawContents(&painter, QRectF(0, 0, 640, 1120));
  painter.end();
  const qint64 spent = clock.elapsed();
#ifdef TARV_COUNT_MEMORY
  const auto used = static_cast<std::size_t>(peak.load() - before);
#else
  const std::size_t used = 0;
#endif
  if (spent > TimeBudgetMs || used > MemoryBudget) {
    std::fprintf(stderr, "help page %s beyond its budget: %lld ms, %zu MiB, laid out %.0f x %.0f\n", topic.c_str(),
                 static_cast<long long>(spent), used >> 20, size.width(), size.height());
    std::abort();
  }
  browser.SetFile(nullptr);
  browser.clear();
}

void FuzzChmFile(const uint8_t* data, std::size_t size) {
  const int fd = memfd_create("chm", 0);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (const std::shared_ptr<const TChmFile> chm = TChmFile::Open(path)) {
    for (uint32_t context : {1001u, 1002u, 1003u, 1004u}) {
      if (const auto topic = chm->TopicOfContext(context)) {
        if (const auto page = chm->ReadObject(*topic)) {
          TChmFile::ResolveLink(*topic, page->substr(0, 64));
          ShowWithinBudget(chm, *topic);
        }
      }
    }
    chm->FindWindowType("main");
    if (!chm->DefaultTopic().empty()) chm->ReadObject(chm->DefaultTopic());
  }
  close(fd);
}

void FuzzPage(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t page = bytes.find('\0');
  const std::size_t sheet = page == std::string::npos ? page : bytes.find('\0', page + 1);
  auto bundle = std::make_shared<TBundle>();
  bundle->objects["/page.htm"] = bytes.substr(0, page);
  if (page != std::string::npos) bundle->objects["/style.css"] = bytes.substr(page + 1, sheet - page - 1);
  if (sheet != std::string::npos) bundle->objects["/picture.png"] = bytes.substr(sheet + 1);
  ShowWithinBudget(bundle, "/page.htm");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's warnings about the pages it is given would drown the fuzzer's own output.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
#ifdef TARV_COUNT_MEMORY
  __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree);
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "ITSF") {
    FuzzChmFile(data, size);
  } else {
    FuzzPage(data, size);
  }
  return 0;
}
