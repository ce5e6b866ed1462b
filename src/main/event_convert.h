#pragma once
// From the shell's window events to the GUI's input, and the events that end the program.
#include <optional>

#include "gui/input.h"
#include "shell/window.h"
#include "shell/window_event.h"

// The GUI input for `event` in a client area of `size`; none for events the GUI does
// not take, and for every event once the window is gone (no size).
std::optional<gui::Input> convert_event(const shell::WindowEvent& event,
                                        std::optional<shell::ClientSize> size);

// A refresh: the window's pixels are gone, so the frame is drawn again without any input.
bool asks_redraw(const shell::WindowEvent& event);

// A close request, or a key event for Escape whether pressed or released.
bool ends_program(const shell::WindowEvent& event);
