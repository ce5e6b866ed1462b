/*
 * Wraps one Xlib connection for tests. Opening it first installs an error handler that ignores X
 * errors. Window lookup walks the window tree down from the root and compares each window's title.
 * A pixel read fetches a 1x1 image and scales each masked colour channel to 0–255. Close requests
 * and keyboard remaps are synced before they return. The connection is held as an opaque pointer
 * that moves leave null, so only the object that owns it last closes it. start_xvfb_with_client
 * runs the server start and then the connection open, and stops at the first error.
 */
#include "tests/support/x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace test_support {
namespace {

// The handler does nothing and returns. An X error, such as a window that went away between a tree
// query and a later use of it, therefore no longer ends the test; the call that caused it just
// reports failure.
int ignore_x_error(::Display*, XErrorEvent*) {
  return 0;
}

::Display* as_display(void* display) {
  return static_cast<::Display*>(display);
}

// Requests up to 4096 32-bit units of the property as `type`. Longer values are cut off. Only data
// in 8-bit format counts as text; any other format is freed and gives none.
std::optional<std::string> text_property(::Display* display, ::Window window, Atom property,
                                         Atom type) {
  Atom actual_type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual_type, &format,
                         &count, &remaining, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::string text;
  // The bytes are copied before XFree, because the data must be freed on both the text path and
  // the non-text path.
  if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
  XFree(data);
  if (format != 8) return std::nullopt;
  return text;
}

// The UTF8_STRING _NET_WM_NAME is tried first. When it is missing or differs, WM_NAME of any type
// is compared, so a match on either name is enough.
bool titled(::Display* display, ::Window window, std::string_view title) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  if (std::optional<std::string> name = text_property(display, window, net_name, utf8)) {
    if (*name == title) return true;
  }
  std::optional<std::string> name = text_property(display, window, XA_WM_NAME, AnyPropertyType);
  return name && *name == title;
}

// Checks every viewable child of `parent` before it descends into any of them, so a match nearer
// the top wins. Each level recurses with depth - 1, and depth 0 looks only at the direct children.
std::optional<::Window> search(::Display* display, ::Window parent, std::string_view title,
                               int depth) {
  ::Window root = 0;
  ::Window up = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return std::nullopt;
  // The ids are copied out so that the Xlib array can be freed before the recursion.
  std::vector<::Window> list(children, children + count);
  if (children != nullptr) XFree(children);
  for (::Window child : list) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, child, &attributes) != 0 &&
        attributes.map_state == IsViewable && titled(display, child, title)) {
      return child;
    }
  }
  if (depth > 0) {
    for (::Window child : list) {
      if (std::optional<::Window> found = search(display, child, title, depth - 1)) return found;
    }
  }
  return std::nullopt;
}

// Shifts the masked value down to the mask's lowest set bit and scales it so that the full mask
// means 255. For mask 0xF800, top is 31, so a value of 16 gives 16*255/31 = 131. A zero mask
// returns 0, because the shift loop would never end on it.
int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

std::variant<XClient, std::string> XClient::open(const std::string& display) {
  // The handler is process-wide and is installed before the open, so it covers the open as well.
  XSetErrorHandler(ignore_x_error);
  ::Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return "cannot open display " + display;
  return XClient(connection);
}

// The source is left null, so its destructor and its assignment never close the connection now
// owned here.
XClient::XClient(XClient&& other) noexcept : display_(other.display_) {
  other.display_ = nullptr;
}

XClient& XClient::operator=(XClient&& other) noexcept {
  if (this != &other) {
    if (display_ != nullptr) XCloseDisplay(as_display(display_));
    display_ = other.display_;
    other.display_ = nullptr;
  }
  return *this;
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(as_display(display_));
}

std::optional<XWindow> XClient::find_window(std::string_view title) const {
  ::Display* display = as_display(display_);
  // XSync sends this connection's pending requests and waits until the server has handled them,
  // before the tree is read.
  XSync(display, False);
  return search(display, DefaultRootWindow(display), title, 3);
}

std::optional<XWindow> XClient::wait_for_window(std::string_view title,
                                                std::chrono::milliseconds timeout) const {
  // Each pass searches before it checks the clock, so even a zero timeout gets one search; after
  // that it polls every 5 ms.
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (std::optional<XWindow> window = find_window(title)) return window;
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::optional<Rgb> XClient::read_pixel(XWindow window, int x, int y) const {
  ::Display* display = as_display(display_);
  XWindowAttributes attributes;
  // An unviewable window or coordinates outside width by height give none before any image is
  // requested.
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable || x < 0 || y < 0 || x >= attributes.width ||
      y >= attributes.height) {
    return std::nullopt;
  }
  // The image is 1x1 in ZPixmap form, and it carries the channel masks of the window's visual.
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const Rgb rgb{static_cast<std::uint8_t>(channel(pixel, image->red_mask)),
                static_cast<std::uint8_t>(channel(pixel, image->green_mask)),
                static_cast<std::uint8_t>(channel(pixel, image->blue_mask))};
  XDestroyImage(image);
  return rgb;
}

bool XClient::send_close_request(XWindow window) const {
  ::Display* display = as_display(display_);
  // A WM_PROTOCOLS client message in 32-bit format, with the WM_DELETE_WINDOW atom in l[0] and
  // CurrentTime in l[1]. The zeroed event leaves the rest empty.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // NoEventMask delivers the event to the client that created the window. The return value only
  // tells whether Xlib accepted the event; it does not say that the window handled it.
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return sent != 0;
}

bool XClient::put_on_key(const std::string& replaced, const std::vector<std::string>& names) const {
  ::Display* display = as_display(display_);
  // Any failure returns false before the map is touched: a `replaced` name that is unknown or has
  // no keycode, zero names or more than two, or an unknown keysym name.
  const KeySym old = XStringToKeysym(replaced.c_str());
  const KeyCode code = old == NoSymbol ? 0 : XKeysymToKeycode(display, old);
  if (code == 0 || names.empty() || names.size() > 2) return false;
  KeySym levels[2];
  for (std::size_t i = 0; i < 2; ++i) {
    // Index min(i, size-1) repeats a single name on both levels: {"eacute"} puts eacute with and
    // without Shift. Two names fill the levels in order.
    levels[i] = XStringToKeysym(names[std::min(i, names.size() - 1)].c_str());
    if (levels[i] == NoSymbol) return false;
  }
  // Rewrites this one keycode with 2 keysyms per code; XSync makes the change reach the server
  // before the call returns true.
  XChangeKeyboardMapping(display, code, 2, levels, 1);
  XSync(display, False);
  return true;
}

std::optional<std::string> start_xvfb_with_client(std::optional<Xvfb>& server,
                                                  std::optional<XClient>& client) {
  auto started = Xvfb::start();
  if (auto* error = std::get_if<std::string>(&started)) return *error;
  // The server is stored before the client is opened. If the open fails, the server stays in
  // `server` and is stopped when the caller's optional goes.
  server.emplace(std::get<Xvfb>(std::move(started)));
  auto opened = XClient::open(server->display());
  if (auto* error = std::get_if<std::string>(&opened)) return *error;
  client.emplace(std::get<XClient>(std::move(opened)));
  return std::nullopt;
}

}  // namespace test_support
