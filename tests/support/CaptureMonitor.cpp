/*
 * Collects the debug lines sent to a monitor and lets tests search them. On Windows a thread owns
 * a window whose procedure turns a WM_COPYDATA into a CapturedLine; in the other build a sink
 * function does the same. Both paths end in Record, which appends under a mutex, and the queries
 * work on copies taken under that mutex. The constructor waits up to five seconds for the window,
 * and the destructor joins the thread before freeing what it uses.
 */
#include "CaptureMonitor.h"
#include "quellax/core/Monitor.h"

#if defined(QUELLAX_WIN32)
#include <windows.h>
#include <atomic>
#include <thread>

struct CaptureMonitor::Impl {
    CaptureMonitor* owner = nullptr;
    std::thread thread;
    std::atomic<HWND> window{nullptr};
    std::atomic<bool> hung{false};
    HANDLE ready = nullptr;
    HANDLE hangEntered = nullptr;
};

namespace {

const char* const kClassName = "QuellaxCaptureMonitor";
const UINT kHangMessage = WM_APP + 1;

LRESULT CALLBACK CaptureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* owner = reinterpret_cast<CaptureMonitor*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        CapturedLine line;
        line.declaredSize = record->cbData;
        line.wParam = static_cast<unsigned>(wParam);
        // The payload is valid only while the message is handled, so its bytes are copied here.
        if (record->lpData) line.text.assign(static_cast<const char*>(record->lpData), record->cbData);
        if (owner) owner->Record(line);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

CaptureMonitor::CaptureMonitor() : impl_(new Impl) {
    impl_->owner = this;
    impl_->ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Resets itself once a wait succeeds, so a later SetHung(true) waits for a fresh signal.
    impl_->hangEntered = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    impl_->thread = std::thread([this] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = CaptureProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassA(&windowClass);
        HWND window = CreateWindowA(kClassName, kMonitorTitle, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        // Set before this thread pumps messages, as CaptureProc drops a line while the pointer is
        // null.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        impl_->window = window;
        SetEvent(impl_->ready);
        MSG message;
        for (;;) {
            // WM_COPYDATA sent by other threads reaches CaptureProc inside this call, so a thread
            // that stays out of it leaves the senders waiting.
            BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got <= 0) break;
            if (message.message == kHangMessage) {
                // Stops handling messages, as a hung monitor would, until told otherwise.
                SetEvent(impl_->hangEntered);
                while (impl_->hung) Sleep(5);
                continue;
            }
            DispatchMessageA(&message);
        }
        // Only the thread that created a window can destroy it, so this cannot move to the
        // destructor.
        DestroyWindow(window);
    });
    WaitForSingleObject(impl_->ready, 5000);
}

CaptureMonitor::~CaptureMonitor() {
    HWND window = impl_->window.exchange(nullptr);
    // Must come before the join: a thread still in the hang loop would not get to read WM_QUIT.
    impl_->hung = false;
    DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    impl_->thread.join();
    CloseHandle(impl_->ready);
    CloseHandle(impl_->hangEntered);
    delete impl_;
}

void CaptureMonitor::SetHung(bool hung) {
    impl_->hung = hung;
    if (hung) {
        // Waits until the thread has entered its hang loop, so a line sent after SetHung returns
        // meets a monitor that no longer answers.
        PostMessageA(impl_->window, kHangMessage, 0, 0);
        WaitForSingleObject(impl_->hangEntered, 5000);
    }
}

#else

struct CaptureMonitor::Impl {};

namespace {
CaptureMonitor* g_active = nullptr;

bool Capture(const char* title, const char* text, u32 wParam) {
    if (!g_active || std::string(title) != kMonitorTitle) return false;
    CapturedLine line;
    // One byte more than the length takes in the terminating zero, as in the Windows payload:
    // "hi\n" gives 4 bytes.
    line.text.assign(text, std::char_traits<char>::length(text) + 1);
    line.declaredSize = static_cast<unsigned>(line.text.size());
    line.wParam = wParam;
    g_active->Record(line);
    return true;
}
} // namespace

CaptureMonitor::CaptureMonitor() : impl_(nullptr) {
    g_active = this;
    SetMonitorSink(Capture);
}

CaptureMonitor::~CaptureMonitor() {
    SetMonitorSink(nullptr);
    g_active = nullptr;
}

void CaptureMonitor::SetHung(bool) {}

#endif

void CaptureMonitor::Record(const CapturedLine& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
}

std::vector<CapturedLine> CaptureMonitor::Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> CaptureMonitor::Texts() {
    std::vector<std::string> texts;
    // Lines has released the lock again by now; holding mutex_ around this call would deadlock, as
    // it is not recursive.
    for (const CapturedLine& line : Lines()) {
        std::string text = line.text;
        if (!text.empty() && text.back() == '\0') text.pop_back();
        texts.push_back(text);
    }
    return texts;
}

bool CaptureMonitor::HasLine(const std::string& text) {
    for (const std::string& line : Texts())
        if (line == text + "\n") return true;
    return false;
}

bool CaptureMonitor::HasLineContaining(const std::string& part) {
    for (const std::string& line : Texts())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

void CaptureMonitor::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}
