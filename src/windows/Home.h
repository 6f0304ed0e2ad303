// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the ribbon with the birth-date fields, the age and the mode choice, and
// below it one row per record showing that record's verdict.

#include "Result.h"
#include "ResultActions.h"
#include "TextRow.h"

#include <QList>
#include <QWidget>

#include <memory>

#include <cstdint>
#include <vector>

class ActionManager;
class Announcer;
class NormalState;
class NoteColumn;
class QMenu;
class RowList;

class SchoolYears;
class TFm_Data;
struct TableFile;

/// One record's row: its status on the left and its title on the right.
struct RecordRow
{
    TextRow *widget;
    TextCell status;
    TextCell title;
};

namespace Ui {
class TFm_Home;
}

class TFm_Home : public QWidget, public ResultView
{
    Q_OBJECT

public:
    static constexpr int WindowWidth = 705;
    // The ribbon's height in the design, and the top of the first row: its caption band,
    // its tab row and its pages (RibbonBar's parts, the pages 93 high in the form).
    static constexpr int RibbonHeight = 143;
    static constexpr int RowHeight = 41;
    static constexpr int RowPitch = 43;

    explicit TFm_Home(QWidget *parent = nullptr);
    ~TFm_Home() override;

    /// The first show runs FormShow and centres the window before it is created.
    void setVisible(bool visible) override;

    /// The data holder of the built-in school year, which the window reads its modes and
    /// records from unless a table file's school year is chosen; set before it is shown.
    void setData(const TFm_Data *data);
    /// The school years that table files offer besides the built-in one, and the files refused;
    /// set after the data holder and before the window is shown. The newest school year is
    /// chosen, and the school-year item becomes the choice of the school year.
    void setSchoolYears(const SchoolYears *years);
    /// Makes a table file's school year (none: the built-in one) the one calculated for: the
    /// year field's range, the mode items and the rows follow its table, the chosen mode is
    /// kept where the table has its id, and a result is calculated again for the fields' date.
    void chooseSchoolYear(const TableFile *table);
    /// The data holder of the school year chosen.
    const TFm_Data *data() const { return m_data; }
    /// The school-year choice: one item per school year, newest first, then the files refused;
    /// none while there is nothing to choose.
    QMenu *schoolYearMenu();

    const std::vector<RecordRow> &recordRows() const { return RecordRows; }
    /// The result shown: the last calculation, the mode chosen.
    const Result &result() const { return m_result; }

    /// The result as copied: the birth date, the school year, the age, the mode and each
    /// shown row, one line each.
    QString resultText() const override;
    /// The same as an HTML table: a row each for the birth date, the school year, the age and
    /// the mode, then one per shown row.
    QString resultHtml() const override;
    /// The menu of the result area: copying and printing the result.
    QMenu *resultMenu() const;
    /// The last message a screen reader was told.
    QString announcement() const;

    // Handlers
    void CalculateExecute();
    void MainMenuHelpButtonClick();
    void MainMenuTabChange();
    void ChangeMode(QAction *sender);
    void VersionExecute();

    void SetMode(std::int32_t id);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The show handler: builds the mode items and the rows and selects mode 1. The first
    /// show runs it, once.
    void FormShow();
    // Construction steps of the first show (FormShow)
    void CreateModes();
    void CreateTable();
    RecordRow CreateRecord(const QString &title);

    /// The last calculation's age (or that there is none yet), after its group's caption.
    QString ageLine() const;
    /// After a calculation, how many of the shown mode's records accept the child, after the
    /// mode's name; empty before any calculation.
    QString verdictLine() const;
    /// The age line, and the verdict line once there is one.
    QString resultSummary() const;
    /// Makes the result summary the screen-reader description of the window once there is an
    /// age, while the window has the focus (it takes it when a page change takes it from a
    /// field).
    void describeAge();
    /// F6: from the fields (or the mode items) to the rows, and back.
    void switchToRows();
    /// Before a copy or a print: the field being edited is taken as leaving it takes it, and
    /// the calculation runs if the fields show another date than the last one used (or were
    /// edited before any calculation), so that nothing holds a result the window does not
    /// show. Returns the corrections not yet told, which the caller says with its news.
    QString takeFields() override;
    /// The same for the window's own actions (a mode chosen, F6): whether it calculated anew.
    /// The corrections stay to be told.
    bool takeTypedDate();
    /// Whether the fields show other texts than when the window was made.
    bool fieldsEdited() const override;
    /// Whether each field holds a number in its range, and together the date last calculated.
    bool fieldsShowResult() const;
    /// Marks the result as another date's while the fields do not show it, and unmarks it.
    void markResult();
    /// What a screen reader is told after a calculation, besides the corrections of the
    /// fields since it was last told: the result summary, or the summary only if the focus
    /// has settled in a field.
    enum class Speech
    {
        Corrections,
        SummaryInField,
        Summary
    };
    /// Tells a screen reader once the focus has settled (the most a calculation of this
    /// event asked for).
    void announceResult(Speech speech);
    void announceNow();
    /// What the announcement on its way would say, taken from it (it then says nothing):
    /// the corrections, the result summary if due, the ribbon's news. `withSummary` tells
    /// whether the summary is among them.
    QStringList pendingSpeech(bool *withSummary = nullptr);
    /// A mode chosen: its count for the date the fields show, after the corrections and,
    /// when that date has just been taken, its age.
    void announceMode(bool calculated);
    /// What the fields say besides their name and value when the focus comes to them from
    /// elsewhere: the mode chosen, then the keys that lead on. Tab between them says neither.
    QString fieldEntryText() const;
    /// Gives the field that takes the focus its description: the entry text when the focus
    /// comes from outside the fields, none when it moves from field to field.
    void describeField(QWidget *from, QWidget *to);
    bool isField(const QWidget *widget) const;
    /// Where the focus stands, as the ribbon's news says it; empty where it has no name.
    QString focusPlace() const;
    void writeVerdict(const RecordRow &row, const eligibility::Verdict &verdict);
    /// Writes into each mode item's tooltip how many of its records accept the child.
    void describeModes();
    /// Makes the window as high as the design's height for the shown rows, within the
    /// screen's work area.
    void setDesignHeight(int height);
    /// The mode items and rows built again from the data holder chosen, with the mode of this
    /// id shown if the table has one (else its first).
    void rebuildModes(std::int32_t keptMode);
    /// Narrows the mode items where their columns would not fit the page side by side.
    void fitModeItems();
    /// The school-year menu built from the school years offered.
    void buildSchoolYearMenu();
    /// Tells which table files were refused and why, in the window and to a screen reader.
    void tellRefusedTables();

    std::unique_ptr<Ui::TFm_Home> ui;
    ActionManager *m_actionManager;
    Announcer *m_announcer;
    ResultActions *m_resultActions;
    const TFm_Data *m_data = nullptr;     // the school year chosen
    const TFm_Data *m_builtIn = nullptr;  // the built-in school year
    std::unique_ptr<TFm_Data> m_fileData; // the chosen table file's rules, once one is chosen
    const SchoolYears *m_years = nullptr;
    const TableFile *m_yearTable = nullptr; // the table file chosen; none for the built-in
    QMenu *m_yearMenu = nullptr;
    NormalState *m_normalState;
    NoteColumn *m_notes;
    int m_tablesNote; // the notes' slot of the refused table files
    Result m_result;
    std::vector<RecordRow> RecordRows;
    QList<QAction *> m_modeActions; // one per row of the mode table, in its order
    bool m_shown = false;
    QStringList m_corrections;             // corrections not yet told to a screen reader
    Speech m_speech = Speech::Corrections; // what the announcement on its way says
    bool m_announcing = false;             // an announcement is on its way
    bool m_wayTold = false;                // the way to the records was said
    bool m_minimisedTold = false;          // a key in the rows said that the ribbon is minimised
    int m_ribbonNews = 0;                  // the ribbon was minimised (1) or restored (-1)
    QString m_heardAge;                    // the age line a screen reader heard last
    QString m_heardSummary;                // the result summary it heard last, whole
    QStringList m_startTexts;              // the fields' texts when the window was made
};
