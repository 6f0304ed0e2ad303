// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the main window besides what it reads of the focus: the
// result after a calculation, the fields' corrections, a mode's count, the ribbon minimised or
// restored, and the descriptions of the fields and the window. Everything goes through the
// window's announcer once the focus has settled, so that a reader lagging behind fast typing
// still says it, and once: the parts due by then are said together, as two announcements in
// a row leave a reader only the last.

#include <QString>
#include <QStringList>

class Announcer;
class QWidget;
class Result;
class SpinField;

/// The window as its news meets it at the moment it speaks.
class ReaderView
{
public:
    /// The date field whose editor this widget is; none for any other widget.
    virtual const SpinField *fieldOf(const QWidget *widget) const = 0;
    /// Whether a row of the records has the focus.
    virtual bool rowsHaveFocus() const = 0;

protected:
    ~ReaderView() = default;
};

class ReaderNews
{
public:
    /// What a screen reader is told after a calculation, besides the corrections of the
    /// fields since it was last told: the result summary, or the summary only if the focus
    /// has settled in a field (and it says something not heard yet).
    enum class Speech
    {
        Corrections,
        SummaryInField,
        Summary
    };

    /// The news of this window, read from its result, said by its announcer.
    ReaderNews(QWidget &window, const ReaderView &view, Announcer &announcer, const Result &result);

    /// Tells a screen reader once the focus has settled: the most that the calculations of
    /// this event asked for, and what else is due by then.
    void announceResult(Speech speech);
    /// A field's correction, told with the next announcement (and asking for one).
    void tellCorrection(const QString &note);
    /// News told before everything else due, with the next announcement.
    void tellFirst(const QString &news);
    /// What the announcement on its way would say, taken from it (it then says nothing), as
    /// one text: for a caller that says it with its own news.
    QString takeSpeech();
    /// A mode chosen: its count for the date the fields show, after what was still due and,
    /// when that date has just been calculated, its age.
    void announceMode(bool calculated);
    /// The ribbon was minimised or restored: said once the focus has moved, with where it
    /// went.
    void ribbonMinimisedChanged(bool minimised);
    /// A key in the rows would have gone to the fields: while the ribbon is minimised, says
    /// once why it cannot and how to bring the fields back.
    void focusKeptInRows(bool ribbonMinimised);

    /// Gives the field that takes the focus its description: the mode chosen and the keys
    /// that lead on when the focus comes from outside the fields, none when it moves from
    /// field to field.
    void describeField(QWidget *from, QWidget *to);
    /// Makes the result summary the screen-reader description of the window once there is an
    /// age, while the window has the focus (it takes it when a page change takes it from a
    /// field).
    void describeAge();

private:
    void announceNow();
    /// The parts due: the corrections, the result summary if due, the ribbon's news.
    /// `withSummary` tells whether the summary is among them.
    QStringList pendingSpeech(bool *withSummary = nullptr);
    /// The last calculation's age (or that there is none yet), after its group's caption.
    QString ageLine() const;
    /// After a calculation, how many of the shown mode's records accept the child, after the
    /// mode's name; empty before any calculation.
    QString verdictLine() const;
    /// The age line, and the verdict line once there is one.
    QString resultSummary() const;
    /// Where the focus stands, as the ribbon's news says it; empty where it has no name.
    QString focusPlace() const;

    QWidget &m_window;
    const ReaderView &m_view;
    Announcer &m_announcer;
    const Result &m_result;
    QStringList m_corrections;             // corrections not yet told to a screen reader
    Speech m_speech = Speech::Corrections; // what the announcement on its way says
    bool m_announcing = false;             // an announcement is on its way
    bool m_wayTold = false;                // the way to the records was said
    bool m_minimisedTold = false;          // a key in the rows said that the ribbon is minimised
    int m_ribbonNews = 0;                  // the ribbon was minimised (1) or restored (-1)
    QString m_heardAge;                    // the age line a screen reader heard last
    QString m_heardSummary;                // the result summary it heard last, whole
};
