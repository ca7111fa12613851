#pragma once
// A sequence of pictures, each shown for a time in seconds, and the writer of the
// animation file, the type-8 member of the IGF family (there is no reader):
//
//   u8 8, u8 bits per pixel of the first picture (0 without frames), u32 frame count,
//   u32 mode, then per frame f32 seconds, u32 0 and the picture's image record.
#include "GlobalHeapObject.h"
#include "Image.h"
#include "quellax/core/GlobalHeap.h"
#include "quellax/core/Types.h"
#include <vector>

class CAnimation : public CGlobalHeapObject {
public:
    explicit CAnimation(u32 mode = 0) : mode_(mode) {}
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;
    ~CAnimation() { Clear(); }

    // Appends the picture, which the animation takes over; a null picture is refused.
    bool AddFrame(CImage* picture, f32 seconds);
    // Deletes every picture and sets the mode to 0.
    void Clear();
    // Writes the animation file. False, with log lines, when the file cannot be created or
    // not every frame was written.
    bool Save(const char* path) const;

    u32 GetFrameCount() const { return static_cast<u32>(frames_.size()); }
    u32 GetMode() const { return mode_; }

private:
    struct Frame {
        CImage* picture;
        f32 seconds;
    };

    std::vector<Frame, GlobalHeapAllocator<Frame>> frames_;
    u32 mode_;
};
