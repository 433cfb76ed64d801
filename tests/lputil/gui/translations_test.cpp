// Every text the user reads is translated, completely, in every package:
// the texts of the forms and the numbered strings, checked against the
// translation files the packages are built from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "LpUtil/strings.h"

namespace {

// Identity of a translatable text, compared on all three parts. The same source in two forms, or
// with two comments, makes two entries, and a lookup in the translation file succeeds only when
// context, source and comment all match exactly.
struct Key {
  std::string context, source, comment;
  bool operator<(const Key& o) const {
    return std::tie(context, source, comment) < std::tie(o.context, o.source, o.comment);
  }
};

struct Message {
  std::string translation;
  std::string type;  // "", "unfinished", "vanished", "obsolete"
};

// The forms and translation files are read from the source tree at run time, so the tests need
// that tree in place, not only the built packages.
const QString kSource = QStringLiteral(LP_SOURCE_DIR);

// The translatable texts of one form: every <string> not marked notr, under
// the form's class name.
void readForm(const QString& path, std::set<Key>& out) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&f);
  std::string context;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    // Only the first class element names the form; a form can hold further ones, for custom
    // widgets, and these must not replace the context.
    if (xml.name() == QLatin1String("class") && context.empty()) {
      context = xml.readElementText().toStdString();
    } else if (xml.name() == QLatin1String("string")) {
      // Attributes are read before readElementText, which moves the reader on to the end tag,
      // where they are no longer available.
      const bool notr = xml.attributes().value("notr") == QLatin1String("true");
      const std::string comment = xml.attributes().value("comment").toString().toStdString();
      const std::string text = xml.readElementText().toStdString();
      if (!notr && !text.empty()) out.insert({context, text, comment});
    }
  }
  ASSERT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
}

// Reads one translation file into a map and sets language from its root element. It returns a
// value, so it uses EXPECT rather than ASSERT, which needs a void function; a file that can't be
// opened is reported and parsing still runs.
std::map<Key, Message> readTs(const QString& path, std::string& language) {
  std::map<Key, Message> out;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&f);
  std::string context;
  Key key;
  Message msg;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("TS")) language = xml.attributes().value("language").toString().toStdString();
      else if (xml.name() == QLatin1String("name")) context = xml.readElementText().toStdString();
      else if (xml.name() == QLatin1String("message")) {
        // Starting afresh keeps a message without a comment or translation from inheriting those
        // of the one before it.
        key = Key{context, "", ""};
        msg = Message{};
      } else if (xml.name() == QLatin1String("source")) key.source = xml.readElementText().toStdString();
      else if (xml.name() == QLatin1String("comment")) key.comment = xml.readElementText().toStdString();
      else if (xml.name() == QLatin1String("translation")) {
        msg.type = xml.attributes().value("type").toString().toStdString();
        msg.translation = xml.readElementText().toStdString();
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
      // Stored at the end tag, when source, comment and translation have all been seen. If a key
      // occurs twice, the later message wins.
      out[key] = msg;
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString();
  return out;
}

// The fields of a text, in order: printf conversions ("%s", "%02X") and
// Qt's numbered arguments ("%1").
std::string fields(const std::string& text) {
  // Two texts match when these strings are equal, so order counts but flags and widths do not:
  // "%s: %02X" gives "sX", and "%1 of %2" gives "#1 #2 ". A translation that swaps %1 and %2
  // therefore fails.
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    // "%%" prints a percent sign and takes no value, so both characters are passed over.
    if (text[i + 1] == '%') {
      ++i;
      continue;
    }
    if (text[i + 1] >= '1' && text[i + 1] <= '9') {
      size_t j = i + 1;
      out += '#';
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') out += text[j++];
      out += ' ';
      // The loop adds one, so i stops on the last digit and a "%" directly after the number is
      // still seen.
      i = j - 1;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && std::string("-+ #0123456789.lh").find(text[j]) != std::string::npos) ++j;
    if (j < text.size()) out += text[j];
    i = j;
  }
  return out;
}

// Counts the "&" marks that make a shortcut letter. "&&" is a literal ampersand and "&amp;" an
// entity, so neither counts: "Save && &Quit" gives 1.
int mnemonics(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
      continue;
    }
    if (text.compare(i, 5, "&amp;") == 0) continue;
    ++n;
  }
  return n;
}

std::string tag(const std::string& text) {
  if (text.size() > 1 && text[0] == '(') {
    const size_t close = text.find(')');
    // The closing bracket may be at index 4 at most, which allows three characters inside:
    // "(b)Browse" gives "(b)", while a longer bracketed opening is ordinary text and gives
    // nothing.
    if (close != std::string::npos && close <= 4) return text.substr(0, close + 1);
  }
  return "";
}

// Collects whole tags, attributes included, as a set: a changed attribute shows up as a
// difference, but order and repetition do not.
std::set<std::string> markup(const std::string& text) {
  std::set<std::string> out;
  static const QRegularExpression re(QStringLiteral("</?[a-zA-Z]+[^>]*>"));
  auto it = re.globalMatch(QString::fromStdString(text));
  while (it.hasNext()) out.insert(it.next().captured().toStdString());
  return out;
}

std::set<Key> expectedTexts() {
  std::set<Key> out;
  for (const char* dir : {"/resources/forms", "/resources/program/forms"}) {
    const QDir d(kSource + QString::fromLatin1(dir));
    for (const QString& f : d.entryList({QStringLiteral("*.ui")}, QDir::Files)) readForm(d.filePath(f), out);
  }
  // Numbers without a text return null and are skipped, as are texts starting with "*.". The
  // number goes in as the comment, so one wording under two numbers needs two translations.
  for (int id = 3001; id < 6000; ++id) {
    const char* text = stringText(id);
    if (text == nullptr || std::string(text).rfind("*.", 0) == 0) continue;
    out.insert({"Strings", text, std::to_string(id)});
  }
  return out;
}

class Translations : public ::testing::TestWithParam<const char*> {};

TEST_P(Translations, AreCompleteAndKeepWhatTheProgramNeeds) {
  const std::set<Key> expected = expectedTexts();
  // A missing form folder just lists no files, so without this floor the loop below could pass
  // having checked next to nothing.
  ASSERT_GT(expected.size(), 150u);
  std::string language;
  const std::map<Key, Message> ts =
      readTs(kSource + QStringLiteral("/resources/translations/LpUtil") + GetParam() + QStringLiteral(".ts"), language);
  EXPECT_FALSE(language.empty());
  for (const Key& k : expected) {
    auto it = ts.find(k);
    if (it == ts.end()) {
      ADD_FAILURE() << GetParam() << ": no translation of [" << k.context << "] \"" << k.source << "\" "
                    << k.comment << " (run scripts/update-translations.sh)";
      continue;
    }
    const Message& m = it->second;
    const std::string where = std::string(GetParam()) + " [" + k.context + "] \"" + k.source + "\"";
    EXPECT_TRUE(m.type.empty()) << where << " is " << m.type;
    EXPECT_FALSE(m.translation.empty()) << where << " is not translated";
    // The comparisons below would only repeat the failure already reported for an empty
    // translation.
    if (m.translation.empty()) continue;
    EXPECT_EQ(fields(m.translation), fields(k.source)) << where << ": the values it shows differ";
    EXPECT_EQ(tag(m.translation), tag(k.source)) << where << ": the tool text's tag must stay";
    EXPECT_EQ(mnemonics(m.translation), mnemonics(k.source)) << where << ": keyboard shortcut marks";
    EXPECT_EQ(markup(m.translation), markup(k.source)) << where << ": markup";
  }
  // Texts of the program's code (not from a form or the numbered strings)
  // are held to the same rules.
  for (const auto& [k, m] : ts) {
    const std::string where = std::string(GetParam()) + " [" + k.context + "] \"" + k.source + "\"";
    EXPECT_TRUE(m.type != "vanished" && m.type != "obsolete") << where << " is no longer used";
    // Expected texts were checked in the loop above; what remains is tested for being finished and
    // for its fields.
    if (expected.count(k) != 0) continue;
    EXPECT_TRUE(m.type.empty() && !m.translation.empty()) << where << " is not translated";
    EXPECT_EQ(fields(m.translation), fields(k.source)) << where << ": the values it shows differ";
  }
}

// Each value completes a file name: "Nl" reads LpUtilNl.ts.
INSTANTIATE_TEST_SUITE_P(Packages, Translations, ::testing::Values("Nl", "Fr", "Ge", "Fi"));

// Each package's shortcut letters must not clash inside one dialog.
TEST(Translations, ShortcutsDoNotClashWithinADialog) {
  for (const char* pkg : {"Nl", "Fr", "Ge", "Fi"}) {
    std::string language;
    const auto ts = readTs(kSource + QStringLiteral("/resources/translations/LpUtil") + pkg + QStringLiteral(".ts"),
                           language);
    std::map<std::string, std::map<char, std::string>> used;  // context -> letter -> text
    for (const auto& [k, m] : ts) {
      // The numbered strings share one context without sharing a dialog, so equal letters among
      // them mean nothing.
      if (k.context == "Strings") continue;
      const std::string& t = m.translation;
      for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&' || t[i + 1] == '&' || t.compare(i, 5, "&amp;") == 0) continue;
        // Case is folded because shortcuts ignore it. The unsigned char cast is needed since
        // tolower is undefined for negative values, which bytes of non-ASCII letters can be.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i + 1])));
        // emplace leaves an existing entry alone, so it->second is the first text that took the
        // letter. The same text occurring again is no clash; a different one is.
        auto [it, fresh] = used[k.context].emplace(letter, t);
        // Menu titles and entries live in different menus; only buttons and
        // labels of one dialog share the letters, and menus use Alt too.
        EXPECT_TRUE(fresh || it->second == t) << pkg << " [" << k.context << "]: '" << letter << "' in \"" << t
                                              << "\" and \"" << it->second << "\"";
        break;
      }
    }
  }
}

}  // namespace
