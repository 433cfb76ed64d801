// Fuzzes the INI parser and editor with arbitrary file contents: parsing
// never fails, formatting and parsing again changes nothing, and a key
// written into any document reads back with the value written (or the
// write is refused as BadArgument), then deletes cleanly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  IniDoc doc;
  iniParse(text, doc);
  std::string once = iniFormat(doc);
  IniDoc again;
  iniParse(once, again);
  check(iniFormat(again) == once);
  check(again.lines.size() == doc.lines.size());
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    check(doc.lines[i].kind == again.lines[i].kind);
    check(doc.lines[i].name == again.lines[i].name);
    check(doc.lines[i].value == again.lines[i].value);
  }

  // Every key found by walking the lines is found by lookup.
  std::string section;
  for (const IniLine& line : doc.lines) {
    if (line.kind == IniLineKind::Section) section = line.name;
    if (line.kind == IniLineKind::Key) check(iniFind(doc, section, line.name) != nullptr);
  }
  if (!section.empty()) (void)iniSectionEntries(doc, section);

  // The first line of the input is written as a value, under a section and
  // key taken from the second line when it makes valid names.
  size_t nl = text.find('\n');
  std::string value(text.substr(0, nl == std::string_view::npos ? text.size() : nl));
  std::string name = nl == std::string_view::npos ? std::string("Key") : std::string(text.substr(nl + 1, 16));
  for (const char* sec : {"Settings", "New Section"}) {
    for (const std::string& key : {std::string("Port"), name}) {
      IniDoc edit = doc;
      IniResult r = iniSet(edit, sec, key, value.c_str());
      if (r != IniResult::Ok) {
        check(r == IniResult::BadArgument);
        continue;
      }
      IniDoc reread;
      iniParse(iniFormat(edit), reread);
      const IniLine* found = iniFind(reread, sec, key);
      check(found != nullptr && found->value == std::string_view(value.c_str()));
      check(iniSet(reread, sec, key, nullptr) == IniResult::Ok);
      check(iniFind(reread, sec, key) == nullptr);
      iniRemoveSection(reread, sec);
    }
  }
  return 0;
}
