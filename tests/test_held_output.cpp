// The held standard output: a stream buffer that keeps the bytes of every
// flush and passes them on when it is full or released. Checked here against
// a sink that records what reaches it; tests/test_program_guards.cpp checks
// the programs' standard output and error in one log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "held_output.h"

namespace {

/// Records every write and flush that reaches it; fails them all on demand.
struct RecordingSink : std::streambuf {
  std::string bytes;
  int syncs = 0;
  bool failing = false;

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (failing) return 0;
    bytes.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (failing) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) bytes += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  int sync() override {
    ++syncs;
    return failing ? -1 : 0;
  }
};

TEST(HeldOutput, FlushesAreKeptUntilReleasedThenWrittenWithOneSinkFlush) {
  RecordingSink sink;
  HeldOutputBuffer held(&sink, 64);
  std::ostream os(&held);
  os << "a" << std::endl << 12 << '\n' << std::flush << -7 << std::endl;
  EXPECT_EQ(sink.bytes, "");
  EXPECT_EQ(sink.syncs, 0);
  EXPECT_TRUE(os.good());
  EXPECT_TRUE(held.release());
  EXPECT_EQ(sink.bytes, "a\n12\n-7\n");
  EXPECT_EQ(sink.syncs, 1);
  // Nothing held: a second release only flushes the sink again.
  EXPECT_TRUE(held.release());
  EXPECT_EQ(sink.bytes, "a\n12\n-7\n");
}

TEST(HeldOutput, FullBufferPassesBytesOnInOrderAndHoldsNoMoreThanItsCapacity) {
  // Texts shorter than, as long as and longer than the 8 bytes held, one
  // character at a time and in pieces, mixed with flushes.
  const std::vector<std::vector<std::string> > cases = {
      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
      {"abc", "defgh", "ijklmnop", "q"},
      {"12345678", "123456789", "x", "a much longer text than the buffer"},
      {"", "abcdefg", "", "hi", "jklmnopqrstuvwxyz0123", "4"},
  };
  for (const auto& texts : cases) {
    SCOPED_TRACE(texts.front() + "...");
    RecordingSink sink;
    HeldOutputBuffer held(&sink, 8);
    std::ostream os(&held);
    std::string written;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      if (texts[k].size() == 1) {
        os.put(texts[k][0]);
      } else {
        os << texts[k];
      }
      if (k % 2 == 1) os << std::flush;
      written += texts[k];
      ASSERT_EQ(sink.bytes, written.substr(0, sink.bytes.size())) << "out of order";
      EXPECT_LE(written.size() - sink.bytes.size(), 8u) << "held more than its capacity";
    }
    EXPECT_EQ(sink.syncs, 0);
    ASSERT_TRUE(held.release());
    EXPECT_EQ(sink.bytes, written);
  }
}

TEST(HeldOutput, FailedSinkFailsTheStreamAndEveryRelease) {
  // Failing at the release of held bytes, and when the buffer overflows.
  for (const std::string text : {"short", "longer than the buffer"}) {
    SCOPED_TRACE(text);
    RecordingSink sink;
    sink.failing = true;
    HeldOutputBuffer held(&sink, 8);
    std::ostream os(&held);
    os << text << std::endl;
    EXPECT_EQ(os.good(), text.size() < 8);
    EXPECT_FALSE(held.release());
    EXPECT_TRUE(held.failed());
    // The sink recovers, but what was lost stays lost and reported.
    sink.failing = false;
    EXPECT_FALSE(held.release());
    EXPECT_EQ(sink.bytes, "");
  }
}

TEST(HeldOutput, AfterHoldingStopsEveryFlushReachesTheSink) {
  RecordingSink sink;
  HeldOutputBuffer held(&sink, 64);
  std::ostream os(&held);
  os << "kept" << std::endl;
  held.stop_holding();
  EXPECT_EQ(sink.bytes, "");
  os << "x" << std::endl;
  EXPECT_EQ(sink.bytes, "kept\nx\n");
  EXPECT_EQ(sink.syncs, 1);
}

}  // namespace
