// The main dialog's current pattern (see pattern_field.h).
#include "LpUtil/gui/pattern_field.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <strings.h>

#include <string>

#include "Common/readers.h"
#include "Common/sti.h"
#include "LpUtil/gui/library_picker.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/strings.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/paths.h"
#include "platform/pool.h"

// Turns a pattern file into collection items, which is how the rest of the dialog learns about it.
// Browse and drops do no loading: they only store a path as an item, and the field's CB_SETTEXT
// passes that path to patternLoadIntoCollection. CB_EVALUATE then copies the results into the
// controls that show them. The folder and file type last chosen, and the hook that stands in for
// the file dialog, are plain variables of this file that outlive any one dialog.
const PatternFileType kPatternFileTypes[] = {
    {3063,
     "*.PAT;*.BPT;*.BMP;*.STC;*.SBR;*.DAT;*.CUT;*.PCX;*.CST;*.STP;*.TXT;*.NIT;*.PBM;*.PGM;*.PPM;*.KSW;*.KSL;*.QPA;*.MT;"
     "*.MTF;*.PNG;*.JPG;*.JPEG;*.GIF"},
    {3064, "*.PAT"}, {3065, "*.BPT"}, {3068, "*.BMP"}, {3079, "*.STC"}, {3080, "*.SBR"}, {3081, "*.DAT"},
    {3082, "*.CUT"}, {3083, "*.PCX"}, {3084, "*.CST"}, {3085, "*.STP"}, {3091, "*.TXT"}, {3093, "*.NIT"},
    {3095, "*.PBM"}, {3096, "*.PGM"}, {3097, "*.PPM"}, {3098, "*.KSW"}, {3099, "*.KSL"}, {3120, "*.QPA"},
    {3121, "*.MT"},  {3123, "*.MTF"},
};
const int kPatternFileTypeCount = static_cast<int>(sizeof kPatternFileTypes / sizeof kPatternFileTypes[0]);

namespace {

constexpr int kMsgChooseTitle = 3004;
constexpr int kMsgNothingChosen = 3005;
constexpr int kMsgPatternTitle = 3006;
constexpr int kMsgNoExtension = 3007;
constexpr int kMsgCannotRead = 3008;
constexpr int kMsgOpenTitle = 3071;
constexpr const char* kPicture = "CurrentPattern.Bmp";

// Remembered for the run: the folder and the file type last chosen.
std::string gLastFolder;
// Holds the complete filter text as the dialog returned it, description and patterns together,
// because Qt preselects a filter by comparing the whole string.
QString gLastFilter;
PatternFileDialogHook gDialogHook = nullptr;

Coll* collOf(DiaItem* item) { return reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection)); }
void* windowOf(DiaItem* item) { return reinterpret_cast<void*>(diaGetInfo(item, kDiaInfoWindow)); }

// A result of 1 or less counts as no text, so a missing item and an empty one both come back as an
// empty string and callers need one test only.
std::string itemText(Coll* coll, const char* name) {
  char buf[1024];
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

// "*.PAT;*.BPT" -> "*.pat *.PAT *.bpt *.BPT": Linux names are case sensitive,
// the readers are not.
QString filterPatterns(const char* patterns) {
  QStringList out;
  for (const QString& p : QString::fromLatin1(patterns).split(';', Qt::SkipEmptyParts)) {
    out << p.toLower() << p.toUpper();
  }
  return out.join(' ');
}

QStringList filterList() {
  QStringList filters;
  // Table order is dialog order, and the first entry doubles as the default filter. PNG, JPG, JPEG
  // and GIF stand in that entry alone, so they have no filter of their own.
  for (int i = 0; i < kPatternFileTypeCount; ++i) {
    const PatternFileType& t = kPatternFileTypes[i];
    filters << QString::fromUtf8(lpMessageFormat(t.description)) + QStringLiteral(" (") + filterPatterns(t.patterns) +
                   QStringLiteral(")");
  }
  filters << QCoreApplication::translate("PatternField", "All files") + QStringLiteral(" (*)");
  return filters;
}

// Removes the items that describe a loaded pattern, so that a failed load cannot leave the size or
// picture of the previous file beside the new name. The path item itself stays.
void forgetPattern(Coll* coll) {
  for (const char* item : {kItemCurrentPatternBmp, kItemNRows, kItemNStitches, kItemMethod}) {
    collSetItem(coll, item, nullptr, 0);
  }
}

bool isLibrary(const std::string& path) {
  // Takes what follows the last dot and ignores case: "Set.KSL" is a library, while "a.ksl/x"
  // gives "ksl/x" and is not.
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && strcasecmp(path.c_str() + dot + 1, "ksl") == 0;
}

// Drops on the field or on its dialog: every local file dropped is set as
// the field's item in turn, so the last one counts.
class DropTarget : public QObject {
 public:
  DropTarget(QWidget* owner, Coll* coll, std::string tag) : QObject(owner), coll_(coll), tag_(std::move(tag)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* e = static_cast<QDropEvent*>(event);
      // False hands the event on to the widget, so drags without URLs, such as plain text, keep
      // their usual handling.
      if (!e->mimeData()->hasUrls()) return false;
      e->acceptProposedAction();
      return true;
    }
    if (event->type() != QEvent::Drop) return false;
    auto* e = static_cast<QDropEvent*>(event);
    bool any = false;
    for (const QUrl& url : e->mimeData()->urls()) {
      if (!url.isLocalFile()) continue;
      // Qt's text is converted to UTF-8 here, and toLocalFile has already removed the URL form, so
      // the item holds an ordinary path.
      collSetString(coll_, tag_.c_str(), url.toLocalFile().toUtf8().constData());
      any = true;
    }
    if (any) e->acceptProposedAction();
    return any;
  }

 private:
  Coll* coll_;
  std::string tag_;
};

void acceptDrops(QWidget* w, Coll* coll, const std::string& tag) {
  // The property marks a widget that already has its filter. A second CB_INITIALISE would
  // otherwise add another one, and each drop would set the item twice.
  if (w == nullptr || w->property("lpDropTarget").toBool()) return;
  w->setProperty("lpDropTarget", true);
  w->setAcceptDrops(true);
  // The widget is the filter's parent and deletes it, so nothing has to remove the filter later.
  w->installEventFilter(new DropTarget(w, coll, tag));
}

}  // namespace

void patternSetFileDialogHook(PatternFileDialogHook hook) { gDialogHook = hook; }

bool patternOpenFileDialog(void* window, const std::string& folder, std::string& path) {
  const std::string start = !folder.empty() ? folder : gLastFolder;
  // The hook answers before any Qt dialog is built, and its choice does not touch the remembered
  // folder or file type.
  if (gDialogHook != nullptr) return gDialogHook(start, path);
  const QStringList filters = filterList();
  // Serves both ways: it goes in as the filter to preselect and comes back as the one in use when
  // the user accepted.
  QString selected = gLastFilter.isEmpty() ? filters.first() : gLastFilter;
  const QString chosen =
      QFileDialog::getOpenFileName(static_cast<QWidget*>(window), QString::fromUtf8(lpMessageFormat(kMsgOpenTitle)),
                                   QString::fromStdString(start), filters.join(QStringLiteral(";;")), &selected);
  if (chosen.isEmpty()) return false;
  // Reached only after a choice, so cancelling leaves the remembered folder and file type as they
  // were.
  gLastFilter = selected;
  gLastFolder = QFileInfo(chosen).absolutePath().toStdString();
  path = chosen.toStdString();
  return true;
}

int patternLoadIntoCollection(void* window, Coll* coll, const std::string& path) {
  (void)window;
  // The extension is the text after the last "." of the whole path (a dot
  // in a folder name counts too: the reader it names then refuses the file).
  if (path.rfind('.') == std::string::npos) {
    lpShowMessage(lpMessageFormat(kMsgPatternTitle), kMsgNoExtension, kDiaMbOk | kDiaMbIconWarning, {path});
    forgetPattern(coll);
    return kMsgNoExtension;
  }
  Sti* image = nullptr;
  size_t size = 0;
  // The image pointer is tested as well as the result, since everything below reads through it.
  if (!stiLoad(path.c_str(), &image, &size) || image == nullptr) {
    lpShowMessage(lpMessageFormat(kMsgPatternTitle), kMsgCannotRead, kDiaMbOk | kDiaMbIconWarning, {path});
    forgetPattern(coll);
    return kMsgCannotRead;
  }
  // A pattern without symbols removes the item instead of setting it to 0, so the mark from an
  // earlier lace pattern does not carry over.
  if ((image->kind & kStiKindSymbols) != 0) {
    collSetNumeric(coll, kItemLace, 1);
  } else {
    collSetItem(coll, kItemLace, nullptr, 0);
  }
  collSetNumeric(coll, kItemNRows, image->rows);
  collSetNumeric(coll, kItemNStitches, image->stitches);
  collSetNumeric(coll, kItemMethod, image->colorCount);
  std::string picture;
  // The picture is optional: if the cache path or the conversion fails, only the picture item is
  // removed, and the sizes set above stand with a result of 0. The item is set after the file is
  // written, so it never names a picture that is still to come.
  if (pathCacheFile(kPicture, picture) == PathResult::Ok &&
      stiToBmp(picture.c_str(), nullptr, nullptr, nullptr, reinterpret_cast<const uint8_t*>(image), size) == 0) {
    collSetString(coll, kItemCurrentPatternBmp, picture.c_str());
  } else {
    collSetItem(coll, kItemCurrentPatternBmp, nullptr, 0);
  }
  // The image must live until here because stiToBmp reads its bytes directly.
  POOL_FREE(image);
  return 0;
}

int CB_CurrentPattern(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  switch (event) {
    case CB_INITIALISE: {
      char tag[256] = "";
      // The control's data property holds the name of its item; drops are written to that same
      // item.
      diaGetProperty(item, kDiaSelf, kDiaPropData, tag, sizeof tag);
      Coll* coll = collOf(item);
      // Files are taken from the field and from anywhere on its dialog.
      acceptDrops(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)), coll, tag);
      acceptDrops(reinterpret_cast<QWidget*>(diaGetInfo(item, kDiaInfoWindow)), coll, tag);
      return diaCtlDefProc(item, event, value1, value2);
    }
    case CB_SETTEXT: {
      // Default processing runs first, and the path is read from the collection afterwards rather
      // than from the event's values.
      const int r = diaCtlDefProc(item, event, value1, value2);
      Coll* coll = collOf(item);
      const std::string path = itemText(coll, kItemCurrentPattern);
      if (path.empty()) return r;
      // The same file shown again needs no new reading.
      auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget));
      // The key joins path and modification time, so a file saved again under the same name is
      // read again, while a mere redisplay is not.
      const QString key = QString::fromStdString(path) + QLatin1Char('|') +
                          QString::number(QFileInfo(QString::fromStdString(path)).lastModified().toMSecsSinceEpoch());
      if (w != nullptr && w->property("lpLoaded").toString() == key) return r;
      // Stored before the load, so a file that cannot be read shows its message once and not at
      // each redisplay; a new path or a newer file starts another attempt.
      if (w != nullptr) w->setProperty("lpLoaded", key);
      (void)patternLoadIntoCollection(windowOf(item), coll, path);
      return r;
    }
    case CB_EVALUATE: {
      const int r = diaCtlDefProc(item, event, value1, value2);
      Coll* coll = collOf(item);
      for (const char* tag : {kItemCurrentPatternBmp, kItemNRows, kItemNStitches, kItemMethod}) {
        const int index = diaGetIndexFromTag(item, tag);
        // A negative index means this dialog has no control for the item, which is then passed
        // over.
        if (index >= 0) diaSetItem(item, index, itemText(coll, tag).c_str(), -1);
      }
      return r;
    }
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
}

int CB_Browse(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);
  Coll* coll = collOf(item);
  void* window = windowOf(item);
  std::string path;
  if (!patternOpenFileDialog(window, std::string(), path)) {
    lpShowMessage(lpMessageFormat(kMsgChooseTitle), kMsgNothingChosen, kDiaMbOk | kDiaMbIconInformation);
    return 0;
  }
  // libraryChoose gets the path by reference and replaces the library's name with that of the
  // picked pattern, so the code below needs no case of its own for libraries.
  if (isLibrary(path) && !libraryChoose(window, path)) {
    // A library never becomes the current pattern itself.
    lpShowMessage(lpMessageFormat(kMsgChooseTitle), kMsgNothingChosen, kDiaMbOk | kDiaMbIconInformation);
    return 0;
  }
  const int r = diaCtlDefProc(item, event, value1, value2);
  // Setting the item is all Browse does with the path; reading the file is left to
  // CB_CurrentPattern.
  collSetString(coll, kItemCurrentPattern, path.c_str());
  return r;
}
