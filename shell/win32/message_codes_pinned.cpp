// The codes message_codes.h copies, held to the system's own: the translation there builds
// on every system, so only the Windows build can compare them with the headers.
#include "shell/win32/message_codes.h"
#include "shell/win32/win32_api.h"

namespace shell::win32 {

static_assert(wm::destroy == WM_DESTROY);
static_assert(wm::move == WM_MOVE);
static_assert(wm::size == WM_SIZE);
static_assert(wm::set_focus == WM_SETFOCUS);
static_assert(wm::kill_focus == WM_KILLFOCUS);
static_assert(wm::key_down == WM_KEYDOWN);
static_assert(wm::key_up == WM_KEYUP);
static_assert(wm::character == WM_CHAR);
static_assert(wm::sys_key_down == WM_SYSKEYDOWN);
static_assert(wm::sys_key_up == WM_SYSKEYUP);
static_assert(wm::mouse_move == WM_MOUSEMOVE);
static_assert(wm::left_button_down == WM_LBUTTONDOWN);
static_assert(wm::left_button_up == WM_LBUTTONUP);
static_assert(wm::right_button_down == WM_RBUTTONDOWN);
static_assert(wm::right_button_up == WM_RBUTTONUP);
static_assert(wm::middle_button_down == WM_MBUTTONDOWN);
static_assert(wm::middle_button_up == WM_MBUTTONUP);
static_assert(wm::mouse_wheel == WM_MOUSEWHEEL);
static_assert(wm::x_button_down == WM_XBUTTONDOWN);
static_assert(wm::x_button_up == WM_XBUTTONUP);
static_assert(wm::mouse_leave == WM_MOUSELEAVE);

static_assert(size_minimized == SIZE_MINIMIZED);
static_assert(wheel_delta == WHEEL_DELTA);
// The flag the headers name for the high word of a key message's lparam.
static_assert(extended_key_bit == std::int64_t{KF_EXTENDED} << scan_code_shift);

static_assert(vk::back == VK_BACK);
static_assert(vk::return_key == VK_RETURN);
static_assert(vk::shift == VK_SHIFT);
static_assert(vk::control == VK_CONTROL);
static_assert(vk::menu == VK_MENU);
static_assert(vk::escape == VK_ESCAPE);
static_assert(vk::end == VK_END);
static_assert(vk::home == VK_HOME);
static_assert(vk::left == VK_LEFT);
static_assert(vk::up == VK_UP);
static_assert(vk::right == VK_RIGHT);
static_assert(vk::down == VK_DOWN);
static_assert(vk::delete_key == VK_DELETE);
static_assert(vk::key_a == 'A');  // letters are their capitals; the headers name none
static_assert(vk::key_e == 'E');
static_assert(vk::left_windows == VK_LWIN);
static_assert(vk::right_windows == VK_RWIN);
static_assert(vk::left_shift == VK_LSHIFT);
static_assert(vk::right_shift == VK_RSHIFT);
static_assert(vk::left_control == VK_LCONTROL);
static_assert(vk::right_control == VK_RCONTROL);
static_assert(vk::left_menu == VK_LMENU);
static_assert(vk::right_menu == VK_RMENU);
static_assert(vk::process_key == VK_PROCESSKEY);
static_assert(vk::packet == VK_PACKET);

}  // namespace shell::win32
