// SPDX-License-Identifier: GPL-3.0-or-later
// The entry: the application, the main window, the data holder and the school years of the
// table files, then the event loop.

#include "Application.h"
#include "Data.h"
#include "Home.h"
#include "SchoolYears.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // The table files are read and checked on a thread of their own while the window is
    // built; the window takes them before it is first shown. The thread starts once the
    // application has made fontconfig ready: on two cores, a third thread beside fontconfig's
    // start and the connection to the window system delays the first frame. Nothing on that
    // thread touches a widget.
    std::future<SchoolYears> found = SchoolYears::loadInBackground();

    TFm_Home Fm_Home;
    TFm_Data Fm_Data;
    Fm_Home.setData(&Fm_Data);
    const SchoolYears schoolYears = found.get();
    Fm_Home.setSchoolYears(&schoolYears);
    Fm_Home.show();
    return app.exec();
}
