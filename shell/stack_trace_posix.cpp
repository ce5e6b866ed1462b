#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "shell/stack_trace.h"

namespace shell {

std::vector<std::string> stack_trace() {
  void* frames[64];
  const int depth = backtrace(frames, 64);
  // One malloc'd block for all the lines; none when memory ran out.
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, depth),
                                                             &std::free);
  std::vector<std::string> lines;
  for (int i = 0; symbols && i < depth; ++i) lines.emplace_back(symbols.get()[i]);
  return lines;
}

}  // namespace shell
