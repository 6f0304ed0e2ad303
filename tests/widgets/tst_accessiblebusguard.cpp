// SPDX-License-Identifier: GPL-3.0-or-later
// The guard of the accessibility bus and the calls whose numbers Qt's bridge would take too far:
// the Text calls of the run around an offset (which the guard answers itself, with what, and
// that Qt answers the others at all), the ranges of GetRangeExtents and the lengths of
// InsertText it passes on.

#include "AccessibleParts.h"

#include <QAccessible>
#include <QTest>

#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using widgets::accessible::guardedTextRun;
using widgets::accessible::TextAround;
using widgets::accessible::TextRun;

namespace {

// The Text interface's boundary kinds, as their numbers come on the bus.
enum : quint32
{
    Char,
    WordStart,
    WordEnd,
    SentenceStart,
    SentenceEnd,
    LineStart,
    LineEnd,
};

constexpr quint32 Kinds = 7;

/// A text as Qt's own implementation of the run around an offset reads it, which the bridge
/// calls for every text that does not find its runs itself (a spin field's editor among them).
class PlainText : public QAccessibleTextInterface
{
public:
    explicit PlainText(const QString &text) : m_text(text) {}

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *, int *) const override { return {}; }

private:
    QString m_text;
};

/// The boundary Qt's bridge reads a kind as.
QAccessible::TextBoundaryType qtBoundary(quint32 kind)
{
    switch (kind) {
    case WordStart:
    case WordEnd:
        return QAccessible::WordBoundary;
    case SentenceStart:
    case SentenceEnd:
        return QAccessible::SentenceBoundary;
    case LineStart:
    case LineEnd:
        return QAccessible::LineBoundary;
    default:
        return QAccessible::CharBoundary;
    }
}

const char *callName(TextAround call)
{
    return call == TextAround::Before ? "Before" : call == TextAround::At ? "At" : "After";
}

} // namespace

Q_DECLARE_METATYPE(TextAround)

class tst_AccessibleBusGuard : public QObject
{
    Q_OBJECT

private slots:
    void boundaryKinds_data();
    void boundaryKinds();
    void granularities();
    void runsTheGuardFinds_data();
    void runsTheGuardFinds();
    void rangesInTheText_data();
    void rangesInTheText();
    void insertedLengths_data();
    void insertedLengths();
    void qtEndsWhatTheGuardLeavesIt_data();
    void qtEndsWhatTheGuardLeavesIt();
};

void tst_AccessibleBusGuard::boundaryKinds_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<bool>("known");
    for (quint32 kind = 0; kind < Kinds; ++kind)
        QTest::addRow("%u", kind) << kind << true;
    QTest::newRow("7, after LINE_END") << quint32(7) << false;
    QTest::newRow("the largest") << quint32(UINT_MAX) << false;
}

void tst_AccessibleBusGuard::boundaryKinds()
{
    QFETCH(quint32, kind);
    QFETCH(bool, known);
    QCOMPARE(widgets::accessible::isTextBoundary(kind), known);
}

void tst_AccessibleBusGuard::granularities()
{
    // CHAR, WORD, SENTENCE, LINE and PARAGRAPH read the runs that start at their boundaries:
    // CHAR, WORD_START, SENTENCE_START, LINE_START (a paragraph is a line of a one-line text).
    using widgets::accessible::boundaryOfGranularity;
    const QList<std::optional<quint32>> expected{0u, 1u, 3u, 5u, 5u, std::nullopt, std::nullopt};
    QList<std::optional<quint32>> found;
    for (quint32 granularity : {0u, 1u, 2u, 3u, 4u, 5u, UINT_MAX})
        found << boundaryOfGranularity(granularity);
    QCOMPARE(found, expected);
    // At the end of a word the guard answers what Qt's search would never find.
    QVERIFY(widgets::accessible::guardedTextRun(
        widgets::accessible::TextAround::At, QStringLiteral("1300"), 4, *boundaryOfGranularity(1)));
}

void tst_AccessibleBusGuard::runsTheGuardFinds_data()
{
    QTest::addColumn<TextAround>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<bool>("guarded");
    QTest::addColumn<TextRun>("run");
    const QString year = QStringLiteral("1300");
    const TextRun none;
    auto row = [](const char *name, TextAround call, const QString &text, int offset, quint32 kind,
                  const TextRun &run) {
        QTest::newRow(name) << call << text << offset << kind << true << run;
    };
    auto bridged = [&none](const char *name, TextAround call, const QString &text, int offset,
                           quint32 kind) {
        QTest::newRow(name) << call << text << offset << kind << false << none;
    };

    // At the end of the year field: no character, but the word, sentence and line it closes.
    const TextRun wholeYear{year, 0, 4};
    row("at the end, CHAR", TextAround::At, year, 4, Char, {QString(), 4, 4});
    row("at the end, WORD_START", TextAround::At, year, 4, WordStart, wholeYear);
    row("at the end, WORD_END", TextAround::At, year, 4, WordEnd, wholeYear);
    row("at the end, SENTENCE_START", TextAround::At, year, 4, SentenceStart, wholeYear);
    row("at the end, SENTENCE_END", TextAround::At, year, 4, SentenceEnd, wholeYear);
    row("at the end, LINE_START", TextAround::At, year, 4, LineStart, wholeYear);
    row("at the end, LINE_END", TextAround::At, year, 4, LineEnd, wholeYear);
    row("before the end, CHAR", TextAround::Before, year, 4, Char, {QStringLiteral("0"), 3, 4});
    row("before the end, WORD_START", TextAround::Before, year, 4, WordStart, none);
    row("after the end, LINE_END", TextAround::After, year, 4, LineEnd, {QString(), 4, 4});
    // Past the end and before the start: an empty run at the nearest end.
    row("past the end", TextAround::At, year, 5, WordStart, {QString(), 4, 4});
    row("far past the end", TextAround::Before, year, INT_MAX, Char, {QString(), 4, 4});
    row("-1, which Qt reads as the end", TextAround::At, year, -1, SentenceStart, none);
    row("the most negative", TextAround::After, year, INT_MIN, LineStart, none);
    row("empty text", TextAround::At, QString(), 0, WordEnd, none);
    // The _START kinds run from an item's start, the _END kinds from the previous item's end.
    const QString words = QStringLiteral("ab cd");
    row("words, WORD_START", TextAround::At, words, 5, WordStart, {QStringLiteral("cd"), 3, 5});
    row("words, WORD_END", TextAround::At, words, 5, WordEnd, {QStringLiteral(" cd"), 2, 5});
    row("the word before, WORD_START", TextAround::Before, words, 5, WordStart,
        {QStringLiteral("ab "), 0, 3});
    row("the word before, WORD_END", TextAround::Before, words, 5, WordEnd,
        {QStringLiteral("ab"), 0, 2});
    const QString sentences = QStringLiteral("Ab. Cd.");
    row("sentences", TextAround::At, sentences, 7, SentenceEnd, {QStringLiteral("Cd."), 4, 7});
    row("the sentence before", TextAround::Before, sentences, 7, SentenceStart,
        {QStringLiteral("Ab. "), 0, 4});
    const QString lines = QStringLiteral("ab\ncd");
    row("lines, LINE_START", TextAround::At, lines, 5, LineStart, {QStringLiteral("cd"), 3, 5});
    row("lines, LINE_END", TextAround::At, lines, 5, LineEnd, {QStringLiteral("\ncd"), 2, 5});
    row("the line before", TextAround::Before, lines, 5, LineStart, {QStringLiteral("ab\n"), 0, 3});
    row("after a last line feed", TextAround::At, QStringLiteral("ab\n"), 3, LineStart,
        {QString(), 3, 3});
    // Where Qt's search would leave the text at its start: a first position that starts no word.
    row("a space first", TextAround::At, QStringLiteral(" ab"), 0, WordStart,
        {QStringLiteral(" "), 0, 1});
    row("a full stop first", TextAround::At, QStringLiteral(".5"), 0, WordEnd,
        {QStringLiteral(".5"), 0, 2});

    // Inside the text Qt answers, as readers have always heard it.
    bridged("the last character", TextAround::At, year, 3, Char);
    bridged("the last word", TextAround::At, year, 3, WordStart);
    bridged("the start of a word", TextAround::At, year, 0, WordEnd);
    bridged("the start of a sentence", TextAround::At, QStringLiteral(" ab"), 0, SentenceStart);
    bridged("a line at its start", TextAround::At, QStringLiteral(" ab"), 0, LineStart);
    bridged("after the start", TextAround::At, QStringLiteral(" ab"), 1, WordStart);
    bridged("before a character", TextAround::Before, year, 1, Char);
    bridged("after the last character but one", TextAround::After, year, 3, LineEnd);
    bridged("before the start", TextAround::Before, year, 0, WordStart);
}

void tst_AccessibleBusGuard::runsTheGuardFinds()
{
    QFETCH(TextAround, call);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(quint32, kind);
    QFETCH(bool, guarded);
    QFETCH(TextRun, run);
    const std::optional<TextRun> found = guardedTextRun(call, text, offset, kind);
    QCOMPARE(found.has_value(), guarded);
    if (!found)
        return;
    QCOMPARE(found->text, run.text);
    QCOMPARE(found->start, run.start);
    QCOMPARE(found->end, run.end);
}

void tst_AccessibleBusGuard::rangesInTheText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("guardedStart");
    QTest::addColumn<int>("guardedEnd");
    QTest::newRow("in the text") << 1 << 3 << 1 << 3;
    QTest::newRow("the whole text") << 0 << 4 << 0 << 4;
    QTest::newRow("-1, the end") << 2 << -1 << 2 << -1;
    QTest::newRow("the widest") << INT_MIN << INT_MAX << 0 << 4;
    QTest::newRow("past the end") << 5 << 9 << 4 << 4;
    QTest::newRow("before the start") << -9 << -2 << 0 << 0;
}

void tst_AccessibleBusGuard::rangesInTheText()
{
    // GetRangeExtents of a text of 4 characters.
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, guardedStart);
    QFETCH(int, guardedEnd);
    QCOMPARE(widgets::accessible::guardedRange(start, end, 4),
             std::make_pair(guardedStart, guardedEnd));
}

void tst_AccessibleBusGuard::insertedLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("inserted");
    QTest::newRow("part of the text") << 3 << 3;
    QTest::newRow("none of it") << 0 << 0;
    QTest::newRow("all of it") << 5 << 5;
    QTest::newRow("one more") << 6 << 5;
    QTest::newRow("the largest") << INT_MAX << 5;
    QTest::newRow("-1, all of it") << -1 << 5;
    QTest::newRow("the most negative") << INT_MIN << 5;
}

void tst_AccessibleBusGuard::insertedLengths()
{
    // EditableText.InsertText of a text of 5 characters.
    QFETCH(int, length);
    QFETCH(int, inserted);
    QCOMPARE(widgets::accessible::guardedInsertLength(length, 5), inserted);
}

void tst_AccessibleBusGuard::qtEndsWhatTheGuardLeavesIt_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"1300", "1", "", " ab", ".", "ab ", "a, b. Cd", "ab\ncd\n", "\n"})
        QTest::newRow(text) << QString::fromUtf8(text);
    QTest::newRow("Persian digits") << QString::fromUtf8("۱۳۹۰");
    QTest::newRow("a Persian text") << QString::fromUtf8("«سال» را وارد کنید.");
}

void tst_AccessibleBusGuard::qtEndsWhatTheGuardLeavesIt()
{
    // Every call, of every kind, at every offset around the text: the guard's own runs lie in
    // the text, and the calls it leaves to the bridge Qt answers. Qt's search may never end, so
    // a child process makes them, telling each before it starts; it takes milliseconds, and a
    // search that does not end runs until it is ended.
    QFETCH(QString, text);
    const int length = int(text.size());
    QList<int> offsets{INT_MIN, INT_MAX};
    for (int offset = -3; offset <= length + 3; ++offset)
        offsets.append(offset);
    struct Case
    {
        TextAround call;
        int offset;
        quint32 kind;
    };
    QList<Case> bridged;
    for (TextAround call : {TextAround::Before, TextAround::At, TextAround::After})
        for (quint32 kind = 0; kind < Kinds; ++kind)
            for (int offset : offsets) {
                const auto run = guardedTextRun(call, text, offset, kind);
                if (!run) {
                    bridged.append({call, offset, kind});
                    continue;
                }
                QVERIFY2(0 <= run->start && run->start <= run->end && run->end <= length,
                         qPrintable(QStringLiteral("%1 %2 %3: %4 to %5")
                                        .arg(callName(call))
                                        .arg(offset)
                                        .arg(kind)
                                        .arg(run->start)
                                        .arg(run->end)));
                QCOMPARE(run->text, text.mid(run->start, run->end - run->start));
            }

    int tell[2];
    QVERIFY(pipe(tell) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(tell[0]);
        const PlainText plain(text);
        for (const Case &c : bridged) {
            const QByteArray line = QByteArray(callName(c.call)) + ' ' +
                                    QByteArray::number(c.offset) + ' ' +
                                    QByteArray::number(c.kind) + '\n';
            if (write(tell[1], line.constData(), size_t(line.size())) != line.size())
                _exit(2);
            int start = 0;
            int end = 0;
            const QAccessible::TextBoundaryType boundary = qtBoundary(c.kind);
            if (c.call == TextAround::Before)
                plain.textBeforeOffset(c.offset, boundary, &start, &end);
            else if (c.call == TextAround::At)
                plain.textAtOffset(c.offset, boundary, &start, &end);
            else
                plain.textAfterOffset(c.offset, boundary, &start, &end);
        }
        _exit(0);
    }
    close(tell[1]);
    fcntl(tell[0], F_SETFL, O_NONBLOCK);
    QByteArray told;
    int status = 0;
    bool ended = false;
    QDeadlineTimer deadline(30 * 1000);
    while (!ended && !deadline.hasExpired()) {
        char buffer[4096];
        for (ssize_t got; (got = read(tell[0], buffer, sizeof buffer)) > 0;)
            told.append(buffer, got);
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            QTest::qSleep(10);
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    char buffer[4096];
    for (ssize_t got; (got = read(tell[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, got);
    close(tell[0]);
    const QList<QByteArray> started = told.trimmed().split('\n');
    QVERIFY2(ended, qPrintable(QStringLiteral("Qt's search did not end on %1 of %2 calls left "
                                              "to it, the last: %3")
                                   .arg(started.size())
                                   .arg(bridged.size())
                                   .arg(QString::fromLatin1(started.last()))));
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
             qPrintable(QStringLiteral("the calls ended the child process (%1), the last: %2")
                            .arg(status)
                            .arg(QString::fromLatin1(started.last()))));
}

QTEST_APPLESS_MAIN(tst_AccessibleBusGuard)
#include "tst_accessiblebusguard.moc"
