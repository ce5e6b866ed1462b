/*
 * Wraps a descriptor's writes as a WriteFn, then repeats a WriteFn until every byte is taken,
 * retrying on EINTR and stopping at an error or at a write that takes nothing.
 */
#include "src/main/write_all.h"

#include <algorithm>
#include <cerrno>

WriteFn descriptor_write(int fd) {
  return [fd](const char* data, std::size_t size) { return write_descriptor(fd, data, size); };
}

WriteAllOutcome write_all(const WriteFn& write, std::string_view data) {
  WriteAllOutcome outcome;
  while (outcome.sent < data.size()) {
    const WriteOutcome step = write(data.data() + outcome.sent, data.size() - outcome.sent);
    if (step.error == EINTR) continue;
    if (step.error != 0) {
      outcome.failure = step.error;
      return outcome;
    }
    if (step.written == 0) {
      outcome.failure = 0;
      return outcome;
    }
    // Clamped so that a writer reporting more than it was offered cannot push sent past the data's
    // size.
    outcome.sent += std::min(step.written, data.size() - outcome.sent);
  }
  return outcome;
}
