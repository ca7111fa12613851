// The window creation hook, the creating-window slot and the window map.
#include <windows.h>

#include "../Log.h"
#include "../WindowHook.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The slot's address travels through this environment variable as decimal text, so modules that
// each have their own statics still agree on one slot.
const char* const kSlotVariable = "KVCWnd-CreatingWnd";
const char* const kOldHelperVariable = "KVCWnd-WNDHELPER";

// Nodes come from the process heap instead of a module's own allocator, so a node appended by one
// module can be freed by the module that owns the map.
struct WindowMapNode {
    WindowMapNode* previous;
    WindowMapNode* next;
    HWND window;
    CWindowObject* object;
};

struct NodeList {
    WindowMapNode* head = nullptr;
    WindowMapNode* tail = nullptr;

    // Reads next before freeing the node that holds it. The window objects are not deleted, only
    // the nodes, and the list is empty and usable again afterwards.
    void FreeAll() {
        for (WindowMapNode* node = head; node;) {
            WindowMapNode* next = node->next;
            HeapFree(GetProcessHeap(), 0, node);
            node = next;
        }
        head = tail = nullptr;
    }
};

} // namespace

// Published by address to the other modules of the process. The address read back from
// the named mapping is trusted only when it leads to a map of this process: another
// process may have created a mapping of that name first and put any value into it.
class CWindowMap {
public:
    static const u32 kMagic = 0x4D4E5743; // "CWNM"

    // These three fields are the marks IsMapOfThisProcess checks. self holds the address the map
    // was built at, so the same bytes found at another address do not pass.
    u32 magic = kMagic;
    DWORD processId = GetCurrentProcessId();
    const CWindowMap* self = this;
    NodeList windows;
    NodeList unused; // a second list of the same kind; nothing fills it

    WindowMapNode* Find(HWND window) const {
        for (WindowMapNode* node = windows.head; node; node = node->next)
            if (node->window == window) return node;
        return nullptr;
    }

    // Keeps one node per window: a handle already in the list gets the new object in its existing
    // node. When the heap is exhausted the window stays unlisted, and SharedWindowProc then gives
    // its messages to DefWindowProcA.
    void Insert(HWND window, CWindowObject* object) {
        if (WindowMapNode* node = Find(window)) {
            node->object = object;
            return;
        }
        void* block = HeapAlloc(GetProcessHeap(), 0, sizeof(WindowMapNode));
        if (!block) {
            LogError("WindowMap: out of memory for window %p", static_cast<void*>(window));
            return;
        }
        WindowMapNode* node = static_cast<WindowMapNode*>(block);
        node->previous = windows.tail;
        node->next = nullptr;
        node->window = window;
        node->object = object;
        if (windows.tail) windows.tail->next = node;
        else windows.head = node;
        windows.tail = node;
    }
};

namespace {

// This module's own slot, map and mapping handles.
CWindowObject* g_creatingWindow = nullptr;
// The map in use, cached after the first successful lookup. It may belong to another module, so
// only g_ownMap, the map built here, is ever deleted.
CWindowMap* g_knownMap = nullptr;
CWindowMap* g_ownMap = nullptr;
HANDLE g_readHandle = nullptr;
HANDLE g_createdHandle = nullptr;
// Limits this module to creating the mapping once. g_rejectedMapping likewise makes a refusal
// final, so later lookups return null at once without logging again.
bool g_createdMapping = false;
bool g_rejectedMapping = false;
HHOOK g_hook = nullptr;

// The process id in hexadecimal keeps the name apart from that of other running processes: id 4660
// gives KV_CWND_HELPER_1234.
void MappingName(char* name, std::size_t size) {
    std::snprintf(name, size, "KV_CWND_HELPER_%0x", static_cast<unsigned>(GetCurrentProcessId()));
}

// True when the whole map at address lies in committed, readable memory of this process
// and carries the marks of a map this process built.
bool IsMapOfThisProcess(const void* address) {
    if (!address) return false;
    MEMORY_BASIC_INFORMATION info;
    // Asks the system about the page before anything is read through the pointer, as reading an
    // unmapped address would fault. Guard pages are refused because touching one raises an
    // exception.
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (info.State != MEM_COMMIT || !(info.Protect & readable) || (info.Protect & PAGE_GUARD)) return false;
    // The region reported is a run of pages with the same state and protection. A map that would
    // reach past its end is refused, since the pages beyond were not checked.
    const char* end = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    if (static_cast<const char*>(address) + sizeof(CWindowMap) > end) return false;
    const CWindowMap* map = static_cast<const CWindowMap*>(address);
    return map->magic == CWindowMap::kMagic && map->processId == GetCurrentProcessId() && map->self == map;
}

// Releases what this module holds at exit.
struct WindowMapRelease {
    ~WindowMapRelease() {
        // Closes the handles first, which ends this module's part in keeping the mapping's name
        // alive, then frees the nodes before the map that lists them. g_knownMap is only cleared,
        // because it may point to the map just deleted or to another module's.
        if (g_readHandle) CloseHandle(g_readHandle);
        if (g_createdHandle) CloseHandle(g_createdHandle);
        g_readHandle = g_createdHandle = nullptr;
        if (g_ownMap) {
            g_ownMap->windows.FreeAll();
            g_ownMap->unused.FreeAll();
            delete g_ownMap;
        }
        g_ownMap = nullptr;
        g_knownMap = nullptr;
    }
} g_windowMapRelease;

} // namespace

// The first caller finds no variable and publishes the address of its own g_creatingWindow; later
// callers, in this module or another, parse that text and get the same slot.
// GetEnvironmentVariableA returns 0 for a missing variable and the needed size for one that does
// not fit, and both cases lead to publishing.
CWindowObject** GetCreatingWindowSlot() {
    char text[261] = {};
    DWORD length = GetEnvironmentVariableA(kSlotVariable, text, sizeof text - 1);
    if (length == 0 || length >= sizeof text - 1) {
        char address[32];
        std::snprintf(address, sizeof address, "%lld",
                      static_cast<long long>(reinterpret_cast<std::intptr_t>(&g_creatingWindow)));
        SetEnvironmentVariableA(kSlotVariable, address);
        return &g_creatingWindow;
    }
    // The variable is this process's own: the program deletes it at start-up, so a value
    // inherited from a parent process never names a slot.
    return reinterpret_cast<CWindowObject**>(static_cast<std::intptr_t>(std::strtoll(text, nullptr, 10)));
}

CWindowMap* GetWindowMap() {
    if (g_knownMap) return g_knownMap;
    if (g_rejectedMapping) return nullptr;
    char name[64];
    MappingName(name, sizeof name);
    // Normally the first round opens a mapping that another module made. Without one it creates
    // the mapping, stores the address of a new map in it, and the second round opens it and runs
    // the same checks as for a foreign map.
    for (int round = 0; round < 2; ++round) {
        if (!g_readHandle) {
            HANDLE handle = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
            if (handle) {
                g_readHandle = handle;
                // The mapping holds just a pointer, not the map, so a view of pointer size is
                // enough. The pointer is copied out before the view is unmapped.
                void* view = MapViewOfFile(handle, FILE_MAP_READ, 0, 0, sizeof(void*));
                if (!view) return nullptr;
                void* address = nullptr;
                std::memcpy(&address, view, sizeof address);
                UnmapViewOfFile(view);
                if (!IsMapOfThisProcess(address)) {
                    LogError("WindowMap: mapping %s does not name a window map of this process", name);
                    g_rejectedMapping = true;
                    return nullptr;
                }
                g_knownMap = static_cast<CWindowMap*>(address);
                return g_knownMap;
            }
        }
        // Reached when the mapping was created earlier but cannot be opened. Giving up here
        // prevents a second map from being built.
        if (g_createdMapping) return nullptr;
        HANDLE created =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(void*), name);
        if (!created) return nullptr;
        // CreateFileMappingA also succeeds when the name exists, and only the last error tells the
        // cases apart, so it is read before any other call can change it. The caller gets null
        // this time; a later call can open the mapping that won.
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(created);
            return nullptr;
        }
        // Kept open until exit, because a named mapping disappears once its last handle and view
        // are gone.
        g_createdHandle = created;
        g_createdMapping = true;
        g_ownMap = new CWindowMap;
        HANDLE writer = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
        if (!writer) return nullptr;
        void* view = MapViewOfFile(writer, FILE_MAP_WRITE, 0, 0, sizeof(void*));
        if (view) {
            CWindowMap* address = g_ownMap;
            std::memcpy(view, &address, sizeof address);
            UnmapViewOfFile(view);
        }
        CloseHandle(writer);
    }
    return nullptr;
}

CWindowObject* FindWindowObject(CWindowMap* map, HWND window) {
    if (!map) return nullptr;
    WindowMapNode* node = map->Find(window);
    return node ? node->object : nullptr;
}

// Finds the object for the window and passes the message to its WindowProc; windows without an
// object get the default handling. The four message values are put into currentMessage before the
// call, so the handler can read them there, and copied to savedMessage after it.
LRESULT SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowObject* object = FindWindowObject(GetWindowMap(), window);
    if (!object) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    // An object that has since been tied to another window does not receive messages of this one;
    // the result is then 0.
    if (object->window == window) {
        object->currentMessage[0] = reinterpret_cast<uptr>(window);
        object->currentMessage[1] = message;
        object->currentMessage[2] = static_cast<uptr>(wParam);
        object->currentMessage[3] = static_cast<uptr>(lParam);
        result = object->WindowProc(message, wParam, lParam);
    }
    std::memcpy(object->savedMessage, object->currentMessage, sizeof object->savedMessage);
    return result;
}

namespace {

LRESULT CALLBACK SharedWindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SharedWindowProc(window, message, wParam, lParam);
}

} // namespace

// Ties the object waiting in the creating-window slot to the window being created. Windows reports
// HCBT_CREATEWND before the window receives its first messages, so replacing the procedure here
// lets the object see those too. Every path passes the call on to the next hook.
LRESULT WindowCreateHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HCBT_CREATEWND) return CallNextHookEx(g_hook, code, wParam, lParam);
    CWindowObject** slot = GetCreatingWindowSlot();
    CWindowObject* object = slot ? *slot : nullptr;
    if (!object) return CallNextHookEx(g_hook, code, wParam, lParam);
    *slot = nullptr;
    // The slot is already empty here, so a further window created while this one is being set up
    // cannot claim the same object.
    if (object->window) Log("OVERRIDE HWND!!!!\n");
    HWND window = reinterpret_cast<HWND>(wParam);
    object->window = window;
    if (CWindowMap* map = GetWindowMap()) map->Insert(window, object);
    LONG_PTR current = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // Without this test a window already using this entry would record it as its own previous
    // procedure.
    if (current != reinterpret_cast<LONG_PTR>(&SharedWindowProcEntry)) {
        object->previousProcedure = static_cast<uptr>(current);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SharedWindowProcEntry));
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

namespace {

LRESULT CALLBACK WindowCreateHookEntry(int code, WPARAM wParam, LPARAM lParam) {
    return WindowCreateHook(code, wParam, lParam);
}

void RemoveHookAtExit() { RemoveWndCreationHook(); }

} // namespace

// Must run before the first use of the slot, since deleting the variable later would make the next
// caller publish a different one. The hook covers only the calling thread, so windows created on
// other threads pass unnoticed.
void InstallWndCreationHook() {
    SetEnvironmentVariableA(kSlotVariable, nullptr);
    SetEnvironmentVariableA(kOldHelperVariable, nullptr);
    g_hook = SetWindowsHookExA(WH_CBT, &WindowCreateHookEntry, GetModuleHandleA(nullptr), GetCurrentThreadId());
    std::atexit(&RemoveHookAtExit);
}

// Clearing g_hook makes a second call harmless, such as the one at exit after an explicit removal.
void RemoveWndCreationHook() {
    if (g_hook) UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
}
