// Standard output through one large buffer. The library ends its lines with
// std::endl, and a program's standard output runs to hundreds of megabytes
// (a graph dump after every search, endpoint lists in every repair pass), so
// a write system call per line would cost more than the bytes themselves.
// The buffer keeps the bytes of every flush and writes them out when it is
// full, before anything reaches standard error, and at the exit, so a reader
// of one log that holds both streams sees them in the order the program
// wrote them, and the bytes of standard output stay the same.
#ifndef PROGRAMS_SUPPORT_HELD_OUTPUT_H
#define PROGRAMS_SUPPORT_HELD_OUTPUT_H

#include <cstddef>
#include <streambuf>

/// A stream buffer that holds what is written to it and hands it to a sink
/// buffer in large writes. A flush of the stream (sync) keeps the bytes while
/// the buffer is holding; release() writes them out and flushes the sink.
class HeldOutputBuffer : public std::streambuf {
public:
  /// sink receives the bytes and must outlive this buffer (not owned);
  /// capacity is the number of bytes held at most (at least 1).
  HeldOutputBuffer(std::streambuf* sink, std::size_t capacity);
  ~HeldOutputBuffer() override;
  HeldOutputBuffer(const HeldOutputBuffer&) = delete;
  HeldOutputBuffer& operator=(const HeldOutputBuffer&) = delete;

  /// Writes every held byte to the sink and flushes the sink. Returns false
  /// once any write to the sink has failed; the bytes held then, and every
  /// byte written afterwards, are dropped. O(bytes held).
  bool release();
  /// From now on a flush of the stream releases, as an unheld stream would.
  void stop_holding();
  /// True once a write to the sink has failed.
  bool failed() const { return failed_; }

protected:
  int sync() override;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
  /// Hands the held bytes to the sink (no sink flush); false on failure.
  bool pass_held_bytes();
  bool write_to_sink(const char* s, std::streamsize n);

  std::streambuf* sink_;
  char* begin_;
  char* end_;
  bool holding_ = true;
  bool failed_ = false;
};

/// Called at the start of main, right after watch_standard_output():
/// std::cout writes through a HeldOutputBuffer of one megabyte from now
/// on. Its bytes are written out when it is full, before every write to
/// std::cerr or std::clog (both are tied to it), before every write to C
/// stdio's stderr (where the option parser getopt_long reports; stderr is
/// replaced by a stream that first releases standard output), and at the
/// exit through watch_standard_output's check. Calls watch_standard_output
/// itself, so the held bytes are never left behind by exit. Output lost:
/// what is held when the process ends without exit (a signal, abort).
/// A second call does nothing; when memory for the buffer cannot be had,
/// standard output stays as it was.
void hold_standard_output();

/// Writes the bytes that standard output holds and flushes it; a no-op
/// returning true when hold_standard_output() was not called. Returns false
/// once a write of held bytes has failed.
bool release_standard_output();

/// release_standard_output(), after which flushes of standard output are
/// real again (for whatever is written during the rest of the exit).
bool finish_holding_standard_output();

#endif
