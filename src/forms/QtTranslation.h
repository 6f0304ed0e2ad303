// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the print dialog, its questions, the fields' menus, message boxes' buttons) in
// Persian, from Qt's translation qtbase_fa in its translations folder.

#include <QString>

/// Makes Qt's own texts Persian; once, before the first of them is made, as loading it costs
/// the start nothing then. Without the translation they stay as Qt has them. Returns whether
/// Qt's texts are Persian.
bool installQtTranslation();
/// Installs Qt's translation from this file, if it can be read; returns whether it was.
bool loadQtTranslation(const QString &file);
/// The file that translation is read from.
QString qtTranslationFile();
