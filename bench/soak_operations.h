// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations of bench_soak's day at the desk (soak_operations.cpp): the birth dates the
// operator enters, the tally of what the rows showed, the run of the posted events, and a
// screen reader's walk of the accessible tree. bench_soak.cpp drives them and takes the
// figures.

#include "Home.h"

#include <QColor>
#include <QStringList>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

class QAccessibleInterface;
class SpinField;

namespace soak {

inline constexpr std::uint32_t Seed = 1395;

/// Runs the event loop's pending work: deferred deletes, layout requests, then the update
/// requests that paint into the backing store.
void settle();

/// Reads the whole accessible tree as a screen reader's first look does: every element's
/// role, name, description, state and place.
int walkReader(QAccessibleInterface *element);

/// The birth dates the operator enters, drawn from a seed: mostly dates inside the fields'
/// ranges, and dates a day around a whole number of years (where verdicts change kind), the
/// fields' bounds, numbers outside the ranges and texts that are no numbers.
class DateEntries
{
public:
    DateEntries(SpinField *year, SpinField *month, SpinField *day) : m_fields{year, month, day} {}

    void enterNext();

    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

private:
    void enter(int year, int month, int day);
    void type(const QStringList &years, const QStringList &months, const QStringList &days);

    std::array<SpinField *, 3> m_fields;
    std::mt19937 m_random{Seed};
    unsigned m_turn = 0;
};

/// What the rows showed over the run: verdicts of each kind, and colour changes.
struct Tally
{
    long shortOf = 0;
    long over = 0;
    long eligible = 0;
    long toGreen = 0;
    long toRed = 0;
    std::vector<QColor> colours;

    void read(const std::vector<RecordRow> &rows);
};

} // namespace soak
