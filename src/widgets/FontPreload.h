// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// fontconfig's first use reads its configuration files and font caches. Nothing needs fonts
// until the windows are built, so that first use, with Tahoma's registration (Fonts.h), runs on
// a thread of its own while QApplication connects to the window system. A FontPreload made
// before the application object starts the thread; finish() waits for it once the application
// object exists and makes Tahoma known to Qt if fontconfig did not take it. What the thread
// saves is measured in docs/performance.md.
//
// Windows has no fontconfig: there nothing is loaded ahead, and finish() only makes Tahoma known
// (FontPreload_win.cpp; the other platforms' part is FontPreload_unix.cpp, CMake chooses).

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <pthread.h>
#endif

namespace widgets {

class FontPreload
{
public:
    /// Starts the preload; made before the application object.
    FontPreload();
    /// Waits for the thread if finish() did not.
    ~FontPreload();
    Q_DISABLE_COPY_MOVE(FontPreload)

    /// Waits for the thread, then registers Tahoma with Qt unless fontconfig has it; needs the
    /// application object.
    void finish();

private:
#ifndef Q_OS_WIN
    static void *load(void *preload);
    void join();

    pthread_t m_thread{};
    bool m_running = false;
    bool m_tahomaInFontconfig = false; // written by the thread, read after it is joined
#endif
};

} // namespace widgets
