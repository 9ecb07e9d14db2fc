#pragma once
// GDI+ as this program includes it: its headers use min and max unqualified, which
// NOMINMAX takes away from windows.h.

#include <windows.h>
// WIN32_LEAN_AND_MEAN leaves out the COM property types GDI+ uses.
#include <objidl.h>

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus

#include <gdiplus.h>
