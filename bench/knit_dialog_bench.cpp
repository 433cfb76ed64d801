// What the knit dialog costs, offscreen:
//
//  1. Painting the knit table: a 1000-row, 250-stitch pattern in four yarns
//     in a 1100 x 700 view, scrolled one row per frame; the paint of every
//     frame is timed (median, p99, the frame rate they allow). Beside it,
//     the reference: the same rows as plain text in the same view, painted
//     by Qt's own item delegate.
//  2. The row turnaround with the knit dialog open: the program, on a paced
//     simulated box without carriage time, sends the heart and knits it from
//     its knit dialog; beside it `lptool knit` knits the same pattern on a
//     second simulated box of the same kind. Both are read from the
//     simulator's byte log (knit_log.h).
//
//   knit_dialog_bench [FRAMES]     (QT_QPA_PLATFORM=offscreen is the default)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/knit_log.h"
#include "Common/sti.h"
#include "LpUtil/box/knit.h"
#include "LpUtil/gui/knit_table_view.h"
#include "LpUtil/gui/start.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/settings.h"
#include "sim/sim.h"

extern char** environ;

namespace {

constexpr int kRows = 1000, kStitches = 250;

// ---- 1. painting ------------------------------------------------------------------

std::vector<uint8_t> sampler() {
  size_t size = 0;
  Sti* s = stiAlloc(kRows, kStitches, 0, &size);
  const StiColor yarns[] = {{255, 255, 255, kStiEntryUsedMain}, {45, 30, 190, kStiEntryUsed},
                            {160, 70, 30, kStiEntryUsed},       {60, 130, 40, kStiEntryUsed},
                            {20, 160, 230, kStiEntryUsed}};
  for (size_t i = 0; i < std::size(yarns); ++i) s->palette[i] = yarns[i];
  for (int y = 0; y < kRows; ++y) {
    const auto yarn = static_cast<uint8_t>(1 + (y / 10) % 4);  // one contrast yarn per band of rows
    for (int x = 0; x < kStitches; ++x) {
      const int cx = x % 8, dy = y % 10 < 5 ? y % 10 : 9 - y % 10;
      stiRow(s, static_cast<uint16_t>(y))[x] = std::abs(cx - 3) + std::abs(dy - 3) <= 2 ? yarn : 0;
    }
  }
  std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + size);
  POOL_FREE(s);
  return b;
}

struct PaintFigures {
  double medianMs = 0, p99Ms = 0;
};

// Scrolls `view` one row per frame and times each frame's paint.
PaintFigures paintFrames(QListView& view, int frames) {
  view.resize(1100, 700);
  view.show();
  QApplication::processEvents();
  QScrollBar* bar = view.verticalScrollBar();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    bar->setValue(i % (bar->maximum() + 1));
    QElapsedTimer t;
    t.start();
    view.viewport()->repaint();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

bool paintBench(int frames) {
  const std::vector<uint8_t> image = sampler();
  CollTable* table = nullptr;
  if (knitBuildTable(image, 1, &table) != KnitResult::Ok) return false;
  Coll* coll = collOpen("knit table bench");
  collSetTable(coll, kItemKnitTable, table);
  tableDestroy(table);
  const auto* sti = reinterpret_cast<const Sti*>(image.data());
  collSetItem(coll, kItemKnitTablePalette, sti->palette, static_cast<int32_t>(sizeof sti->palette));
  collSetNumeric(coll, kItemKnitTableYPos, kRows - 1);

  QListView ours;
  knitTableAttach(&ours, coll);
  const PaintFigures a = paintFrames(ours, frames);

  // The reference: each row as its number and a character per stitch.
  QStringList lines;
  for (int y = kRows - 1; y >= 0; --y) {
    QString line = QString::number(y + 1).rightJustified(4) + "  ";
    for (int x = 0; x < kStitches; ++x) line += stiRow(sti, static_cast<uint16_t>(y))[x] != 0 ? 'X' : '.';
    lines << line;
  }
  QStringListModel model(lines);
  QListView reference;
  reference.setModel(&model);
  reference.setUniformItemSizes(true);
  const PaintFigures b = paintFrames(reference, frames);
  collClose(coll);

  std::printf("knit table %d rows x %d stitches, 1100 x 700 view, %d frames scrolled a row each\n", kRows, kStitches,
              frames);
  std::printf("  %-30s median %6.2f ms  p99 %6.2f ms  -> %5.0f frames/s at p99\n", "knit table (stitch cells)",
              a.medianMs, a.p99Ms, 1000.0 / std::max(a.p99Ms, 0.001));
  std::printf("  %-30s median %6.2f ms  p99 %6.2f ms  -> %5.0f frames/s at p99\n", "reference (Qt, rows as text)",
              b.medianMs, b.p99Ms, 1000.0 / std::max(b.p99Ms, 0.001));
  return 1000.0 / a.p99Ms >= 60.0;
}

// ---- 2. the row turnaround ------------------------------------------------------------

void click(QDialog* d, const char* name) {
  if (auto* b = d->findChild<QPushButton*>(name)) b->click();
}

// Runs `then` once `ready` holds (checked every 20 ms).
void whenReady(QDialog* d, std::function<bool()> ready, std::function<void()> then) {
  auto* timer = new QTimer(d);
  QObject::connect(timer, &QTimer::timeout, d, [timer, ready, then] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    then();
  });
  timer->start(20);
}

std::map<std::string, int> gSeen;

// The program's own flow: send the pattern, open the knit dialog, knit it
// to its last row, close.
void onShow(void*, const char* name, void* dialog, bool shown) {
  if (!shown) return;
  auto* d = static_cast<QDialog*>(dialog);
  const std::string n = name;
  const int times = gSeen[n]++;
  QTimer::singleShot(50, d, [d, n, times] {
    if (n == "LpRes|Tarravelle") {
      if (times != 0) {
        d->done(kDiaCancel);
        return;
      }
      click(d, "download");
      // The main dialog shows the pattern in the box once the send's news
      // reached it; then Knit opens the knit dialog.
      auto* pattern = d->findChild<QLineEdit*>("pattern");
      whenReady(d, [pattern] { return pattern != nullptr && !pattern->text().isEmpty(); }, [d] {
        click(d, "knit");
        d->done(kDiaCancel);
      });
    } else if (n == "LpRes|Settings") {
      QTimer::singleShot(300, d, [d] { click(d, "ok"); });
    } else if (n == "LpRes|XfrProgress") {
      auto* ok = d->findChild<QPushButton*>("ok");
      whenReady(d, [ok] { return ok != nullptr && ok->isEnabled(); }, [d] { click(d, "ok"); });
    } else if (n == "LpRes|KnitProgress") {
      auto* count = d->findChild<QLineEdit*>("count");
      auto* knit = d->findChild<QPushButton*>("knit");
      if (count == nullptr || knit == nullptr) return;
      whenReady(d, [knit] { return knit->isEnabled(); }, [d, count, knit] {
        knit->click();
        // The pattern may wrap to row 1: 40 rows are enough to measure.
        whenReady(d, [count] { return count->text().toInt() >= 40; }, [d] { click(d, "close"); });
      });
    } else {
      d->done(kDiaCancel);
    }
  });
}
int answerFirst(void*, unsigned, const char*, const char*) { return kDiaIdOk; }

int runLptool(const std::vector<std::string>& args) {
  std::vector<std::string> all = {LP_BINARY_DIR "/tools/lptool"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int e = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  if (e != 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SimHandle* pacedBox(const std::string& log, std::string& slave) {
  SimOptions o;
  o.pace = true;
  o.carriageMs = 0;
  o.keepState = false;
  o.logPath = log;
  SimHandle* sim = nullptr;
  return simStart(o, &sim, slave) == SimResult::Ok ? sim : nullptr;
}

bool turnaroundBench(const std::string& scratch) {
  const std::string heart = LP_SOURCE_DIR "/resources/samples/heart.txt";
  std::string slave;
  SimHandle* sim = pacedBox(scratch + "/gui.log", slave);
  if (sim == nullptr || settingsWritePort(slave.c_str()) != IniResult::Ok) return false;
  diaSetShowHook(onShow, nullptr);
  diaSetMessageHook(answerFirst, nullptr);
  (void)guiStart({heart});
  diaSetShowHook(nullptr, nullptr);
  simStop(sim);

  sim = pacedBox(scratch + "/lptool.log", slave);
  if (sim == nullptr) return false;
  const int sent = runLptool({"send", heart, "--port", slave});
  const int knitted = sent == 0 ? runLptool({"knit", "--rows", "40", "--port", slave}) : -1;
  simStop(sim);
  if (sent != 0 || knitted != 0) {
    std::fprintf(stderr, "knit_dialog_bench: lptool send ended with %d, lptool knit with %d\n", sent, knitted);
    return false;
  }

  const knitlog::Figures gui = knitlog::measure(scratch + "/gui.log");
  const knitlog::Figures tool = knitlog::measure(scratch + "/lptool.log");
  if (gui.samples == 0 || tool.samples == 0) {
    for (const auto& [name, times] : gSeen) std::fprintf(stderr, "  shown: %s x%d\n", name.c_str(), times);
    std::fprintf(stderr, "knit_dialog_bench: no knit rows in the logs (dialog %zu, lptool %zu)\n", gui.samples,
                 tool.samples);
    return false;
  }
  std::printf("row turnaround, 40 rows of the heart, paced line, no carriage time (box's row report out -> next "
              "RQ_KNIT_ROW in)\n");
  std::printf("  %-30s median %6.2f ms  p99 %6.2f ms  (%zu rows)\n", "knit dialog open", gui.medianMs, gui.p99Ms,
              gui.samples);
  std::printf("  %-30s median %6.2f ms  p99 %6.2f ms  (%zu rows)\n", "lptool knit", tool.medianMs, tool.p99Ms,
              tool.samples);
  std::printf("  difference of the medians: %+.2f ms\n", gui.medianMs - tool.medianMs);
  return gui.medianMs - tool.medianMs <= 1.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames < 10 || frames > 100000) {
    std::fprintf(stderr, "usage: knit_dialog_bench [FRAMES 10..100000]\n");
    return 2;
  }
  // Settings, cache and the simulated boxes' logs in a scratch home.
  char tmpl[] = "/tmp/knit_dialog_bench.XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return 1;
  const std::string scratch = tmpl;
  for (const auto& [name, sub] : {std::pair{"HOME", ""}, {"XDG_CONFIG_HOME", "/config"},
                                  {"XDG_CACHE_HOME", "/cache"}, {"XDG_DATA_HOME", "/data"}}) {
    ::setenv(name, (scratch + sub).c_str(), 1);
  }
  ::unsetenv("APPDATA");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const bool paintOk = paintBench(frames);
  const bool turnOk = turnaroundBench(scratch);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return paintOk && turnOk ? 0 : 1;
}
