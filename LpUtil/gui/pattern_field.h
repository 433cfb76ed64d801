// The main dialog's current pattern: the field that names the pattern file,
// its Browse button, files dropped on the window, and the open-file dialog
// the conversion shares.
//
//   CB_CurrentPattern  the field: a new value (typed, dropped, browsed)
//                      loads the file with the reader for its extension,
//                      sets nRows, nStitches, Method and Lace, writes the
//                      pattern's picture "CurrentPattern.Bmp" into the cache
//                      folder and names it in CurrentPatternBmp; a file that
//                      cannot be read says so (3007, 3008) and clears them.
//                      Files dropped on the field or anywhere on its dialog
//                      become the value, the last one of several.
//   CB_Browse          the "..." button: the open-file dialog; a pattern
//                      library (".ksl") goes through the library choice, and
//                      the pattern picked there becomes the value.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

struct Coll;
struct DiaItem;

int CB_CurrentPattern(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Browse(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// The open-file dialog over `window`: the file types in the program's order
// (all pattern files first), starting in `folder` (the last folder used
// when empty). On success fills `path` and answers true; false when the
// user cancelled. The folder and the file type chosen are remembered for
// the rest of the run.
bool patternOpenFileDialog(void* window, const std::string& folder, std::string& path);

// Loads the pattern `path` into the collection as the field does: nRows,
// nStitches, Method, Lace and the picture. Returns 0, or the message id
// shown (3007 no extension, 3008 cannot be read).
int patternLoadIntoCollection(void* window, Coll* coll, const std::string& path);

// The file types of the open-file dialog: a numbered string for the
// description and the patterns, in order. The first entry lists them all.
struct PatternFileType {
  int description;
  const char* patterns;  // "*.PAT;*.BPT"
};
extern const PatternFileType kPatternFileTypes[];
extern const int kPatternFileTypeCount;

// Tests replace the file dialog: the hook gets the folder and answers like
// patternOpenFileDialog. Null restores the real dialog.
using PatternFileDialogHook = bool (*)(const std::string& folder, std::string& path);
void patternSetFileDialogHook(PatternFileDialogHook hook);
