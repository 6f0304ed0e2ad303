// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldsState.h"

#include "Result.h"

#include <QLineEdit>

namespace {

// A typed text is quoted in a note at most this long.
constexpr int QuotedTextLength = 12;

} // namespace

// Judges the fields against two references: the texts they started with, which tell whether
// anything was edited, and the birth date of the last calculation, which tells whether the result
// is still theirs. takeTypedDate settles the field being edited first, then either has the view
// calculate or brings the stale mark up to date through markResult. The start texts are read
// through m_fields, so that member must stay declared before m_startTexts.
FieldsState::FieldsState(FieldsView &view, Result &result, const std::array<SpinField *, 3> &fields)
    : m_view(view), m_result(result), m_fields(fields), m_startTexts(texts())
{
}

QStringList FieldsState::texts() const
{
    return {m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text()};
}

void FieldsState::restart()
{
    m_startTexts = texts();
}

bool FieldsState::edited() const
{
    return texts() != m_startTexts;
}

bool FieldsState::showResult() const
{
    if (!m_result.calculation())
        return false;
    // One field without a number in its range is enough for false, before any values are compared.
    for (const SpinField *field : m_fields)
        if (!field->holdsNumberInRange())
            return false;
    return m_result.calculation()->birth ==
           eligibility::SolarDate{m_fields[0]->value(), m_fields[1]->value(), m_fields[2]->value()};
}

void FieldsState::markResult()
{
    // The mark is already right when stale is the opposite of showResult; past this test it is
    // wrong, so flipping it corrects it and the view is told only of real changes.
    if (!m_result.calculation() || m_result.isStale() == !showResult())
        return;
    m_result.setStale(!m_result.isStale());
    m_view.showStaleness();
}

bool FieldsState::takeTypedDate()
{
    // Must come before the values are read below, so that they are those of the corrected text.
    for (SpinField *field : m_fields)
        if (field->lineEdit()->hasFocus())
            field->correctText();
    const eligibility::SolarDate shown{m_fields[0]->value(), m_fields[1]->value(),
                                       m_fields[2]->value()};
    // Before the first calculation there is no date to compare with, so a changed text decides
    // instead.
    if (m_result.calculation() ? m_result.calculation()->birth != shown : edited()) {
        m_view.calculate();
        return true;
    }
    markResult();
    return false;
}

void FieldsState::fillDate(const QStringList &numbers)
{
    if (numbers.size() != qsizetype(m_fields.size()))
        return;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setText(numbers[qsizetype(i)]);
        m_fields[i]->correctText();
    }
}

QString FieldsState::correctionNote(const SpinField &field, const QString &typed, int value,
                                    SpinField::Correction why)
{
    const QString name = field.accessibleName();
    if (why == SpinField::Correction::OutOfRange)
        return QStringLiteral("%1: %2 بیرون از بازه %3 تا %4 است؛ %5 گذاشته شد")
            .arg(name, typed.trimmed().left(QuotedTextLength))
            .arg(field.minimum())
            .arg(field.maximum())
            .arg(value);
    if (typed.trimmed().isEmpty())
        return QStringLiteral("%1 خالی بود؛ %2 ماند").arg(name).arg(value);
    QString shown = typed.trimmed();
    // Exactly 12 characters stay whole; 15 become the first 12 and the ellipsis.
    if (shown.size() > QuotedTextLength)
        shown = shown.left(QuotedTextLength) + QStringLiteral("…");
    return QStringLiteral("%1: «%2» عدد نیست؛ %3 ماند")
        .arg(name, SpinField::visibleText(shown))
        .arg(value);
}
