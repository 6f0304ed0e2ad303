// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-reader objects of the widget layer, by family, each with a factory that makes one
// for a widget of its family (and none for others). Accessible.cpp installs them all.

class QAccessibleInterface;
class QObject;
class QString;

namespace widgets::accessible {

/// Ribbon items, pages, and the stack that holds the pages (AccessibleRibbon.cpp).
QAccessibleInterface *ribbonFactory(const QString &className, QObject *object);
/// Rows of cells and their lists, the announcer (AccessibleText.cpp).
QAccessibleInterface *textFactory(const QString &className, QObject *object);
/// A spin field's editor, with its value and range (AccessibleSpinField.cpp).
QAccessibleInterface *spinFieldFactory(const QString &className, QObject *object);

} // namespace widgets::accessible
