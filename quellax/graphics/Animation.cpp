/*
 * Collects pictures with their display times and writes them out as one file. AddFrame takes over
 * each picture, and Clear, which the destructor also calls, deletes them. Save writes a ten-byte
 * header and then the frames in list order, building each number from single bytes, lowest first,
 * so struct padding never reaches the file.
 */
#include "Animation.h"
#include "quellax/core/FileSystem.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <new>

namespace {

void PutU32(u8* out, u32 value) {
    out[0] = u8(value);
    out[1] = u8(value >> 8);
    out[2] = u8(value >> 16);
    out[3] = u8(value >> 24);
}

bool WriteAll(FileSystem::Handle file, const u8* bytes, u32 count) {
    u32 written = 0;
    return FileSystem::WriteFile(file, bytes, count, &written) && written == count;
}

} // namespace

// A non-null picture belongs to the animation even when the call fails: if the list cannot grow,
// the picture is deleted here, so the caller must not use or delete it.
bool CAnimation::AddFrame(CImage* picture, f32 seconds) {
    if (!picture) return false;
    try {
        frames_.push_back(Frame{picture, seconds});
    } catch (const std::bad_alloc&) {
        delete picture;
        return false;
    }
    return true;
}

void CAnimation::Clear() {
    for (Frame& frame : frames_) delete frame.picture;
    frames_.clear();
    mode_ = 0;
}

bool CAnimation::Save(const char* path) const {
    FileSystem::Handle file = path ? FileSystem::OpenFile(path, 2) : FileSystem::InvalidHandle();
    if (file == FileSystem::InvalidHandle()) {
        Log("Fehler: Animation.Save Could'nt save %s.", path ? path : "");
        return false;
    }
    u8 header[10];
    header[0] = 8;
    header[1] = frames_.empty() ? 0 : u8(frames_[0].picture->GetBitsPerPixel());
    PutU32(header + 2, GetFrameCount());
    PutU32(header + 6, mode_);
    if (!WriteAll(file, header, sizeof header)) {
        FileSystem::CloseFile(file);
        Log("Fehler: Animation.Save Could'nt save %s.", path);
        return false;
    }
    u32 saved = 0;
    for (const Frame& frame : frames_) {
        u8 lead[8];
        u32 bits = 0;
        std::memcpy(&bits, &frame.seconds, sizeof bits);
        PutU32(lead, bits);
        PutU32(lead + 4, 0);
        // A failed frame does not stop the loop; saved just falls behind the frame count. Two of
        // three frames written ends in the log lines and false, with the file left on disk.
        if (WriteAll(file, lead, sizeof lead) && frame.picture->SaveAt(file)) ++saved;
    }
    FileSystem::CloseFile(file);
    if (saved < GetFrameCount()) {
        Log("Fehler: Animation.Save %lu Images saved out of %lu.", static_cast<unsigned long>(saved),
            static_cast<unsigned long>(GetFrameCount()));
        Log("Note: Animation.Save Please delete the File %s. It may contain errors now.", path);
        return false;
    }
    return true;
}
