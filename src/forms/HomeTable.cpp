// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's mode items and record rows, built from the table of the school year
// chosen, and what the school-year choice shows in the window.
#include "Home.h"
#include "ui_Home.h"

#include "ActionManager.h"
#include "Announcer.h"
#include "Data.h"
#include "NormalState.h"
#include "NoteColumn.h"
#include "ResultTexts.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RowList.h"
#include "SchoolYears.h"
#include "TextRow.h"
#include "explanation.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace {

// The room the mode page leaves beside its group of modes: the page's and the group's edges.
constexpr int ModePageMargin = 24;

} // namespace

// Record rows

void TFm_Home::CreateTable()
{
    const TFm_Data *data = m_schoolYears.data();
    RecordRows.clear();
    RecordRows.reserve(data->recordCount());
    for (int row = 0; row < data->recordCount(); ++row) {
        RecordRows.push_back(CreateRecord(data->recordName(row)));
        // Each row explains its rule; a screen reader reads it as the row's description.
        const QString rule = QString::fromStdString(eligibility::ruleExplanation(
            {data->recordMin(row), data->recordMax(row)}, data->schoolYear()));
        RecordRows.back().widget->setToolTip(rule);
    }
}

RecordRow TFm_Home::CreateRecord(const QString &title)
{
    auto *panel = new TextRow(ui->Result_Panel);
    ui->Result_Panel->addRow(panel);
    panel->setFixedHeight(RowHeight);
    panel->setLayoutDirection(Qt::RightToLeft);

    // The row keeps its cells from the left whatever its direction: the status in the left
    // half, the title in the right half. Both read right to left, as the row does.
    const TextCell status = panel->addCell();
    status.setText(Result::NoAgeYet);

    const TextCell titleCell = panel->addCell();
    QFont large;
    large.setPointSize(12);
    titleCell.setFont(large);
    titleCell.setText(title);

    // The row stays hidden until SetMode shows it, so only the current mode's rows are laid
    // out and shaped before the first frame.
    panel->hide();
    return {panel, status, titleCell};
}

void TFm_Home::writeVerdict(const RecordRow &row, const eligibility::Verdict &verdict)
{
    row.status.setText(QString::fromStdString(verdict.text));
    // A cell repaints only when its colour changes; most keep theirs from one calculation
    // to the next.
    const QColor colour = qColour(verdict.colour);
    row.status.setColour(colour);
    row.title.setColour(colour);
}

// Modes

void TFm_Home::CreateModes()
{
    const TFm_Data *data = m_schoolYears.data();
    for (int row = 0; row < data->modeCount(); ++row) {
        auto *action = new QAction(m_actionManager);
        m_actionManager->addAction(action);
        m_modeActions << action;
        action->setText(data->modeName(row));
        action->setCheckable(true);
        m_actionManager->setExecuteHandler(action, this, [this, action, row] {
            // The rows that had the focus are hidden: it moves to the first row shown. On the
            // mode tab the focus follows the mode chosen.
            // A date typed and not yet left is taken first, so that the count is of the
            // date the fields show.
            const bool calculated = m_fields->takeTypedDate();
            const bool inRows = ui->Result_Panel->hasFocusedRow();
            const QList<RibbonItem *> modeItems = ui->Modes->items();
            const bool onModeItems = modeItems.contains(QApplication::focusWidget());
            ChangeMode(action);
            if (inRows)
                ui->Result_Panel->enter();
            if (onModeItems && row < modeItems.size())
                modeItems[row]->setFocus(Qt::OtherFocusReason);
            m_news.describeAge();
            m_news.announceMode(calculated);
        });
        auto *item = new RibbonItem(ui->Modes);
        ui->Modes->addItem(item);
        item->setKind(RibbonItem::RadioButton);
        item->setAction(action);
        // Ctrl+1 to Ctrl+9, then Ctrl+0, choose the first ten modes from anywhere in the
        // window.
        if (row < 10) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (row + 1) % 10)));
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        item->setToolTip(action->shortcut().toString(QKeySequence::PortableText));
        // An item added to a shown group must be shown; on a hidden page it shows with its
        // page, and showing it now would size it, shaping its caption for nothing.
        if (ui->Modes->isVisible())
            item->show();
    }
    if (!m_modeActions.isEmpty())
        m_modeActions.first()->setChecked(true);
    // Measured when the page shows: at start it is hidden, and measuring now would shape
    // every mode's name before the first frame.
    if (ui->Mode_Page->isVisible())
        fitModeItems();
    else
        ui->Mode_Page->installEventFilter(this);
}

bool TFm_Home::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Mode_Page && event->type() == QEvent::Show) {
        ui->Mode_Page->removeEventFilter(this);
        fitModeItems();
    }
    return QWidget::eventFilter(watched, event);
}

void TFm_Home::fitModeItems()
{
    // A table file may have more modes than the page holds side by side: then the columns
    // share the page's width equally, and a longer name is elided (a screen reader still
    // hears it whole, and the chosen one stands whole on the first page).
    const QList<RibbonItem *> items = ui->Modes->items();
    const int rows = ui->Modes->rows();
    int natural = 0;
    for (qsizetype first = 0; first < items.size(); first += rows) {
        int column = 0;
        for (qsizetype i = first; i < std::min(items.size(), first + rows); ++i)
            column = std::max(column, items[i]->sizeHint().width());
        natural += column;
    }
    const int columns = int((items.size() + rows - 1) / rows);
    const QLayout *layout = ui->Modes->layout();
    const QMargins margins = layout->contentsMargins();
    const int room = WindowWidth - ModePageMargin - margins.left() - margins.right() -
                     (columns - 1) * std::max(0, layout->spacing());
    if (columns == 0 || natural <= room)
        return;
    for (RibbonItem *item : items)
        item->setMaximumWidth(room / columns);
}

void TFm_Home::describeModes()
{
    // The count comes first and the key on a line below it; a screen reader reads the
    // tooltip as the item's description. Most calculations leave most counts as they were.
    const QList<RibbonItem *> items = ui->Modes->items();
    const std::vector<ModeCount> &counts = m_result.counts();
    for (std::size_t row = 0; row < counts.size() && row < std::size_t(items.size()); ++row) {
        const QString tip = resulttext::modeTooltip(
            counts[row], items[row]->action()->shortcut().toString(QKeySequence::PortableText));
        if (items[row]->toolTip() != tip)
            items[row]->setToolTip(tip);
    }
}

void TFm_Home::ChangeMode(QAction *sender)
{
    for (QAction *action : std::as_const(m_modeActions))
        action->setChecked(false);
    sender->setChecked(true);
    const TFm_Data *data = m_schoolYears.data();
    for (int row = 0; row < data->modeCount(); ++row)
        if (data->modeName(row) == sender->text())
            SetMode(data->modeId(row));
    ui->MainMenu->update();
}

void TFm_Home::SetMode(std::int32_t id)
{
    // The result holds the choice; the window shows it. An id that is no mode's shows no row
    // and leaves the mode's caption and its marked item as they were.
    m_result.chooseMode(id);
    if (m_result.modeRow() >= 0)
        ui->Mode->setText(m_result.modeName());
    for (int row = 0; row < m_modeActions.size(); ++row)
        m_modeActions[row]->setChecked(row == m_result.modeRow());
    // A field's description names the mode: the old name goes, and the next visit to the
    // fields says the new one.
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (!field->lineEdit()->accessibleDescription().isEmpty())
            field->lineEdit()->setAccessibleDescription(QString());
    // The item's caption is the action's with an access-key marker after it, which the item
    // does not draw: the item shows the mode's name, and still follows the action's caption,
    // as the two agree once the marker is left aside.
    ui->Mode_Item->setCaption(ui->Mode->text() + QStringLiteral("(&z)"));

    const std::vector<int> &shown = m_result.shownRecords();
    for (std::size_t row = 0; row < RecordRows.size(); ++row)
        RecordRows[row].widget->setVisible(
            std::binary_search(shown.begin(), shown.end(), int(row)));
    setDesignHeight(RibbonHeight + RowPitch * int(shown.size()));
}

void TFm_Home::setDesignHeight(int height)
{
    // No taller than the work area, where the rows scroll instead; and moved as little as
    // needed to stand in it, the top edge never off it. The window keeps to that rule when
    // its screen or the work area changes.
    m_normalState->setDesignHeight(height);
}

void TFm_Home::showStaleness()
{
    // While another date is being typed, the age names the date it belongs to, and the rows
    // turn grey: they keep their words, which are that date's, not the fields'.
    const bool stale = m_result.isStale();
    const QString age = m_result.ageText();
    ui->Age->setText(stale ? Result::ageOfDate(m_result.birthText(), age) : age);
    const QColor grey = qColour(eligibility::Grey);
    const std::vector<eligibility::Verdict> &verdicts = m_result.calculation()->verdicts;
    const std::size_t rows = std::min(verdicts.size(), RecordRows.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (stale) {
            RecordRows[i].status.setColour(grey);
            RecordRows[i].title.setColour(grey);
        } else {
            writeVerdict(RecordRows[i], verdicts[i]);
        }
    }
    m_news.describeAge();
}

// School years

void TFm_Home::setData(const TFm_Data *data)
{
    m_schoolYears.setBuiltIn(data);
}

void TFm_Home::setSchoolYears(const SchoolYears *years)
{
    if (!m_schoolYears.offer(years))
        return;
    // With a table file (or one refused, whose reason the choice shows) the school-year item
    // is the choice of the school year; without one it stays the design's display.
    m_actionManager->setExecuteHandler(ui->Version, this, &TFm_Home::VersionExecute);
    ui->Version->setShortcut(SchoolYearChoice::Key);
    ui->Version->setShortcutContext(Qt::WindowShortcut);
    addAction(ui->Version);
    ui->Version_Item->setToolTip(SchoolYearChoice::Key.toString(QKeySequence::PortableText));
    m_schoolYears.chooseNewest();
    if (m_shown)
        m_schoolYears.tellRefused();
}

void TFm_Home::chooseSchoolYear(const TableFile *table)
{
    m_schoolYears.choose(table);
}

void TFm_Home::showSchoolYear(int schoolYear, bool untouched)
{
    ui->Version_Item->setCaption(schoolYearCaption(schoolYear) + QStringLiteral("(&9)"));
    // The year field offers the 95 years before the school year. Untouched fields start
    // at its first year, as at start; a typed year outside the new range is corrected, and
    // the correction told.
    ui->Year->setMinimum(int(eligibility::firstBirthYear(schoolYear)));
    ui->Year->setMaximum(int(eligibility::lastBirthYear(schoolYear)));
    if (untouched) {
        ui->Year->setValue(ui->Year->minimum());
        // The new text is selected as the first one was, so that a year typed replaces it.
        ui->Year->lineEdit()->selectAll();
        m_fields->restart();
    }
}

void TFm_Home::showTable(std::int32_t mode, const QString &news, bool recalculate)
{
    rebuildModes(mode);
    // The news first, then what the calculation again for the fields' date gives.
    m_news.tellFirst(news);
    if (recalculate)
        CalculateExecute();
    m_news.announceResult(ReaderNews::Speech::Summary);
}

void TFm_Home::rebuildModes(std::int32_t mode)
{
    const bool inRows = ui->Result_Panel->hasFocusedRow();
    const bool onModeItems = ui->Modes->items().contains(QApplication::focusWidget());
    // The last table's mode items and rows go; their actions leave the action manager and
    // the window's keys as they are deleted.
    qDeleteAll(ui->Modes->items());
    qDeleteAll(m_modeActions);
    m_modeActions.clear();
    for (RecordRow &row : RecordRows)
        delete row.widget;
    RecordRows.clear();
    ui->Result_Panel->forgetLastRow();
    CreateModes();
    CreateTable();
    SetMode(mode);
    if (inRows)
        ui->Result_Panel->enter();
    if (onModeItems)
        if (RibbonItem *marked = ui->Modes->markedItem())
            marked->setFocus(Qt::OtherFocusReason);
}

QMenu *TFm_Home::schoolYearMenu()
{
    // Made at its first opening, so that a start with table files makes no menu.
    return ui->Version->isEnabled() ? m_schoolYears.menu(this, ui->Info_Group->caption())
                                    : m_schoolYears.builtMenu();
}

void TFm_Home::VersionExecute()
{
    QMenu *menu = schoolYearMenu();
    if (!menu)
        return;
    QAction *chosen = nullptr;
    for (QAction *choice : menu->actions())
        if (choice->isChecked())
            chosen = choice;
    // Under the item, at its trailing edge, as a menu of a right-to-left group opens.
    const QPoint below = ui->Version_Item->mapToGlobal(
        QPoint(ui->Version_Item->width() - menu->sizeHint().width(), ui->Version_Item->height()));
    menu->popup(below, chosen);
    if (chosen)
        menu->setActiveAction(chosen);
}

void TFm_Home::tellRefused(const QString &note, const QString &spoken)
{
    // Among the window's notes, below the ribbon, over the rows.
    m_notes->show(m_tablesNote, note);
    m_announcer->announce(spoken);
}
