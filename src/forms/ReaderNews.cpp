// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReaderNews.h"

#include "Announcer.h"
#include "Result.h"
#include "ResultTexts.h"
#include "RibbonItem.h"
#include "SpinField.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// What a field says besides its name and value as the focus comes to the fields: the keys
// that lead on, after the mode chosen.
const QString FieldKeys = QStringLiteral("شاخه ها با F6، راهنما با F1");
// The ribbon's news after Ctrl+F1 (or its button), then where the focus is.
const QString RibbonMinimised = QStringLiteral("نوار بالا کوچک شد");
const QString RibbonRestored = QStringLiteral("نوار بالا باز شد");
const QString FocusPlace = QStringLiteral("؛ اکنون در %1");
const QString RowsPlace = QStringLiteral("شاخه ها");
const QString FieldPlace = QStringLiteral("خانه %1");
// Said once a run, after the first result spoken: how to reach the records' verdicts.
const QString WayToRecords = QStringLiteral("برای شنیدن شاخه ها F6 را بزنید");
// Said when a key cannot reach the fields because the ribbon is minimised.
const QString MinimisedRibbon = QStringLiteral("نوار بالا کوچک شده است؛ Ctrl+F1 آن را باز می کند");

} // namespace

ReaderNews::ReaderNews(QWidget &window, const ReaderView &view, Announcer &announcer,
                       const Result &result)
    : m_window(window), m_view(view), m_announcer(announcer), m_result(result)
{
}

void ReaderNews::announceResult(Speech speech)
{
    m_speech = std::max(m_speech, speech);
    // Queued on the window, so that a call due after the window is gone is dropped with it.
    if (!std::exchange(m_announcing, true)) {
        const auto announce = [this] { announceNow(); };
        QMetaObject::invokeMethod(&m_window, announce, Qt::QueuedConnection);
    }
}

void ReaderNews::tellCorrection(const QString &note)
{
    m_corrections << note;
    announceResult(Speech::Corrections);
}

void ReaderNews::tellFirst(const QString &news)
{
    m_corrections.prepend(news);
}

QString ReaderNews::takeSpeech()
{
    return pendingSpeech().join(resulttext::ListSeparator);
}

void ReaderNews::announceNow()
{
    m_announcing = false;
    const QStringList parts = pendingSpeech();
    if (!parts.isEmpty())
        m_announcer.announce(parts.join(resulttext::ListSeparator));
}

QStringList ReaderNews::pendingSpeech(bool *withSummary)
{
    const Speech speech = std::exchange(m_speech, Speech::Corrections);
    QStringList parts = std::exchange(m_corrections, {});
    const bool inField = m_view.fieldOf(QApplication::focusWidget()) != nullptr;
    // Leaving the day speaks the result only when it says something not heard yet.
    if (m_result.calculation() &&
        (speech == Speech::Summary ||
         (speech == Speech::SummaryInField && inField && resultSummary() != m_heardSummary))) {
        parts << resultSummary();
        m_heardAge = ageLine();
        m_heardSummary = resultSummary();
        if (!std::exchange(m_wayTold, true))
            parts << WayToRecords;
        if (withSummary)
            *withSummary = true;
    }
    if (const int news = std::exchange(m_ribbonNews, 0)) {
        const QString place = focusPlace();
        parts << (news > 0 ? RibbonMinimised : RibbonRestored) +
                     (place.isEmpty() ? QString() : FocusPlace.arg(place));
    }
    return parts;
}

void ReaderNews::announceMode(bool calculated)
{
    // What was still to be said goes first, in the same announcement.
    bool withSummary = false;
    QStringList parts = pendingSpeech(&withSummary);
    if (calculated && !withSummary)
        parts << ageLine();
    const QString verdict = verdictLine();
    const HeadingLine mode = m_result.heading().mode;
    parts << (verdict.isEmpty() ? mode.text() : HeadingLine{mode.label, verdict}.text());
    if (m_result.calculation()) {
        // The count is heard with the age when the age is the one heard last.
        if (calculated)
            m_heardAge = ageLine();
        if (m_heardAge == ageLine())
            m_heardSummary = resultSummary();
    }
    m_announcer.announce(parts.join(resulttext::ListSeparator));
}

void ReaderNews::ribbonMinimisedChanged(bool minimised)
{
    m_minimisedTold = m_minimisedTold && minimised;
    m_ribbonNews = minimised ? 1 : -1;
    announceResult(Speech::Corrections);
}

void ReaderNews::focusKeptInRows(bool ribbonMinimised)
{
    if (ribbonMinimised && !std::exchange(m_minimisedTold, true))
        m_announcer.announce(MinimisedRibbon);
}

void ReaderNews::describeField(QWidget *from, QWidget *to)
{
    if (!m_view.fieldOf(to))
        return;
    // Set before the reader hears of the focus, which comes after the focus has moved.
    const QString description = m_view.fieldOf(from) ? QString()
                                                     : m_result.heading().mode.text() +
                                                           resulttext::ListSeparator + FieldKeys;
    if (to->accessibleDescription() != description)
        to->setAccessibleDescription(description);
}

void ReaderNews::describeAge()
{
    // The window takes the focus when a page change takes it from a field: it reads the age
    // then. Before any age it needs no description beside its title. It is described only
    // while it has the focus itself (and as it takes it): a reader that presents description
    // changes of the focus's ancestors (Orca 48) would otherwise speak every age again, and
    // while a date is typed, ages that are not the fields'.
    if (m_result.calculation() && QApplication::focusWidget() == &m_window)
        m_window.setAccessibleDescription(resultSummary());
    // Otherwise an age described before goes, so that the window, read as it is activated
    // again (after a dialog), says no age of another date.
    else if (!m_window.accessibleDescription().isEmpty())
        m_window.setAccessibleDescription(QString());
}

QString ReaderNews::ageLine() const
{
    return m_result.heading().age.text();
}

QString ReaderNews::verdictLine() const
{
    const std::optional<ModeCount> count = m_result.chosenCount();
    return count ? resulttext::verdictLine(m_result.modeName(), *count) : QString();
}

QString ReaderNews::resultSummary() const
{
    return resulttext::summary(ageLine(), verdictLine());
}

QString ReaderNews::focusPlace() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (m_view.rowsHaveFocus())
        return RowsPlace;
    if (const SpinField *field = m_view.fieldOf(focus))
        return FieldPlace.arg(field->accessibleName());
    if (auto *item = qobject_cast<const RibbonItem *>(focus))
        return item->text();
    return {};
}
