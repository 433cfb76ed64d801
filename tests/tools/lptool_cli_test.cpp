// The command-line conventions every command of lptool keeps, run on the
// built programs: results on standard output, errors and refusals on
// standard error naming the command that was typed, one table of exit codes
// (0 done, 1 failed, 2 wrong command line, 3 file, 4 pattern refused),
// "--opt=value" as "--opt value", and --version / -V for lptool, lploader
// and tn7sim.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRunSplit;

const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class LptoolConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    // 7 stitches: narrower than any machine takes, a refusal of the pattern.
    std::ofstream(narrow_, std::ios::binary) << "Tarravelle\n0110110\n1111111\n0111110\n";
  }
  ChildRunSplit lptool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {childtest::lptoolPath()};
    all.insert(all.end(), args.begin(), args.end());
    return childtest::runChildSplit(all, home_);
  }

  childtest::ScratchHome home_{"lptool_cli"};
  const std::string missing_ = home_.file("missing.txt");
  const std::string narrow_ = home_.file("narrow.txt");
  const std::string out_ = home_.file("out.bmp");
};

// Every refusal: the exit code of the table, nothing on standard output, and
// on standard error the reason with the command the user typed.
TEST_F(LptoolConventions, ErrorsGoToStandardErrorWithOneTableOfExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string err;  // standard error starts with this
  };
  const Case cases[] = {
      // A file that cannot be read is 3 in every command.
      {{"info", missing_}, 3, "lptool info: " + missing_},
      {{"load", missing_, "-o", out_}, 3, "lptool load: " + missing_},
      {{"picture", missing_, "-o", out_}, 3, "lptool picture: " + missing_},
      {{"convert", missing_}, 3, "error 3040: "},
      {{"send", missing_, "--port", "sim"}, 3, "error 3040: "},
      {{"library", home_.file("missing.ksl")}, 3, "lptool library: "},
      // A pattern the machine cannot take is 4, in convert and send alike.
      {{"convert", narrow_}, 4, "error 3050: "},
      {{"send", narrow_, "--port", "sim"}, 4, "error 3050: "},
      // Wrong command lines are 2; a value's refusal says what it needs.
      {{"knit", "--rows"}, 2, "lptool knit: --rows needs a number from 1 to 65535\n"},
      {{"knit", "--rows=many"}, 2, "lptool knit: --rows needs a number from 1 to 65535, not 'many'\n"},
      {{"knit", "--rows", "--port", "sim"}, 2, "lptool knit: --rows needs a number from 1 to 65535\n"},
      {{"send", kSample, "--width"}, 2, "lptool send: --width needs a number from 0 to 65535\n"},
      {{"send", kSample, "--start-pos=up"}, 2, "lptool send: --start-pos needs left or right, not 'up'\n"},
      {{"send", kSample, "--bogus"}, 2, "lptool send: unexpected argument '--bogus'"},
      {{"convert", kSample, "--machine", "SK999"},
       2,
       "lptool convert: --machine needs a machine name (SK830, SK840, SK860, SA-3E, SK890, SK550, SK560, SK580)"},
      {{"status", "--port"}, 2, "lptool status: --port needs a port name\n"},
      {{"calibrate", "--passes", "0"}, 2, "lptool calibrate: --passes needs a number from 1 to 1000000, not '0'\n"},
      {{"update", "--image", "lp-23"}, 2, "lptool update: no port given"},
      {{"library", kSample, "--pick", "1"}, 2, "lptool library: --pick N and -o OUT go together\n"},
      {{"info", kSample, "--port", "sim"}, 2, "lptool info: --port names the box"},
      {{"settings", "set", "Machine", "SK999"},
       2,
       "lptool settings: Machine needs a machine of the table (SK830, SK840, SK860, SA-3E, SK890, SK550, SK560, "
       "SK580) or its index 0 to 7, not 'SK999'\n"},
      {{"settings", "set", "Needles", "many"}, 2, "lptool settings: Needles needs a number from 1 to 65535"},
      {{"settings", "set", "KnitSounds", "yes"}, 2, "lptool settings: KnitSounds needs 0 (off) or 1 (on)"},
      {{"settings", "set", "Colour", "red"}, 2, "lptool settings: unknown key 'Colour' (the keys: ToolTips, Port"},
      {{"frobnicate"}, 2, "lptool: unknown command 'frobnicate'"},
  };
  for (const Case& c : cases) {
    const ChildRunSplit r = lptool(c.args);
    const std::string what = c.args.front() + " " + c.args.back();
    EXPECT_EQ(r.exit, c.exit) << what << "\n" << r.err;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << what << "\n" << r.err;
  }
}

// A result goes to standard output alone; nothing on standard error.
TEST_F(LptoolConventions, ResultsGoToStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"convert", kSample}, {"info", kSample}, {"status", "--port", "sim"},
        {"settings", "get", "Port"}, {"version"}}) {
    const ChildRunSplit r = lptool(args);
    EXPECT_EQ(r.exit, 0) << args.front() << "\n" << r.err;
    EXPECT_NE(r.out, "") << args.front();
    EXPECT_EQ(r.err, "") << args.front();
  }
}

// "--opt=value" is "--opt value", and a knit option means the same to
// convert and to send: the box confirms the checksum convert printed.
TEST_F(LptoolConventions, EqualsFormAndSharedKnitOptions) {
  const std::string a = home_.file("a.sti"), b = home_.file("b.sti");
  const ChildRunSplit spaced = lptool({"convert", kSample, "--width", "60", "--machine", "SK840", "--start-pos",
                                       "left", "--position", "-3", "-o", a});
  const ChildRunSplit joined =
      lptool({"convert", kSample, "--width=60", "--machine=SK840", "--start-pos=left", "--position=-3", "-o", b});
  ASSERT_EQ(spaced.exit, 0) << spaced.err;
  ASSERT_EQ(joined.exit, 0) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);
  EXPECT_EQ(readAll(b), readAll(a));
  EXPECT_NE(readAll(a), "");
  // A different value must show: the comparison above is not of two defaults.
  const ChildRunSplit other = lptool({"convert", kSample, "--width=40", "--machine=SK840"});
  ASSERT_EQ(other.exit, 0) << other.err;
  EXPECT_NE(other.out, spaced.out);

  const std::string sum = spaced.out.substr(0, spaced.out.find(" rows"));
  const ChildRunSplit send = lptool({"send", kSample, "--width=60", "--machine", "SK840", "--start-pos=left",
                                     "--position", "-3", "--port=sim"});
  ASSERT_EQ(send.exit, 0) << send.err;
  EXPECT_NE(send.out.find(sum + " confirmed by the box"), std::string::npos) << send.out;
}

// lptool, lploader and tn7sim answer --version and -V with their name and
// version on standard output; lptool also as its command "version".
TEST_F(LptoolConventions, VersionForAllThreePrograms) {
  const std::string bin = LP_BINARY_DIR;
  struct Program {
    std::string path, name;
  };
  const Program programs[] = {{childtest::lptoolPath(), "lptool"},
                              {bin + "/lploader/lploader", "lploader"},
                              {bin + "/sim/tn7sim", "tn7sim"}};
  std::string lptoolVersion;
  for (const Program& p : programs) {
    for (const char* flag : {"--version", "-V"}) {
      const ChildRunSplit r = childtest::runChildSplit({p.path, flag}, home_);
      EXPECT_EQ(r.exit, 0) << p.name << " " << flag << "\n" << r.err;
      EXPECT_TRUE(std::regex_match(r.out, std::regex(p.name + " [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
      EXPECT_EQ(r.err, "") << p.name << " " << flag;
      if (p.name == "lptool") lptoolVersion = r.out;
    }
  }
  EXPECT_EQ(lptool({"version"}).out, lptoolVersion);
}

// lploader refuses an option it does not know, saying so, before it starts
// (it used to take the word for a HEX file name); the result 2 still
// reaches the result file in place of an earlier run's.
TEST_F(LptoolConventions, LploaderRefusesAnUnknownOptionBeforeItStarts) {
  const std::string appdata = home_.file("appdata");
  ASSERT_TRUE(std::filesystem::create_directory(appdata));
  std::ofstream(appdata + "/lploader.ret") << "0\n";
  const ChildRunSplit r = childtest::runChildSplit({std::string(LP_BINARY_DIR) + "/lploader/lploader", "--bogus"},
                                                   home_, {"APPDATA=" + appdata});
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "lploader: unexpected argument '--bogus' (see lploader --help)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readAll(appdata + "/lploader.ret"), "2\n");
}

// "-h"/"--help" is the help on standard output, exit 0, for every command.
TEST_F(LptoolConventions, HelpOfEveryCommand) {
  for (const char* command : {"version", "settings", "info", "load", "picture", "library", "convert", "update",
                              "send", "ports", "status", "retrieve", "calibrate", "knit-status", "knit"}) {
    for (const char* flag : {"--help", "-h"}) {
      const ChildRunSplit r = lptool({command, flag});
      EXPECT_EQ(r.exit, 0) << command << " " << flag;
      EXPECT_EQ(r.out.rfind(std::string("usage: lptool ") + command, 0), 0u) << command << "\n" << r.out;
      EXPECT_EQ(r.err, "") << command;
    }
  }
}

}  // namespace
