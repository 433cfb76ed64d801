// The command line of lptool's commands, over the CLI11 parser: each
// command declares its options once, then parses, and gets either "go on"
// or the exit code with the reason already on standard error.
//
//   CliCommand cli("lptool knit", kKnitHelp);
//   cliNumber(cli, "--rows", 1, 65535, rows);
//   cliText(cli, "--port", port, "a port name");
//   if (int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
//
// Both "--opt value" and "--opt=value" work; an option given twice keeps the
// last value. A value option without its value, or with a value it cannot
// take, is refused as "--rows needs a number from 1 to 65535"; an argument
// the command does not know as "unexpected argument 'X'". Every refusal
// names the command the user typed and exits with kCliExitUsage. "-h" and
// "--help" print the command's help text on standard output.
//
// CLI11 reports through exceptions; they are caught inside cliParse and
// never leave it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// cliParse's result when the command should go on; the exit codes it gives
// otherwise (lptool's table has the same numbers).
inline constexpr int kCliGoOn = -1;
inline constexpr int kCliExitHelp = 0;
inline constexpr int kCliExitUsage = 2;

// Takes an option's word: true when it is a value the option can hold.
using CliTake = std::function<bool(const std::string& value)>;

struct CliValue {
  std::string name;   // "--rows", the name in messages
  std::string needs;  // "a number from 1 to 65535"
  CliTake take;
  std::vector<std::string> words;  // as given, in order; the last one counts
};

struct CliPositional {
  std::string name;
  std::string* out;
  std::string missing;  // the refusal when it is not given; "" optional
  bool* given;          // set when the word is there (even an empty one)
};

struct CliCommand {
  std::string program;  // "lptool send": names the command in messages
  std::string help;     // printed for -h and --help
  std::unique_ptr<CLI::App> app;
  std::vector<std::unique_ptr<CliValue>> values;
  std::vector<CliPositional> positionals;

  CliCommand(std::string programName, std::string helpText);
  ~CliCommand();
  CliCommand(const CliCommand&) = delete;
  CliCommand& operator=(const CliCommand&) = delete;
};

// A switch: "names" is a comma-separated list ("-y,--yes").
void cliFlag(CliCommand& cli, const char* names, bool& out);
// A switch that sets a knit option to 1.
void cliFlag(CliCommand& cli, const char* names, int32_t& out);

// An option with a value that `take` accepts; `needs` says what it takes.
void cliValue(CliCommand& cli, const char* names, const char* needs, CliTake take);
// A text value (any word): a file name, a port name.
void cliText(CliCommand& cli, const char* names, std::string& out, const char* needs, bool* given = nullptr);
// A whole decimal number from lo to hi.
void cliNumber(CliCommand& cli, const char* names, long lo, long hi, long& out, bool* given = nullptr);
void cliNumber(CliCommand& cli, const char* names, long lo, long hi, int32_t& out, bool* given = nullptr);

// The next positional word, in order. `missing` is the refusal when it is
// not given ("no pattern file given"); "" makes it optional (then `out`
// stays as it was). `given` tells an empty word from none.
void cliPositional(CliCommand& cli, const char* name, std::string& out, const char* missing = "",
                   bool* given = nullptr);

// Makes the first positional word end the parse: it and every word after
// it are left for cliRemaining (a program's command and the command's words).
void cliStopAtCommand(CliCommand& cli);
// The words cliParse left (after cliStopAtCommand), in order.
std::vector<std::string> cliRemaining(const CliCommand& cli);

// Every further positional word, in order (a program's free arguments).
void cliPositionals(CliCommand& cli, const char* name, std::vector<std::string>& out);

// Parses the command's words (argv[0] is the first word after the command
// name). kCliGoOn, or the exit code: kCliExitHelp after the help,
// kCliExitUsage after a refusal.
int cliParse(CliCommand& cli, int argc, char** argv);

// Says "<program>: <text>" on standard error: for the
// command's own checks of its arguments after cliParse. Gives kCliExitUsage.
int cliRefuse(const CliCommand& cli, const std::string& text);

// Reads a whole decimal number from lo to hi (optional sign, nothing else).
bool cliReadNumber(const std::string& text, long lo, long hi, long& out);
