#pragma once
// An Xvfb server of the test's own on a free display, found with -displayfd, and stopped
// by its pid (never by name) when the object goes.
#include <sys/types.h>

#include <string>
#include <variant>

namespace test_support {

class Xvfb {
 public:
  // Starts `Xvfb -displayfd <fd> -screen 0 1024x768x24 -nolisten tcp -noreset` and waits
  // until it has chosen its display; the error text when it does not come up in 20 s.
  static std::variant<Xvfb, std::string> start();

  Xvfb(Xvfb&& other) noexcept;
  Xvfb& operator=(Xvfb&& other) noexcept;
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb();

  const std::string& display() const { return display_; }  // ":N"
  pid_t pid() const { return pid_; }

 private:
  Xvfb(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  void stop();

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace test_support
