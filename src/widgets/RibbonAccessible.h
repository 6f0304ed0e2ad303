#pragma once
// Screen-reader support for the ribbon's own widgets.

namespace ribbon {

/// Installs the accessibility factory for ribbon items (once; later calls do nothing).
void installAccessibility();

} // namespace ribbon
