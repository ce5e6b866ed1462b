#pragma once
// <windows.h> as every Windows source of ours takes it: lean, and without the min and max
// macros that break the standard library's.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
