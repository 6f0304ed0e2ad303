// SPDX-License-Identifier: GPL-3.0-or-later
// A spin field's corrections and notes: the text corrected as leaving the field does it, the
// refusal of a typed key with its hint, the text as a note quotes it, and the note below the
// field or in its slot of the window's column of notes. SpinField.cpp holds the rest.
#include "SpinField.h"

#include "FieldText.h"
#include "NoteColumn.h"
#include "TransientLabel.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QToolTip>

namespace {

// What a quoted text shows for a character that shows nothing: Unicode's abbreviation.
const QHash<char32_t, QString> &invisibleNames()
{
    static const QHash<char32_t, QString> names{
        {0x0009, QStringLiteral("TAB")},   {0x000A, QStringLiteral("LF")},
        {0x000D, QStringLiteral("CR")},    {0x00A0, QStringLiteral("NBSP")},
        {0x00AD, QStringLiteral("SHY")},   {0x061C, QStringLiteral("ALM")},
        {0x200B, QStringLiteral("ZWSP")},  {0x200C, QStringLiteral("ZWNJ")},
        {0x200D, QStringLiteral("ZWJ")},   {0x200E, QStringLiteral("LRM")},
        {0x200F, QStringLiteral("RLM")},   {0x202A, QStringLiteral("LRE")},
        {0x202B, QStringLiteral("RLE")},   {0x202C, QStringLiteral("PDF")},
        {0x202D, QStringLiteral("LRO")},   {0x202E, QStringLiteral("RLO")},
        {0x202F, QStringLiteral("NNBSP")}, {0x2060, QStringLiteral("WJ")},
        {0x2066, QStringLiteral("LRI")},   {0x2067, QStringLiteral("RLI")},
        {0x2068, QStringLiteral("FSI")},   {0x2069, QStringLiteral("PDI")},
        {0xFEFF, QStringLiteral("BOM")}};
    return names;
}

} // namespace

void SpinField::refuseKey()
{
    QApplication::beep();
    emit keyRefused();
    const bool newBurst = !m_lastRefusal.isValid() || m_lastRefusal.elapsed() > RefusalBurstGapMs;
    m_lastRefusal.start();
    if (!newBurst || m_refusalHint.isEmpty())
        return;
    // Where the field's notes go, or below the field, where the operator looks; and for a
    // screen reader through the signal: neither a note nor a tooltip is an event a reader
    // presents by itself.
    if (m_notes)
        m_notes->show(m_noteSlot, m_refusalHint, this);
    else
        QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), m_refusalHint,
                           m_editor);
    emit refusalHinted(m_refusalHint);
}

void SpinField::correctText()
{
    const QString typed = m_editor->text();
    const auto reading = widgets::readField(typed.toStdString(), m_minimum, m_maximum);
    if (reading.exact())
        return;
    if (!reading.isNumber()) {
        // Several numbers (a date pasted whole) are offered first; a receiver that takes
        // them sets this field's text, and has it corrected.
        const std::vector<std::string> parts = widgets::splitNumbers(typed.toStdString());
        if (!parts.empty()) {
            QStringList numbers;
            for (const std::string &part : parts)
                numbers << QString::fromStdString(part);
            emit severalNumbers(numbers);
            if (m_editor->text() != typed)
                return;
        }
    }
    const int corrected = reading.isNumber() ? reading.value : m_lastNumber;
    m_editor->setText(QString::number(corrected));
    emit textCorrected(typed, corrected,
                       reading.isNumber() ? Correction::OutOfRange : Correction::NotANumber);
}

QString SpinField::visibleText(const QString &text)
{
    QString shown;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool invisible =
            category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
            (category == QChar::Separator_Space && c != U' ');
        if (!invisible)
            shown += QString::fromUcs4(&c, 1);
        else if (const auto name = invisibleNames().constFind(c); name != invisibleNames().cend())
            shown += u'[' + *name + u']';
        else
            shown += QStringLiteral("[U+%1]").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return shown;
}

void SpinField::setNotePlace(NoteColumn *column, int slot)
{
    m_notes = column;
    m_noteSlot = slot;
    delete m_note;
}

void SpinField::showNote(const QString &note)
{
    if (m_notes) {
        m_notes->show(m_noteSlot, note, this);
        return;
    }
    QWidget *window = this->window();
    if (!m_note || m_note->parentWidget() != window) {
        delete m_note;
        // Drawn as a tooltip is, but it stays while the operator types on.
        m_note = new TransientLabel(window, QToolTip::palette(), 3, NoteShownMs);
        m_note->setObjectName(objectName() + QStringLiteral("_Note"));
    }
    m_note->setText(note);
    m_note->adjustSize();
    placeNote();
    m_note->showForAWhile();
}

QString SpinField::note() const
{
    if (m_notes) {
        const TransientLabel *shared = m_notes->label(m_noteSlot);
        return shared && shared->isVisible() && m_notes->shownBy(m_noteSlot) == this
                   ? shared->text()
                   : QString();
    }
    return m_note && m_note->isVisible() ? m_note->text() : QString();
}

void SpinField::placeNote()
{
    // Under the field, starting at its leading edge, and inside the window.
    QWidget *window = m_note->parentWidget();
    const QRect field(mapTo(window, QPoint(0, 0)), size());
    const int width = std::min(m_note->width(), window->width());
    int x = layoutDirection() == Qt::RightToLeft ? field.right() + 1 - width : field.left();
    x = std::clamp(x, 0, window->width() - width);
    m_note->setGeometry(x, field.bottom() + 2, width, m_note->height());
}
