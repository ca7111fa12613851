/*
 * Encodes two channels of float samples into an Ogg Vorbis stream held in memory. Samples go to
 * libvorbis in chunks, its analysis yields blocks, the blocks become packets, and libogg gathers
 * the packets into pages that are appended to the output. Headers must come first and the end mark
 * last. Both early failures return an empty vector.
 */
#include "content/sound/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

// The page points into memory owned by the stream, so its bytes are copied out before the next
// libogg call on that stream.
void AppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands every block the analysis has ready to the stream, and every full page to out.
void DrainBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<unsigned char>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here: the block goes through the bitrate manager, which hands out the
        // finished packets below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Gives a page only once enough data has gathered; the remainder waits in the stream
            // for later packets or the final flush.
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
}

} // namespace

std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right,
                                           const OggVorbisSettings& settings) {
    std::vector<unsigned char> out;
    if (left.size() != right.size()) {
        std::fprintf(stderr, "content: the two channels of %s differ in length\n", settings.title.c_str());
        return out;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, settings.rate, settings.quality) != 0) {
        std::fprintf(stderr, "content: libvorbis refuses %d Hz at quality %.2f\n", settings.rate, settings.quality);
        // The info was initialised before the encoder refused, so it still has to be cleared.
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (!settings.title.empty())
        vorbis_comment_add_tag(&comment, "TITLE", settings.title.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    // Order matters: the analysis state is built on the info, and the block on the analysis state.
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, settings.serial);

    // The three headers, flushed so the audio starts on a page of its own as players expect.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    const std::size_t chunk = 4096;
    // 10000 samples go in as 4096, 4096 and 1808; empty channels skip the loop and still get
    // headers and an end.
    for (std::size_t start = 0; start < left.size(); start += chunk) {
        std::size_t count = std::min(chunk, left.size() - start);
        // One float array per channel, not interleaved; the samples count as submitted only after
        // vorbis_analysis_wrote is told how many were filled in.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        std::copy(left.begin() + start, left.begin() + start + count, buffer[0]);
        std::copy(right.begin() + start, right.begin() + start + count, buffer[1]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        DrainBlocks(dsp, block, stream, out);
    }
    // The end of the stream: the last page carries the exact sample count, so the loop
    // keeps its length.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(dsp, block, stream, out);
    // Pages that never filled up are still in the stream and have to be forced out.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    // Torn down in reverse, with the info last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
