/*
 * Turns a shell::WindowEvent into a short text of fixed form, so that tests can compare the events
 * they expect with the events they saw as plain strings. One std::visit on the event picks a
 * branch at compile time by the alternative's type, and that branch writes the event's fields into
 * a fresh stream.
 */
#pragma once
// A shell::WindowEvent as a short text, for comparing lists of events in tests.
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "shell/window_event.h"

namespace test_support {

// A new stream is made on each call, so the std::hex set in the character branch never changes the
// numbers of another event.
inline std::string text_of(const shell::WindowEvent& event) {
  std::ostringstream out;
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, shell::Resized>) {
          out << "resized " << e.width << "x" << e.height;
        } else if constexpr (std::is_same_v<E, shell::Moved>) {
          out << "moved " << e.x << "," << e.y;
        } else if constexpr (std::is_same_v<E, shell::CloseRequest>) {
          out << "close";
        } else if constexpr (std::is_same_v<E, shell::FileDropped>) {
          out << "dropped " << e.path;
        } else if constexpr (std::is_same_v<E, shell::CharacterTyped>) {
          // The cast makes the character print as a number rather than as a glyph, in uppercase
          // hex with no padding: 'A' (65) gives "char U+41".
          out << "char U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(e.character);
        } else if constexpr (std::is_same_v<E, shell::FocusChanged>) {
          out << (e.gained ? "focus gained" : "focus lost");
        } else if constexpr (std::is_same_v<E, shell::KeyChanged>) {
          // Both the scan code and the optional key print as integers, and an absent key prints as
          // "none": a press of scan code 38 with no key gives "key down 38 none".
          out << (e.pressed ? "key down " : "key up ") << e.scan_code << " ";
          if (e.key) {
            out << static_cast<int>(*e.key);
          } else {
            out << "none";
          }
        } else if constexpr (std::is_same_v<E, shell::CursorMoved>) {
          out << "cursor " << e.x << "," << e.y;
        } else if constexpr (std::is_same_v<E, shell::CursorEntered>) {
          out << "entered";
        } else if constexpr (std::is_same_v<E, shell::CursorLeft>) {
          out << "left";
        } else if constexpr (std::is_same_v<E, shell::WheelLines>) {
          out << "wheel " << e.dx << "," << e.dy;
        } else if constexpr (std::is_same_v<E, shell::WheelPixels>) {
          out << "wheel pixels " << e.dx << "," << e.dy;
        } else if constexpr (std::is_same_v<E, shell::MouseButtonChanged>) {
          // The button is cast to int so that it prints as a number, never as a character.
          out << (e.pressed ? "button down " : "button up ") << static_cast<int>(e.button);
        } else if constexpr (std::is_same_v<E, shell::Refresh>) {
          out << "refresh";
        } else {
          // This last branch takes every alternative that no earlier branch named, so each of
          // those alternatives prints as "wake-up".
          out << "wake-up";
        }
      },
      event);
  return out.str();
}

}  // namespace test_support
