// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the ribbon with the birth-date fields, the age and the mode choice, and
// below it one row per record showing that record's verdict.

#include "Calculation.h"
#include "CellRow.h"
#include "Sheet.h"

#include <QWidget>

#include <memory>
#include <optional>

#include <cstdint>
#include <vector>

class ActionManager;
class Announcer;
class CellLabel;
class QMenu;
class RowList;

class TFm_Data;

/// One record's row: its status on the left and its title on the right.
struct RecordRow
{
    CellRow *panel;
    CellLabel *status;
    CellLabel *title;
};

namespace Ui {
class TFm_Home;
}

class TFm_Home : public QWidget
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

    /// The data holder the window reads its modes and records from; set before it is shown.
    void setData(const TFm_Data *data) { m_data = data; }

    const std::vector<RecordRow> &recordRows() const { return RecordRows; }

    /// The age, the mode and each shown row as plain text, one line each.
    QString resultText() const;
    /// Puts resultText() on the clipboard (Ctrl+C anywhere in the window).
    void copyResult();
    /// Opens the print dialog and prints the last calculation's sheet where the user chose.
    void printResult();
    /// The sheet of the last calculation with the mode now chosen; none before any
    /// calculation.
    std::optional<Sheet> sheet() const;
    /// The menu of the result area: copying and printing the result.
    QMenu *resultMenu() const { return m_resultMenu; }
    /// The last message a screen reader was told.
    QString announcement() const;

    // Handlers
    void FormShow();
    void CalculateExecute();
    void MainMenuHelpButtonClick();
    void MainMenuTabChange();
    void ChangeMode(QAction *sender);

    void CreateModes();
    void CreateTable();
    RecordRow CreateRecord(const QString &title);
    void SetMode(std::int32_t id);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The last calculation's age (or that there is none yet), after its group's caption.
    QString ageLine() const;
    /// After a calculation, how many of the shown mode's branches accept the child, after the
    /// mode's name; empty before any calculation.
    QString verdictLine() const;
    /// The age line, and the verdict line once there is one.
    QString resultSummary() const;
    /// Makes the result summary the screen-reader description of the fields, and of the
    /// window once there is an age.
    void describeAge();
    /// F6: from the fields (or the level items) to the rows, and back.
    void switchToRows();
    /// Ctrl+P, or the print item: prints, or says why there is nothing to print.
    void printOrExplain();
    /// Before a copy or a print: the field being edited is taken as leaving it takes it, and
    /// the calculation runs if the fields show another date than the last one used (or were
    /// edited before any calculation), so that nothing holds a result the window does not
    /// show.
    void commitFields();
    /// Whether the fields show other texts than when the window was made.
    bool fieldsEdited() const;
    /// A message box over the window, right to left, with Qt's texts Persian.
    void tellFailure(const QString &text);
    void writeVerdict(const RecordRow &row, const eligibility::Verdict &verdict);
    /// Writes into each mode item's tooltip how many of its branches accept the child.
    void describeModes();
    /// The row in the mode table of the mode whose action is checked, or -1.
    int chosenModeRow() const;
    /// Opens the result menu at a point on the screen, or at the result area for a key.
    void popUpResultMenu(const QPoint &globalPosition);
    void popUpResultMenuByKey();
    /// Makes the window as high as the design's height for the shown rows, within the
    /// screen's work area.
    void setDesignHeight(int height);

    std::unique_ptr<Ui::TFm_Home> ui;
    ActionManager *m_actionManager;
    Announcer *m_announcer;
    QAction *m_print;
    // Kept for the window's life: a screen reader can read a menu only while its objects
    // stay the same from one opening to the next.
    QMenu *m_resultMenu;
    const TFm_Data *m_data = nullptr;
    std::vector<RecordRow> RecordRows;
    std::optional<Calculation> m_result; // the last calculation, none before the first
    std::vector<ModeCount> m_counts;     // per mode, from the last calculation
    bool m_shown = false;
    QStringList m_startTexts; // the fields' texts when the window was made
};
