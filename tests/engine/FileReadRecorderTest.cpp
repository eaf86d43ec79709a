// The file-read record of the test build: each reader says, once per read,
// whether its file opened and whether it made sense of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileReadRecording.h"
#include "ImageFile.h"
#include "JsonFile.h"
#include "PngWriter.h"
#include "TempGameTree.h"

namespace {

void ReadJson(const std::string& path) { JsonFile::Read(path); }
void ReadImage(const std::string& path) { ImageFile::ReadPng(path); }

struct ReadCase {
    void (*read)(const std::string& path);
    const char* path;                  // from the working folder, <tree>/assets
    std::optional<std::string> bytes;  // nothing: not written here
    bool opened;
    bool parsed;
};

const ReadCase kCases[] = {
    {ReadJson, "../data/absent.json", std::nullopt, false, false},
    {ReadJson, "../data/empty.json", "", true, false},
    {ReadJson, "../data/broken.json", "{\"Transform\": {", true, false},
    {ReadJson, "../data/good.json", "{\"Transform\": {}}", true, true},
    {ReadImage, "absent.png", std::nullopt, false, false},
    {ReadImage, "empty.png", "", true, false},
    {ReadImage, "text.png", "{\"not\": \"an image\"}", true, false},
    {ReadImage, "good.png", std::nullopt, true, true},  // a real PNG, written below
};

}  // namespace

TEST(FileReadRecorder, EachReaderRecordsWhetherItsFileOpenedAndParsed)
{
    TempGameTree tree;
    for (const ReadCase& c : kCases) {
        if (c.bytes) {
            tree.Write((std::filesystem::path("assets") / c.path).string(), *c.bytes);
        }
    }
    ASSERT_TRUE(WritePng((tree.Root() / "assets" / "good.png").string(), 2, 2, std::vector<Rgba>(4)));

    ReadJson("../data/good.json");  // before the recording: not listed
    FileReadRecording recording;
    for (const ReadCase& c : kCases) {
        c.read(c.path);
    }
    const std::vector<FileRead> reads = recording.Stop();
    ReadImage("good.png");  // after it: not listed either

    ASSERT_EQ(reads.size(), std::size(kCases));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const ReadCase& c = kCases[i];
        EXPECT_EQ(reads[i], (FileRead{c.path, c.opened, c.parsed}))
            << c.path << ": opened " << reads[i].opened << ", parsed " << reads[i].parsed;
    }
    EXPECT_EQ(FailedReads(reads),
              (std::vector<std::string>{"missing ../data/absent.json", "unreadable ../data/empty.json",
                                        "unreadable ../data/broken.json", "missing absent.png", "unreadable empty.png",
                                        "unreadable text.png"}));
    EXPECT_TRUE(FileReadRecorder::Reads().empty()) << "Stop hands the record over";
}
