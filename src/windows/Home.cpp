// SPDX-License-Identifier: GPL-3.0-or-later
#include "Home.h"
#include "ui_Home.h"

#include "Application.h"

#include "ActionManager.h"
#include "Announcer.h"
#include "CellRow.h"
#include "Data.h"
#include "ResultActions.h"
#include "ResultTexts.h"
#include "RowList.h"
#include "SvgIcon.h"
#include "WindowPlacement.h"
#include "WorkArea.h"
#include "explanation.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

namespace {

const QColor WindowColour(200, 222, 247);
const QColor ResultPanelColour(179, 255, 198);

QColor toQColor(eligibility::Rgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

using resulttext::NoAgeYet;
constexpr int HelpBoxTextWidth = 220;
// The fields take ASCII digits only; the Persian layout's number row gives others.
const QString DigitsOnly = QStringLiteral("فقط رقم های 0 تا 9 (صفحه کلید انگلیسی)");

} // namespace

TFm_Home::TFm_Home(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TFm_Home>()),
      m_actionManager(new ActionManager(this)), m_announcer(new Announcer(this))
{
    ui->setupUi(this);
    // The caption band stands in for the window manager's frame: the window it moves must
    // know where it is, and stays in its normal state.
    new WindowPlacement(this);
    m_announcer->setObjectName(QStringLiteral("Announcer"));
    m_actionManager->setObjectName(QStringLiteral("ActionManager"));
    // The form's two school years differ on purpose: the Version action reads "95 - 1396"
    // and its item "96 - 1395". An item follows its action's caption only while the two
    // agree, so the item keeps showing its own, the school year of the reference day.
    for (QAction *action : {ui->Calculate, ui->Age, ui->Version, ui->Mode})
        m_actionManager->addAction(action);
    // The window's icon is the Calculate picture (both from velmora.svg). Sharing the one
    // icon parses the SVG once and lets the window and the button share its renders.
    const QIcon picture = svgIcon(QStringLiteral(":/velmora/velmora.svg"));
    ui->Calculate->setIcon(picture);
    setWindowIcon(picture);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour);
    const QColor grey = toQColor(eligibility::Grey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, grey);
    setPalette(colours);
    setAutoFillBackground(true);
    // The result area's own colour shows only where a style draws panels; here it shows the
    // window's colour through, like the rows inside it.
    QPalette panelColours = ui->Result_Panel->palette();
    panelColours.setColor(QPalette::Window, ResultPanelColour);
    ui->Result_Panel->setPalette(panelColours);
    ui->Result_Panel->setAutoFillBackground(false);
    ui->Result_Layout->setAlignment(Qt::AlignTop);
    setFixedSize(WindowWidth, height());

    // A press on Calculate leaves the focus where it is, so the age is announced; leaving a
    // field moves the focus to a control that reads the age with its own name.
    m_actionManager->setExecuteHandler(ui->Calculate, this, [this] {
        CalculateExecute();
        m_announcer->announce(resultSummary());
    });
    for (SpinField *field : {ui->Year, ui->Month, ui->Day}) {
        connect(field, &SpinField::exited, this, &TFm_Home::CalculateExecute);
        // A refused key beeps; the first of a burst also says which keys go in.
        field->setRefusalHint(DigitsOnly);
        connect(field, &SpinField::refusalHinted, m_announcer, &Announcer::announce);
        // A date typed before any calculation can be printed: printing calculates it first.
        m_startTexts << field->text();
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                [this] { m_resultActions->setPrintable(m_result.has_value() || fieldsEdited()); });
    }
    connect(ui->MainMenu, &RibbonBar::helpButtonClicked, this, &TFm_Home::MainMenuHelpButtonClick);
    connect(ui->MainMenu, &RibbonBar::tabChanged, this, &TFm_Home::MainMenuTabChange);

    // Copying and printing the result, and the result area's menu.
    m_resultActions = new ResultActions(
        this, ui->Result_Panel, m_announcer,
        {[this] { commitFields(); }, [this] { return resultText(); }, [this] { return sheet(); },
         [this] { return m_result ? sheetFileName(*m_result) : QString(); }});
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        m_resultActions->watchField(field->lineEdit());

    // F6 walks between the fields and the rows; a ribbon minimised by its key under a field
    // leaves the focus to the rows, where the keys still do something.
    auto *rowsKey = new QAction(this);
    rowsKey->setObjectName(QStringLiteral("Rows_Key"));
    rowsKey->setShortcut(QKeySequence(Qt::Key_F6));
    rowsKey->setShortcutContext(Qt::WindowShortcut);
    connect(rowsKey, &QAction::triggered, this, &TFm_Home::switchToRows);
    addAction(rowsKey);
    connect(ui->MainMenu, &RibbonBar::focusLeftByKey, ui->Result_Panel,
            [this] { ui->Result_Panel->enter(); });

    describeAge();
    setTabOrder(ui->Year, ui->Month);
    setTabOrder(ui->Month, ui->Day);
    ui->Year->lineEdit()->selectAll();
    ui->Year->setFocus(Qt::TabFocusReason);
}

TFm_Home::~TFm_Home()
{
    // Fields losing the focus while the window's children are torn down must not run the
    // calculation on a half-destroyed window.
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        disconnect(field, nullptr, this, nullptr);
}

void TFm_Home::setVisible(bool visible)
{
    // The first show builds the window and places it in the work area (centred where it fits)
    // before its native window is created, so that it is created where it shows. Resized and
    // moved once created, it would leave ConfigureNotify events for Qt's X11 backend which,
    // handled late, read the position while the window manager is still taking the window
    // into its frame: Qt would then map the window's points (a screen reader's extents, the
    // start of a drag) from the screen's corner.
    if (visible && !std::exchange(m_shown, true)) {
        FormShow();
        if (const QScreen *screen = this->screen())
            move(widgets::placeInWorkArea(screen->availableGeometry(), size()));
    }
    QWidget::setVisible(visible);
}

// Handlers

void TFm_Home::FormShow()
{
    CreateModes();
    CreateTable();
    SetMode(1);
}

void TFm_Home::CalculateExecute()
{
    if (!m_data)
        return;
    m_result = calculate(*m_data, {ui->Year->value(), ui->Month->value(), ui->Day->value()});
    ui->Age->setText(QString::fromStdString(eligibility::ageText(m_result->age)));
    const std::size_t rows = std::min(m_result->verdicts.size(), RecordRows.size());
    for (std::size_t i = 0; i < rows; ++i)
        writeVerdict(RecordRows[i], m_result->verdicts[i]);
    describeModes();
    describeAge();
    m_resultActions->setPrintable(true);
}

void TFm_Home::MainMenuHelpButtonClick()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velmora"),
                    QStringLiteral("Brenhold Tarquil"), QMessageBox::NoButton, this);
    box.setLayoutDirection(Qt::LeftToRight);
    // One OK button, in English whatever language Qt's own texts are in (a standard button
    // takes Qt's text of the moment when the box shows).
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    // Wide enough for a window manager's title bar to show the whole caption beside its
    // buttons; the text alone would make the box narrower than that.
    // Orca 48 reads of an alert its name, its description, and of its labels only those of
    // three words or more: without a description the box would be silent. Orca 43 reads the
    // description too, and before it every label that has no relation: the text, marked as
    // the box's label (its buddy), is read there once, as the description.
    box.setAccessibleDescription(box.text());
    if (auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        text->setMinimumWidth(HelpBoxTextWidth);
        text->setBuddy(&box);
    }
    box.exec();
}

void TFm_Home::MainMenuTabChange()
{
    ui->MainMenu->setMinimized(false);
    ui->MainMenu->update();
}

// The result as a screen reader and the clipboard have it

QString TFm_Home::ageLine() const
{
    return resulttext::ageLine(ui->Age_Group->caption(), m_result ? &*m_result : nullptr);
}

QString TFm_Home::verdictLine() const
{
    const int mode = chosenModeRow();
    if (!m_result || mode < 0 || std::size_t(mode) >= m_counts.size())
        return {};
    return resulttext::verdictLine(ui->Mode->text(), m_counts[std::size_t(mode)]);
}

QString TFm_Home::resultSummary() const
{
    return resulttext::summary(ageLine(), verdictLine());
}

void TFm_Home::describeAge()
{
    // Wherever the focus lands, a screen reader reads the current age and the shown mode's
    // verdict with it.
    const QString line = resultSummary();
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        field->lineEdit()->setAccessibleDescription(line);
    // The window takes the focus when a page change takes it from a field: it reads the age
    // then. Before any age it needs no description beside its title.
    if (m_result)
        setAccessibleDescription(line);
}

QString TFm_Home::resultText() const
{
    std::vector<int> shown;
    for (std::size_t row = 0; row < RecordRows.size(); ++row)
        if (RecordRows[row].panel->isVisibleTo(this))
            shown.push_back(int(row));
    return resulttext::copyText(*m_data, m_result ? &*m_result : nullptr,
                                {ui->Version_Item->text(), ageLine(),
                                 ui->Mode_Page->title() + QStringLiteral(": ") + ui->Mode->text()},
                                shown);
}

void TFm_Home::commitFields()
{
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (field->lineEdit()->hasFocus())
            field->correctText();
    const eligibility::SolarDate shown{ui->Year->value(), ui->Month->value(), ui->Day->value()};
    if (m_result ? m_result->birth != shown : fieldsEdited())
        CalculateExecute();
}

bool TFm_Home::fieldsEdited() const
{
    return QStringList{ui->Year->text(), ui->Month->text(), ui->Day->text()} != m_startTexts;
}

QString TFm_Home::announcement() const
{
    return m_announcer->message();
}

QMenu *TFm_Home::resultMenu() const
{
    return m_resultActions->menu();
}

void TFm_Home::switchToRows()
{
    RowList *rows = ui->Result_Panel;
    if (rows->hasFocusedRow())
        rows->leave();
    else
        rows->enter();
}

std::optional<Sheet> TFm_Home::sheet() const
{
    const int mode = chosenModeRow();
    if (!m_result || mode < 0)
        return std::nullopt;
    return makeSheet(*m_data, *m_result, mode);
}

void TFm_Home::contextMenuEvent(QContextMenuEvent *event)
{
    // The result area handles the mouse itself; a press anywhere else (the ribbon) opens
    // nothing. The keyboard opens the result menu wherever the focus is.
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_resultActions->popUpByKey();
    else
        event->ignore();
}

// Record rows

void TFm_Home::CreateTable()
{
    RecordRows.clear();
    RecordRows.reserve(m_data->recordCount());
    for (int row = 0; row < m_data->recordCount(); ++row) {
        RecordRows.push_back(CreateRecord(m_data->recordName(row)));
        // Each row explains its rule; a screen reader reads it as the row's description.
        const QString rule = QString::fromStdString(
            eligibility::ruleExplanation({m_data->recordMin(row), m_data->recordMax(row)}));
        RecordRows.back().panel->setToolTip(rule);
    }
}

RecordRow TFm_Home::CreateRecord(const QString &title)
{
    auto *panel = new CellRow(ui->Result_Panel);
    ui->Result_Layout->addWidget(panel);
    panel->setFixedHeight(RowHeight);
    panel->setLayoutDirection(Qt::RightToLeft);

    // The row keeps its cells from the left whatever its direction: the status in the left
    // half, the title in the right half. Both read right to left, as the row does.
    const RowCell status = panel->addCell();
    status.setText(NoAgeYet);

    const RowCell titleCell = panel->addCell();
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
    const QColor colour = toQColor(verdict.colour);
    row.status.setColour(colour);
    row.title.setColour(colour);
}

// Modes

void TFm_Home::CreateModes()
{
    for (int row = 0; row < m_data->modeCount(); ++row) {
        auto *action = new QAction(m_actionManager);
        m_actionManager->addAction(action);
        action->setText(m_data->modeName(row));
        action->setCheckable(true);
        m_actionManager->setExecuteHandler(action, this, [this, action] {
            // The rows that had the focus are hidden: it moves to the first row shown.
            const bool inRows = ui->Result_Panel->hasFocusedRow();
            ChangeMode(action);
            if (inRows)
                ui->Result_Panel->enter();
            describeAge();
            const QString verdict = verdictLine();
            m_announcer->announce(ui->Mode_Page->title() + QStringLiteral(": ") +
                                  (verdict.isEmpty() ? ui->Mode->text() : verdict));
        });
        auto *item = new RibbonItem(ui->Modes);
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
    const QList<QAction *> &actions = m_actionManager->actions();
    actions[actions.size() - m_data->modeCount()]->setChecked(true);
}

void TFm_Home::describeModes()
{
    // The count comes first and the key on a line below it; a screen reader reads the
    // tooltip as the item's description. Most calculations leave most counts as they were.
    const QList<RibbonItem *> items = ui->Modes->items();
    m_counts = modeCounts(*m_data, *m_result);
    const std::vector<ModeCount> &counts = m_counts;
    for (std::size_t row = 0; row < counts.size() && row < std::size_t(items.size()); ++row) {
        const QString tip = resulttext::modeTooltip(
            counts[row], items[row]->action()->shortcut().toString(QKeySequence::PortableText));
        if (items[row]->toolTip() != tip)
            items[row]->setToolTip(tip);
    }
}

int TFm_Home::chosenModeRow() const
{
    const QList<RibbonItem *> items = ui->Modes->items();
    for (int row = 0; row < items.size(); ++row)
        if (items[row]->isMarked())
            return row;
    return -1;
}

void TFm_Home::ChangeMode(QAction *sender)
{
    const QList<QAction *> &actions = m_actionManager->actions();
    const int modes = m_data->modeCount();
    for (qsizetype i = actions.size() - modes; i < actions.size(); ++i)
        actions[i]->setChecked(false);
    sender->setChecked(true);
    for (int row = 0; row < modes; ++row)
        if (m_data->modeName(row) == sender->text())
            SetMode(m_data->modeId(row));
    ui->MainMenu->update();
}

void TFm_Home::SetMode(std::int32_t id)
{
    for (int row = 0; row < m_data->modeCount(); ++row)
        if (m_data->modeId(row) == id)
            ui->Mode->setText(m_data->modeName(row));
    // The item's caption is the action's with an access-key marker after it, which the item
    // does not draw: the item shows the mode's name, and still follows the action's caption,
    // as the two agree once the marker is left aside.
    ui->Mode_Item->setCaption(ui->Mode->text() + QStringLiteral("(&z)"));

    int top = RibbonHeight;
    for (int row = 0; row < m_data->recordCount() && row < int(RecordRows.size()); ++row) {
        const bool shown = m_data->recordParent(row) == id;
        RecordRows[row].panel->setVisible(shown);
        if (shown)
            top += RowPitch;
    }
    setDesignHeight(top);
}

void TFm_Home::setDesignHeight(int height)
{
    // No taller than the work area, where the rows scroll instead; and moved up as far as
    // needed for the bottom to stay on the screen, the top edge never off it.
    const QScreen *screen = this->screen();
    if (!screen) {
        setFixedSize(WindowWidth, height);
        return;
    }
    const QRect area = screen->availableGeometry();
    setFixedSize(WindowWidth, std::min(height, area.height()));
    if (m_shown)
        move(widgets::keepInWorkArea(area, geometry()));
}
