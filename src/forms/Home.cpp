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
#include "SvgIcon.h"
#include "SystemMenu.h"
#include "TextRow.h"
#include "WorkArea.h"
#include "explanation.h"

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
// How long the note of the refused table files stays.
constexpr int TablesNoteMs = 15000;
// The widest age and birth date the fields can give (95 years, two-digit months and days; a
// date's digits are always 4, 2 and 2), for the room the age item keeps.
constexpr std::int64_t WidestAge = 95 * 372 + 11 * 31 + 30;
const eligibility::SolarDate WidestDate{1394, 12, 31};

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
                    const QString note = FieldsState::correctionNote(*field, typed, value, why);
                    field->showNote(note);
                    m_news.tellCorrection(note);
                });
        // The three fields share one place for their notes, the newest shown.
        field->setNotePlace(m_notes, fieldNotes);
        // A refused key beeps; the first of a burst also says which keys go in.
        field->setRefusalHint(DigitsOnly);
        connect(field, &SpinField::refusalHinted, m_announcer, &Announcer::announce);
        connect(field, &SpinField::severalNumbers, this,
                [this](const QStringList &numbers) { m_fields->fillDate(numbers); });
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

// The result as the clipboard has it, and the window as the result's actions, the fields'
// state and the news meet it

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
