#pragma once
// Hands bytes to the system until all of them went or it fails: the one loop behind standard
// output's lines and the fatal-error report.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "src/main/platform.h"

// One hand-over to the system: write_descriptor's, or a test's.
using WriteFn = std::function<WriteOutcome(const char* data, std::size_t size)>;

// write_descriptor on `fd`, one call per hand-over.
WriteFn descriptor_write(int fd);

struct WriteAllOutcome {
  std::size_t sent = 0;  // bytes the system took
  std::optional<int>
      failure;  // what stopped it: the error code, or 0 for a write that took nothing
};

// All of `data` to `write`, across partial writes and interruptions (EINTR).
WriteAllOutcome write_all(const WriteFn& write, std::string_view data);
