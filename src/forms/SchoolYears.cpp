// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchoolYears.h"

#include "age.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

/// A file's name in quotes, isolated from the Persian text around it so that a right-to-left
/// line keeps its order ("1405.csv", not "csv.1405"). The system's reason for a file not read
/// is isolated the same way.
QString isolatedName(const QString &path)
{
    return QStringLiteral("«\u2068%1\u2069»").arg(QFileInfo(path).fileName());
}

QString where(const QString &path, int line, int column)
{
    QString place = isolatedName(path);
    if (line > 0)
        place += QStringLiteral("، سطر %1").arg(line);
    if (column > 0) {
        place += QStringLiteral("، ستون %1").arg(column);
        if (std::size_t(column) <= eligibility::TableColumns.size())
            place += QStringLiteral(" (%1)").arg(QString::fromUtf8(
                eligibility::TableColumns[std::size_t(column) - 1].data(),
                qsizetype(eligibility::TableColumns[std::size_t(column) - 1].size())));
    }
    return place;
}

QString yearText(int year)
{
    return QString::fromStdString(eligibility::schoolYearText(year));
}

} // namespace

QString TableFile::fileName() const
{
    return QFileInfo(path).fileName();
}

QStringList SchoolYears::folders()
{
    QStringList found = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (QString &folder : found)
        folder = QDir(folder).filePath(QStringLiteral("velmora/rules"));
    found << programFolders();
    found.removeDuplicates();
    return found;
}

std::future<SchoolYears> SchoolYears::loadInBackground(std::function<QStringList()> folders)
{
    // Asking Qt for the current thread registers this one; were the reading thread first (its
    // QFile is an object of a thread), Qt would take it for the main thread, and the
    // application made here afterwards would be of a thread Qt calls foreign.
    QThread::currentThread();
    return std::async(std::launch::async, [folders = std::move(folders)] {
        SchoolYears years;
        years.load(folders());
        return years;
    });
}

void SchoolYears::load(const QStringList &folders)
{
    m_tables.clear();
    m_refused.clear();
    // Which file gives each school year; the built-in table gives its own.
    std::vector<std::pair<int, QString>> given{{eligibility::BuiltInSchoolYear, QString()}};
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Chosen by their suffix here: a name filter would compile a regular expression, whose
        // memory start-up would carry.
        const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &info : files) {
            if (!info.fileName().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
                continue;
            const QString path = info.absoluteFilePath();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                m_refused.push_back(
                    {path,
                     where(path, 0, 0) +
                         QStringLiteral(": خوانده نشد (\u2068%1\u2069)").arg(file.errorString())});
                continue;
            }
            // Never more than one byte beyond the limit: a larger file is refused unread.
            const QByteArray bytes = file.read(qint64(eligibility::MaxTableBytes) + 1);
            auto read = eligibility::readRuleTable(
                std::string_view(bytes.constData(), std::size_t(bytes.size())));
            if (const auto *problem = std::get_if<eligibility::TableProblem>(&read)) {
                m_refused.push_back({path, where(path, problem->line, problem->column) +
                                               QStringLiteral(": ") +
                                               QString::fromStdString(problem->text)});
                continue;
            }
            auto &table = std::get<eligibility::RuleTable>(read);
            const auto other = std::find_if(given.begin(), given.end(), [&](const auto &year) {
                return year.first == table.schoolYear;
            });
            if (other != given.end()) {
                const QString by = other->second.isEmpty() ? QStringLiteral("جدول درونی برنامه")
                                                           : isolatedName(other->second);
                m_refused.push_back(
                    {path, where(path, table.schoolYearLine, 1) +
                               QStringLiteral(": سال تحصیلی %1 را %2 می دهد؛ هر سال تحصیلی یک "
                                              "جدول دارد")
                                   .arg(yearText(table.schoolYear), by)});
                continue;
            }
            given.emplace_back(table.schoolYear, info.fileName());
            const QByteArray digest =
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(8);
            m_tables.push_back({path, QString::fromLatin1(digest), std::move(table)});
        }
    }
    std::stable_sort(m_tables.begin(), m_tables.end(), [](const TableFile &a, const TableFile &b) {
        return a.table.schoolYear > b.table.schoolYear;
    });
}
