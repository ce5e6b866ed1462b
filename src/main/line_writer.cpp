#include "src/main/line_writer.h"

#include <optional>
#include <string>

#include "src/main/fatal.h"
#include "src/main/platform.h"

namespace {

enum class Source { Buffer, Direct };

// Why a hand-over stopped: the system's error, or a write that took nothing.
struct HandOverFailure {
  int error = 0;  // 0: the system took no bytes
  Source source = Source::Buffer;
};

std::string description(const HandOverFailure& failure) {
  if (failure.error == 0) {
    return failure.source == Source::Buffer ? "failed to write the buffered data"
                                            : "failed to write whole buffer";
  }
  return system_error_text(failure.error);
}

// Hands all of `data` to the system; how many bytes went, and the failure that stopped it
// if any.
std::optional<HandOverFailure> hand_over(const WriteFn& write, std::string_view data, Source source,
                                         std::size_t& sent) {
  const WriteAllOutcome outcome = write_all(write, data);
  sent = outcome.sent;
  if (!outcome.failure) return std::nullopt;
  return HandOverFailure{*outcome.failure, source};
}

// The buffer to the system; what the system took leaves the buffer even on failure.
std::optional<HandOverFailure> flush_buffer(LineWriter& writer) {
  std::size_t sent = 0;
  std::optional<HandOverFailure> failure =
      hand_over(writer.write, writer.buffer, Source::Buffer, sent);
  writer.buffer.erase(0, sent);
  if (!failure) writer.held = false;
  return failure;
}

std::string stop_message(const HandOverFailure& failure) {
  return "failed printing to stdout: " + description(failure);
}

[[noreturn]] void stop(const HandOverFailure& failure, std::source_location where) {
  fatal(stop_message(failure), where);
}

// Inside somebody else's call: the stop is noted, to be raised once our own code runs again.
void note_stop(const HandOverFailure& failure) noexcept {
  try {
    note_fatal(stop_message(failure));
  } catch (...) {
    note_fatal("failed printing to stdout");  // no memory left for the system's text
  }
}

// One line on its way through the buffer. `holding`: a failure that stops the program is
// only noted, and the rest of the line is dropped with the program that stops.
struct LineInProgress {
  LineWriter& writer;
  std::source_location where;
  bool holding = false;
  bool stopped = false;  // holding, after a stop was noted

  void fail(const HandOverFailure& failure) {
    if (!holding) stop(failure, where);
    note_stop(failure);
    stopped = true;
  }

  // The line that failed last time goes first, or nothing of this line goes.
  void hand_over_held() {
    if (!writer.held) return;
    if (auto failure = flush_buffer(writer)) fail(*failure);
  }

  // Bytes without a line end: buffered, or straight to the system when they are too big.
  // Held bytes go first, as at the start of a line: nothing is added behind them.
  void add(std::string_view bytes) {
    if (stopped || bytes.empty()) return;
    hand_over_held();
    if (stopped) return;
    if (writer.buffer.size() + bytes.size() > line_buffer_size) {
      if (auto failure = flush_buffer(writer)) return fail(*failure);
    }
    if (bytes.size() >= line_buffer_size) {
      std::size_t sent = 0;
      if (auto failure = hand_over(writer.write, bytes, Source::Direct, sent)) fail(*failure);
    } else {
      writer.buffer.append(bytes);
    }
  }

  void put(std::string_view piece) {
    const std::size_t last_line_end = piece.rfind('\n');
    if (last_line_end == std::string_view::npos) return add(piece);
    add(piece.substr(0, last_line_end + 1));
    if (stopped) return;
    // A failure at a line end is held: the line waits in the buffer and the program goes
    // on; the next bytes written hand it over first.
    if (flush_buffer(writer)) writer.held = true;
    add(piece.substr(last_line_end + 1));
  }
};

}  // namespace

void write_line_from(LineWriter& writer, const LinePieces& pieces, std::source_location where) {
  raise_noted_fatal(where);
  const std::lock_guard guard(writer.lock);
  if (!writer.write) return;
  LineInProgress line{writer, where};
  line.hand_over_held();
  pieces([&line](std::string_view piece) { line.put(piece); });
}

void write_line(LineWriter& writer, std::initializer_list<std::string_view> pieces,
                std::source_location where) {
  write_line_from(
      writer,
      [pieces](const PieceSink& put) {
        for (std::string_view piece : pieces) put(piece);
      },
      where);
}

void write_line_holding(LineWriter& writer, std::span<const std::string_view> pieces) {
  const std::lock_guard guard(writer.lock);
  if (!writer.write) return;
  LineInProgress line{writer, std::source_location::current(), true};
  line.hand_over_held();
  for (std::string_view piece : pieces) line.put(piece);
}

void flush_at_exit(LineWriter& writer) {
  const std::lock_guard guard(writer.lock);
  if (!writer.write || !writer.held) return;
  (void)flush_buffer(writer);
  writer.held = false;
  writer.buffer.clear();
}

LineWriter& standard_output() {
  static LineWriter writer{descriptor_write(1)};
  return writer;
}
