#pragma once
// Ogg Vorbis through libvorbis's encoder. The output depends only on the samples and the
// settings: the stream's serial number is the caller's, never a random one.
#include <string>
#include <vector>

struct OggVorbisSettings {
    int rate = 44100;
    float quality = 0.4f; // libvorbis's VBR quality, -0.1 to 1
    int serial = 1;
    std::string title;
};

// Two channels of equal length; empty, with a message on stderr, when the encoder refuses.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right,
                                           const OggVorbisSettings& settings);
