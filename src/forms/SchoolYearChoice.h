// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice of the school year calculated for: the built-in one, or one a table file gives.
// The newest is chosen at start; the choice holds the data holder of the school year chosen,
// keeps the mode shown where the new table has its id, calculates again for a date the fields
// hold, and offers a menu of the school years (newest first) and the files refused, with
// their reasons.

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <memory>

class QMenu;
class QWidget;
class Result;
class SchoolYears;
class TFm_Data;
struct TableFile;

/// The window as the school-year choice meets it.
class SchoolYearView
{
public:
    /// Whether the fields show other texts than at the start.
    virtual bool fieldsEdited() const = 0;
    /// Shows the school year chosen on its item and gives the year field its range; the
    /// fields `untouched` (nothing typed, nothing calculated) start at its first year, as at
    /// start.
    virtual void showSchoolYear(int schoolYear, bool untouched) = 0;
    /// Whether the window stands: its modes and rows are built at its first show.
    virtual bool isBuilt() const = 0;
    /// Once it stands: the mode items and rows built again from the data holder chosen, with
    /// the mode of this id shown; the news told first, then the result of the calculation
    /// again for the fields' date if `recalculate`.
    virtual void showTable(std::int32_t mode, const QString &news, bool recalculate) = 0;
    /// Tells which table files were refused and why: the note in the window, and what a
    /// screen reader hears.
    virtual void tellRefused(const QString &note, const QString &spoken) = 0;

protected:
    ~SchoolYearView() = default;
};

class SchoolYearChoice
{
public:
    /// The key that opens the choice, while there is one.
    static const QKeySequence Key;

    /// The choice for this view's result; the holder chosen is set into the result.
    SchoolYearChoice(SchoolYearView &view, Result &result);
    ~SchoolYearChoice();

    /// The data holder of the built-in school year, chosen until another is.
    void setBuiltIn(const TFm_Data *data);
    /// The data holder of the school year chosen.
    const TFm_Data *data() const { return m_data; }

    /// The school years that table files offer, and the files refused. Returns whether there
    /// is a choice: a table file, or one refused (whose reason the choice shows).
    bool offer(const SchoolYears *years);
    /// Chooses the newest school year offered, a table file's if it is newer than the
    /// built-in one.
    void chooseNewest();
    /// Makes a table file's school year (none: the built-in one) the one calculated for.
    void choose(const TableFile *table);
    /// Tells the refused files, if any.
    void tellRefused();

    /// The menu of the choice: one item per school year, newest first, then the files
    /// refused; made at its first call, over `parent` and named `name`. None while nothing is
    /// offered.
    QMenu *menu(QWidget *parent, const QString &name);
    /// The menu made, or none.
    QMenu *builtMenu() const { return m_menu; }

private:
    void buildMenu(QWidget *parent, const QString &name);

    SchoolYearView &m_view;
    Result &m_result;
    const TFm_Data *m_data = nullptr;     // the school year chosen
    const TFm_Data *m_builtIn = nullptr;  // the built-in school year
    std::unique_ptr<TFm_Data> m_fileData; // the chosen table file's rules, once one is chosen
    const SchoolYears *m_years = nullptr;
    const TableFile *m_chosen = nullptr; // the table file chosen; none for the built-in
    QMenu *m_menu = nullptr;
};
