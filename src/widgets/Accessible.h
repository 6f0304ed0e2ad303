#pragma once
// Screen-reader support for our widget layer: ribbon items, record cells and item lists.

namespace widgets {

/// Installs the accessibility factory for the layer's widgets (once; later calls do nothing).
/// Each of those widgets calls it when it is built.
void installAccessibility();

} // namespace widgets
