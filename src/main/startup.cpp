/*
 * Settles the process's standard descriptors, thread name and broken-pipe handling, and turns the
 * raw command line into UTF-8 texts; the platform layer does the system work and hands any failure
 * text to fatal_result.
 */
#include "src/main/startup.h"

#include <variant>

#include "base/utf8.h"
#include "src/main/fatal.h"
#include "src/main/line_writer.h"
#include "src/main/platform.h"

bool open_missing_standard_descriptors() {
  const StandardStreams streams = prepare_standard_streams();
  if (!streams.failure.empty()) fatal_result(streams.failure);
  return streams.output_open;
}

void prepare_process() {
  const bool has_standard_output = open_missing_standard_descriptors();
  name_main_thread();
  ignore_broken_pipes();
  if (!has_standard_output) standard_output().write = nullptr;
}

std::vector<std::string> command_line_arguments(int argc, const char* const* argv,
                                                std::source_location where) {
  std::variant<std::vector<std::string>, std::string> line = command_line(argc, argv);
  if (const std::string* error = std::get_if<std::string>(&line)) fatal_result(*error, where);
  // The error alternative was dealt with above, so this get takes the vector, and moving the
  // variant moves the texts instead of copying them.
  std::vector<std::string> arguments = std::get<std::vector<std::string>>(std::move(line));
  // A process started with no argument list at all.
  if (arguments.empty()) {
    std::string program = program_file();
    arguments.push_back(base::is_valid_utf8(program) ? std::move(program) : std::string());
  }
  return arguments;
}
