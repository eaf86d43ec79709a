/*
 * Turns 16-bit samples into Ogg Vorbis bytes in memory and writes such bytes to a file. Encode
 * checks the format, then drives one Encoder in a fixed order: the headers once, the samples in
 * chunks, and an empty call that ends the stream. EncodeChain joins several such streams, each
 * with its own serial. Failure travels as an empty byte vector, which Write refuses.
 */
#include "OggWriter.h"

#include <algorithm>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace {

// Middle quality: the seeds are short test clips, not game audio.
constexpr float kQuality = 0.3f;
constexpr int kFramesPerWrite = 1024;

// The encoder's four states, torn down in reverse order however encoding ends.
class Encoder {
public:
    // The info must be configured before the analysis state is built from it, and the block needs
    // that state in turn. If the encoder refuses the format, the last three are never set up, and
    // ready tells the destructor to leave them alone.
    Encoder(int channels, int sampleRate, int serial)
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ready = vorbis_encode_init_vbr(&info, channels, sampleRate, kQuality) == 0;
        if (ready) {
            vorbis_analysis_init(&dsp, &info);
            vorbis_block_init(&dsp, &block);
            ogg_stream_init(&stream, serial);
        }
    }
    ~Encoder()
    {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The library structures own memory and point to each other, so a copy would free the same
    // memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Ready() const { return ready; }

    // Must run once, before any samples: a decoder needs these three packets, in this order, to
    // read the audio.
    void Headers(std::vector<std::uint8_t>& out)
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // Audio starts on a page of its own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            Append(page, out);
        }
    }

    // Interleaved samples; an empty call ends the stream.
    void Samples(const std::int16_t* samples, int frames, int channels, std::vector<std::uint8_t>& out)
    {
        if (frames > 0) {
            // The library wants one array per channel, so the interleaved input is split: in
            // stereo, frame 3 of channel 1 is samples[7]. Dividing by 32768 maps -32768 to -1.0
            // and keeps 32767 just below 1.0.
            float** planes = vorbis_analysis_buffer(&dsp, frames);
            for (int f = 0; f < frames; ++f) {
                for (int c = 0; c < channels; ++c) {
                    planes[c][f] = samples[f * channels + c] / 32768.0f;
                }
            }
        }
        // A count of zero tells the library that the input is over, so a chunk in mid-stream must
        // never be empty.
        vorbis_analysis_wrote(&dsp, frames);
        // One write may complete no block or several, so each stage is drained until it has
        // nothing more to give.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(page, out);
                }
            }
        }
        if (frames == 0) {
            ogg_page page;
            // Pageout waits until a page has filled up; flush forces out whatever is left at the
            // end.
            while (ogg_stream_flush(&stream, &page) != 0) {
                Append(page, out);
            }
        }
    }

private:
    // A page only points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    static void Append(const ogg_page& page, std::vector<std::uint8_t>& out)
    {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool ready = false;
};

}  // namespace

std::vector<std::uint8_t> OggWriter::Encode(const Link& link, int serial)
{
    std::vector<std::uint8_t> out;
    // The channel count is tested first, which keeps the remainder from dividing by zero. Stereo
    // with an odd number of samples is refused, as its last frame would be incomplete.
    if (link.channels < 1 || link.channels > 2 || link.samples.size() % link.channels != 0) {
        return out;
    }
    Encoder encoder(link.channels, link.sampleRate, serial);
    if (!encoder.Ready()) {
        return out;
    }
    encoder.Headers(out);
    const int frames = static_cast<int>(link.samples.size() / link.channels);
    // At 22050 frames this makes 21 full writes and a last one of 546. The loop never passes a
    // count of zero, which would end the stream early.
    for (int at = 0; at < frames; at += kFramesPerWrite) {
        const int count = std::min(kFramesPerWrite, frames - at);
        encoder.Samples(link.samples.data() + static_cast<std::size_t>(at) * link.channels, count, link.channels,
                        out);
    }
    encoder.Samples(nullptr, 0, link.channels, out);
    return out;
}

std::vector<std::uint8_t> OggWriter::EncodeChain(const std::vector<Link>& links, int serial)
{
    std::vector<std::uint8_t> out;
    for (const Link& link : links) {
        // Streams chained in one file need different serials, so the number rises with each link.
        // One refused link discards the whole chain rather than leaving a gap.
        const std::vector<std::uint8_t> one = Encode(link, serial++);
        if (one.empty()) {
            return {};
        }
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

bool OggWriter::Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Refusing here, before the file is opened, leaves an existing file untouched when encoding
    // has failed.
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
