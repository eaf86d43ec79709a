/*
 * Builds small WAV files in memory and checks what PcmDecoder::Decode makes of them. U16, U32 and
 * Tag append to a byte vector, FmtChunk and DataChunk use them to write one chunk each, and Riff
 * wraps the chunks in the order given. Declared sizes are passed apart from the bytes they
 * describe, so a test can make a header contradict its content. Well-formed files must give the
 * expected format or samples, malformed ones no value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PcmDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF numbers are little-endian: 22050, which is 0x5622, becomes 22 56 00 00.
void U32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void U16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Reads exactly four characters, so a shorter name needs padding, like the space in "fmt ".
void Tag(Bytes& b, const char* t)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(t[i]));
    }
}

// The defaults describe valid mono 16-bit PCM, so a test changes just the fields it is about.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::int32_t blockAlign = -1;  // -1: the right one
    std::uint32_t fmtSize = 16;
};

Bytes FmtChunk(const Format& f)
{
    Bytes b;
    Tag(b, "fmt ");
    U32(b, f.fmtSize);
    U16(b, f.tag);
    U16(b, f.channels);
    U32(b, f.rate);
    // By default the align follows from the other fields, 1 * 16 / 8 = 2, so the 24-bit case, with
    // an align of 3, is still consistent in itself.
    const std::uint16_t align =
        f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign) : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    U32(b, f.rate * align);
    U16(b, align);
    U16(b, f.bits);
    // A fmtSize below 16 changes only the declared size; the 16 standard bytes are written
    // regardless.
    for (std::uint32_t i = 16; i < f.fmtSize; ++i) {
        b.push_back(0);
    }
    return b;
}

// Writes declaredSize as given, whatever the number of samples, and adds no pad byte.
Bytes DataChunk(const Bytes& samples, std::uint32_t declaredSize)
{
    Bytes b;
    Tag(b, "data");
    U32(b, declaredSize);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body;
    Tag(body, "WAVE");
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b;
    Tag(b, "RIFF");
    // The size counts the WAVE tag and the chunks, but not the 8 bytes of RIFF tag and size.
    U32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

const Bytes kFourSamples16 = {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00};

}  // namespace

TEST(PcmDecoder, ReadsMono16)
{
    const auto pcm = PcmDecoder::Decode(Riff({FmtChunk({}), DataChunk(kFourSamples16, 8)}));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->sampleRate, 22050u);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{0, 32767, -32768, 1}));
}

TEST(PcmDecoder, ReadsStereo8AndSkipsOtherChunks)
{
    Format f;
    f.channels = 2;
    f.bits = 8;
    Bytes list;
    Tag(list, "LIST");
    // Declares 3 bytes while 4 follow: chunks start at even offsets, so skipping just 3 would miss
    // the fmt tag by one byte.
    U32(list, 3);
    for (const std::uint8_t v : {1, 2, 3, 0}) {  // odd size, padded
        list.push_back(v);
    }
    const auto pcm = PcmDecoder::Decode(Riff({list, FmtChunk(f), DataChunk({128, 255, 0, 128}, 4)}));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->FrameCount(), 2u);
    // 8-bit samples are unsigned around 128: 255 becomes (255 - 128) * 256 = 32512, and 0 becomes
    // -32768.
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 0}));
}

TEST(PcmDecoder, ReadsExtensiblePcm)
{
    Format f;
    f.tag = 0xFFFE;
    f.fmtSize = 40;
    Bytes fmt = FmtChunk(f);
    // Skips the 8-byte chunk header, then 24 bytes of body to where the sub-format starts.
    fmt[8 + 24] = 1;  // sub-format: PCM
    const auto pcm = PcmDecoder::Decode(Riff({fmt, DataChunk(kFourSamples16, 8)}));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->samples.size(), 4u);
}

TEST(PcmDecoder, KeepsWhatIsThereWhenTheDataSizeIsTooLarge)
{
    const auto pcm = PcmDecoder::Decode(Riff({FmtChunk({}), DataChunk(kFourSamples16, 0xFFFFFFFFu)}));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->samples.size(), 4u);
}

TEST(PcmDecoder, RefusesMalformedFiles)
{
    const Bytes good = Riff({FmtChunk({}), DataChunk(kFourSamples16, 8)});
    const auto with = [](auto change) {
        Format f;
        change(f);
        return Riff({FmtChunk(f), DataChunk(kFourSamples16, 8)});
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The offsets follow from the layout of good: fmt chunk at 12, its size at 16, its body at 20,
    // data chunk at 36, 52 bytes in all. A cut at 30 thus leaves 10 of the 16 format bytes.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"only RIFF", Bytes(good.begin(), good.begin() + 4)},
        {"header only", Bytes(good.begin(), good.begin() + 12)},
        {"cut inside fmt", Bytes(good.begin(), good.begin() + 30)},
        {"cut after fmt", Bytes(good.begin(), good.begin() + 36)},
        {"not RIFF", [&] { Bytes b = good; b[0] = 'X'; return b; }()},
        {"not WAVE", [&] { Bytes b = good; b[8] = 'X'; return b; }()},
        {"no data", Riff({FmtChunk({})})},
        {"no fmt", Riff({DataChunk(kFourSamples16, 8)})},
        {"empty data", Riff({FmtChunk({}), DataChunk({}, 0)})},
        {"half a sample", Riff({FmtChunk({}), DataChunk({1}, 1)})},
        {"fmt too small", with([](Format& f) { f.fmtSize = 12; })},
        {"fmt larger than file", [&] { Bytes b = good; b[16] = 0xFF; b[17] = 0xFF; return b; }()},
        {"float", with([](Format& f) { f.tag = 3; f.bits = 32; })},
        {"compressed", with([](Format& f) { f.tag = 2; })},
        {"no channels", with([](Format& f) { f.channels = 0; })},
        {"three channels", with([](Format& f) { f.channels = 3; })},
        {"24 bits", with([](Format& f) { f.bits = 24; })},
        {"zero bits", with([](Format& f) { f.bits = 0; })},
        {"rate 0", with([](Format& f) { f.rate = 0; })},
        {"rate huge", with([](Format& f) { f.rate = 0xFFFFFFFFu; })},
        {"wrong block align", with([](Format& f) { f.blockAlign = 7; })},
        {"extensible too small", with([](Format& f) { f.tag = 0xFFFE; })},
        {"garbage ogg", [] { Bytes b(64, 0xAB); b[0] = 'O'; b[1] = 'g'; b[2] = 'g'; b[3] = 'S'; return b; }()},
        {"short ogg", Bytes{'O', 'g', 'g', 'S', 0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PcmDecoder::Decode(c.bytes).has_value()) << c.name;
    }
}

TEST(PcmDecoder, EveryPrefixOfAGoodFileIsSafe)
{
    const Bytes good = Riff({FmtChunk({}), DataChunk(kFourSamples16, 8)});
    // A prefix may be refused or give fewer samples, so only the upper bound is checked.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const auto pcm = PcmDecoder::Decode(std::span(good.data(), n));
        if (pcm) {
            EXPECT_LE(pcm->samples.size(), 4u);
        }
    }
}
