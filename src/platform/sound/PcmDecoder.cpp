#include "PcmDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

// The header's ready-made stdio callbacks are unused statics here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag)
{
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

bool SupportedFormat(std::int64_t channels, std::int64_t sampleRate)
{
    return channels >= 1 && channels <= 2 && sampleRate >= 1000 && sampleRate <= 192000;
}

// The reference decoder reads the file through these, straight from the bytes in memory.
struct MemoryCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& cursor = *static_cast<MemoryCursor*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, (cursor.bytes.size() - cursor.at) / size);
    if (items == 0) {
        return 0;
    }
    std::memcpy(out, cursor.bytes.data() + cursor.at, items * size);
    cursor.at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& cursor = *static_cast<MemoryCursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(cursor.at);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    if (offset < -base || offset > size - base) {
        return -1;
    }
    cursor.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->at); }

// The decoder's state, cleared whatever way the decode ends. ov_clear is safe
// on a state that failed to open, which the library has already cleared.
class OggVorbisFile {
public:
    explicit OggVorbisFile(std::span<const std::uint8_t> bytes) : cursor{bytes}
    {
        // No close callback: the bytes belong to the caller.
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        opened = ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) == 0;
    }
    ~OggVorbisFile() { ov_clear(&file); }
    OggVorbisFile(const OggVorbisFile&) = delete;
    OggVorbisFile& operator=(const OggVorbisFile&) = delete;

    bool Opened() const { return opened; }
    OggVorbis_File* Get() { return &file; }

private:
    MemoryCursor cursor;
    OggVorbis_File file{};
    bool opened = false;
};

// Vorbis packs samples densely (silence most of all); reserving more than this
// per input byte would let a lying length claim memory the data cannot fill.
constexpr std::size_t kReservePerInputByte = 16;

}  // namespace

std::optional<PcmData> PcmDecoder::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 4 && Tag(bytes, 0, "OggS")) {
        return DecodeOggVorbis(bytes);
    }
    return DecodeWav(bytes);
}

std::optional<PcmData> PcmDecoder::DecodeWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || size > available) {
                return std::nullopt;
            }
            std::uint16_t format = ReadU16(bytes, body);
            if (format == kFormatExtensible) {
                // The sub-format's first two bytes are the plain format tag.
                if (size < 40) {
                    return std::nullopt;
                }
                format = ReadU16(bytes, body + 24);
            }
            channels = ReadU16(bytes, body + 2);
            sampleRate = ReadU32(bytes, body + 4);
            const std::uint16_t blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            if (format != kFormatPcm || !SupportedFormat(channels, sampleRate) || (bits != 8 && bits != 16) ||
                blockAlign != channels * (bits / 8)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            // Writers that could not seek back leave a too-large size: keep what is there.
            data = bytes.subspan(body, size < available ? size : available);
            haveData = true;
        }
        if (size >= available) {
            break;
        }
        at = body + size + (size & 1);
        if (at > bytes.size()) {
            break;
        }
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    const std::size_t frameBytes = std::size_t{channels} * (bits / 8);
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0 || frames > kMaxFrames) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = channels;
    pcm.samples.resize(frames * channels);
    if (bits == 16) {
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            pcm.samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
        }
    } else {
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            pcm.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
        }
    }
    return pcm;
}

std::optional<PcmData> PcmDecoder::DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::size_t maxFrames)
{
    // The library counts positions in long.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<long>::max())) {
        return std::nullopt;
    }
    OggVorbisFile ogg(bytes);
    if (!ogg.Opened()) {
        return std::nullopt;
    }
    OggVorbis_File* const file = ogg.Get();
    const vorbis_info* const first = ov_info(file, 0);
    if (first == nullptr || !SupportedFormat(first->channels, first->rate)) {
        return std::nullopt;
    }
    // A chained file may change its format at every link; one clip has one format.
    const long links = ov_streams(file);
    for (long link = 1; link < links; ++link) {
        const vorbis_info* const info = ov_info(file, static_cast<int>(link));
        if (info == nullptr || info->channels != first->channels || info->rate != first->rate) {
            return std::nullopt;
        }
    }
    // Opening leaves the position where a chained file's first link is skipped
    // when all of that link's audio sits on one page (libvorbisfile 1.3.7);
    // starting again from byte 0 reads every link.
    if (ov_raw_seek(file, 0) != 0) {
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(first->channels);
    const std::size_t maxSamples =
        maxFrames > std::numeric_limits<std::size_t>::max() / channels ? std::numeric_limits<std::size_t>::max()
                                                                        : maxFrames * channels;

    PcmData pcm;
    pcm.sampleRate = static_cast<std::uint32_t>(first->rate);
    pcm.channels = static_cast<std::uint16_t>(channels);
    // The declared length comes from the last page and may lie or be unknown
    // (-1): it can refuse a file early, but only the decoded count is trusted.
    const ogg_int64_t declared = ov_pcm_total(file, -1);
    if (declared >= 0) {
        if (static_cast<std::uint64_t>(declared) > maxFrames) {
            return std::nullopt;
        }
        pcm.samples.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
            static_cast<std::uint64_t>(declared) * channels, bytes.size() * kReservePerInputByte)));
    }

    char buffer[4096];
    for (;;) {
        int link = 0;
        const long got = ov_read(file, buffer, sizeof buffer, 0, 2, 1, &link);
        if (got == 0) {
            break;
        }
        // A hole or a bad packet: a damaged file, refused whole rather than played with gaps.
        if (got < 0 || static_cast<std::size_t>(got) % (2 * channels) != 0) {
            return std::nullopt;
        }
        const auto count = static_cast<std::size_t>(got) / 2;
        if (count > maxSamples - pcm.samples.size()) {
            return std::nullopt;
        }
        const std::size_t start = pcm.samples.size();
        pcm.samples.resize(start + count);
        const std::span<const std::uint8_t> read(reinterpret_cast<const std::uint8_t*>(buffer), count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            pcm.samples[start + i] = static_cast<std::int16_t>(ReadU16(read, i * 2));
        }
    }
    if (pcm.samples.empty()) {
        return std::nullopt;
    }
    return pcm;
}
