#pragma once
// Child processes of the tests: a tool run to its end from an argument list (never through
// a shell, so no text needs quoting), and the steps every child of a test shares.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

using Clock = std::chrono::steady_clock;

// How a child ended.
struct ExitStatus {
  bool timed_out = false;  // did not end in time and was killed
  int raw = 0;             // waitpid status
  bool exited() const;
  int code() const;  // -1 unless it exited
  bool signalled() const;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& s);

// Runs `argv` (the program looked up in PATH) to its end with DISPLAY set, killing it when
// it takes longer than `timeout`; its standard output when `capture`, otherwise nothing of
// it is kept. Standard input and error are the null device.
struct ToolResult {
  ExitStatus status;
  std::string out;
};
ToolResult run_tool(const std::string& display_name, const std::vector<std::string>& argv,
                    bool capture = false, Clock::duration timeout = std::chrono::seconds(10));

// `xdotool <arguments>` on `display`: its exit status, -1 when it could not run or was killed.
int run_xdotool(const std::string& display, const std::vector<std::string>& arguments);

// In the child, first: it ends with the test process, even when that one is killed, and
// starts with no blocked signals and SIGPIPE as a shell would start it.
void become_orphan_proof();

// Processor time a running process has used so far (user and system), in clock ticks; -1
// when it cannot be read.
long cpu_ticks(pid_t pid);

// In the child: closes every descriptor from `first` on.
void close_from(int first);

// The test's environment with DISPLAY replaced, or left out when there is none; built before
// fork.
std::vector<std::string> environment_with_display(const std::optional<std::string>& display_name);

// The texts as a null-ended array for exec; they must outlive it.
std::vector<char*> c_strings(std::vector<std::string>& texts);

// Waits for the child's end, killing it when it does not come within `timeout`.
ExitStatus wait_child(pid_t pid, Clock::duration timeout);

}  // namespace test_support
