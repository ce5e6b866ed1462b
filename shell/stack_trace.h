#pragma once
// The calling thread's stack, for the report of a driver's debug message.
#include <string>
#include <vector>

namespace shell {

// One line per frame, innermost first; empty when the stack cannot be read.
std::vector<std::string> stack_trace();

}  // namespace shell
