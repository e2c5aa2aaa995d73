#pragma once

// xcb's XKB header names a structure field "explicit", which is a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
