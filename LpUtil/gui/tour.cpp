// lputil_tour: runs the windowed program on the built-in simulated box and
// walks through its dialogs by itself, for the screenshots of the
// documentation and the start-up benchmark. Not installed.
//
//   lputil_tour --screenshots DIR   saves DIR/<dialog>.png for every dialog
//                                   (the main dialog in every language)
//   lputil_tour --screenshots DIR --knit NAME
//                                   sends a multi-colour pattern, knits it
//                                   and saves the knit dialog after row 3
//                                   (or once the connection was lost, with
//                                   TN7SIM_FAULTS=unplug=...) as NAME.png
//   lputil_tour --time-to-main      prints the milliseconds from the start
//                                   to the main dialog showing the box's
//                                   identity, then ends
//
// It uses the settings folders it is given (the scripts point them at
// scratch folders) and the port "sim".
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/pattern_field.h"
#include "LpUtil/gui/start.h"
#include "platform/dia/dia.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {

struct Tour {
  std::string dir;
  std::string language;  // suffix of the main dialog's picture
  bool fullTour = false;
  bool withPattern = false;
  bool timing = false;
  std::string knitShot;  // the knit tour: the picture's name
  QElapsedTimer clock;
  std::map<std::string, int> seen;
};
Tour gTour;

void save(QDialog* d, const std::string& name) {
  if (gTour.dir.empty()) return;
  const std::string path = gTour.dir + "/" + name + ".png";
  if (!d->grab().save(QString::fromStdString(path))) std::fprintf(stderr, "lputil_tour: cannot write %s\n", path.c_str());
  else std::printf("%s\n", path.c_str());
}

void click(QDialog* d, const char* name) {
  if (auto* b = d->findChild<QPushButton*>(name)) b->click();
}
void trigger(QDialog* d, const char* name) {
  if (auto* a = d->findChild<QAction*>(name)) a->trigger();
}

// Runs `then` once `ready` holds (checked every 50 ms, at most `ms`).
void whenReady(QDialog* d, std::function<bool()> ready, std::function<void()> then, int ms = 20000) {
  auto* timer = new QTimer(d);
  auto left = std::make_shared<int>(ms / 50);
  QObject::connect(timer, &QTimer::timeout, d, [timer, ready, then, left] {
    if (!ready() && --*left > 0) return;
    timer->stop();
    timer->deleteLater();
    then();
  });
  timer->start(50);
}

int fieldNumber(QDialog* d, const char* name) {
  auto* e = d->findChild<QLineEdit*>(name);
  return e != nullptr ? e->text().toInt() : 0;
}

bool enabled(QDialog* d, const char* name) {
  auto* b = d->findChild<QPushButton*>(name);
  return b != nullptr && b->isEnabled();
}

// The knit tour: the pattern goes to the box, then the knit dialog knits
// it until row 3 is done or the connection went.
void knitStep(QDialog* d, const std::string& n, int times) {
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
    whenReady(d, [d] { return enabled(d, "ok"); }, [d] { click(d, "ok"); });
  } else if (n == "LpRes|KnitProgress") {
    click(d, "knit");
    auto* status = d->findChild<QLabel*>("status");
    whenReady(
        d,
        [d, status] {
          // The lost connection's picture waits for the message in the
          // status line; the other for row 3.
          const bool lost = status != nullptr && status->text().contains("lost");
          return gTour.knitShot.find("lost") != std::string::npos ? lost : fieldNumber(d, "count") >= 3;
        },
        [d] {
          QTimer::singleShot(200, d, [d] {
            save(d, gTour.knitShot);
            click(d, "close");
          });
        },
        60000);
  } else {
    d->done(kDiaCancel);
  }
}

void onShow(void*, const char* name, void* dialog, bool shown) {
  if (!shown) return;
  auto* d = static_cast<QDialog*>(dialog);
  const std::string n = name;
  const int times = gTour.seen[n]++;
  if (!gTour.knitShot.empty()) {
    QTimer::singleShot(50, d, [d, n, times] { knitStep(d, n, times); });
    return;
  }
  // Each step runs after the dialog has painted once.
  QTimer::singleShot(50, d, [d, n, times] {
    if (n == "LpRes|Tarravelle" && gTour.withPattern) {
      save(d, "main-pattern");
      if (times == 0) {
        click(d, "download");
        click(d, "browse");  // the file dialog answers with a library
      }
      d->done(kDiaCancel);
    } else if (n == "LpRes|Settings") {
      // The live preview converts on its own thread: give it a moment.
      QTimer::singleShot(800, d, [d] {
        save(d, "options");
        click(d, "ok");  // and the pattern goes to the box
      });
      return;
    } else if (n == "LpRes|XfrProgress") {
      whenReady(d, [d] { return fieldNumber(d, "row") >= 200; }, [d] {
        save(d, "transfer-sending");
        whenReady(d, [d] { return enabled(d, "ok"); }, [d] { click(d, "ok"); });
      });
      return;
    } else if (n == "XfrProgress") {
      whenReady(d, [d] { return enabled(d, "ok"); }, [d] {
        save(d, "transfer-reading");
        click(d, "ok");
      });
      return;
    } else if (n == "PatternStatus" || n == "KnitStatus" || n == "GeneralInfo") {
      const std::string file = n == "PatternStatus" ? "status-pattern" : n == "KnitStatus" ? "status-knit" : "status-general";
      save(d, file);
      d->done(kDiaOk);
    } else if (n == "CalibrateProgress") {
      auto* bar = d->findChild<QProgressBar*>("pc1l2r");
      whenReady(d, [bar] { return bar != nullptr && bar->value() > 0; }, [d] {
        save(d, "calibration-measuring");
        click(d, "close");  // closes after the pass under way
      });
      return;
    } else if (n == "FirmwareProgress") {
      auto* bar = d->findChild<QProgressBar*>("progress");
      whenReady(d, [bar] { return bar != nullptr && bar->value() >= 30; }, [d] { save(d, "firmware-writing"); },
                60000);
      return;  // it closes by itself
    } else if (n == "LpRes|KslSelect") {
      save(d, "library");
      d->done(kDiaCancel);
    } else if (n == "LpRes|Tarravelle") {
      if (gTour.timing) {
        std::printf("%lld\n", static_cast<long long>(gTour.clock.elapsed()));
        d->done(kDiaCancel);
        return;
      }
      save(d, "main-" + gTour.language);
      if (gTour.fullTour && times == 0) {
        click(d, "info");
        click(d, "about");
        click(d, "help");
        trigger(d, "actionConfigure");
      } else {
        d->done(kDiaCancel);
      }
    } else if (n == "LpRes|Info") {
      save(d, "info");
      d->done(kDiaOk);
    } else if (n == "XABOUT") {
      save(d, "about");
      d->done(kDiaOk);
    } else if (n == "XHELP") {
      save(d, "help");
      d->done(kDiaCancel);
    } else if (n == "LpRes|Configuration") {
      if (times == 0) {
        save(d, "configuration");
        trigger(d, "actionLanguage");
      }
      d->done(kDiaCancel);
    } else if (n == "LpRes|LanguageSelect") {
      save(d, "languageselect");
      d->done(kDiaCancel);
    } else if (n == "TarravelleChoice") {
      save(d, "choice");
      for (const char* entry : {"patternStatus", "knitStatus", "generalInfo", "fromBox", "calibrate"}) click(d, entry);
      d->done(kDiaCancel);
    } else {
      d->done(kDiaCancel);
    }
  });
}

// Answers every message box with its first button, without showing it; the
// firmware offer is taken in the firmware tour.
bool gTakeUpdate = false;
int onBox(void*, unsigned, const char* title, const char*) {
  if (gTakeUpdate && std::strcmp(title, "New firmware available") == 0) return kDiaIdYes;
  return kDiaIdOk;
}
bool noBrowser(const std::string&) { return true; }

// A heart of 24 stitches repeated up 2000 rows, in the cache folder: long
// enough for the transfer to be seen under way.
std::string writeTallPattern() {
  std::string path;
  if (pathCacheFile("tour-hearts.txt", path) != PathResult::Ok) return std::string();
  QFile in(LP_SOURCE_DIR "/resources/samples/heart.txt");
  if (!in.open(QIODevice::ReadOnly)) return std::string();
  const QList<QByteArray> lines = in.readAll().split('\n');
  QFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly)) return std::string();
  out.write(lines.value(0) + '\n');
  for (int copy = 0; copy < 100; ++copy) {
    for (int i = 1; i < lines.size(); ++i) {
      if (!lines[i].trimmed().isEmpty()) out.write(lines[i] + '\n');
    }
  }
  return path;
}
// A fair-isle sampler of 48 stitches and 40 rows in four yarns on white,
// written as a PNG in the cache folder: bands of diamonds, hearts' rows
// and stripes, one contrast yarn per band.
std::string writeColourPattern() {
  std::string path;
  if (pathCacheFile("tour-sampler.png", path) != PathResult::Ok) return std::string();
  QImage img(48, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  const QColor yarns[] = {QColor(190, 30, 45), QColor(30, 70, 160), QColor(40, 130, 60), QColor(230, 160, 20)};
  for (int y = 0; y < img.height(); ++y) {
    const QColor yarn = yarns[(y / 10) % 4];
    const int band = y % 10;
    for (int x = 0; x < img.width(); ++x) {
      const int cx = x % 8, dy = band < 5 ? band : 9 - band;
      bool on = false;
      if (band == 0 || band == 9) on = x % 2 == 0;           // a dotted edge
      else on = std::abs(cx - 3) + std::abs(dy - 3) <= 2;  // a diamond
      if (on) img.setPixelColor(x, y, yarn);
    }
  }
  return img.save(QString::fromStdString(path), "PNG") ? path : std::string();
}

bool library(const std::string&, std::string& path) {
  path = LP_SOURCE_DIR "/fuzz/seeds/library/two.ksl";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  gTour.clock.start();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--screenshots" && args[2] == "--firmware") {
    // The firmware update from 2.2 (the caller starts the box on 2.2).
    gTour.dir = args[1];
    gTakeUpdate = true;
    diaSetShowHook(onShow, nullptr);
    diaSetMessageHook(onBox, nullptr);
    (void)settingsWritePort("sim");
    gTour.language = "firmware";
    return guiStart({});
  }
  if (args.size() == 4 && args[0] == "--screenshots" && args[2] == "--knit") {
    gTour.dir = args[1];
    gTour.knitShot = args[3];
    diaSetShowHook(onShow, nullptr);
    diaSetMessageHook(onBox, nullptr);
    (void)settingsWritePort("sim");
    (void)settingsSetResourcePackage("LpUtilEn");
    const std::string sampler = writeColourPattern();
    if (sampler.empty()) {
      std::fprintf(stderr, "lputil_tour: cannot write the sampler pattern\n");
      return 1;
    }
    return guiStart({sampler});
  }
  if (args.size() == 2 && args[0] == "--screenshots") {
    gTour.dir = args[1];
  } else if (args.size() == 1 && args[0] == "--time-to-main") {
    gTour.timing = true;
  } else {
    std::fprintf(stderr, "usage: lputil_tour --screenshots DIR [--knit NAME] | --time-to-main\n");
    return 2;
  }
  diaSetShowHook(onShow, nullptr);
  diaSetMessageHook(onBox, nullptr);
  helpSetOpener(noBrowser);
  patternSetFileDialogHook(library);
  (void)settingsWritePort("sim");
  if (gTour.timing) return guiStart({});

  // The main dialog in every language, the other dialogs once in English.
  const std::pair<const char*, const char*> languages[] = {
      {"en", "LpUtilEn"}, {"nl", "LpUtilNl"}, {"fr", "LpUtilFr"}, {"ge", "LpUtilGe"}, {"fi", "LpUtilFi"}};
  for (const auto& [suffix, package] : languages) {
    (void)settingsSetResourcePackage(package);
    gTour.language = suffix;
    gTour.fullTour = std::strcmp(suffix, "en") == 0;
    gTour.seen.clear();
    (void)guiStart({});
  }
  (void)settingsSetResourcePackage("LpUtilEn");
  gTour.fullTour = false;
  (void)guiStart({"Maintenance"});
  // A pattern loaded, the options dialog with its live preview, a library.
  gTour.withPattern = true;
  gTour.seen.clear();
  gTour.language = "en";
  // A pattern tall enough for the transfer to be seen under way.
  const std::string tall = writeTallPattern();
  (void)guiStart({tall.empty() ? std::string(LP_SOURCE_DIR "/resources/samples/heart.txt") : tall});
  return 0;
}
