#pragma once
// The keys and mouse buttons the program names, listed once. The shell's enumerations
// (shell/window_event.h) and the GUI's (gui/input.h) are both made from these lists, so they
// hold the same names in the same order and convert name by name. A key or button the
// system knows but the program does not name is Other.
//
// X(name) for each, in order.
#define QUORVEL_KEYS(X) \
  X(Escape)             \
  X(Backspace)          \
  X(Delete)             \
  X(Return)             \
  X(KeypadEnter)        \
  X(Left)               \
  X(Right)              \
  X(Up)                 \
  X(Down)               \
  X(Home)               \
  X(End)                \
  X(A)                  \
  X(E)                  \
  X(LeftCtrl)           \
  X(RightCtrl)          \
  X(LeftShift)          \
  X(RightShift)         \
  X(LeftAlt)            \
  X(RightAlt)           \
  X(LeftSystem)         \
  X(RightSystem)        \
  X(Other)

#define QUORVEL_MOUSE_BUTTONS(X) \
  X(Left)                        \
  X(Right)                       \
  X(Middle)                      \
  X(Other)

// The enumerators of an enum class made from one of the lists.
#define QUORVEL_ENUMERATOR(name) name,
