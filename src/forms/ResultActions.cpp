// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultActions.h"

#include "Announcer.h"
#include "NoteColumn.h"
#include "Printing.h"
#include "QtTranslation.h"
#include "Result.h"
#include "ResultTexts.h"
#include "Sheet.h"
#include "SheetPainter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

const QString NothingToPrint = QStringLiteral("هنوز محاسبه ای انجام نشده است");
const QString Copied = QStringLiteral("نتیجه کپی شد");
const QString Printed = QStringLiteral("برگه چاپ شد");
// Long enough to read the confirmation, short enough to need no closing.
constexpr int ConfirmationMilliseconds = 3000;
// How long the print dialog waits after a correction is announced: time for a screen reader
// to take the announcement from its queue before the dialog floods it with events.
constexpr int PrintAfterCorrectionMs = 500;

/// A reason in the system's words, most often English, set apart from the Persian sentence
/// around it (first strong isolate … pop directional isolate): it keeps its own direction, so
/// "Access denied." keeps its full stop at its end and does not take the sentence's order.
QString isolated(const QString &reason)
{
    return QChar(0x2068) + reason + QChar(0x2069);
}

/// Says that the sheet was printed, and then where: the file's name and its folder, or the
/// printer. The news comes first, for a screen reader.
QString printedText(const PrintOutcome &outcome)
{
    if (outcome.toFile) {
        const QFileInfo file(outcome.target);
        return Printed + QStringLiteral(": «%1» در پوشه «%2»")
                             .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    }
    if (outcome.target.isEmpty())
        return Printed;
    return Printed + QStringLiteral(": چاپگر «%1»").arg(outcome.target);
}

} // namespace

ResultActions::ResultActions(QWidget *window, ResultView &view, const Result &result,
                             QWidget *resultArea, Announcer *announcer, NoteColumn *notes)
    : QObject(window), m_window(window), m_view(view), m_result(result), m_area(resultArea),
      m_announcer(announcer), m_copy(new QAction(QStringLiteral("کپی نتیجه"), window)),
      m_print(new QAction(QStringLiteral("چاپ…"), window)), m_notes(notes),
      m_confirmation(notes->addSlot({QStringLiteral("Result_Confirmation"), window->palette(), 4,
                                     ConfirmationMilliseconds, nullptr, Qt::RightToLeft}))
{
    // Ctrl+Shift+C first: it is the key the menu shows.
    m_copy->setObjectName(QStringLiteral("Copy_Result"));
    m_copy->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(QKeySequence::Copy)});
    m_copy->setShortcutContext(Qt::WindowShortcut);
    connect(m_copy, &QAction::triggered, this, &ResultActions::copy);
    window->addAction(m_copy);

    m_print->setObjectName(QStringLiteral("Print_Result"));
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_print->setShortcutContext(Qt::WindowShortcut);
    m_print->setEnabled(false);
    connect(m_print, &QAction::triggered, this, &ResultActions::print);
    window->addAction(m_print);
    // A disabled action ignores its key: while there is nothing to print, the key says why.
    m_printKey =
        new QShortcut(m_print->shortcut(), window, this, &ResultActions::print, Qt::WindowShortcut);
    m_printKey->setObjectName(QStringLiteral("Print_Key"));
    connect(&m_result, &Result::changed, this, &ResultActions::updatePrintable);

    // The result area has a menu of its own (menu()). The Menu key reaches it as a keyboard
    // context-menu event (the window's, or a field's: watchField), Shift+F10 as a key.
    m_area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_area, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { popUp(m_area->mapToGlobal(position)); });
    // The Menu key on a row reaches the area as a keyboard context-menu event.
    m_area->installEventFilter(this);
    auto *menuKey = new QAction(window);
    menuKey->setObjectName(QStringLiteral("Result_Menu_Key"));
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    connect(menuKey, &QAction::triggered, this, &ResultActions::popUpByKey);
    window->addAction(menuKey);
}

void ResultActions::updatePrintable()
{
    const bool printable = m_result.calculation() || m_view.fieldsEdited();
    m_print->setEnabled(printable);
    m_printKey->setEnabled(!printable);
}

void ResultActions::watchField(QLineEdit *field)
{
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &ResultActions::updatePrintable);
}

void ResultActions::copy()
{
    // Before any calculation, with the fields as they were, there is nothing to copy either.
    if (!m_print->isEnabled()) {
        tellNothingYet();
        return;
    }
    const QString corrections = m_view.takeFields();
    auto *copied = new QMimeData;
    copied->setText(m_view.resultText());
    copied->setHtml(m_view.resultHtml());
    QGuiApplication::clipboard()->setMimeData(copied);
    confirm(Copied, corrections);
}

void ResultActions::print()
{
    if (!m_print->isEnabled()) {
        tellNothingYet();
        return;
    }
    if (m_printPending)
        return;
    const QString corrections = m_view.takeFields();
    if (corrections.isEmpty()) {
        printSheet();
        return;
    }
    // The correction goes out alone, and the dialog follows once the event loop has sent it.
    m_announcer->announce(corrections);
    m_printPending = true;
    QTimer::singleShot(PrintAfterCorrectionMs, this, &ResultActions::printSoon);
}

void ResultActions::printSoon()
{
    m_printPending = false;
    // The fields may have changed meanwhile; they are taken again, silently if nothing new.
    const QString corrections = m_view.takeFields();
    if (!corrections.isEmpty())
        m_announcer->announce(corrections);
    printSheet();
}

void ResultActions::tellNothingYet()
{
    // Said where a sighted operator looks, and to a screen reader.
    QToolTip::showText(m_area->mapToGlobal(QPoint(m_area->width() / 2, 0)), NothingToPrint,
                       m_window);
    m_announcer->announce(NothingToPrint);
}

void ResultActions::printSheet()
{
    const std::optional<Sheet> content = makeSheet(m_result);
    if (!content)
        return;
    installQtTranslation();
    PrintOutcome outcome;
    try {
        outcome = printThroughDialog(*content);
    } catch (const PrintModuleMissing &missing) {
        // The loader names the file as Qt does, with "/": both in the system's separators.
        const QString file = QDir::toNativeSeparators(missing.file);
        QString technical = missing.technical;
        technical.replace(missing.file, file);
        tellFailure(QStringLiteral("برگه چاپ نشد: بخش چاپ برنامه پیدا نشد. برای چاپ، برنامه را "
                                   "دوباره نصب کنید تا این پرونده برگردد:\n%1\n\n%2")
                        .arg(file, isolated(technical)));
        return;
    }
    switch (outcome.status) {
    case PrintOutcome::Printed:
        confirm(printedText(outcome));
        break;
    case PrintOutcome::Failed: {
        QString text =
            QStringLiteral("برگه چاپ نشد: نوشتن در «%1» ممکن نبود.")
                .arg(outcome.toFile ? QDir::toNativeSeparators(outcome.target) : outcome.target);
        if (!outcome.technical.isEmpty())
            text += QStringLiteral("\n\n") + isolated(outcome.technical);
        tellFailure(text);
        break;
    }
    case PrintOutcome::Cancelled:
        break;
    }
}

PrintOutcome ResultActions::printThroughDialog(const Sheet &sheet)
{
    const Calculation *calculation = m_result.calculation();
    return m_printModule.print(
        m_window,
        {QStringLiteral("Velmora"), sheetPage(),
         calculation ? sheetFileName(*calculation) : QString()},
        [&sheet](QPagedPaintDevice &printer) { return paintSheet(sheet, printer); });
}

void ResultActions::confirm(const QString &text, const QString &spoken)
{
    m_announcer->announce(spoken.isEmpty() ? text : spoken + resulttext::ListSeparator + text);
    // On one line where it fits the result area, else wrapped to its width (a long folder
    // breaks after its separators); shown over the window's next activation too (its own,
    // after the print dialog).
    m_notes->show(m_confirmation, text);
}

void ResultActions::tellFailure(const QString &text)
{
    installQtTranslation();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), text, QMessageBox::Ok,
                    m_window);
    box.setObjectName(QStringLiteral("Print_Failure"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

QMenu *ResultActions::menu()
{
    // Made when first asked for, as no frame before shows it; then kept.
    if (!m_menu) {
        m_menu = new QMenu(m_window);
        m_menu->setObjectName(QStringLiteral("Result_Menu"));
        m_menu->setLayoutDirection(Qt::RightToLeft);
        m_menu->setFont(m_window->font());
        m_menu->addAction(m_copy);
        m_menu->addAction(m_print);
    }
    return m_menu;
}

void ResultActions::popUp(const QPoint &globalPosition)
{
    // Where the platform sends Shift+F10 as a context-menu event as well as a key, the
    // second one finds the menu open.
    if (!menu()->isVisible())
        m_menu->popup(globalPosition);
}

void ResultActions::popUpByKey()
{
    // At the result area's leading (right) edge, opening towards the left.
    const bool opening = !menu()->isVisible();
    popUp(m_area->mapToGlobal(QPoint(m_area->width() - m_menu->sizeHint().width(), 0)));
    // Opened by a key, the menu starts on its first item that can be chosen, so that Return
    // does what the reader said.
    if (opening)
        for (QAction *action : m_menu->actions())
            if (action->isEnabled() && !action->isSeparator()) {
                m_menu->setActiveAction(action);
                break;
            }
}

bool ResultActions::eventFilter(QObject *watched, QEvent *event)
{
    // On the rows the Menu key opens the menu as Shift+F10 does, on its first item.
    if (watched == m_area) {
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            popUpByKey();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // In a field the Menu key opens the result menu; the mouse opens the field's own, in
    // Persian and right to left.
    if (event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            popUpByKey();
            return true;
        }
        if (installQtTranslation()) {
            QMenu *menu = static_cast<QLineEdit *>(watched)->createStandardContextMenu();
            menu->setObjectName(QStringLiteral("Field_Menu"));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->setLayoutDirection(Qt::RightToLeft);
            menu->popup(menuEvent->globalPos());
            return true;
        }
    }
    // A field claims Ctrl+C only for its selected text; otherwise the window copies the result.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy) &&
        !static_cast<QLineEdit *>(watched)->hasSelectedText()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
