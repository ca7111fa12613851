#include "content/sound/WaveFile.h"

#include "quellax/core/MemoryStream.h"

#include <algorithm>
#include <cmath>

std::vector<unsigned char> EncodeWave(const synth::Mono& sound) {
    const u16 channels = 1, bitsPerSample = 16, blockAlign = channels * bitsPerSample / 8;
    const u32 dataBytes = static_cast<u32>(sound.samples.size()) * blockAlign;

    CMemoryStream stream;
    stream.Open(2);
    stream.WriteBytes("RIFF", 4);
    stream.WriteU32(4 + (8 + 16) + (8 + dataBytes));
    stream.WriteBytes("WAVE", 4);
    stream.WriteBytes("fmt ", 4);
    stream.WriteU32(16);
    stream.WriteU16(1); // PCM
    stream.WriteU16(channels);
    stream.WriteU32(static_cast<u32>(sound.rate));
    stream.WriteU32(static_cast<u32>(sound.rate) * blockAlign);
    stream.WriteU16(blockAlign);
    stream.WriteU16(bitsPerSample);
    stream.WriteBytes("data", 4);
    stream.WriteU32(dataBytes);
    // The samples go in as one block: the stream's buffer grows by exactly what each
    // write adds, and a write a sample would copy the whole sound every time.
    std::vector<u8> data;
    data.reserve(dataBytes);
    for (float sample : sound.samples) {
        double clipped = std::min(std::max(static_cast<double>(sample), -1.0), 1.0);
        u16 value = static_cast<u16>(static_cast<s16>(std::lround(clipped * 32767.0)));
        data.push_back(static_cast<u8>(value & 0xFF));
        data.push_back(static_cast<u8>(value >> 8));
    }
    stream.WriteBytes(data.data(), dataBytes);
    CByteBuffer contents = stream.GetContents();
    return std::vector<unsigned char>(contents.GetData(), contents.GetData() + contents.GetSize());
}
