/*
 * The window thread pushes events and sizes, and the main thread polls or waits to take them in
 * arrival order, all under one mutex. After the first close request, pushes are dropped and
 * client_size gives none. Once that request is taken, or end() is called, wait returns at once.
 */
#include "shell/win32/event_queue.h"

#include <utility>
#include <variant>

namespace shell::win32 {

void EventQueue::push(WindowEvent event) {
  {
    const std::lock_guard lock(mutex_);
    if (destroyed_) return;
    // Set only by the first close request, since every later push returns above.
    destroyed_ = std::holds_alternative<CloseRequest>(event);
    events_.push_back(std::move(event));
  }
  arrived_.notify_one();
}

void EventQueue::set_client_size(ClientSize size) {
  const std::lock_guard lock(mutex_);
  size_ = size;
}

void EventQueue::end() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  arrived_.notify_one();
}

std::optional<WindowEvent> EventQueue::take() {
  if (events_.empty()) return std::nullopt;
  WindowEvent event = std::move(events_.front());
  events_.pop_front();
  if (std::holds_alternative<CloseRequest>(event)) close_taken_ = true;
  return event;
}

std::optional<WindowEvent> EventQueue::poll() {
  const std::lock_guard lock(mutex_);
  return take();
}

std::optional<WindowEvent> EventQueue::wait() {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups; when woken by end or a taken close with the queue
  // empty, take gives none.
  arrived_.wait(lock, [this] { return !events_.empty() || ended_ || close_taken_; });
  return take();
}

std::optional<ClientSize> EventQueue::client_size() const {
  const std::lock_guard lock(mutex_);
  if (destroyed_) return std::nullopt;
  return size_;
}

bool EventQueue::destroyed() const {
  const std::lock_guard lock(mutex_);
  return destroyed_;
}

bool EventQueue::close_taken() const {
  const std::lock_guard lock(mutex_);
  return close_taken_;
}

}  // namespace shell::win32
