// Reading the stored pattern back: the dump file's lines.
#include "LpUtil/box/retrieve.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "LpUtil/link/msg.h"
#include "platform/paths.h"
#include "tests/lputil/box/box_fixture.h"

namespace {

// ctest runs the cases side by side, each in a process of its own, and each
// writes and removes the dump file: every process gets a cache folder of
// its own, set before any thread runs.
struct OwnCacheFolder {
  std::string dir = std::string(LP_BINARY_DIR) + "/test-home/retrieve_test." + std::to_string(getpid());
  OwnCacheFolder() { setenv("XDG_CACHE_HOME", dir.c_str(), 1); }
  ~OwnCacheFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
} gOwnCacheFolder;

std::string hexRun(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X ", v);
    s += b;
  }
  return s;
}

TEST(RetrieveDump, HeadLineCarriesRowsStitchesAndChecksum) {
  struct Case {
    const char* name;
    uint16_t rows, stitches;
    BoxChecksum sum;
    const char* line;
  } cases[] = {
      {"stored pattern", 3, 40, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
       "Rows 3, Stitches 40, Checksum 0123456789ABCDEF\n"},
      {"empty box", 0, 0, {}, "Rows 0, Stitches 0, Checksum 0000000000000000\n"},
      {"largest numbers", 65535, 65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "Rows 65535, Stitches 65535, Checksum FFFFFFFFFFFFFFFF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(retrieveDumpHeadLine(c.rows, c.stitches, c.sum), c.line);
  }
}

TEST(RetrieveDump, RowLineIsHeadTwoBlanksAndRowBytes) {
  std::vector<uint8_t> head(16);
  for (size_t i = 0; i < head.size(); ++i) head[i] = static_cast<uint8_t>(0xA0 + i);
  struct Case {
    const char* name;
    std::vector<uint8_t> rowBytes;
    size_t extra;  // bytes after the row that the line must not show
  } cases[] = {
      {"no row bytes", {}, 0},
      {"two row bytes", {0x0F, 0xF0}, 0},
      {"row bytes then trailing junk", {0x5A, 0x00, 0xC3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> reply = head;
    reply[0] = 0x85;
    reply[1] = 0;
    reply[7] = static_cast<uint8_t>(c.rowBytes.size());
    reply.insert(reply.end(), c.rowBytes.begin(), c.rowBytes.end());
    reply.insert(reply.end(), c.extra, 0xEE);
    std::string line;
    ASSERT_EQ(retrieveDumpRowLine(reply, line), BoxResult::Ok);
    std::vector<uint8_t> shownHead(reply.begin(), reply.begin() + 16);
    EXPECT_EQ(line, hexRun(shownHead) + "  " + hexRun(c.rowBytes) + "\n");
  }
  // The edge case the dump format names: n = 0 gives the head, two blanks
  // and the line end, nothing else.
  std::vector<uint8_t> empty(16, 0);
  empty[0] = 0x85;
  std::string line;
  ASSERT_EQ(retrieveDumpRowLine(empty, line), BoxResult::Ok);
  EXPECT_EQ(line, "85 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   \n");
}

TEST(RetrieveDump, ShortRepliesAreRefusedWithoutALine) {
  struct Case {
    const char* name;
    size_t size;
    uint8_t n;
  } cases[] = {
      {"empty", 0, 0},
      {"shorter than the head", 15, 0},
      {"fewer row bytes than byte 7 says", 16 + 3, 4},
      {"byte 7 at its largest", 16 + 254, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> reply(c.size, 0x11);
    if (reply.size() > 7) reply[7] = c.n;
    std::string line = "stale";
    EXPECT_EQ(retrieveDumpRowLine(reply, line), BoxResult::Truncated);
    EXPECT_TRUE(line.empty());
  }
}


// ---- against the simulated box ------------------------------------------------

std::span<const uint8_t> bytesOf(const Msg* m) { return {m->data, static_cast<size_t>(m->length)}; }

// Sends `req` and returns its reply's status, asking again when a damaged
// frame came back (the box does not resend one).
int storeRequest(Coll* coll, const BoxRequest& req, BoxChecksum* sum = nullptr) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    EXPECT_EQ(mymsgSend(kVtMailbox, kVtKnitMailbox, req.bytes.data(), static_cast<int32_t>(req.size)), kMsgOk);
    Msg* m = nullptr;
    if (ProtoReplyWait(coll, &m) != kMsgOk) return -1;
    if (!protoReplyTrusted(m)) {
      msgFree(m);
      continue;
    }
    const int status = m->length >= 2 ? m->data[1] : -1;
    if (sum != nullptr) {
      BoxPatternEnd end;
      EXPECT_EQ(boxReadPatternEnd(bytesOf(m), end), BoxResult::Ok);
      *sum = end.checksum;
    }
    msgFree(m);
    return status;
  }
  return -1;
}

// The bits of row `i` (6 bytes for 40 stitches) of the stored pattern.
std::vector<uint8_t> rowBits(int i) {
  return {static_cast<uint8_t>(i), 0xA5, 0x5A, static_cast<uint8_t>(i * 37), 0xFF, 0x00};
}

std::string readFile(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    std::fclose(f);
  }
  return s;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      out.push_back(s.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < s.size()) out.push_back(s.substr(start));
  return out;
}

std::string text(Coll* c, const char* item) {
  char b[128] = "";
  collGetString(c, item, b, sizeof b);
  return b;
}

class Retrieve : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    ASSERT_EQ(pathCacheFile(kRetrieveDumpFile, dumpPath), PathResult::Ok);
    std::remove(dumpPath.c_str());
  }
  // Stores a 3-row, 40-stitch pattern in the box through the mailboxes, as
  // a send would, and keeps the checksum the box computed.
  void storePattern() {
    ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
    BoxRequest req;
    const BoxChecksum none{};
    ASSERT_EQ(boxBuildPatternHeader(req, 3, 40, none, "three.txt"), BoxResult::Ok);
    ASSERT_EQ(storeRequest(coll, req), 0);
    for (int i = 1; i <= 3; ++i) {
      const std::vector<uint8_t> bits = rowBits(i);
      ASSERT_EQ(boxBuildPatternRow(req, static_cast<uint16_t>(i), 40, none, bits), BoxResult::Ok);
      ASSERT_EQ(storeRequest(coll, req), 0);
    }
    ASSERT_EQ(boxBuildPatternEnd(req, 0, 3, 40, none), BoxResult::Ok);
    ASSERT_EQ(storeRequest(coll, req, &boxSum), 0);
  }
  int run() {
    LpWorker* w = RetrieveStart(coll, nullptr);
    EXPECT_NE(w, nullptr);
    if (w == nullptr) return 0;
    int result = 0;
    EXPECT_TRUE(lpWorkerWait(w, 60000, &result));
    lpWorkerRelease(w);
    return result;
  }
  // The expected row line of row `i` with `bits`, as the box answers it.
  static std::string rowLine(int i, const std::vector<uint8_t>& bits) {
    std::vector<uint8_t> reply(16, 0);
    reply[0] = 0x85;
    reply[3] = static_cast<uint8_t>(i);
    reply[7] = static_cast<uint8_t>(bits.size());
    reply.insert(reply.end(), bits.begin(), bits.end());
    std::string line;
    EXPECT_EQ(retrieveDumpRowLine(reply, line), BoxResult::Ok);
    return line;
  }
  std::string dumpPath;
  BoxChecksum boxSum{};
};

// A stored 3-row pattern is read with the rows 1, 2 and 3 in order; the
// dump holds the head line and one line per row with the stored bits. Under
// damaged reply frames the outcome must be the same: a damaged reply is
// asked for again, never written.
TEST_F(Retrieve, StoredPatternIsReadRowByRowIntoTheDump) {
  struct Case {
    const char* name;
    const char* faults;
  } cases[] = {
      {"clean line", ""},
      {"damaged and refused frames", "bcc=0.25,nak=0.2,seed=11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(simParseFaults(c.faults, opt.faults), SimResult::Ok);
    startSim();
    storePattern();
    collSetNumeric(coll, kItemPatternDump, 1);
    EXPECT_EQ(run(), 1);

    char sum[17];
    boxChecksumText(boxSum, sum);
    EXPECT_EQ(text(coll, kItemPChecksum), sum);
    EXPECT_EQ(collGetNumeric(coll, kItemPnRows), 3);
    EXPECT_EQ(collGetNumeric(coll, kItemPnStitches), 40);
    EXPECT_EQ(collGetNumeric(coll, kItemProgressRange), 3);
    EXPECT_EQ(collGetNumeric(coll, kItemPiRow), 3);
    EXPECT_EQ(collGetNumeric(coll, kItemProgress), 3);
    EXPECT_EQ(text(coll, kItemStatus), ">>Retrieval finished");

    const std::vector<std::string> got = lines(readFile(dumpPath));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::string("Rows 3, Stitches 40, Checksum ") + sum + "\n");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], rowLine(i, rowBits(i))) << "row " << i;
    EXPECT_TRUE(shownIds().empty());
  }
}

// A box without a pattern gets the "test" head (4 rows of 256 stitches) and
// the row-0 read; the rows read then follow that head.
TEST_F(Retrieve, EmptyBoxIsGivenTheTestHeadAndReadByIt) {
  startSim();
  collSetNumeric(coll, kItemPatternDump, 1);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(simGetStats(h).rows, 4);
  EXPECT_EQ(collGetNumeric(coll, kItemPnRows), 4);
  EXPECT_EQ(collGetNumeric(coll, kItemPnStitches), 256);
  EXPECT_EQ(text(coll, kItemPChecksum), "0000000000000000");
  const std::vector<std::string> got = lines(readFile(dumpPath));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "Rows 0, Stitches 0, Checksum 0000000000000000\n");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], rowLine(i, std::vector<uint8_t>(32, 0)));
}

TEST_F(Retrieve, WithoutPatternDumpNoFileIsMade) {
  startSim();
  storePattern();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(collGetNumeric(coll, kItemPnRows), 3);
  FILE* f = std::fopen(dumpPath.c_str(), "rb");
  EXPECT_EQ(f, nullptr);
  if (f != nullptr) std::fclose(f);
}

// Every failure ends the retrieval with -1, the messages of its step and
// the end status line.
TEST_F(Retrieve, FailuresEndWithTheirMessagesAndTheEndStatus) {
  struct Case {
    const char* name;
    int status;                // status of the first row reply (-1: none)
    bool stopThreadFirst;      // the protocol thread has ended before the start
    std::vector<int> ids;
    size_t dumpLines;
  } cases[] = {
      {"box refuses a row", 0x83, false, {3020}, 1},
      {"box reports an unknown status", 0x99, false, {3030}, 1},
      {"protocol thread ended", -1, true, {kMsgRetrieveNoStatus}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startSim();
    storePattern();
    collSetNumeric(coll, kItemPatternDump, 1);
    if (c.status >= 0) simSetNextStatus(h, RQ_READ_ROW, c.status);
    int result = 0;
    if (c.stopThreadFirst) {
      const char* words[] = {"StopProtocolThread"};
      StopProtocolThread(nullptr, 1, words, nullptr, coll);
      // Run on this thread: a start would bring up a new protocol thread.
      result = PatternFromVt4Thread(coll);
    } else {
      result = run();
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(shownIds(), c.ids);
    EXPECT_EQ(text(coll, kItemStatus), ">>Retrieval finished");
    EXPECT_EQ(lines(readFile(dumpPath)).size(), c.dumpLines);
  }
}

}  // namespace
