// lptool knit against a simulated box on a pseudo-terminal: the pattern is
// stored in the box (header, rows, end) and its converted image written to
// the cache folder as a send leaves them, then lptool knits it as a child
// process on the box's port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "sim/sim.h"
#include "tests/tools/child_run.h"

namespace {

// A 4-row, 30-stitch pattern: index 0 is the main colour, 1 a yarn.
std::vector<uint8_t> pattern() {
  size_t size = 0;
  Sti* s = stiAlloc(4, 30, 0, &size);
  for (unsigned y = 0; y < 4; ++y) stiRow(s, y)[y * 3] = 1;
  s->palette[0].flags = kStiEntryUsedMain;
  s->palette[1].flags = kStiEntryUsed;
  std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + size);
  POOL_FREE(s);
  return b;
}

void request(Coll* coll, const BoxRequest& rq) {
  Msg* reply = nullptr;
  ASSERT_EQ(ProtoRequest(coll, rq.bytes.data(), static_cast<int32_t>(rq.size), &reply, 20), kMsgOk);
  EXPECT_EQ(reply->data[1], 0);
  msgFree(reply);
}

// The test stores the converted image in the cache folder where the lptool
// child looks for it: both use the scratch home.
class LptoolKnit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    SimOptions o;
    o.carriageMs = 2;
    o.keepState = false;
    ASSERT_EQ(simStart(o, &sim_, slave_), SimResult::Ok);
    Coll* coll = collOpen("store");
    collSetString(coll, kItemPort1, slave_.c_str());
    ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
    const std::vector<uint8_t> img = pattern();
    const auto* s = reinterpret_cast<const Sti*>(img.data());
    uint16_t padded = 0;
    size_t bytes = 0;
    ASSERT_TRUE(rowImageSize(s->rows, s->stitches, padded, bytes));
    std::vector<uint8_t> bits(bytes);
    ASSERT_TRUE(rowImageBuild(s, bits));
    const PatternChecksum sum = patternChecksum(bits, s->rows, padded, 2);
    BoxRequest rq;
    ASSERT_EQ(boxBuildPatternHeader(rq, s->rows, padded, sum, "tool.pat"), BoxResult::Ok);
    request(coll, rq);
    for (uint16_t r = 1; r <= s->rows; ++r) {
      ASSERT_EQ(boxBuildPatternRow(rq, r, padded, sum, std::span<const uint8_t>(bits).subspan((r - 1) * 4u, 4)),
                BoxResult::Ok);
      request(coll, rq);
    }
    ASSERT_EQ(boxBuildPatternEnd(rq, 2, s->rows, padded, sum), BoxResult::Ok);
    request(coll, rq);
    ProtocolThreadShutdown(coll);  // the port is lptool's from here on
    collClose(coll);
    std::string path;
    ASSERT_EQ(convStiFilePath("tool.pat", path), PathResult::Ok);
    ASSERT_EQ(stiWriteBytes(path.c_str(), img.data(), img.size()), 0);
  }
  void TearDown() override { simStop(sim_); }

  // lptool ARGS..., standard output and error together.
  int run(const std::vector<std::string>& args, std::string& out) {
    const childtest::ChildRun r = childtest::runLptool(home_, args);
    out = r.out;
    return r.exit;
  }

  childtest::ScratchHome home_{"lptool_knit"};
  childtest::ScopedHome scoped_{home_};

  SimHandle* sim_ = nullptr;
  std::string slave_;
};

TEST_F(LptoolKnit, LinePerRowAndStopAfterRows) {
  std::string out;
  ASSERT_EQ(run({"knit", "--rows", "2", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("pattern \"tool.pat\": 4 rows, 30 stitches"), std::string::npos) << out;
  EXPECT_NE(out.find("cams -15 15"), std::string::npos) << out;
  // The box's carriage starts on the left and crosses once per row.
  EXPECT_NE(out.find("row 1  carriage right  cams -15 15\nrow 2  carriage left   cams -15 15\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("row 3"), std::string::npos) << out;
  EXPECT_NE(out.find(">>Knitting finished (2 rows)"), std::string::npos) << out;

  ASSERT_EQ(run({"knit", "--start-row", "3", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("row 3 "), std::string::npos) << out;
  EXPECT_NE(out.find("row 4 "), std::string::npos) << out;
  EXPECT_NE(out.find("(2 rows)"), std::string::npos) << out;
}

TEST_F(LptoolKnit, RefusesBadArguments) {
  std::string out;
  EXPECT_EQ(run({"knit", "--rows", "0", "--port", slave_}, out), 2) << out;
  EXPECT_EQ(run({"knit", "--start-row", "x"}, out), 2) << out;
  EXPECT_EQ(run({"knit", "--bogus"}, out), 2) << out;
}

}  // namespace
