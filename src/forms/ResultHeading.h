// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result's heading, the lines that stand before its records: the birth date, the school
// year, the rule table, the age and the mode, each a label and its value. The result makes
// them (Result::heading); the copy, the sheet and a screen reader write them as they are.

#include <QString>

/// One heading line: "label: value" as a line of text, a label cell and a value cell in a
/// table. A line without a label is a caption whole in itself (the school year's,
/// "سال تحصیلی 96 - 1395"): written alone, one cell across both.
struct HeadingLine
{
    QString label;
    QString value;

    QString text() const { return label.isEmpty() ? value : label + QStringLiteral(": ") + value; }
};

struct ResultHeading
{
    HeadingLine birthDate;  // the date calculated; no value before any calculation
    HeadingLine schoolYear; // a caption: "سال تحصیلی 96 - 1395"
    HeadingLine table;      // the rules' table: built in, or a file and its digest
    HeadingLine age;        // while the fields show another date, its label names the date
    HeadingLine mode;       // the chosen mode's name
};
