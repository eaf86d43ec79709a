#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PcmDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& relativeToSource)
{
    std::ifstream file(std::string(HEXFORGE_SOURCE_DIR) + "/" + relativeToSource, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << relativeToSource;
    return bytes;
}

Bytes Ogg(const std::string& name) { return ReadFile("tests/fixtures/ogg/" + name); }

std::vector<std::int16_t> ShippedWav(const std::string& name)
{
    const auto pcm = PcmDecoder::DecodeWav(ReadFile("game/Hexforge_Wwise/GeneratedSoundBanks/Windows/" + name));
    return pcm ? pcm->samples : std::vector<std::int16_t>{};
}

// One channel of interleaved samples.
std::vector<std::int16_t> Channel(const PcmData& pcm, std::size_t channel)
{
    std::vector<std::int16_t> out;
    for (std::size_t i = channel; i < pcm.samples.size(); i += pcm.channels) {
        out.push_back(pcm.samples[i]);
    }
    return out;
}

// How far a decoded signal is from the one that was encoded, relative to the
// encoded one's level: about 0.1 for this codec at the seeds' quality, near 1
// or above for the wrong signal, byte order or channel.
double RelativeError(const std::vector<std::int16_t>& decoded, const std::vector<std::int16_t>& original)
{
    double error = 0.0;
    double level = 0.0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const double d = i < decoded.size() ? decoded[i] : 0.0;
        error += (d - original[i]) * (d - original[i]);
        level += static_cast<double>(original[i]) * original[i];
    }
    return level > 0.0 ? std::sqrt(error / level) : 1.0;
}

struct Page {
    std::size_t at = 0;
    std::size_t size = 0;
};

// The Ogg pages of a file, as far as their headers hold together.
std::vector<Page> Pages(const Bytes& b)
{
    std::vector<Page> pages;
    std::size_t at = 0;
    while (b.size() - at >= 27 && b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') {
        const std::size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) {
            break;
        }
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            size += b[at + 27 + i];
        }
        if (size > b.size() - at) {
            break;
        }
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

// Recomputes every page's checksum, so that a test reaches past the Ogg layer
// into the Vorbis packets of a damaged or edited file.
Bytes WithRightChecksums(Bytes b)
{
    for (const Page& page : Pages(b)) {
        for (std::size_t i = 22; i < 26; ++i) {
            b[page.at + i] = 0;
        }
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < page.size; ++i) {
            crc ^= std::uint32_t{b[page.at + i]} << 24;
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            }
        }
        for (std::size_t i = 0; i < 4; ++i) {
            b[page.at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
    }
    return b;
}

// The last page's granule position is the file's declared length in frames.
Bytes WithDeclaredLength(Bytes b, std::uint64_t frames)
{
    const Page last = Pages(b).back();
    for (std::size_t i = 0; i < 8; ++i) {
        b[last.at + 6 + i] = static_cast<std::uint8_t>(frames >> (8 * i));
    }
    return WithRightChecksums(b);
}

}  // namespace

// The first six crashed, hung or exhausted memory in the decoder used before;
// the last, a chain whose last page has a stray serial number, makes
// libvorbisfile itself lose memory while refusing it (see tests/lsan.supp).
TEST(OggDecode, DamagedFilesGiveNothing)
{
    for (const char* name : {"ogg-null-deref.ogg", "ogg-wild-free.ogg", "ogg-alloc.raw", "ogg-shift.min",
                             "ogg-floatcast.raw", "ogg-timeout.raw", "ogg-chain-bad-last-page.ogg"}) {
        const Bytes bytes = ReadFile(std::string("tests/fixtures/damaged/") + name);
        EXPECT_FALSE(PcmDecoder::Decode(bytes).has_value()) << name;
        // Their checksums are wrong too; made right, the Vorbis headers are read and refused.
        EXPECT_FALSE(PcmDecoder::Decode(WithRightChecksums(bytes)).has_value()) << name << " (checksums fixed)";
    }
}

TEST(OggDecode, GeneratedFilesDecodeToTheSoundsTheyWereMadeFrom)
{
    const auto hover = ShippedWav("hover.wav");
    const auto footstep = ShippedWav("footstep.wav");
    ASSERT_FALSE(hover.empty());

    const auto mono = PcmDecoder::Decode(Ogg("tone_mono.ogg"));
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 22050u);
    EXPECT_EQ(mono->FrameCount(), hover.size());
    EXPECT_LT(RelativeError(mono->samples, hover), 0.3);

    const auto stereo = PcmDecoder::Decode(Ogg("clip_stereo.ogg"));
    ASSERT_TRUE(stereo.has_value());
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->sampleRate, 22050u);
    const auto left = ShippedWav("hit_1.wav");
    const auto right = ShippedWav("hit_2.wav");
    EXPECT_EQ(stereo->FrameCount(), left.size());
    EXPECT_LT(RelativeError(Channel(*stereo, 0), left), 0.3);
    EXPECT_LT(RelativeError(Channel(*stereo, 1), right), 0.3);
    EXPECT_GT(RelativeError(Channel(*stereo, 0), right), 0.5);

    // Two links of one format play as one sound, the first link's samples first.
    const auto chain = PcmDecoder::Decode(Ogg("chain_same.ogg"));
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(chain->channels, 1);
    ASSERT_EQ(chain->FrameCount(), hover.size() + footstep.size());
    EXPECT_LT(RelativeError(chain->samples, hover), 0.3);
    const std::vector<std::int16_t> second(chain->samples.begin() + static_cast<std::ptrdiff_t>(hover.size()),
                                           chain->samples.end());
    EXPECT_LT(RelativeError(second, footstep), 0.3);
}

TEST(OggDecode, ChainWhoseFormatChangesIsRefused)
{
    for (const char* name : {"chain_rate.ogg", "chain_channels.ogg"}) {
        EXPECT_FALSE(PcmDecoder::Decode(Ogg(name)).has_value()) << name;
    }
}

TEST(OggDecode, LengthAboveTheBoundIsRefused)
{
    const Bytes tone = Ogg("tone_mono.ogg");
    const std::size_t frames = ShippedWav("hover.wav").size();
    EXPECT_TRUE(PcmDecoder::DecodeOggVorbis(tone, frames).has_value());
    EXPECT_FALSE(PcmDecoder::DecodeOggVorbis(tone, frames - 1).has_value());

    // A declared length beyond the bound is refused before decoding. (With all
    // its audio on one page, a file's length is counted, not declared: the
    // last of several pages is edited here.)
    const Bytes music = Ogg("music_mono.ogg");
    EXPECT_TRUE(PcmDecoder::Decode(WithDeclaredLength(music, 44100)).has_value());
    EXPECT_FALSE(PcmDecoder::Decode(WithDeclaredLength(music, PcmDecoder::kMaxFrames + 1)).has_value());
    EXPECT_FALSE(PcmDecoder::Decode(WithDeclaredLength(music, ~std::uint64_t{0} >> 1)).has_value());

    // One that claims less than the file holds passes the early check; the
    // count while decoding still stops it.
    const Bytes understated = WithDeclaredLength(music, 1000);
    const auto full = PcmDecoder::DecodeOggVorbis(understated);
    ASSERT_TRUE(full.has_value());
    EXPECT_GT(full->FrameCount(), 4000u);
    EXPECT_FALSE(PcmDecoder::DecodeOggVorbis(understated, 4000).has_value());
}

TEST(OggDecode, EveryPrefixAndDamagedByteOfAGoodFileIsSafe)
{
    const Bytes good = Ogg("tone_mono.ogg");
    const std::size_t frames = ShippedWav("hover.wav").size();
    for (std::size_t n = 0; n < good.size(); n += 37) {
        const auto pcm = PcmDecoder::Decode(std::span(good.data(), n));
        if (pcm) {
            EXPECT_LE(pcm->FrameCount(), frames) << n;
        }
    }
    // Flipped bytes everywhere, with checksums made right so the damage reaches the codec.
    for (std::size_t at = 0; at < good.size(); at += 13) {
        Bytes damaged = good;
        damaged[at] ^= 0x5A;
        const auto pcm = PcmDecoder::Decode(WithRightChecksums(damaged));
        if (pcm) {
            EXPECT_LE(pcm->channels, 2) << at;
            EXPECT_LE(pcm->FrameCount(), PcmDecoder::kMaxFrames) << at;
        }
    }
}
