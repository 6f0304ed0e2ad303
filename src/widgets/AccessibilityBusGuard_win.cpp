// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' screen readers meet Qt through UI Automation, which has no accessibility bus to
// guard (AccessibilityBusGuard_unix.cpp guards AT-SPI's).
#include "AccessibleParts.h"

namespace widgets::accessible {

void guardAccessibilityBus() {}

} // namespace widgets::accessible
