// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of text that the guard of the accessibility bus (AccessibilityBusGuard_unix.cpp)
// answers Text calls with where Qt's bridge would hang, found by the Text interface's own rules
// (the boundaries of characters, words, sentences and lines); the calls of those runs by their
// names, and the offsets and length it passes two other Text calls on with. AccessibleParts.h
// declares them for the guard and its test.
//
// GetTextAtOffset of a word or sentence reaches Qt's QAccessibleTextInterface::textAtOffset,
// which walks back from the offset to the item's start, and from there forward with
// QTextBoundaryFinder::toNextBoundary until that returns the text's length. At the end of the
// text (or at -1, which Qt reads as the end) the finder returns -1, and goes on returning it:
// the program hangs. So it does at the start of a text whose first position starts no item
// (" ab", "."), where the walk back ends at -1.

#include "AccessibleParts.h"

#include <QList>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

namespace {

// The Text interface's boundary kinds, by their numbers on the bus.
enum Boundary : quint32
{
    CharBoundary,
    WordStart,
    WordEnd,
    SentenceStart,
    SentenceEnd,
    LineStart,
    LineEnd,
    BoundaryKinds
};

bool endsItems(quint32 kind)
{
    return kind == WordEnd || kind == SentenceEnd || kind == LineEnd;
}

QTextBoundaryFinder::BoundaryType finderType(quint32 kind)
{
    if (kind == WordStart || kind == WordEnd)
        return QTextBoundaryFinder::Word;
    if (kind == SentenceStart || kind == SentenceEnd)
        return QTextBoundaryFinder::Sentence;
    return QTextBoundaryFinder::Grapheme;
}

// The offsets, in order, where the text's items of that kind begin (CHAR and the _START kinds)
// or end (the _END kinds): each character's, word's, sentence's start or end; a line starts
// at 0 and after each line feed, and ends at each line feed and at the text's end. Each step
// of the finder moves forward, and the last returns -1.
QList<int> itemEdges(const QString &text, quint32 kind)
{
    QList<int> edges;
    const int length = int(text.size());
    if (kind == LineStart || kind == LineEnd) {
        if (kind == LineStart)
            edges.append(0);
        for (int i = 0; i < length; ++i)
            if (text.at(i) == QChar::LineFeed)
                edges.append(kind == LineStart ? i + 1 : i);
        if (kind == LineEnd)
            edges.append(length);
        return edges;
    }
    const QTextBoundaryFinder::BoundaryReasons wanted =
        kind == CharBoundary ? QTextBoundaryFinder::BoundaryReasons()
        : endsItems(kind)    ? QTextBoundaryFinder::EndOfItem
                             : QTextBoundaryFinder::StartOfItem;
    QTextBoundaryFinder finder(finderType(kind), text);
    for (int position = 0; position >= 0; position = int(finder.toNextBoundary()))
        if (!wanted || (finder.boundaryReasons() & wanted))
            edges.append(position);
    return edges;
}

// The run around offset (0 to the text's length) by the Text interface's rules, from the
// edges of its items: the run at the offset goes from the last edge at or before it (before
// it, for the _END kinds) to the next edge after it (at or after it), or to the text's start
// and end where there is none; the run before it ends where that one starts, the run after it
// starts where that one ends. At the end of the text there is no character, but the last line
// and the last word and sentence are there.
widgets::accessible::TextRun runAround(widgets::accessible::TextAround call, const QString &text,
                                       int offset, quint32 kind)
{
    using widgets::accessible::TextAround;
    const QList<int> edges = itemEdges(text, kind);
    const int length = int(text.size());
    const bool ends = endsItems(kind);
    auto lastBefore = [&](int position, bool orAt) {
        int found = 0;
        for (int edge : edges)
            if (edge < position || (orAt && edge == position))
                found = edge;
        return found;
    };
    auto firstAfter = [&](int position, bool orAt) {
        for (int edge : edges)
            if (edge > position || (orAt && edge == position))
                return edge;
        return length;
    };
    int start = lastBefore(offset, !ends);
    int end = firstAfter(offset, ends);
    if (call == TextAround::Before) {
        end = start;
        start = lastBefore(end, false);
    } else if (call == TextAround::After) {
        start = end;
        end = firstAfter(start, false);
    }
    return {text.mid(start, end - start), start, end};
}

// Whether Qt's textAtOffset would walk back from offset out of the text, and then forward for
// ever: it stops going back at a position where an item starts or ends, or at the text's first
// position when it reaches it by a step back, but at none when it starts there.
bool qtWalksOutOfText(const QString &text, int offset, quint32 kind)
{
    if (offset != 0 || finderType(kind) == QTextBoundaryFinder::Grapheme)
        return false;
    const QTextBoundaryFinder finder(finderType(kind), text);
    return !(finder.boundaryReasons() &
             (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
}

} // namespace

namespace widgets::accessible {

std::optional<TextAround> textAround(const QString &member)
{
    if (member == QLatin1String("GetTextBeforeOffset"))
        return TextAround::Before;
    if (member == QLatin1String("GetTextAtOffset"))
        return TextAround::At;
    if (member == QLatin1String("GetTextAfterOffset"))
        return TextAround::After;
    return std::nullopt;
}

bool isTextBoundary(quint32 kind)
{
    return kind < BoundaryKinds;
}

std::optional<TextRun> guardedTextRun(TextAround call, const QString &text, int offset,
                                      quint32 kind)
{
    const int length = int(text.size());
    // Outside the text there is no run: an empty one at the nearest end.
    if (offset < 0)
        return TextRun{};
    if (offset > length)
        return TextRun{QString(), length, length};
    if (offset == length || (call == TextAround::At && qtWalksOutOfText(text, offset, kind)))
        return runAround(call, text, offset, kind);
    return std::nullopt;
}

std::optional<quint32> boundaryOfGranularity(quint32 granularity)
{
    static constexpr quint32 Boundaries[] = {CharBoundary, WordStart, SentenceStart, LineStart,
                                             LineStart};
    if (granularity >= std::size(Boundaries))
        return std::nullopt;
    return Boundaries[granularity];
}

std::pair<int, int> guardedRange(int start, int end, int length)
{
    return {std::clamp(start, 0, length), end == -1 ? end : std::clamp(end, 0, length)};
}

int guardedInsertLength(int length, int textLength)
{
    return length < 0 || length > textLength ? textLength : length;
}

} // namespace widgets::accessible
