// SPDX-License-Identifier: GPL-3.0-or-later
// The table files are read on a thread that starts before the application object exists, as
// the program starts. That thread may use Qt first (its QFile), so unless the program's own
// thread is made known to Qt before it starts, Qt takes the reading thread for the main thread:
// the application made afterwards warns that it "was not created in the main() thread", and
// its event loop misses events (a close from the window manager goes unanswered). Nothing in
// this program touches Qt before the reading thread has.

#include "SchoolYears.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace {

std::atomic<int> foreignThreadWarnings{0};

void countMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("not created in the main() thread")))
        ++foreignThreadWarnings;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int failures = 0;

void check(bool condition, const char *what)
{
    std::printf("%s: %s\n", condition ? "PASS" : "FAIL", what);
    if (!condition)
        ++failures;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(countMessages);
    // One good table, written without Qt.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("velmora-loadbeforeapp-" +
         std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "1405.csv", std::ios::binary)
        << "سال تحصیلی,کد مقطع,نام مقطع,نام شاخه,حداقل سن,حداکثر سن\n"
           "1405,3,آمادگی,عادی,6,7\n";
    const std::string folderName = folder.string();

    // The reading thread uses Qt (as its QFile does), then stays until the application is made:
    // Qt forgets a thread it took for the main one once that thread ends.
    std::promise<void> qtUsed, applicationMade;
    std::shared_future<void> made = applicationMade.get_future().share();
    std::future<SchoolYears> found = SchoolYears::loadInBackground([&qtUsed, made, folderName] {
        const QObject reader;
        qtUsed.set_value();
        made.wait();
        return QStringList{QString::fromStdString(folderName)};
    });
    qtUsed.get_future().wait();
    // The program's folders are found the same way, before the application exists.
    const QStringList folders = SchoolYears::folders();

    QCoreApplication app(argc, argv);
    applicationMade.set_value();
    const SchoolYears years = found.get();
    check(years.tables().size() == 1 && years.refused().empty(),
          "the reading thread read the table");
    check(foreignThreadWarnings == 0, "the application is of the thread Qt takes for the main one");
#ifdef Q_OS_WIN
    check(folders.contains(QDir(QCoreApplication::applicationDirPath()).filePath("rules")),
          "the folder beside the program is among the table folders");
#else
    check(!folders.isEmpty() && folders.last().endsWith(QLatin1String("velmora/rules")),
          "the table folders are the data locations' alone");
#endif
    // The event loop answers.
    bool ran = false;
    QTimer::singleShot(0, &app, [&] {
        ran = true;
        app.quit();
    });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    app.exec();
    check(ran, "the event loop runs what is posted to it");

    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
