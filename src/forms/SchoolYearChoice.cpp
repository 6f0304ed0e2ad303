// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchoolYearChoice.h"

#include "Data.h"
#include "Result.h"
#include "ResultTexts.h"
#include "SchoolYears.h"

#include <QActionGroup>
#include <QMenu>

const QKeySequence SchoolYearChoice::Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Y);

SchoolYearChoice::SchoolYearChoice(SchoolYearView &view, Result &result)
    : m_view(view), m_result(result)
{
}

SchoolYearChoice::~SchoolYearChoice() = default;

void SchoolYearChoice::setBuiltIn(const TFm_Data *data)
{
    m_builtIn = data;
    m_data = data;
    m_result.setData(data);
}

bool SchoolYearChoice::offer(const SchoolYears *years)
{
    m_years = years;
    return years && !(years->tables().empty() && years->refused().empty());
}

void SchoolYearChoice::chooseNewest()
{
    const std::vector<TableFile> &tables = m_years->tables();
    const bool fileIsNewest =
        !tables.empty() && tables.front().table.schoolYear > m_builtIn->schoolYear();
    choose(fileIsNewest ? &tables.front() : nullptr);
}

void SchoolYearChoice::choose(const TableFile *table)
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
    m_chosen = table;
    m_data = data;
    m_result.setData(data);

    const int year = data->schoolYear();
    // Untouched fields start at the school year's first year; a typed year outside its range
    // is corrected, and the correction told.
    const bool untouched = !calculated && !m_view.fieldsEdited();
    m_view.showSchoolYear(year, untouched);
    if (m_menu)
        for (QAction *choice : m_menu->actions())
            if (choice->isCheckable())
                choice->setChecked(choice->data().toInt() == year);
    if (!m_view.isBuilt())
        return;
    // The mode kept where the table has its id, else its first; a table without modes keeps
    // the id, and shows no row.
    std::int32_t mode = shownMode;
    if (data->modeCount() > 0) {
        int modeRow = 0;
        for (int row = 0; row < data->modeCount(); ++row)
            if (data->modeId(row) == shownMode)
                modeRow = row;
        mode = data->modeId(modeRow);
    }
    const ResultHeading heading = m_result.heading();
    m_view.showTable(mode,
                     heading.schoolYear.text() + resulttext::ListSeparator + heading.table.text(),
                     calculated || !untouched);
}

void SchoolYearChoice::tellRefused()
{
    if (!m_years || m_years->refused().empty())
        return;
    QStringList reasons;
    for (const RefusedFile &refused : m_years->refused())
        reasons << QStringLiteral("جدول پذیرفته نشد: ") + refused.reason;
    const QString text = reasons.join(QLatin1Char('\n'));
    m_view.tellRefused(text + QStringLiteral("\nانتخاب سال تحصیلی: ") +
                           Key.toString(QKeySequence::NativeText),
                       text);
}

QMenu *SchoolYearChoice::menu(QWidget *parent, const QString &name)
{
    // Made at its first opening, so that a start with table files makes no menu.
    if (!m_menu && m_years)
        buildMenu(parent, name);
    return m_menu;
}

void SchoolYearChoice::buildMenu(QWidget *parent, const QString &name)
{
    // Kept for the window's life: a screen reader reads a menu made once, not one made anew
    // at each opening.
    m_menu = new QMenu(parent);
    m_menu->setObjectName(QStringLiteral("School_Year_Menu"));
    m_menu->setLayoutDirection(Qt::RightToLeft);
    m_menu->setAccessibleName(name);
    auto *group = new QActionGroup(m_menu);
    auto addChoice = [this, group](const QString &text, int year, const TableFile *table) {
        QAction *choice = m_menu->addAction(text);
        choice->setCheckable(true);
        choice->setData(year);
        choice->setChecked(year == m_data->schoolYear());
        group->addAction(choice);
        QObject::connect(choice, &QAction::triggered, m_menu, [this, table] {
            if (table != m_chosen)
                choose(table);
        });
    };
    // Newest first; the built-in school year among them by its year.
    const int builtIn = m_builtIn->schoolYear();
    const QString builtInText = schoolYearCaption(builtIn) + QStringLiteral(" (") +
                                m_builtIn->tableName() + QLatin1Char(')');
    bool builtInAdded = false;
    for (const TableFile &table : m_years->tables()) {
        if (!builtInAdded && table.table.schoolYear < builtIn) {
            addChoice(builtInText, builtIn, nullptr);
            builtInAdded = true;
        }
        addChoice(schoolYearCaption(table.table.schoolYear) + QStringLiteral(" («\u2068") +
                      table.fileName() + QStringLiteral("\u2069»)"),
                  table.table.schoolYear, &table);
    }
    if (!builtInAdded)
        addChoice(builtInText, builtIn, nullptr);
    if (!m_years->refused().empty())
        m_menu->addSeparator();
    // A refused file stands with its reason, read but not chosen.
    for (const RefusedFile &refused : m_years->refused())
        m_menu->addAction(QStringLiteral("پذیرفته نشد: ") + refused.reason)->setEnabled(false);
}
