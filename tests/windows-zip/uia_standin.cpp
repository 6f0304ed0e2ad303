// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for Windows' uiautomationcore.dll, for tests under Wine only (never shipped):
// Wine's own cannot serve a client, so this one reads in-process what Qt's UI Automation
// provider hands out, as a screen reader would read it, and writes it to a log.
//
// Qt's windows platform loads it from the system folder (of the test's own Wine prefix) when a
// window is first asked for its provider (WM_GETOBJECT, sent by uia_ask.c). It exports what
// Qt resolves: UiaClientsAreListening says a client listens, so Qt raises its events, and
// each raise is logged with the element it comes from (a notification with its text). Each
// ask is answered by UiaReturnRawElementProvider on the window's own thread, which walks the
// provider tree in-process, numbered by the ask's wParam, and writes every element: control
// type, name, whether it is enabled, focused, off the screen or selected, its value, whether
// that is read-only, and its range. The log, uia-log.txt beside the DLL, is UTF-8, one line a
// record, fields split by tabs:
//
//   walk <number>                    a walk begins
//   E <depth> <type> <name> enabled=<0|1> focus=<0|1> offscreen=<0|1> [value=<text>]
//     [readonly=<0|1>] [range=<min>,<max>,<value>] [selected=<0|1>] [description=<text>]
//     [help=<text>]
//   end <number> <elements>          the walk is over
//   event <event> <type> <name>      UiaRaiseAutomationEvent
//   property <property> <new value> <type> <name>
//   notification <text> <type> <name>
//   structure <change> <type> <name>
//
// Tabs and line ends inside texts are written as spaces.

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <string>

namespace {

// The provider interfaces of the patterns read here, which the compiler's headers lack: the
// order of their methods is their vtable's.
MIDL_INTERFACE("c7935180-6fb3-4201-b174-7df73adbf64a")
IValueProvider : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR val) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR * pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL * pRetVal) = 0;
};
MIDL_INTERFACE("36dc7aef-33e6-4691-afe1-2be7274b3d33")
IRangeValueProvider : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetValue(double val) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(double *pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL * pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Maximum(double *pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Minimum(double *pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double *pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double *pRetVal) = 0;
};
MIDL_INTERFACE("2acad808-b2d4-452d-a407-91ff1ad167b2")
ISelectionItemProvider : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL * pRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple *
                                                             *pRetVal) = 0;
};

const IID IID_Value = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
const IID IID_RangeValue = {
    0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
const IID IID_SelectionItem = {
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};
const IID IID_Fragment = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};

// UI Automation's numbers for what is read here.
constexpr PROPERTYID NameProperty = 30005, ControlTypeProperty = 30003,
                     HasKeyboardFocusProperty = 30008, IsEnabledProperty = 30010,
                     HelpTextProperty = 30013, IsOffscreenProperty = 30022,
                     FullDescriptionProperty = 30159;
constexpr PATTERNID ValuePattern = 10002, RangeValuePattern = 10003, SelectionItemPattern = 10010;
constexpr LPARAM RootObjectId = -25;

const char *controlTypeName(int id)
{
    static const char *const names[] = {
        "Button",      "Calendar",    "CheckBox",  "ComboBox",     "Edit",     "Hyperlink",
        "Image",       "ListItem",    "List",      "Menu",         "MenuBar",  "MenuItem",
        "ProgressBar", "RadioButton", "ScrollBar", "Slider",       "Spinner",  "StatusBar",
        "Tab",         "TabItem",     "Text",      "ToolBar",      "ToolTip",  "Tree",
        "TreeItem",    "Custom",      "Group",     "Thumb",        "DataGrid", "DataItem",
        "Document",    "SplitButton", "Window",    "Pane",         "Header",   "HeaderItem",
        "Table",       "TitleBar",    "Separator", "SemanticZoom", "AppBar"};
    if (id >= 50000 && id < 50000 + int(sizeof names / sizeof *names))
        return names[id - 50000];
    return "Unknown";
}

std::string eventName(int id)
{
    switch (id) {
    case 20003:
        return "MenuOpened";
    case 20005:
        return "FocusChanged";
    case 20007:
        return "MenuClosed";
    case 20009:
        return "Invoked";
    case 20012:
        return "ElementSelected";
    case 20014:
        return "TextSelectionChanged";
    case 20015:
        return "TextChanged";
    case 20016:
        return "WindowOpened";
    case 20017:
        return "WindowClosed";
    }
    return std::to_string(id);
}

std::string propertyName(int id)
{
    switch (id) {
    case 30005:
        return "Name";
    case 30045:
        return "Value";
    case 30047:
        return "RangeValue";
    case 30079:
        return "IsSelected";
    case 30086:
        return "ToggleState";
    case 30070:
        return "ExpandCollapseState";
    }
    return std::to_string(id);
}

CRITICAL_SECTION logLock;
FILE *logFile = nullptr;

std::string utf8(const wchar_t *text, int length = -1)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back(); // the terminating null
    for (char &c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

std::string utf8(BSTR text)
{
    return text ? utf8(text, int(SysStringLen(text))) : std::string();
}

void writeLine(const std::string &line)
{
    EnterCriticalSection(&logLock);
    if (logFile) {
        fputs(line.c_str(), logFile);
        fputc('\n', logFile);
        fflush(logFile);
    }
    LeaveCriticalSection(&logLock);
}

std::string text(const VARIANT &v)
{
    switch (v.vt) {
    case VT_BSTR:
        return utf8(v.bstrVal);
    case VT_BOOL:
        return v.boolVal ? "1" : "0";
    case VT_I4:
        return std::to_string(v.lVal);
    case VT_R8: {
        char number[32];
        snprintf(number, sizeof number, "%g", v.dblVal);
        return number;
    }
    case VT_EMPTY:
        return "";
    }
    return "(type " + std::to_string(v.vt) + ")";
}

std::string property(IRawElementProviderSimple *element, PROPERTYID id)
{
    VARIANT v;
    VariantInit(&v);
    std::string out;
    if (SUCCEEDED(element->GetPropertyValue(id, &v)))
        out = text(v);
    VariantClear(&v);
    return out;
}

// The element's type and name, as an event's record ends.
std::string who(IRawElementProviderSimple *element)
{
    if (!element)
        return "none\t";
    VARIANT type;
    VariantInit(&type);
    element->GetPropertyValue(ControlTypeProperty, &type);
    const std::string name = controlTypeName(type.vt == VT_I4 ? type.lVal : 0);
    VariantClear(&type);
    return name + "\t" + property(element, NameProperty);
}

template <typename Pattern>
Pattern *pattern(IRawElementProviderSimple *element, PATTERNID id, const IID &iid)
{
    IUnknown *unknown = nullptr;
    if (FAILED(element->GetPatternProvider(id, &unknown)) || !unknown)
        return nullptr;
    void *out = nullptr;
    unknown->QueryInterface(iid, &out);
    unknown->Release();
    return static_cast<Pattern *>(out);
}

std::string number(double value)
{
    char out[32];
    snprintf(out, sizeof out, "%g", value);
    return out;
}

int walk(IRawElementProviderSimple *element, int depth)
{
    std::string line = "E\t" + std::to_string(depth) + "\t" + who(element);
    line += "\tenabled=" + property(element, IsEnabledProperty);
    line += "\tfocus=" + property(element, HasKeyboardFocusProperty);
    line += "\toffscreen=" + property(element, IsOffscreenProperty);
    if (auto *value = pattern<IValueProvider>(element, ValuePattern, IID_Value)) {
        BSTR read = nullptr;
        BOOL readOnly = FALSE;
        value->get_Value(&read);
        value->get_IsReadOnly(&readOnly);
        line += "\tvalue=" + utf8(read) + "\treadonly=" + (readOnly ? "1" : "0");
        SysFreeString(read);
        value->Release();
    }
    if (auto *range = pattern<IRangeValueProvider>(element, RangeValuePattern, IID_RangeValue)) {
        double minimum = 0, maximum = 0, value = 0;
        range->get_Minimum(&minimum);
        range->get_Maximum(&maximum);
        range->get_Value(&value);
        line += "\trange=" + number(minimum) + "," + number(maximum) + "," + number(value);
        range->Release();
    }
    if (auto *item =
            pattern<ISelectionItemProvider>(element, SelectionItemPattern, IID_SelectionItem)) {
        BOOL selected = FALSE;
        item->get_IsSelected(&selected);
        line += std::string("\tselected=") + (selected ? "1" : "0");
        item->Release();
    }
    const std::string description = property(element, FullDescriptionProperty);
    if (!description.empty())
        line += "\tdescription=" + description;
    const std::string help = property(element, HelpTextProperty);
    if (!help.empty())
        line += "\thelp=" + help;
    writeLine(line);

    int count = 1;
    IRawElementProviderFragment *fragment = nullptr;
    if (FAILED(element->QueryInterface(IID_Fragment, reinterpret_cast<void **>(&fragment))) ||
        !fragment)
        return count;
    IRawElementProviderFragment *child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    fragment->Release();
    while (child && depth < 40) {
        IRawElementProviderSimple *simple = nullptr;
        if (SUCCEEDED(child->QueryInterface(IID_IRawElementProviderSimple,
                                            reinterpret_cast<void **>(&simple))) &&
            simple) {
            count += walk(simple, depth + 1);
            simple->Release();
        }
        IRawElementProviderFragment *next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
    return count;
}

} // namespace

// The functions Qt resolves, exported by their names; short names keep each declaration on one
// line, laid out alike by every clang-format.
#define EXPORTED __declspec(dllexport)
using Provider = IRawElementProviderSimple;

extern "C" {

EXPORTED BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

EXPORTED LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM w, LPARAM l, Provider *el)
{
    if (el && l == RootObjectId) {
        const std::string label = std::to_string(w);
        writeLine("walk\t" + label);
        const int count = walk(el, 0);
        writeLine("end\t" + label + "\t" + std::to_string(count));
    }
    return 0;
}

EXPORTED HRESULT WINAPI UiaHostProviderFromHwnd(HWND, Provider **provider)
{
    if (!provider)
        return E_INVALIDARG;
    *provider = nullptr;
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaRaiseAutomationEvent(Provider *provider, EVENTID id)
{
    writeLine("event\t" + eventName(id) + "\t" + who(provider));
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(Provider *provider, PROPERTYID id,
                                                               VARIANT, VARIANT newValue)
{
    writeLine("property\t" + propertyName(id) + "\t" + text(newValue) + "\t" + who(provider));
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaRaiseStructureChangedEvent(Provider *provider, int type, int *, int)
{
    writeLine("structure\t" + std::to_string(type) + "\t" + who(provider));
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaRaiseNotificationEvent(Provider *provider, int, int, BSTR shown, BSTR)
{
    writeLine("notification\t" + utf8(shown) + "\t" + who(provider));
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaDisconnectProvider(Provider *)
{
    return S_OK;
}

EXPORTED HRESULT WINAPI UiaDisconnectAllProviders()
{
    return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void *)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        InitializeCriticalSection(&logLock);
        wchar_t folder[MAX_PATH];
        const DWORD length = GetModuleFileNameW(instance, folder, MAX_PATH);
        wchar_t *slash = wcsrchr(folder, L'\\');
        if (length && slash)
            slash[1] = 0;
        logFile = _wfopen((std::wstring(folder) + L"uia-log.txt").c_str(), L"ab");
        writeLine("loaded");
    }
    return TRUE;
}
}
