// SPDX-License-Identifier: GPL-3.0-or-later
#include "Home.h"
#include "ui_Home.h"

#include "ActionManager.h"
#include "Announcer.h"
#include "Data.h"
#include "NormalState.h"
#include "NoteColumn.h"
#include "ResultActions.h"
#include "ResultTexts.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RowList.h"
#include "SchoolYears.h"
#include "SvgIcon.h"
#include "SystemMenu.h"
#include "TextRow.h"
#include "WorkArea.h"
#include "explanation.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

const QColor WindowColour(200, 222, 247);
const QColor ResultPanelColour(179, 255, 198);

constexpr int HelpBoxTextWidth = 220;
// The fields take digits (Persian ones too, written as 0–9) and refuse other keys.
const QString DigitsOnly = QStringLiteral("فقط رقم پذیرفته می شود");
// The keys, as the help box lists them beneath its text.
const QString HelpKeys = QStringLiteral("کلیدها:\n"
                                        "خانه های سال، ماه و روز: Tab و Shift+Tab\n"
                                        "یکی بیشتر یا کمتر: بالا و پایین\n"
                                        "محاسبه: Enter، یا رفتن از خانه\n"
                                        "رفتن به شاخه ها و بازگشت: F6\n"
                                        "در شاخه ها: بالا، پایین، Home و End؛ بازگشت: Esc\n"
                                        "مقطع ها: Ctrl+1 تا Ctrl+0\n"
                                        "زبانه ها: Ctrl+PageUp و Ctrl+PageDown\n"
                                        "کپی نتیجه: Ctrl+Shift+C\n"
                                        "چاپ برگه: Ctrl+P\n"
                                        "منوی نتیجه: Shift+F10 یا کلید منو\n"
                                        "کوچک یا بزرگ کردن نوار بالا: Ctrl+F1");
// The school-year choice's key, which the help box lists while there is a choice.
const QString SchoolYearKeyHelp = QStringLiteral("\nانتخاب سال تحصیلی: Ctrl+Shift+Y");
// The room the mode page leaves beside its group of modes: the page's and the group's edges.
constexpr int ModePageMargin = 24;
// How long the note of the refused table files stays.
constexpr int TablesNoteMs = 15000;
// A typed text is quoted in a note at most this long.
constexpr int QuotedTextLength = 12;
// The widest age and birth date the fields can give (95 years, two-digit months and days; a
// date's digits are always 4, 2 and 2), for the room the age item keeps.
constexpr std::int64_t WidestAge = 95 * 372 + 11 * 31 + 30;
const eligibility::SolarDate WidestDate{1394, 12, 31};

/// What a field holds after leaving it changed its text, and why.
QString correctionNote(const SpinField &field, const QString &typed, int value,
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
    if (shown.size() > QuotedTextLength)
        shown = shown.left(QuotedTextLength) + QStringLiteral("…");
    return QStringLiteral("%1: «%2» عدد نیست؛ %3 ماند")
        .arg(name, SpinField::visibleText(shown))
        .arg(value);
}

/// A date pasted whole into one field goes to the three, as if each part had been typed
/// there and the field left; other counts of numbers are no date.
void fillDate(const std::array<SpinField *, 3> &fields, const QStringList &numbers)
{
    if (numbers.size() != qsizetype(fields.size()))
        return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->setText(numbers[qsizetype(i)]);
        fields[i]->correctText();
    }
}

} // namespace

TFm_Home::TFm_Home(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | widgets::systemMenuFlags()),
      ui(std::make_unique<Ui::TFm_Home>()), m_actionManager(new ActionManager(this)),
      m_announcer(new Announcer(this)), m_news(*this, *this, *m_announcer, m_result),
      m_schoolYears(*this, m_result)
{
    ui->setupUi(this);
    // The notes stand in one column below the ribbon, over the first rows, at the edge of
    // the fields' group, where they cover no field, no age and no other note: the fields'
    // corrections and hints, the newest of them, while the fields' page is shown; then the
    // copy and print confirmations; then the refused table files. Each blocks nothing.
    m_notes = new NoteColumn(this, ui->Result_Panel, Qt::AlignLeft);
    const int fieldNotes = m_notes->addSlot({QStringLiteral("Field_Note"), QToolTip::palette(), 3,
                                             SpinField::NoteShownMs, ui->Age_Page});
    // A frameless window of a fixed size has no use for full screen or maximised: whoever
    // asks for them, it stays in its normal state; and it stays wholly in its screen's work
    // area, its caption band where the operator can take it.
    m_normalState = new NormalState(this, RibbonBar::CaptionHeight);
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
    const QColor grey = qColour(eligibility::Grey);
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
    setFixedSize(WindowWidth, height());
    // The age group keeps one width, room for the longest age text it shows: a typed date's
    // mark before the widest age. The groups beside it stay where they are.
    ui->Age_Item->setReservedTexts(
        {Result::ageOfDate(QString::fromStdString(eligibility::dateText(WidestDate)),
                           QString::fromStdString(eligibility::ageText(WidestAge))),
         ui->Age_Item->text()});

    // A press on Calculate, like Return in a field, leaves the focus where it is, so the age
    // is announced; leaving a field moves the focus to a control that reads the age with its
    // own name. A step (a spin button, Up or Down) gives a whole date, so it calculates at
    // once and the result never stands for another date than the one stepped to.
    //
    // What a screen reader hears of a result goes through the announcer, after the focus
    // has settled, so that a reader lagging behind fast typing still says it, and once: the
    // fields' descriptions name only the mode and the keys. A result is spoken when the date
    // is whole: after Calculate, Return or a step, or on leaving the day field for another
    // field when it says something not heard yet. Leaving the year or the month speaks no
    // result, as the month and the day may still be the last child's.
    m_actionManager->setExecuteHandler(ui->Calculate, this, [this] {
        CalculateExecute();
        m_news.announceResult(ReaderNews::Speech::Summary);
    });
    m_fields.emplace(static_cast<FieldsView &>(*this), m_result,
                     std::array<SpinField *, 3>{ui->Year, ui->Month, ui->Day});
    for (SpinField *field : {ui->Year, ui->Month, ui->Day}) {
        connect(field, &SpinField::exited, this, [this, field] {
            CalculateExecute();
            m_news.announceResult(field == ui->Day ? ReaderNews::Speech::SummaryInField
                                                   : ReaderNews::Speech::Corrections);
        });
        connect(field, &SpinField::committed, this, [this] {
            CalculateExecute();
            m_news.announceResult(ReaderNews::Speech::Summary);
        });
        connect(field, &SpinField::stepped, this, [this] {
            CalculateExecute();
            m_news.announceResult(ReaderNews::Speech::Summary);
        });
        // A changed text is told where the operator looks, and to a screen reader once the
        // calculation that follows has run. Every correction asks for an announcement, so the
        // list empties whoever runs the calculation.
        connect(field, &SpinField::textCorrected, this,
                [this, field](const QString &typed, int value, SpinField::Correction why) {
                    const QString note = correctionNote(*field, typed, value, why);
                    field->showNote(note);
                    m_news.tellCorrection(note);
                });
        // The three fields share one place for their notes, the newest shown.
        field->setNotePlace(m_notes, fieldNotes);
        // A refused key beeps; the first of a burst also says which keys go in.
        field->setRefusalHint(DigitsOnly);
        connect(field, &SpinField::refusalHinted, m_announcer, &Announcer::announce);
        connect(field, &SpinField::severalNumbers, this, [this](const QStringList &numbers) {
            fillDate({ui->Year, ui->Month, ui->Day}, numbers);
        });
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                [this] { m_fields->markResult(); });
    }
    connect(ui->MainMenu, &RibbonBar::helpButtonClicked, this, &TFm_Home::MainMenuHelpButtonClick);
    connect(ui->MainMenu, &RibbonBar::tabChanged, this, &TFm_Home::MainMenuTabChange);

    // Copying and printing the result, and the result area's menu.
    m_resultActions =
        new ResultActions(this, *this, m_result, ui->Result_Panel, m_announcer, m_notes);
    m_tablesNote = m_notes->addSlot(
        {QStringLiteral("Tables_Note"), QToolTip::palette(), 4, TablesNoteMs, nullptr});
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
    // In the rows a screen reader hears each row's place, and where the list ends.
    ui->Result_Panel->setPositionFormat(QStringLiteral("%1 از %2"));
    connect(ui->Result_Panel, &RowList::edgeReached, m_announcer, [this](bool atEnd) {
        m_announcer->announce(atEnd ? QStringLiteral("پایان فهرست") : QStringLiteral("آغاز فهرست"));
    });
    // With the ribbon minimised the fields are hidden: the first key that would go back to
    // them says why it cannot, and how to bring them back.
    connect(ui->Result_Panel, &RowList::focusKept, this,
            [this] { m_news.focusKeptInRows(ui->MainMenu->isMinimized()); });
    // Minimised or restored, the ribbon says so, and where the focus went, once it has moved.
    connect(ui->MainMenu, &RibbonBar::minimizedChanged, this,
            [this](bool minimized) { m_news.ribbonMinimisedChanged(minimized); });
    // The mode items are left as any radio group is: Tab to the first field, Shift+Tab to
    // the last, Escape back to the field last left; the page of the fields shows.
    connect(ui->Modes, &RibbonGroup::leftByKey, this, [this](RibbonGroup::Leave how) {
        const int fieldsPage = int(ui->MainMenu->pages().indexOf(ui->Age_Page));
        if (how == RibbonGroup::Leave::Back) {
            ui->MainMenu->chooseTabByKey(fieldsPage);
            return;
        }
        ui->MainMenu->chooseTab(fieldsPage);
        if (how == RibbonGroup::Leave::Next)
            ui->Year->setFocus(Qt::TabFocusReason);
        else
            ui->Day->setFocus(Qt::BacktabFocusReason);
    });
    // The field the focus comes to says the mode and the keys once a visit, not at every Tab.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *from, QWidget *to) { m_news.describeField(from, to); });

    m_news.describeAge();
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
    // Nor the focus moving between them describe a field of a window that is no more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFm_Home::setVisible(bool visible)
{
    // The first show builds the window and places it in the work area (centred where it fits)
    // before its native window is created, so that it is created where it shows. Resized and
    // moved once created, it would leave ConfigureNotify events for Qt's X11 backend which,
    // handled late, read the position while the window manager is still taking the window
    // into its frame: Qt would then map the window's points (a screen reader's extents, the
    // start of a drag) from the screen's corner.
    const bool first = visible && !m_shown;
    if (first) {
        m_shown = true;
        FormShow();
        if (const QScreen *screen = this->screen())
            move(widgets::placeInWorkArea(screen->availableGeometry(), size()));
    }
    QWidget::setVisible(visible);
    // Table files refused at start are told once the window stands, without a dialog.
    if (first)
        m_schoolYears.tellRefused();
}

// Handlers

void TFm_Home::FormShow()
{
    CreateModes();
    CreateTable();
    // Mode 1, the first of the built-in table; a table file's first mode.
    const TFm_Data *data = m_schoolYears.data();
    SetMode(data->modeCount() > 0 ? data->modeId(0) : 1);
    // The year field has the focus as the window first shows.
    m_news.describeField(nullptr, ui->Year->lineEdit());
}

void TFm_Home::CalculateExecute()
{
    if (!m_schoolYears.data())
        return;
    // The date calculated is the date the fields show: a text not yet taken (out of range,
    // or no number) is corrected first, and the correction told.
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        field->correctText();
    const eligibility::SolarDate birth{ui->Year->value(), ui->Month->value(), ui->Day->value()};
    // Another child's verdicts: F6 starts again at the first row.
    if (!m_result.calculation() || m_result.calculation()->birth != birth)
        ui->Result_Panel->forgetLastRow();
    m_result.calculate(birth);
    const Calculation &calculation = *m_result.calculation();
    ui->Age->setText(m_result.ageText());
    const std::size_t rows = std::min(calculation.verdicts.size(), RecordRows.size());
    for (std::size_t i = 0; i < rows; ++i)
        writeVerdict(RecordRows[i], calculation.verdicts[i]);
    describeModes();
    m_news.describeAge();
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

const SpinField *TFm_Home::fieldOf(const QWidget *widget) const
{
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (widget && widget == field->lineEdit())
            return field;
    return nullptr;
}

bool TFm_Home::rowsHaveFocus() const
{
    return ui->Result_Panel->hasFocusedRow();
}

void TFm_Home::MainMenuHelpButtonClick()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velmora"),
                    QStringLiteral("Brenhold Tarquil"), QMessageBox::NoButton, this);
    box.setLayoutDirection(Qt::LeftToRight);
    // One OK button, in English whatever language Qt's own texts are in (a standard button
    // takes Qt's text of the moment when the box shows).
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    // Beneath the design's text, the program's keys, so that F1 is a help to a newcomer.
    const QString keys =
        m_actionManager->hasExecuteHandler(ui->Version) ? HelpKeys + SchoolYearKeyHelp : HelpKeys;
    box.setInformativeText(keys);
    // Wide enough for a window manager's title bar to show the whole caption beside its
    // buttons; the text alone would make the box narrower than that.
    // Orca 48 reads of an alert its name, its description, and of its labels only those of
    // three words or more: without a description the box would be silent. Orca 43 reads the
    // description too, and before it every label that has no relation: the text, marked as
    // the box's label (its buddy), is read there once, as the description.
    // The keys beneath are read the same way, after the text.
    box.setAccessibleDescription(box.text() + QLatin1Char('\n') + keys);
    if (auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        text->setMinimumWidth(HelpBoxTextWidth);
        text->setBuddy(&box);
    }
    if (auto *keys = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        keys->setBuddy(&box);
    box.exec();
}

void TFm_Home::MainMenuTabChange()
{
    ui->MainMenu->setMinimized(false);
    ui->MainMenu->update();
}

// The result as the clipboard has it

void TFm_Home::focusInEvent(QFocusEvent *event)
{
    m_news.describeAge();
    QWidget::focusInEvent(event);
}

QString TFm_Home::resultText() const
{
    return resulttext::copyText(m_result);
}

QString TFm_Home::resultHtml() const
{
    return resulttext::copyHtml(m_result);
}

QString TFm_Home::takeFields()
{
    m_fields->takeTypedDate();
    return m_news.takeSpeech();
}

bool TFm_Home::fieldsEdited() const
{
    return m_fields->edited();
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
    if (rows->hasFocusedRow()) {
        rows->leave();
        return;
    }
    // The rows read the date the fields show: one typed and not yet left is taken first.
    m_fields->takeTypedDate();
    rows->enter();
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
