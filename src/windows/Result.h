// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result the window shows: the last calculation (the birth date it used, the age and every
// record's verdict), the mode chosen, how many records of each mode accept the child, and
// whether the fields still show the date calculated. The window, the result's actions, its
// texts and its sheet all read it here.

#include "Calculation.h"
#include "Sheet.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class TFm_Data;

class Result : public QObject
{
    Q_OBJECT

public:
    explicit Result(QObject *parent = nullptr);

    /// The data holder the modes and records are read from; set before the first calculation.
    /// Another holder (another school year's) starts the result anew: no calculation, no mode.
    void setData(const TFm_Data *data);
    const TFm_Data *data() const { return m_data; }

    /// Calculates for a birth date, the one the fields now show.
    void calculate(const eligibility::SolarDate &birth);
    /// The last calculation; none before the first.
    const Calculation *calculation() const { return m_calculation ? &*m_calculation : nullptr; }

    /// Chooses the mode of this id; an id that is no mode's leaves the choice as it was.
    void chooseMode(std::int32_t id);
    /// The chosen mode's row in the mode table, or -1 before any is chosen.
    int modeRow() const { return m_modeRow; }
    /// Per row of the mode table, how many of its records accept the child; empty before any
    /// calculation.
    const std::vector<ModeCount> &counts() const { return m_counts; }
    /// The chosen mode's count; none before any calculation or choice.
    std::optional<ModeCount> chosenCount() const;

    /// Whether the fields show another date than the one calculated (while one is typed).
    bool isStale() const { return m_stale; }
    void setStale(bool stale);
    /// The birth date calculated, as the sheet writes it; empty before any calculation.
    QString birthText() const;

    /// The sheet of the last calculation with the chosen mode; none before either.
    std::optional<Sheet> sheet() const;
    /// The file a print to file is offered; empty before any calculation.
    QString fileName() const;

signals:
    /// A calculation, a mode chosen, or the fields' date met or left.
    void changed();

private:
    const TFm_Data *m_data = nullptr;
    std::optional<Calculation> m_calculation;
    std::vector<ModeCount> m_counts;
    int m_modeRow = -1;
    bool m_stale = false;
};
