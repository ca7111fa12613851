#pragma once
// A debug monitor inside the test process: a window titled "Scrivel V2" on its own
// thread (on Windows) or the host build's monitor sink, collecting every line it gets.
#include <mutex>
#include <string>
#include <vector>

struct CapturedLine {
    std::string text;          // exactly the payload's bytes, terminator included
    unsigned declaredSize = 0; // cbData as sent
    unsigned wParam = 0;
};

class CaptureMonitor {
public:
    CaptureMonitor();
    ~CaptureMonitor();
    CaptureMonitor(const CaptureMonitor&) = delete;
    CaptureMonitor& operator=(const CaptureMonitor&) = delete;

    std::vector<CapturedLine> Lines();
    // The payloads without their terminating zero.
    std::vector<std::string> Texts();
    // Whether a line came that is exactly text followed by its line feed, as Log and
    // LogError write them; an "[Error]" line never matches a plain text.
    bool HasLine(const std::string& text);
    bool HasLineContaining(const std::string& part);
    void Clear();

    // While hung, the monitor's window stops handling messages (Windows only).
    void SetHung(bool hung);

    void Record(const CapturedLine& line);

private:
    struct Impl;
    Impl* impl_;
    std::mutex mutex_;
    std::vector<CapturedLine> lines_;
};
