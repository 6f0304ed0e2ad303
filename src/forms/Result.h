// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result the window shows: the last calculation (the birth date it used, the age and every
// record's verdict), the mode chosen and the records it shows, how many records of each mode
// accept the child, the heading that stands before the records, and whether the fields still
// show the date calculated. The window, the result's actions, its texts and its sheet all read
// it here, so that each shows the same records under the same heading.

#include "Calculation.h"
#include "ResultHeading.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TFm_Data;

/// A verdict's colour (or the grey of a result not of the fields' date) as Qt paints it, in
/// the window's rows and on the sheet.
inline QColor qColour(eligibility::Rgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

/// The school year as the ribbon, the copy and the sheet show it: "سال تحصیلی 96 - 1395".
QString schoolYearCaption(int schoolYear);

class Result : public QObject
{
    Q_OBJECT

public:
    /// A record's status, and the age, before any calculation.
    static inline const QString NoAgeYet = QStringLiteral("هنوز سنی وارد نشده است");

    explicit Result(QObject *parent = nullptr);

    /// The data holder the modes and records are read from; set before the first calculation.
    /// Another holder (another school year's) starts the result anew: no calculation, no mode.
    void setData(const TFm_Data *data);
    const TFm_Data *data() const { return m_data; }

    /// Calculates for a birth date, the one the fields now show: the age on the first day of
    /// the holder's school year, and every record's verdict (each range read from the holder).
    void calculate(const eligibility::SolarDate &birth);
    /// The last calculation; none before the first.
    const Calculation *calculation() const { return m_calculation ? &*m_calculation : nullptr; }

    /// Chooses the mode of this id, as the design's SetMode does: the records shown are that
    /// id's, none for an id that is no mode's; the mode named (its row, its name) stays the
    /// last one the table has.
    void chooseMode(std::int32_t id);
    /// The id last chosen, or none before any choice.
    std::optional<std::int32_t> modeId() const { return m_modeId; }
    /// The row in the mode table of the mode named, or -1 before any is chosen.
    int modeRow() const { return m_modeRow; }
    /// The mode named, as the window's mode caption shows it; empty before any is chosen.
    QString modeName() const;
    /// The records shown, as indexes of the record table in table order: the chosen id's.
    const std::vector<int> &shownRecords() const { return m_shown; }
    /// Per row of the mode table, how many of its records accept the child; empty before any
    /// calculation.
    const std::vector<ModeCount> &counts() const { return m_counts; }
    /// The count of the mode shown; none before any calculation, and while the id chosen is no
    /// mode's (no record is shown then to be counted).
    std::optional<ModeCount> chosenCount() const;

    /// Whether the fields show another date than the one calculated (while one is typed).
    bool isStale() const { return m_stale; }
    void setStale(bool stale);
    /// The birth date calculated, "1390/05/20"; empty before any calculation.
    QString birthText() const;
    /// The age calculated, or that there is none yet.
    QString ageText() const;
    /// The age with the date it is of, as the window's age shows it while the fields show
    /// another date: "برای 1390/05/20: 5 سال و 1 ماه و 12 روز".
    static QString ageOfDate(const QString &birth, const QString &age);

    /// The heading before the records, as the copy, the sheet and a screen reader have it.
    ResultHeading heading() const;

signals:
    /// A calculation, a mode chosen, or the fields' date met or left.
    void changed();

private:
    const TFm_Data *m_data = nullptr;
    std::optional<Calculation> m_calculation;
    std::vector<ModeCount> m_counts;
    std::optional<std::int32_t> m_modeId;
    int m_modeRow = -1;
    std::vector<int> m_shown;
    bool m_stale = false;
};
