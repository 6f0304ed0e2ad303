// SPDX-License-Identifier: GPL-3.0-or-later
// Asks Velmora's window under Wine for its UI Automation provider, as a screen reader's first
// call does: a WM_GETOBJECT for the root object, with the walk's number as its wParam, which
// the window passes on to the test's stand-in uiautomationcore.dll (uia_standin.cpp). That
// stand-in walks the tree and logs it; the first ask also turns Qt's accessibility on.
//
//   uia_ask.exe NUMBER
//
// Exits 0 once the window has answered, 1 when there is no window, 2 on a wrong argument.

#include <stdlib.h>
#include <windows.h>

static BOOL CALLBACK findVelmora(HWND window, LPARAM found)
{
    wchar_t title[256];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 256) > 0 &&
        wcscmp(title, L"Velmora - Tarquil") == 0) {
        *(HWND *)found = window;
        return FALSE;
    }
    return TRUE;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const WPARAM number = (WPARAM)strtoul(argv[1], NULL, 10);
    HWND window = NULL;
    EnumWindows(findVelmora, (LPARAM)&window);
    if (!window)
        return 1;
    DWORD_PTR result = 0;
    // UiaRootObjectId; the window answers on its own thread, after the walk.
    return SendMessageTimeoutW(window, WM_GETOBJECT, number, (LPARAM)-25, SMTO_NORMAL, 60000,
                               &result)
               ? 0
               : 1;
}
