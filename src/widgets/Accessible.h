// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen-reader support for our widget layer. The objects a screen reader meets for each
// family of widgets are in AccessibleRibbon.cpp, AccessibleText.cpp and AccessibleSpinField.cpp;
// renewing them, which needs Qt's private accessibility cache, in AccessibilityRenewal.cpp; the
// guard that keeps misread AT-SPI calls from Qt's bridge in AccessibilityBusGuard.cpp.

class QWidget;

namespace widgets {

/// Installs the accessibility factory for the layer's widgets and the guard of the
/// accessibility bus (once; later calls do nothing).
/// Each of those widgets calls it when it is built.
void installAccessibility();

/// Gives the widget and everything in it new screen-reader objects, and says so. A widget
/// calls it when it is shown again (AccessibilityRenewal.cpp): Qt reports only the widget's
/// "showing" state, so a reader that kept the states of its parts from while it was hidden would go
/// on taking them for invisible.
void renewAccessibility(QWidget *widget);

/// Whether renewAccessibility also stops Qt's cache from watching the renewed widgets. It
/// does with the Qt versions its private line was verified with; with any other, each
/// renewal leaves the cache one more watcher per part (src/widgets/CMakeLists.txt).
bool renewalUnwatchesWidgets();

} // namespace widgets
