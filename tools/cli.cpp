// lptool's command lines over CLI11. The parser only splits the words;
// every value is checked here afterwards, so that each refusal reads the
// same way whichever command the user typed.
#include "tools/cli.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>


namespace {

// Values as CLI11 collects them: a word kept in the option's record, the
// last one when the option is given twice.
CLI::Option* addCollected(CliCommand& cli, const char* names, CliValue& v) {
  CLI::Option* o =
      cli.app->add_option_function<std::string>(names, [&v](const std::string& word) { v.words.push_back(word); });
  o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return o;
}

std::string numberNeeds(long lo, long hi) {
  return "a number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// The record of the option a CLI11 message starts with ("--rows: ...").
const CliValue* valueNamedIn(const CliCommand& cli, const std::string& message) {
  for (const auto& v : cli.values) {
    if (message.compare(0, v->name.size() + 1, v->name + ":") == 0) return v.get();
  }
  return nullptr;
}

// Hands each value option its word; the refusal of the first that cannot
// take it, "" when all could.
std::string takeValues(const CliCommand& cli) {
  for (const auto& v : cli.values) {
    if (v->words.empty()) continue;
    const std::string& word = v->words.back();
    if (v->take(word)) continue;
    std::string text = v->name + " needs " + v->needs;
    // "--rows --port sim" gives --rows the word "--port": say what it
    // needs, not that an option is no number.
    if (!word.empty() && word[0] != '-') text += ", not '" + word + "'";
    return text;
  }
  return "";
}

}  // namespace

CliCommand::CliCommand(std::string programName, std::string helpText)
    : program(std::move(programName)), help(std::move(helpText)), app(std::make_unique<CLI::App>()) {
  app->set_help_flag("-h,--help");
  // Words are taken as given: "/x" and "-" are file names, not options.
  app->allow_windows_style_options(false);
}

CliCommand::~CliCommand() = default;

void cliFlag(CliCommand& cli, const char* names, bool& out) {
  cli.app->add_flag_callback(names, [&out] { out = true; });
}

void cliFlag(CliCommand& cli, const char* names, int32_t& out) {
  cli.app->add_flag_callback(names, [&out] { out = 1; });
}

void cliValue(CliCommand& cli, const char* names, const char* needs, CliTake take) {
  auto v = std::make_unique<CliValue>();
  v->needs = needs;
  v->take = std::move(take);
  CLI::Option* o = addCollected(cli, names, *v);
  v->name = o->get_name();
  cli.values.push_back(std::move(v));
}

void cliText(CliCommand& cli, const char* names, std::string& out, const char* needs, bool* given) {
  cliValue(cli, names, needs, [&out, given](const std::string& word) {
    out = word;
    if (given != nullptr) *given = true;
    return true;
  });
}

void cliNumber(CliCommand& cli, const char* names, long lo, long hi, long& out, bool* given) {
  cliValue(cli, names, numberNeeds(lo, hi).c_str(), [lo, hi, &out, given](const std::string& word) {
    if (!cliReadNumber(word, lo, hi, out)) return false;
    if (given != nullptr) *given = true;
    return true;
  });
}

void cliNumber(CliCommand& cli, const char* names, long lo, long hi, int32_t& out, bool* given) {
  cliValue(cli, names, numberNeeds(lo, hi).c_str(), [lo, hi, &out, given](const std::string& word) {
    long v = 0;
    if (!cliReadNumber(word, lo, hi, v)) return false;
    out = static_cast<int32_t>(v);
    if (given != nullptr) *given = true;
    return true;
  });
}

void cliPositional(CliCommand& cli, const char* name, std::string& out, const char* missing, bool* given) {
  cli.app->add_option(name, out);
  cli.positionals.push_back({name, &out, missing, given});
}

void cliPositionals(CliCommand& cli, const char* name, std::vector<std::string>& out) {
  cli.app->add_option(name, out);
}

void cliStopAtCommand(CliCommand& cli) { cli.app->prefix_command(); }

std::vector<std::string> cliRemaining(const CliCommand& cli) { return cli.app->remaining(); }

int cliRefuse(const CliCommand& cli, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", cli.program.c_str(), text.c_str());
  return kCliExitUsage;
}

int cliParse(CliCommand& cli, int argc, char** argv) {
  // CLI11 reads argv[0] as the program's name: hand it the command's words
  // in reverse, as its vector form wants them.
  std::vector<std::string> words;
  for (int i = argc - 1; i >= 0; --i) words.emplace_back(argv[i]);
  try {
    cli.app->parse(words);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help.c_str(), stdout);
    return kCliExitHelp;
  } catch (const CLI::ExtrasError&) {
    // A value option that swallowed the next option leaves that option's
    // value over: the option without its value is the mistake to name.
    if (const std::string refusal = takeValues(cli); !refusal.empty()) return cliRefuse(cli, refusal);
    const std::vector<std::string> extra = cli.app->remaining();
    const std::string first = extra.empty() ? "?" : extra.front();
    return cliRefuse(cli, "unexpected argument '" + first + "' (see " + cli.program + " --help)");
  } catch (const CLI::ArgumentMismatch& e) {
    if (const CliValue* v = valueNamedIn(cli, e.what())) return cliRefuse(cli, v->name + " needs " + v->needs);
    return cliRefuse(cli, e.what());
  } catch (const CLI::ParseError& e) {
    return cliRefuse(cli, e.what());
  }
  if (const std::string refusal = takeValues(cli); !refusal.empty()) return cliRefuse(cli, refusal);
  for (const CliPositional& p : cli.positionals) {
    const bool there = cli.app->get_option(p.name)->count() > 0;
    if (p.given != nullptr) *p.given = there;
    if (!p.missing.empty() && !there) return cliRefuse(cli, p.missing + " (see " + cli.program + " --help)");
  }
  return kCliGoOn;
}

bool cliReadNumber(const std::string& text, long lo, long hi, long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) return false;
  // strtol skips leading blanks; a number on the command line has none.
  if (text[0] == ' ' || text[0] == '\t' || text[0] == '\n') return false;
  out = v;
  return true;
}
