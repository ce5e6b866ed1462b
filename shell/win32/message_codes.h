#pragma once
// The Win32 message numbers, flags and virtual-key codes that the event translation reads,
// with the values the Windows API documents for them. Kept here, apart from the system
// headers, so the translation builds and is tested on any system; the Windows build holds
// each to the headers' own value (message_codes_pinned.cpp).
#include <cstdint>

namespace shell::win32 {

namespace wm {
inline constexpr std::uint32_t destroy = 0x0002;
inline constexpr std::uint32_t move = 0x0003;
inline constexpr std::uint32_t size = 0x0005;
inline constexpr std::uint32_t set_focus = 0x0007;
inline constexpr std::uint32_t kill_focus = 0x0008;
inline constexpr std::uint32_t key_down = 0x0100;
inline constexpr std::uint32_t key_up = 0x0101;
inline constexpr std::uint32_t character = 0x0102;
inline constexpr std::uint32_t sys_key_down = 0x0104;
inline constexpr std::uint32_t sys_key_up = 0x0105;
inline constexpr std::uint32_t mouse_move = 0x0200;
inline constexpr std::uint32_t left_button_down = 0x0201;
inline constexpr std::uint32_t left_button_up = 0x0202;
inline constexpr std::uint32_t right_button_down = 0x0204;
inline constexpr std::uint32_t right_button_up = 0x0205;
inline constexpr std::uint32_t middle_button_down = 0x0207;
inline constexpr std::uint32_t middle_button_up = 0x0208;
inline constexpr std::uint32_t mouse_wheel = 0x020A;
inline constexpr std::uint32_t x_button_down = 0x020B;
inline constexpr std::uint32_t x_button_up = 0x020C;
inline constexpr std::uint32_t mouse_leave = 0x02A3;
}  // namespace wm

// WM_SIZE's wparam for a minimised window.
inline constexpr std::uint64_t size_minimized = 1;
// One notch of the wheel.
inline constexpr int wheel_delta = 120;

// Key messages' lparam: bits 16 to 23 the scan code, bit 24 the extended-key flag.
inline constexpr int scan_code_shift = 16;
inline constexpr std::int64_t extended_key_bit = std::int64_t{1} << 24;

namespace vk {
inline constexpr std::uint32_t back = 0x08;
inline constexpr std::uint32_t return_key = 0x0D;
inline constexpr std::uint32_t shift = 0x10;
inline constexpr std::uint32_t control = 0x11;
inline constexpr std::uint32_t menu = 0x12;  // Alt
inline constexpr std::uint32_t escape = 0x1B;
inline constexpr std::uint32_t end = 0x23;
inline constexpr std::uint32_t home = 0x24;
inline constexpr std::uint32_t left = 0x25;
inline constexpr std::uint32_t up = 0x26;
inline constexpr std::uint32_t right = 0x27;
inline constexpr std::uint32_t down = 0x28;
inline constexpr std::uint32_t delete_key = 0x2E;
inline constexpr std::uint32_t key_a = 0x41;
inline constexpr std::uint32_t key_e = 0x45;
inline constexpr std::uint32_t left_windows = 0x5B;
inline constexpr std::uint32_t right_windows = 0x5C;
inline constexpr std::uint32_t left_shift = 0xA0;
inline constexpr std::uint32_t right_shift = 0xA1;
inline constexpr std::uint32_t left_control = 0xA2;
inline constexpr std::uint32_t right_control = 0xA3;
inline constexpr std::uint32_t left_menu = 0xA4;
inline constexpr std::uint32_t right_menu = 0xA5;
inline constexpr std::uint32_t process_key = 0xE5;  // the input method took the key
inline constexpr std::uint32_t packet = 0xE7;       // a character sent as input, no key
}  // namespace vk

// The scan code of the right Shift key; both Shift keys share one virtual key and neither
// is extended. No header names it.
inline constexpr std::uint32_t right_shift_scan_code = 0x36;

}  // namespace shell::win32
