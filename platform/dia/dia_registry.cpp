// Procedures, callbacks and script procedures by name: the program registers
// its constant tables once at start-up; dialogs look names up as they load.
#include <map>
#include <string>

#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"

namespace {

// Folds ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97) and other bytes stay.
// Null becomes the empty name.
std::string lower(const char* s) {
  std::string out = s != nullptr ? s : "";
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Each distinct function type gets its own map, built on first use, so registration works even
// during static initialisation. No lock guards it: finish registering before other threads look
// names up.
template <typename Fn>
std::map<std::string, Fn>& table() {
  static std::map<std::string, Fn> t;
  return t;
}

}  // namespace

// Names differing only in case share one entry, and a later registration replaces the earlier one.
void diaRegisterProcedures(const DiaProcedureEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) table<DiaProcedure>()[lower(entries[i].name)] = entries[i].proc;
}
void diaRegisterCallbacks(const DiaCallbackEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) table<DiaCallback>()[lower(entries[i].name)] = entries[i].callback;
}
void diaRegisterScripts(const DiaScriptEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) table<DiaScriptProc>()[lower(entries[i].name)] = entries[i].proc;
}

DiaProcedure diaFindProcedure(const char* name) {
  auto& t = table<DiaProcedure>();
  // find, unlike operator[], adds no null entry for an unknown name.
  auto it = t.find(lower(name));
  return it != t.end() ? it->second : nullptr;
}
DiaCallback diaFindCallback(const char* name) {
  auto& t = table<DiaCallback>();
  auto it = t.find(lower(name));
  return it != t.end() ? it->second : nullptr;
}
DiaScriptProc diaFindScript(const char* name) {
  auto& t = table<DiaScriptProc>();
  auto it = t.find(lower(name));
  return it != t.end() ? it->second : nullptr;
}
