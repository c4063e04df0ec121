#include "held_output.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <ostream>

#include "program_run.h"

HeldOutputBuffer::HeldOutputBuffer(std::streambuf* sink, std::size_t capacity)
    : sink_(sink),
      begin_(new char[capacity > 0 ? capacity : 1]),
      end_(begin_ + (capacity > 0 ? capacity : 1)) {
  setp(begin_, end_);
}

HeldOutputBuffer::~HeldOutputBuffer() {
  release();
  delete[] begin_;
}

bool HeldOutputBuffer::write_to_sink(const char* s, std::streamsize n) {
  if (failed_) return false;
  if (n > 0 && sink_->sputn(s, n) != n) failed_ = true;
  return !failed_;
}

bool HeldOutputBuffer::pass_held_bytes() {
  const bool written = write_to_sink(pbase(), pptr() - pbase());
  // After a failure the bytes are dropped: writing them again would only
  // fail again, and the exit check reports the failure once.
  setp(begin_, end_);
  return written;
}

bool HeldOutputBuffer::release() {
  if (!pass_held_bytes()) return false;
  if (sink_->pubsync() != 0) failed_ = true;
  return !failed_;
}

void HeldOutputBuffer::stop_holding() { holding_ = false; }

int HeldOutputBuffer::sync() {
  if (holding_) return failed_ ? -1 : 0;
  return release() ? 0 : -1;
}

HeldOutputBuffer::int_type HeldOutputBuffer::overflow(int_type c) {
  if (!pass_held_bytes()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize HeldOutputBuffer::xsputn(const char* s, std::streamsize n) {
  if (failed_) return 0;
  if (n <= epptr() - pptr()) {
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    // pbump takes an int; n fits, being at most the free space.
    pbump(static_cast<int>(n));
    return n;
  }
  if (!pass_held_bytes()) return 0;
  // A text as large as the whole buffer gains nothing from a copy.
  if (n >= end_ - begin_) return write_to_sink(s, n) ? n : 0;
  std::memcpy(pptr(), s, static_cast<std::size_t>(n));
  pbump(static_cast<int>(n));
  return n;
}

namespace {

const std::size_t kHeldBytes = std::size_t(1) << 20;

/// Whatever holding standard output needs, made once and never destroyed:
/// the streams' own teardown at the exit still flushes std::cout and
/// std::cerr, whose buffer and tie must then still be there.
struct HeldStandardOutput {
  /// Its flush (through the tie of std::cerr) releases standard output.
  struct ReleasingBuffer : std::streambuf {
    int sync() override {
      release_standard_output();
      // A failure is reported by the exit check, not by the error stream.
      return 0;
    }
  };

  explicit HeldStandardOutput(std::streambuf* sink)
      : held(sink, kHeldBytes), releaser(&releasing) {}

  HeldOutputBuffer held;
  ReleasingBuffer releasing;
  std::ostream releaser;
  /// C stdio's stderr as it was before it was replaced.
  std::FILE* original_stderr = nullptr;
};

HeldStandardOutput* installed = nullptr;

// The write function of the stream that stands in for C stdio's stderr.
ssize_t write_error_text(void*, const char* text, std::size_t size) {
  release_standard_output();
  const std::size_t written = std::fwrite(text, 1, size, installed->original_stderr);
  std::fflush(installed->original_stderr);
  if (written == 0 && size > 0) return -1;
  return static_cast<ssize_t>(written);
}

// C stdio's stderr becomes an unbuffered stream whose every write releases
// standard output first, so that what getopt_long reports lands after the
// option echoes written before it.
void release_before_c_stderr(HeldStandardOutput& h) {
  cookie_io_functions_t functions = {};
  functions.write = write_error_text;
  std::FILE* releasing = fopencookie(nullptr, "w", functions);
  if (releasing == nullptr) return;
  std::setvbuf(releasing, nullptr, _IONBF, 0);
  h.original_stderr = stderr;
  stderr = releasing;
}

}  // namespace

void hold_standard_output() {
  if (installed != nullptr) return;
  watch_standard_output();
  std::cout.flush();
  HeldStandardOutput* h = nullptr;
  try {
    h = new HeldStandardOutput(std::cout.rdbuf());
  } catch (const std::bad_alloc&) {
    return;
  }
  installed = h;
  // rdbuf() clears the stream's state; a stream already failed stays so.
  const std::ios_base::iostate state = std::cout.rdstate();
  std::cout.rdbuf(&h->held);
  std::cout.clear(state);
  std::cerr.tie(&h->releaser);
  std::clog.tie(&h->releaser);
  release_before_c_stderr(*h);
}

bool release_standard_output() {
  if (installed == nullptr) return true;
  return installed->held.release();
}

bool finish_holding_standard_output() {
  if (installed == nullptr) return true;
  installed->held.stop_holding();
  return installed->held.release();
}
