// SPDX-License-Identifier: GPL-3.0-or-later
#include "Data.h"
#include "ui_Data.h"

#include "ItemList.h"
#include "age.h"
#include "inttext.h"
#include "ruletable.h"

#include <stdexcept>
#include <string>

namespace {

// Keeps the rules as text in parallel columns, where one row index across the mode columns or the
// record columns makes up one entry. The getters read through cell, which throws for a row outside
// its column, and the numeric ones go on through number, which parses the text again on each call
// and throws if it is no number. setTable replaces the contents of all six columns together with
// the school year, file name and digest that describe them.
QString cell(const ItemList *column, int row)
{
    if (row < 0 || row >= column->count())
        throw std::out_of_range("no row " + std::to_string(row) + " in column " +
                                column->objectName().toStdString());
    return column->item(row);
}

// Numbers are stored as text and converted on every read, so the form stays the only
// place the rules live.
std::int32_t number(const ItemList *column, int row)
{
    const QString text = cell(column, row);
    if (const auto value = eligibility::parseTableNumber(text.toStdString()))
        return *value;
    throw std::invalid_argument("'" + text.toStdString() + "' in column " +
                                column->objectName().toStdString() + " is not a number");
}

} // namespace

TFm_Data::TFm_Data(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFm_Data>()),
      m_schoolYear(eligibility::BuiltInSchoolYear)
{
    ui->setupUi(this);
}

// The two-string arg fills both places in one pass, so a file named "a%2.csv" keeps its own "%2"
// instead of having the digest put there.
QString TFm_Data::tableName() const
{
    if (isBuiltIn())
        return QStringLiteral("جدول درونی برنامه");
    // The name and the digest are isolated from the Persian text around them, so that a
    // right-to-left line keeps their order ("1405.csv", not "csv.1405").
    return QStringLiteral("«\u2068%1\u2069» (\u2068SHA-256: %2\u2069)")
        .arg(m_tableFile, m_tableDigest);
}

// The file name must not be empty, because isBuiltIn tells the two kinds of table apart by that
// alone. Rows follow the table's order, so an index into table.records is also the row that the
// record getters take.
void TFm_Data::setTable(const eligibility::RuleTable &table, const QString &file,
                        const QString &digest)
{
    QStringList modeNames, modeIds, recordNames, parents, minima, maxima;
    for (const eligibility::TableMode &mode : table.modes) {
        modeNames << QString::fromStdString(mode.name);
        modeIds << QString::number(mode.id);
    }
    for (const eligibility::TableRecord &record : table.records) {
        recordNames << QString::fromStdString(record.name);
        parents << QString::number(record.parent);
        minima << QString::number(record.minimum);
        maxima << QString::number(record.maximum);
    }
    ui->Mode_Name->setItems(modeNames);
    ui->Mode_ID->setItems(modeIds);
    ui->Record_Name->setItems(recordNames);
    ui->Record_Parent->setItems(parents);
    ui->Record_Min->setItems(minima);
    ui->Record_Max->setItems(maxima);
    m_schoolYear = table.schoolYear;
    m_tableFile = file;
    m_tableDigest = digest;
}

// Defined here because unique_ptr needs the complete Ui::TFm_Data to delete it, and the header
// only declares that type.
TFm_Data::~TFm_Data() = default;

// The name column stands for the whole mode table, so the id column must be as long.
int TFm_Data::modeCount() const
{
    return ui->Mode_Name->count();
}

QString TFm_Data::modeName(int row) const
{
    return cell(ui->Mode_Name, row);
}

std::int32_t TFm_Data::modeId(int row) const
{
    return number(ui->Mode_ID, row);
}

int TFm_Data::recordCount() const
{
    return ui->Record_Name->count();
}

QString TFm_Data::recordName(int row) const
{
    return cell(ui->Record_Name, row);
}

std::int32_t TFm_Data::recordParent(int row) const
{
    return number(ui->Record_Parent, row);
}

std::int32_t TFm_Data::recordMin(int row) const
{
    return number(ui->Record_Min, row);
}

std::int32_t TFm_Data::recordMax(int row) const
{
    return number(ui->Record_Max, row);
}
