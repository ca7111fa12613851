// Throughput of the surface fill and opaque copy at each depth, beside memset and memcpy
// of the same bytes, measured in the same run. The game fills and copies its cockpit panel
// and instrument screens this way every frame.
//
//   graphics_surface_benchmark [ROUNDS]
#include "quellax/graphics/ContextDescriptor.h"
#include "support/Benchmark.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const s32 kWidth = 640, kHeight = 480;

struct Depth {
    u32 format;
    const char* name;
};

// From 1 bit to 4 bytes per pixel; the names are only labels for the printed table.
const Depth kDepths[] = {{PF_P1, "1"},         {PF_P4, "4"},        {PF_P8, "8"},         {PF_X1R5G5B5, "15"},
                         {PF_R5G6B5, "16"},    {PF_R8G8B8, "24"},   {PF_X8R8G8B8, "32"}};

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, and max lifts that and negative values to one
    // round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::printf("%d x %d pixels, best of %d rounds; ratio = time / time of memset or memcpy\n", kWidth, kHeight,
                rounds);
    std::printf("%-6s %12s %12s %8s %12s %12s %8s\n", "depth", "fill MB/s", "memset MB/s", "ratio", "copy MB/s",
                "memcpy MB/s", "ratio");
    u32 sink = 0;
    int slow = 0;
    for (const Depth& depth : kDepths) {
        CContextDescriptor source, target;
        if (!source.CreateData(kWidth, kHeight, depth.format) || !target.CreateData(kWidth, kHeight, depth.format)) {
            std::printf("%-6s cannot allocate\n", depth.name);
            return 1;
        }
        const std::size_t bytes = source.DataSize();
        // Writing every byte first touches the source's memory before the timed fills, which then
        // overwrite this pattern.
        for (std::size_t i = 0; i < bytes; ++i) source.GetData()[i] = u8(i * 131);
        std::vector<u8> from(bytes, 0x5A), to(bytes);

        u32 colour = 0x336699;
        // The xor flips the lowest bit of each channel, so successive rounds fill with different
        // colours.
        const double fill = BestTime(rounds, [&] { source.FillRect(0, 0, kWidth, kHeight, colour ^= 0x010101); });
        const double set = BestTime(rounds, [&] { std::memset(to.data(), int(colour++ & 0xFF), to.size()); });
        const double copy = BestTime(rounds, [&] { source.CopyArea(0, 0, kWidth, kHeight, 0, 0, &target); });
        const double move = BestTime(rounds, [&] { std::memcpy(to.data(), from.data(), to.size()); });
        // Bytes from all the buffers go into the printed checksum, so the compiler cannot drop the
        // measured work as unused.
        sink += target.GetData()[bytes / 2] + source.GetData()[bytes / 3] + to[bytes / 5];

        const double fillRatio = fill / set, copyRatio = copy / move;
        // Only these depths are held to the limit of twice the plain memory call; the others just
        // show their ratios.
        const bool wide = source.GetDepth() == 16 || source.GetDepth() == 32;
        const bool over = wide && (fillRatio > 2.0 || copyRatio > 2.0);
        if (over) ++slow;
        // Bytes / seconds / 1e6 gives MB/s: 1,228,800 bytes at 32 bits in 0.0001 s are 12,288
        // MB/s.
        std::printf("%-6s %12.1f %12.1f %8.2f %12.1f %12.1f %8.2f%s\n", depth.name, bytes / fill / 1e6,
                    bytes / set / 1e6, fillRatio, bytes / copy / 1e6, bytes / move / 1e6, copyRatio,
                    over ? "  (over 2x)" : "");
    }
    std::printf("16/32-bit depths over 2x memset/memcpy: %d (checksum %u)\n", slow, sink);
    // Slow depths are reported in the text only; the exit status is 1 just for a failed
    // allocation.
    return 0;
}
