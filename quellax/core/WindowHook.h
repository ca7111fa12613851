#pragma once
// Binding window objects to their windows while CreateWindow runs.
//
// A creator puts the object into the process-wide creating-window slot; the CBT hook picks
// it up when the window is created, records window -> object in the process-wide window
// map and subclasses the window with SharedWindowProc, which forwards its messages to the
// object. Every module of the process carrying this code shares the first module's slot
// (through the environment variable "KVCWnd-CreatingWnd") and map (through the file
// mapping "KV_CWND_HELPER_<process id>"). Windows only.
#include "Types.h"
#include "WindowTypes.h"

// What the hook and the shared procedure need of a window wrapper.
class CWindowObject {
public:
    virtual ~CWindowObject() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Null until the hook binds the object.
    HWND window = nullptr;
    // The message being handled: window, message, wParam, lParam, then three free words.
    uptr currentMessage[7] = {};
    // A copy of the block after each message.
    uptr savedMessage[7] = {};
    // The window procedure before subclassing (a WNDPROC).
    uptr previousProcedure = 0;
};

class CWindowMap;

// The slot holding the object of the window being created (null otherwise).
CWindowObject** GetCreatingWindowSlot();
// The process-wide map, or null when it cannot be obtained.
CWindowMap* GetWindowMap();
// The object recorded for a window, or null.
CWindowObject* FindWindowObject(CWindowMap* map, HWND window);

LRESULT SharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WindowCreateHook(int code, WPARAM wParam, LPARAM lParam);

// Installs the CBT hook for the calling thread and removes it at exit. Called once, by the
// program, during static initialisation (a library carrying this code does not call it).
void InstallWndCreationHook();
void RemoveWndCreationHook();
