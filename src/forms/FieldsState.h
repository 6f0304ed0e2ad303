// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the birth-date fields still show the result: the date they show against the date
// last calculated, and their texts against those they started with. While another date is
// being typed the result is marked as that other date's (Result::isStale); before a copy, a
// print or a mode's count the date typed is taken, so that nothing holds a result the window
// does not show. A date pasted whole goes to the three fields, and what a field's correction
// changed is said in a note.

#include "SpinField.h"

#include <QStringList>

#include <array>

class Result;

/// The window as the fields' state meets it.
class FieldsView
{
public:
    /// Calculates for the date the fields show (the design's Calculate).
    virtual void calculate() = 0;
    /// Shows the result as the fields' date's, or as another date's while it is marked so.
    virtual void showStaleness() = 0;

protected:
    ~FieldsView() = default;
};

class FieldsState
{
public:
    /// The year, month and day fields; their texts now are the start texts.
    FieldsState(FieldsView &view, Result &result, const std::array<SpinField *, 3> &fields);

    /// The fields' texts now become the start texts (a school year's first year put in an
    /// untouched year field).
    void restart();
    /// Whether the fields show other texts than at the start.
    bool edited() const;
    /// Whether each field holds a number in its range, and together the date last calculated.
    bool showResult() const;
    /// Marks the result as another date's while the fields do not show it, and unmarks it;
    /// the view shows it as it changes.
    void markResult();
    /// Takes the date typed: the field being edited is taken as leaving it takes it, and the
    /// calculation runs if the fields show another date than the last one used (or were
    /// edited before any calculation). Returns whether it calculated anew; if not, the result
    /// is marked as the fields show it.
    bool takeTypedDate();

    /// A date pasted whole into one field goes to the three, as if each part had been typed
    /// there and the field left; other counts of numbers are no date.
    void fillDate(const QStringList &numbers);
    /// What a field holds after leaving it changed its text, and why: the note shown at the
    /// field and told to a screen reader.
    static QString correctionNote(const SpinField &field, const QString &typed, int value,
                                  SpinField::Correction why);

private:
    QStringList texts() const;

    FieldsView &m_view;
    Result &m_result;
    std::array<SpinField *, 3> m_fields;
    QStringList m_startTexts; // the fields' texts at the start
};
