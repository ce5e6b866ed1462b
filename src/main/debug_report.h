#pragma once
// The report of a serious message of the GL driver: what the program's debug sink writes.
#include <functional>
#include <span>
#include <string_view>

#include "src/main/line_writer.h"

// Hands `put` the report as the pieces of one line, to be written as one unit: the head's two
// lines, then each frame of the calling thread's stack with its "\n", then the empty line.
// Called from inside the driver's GL call, so the trace shows the call that caused it.
void debug_report_pieces(std::string_view message,
                         const std::function<void(std::span<const std::string_view>)>& put);

// Sends the GL driver's serious messages to `writer` from now on, as main wires standard
// output: each report one line, written without throwing inside the driver's call.
void install_debug_reports(LineWriter& writer);
