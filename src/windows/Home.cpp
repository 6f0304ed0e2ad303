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
// What a field says besides its name and value as the focus comes to the fields: the keys
// that lead on, after the mode chosen.
const QString FieldKeys = QStringLiteral("شاخه ها با F6، راهنما با F1");
// Between the parts of one announcement.
const QString Separator = QStringLiteral("، ");
// The ribbon's news after Ctrl+F1 (or its button), then where the focus is.
const QString RibbonMinimised = QStringLiteral("نوار بالا کوچک شد");
const QString RibbonRestored = QStringLiteral("نوار بالا باز شد");
const QString FocusPlace = QStringLiteral("؛ اکنون در %1");
const QString RowsPlace = QStringLiteral("شاخه ها");
const QString FieldPlace = QStringLiteral("خانه %1");
// Said once a run, after the first result spoken: how to reach the records' verdicts.
const QString WayToRecords = QStringLiteral("برای شنیدن شاخه ها F6 را بزنید");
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
const QKeySequence SchoolYearKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Y);
const QString SchoolYearKeyHelp = QStringLiteral("\nانتخاب سال تحصیلی: Ctrl+Shift+Y");
// The room the mode page leaves beside its group of modes: the page's and the group's edges.
constexpr int ModePageMargin = 24;
// How long the note of the refused table files stays.
constexpr int TablesNoteMs = 15000;
// Said when a key cannot reach the fields because the ribbon is minimised.
const QString MinimisedRibbon = QStringLiteral("نوار بالا کوچک شده است؛ Ctrl+F1 آن را باز می کند");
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
      m_announcer(new Announcer(this))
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
        announceResult(Speech::Summary);
    });
    for (SpinField *field : {ui->Year, ui->Month, ui->Day}) {
        connect(field, &SpinField::exited, this, [this, field] {
            CalculateExecute();
            announceResult(field == ui->Day ? Speech::SummaryInField : Speech::Corrections);
        });
        connect(field, &SpinField::committed, this, [this] {
            CalculateExecute();
            announceResult(Speech::Summary);
        });
        connect(field, &SpinField::stepped, this, [this] {
            CalculateExecute();
            announceResult(Speech::Summary);
        });
        // A changed text is told where the operator looks, and to a screen reader once the
        // calculation that follows has run. Every correction asks for an announcement, so the
        // list empties whoever runs the calculation.
        connect(field, &SpinField::textCorrected, this,
                [this, field](const QString &typed, int value, SpinField::Correction why) {
                    const QString note = correctionNote(*field, typed, value, why);
                    field->showNote(note);
                    m_corrections << note;
                    announceResult(Speech::Corrections);
                });
        // The three fields share one place for their notes, the newest shown.
        field->setNotePlace(m_notes, fieldNotes);
        // A refused key beeps; the first of a burst also says which keys go in.
        field->setRefusalHint(DigitsOnly);
        connect(field, &SpinField::refusalHinted, m_announcer, &Announcer::announce);
        connect(field, &SpinField::severalNumbers, this, [this](const QStringList &numbers) {
            fillDate({ui->Year, ui->Month, ui->Day}, numbers);
        });
        // A date typed before any calculation can be printed: printing calculates it first.
        m_startTexts << field->text();
        connect(field->lineEdit(), &QLineEdit::textChanged, this, &TFm_Home::markResult);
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
    connect(ui->Result_Panel, &RowList::focusKept, this, [this] {
        if (ui->MainMenu->isMinimized() && !std::exchange(m_minimisedTold, true))
            m_announcer->announce(MinimisedRibbon);
    });
    // Minimised or restored, the ribbon says so, and where the focus went, once it has moved.
    connect(ui->MainMenu, &RibbonBar::minimizedChanged, this, [this](bool minimized) {
        m_minimisedTold = m_minimisedTold && minimized;
        m_ribbonNews = minimized ? 1 : -1;
        announceResult(Speech::Corrections);
    });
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
    connect(qApp, &QApplication::focusChanged, this, &TFm_Home::describeField);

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
    if (first && m_years && !m_years->refused().empty())
        tellRefusedTables();
}

// Handlers

void TFm_Home::FormShow()
{
    CreateModes();
    CreateTable();
    // Mode 1, the first of the built-in table; a table file's first mode.
    SetMode(m_data->modeCount() > 0 ? m_data->modeId(0) : 1);
    // The year field has the focus as the window first shows.
    describeField(nullptr, ui->Year->lineEdit());
}

void TFm_Home::CalculateExecute()
{
    if (!m_data)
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
    describeAge();
}

bool TFm_Home::fieldsShowResult() const
{
    if (!m_result.calculation())
        return false;
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (!field->holdsNumberInRange())
            return false;
    return m_result.calculation()->birth ==
           eligibility::SolarDate{ui->Year->value(), ui->Month->value(), ui->Day->value()};
}

void TFm_Home::markResult()
{
    const Calculation *calculation = m_result.calculation();
    if (!calculation || m_result.isStale() == !fieldsShowResult())
        return;
    const bool stale = !m_result.isStale();
    m_result.setStale(stale);
    // While another date is being typed, the age names the date it belongs to, and the rows
    // turn grey: they keep their words, which are that date's, not the fields'.
    const QString age = m_result.ageText();
    ui->Age->setText(stale ? Result::ageOfDate(m_result.birthText(), age) : age);
    const QColor grey = qColour(eligibility::Grey);
    const std::size_t rows = std::min(calculation->verdicts.size(), RecordRows.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (stale) {
            RecordRows[i].status.setColour(grey);
            RecordRows[i].title.setColour(grey);
        } else {
            writeVerdict(RecordRows[i], calculation->verdicts[i]);
        }
    }
    describeAge();
}

void TFm_Home::announceResult(Speech speech)
{
    m_speech = std::max(m_speech, speech);
    if (!std::exchange(m_announcing, true))
        QMetaObject::invokeMethod(this, &TFm_Home::announceNow, Qt::QueuedConnection);
}

void TFm_Home::announceNow()
{
    m_announcing = false;
    const QStringList parts = pendingSpeech();
    if (!parts.isEmpty())
        m_announcer->announce(parts.join(Separator));
}

QStringList TFm_Home::pendingSpeech(bool *withSummary)
{
    const Speech speech = std::exchange(m_speech, Speech::Corrections);
    QStringList parts = std::exchange(m_corrections, {});
    const bool inField = ui->Year->lineEdit()->hasFocus() || ui->Month->lineEdit()->hasFocus() ||
                         ui->Day->lineEdit()->hasFocus();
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

void TFm_Home::announceMode(bool calculated)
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
    m_announcer->announce(parts.join(Separator));
}

bool TFm_Home::isField(const QWidget *widget) const
{
    return widget && (widget == ui->Year->lineEdit() || widget == ui->Month->lineEdit() ||
                      widget == ui->Day->lineEdit());
}

QString TFm_Home::fieldEntryText() const
{
    return m_result.heading().mode.text() + Separator + FieldKeys;
}

void TFm_Home::describeField(QWidget *from, QWidget *to)
{
    if (!isField(to))
        return;
    // Set before the reader hears of the focus, which comes after the focus has moved.
    const QString description = isField(from) ? QString() : fieldEntryText();
    if (to->accessibleDescription() != description)
        to->setAccessibleDescription(description);
}

QString TFm_Home::focusPlace() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (ui->Result_Panel->hasFocusedRow())
        return RowsPlace;
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (focus == field->lineEdit())
            return FieldPlace.arg(field->accessibleName());
    if (auto *item = qobject_cast<const RibbonItem *>(focus))
        return item->text();
    return {};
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

// The result as a screen reader and the clipboard have it

QString TFm_Home::ageLine() const
{
    return m_result.heading().age.text();
}

QString TFm_Home::verdictLine() const
{
    const std::optional<ModeCount> count = m_result.chosenCount();
    return count ? resulttext::verdictLine(m_result.modeName(), *count) : QString();
}

QString TFm_Home::resultSummary() const
{
    return resulttext::summary(ageLine(), verdictLine());
}

void TFm_Home::describeAge()
{
    // The window takes the focus when a page change takes it from a field: it reads the age
    // then. Before any age it needs no description beside its title. It is described only
    // while it has the focus itself (and as it takes it): a reader that presents description
    // changes of the focus's ancestors (Orca 48) would otherwise speak every age again, and
    // while a date is typed, ages that are not the fields'.
    if (m_result.calculation() && QApplication::focusWidget() == this)
        setAccessibleDescription(resultSummary());
    // Otherwise an age described before goes, so that the window, read as it is activated
    // again (after a dialog), says no age of another date.
    else if (!accessibleDescription().isEmpty())
        setAccessibleDescription(QString());
}

void TFm_Home::focusInEvent(QFocusEvent *event)
{
    describeAge();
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
    takeTypedDate();
    return pendingSpeech().join(Separator);
}

bool TFm_Home::takeTypedDate()
{
    for (SpinField *field : {ui->Year, ui->Month, ui->Day})
        if (field->lineEdit()->hasFocus())
            field->correctText();
    const eligibility::SolarDate shown{ui->Year->value(), ui->Month->value(), ui->Day->value()};
    if (m_result.calculation() ? m_result.calculation()->birth != shown : fieldsEdited()) {
        CalculateExecute();
        return true;
    }
    markResult();
    return false;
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
    if (rows->hasFocusedRow()) {
        rows->leave();
        return;
    }
    // The rows read the date the fields show: one typed and not yet left is taken first.
    takeTypedDate();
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
    RecordRows.clear();
    RecordRows.reserve(m_data->recordCount());
    for (int row = 0; row < m_data->recordCount(); ++row) {
        RecordRows.push_back(CreateRecord(m_data->recordName(row)));
        // Each row explains its rule; a screen reader reads it as the row's description.
        const QString rule = QString::fromStdString(eligibility::ruleExplanation(
            {m_data->recordMin(row), m_data->recordMax(row)}, m_data->schoolYear()));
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
    for (int row = 0; row < m_data->modeCount(); ++row) {
        auto *action = new QAction(m_actionManager);
        m_actionManager->addAction(action);
        m_modeActions << action;
        action->setText(m_data->modeName(row));
        action->setCheckable(true);
        m_actionManager->setExecuteHandler(action, this, [this, action, row] {
            // The rows that had the focus are hidden: it moves to the first row shown. On the
            // mode tab the focus follows the mode chosen.
            // A date typed and not yet left is taken first, so that the count is of the
            // date the fields show.
            const bool calculated = takeTypedDate();
            const bool inRows = ui->Result_Panel->hasFocusedRow();
            const QList<RibbonItem *> modeItems = ui->Modes->items();
            const bool onModeItems = modeItems.contains(QApplication::focusWidget());
            ChangeMode(action);
            if (inRows)
                ui->Result_Panel->enter();
            if (onModeItems && row < modeItems.size())
                modeItems[row]->setFocus(Qt::OtherFocusReason);
            describeAge();
            announceMode(calculated);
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
    for (int row = 0; row < m_data->modeCount(); ++row)
        if (m_data->modeName(row) == sender->text())
            SetMode(m_data->modeId(row));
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
    m_builtIn = data;
    m_data = data;
    m_result.setData(data);
}

void TFm_Home::setSchoolYears(const SchoolYears *years)
{
    m_years = years;
    if (!years || (years->tables().empty() && years->refused().empty()))
        return;
    // With a table file (or one refused, whose reason the choice shows) the school-year item
    // is the choice of the school year; without one it stays the design's display.
    m_actionManager->setExecuteHandler(ui->Version, this, &TFm_Home::VersionExecute);
    ui->Version->setShortcut(SchoolYearKey);
    ui->Version->setShortcutContext(Qt::WindowShortcut);
    addAction(ui->Version);
    ui->Version_Item->setToolTip(SchoolYearKey.toString(QKeySequence::PortableText));
    const std::vector<TableFile> &tables = years->tables();
    const bool fileIsNewest =
        !tables.empty() && tables.front().table.schoolYear > m_builtIn->schoolYear();
    chooseSchoolYear(fileIsNewest ? &tables.front() : nullptr);
    if (!years->refused().empty() && m_shown)
        tellRefusedTables();
}

void TFm_Home::chooseSchoolYear(const TableFile *table)
{
    // The mode shown, by id, read before the holder's columns change.
    const std::int32_t shownMode =
        m_result.modeRow() >= 0 ? m_data->modeId(m_result.modeRow()) : std::int32_t{1};
    const bool calculated = m_result.calculation() != nullptr;
    const TFm_Data *data = m_builtIn;
    if (table) {
        if (!m_fileData)
            m_fileData = std::make_unique<TFm_Data>();
        m_fileData->setTable(table->table, table->fileName(), table->digest);
        data = m_fileData.get();
    }
    m_yearTable = table;
    m_data = data;
    m_result.setData(data);

    const int year = data->schoolYear();
    ui->Version_Item->setCaption(schoolYearCaption(year) + QStringLiteral("(&9)"));
    // The year field offers the 95 years before the school year. Untouched fields start
    // at its first year, as at start; a typed year outside the new range is corrected, and
    // the correction told.
    const bool untouched = !calculated && !fieldsEdited();
    ui->Year->setMinimum(int(eligibility::firstBirthYear(year)));
    ui->Year->setMaximum(int(eligibility::lastBirthYear(year)));
    if (untouched) {
        ui->Year->setValue(ui->Year->minimum());
        // The new text is selected as the first one was, so that a year typed replaces it.
        ui->Year->lineEdit()->selectAll();
        m_startTexts = QStringList{ui->Year->text(), ui->Month->text(), ui->Day->text()};
    }
    if (m_yearMenu)
        for (QAction *choice : m_yearMenu->actions())
            if (choice->isCheckable())
                choice->setChecked(choice->data().toInt() == year);
    if (!m_shown)
        return;
    rebuildModes(shownMode);
    // The news first, then what the calculation again for the fields' date gives.
    const ResultHeading heading = m_result.heading();
    m_corrections.prepend(heading.schoolYear.text() + Separator + heading.table.text());
    if (calculated || !untouched)
        CalculateExecute();
    announceResult(Speech::Summary);
}

void TFm_Home::rebuildModes(std::int32_t keptMode)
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
    int modeRow = 0;
    for (int row = 0; row < m_data->modeCount(); ++row)
        if (m_data->modeId(row) == keptMode)
            modeRow = row;
    SetMode(m_data->modeCount() > 0 ? m_data->modeId(modeRow) : keptMode);
    if (inRows)
        ui->Result_Panel->enter();
    if (onModeItems)
        if (RibbonItem *marked = ui->Modes->markedItem())
            marked->setFocus(Qt::OtherFocusReason);
}

QMenu *TFm_Home::schoolYearMenu()
{
    // Made at its first opening, so that a start with table files makes no menu.
    if (!m_yearMenu && m_years && ui->Version->isEnabled())
        buildSchoolYearMenu();
    return m_yearMenu;
}

void TFm_Home::VersionExecute()
{
    if (!schoolYearMenu())
        return;
    QAction *chosen = nullptr;
    for (QAction *choice : m_yearMenu->actions())
        if (choice->isChecked())
            chosen = choice;
    // Under the item, at its trailing edge, as a menu of a right-to-left group opens.
    const QPoint below = ui->Version_Item->mapToGlobal(QPoint(
        ui->Version_Item->width() - m_yearMenu->sizeHint().width(), ui->Version_Item->height()));
    m_yearMenu->popup(below, chosen);
    if (chosen)
        m_yearMenu->setActiveAction(chosen);
}

void TFm_Home::buildSchoolYearMenu()
{
    // Kept for the window's life: a screen reader reads a menu made once, not one made anew
    // at each opening.
    m_yearMenu = new QMenu(this);
    m_yearMenu->setObjectName(QStringLiteral("School_Year_Menu"));
    m_yearMenu->setLayoutDirection(Qt::RightToLeft);
    m_yearMenu->setAccessibleName(ui->Info_Group->caption());
    auto *group = new QActionGroup(m_yearMenu);
    auto addChoice = [this, group](const QString &text, int year, const TableFile *table) {
        QAction *choice = m_yearMenu->addAction(text);
        choice->setCheckable(true);
        choice->setData(year);
        choice->setChecked(year == m_data->schoolYear());
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, table] {
            if (table != m_yearTable)
                chooseSchoolYear(table);
        });
    };
    // Newest first; the built-in school year among them by its year.
    const std::vector<TableFile> &tables = m_years->tables();
    const int builtIn = m_builtIn->schoolYear();
    bool builtInAdded = false;
    for (const TableFile &table : tables) {
        if (!builtInAdded && table.table.schoolYear < builtIn) {
            addChoice(schoolYearCaption(builtIn) + QStringLiteral(" (") + m_builtIn->tableName() +
                          QLatin1Char(')'),
                      builtIn, nullptr);
            builtInAdded = true;
        }
        addChoice(schoolYearCaption(table.table.schoolYear) + QStringLiteral(" («\u2068") +
                      table.fileName() + QStringLiteral("\u2069»)"),
                  table.table.schoolYear, &table);
    }
    if (!builtInAdded)
        addChoice(schoolYearCaption(builtIn) + QStringLiteral(" (") + m_builtIn->tableName() +
                      QLatin1Char(')'),
                  builtIn, nullptr);
    if (!m_years->refused().empty())
        m_yearMenu->addSeparator();
    // A refused file stands with its reason, read but not chosen.
    for (const RefusedFile &refused : m_years->refused())
        m_yearMenu->addAction(QStringLiteral("پذیرفته نشد: ") + refused.reason)->setEnabled(false);
}

void TFm_Home::tellRefusedTables()
{
    QStringList reasons;
    for (const RefusedFile &refused : m_years->refused())
        reasons << QStringLiteral("جدول پذیرفته نشد: ") + refused.reason;
    const QString text = reasons.join(QLatin1Char('\n'));
    // Among the window's notes, below the ribbon, over the rows.
    m_notes->show(m_tablesNote, text + QStringLiteral("\nانتخاب سال تحصیلی: ") +
                                    SchoolYearKey.toString(QKeySequence::NativeText));
    m_announcer->announce(text);
}
