// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontPreload.h"

#include "Fonts.h"
#include "WindowsPlatform.h"

#ifndef _WIN32
#include <clocale>

#include <locale.h>
#include <sched.h>
#endif

namespace widgets {

#ifdef _WIN32

// The font engine is chosen before the application object reads it (WindowsPlatform.h).
FontPreload::FontPreload()
{
    chooseWindowsPlatform();
}

FontPreload::~FontPreload() = default;

void FontPreload::finish()
{
    addTahoma();
}

#else

// The thread starts on another CPU than the starting one where the process may use more than
// one: started on the same CPU, it takes that CPU over from the main thread while others sit
// idle, and the main thread stalls instead of overlapping.
FontPreload::FontPreload()
{
    // The locale QApplication sets up, set before the thread starts: the thread's start reads
    // the global locale's character tables, and QApplication's own setlocale() then changes
    // nothing.
    std::setlocale(LC_ALL, "");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1 &&
        here >= 0 && CPU_ISSET(here, &allowed)) {
        CPU_CLR(here, &allowed);
        pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
    }
    m_running = pthread_create(&m_thread, &attributes, load, this) == 0;
    pthread_attr_destroy(&attributes);
}

FontPreload::~FontPreload()
{
    join();
}

void *FontPreload::load(void *preload)
{
    // fontconfig reads numbers through localeconv() while QApplication's constructor calls
    // setlocale() on the main thread, and the C library allows no setlocale() beside another
    // thread's use of the global locale. The thread reads with a locale of its own, the C
    // locale (fontconfig's files are written in it), which no setlocale() changes. fontconfig
    // sets up its configuration atomically, so a font query from Qt in the meantime is safe:
    // it only finds no configuration ready and loads one itself.
    const locale_t own = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t global = own ? uselocale(own) : locale_t(nullptr);
    static_cast<FontPreload *>(preload)->m_tahomaInFontconfig = addTahomaToFontconfig();
    if (own) {
        uselocale(global);
        freelocale(own);
    }
    return nullptr;
}

void FontPreload::join()
{
    if (m_running)
        pthread_join(m_thread, nullptr);
    m_running = false;
}

// Without Wine's Tahoma (or without the thread), the file is tried through Qt, and a
// substitute is chosen.
void FontPreload::finish()
{
    join();
    if (!m_tahomaInFontconfig)
        addTahoma();
}

#endif

} // namespace widgets
