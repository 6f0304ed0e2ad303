// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school years offered besides the built-in one: the rule tables that the administration
// issues as files, found in the data folders, read and checked at start. A file that breaks a
// rule is refused whole and kept with its reason, for the window to tell; it harms no other.

#include "ruletable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <vector>

/// A table file read and accepted.
struct TableFile
{
    QString path;   // where it was found
    QString digest; // the first 8 hex digits of its SHA-256
    eligibility::RuleTable table;

    QString fileName() const;
};

/// A table file refused, and why: its name, line and column, and what is wrong, in Persian.
struct RefusedFile
{
    QString path;
    QString reason;
};

class SchoolYears
{
public:
    /// The folders tables are found in: "velmora/rules" in each of the generic data locations
    /// (on Linux $XDG_DATA_HOME, then each of $XDG_DATA_DIRS), and on Windows "rules" beside
    /// the program too.
    static QStringList folders();

    /// Reads every "*.csv" of the folders, folder by folder and by name within one. A school
    /// year that the built-in table or an earlier file already gives is refused.
    void load(const QStringList &folders = SchoolYears::folders());

    /// Reads the school years of the folders on a thread of its own, which may start before
    /// the application object exists. Qt takes the first thread that uses it for the program's
    /// main thread, so the calling thread is made known to Qt before the reading one starts.
    static std::future<SchoolYears>
    loadInBackground(std::function<QStringList()> folders = &SchoolYears::folders);

    /// The files accepted, newest school year first.
    const std::vector<TableFile> &tables() const { return m_tables; }
    /// The files refused, in the order they were read.
    const std::vector<RefusedFile> &refused() const { return m_refused; }

private:
    /// The folders of the platform's own besides the data locations: on Windows "rules"
    /// beside the program, asked of the system, since they are found before the application
    /// object that knows the program's folder exists.
    static QStringList programFolders();

    std::vector<TableFile> m_tables;
    std::vector<RefusedFile> m_refused;
};
