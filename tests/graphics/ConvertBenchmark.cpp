// Throughput of the pixel-format conversions the game uses most, each beside memcpy of as
// many bytes as the larger of its source and target, measured in the same run.
//
//   graphics_convert_benchmark [ROUNDS]
#include "quellax/graphics/ImageData.h"
#include "support/Benchmark.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// 307,200 pixels: 614,400 bytes at 16 bits and 1,228,800 at 32.
const s32 kWidth = 640, kHeight = 480;

struct Pair {
    u32 source, target;
    // Passed to ConvertInto together with the key colour; the rows that set it say (key) in their
    // name.
    bool keyFlag;
    const char* name;
};

// The names are typed by hand and nothing compares them with the formats, so change both together.
// They have to fit the 28-character column of the printout.
const Pair kPairs[] = {
    {PF_R5G6B5, PF_A1R5G5B5, true, "R5G6B5   -> A1R5G5B5 (key)"},
    {PF_R5G6B5, PF_X1R5G5B5, false, "R5G6B5   -> X1R5G5B5"},
    {PF_X1R5G5B5, PF_A8R8G8B8, true, "X1R5G5B5 -> A8R8G8B8 (key)"},
    {PF_X8R8G8B8, PF_A8R8G8B8, true, "X8R8G8B8 -> A8R8G8B8 (key)"},
    {PF_X8R8G8B8, PF_R5G6B5, false, "X8R8G8B8 -> R5G6B5"},
    {PF_X8R8G8B8, PF_A1R5G5B5, true, "X8R8G8B8 -> A1R5G5B5 (key)"},
    {PF_X8R8G8B8, PF_A4R4G4B4, true, "X8R8G8B8 -> A4R4G4B4 (key)"},
    {PF_A8R8G8B8, PF_A8R8G8B8, true, "A8R8G8B8 -> A8R8G8B8 (key)"},
    {PF_A8R8G8B8, PF_R5G6B5, false, "A8R8G8B8 -> R5G6B5"},
    {PF_A8R8G8B8, PF_A4R4G4B4, false, "A8R8G8B8 -> A4R4G4B4"},
    {PF_R8G8B8, PF_X8R8G8B8, false, "R8G8B8   -> X8R8G8B8"},
    {PF_R8G8B8, PF_A8R8G8B8, true, "R8G8B8   -> A8R8G8B8 (key)"},
    {PF_R8G8B8, PF_R5G6B5, false, "R8G8B8   -> R5G6B5"},
    {PF_R8G8B8, PF_A1R5G5B5, true, "R8G8B8   -> A1R5G5B5 (key)"},
    {PF_P8, PF_R5G6B5, false, "P8       -> R5G6B5"},
    {PF_P8, PF_A1R5G5B5, true, "P8       -> A1R5G5B5 (key)"},
    {PF_P8, PF_A8R8G8B8, false, "P8       -> A8R8G8B8"},
};

// False for the 8-bit and 24-bit formats, which keeps their pairs out of the slow count.
bool Is16Or32(u32 format) {
    u32 bits = CImageData::BitsFromFormat(format);
    return bits == 16 || bits == 32;
}

} // namespace

int main(int argc, char** argv) {
    // atoi answers 0 for text that is no number, and max lifts that or a negative count to one
    // round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const u32 key = 0xFF00FF;
    std::printf("%d x %d pixels, best of %d rounds\n", kWidth, kHeight, rounds);
    std::printf("%-28s %10s %10s %8s\n", "pair", "Mpixel/s", "memcpy MB/s", "ratio");
    // Collects a byte from each result and is printed at the end, so the compiler cannot drop the
    // measured work as unused.
    u32 sink = 0;
    int slow = 0;
    for (const Pair& pair : kPairs) {
        CImageData source, target;
        if (!source.CreateData(kWidth, kHeight, pair.source) || !target.CreateData(kWidth, kHeight, pair.target)) {
            std::printf("%-28s cannot allocate\n", pair.name);
            return 1;
        }
        // Seeding again for each pair gives sources of equal size the same bytes, whatever the
        // order of the table.
        std::srand(1);
        for (u32 i = 0; i < source.DataSize(); ++i) source.GetData()[i] = static_cast<u8>(std::rand());
        // Random pixels can be any index up to 255, so all 256 entries are set. The products wrap
        // at 256: entry 100 gets 300 - 256 = 44 as its second value.
        if (pair.source == PF_P8)
            for (u32 i = 0; i < 256; ++i) source.GetPalette()->SetColor(i, u8(i), u8(i * 3), u8(i * 7));

        bool ok = true;
        // The conversion stands left of && so that it runs in every round. With ok first, one
        // failure would skip the later rounds and time nothing.
        double convert = BestTime(rounds, [&] { ok = source.ConvertInto(&target, pair.keyFlag, key) && ok; });
        // memcpy moves as many bytes as the larger side of the conversion.
        const std::size_t bytes = std::max(source.DataSize(), target.DataSize());
        // Filling both buffers beforehand touches their memory before the copy is timed.
        std::vector<u8> from(bytes, 0x5A), to(bytes);
        double copy = BestTime(rounds, [&] { std::memcpy(to.data(), from.data(), to.size()); });
        sink += target.GetData()[target.DataSize() / 2] + to[to.size() / 3];
        if (!ok) {
            std::printf("%-28s conversion failed\n", pair.name);
            return 1;
        }

        const double pixels = double(kWidth) * kHeight;
        // A quotient of times, so 4.0 means the conversion takes four times as long as the copy.
        const double ratio = convert / copy;
        const bool wide = Is16Or32(pair.source) && Is16Or32(pair.target);
        // Slow pairs are only counted and marked. The exit code is 1 for a failed allocation or
        // conversion, not for speed.
        if (wide && ratio > 4.0) ++slow;
        std::printf("%-28s %10.1f %10.1f %8.2f%s\n", pair.name, pixels / convert / 1e6, to.size() / copy / 1e6, ratio,
                    wide && ratio > 4.0 ? "  (over 4x)" : "");
    }
    std::printf("16/32-bit pairs over 4x memcpy: %d (checksum %u)\n", slow, sink);
    return 0;
}
