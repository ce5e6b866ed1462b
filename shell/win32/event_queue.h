#pragma once
// Window events handed from the native window's own thread to the main thread, with the
// client size as the window thread last saw it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "shell/window.h"
#include "shell/window_event.h"

namespace shell::win32 {

class EventQueue {
 public:
  // Window thread. Once a close request is in, nothing more is taken and the size is gone:
  // the native window has been destroyed.
  void push(WindowEvent event);
  void set_client_size(ClientSize size);
  // Window thread, when it ends: no event comes any more.
  void end();

  // Main thread.
  std::optional<WindowEvent> poll();  // never blocks
  // Blocks until an event is in; none at once when the source has ended, or once the
  // close request has been handed over.
  std::optional<WindowEvent> wait();
  std::optional<ClientSize> client_size() const;
  bool destroyed() const;    // the close request is in
  bool close_taken() const;  // and has been handed over

 private:
  std::optional<WindowEvent> take();  // with the lock held

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<WindowEvent> events_;
  ClientSize size_;
  bool destroyed_ = false;
  bool close_taken_ = false;
  bool ended_ = false;
};

}  // namespace shell::win32
