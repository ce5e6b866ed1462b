#pragma once
// Standard output as a line writer: one 1024-byte buffer, each line handed to the
// system whole at its line feed.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "src/main/write_all.h"

inline constexpr std::size_t line_buffer_size = 1024;

struct LineWriter {
  WriteFn write{};       // the system's write; unset when there is no standard output
  std::string buffer{};  // at most 1024 bytes
  bool held = false;     // a line whose hand-over failed is waiting in the buffer
  std::mutex lock{};     // taken for the whole of each line, so lines never mix
};

// Takes one piece of a line.
using PieceSink = std::function<void(std::string_view piece)>;
// Hands the pieces of one line, in order, to the sink it is given.
using LinePieces = std::function<void(const PieceSink& put)>;

// Writes the pieces of one line in order; the caller's last piece holds the "\n".
// Each piece goes through the buffer on its own: one that does not fit sends the buffer
// first, one of 1024 bytes or more goes to the system directly.
// A failed hand-over at a line end is held: the next bytes written send the held ones first,
// and if that fails, the program ends with the fatal-error report, which names `where`; any
// other failed write ends it at once.
void write_line(LineWriter& writer, std::initializer_list<std::string_view> pieces,
                std::source_location where = std::source_location::current());
void write_line_from(LineWriter& writer, const LinePieces& pieces,
                     std::source_location where = std::source_location::current());

// For a line written from inside a call of somebody else's code (the GL driver's debug
// callback), where nothing may be thrown: the rules of write_line, but where they stop the
// program the failure is only noted (note_fatal) and the rest of the line dropped; our own
// code raises it when the call returns (run_step) or at the next line.
void write_line_holding(LineWriter& writer, std::span<const std::string_view> pieces);

// At the end of the program: one last try for a held line, its failure ignored.
void flush_at_exit(LineWriter& writer);

// The process's standard output (file descriptor 1, or none when it was closed at start).
LineWriter& standard_output();
