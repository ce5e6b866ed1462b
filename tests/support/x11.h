#pragma once
// A test's own X connection: find a window by its title, read a pixel of it, send it the
// window manager's close request. (xdotool drives the pointer and keys: process.h.)
// Xlib stays out of this header: its macros (None, Bool, Status) break other code.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tests/support/xvfb.h"

namespace test_support {

using XWindow = unsigned long;  // an X window id

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

class XClient {
 public:
  // X errors on this connection (a window that went away) are ignored, never fatal.
  static std::variant<XClient, std::string> open(const std::string& display);

  XClient(XClient&& other) noexcept;
  XClient& operator=(XClient&& other) noexcept;
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  ~XClient();

  // A viewable window whose WM_NAME or _NET_WM_NAME is exactly `title`.
  std::optional<XWindow> find_window(std::string_view title) const;
  std::optional<XWindow> wait_for_window(std::string_view title,
                                         std::chrono::milliseconds timeout) const;
  // The pixel at client coordinates, as the screen shows it; none outside or unmapped.
  std::optional<Rgb> read_pixel(XWindow window, int x, int y) const;
  // WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close box sends it.
  bool send_close_request(XWindow window) const;
  // Puts the keysyms `names` (by name, such as "eacute"; one or two: without and with Shift)
  // on the key of the main block that carries `replaced`, for good. Done before a program
  // reads the keyboard map, xdotool then types them with that key: for a character without
  // a key it maps a spare keycode for the moment only, and a client that reads the map late
  // (Wine on a busy machine) sees no character at all.
  bool put_on_key(const std::string& replaced, const std::vector<std::string>& names) const;

 private:
  explicit XClient(void* display) : display_(display) {}
  void* display_ = nullptr;
};

// Starts an Xvfb of its own into `server` and opens `client` on it; the error when either
// fails.
std::optional<std::string> start_xvfb_with_client(std::optional<Xvfb>& server,
                                                  std::optional<XClient>& client);

}  // namespace test_support
