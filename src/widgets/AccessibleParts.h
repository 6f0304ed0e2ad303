// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-reader objects of the widget layer, by family, each with a factory that makes one
// for a widget of its family, chosen by its type (and none for others). Accessible.cpp installs
// them all, the renewal of objects shown again, and the guard of the accessibility bus.

#include <QString>

#include <optional>
#include <utility>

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
/// (AccessibilityBusGuard_unix.cpp; Windows has no such bus).
void guardAccessibilityBus();

/// The Text calls that read the run of text around an offset: GetTextBeforeOffset,
/// GetTextAtOffset, GetTextAfterOffset. From here on: the guard's runs of text and the offsets
/// it passes two other Text calls on with (AccessibleTextRuns_unix.cpp; Windows has none).
enum class TextAround
{
    Before,
    At,
    After
};

/// The call of those by its member name on the bus; none for other members.
std::optional<TextAround> textAround(const QString &member);

/// A run of a text as those calls answer it: its text, its first offset, the offset after it.
struct TextRun
{
    QString text;
    int start = 0;
    int end = 0;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};

/// Whether kind is one of the Text interface's boundary kinds (CHAR, WORD_START, WORD_END,
/// SENTENCE_START, SENTENCE_END, LINE_START, LINE_END); the guard refuses calls of others.
bool isTextBoundary(quint32 kind);

/// The run the guard of the accessibility bus answers such a call on an object of that text
/// with, of a boundary kind that isTextBoundary: where the offset is not in the text or at its
/// end, and where Qt's own search would never end. Empty where Qt's bridge answers the call.
std::optional<TextRun> guardedTextRun(TextAround call, const QString &text, int offset,
                                      quint32 kind);

/// The boundary kind whose run Text.GetStringAtOffset of a granularity (CHAR, WORD, SENTENCE,
/// LINE, PARAGRAPH) reads: the run that starts at such a boundary; a paragraph is a line of
/// the one-line texts the program has. None for a granularity the interface does not have.
std::optional<quint32> boundaryOfGranularity(quint32 granularity);

/// The offsets a call of Text.GetRangeExtents from start to end is passed on to Qt's bridge
/// with, on a text of that length: each in the text, an end of -1 (the text's end) kept.
std::pair<int, int> guardedRange(int start, int end, int length);

/// The length a call of EditableText.InsertText of a text of textLength characters is passed on
/// to Qt's bridge with: the text's first length characters, all of it for a length past its
/// end or negative (-1 is the whole text, as GTK reads it).
int guardedInsertLength(int length, int textLength);

} // namespace widgets::accessible
