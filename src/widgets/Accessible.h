// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen-reader support for our widget layer. The objects a screen reader meets for each
// family of widgets are in AccessibleRibbon.cpp, AccessibleText.cpp and AccessibleSpinField.cpp;
// renewing them, which needs Qt's private accessibility cache, in AccessibilityRenewal.cpp; the
// guard that keeps misread AT-SPI calls from Qt's bridge in AccessibilityBusGuard_unix.cpp.

namespace widgets {

/// Installs what a screen reader meets the layer's widgets through: their accessibility
/// factory, the renewal of their objects when rows and ribbon pages are shown again, and the
/// guard of the accessibility bus. Once: later calls do nothing. Call it after the
/// QApplication is made, before the widgets are read: the QApplication installs Qt's own
/// factory, and a factory installed before it would not be asked first for the Qt widgets the
/// layer presents in its own way (a spin field's editor, the ribbon's stack of pages).
void installAccessibility();

/// Whether renewing a widget's accessible objects (AccessibilityRenewal.cpp) also stops Qt's
/// cache from watching the renewed widgets. It does with the Qt versions its private line was
/// verified with; with any other, each renewal leaves the cache one more watcher per part
/// (src/widgets/CMakeLists.txt).
bool renewalUnwatchesWidgets();

} // namespace widgets
