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

[[noreturn]] void stop(const HandOverFailure& failure, std::source_location where) {
  fatal("failed printing to stdout: " + description(failure), where);
}

// One line on its way through the buffer. `holding`: a failure holds the rest of the line
// instead of stopping the program.
struct LineInProgress {
  LineWriter& writer;
  std::source_location where;
  bool holding = false;
  bool stopped = false;  // holding after a failure: the rest of the line waits in the buffer

  void fail(const HandOverFailure& failure, std::string_view unsent) {
    if (!holding) stop(failure, where);
    writer.buffer.append(unsent);
    writer.held = true;
    stopped = true;
  }

  // Bytes without a line end: buffered, or straight to the system when they are too big.
  void add(std::string_view bytes) {
    if (stopped) {
      writer.buffer.append(bytes);
      return;
    }
    if (writer.buffer.size() + bytes.size() > line_buffer_size) {
      if (auto failure = flush_buffer(writer)) return fail(*failure, bytes);
    }
    if (bytes.size() >= line_buffer_size) {
      std::size_t sent = 0;
      if (auto failure = hand_over(writer.write, bytes, Source::Direct, sent)) {
        fail(*failure, bytes.substr(sent));
      }
    } else {
      writer.buffer.append(bytes);
    }
  }

  void put(std::string_view piece) {
    const std::size_t last_line_end = piece.rfind('\n');
    if (last_line_end == std::string_view::npos) return add(piece);
    add(piece.substr(0, last_line_end + 1));
    if (!stopped) {
      // A first failure is held: the line waits in the buffer and the program goes on.
      const bool was_held = writer.held;
      if (auto failure = flush_buffer(writer)) {
        if (was_held || holding) fail(*failure, {});
        writer.held = true;
      }
    }
    add(piece.substr(last_line_end + 1));
  }
};

}  // namespace

void write_line_from(LineWriter& writer, const LinePieces& pieces, std::source_location where) {
  const std::lock_guard guard(writer.lock);
  if (!writer.write) return;
  if (writer.held) {
    // The line that failed last time goes first, or nothing of this line goes.
    if (auto failure = flush_buffer(writer)) stop(*failure, where);
  }
  LineInProgress line{writer, where};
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
  // Output that cannot take the held line now would not take this one either; the next
  // line of our own code meets the failure.
  if (writer.held && flush_buffer(writer)) return;
  LineInProgress line{writer, std::source_location::current(), true};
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
