// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data holder: the registration rules as text columns of a form that is never shown. The
// form holds the built-in school year's rules; a holder made for a table file holds that
// file's, written into the same columns.

#include <QWidget>

#include <memory>

#include <cstdint>

namespace eligibility {
struct RuleTable;
}

namespace Ui {
class TFm_Data;
}

class TFm_Data : public QWidget
{
    Q_OBJECT

public:
    explicit TFm_Data(QWidget *parent = nullptr);
    ~TFm_Data() override;

    int modeCount() const;
    QString modeName(int row) const;
    std::int32_t modeId(int row) const;

    int recordCount() const;
    QString recordName(int row) const;
    std::int32_t recordParent(int row) const;
    std::int32_t recordMin(int row) const;
    std::int32_t recordMax(int row) const;

    /// The first year of the school year whose rules these are: 1395 for the built-in table.
    std::int32_t schoolYear() const { return m_schoolYear; }
    /// The table file the rules were read from, by name, and the first 8 hex digits of its
    /// SHA-256; both empty for the built-in table.
    QString tableFile() const { return m_tableFile; }
    QString tableDigest() const { return m_tableDigest; }
    bool isBuiltIn() const { return m_tableFile.isEmpty(); }
    /// Where the rules come from, as the copy and the sheet name it: the built-in table, or
    /// the file's name with its digest.
    QString tableName() const;

    /// Holds a table file's rules in place of the form's: its modes and records written into
    /// the columns as text, as the form holds its own.
    void setTable(const eligibility::RuleTable &table, const QString &file, const QString &digest);

private:
    std::unique_ptr<Ui::TFm_Data> ui;
    std::int32_t m_schoolYear;
    QString m_tableFile;
    QString m_tableDigest;
};
