// SPDX-License-Identifier: GPL-3.0-or-later
// The operations of bench_soak's day at the desk: the dates entered, the rows tallied, the
// posted events run and the accessible tree walked.
#include "soak_operations.h"

#include "SpinField.h"

#include <QAccessible>
#include <QCoreApplication>

namespace soak {

namespace {

const QString Eligible = QStringLiteral("قادر به ثبت نام در این گروه می باشد");
const QString ShortEnd = QStringLiteral("کم دارد");
const QString OverEnd = QStringLiteral("اضافه دارد");
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

} // namespace

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

/// Reads the whole accessible tree as a screen reader's first look does: every element's
/// role, name, description, state and place.
int walkReader(QAccessibleInterface *element)
{
    if (!element || !element->isValid())
        return 0;
    int read = 1;
    (void)element->role();
    (void)element->text(QAccessible::Name);
    (void)element->text(QAccessible::Description);
    (void)element->state();
    (void)element->rect();
    for (int i = 0; i < element->childCount(); ++i)
        read += walkReader(element->child(i));
    return read;
}

void DateEntries::enterNext()
{
    switch (m_turn++ % 8) {
    case 0:
    case 1:
    case 2:
        enter(pick(1300, 1394), pick(1, 12), pick(1, 31));
        break;
    case 3: {
        // Born k years before 1395/07/01, a day either side: the age is k whole years,
        // one day over or one day short.
        const int year = 1395 - pick(1, 95);
        const std::array<std::array<int, 2>, 3> around{{{6, 31}, {7, 1}, {7, 2}}};
        const auto &[month, day] = around[std::size_t(pick(0, 2))];
        enter(year, month, day);
        break;
    }
    case 4: {
        const std::array<std::array<int, 3>, 4> bounds{
            {{1300, 1, 1}, {1394, 12, 31}, {1300, 12, 31}, {1394, 1, 1}}};
        const auto &[year, month, day] = bounds[std::size_t(pick(0, 3))];
        enter(year, month, day);
        break;
    }
    case 5:
        type({QStringLiteral("0"), QStringLiteral("1299"), QStringLiteral("1395"),
              QStringLiteral("2000"), QStringLiteral("-1390")},
             {QStringLiteral("0"), QStringLiteral("13"), QStringLiteral("99")},
             {QStringLiteral("0"), QStringLiteral("32"), QStringLiteral("-1")});
        break;
    case 6:
        type({QString(), QStringLiteral("abc"), QStringLiteral("99999999999"),
              QStringLiteral(" 1390"), QStringLiteral("0x56E"), QStringLiteral("$572")},
             {QString(), QStringLiteral("+"), QStringLiteral("0x5")},
             {QString(), QStringLiteral("1.5"), QStringLiteral("$14")});
        break;
    default:
        enter(pick(1385, 1394), pick(1, 12), pick(1, 31)); // the usual school children
        break;
    }
}

void DateEntries::enter(int year, int month, int day)
{
    m_fields[0]->setValue(year);
    m_fields[1]->setValue(month);
    m_fields[2]->setValue(day);
}

void DateEntries::type(const QStringList &years, const QStringList &months, const QStringList &days)
{
    // One field gets the odd text, the others a valid value.
    const int odd = pick(0, 2);
    const std::array<const QStringList *, 3> texts{&years, &months, &days};
    enter(pick(1300, 1394), pick(1, 12), pick(1, 31));
    const QStringList &choices = *texts[std::size_t(odd)];
    m_fields[std::size_t(odd)]->setText(choices[pick(0, int(choices.size()) - 1)]);
}

void Tally::read(const std::vector<RecordRow> &rows)
{
    colours.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString status = rows[i].status.text();
        shortOf += status.endsWith(ShortEnd);
        over += status.endsWith(OverEnd);
        eligible += status == Eligible;
        const QColor colour = rows[i].status.colour();
        toGreen += colour == Green && colours[i] == Red;
        toRed += colour == Red && colours[i] == Green;
        colours[i] = colour;
    }
}

} // namespace soak
