// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-reader objects of the widget layer, by family, each with a factory that makes one
// for a widget of its family, chosen by its type (and none for others). Accessible.cpp installs
// them all, the renewal of objects shown again, and the guard of the accessibility bus.

class QAccessibleInterface;
class QObject;

namespace widgets::accessible {

/// Ribbon items, pages, and the stack that holds the pages (AccessibleRibbon.cpp).
QAccessibleInterface *ribbonFactory(QObject *object);
/// Rows of cells and their lists, the announcer (AccessibleText.cpp).
QAccessibleInterface *textFactory(QObject *object);
/// A spin field's editor, with its value and range (AccessibleSpinField.cpp).
QAccessibleInterface *spinFieldFactory(QObject *object);

/// Gives rows of cells and ribbon pages new screen-reader objects when they are shown again,
/// for the whole application (AccessibilityRenewal.cpp).
void renewWhenShownAgain();

/// Keeps AT-SPI calls that Qt's bridge would misread (missing or wrong arguments, GetAll) from
/// its handler, on the Qt versions whose handler ends the program on them
/// (AccessibilityBusGuard.cpp).
void guardAccessibilityBus();

} // namespace widgets::accessible
