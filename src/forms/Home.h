// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the ribbon with the birth-date fields, the age and the mode choice, and
// below it one row per record showing that record's verdict. The window holds the form and
// the design's handlers (the mode items and the rows built from the table in HomeTable.cpp);
// what a screen reader is told (ReaderNews), whether the fields still show the result
// (FieldsState) and the choice of the school year (SchoolYearChoice) are classes of their
// own, which meet the window through the small interfaces it implements.

#include "FieldsState.h"
#include "ReaderNews.h"
#include "Result.h"
#include "ResultActions.h"
#include "SchoolYearChoice.h"
#include "TextRow.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

#include <cstdint>
#include <vector>

class ActionManager;
class Announcer;
class NormalState;
class NoteColumn;
class QMenu;
class RowList;
class SchoolYears;
class SpinField;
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

class TFm_Home : public QWidget,
                 public ResultView,
                 private ReaderView,
                 private FieldsView,
                 private SchoolYearView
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
    const TFm_Data *data() const { return m_schoolYears.data(); }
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

    /// F6: from the fields (or the mode items) to the rows, and back.
    void switchToRows();
    /// Before a copy or a print: the date typed is taken (FieldsState::takeTypedDate).
    /// Returns the corrections not yet told, which the caller says with its news.
    QString takeFields() override;
    /// Whether the fields show other texts than when the window was made.
    bool fieldsEdited() const override;
    // What the fields' state, the news and the school-year choice ask of the window
    void calculate() override { CalculateExecute(); }
    void showStaleness() override;
    const SpinField *fieldOf(const QWidget *widget) const override;
    bool rowsHaveFocus() const override;
    void showSchoolYear(int schoolYear, bool untouched) override;
    bool isBuilt() const override { return m_shown; }
    void showTable(std::int32_t mode, const QString &news, bool recalculate) override;
    void tellRefused(const QString &note, const QString &spoken) override;

    void writeVerdict(const RecordRow &row, const eligibility::Verdict &verdict);
    /// Writes into each mode item's tooltip how many of its records accept the child.
    void describeModes();
    /// Makes the window as high as the design's height for the shown rows, within the
    /// screen's work area.
    void setDesignHeight(int height);
    /// The mode items and rows built again from the data holder chosen, with the mode of this
    /// id shown.
    void rebuildModes(std::int32_t mode);
    /// Narrows the mode items where their columns would not fit the page side by side.
    void fitModeItems();

    std::unique_ptr<Ui::TFm_Home> ui;
    ActionManager *m_actionManager;
    Announcer *m_announcer;
    ResultActions *m_resultActions;
    NormalState *m_normalState;
    NoteColumn *m_notes;
    int m_tablesNote; // the notes' slot of the refused table files
    Result m_result;
    ReaderNews m_news;
    std::optional<FieldsState> m_fields; // made with the fields, in the constructor
    SchoolYearChoice m_schoolYears;
    std::vector<RecordRow> RecordRows;
    QList<QAction *> m_modeActions; // one per row of the mode table, in its order
    bool m_shown = false;
};
