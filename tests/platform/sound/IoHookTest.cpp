/*
 * Tests the file hook that turns names and ids from sound banks into files below a base path and
 * reads them for the stream manager. The fixture starts the managers, registers the hook and fills
 * a tree with small files whose texts tell them apart. Most tests open a file, read it whole
 * through ReadAll and compare the text; others check refused names, failing reads, threads and
 * what Init and Term do to the stream manager. Each descriptor that was opened has to be closed
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AkCallRecorder.h"
#include "AkMemoryMgr.h"
#include "AkStreamMgr.h"
#include "AudioTestTree.h"
#include "CAkFilePackageLowLevelIOBlocking.h"

namespace {

// The trailing slash is part of the stored form: the hook returns this string unchanged but adds a
// slash to a path that lacks one.
constexpr const char* kBase = "../Hexforge_Wwise/GeneratedSoundBanks/Windows/";

// The memory and stream managers running, with the hook as resolver and device.
class IoHookTest : public testing::Test {
protected:
    void SetUp() override
    {
        AkMemSettings mem;
        AK::MemoryMgr::GetDefaultSettings(mem);
        ASSERT_EQ(AK::MemoryMgr::Init(&mem), AK_Success);
        AkStreamMgrSettings streams;
        AK::StreamMgr::GetDefaultSettings(streams);
        ASSERT_NE(AK::StreamMgr::Create(streams), nullptr);
        AkDeviceSettings device;
        AK::StreamMgr::GetDefaultDeviceSettings(device);
        // Needs the stream manager from above, because this registers the hook as resolver and
        // creates its device. Language and base path come after it.
        ASSERT_EQ(hook.Init(device), AK_Success);
        ASSERT_EQ(AK::StreamMgr::SetCurrentLanguage("English(US)"), AK_Success);
        ASSERT_EQ(hook.SetBasePath(kBase), AK_Success);
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/Windows/Main.bnk", "main bank");
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/Windows/12345.bnk", "bank by id");
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/Windows/678.wem", "media by id");
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/Windows/English(US)/voice.wav", "localized");
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/Windows/sub/deep.wav", "in a sub-folder");
        // One folder above the base path, so the names with ".." below aim at a file that really
        // exists.
        tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/secret.txt", "outside the bank folder");
    }
    void TearDown() override
    {
        // Goes in the reverse order of SetUp: the hook still calls the stream manager to give back
        // its device, so it must end first.
        hook.Term();
        if (AK::IAkStreamMgr* m = AK::IAkStreamMgr::Get()) {
            m->Destroy();
        }
        AK::MemoryMgr::Term();
    }

    // The whole file through the hook, as the streaming manager reads it.
    std::optional<std::string> ReadByName(const std::string& name, bool localized = false)
    {
        AkFileSystemFlags flags;
        flags.isLanguageSpecific = localized;
        AkFileDesc desc;
        bool sync = false;
        if (hook.Open(name.c_str(), AK_OpenModeRead, &flags, sync, desc) != AK_Success) {
            return std::nullopt;
        }
        // A synchronous open means the descriptor is already filled in when Open returns, so it
        // can be read at once.
        EXPECT_TRUE(sync);
        return ReadAll(desc);
    }

    std::optional<std::string> ReadAll(AkFileDesc& desc)
    {
        EXPECT_EQ(desc.deviceId, hook.DeviceId());
        // Sized from the descriptor, so the single read below covers exactly the whole file.
        std::string bytes(static_cast<std::size_t>(desc.fileSize), '\0');
        AkIOTransferInfo transfer;
        transfer.bufferSize = transfer.requestedSize = static_cast<AkUInt32>(bytes.size());
        const AKRESULT read = hook.Read(desc, AkIoHeuristics{}, bytes.data(), transfer);
        // Closes even when the read failed, so no caller has to close after ReadAll.
        EXPECT_EQ(hook.Close(desc), AK_Success);
        return read == AK_Success ? std::optional<std::string>(bytes) : std::nullopt;
    }

    // Declared before the hook and therefore destroyed after it.
    AudioTestTree tree{AudioTestTree::Banks::None};
    CAkFilePackageLowLevelIOBlocking hook;
};

}  // namespace

TEST(IoHookNames, OnlyPlainRelativeNamesAreSafe)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // Names are judged part by part between slashes. A part that is empty, "." or ".." is refused,
    // while dots inside a longer part, as in "..hidden" or "a..b", are fine. Absolute names and
    // control characters are refused too.
    const Case cases[] = {{"Main.bnk", true},        {"sub/deep.wav", true},     {"English(US)/a.wem", true},
                          {"..", false},             {"../secret.txt", false},   {"sub/../../x", false},
                          {"/etc/passwd", false},    {"./Main.bnk", false},      {"sub//deep.wav", false},
                          {"sub/", false},           {"", false},                {"a\\..\\b", false},
                          {"a\x01", false},          {"..hidden", true},         {"a..b", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CAkFilePackageLowLevelIOBlocking::IsSafeRelativeName(c.name), c.safe) << c.name;
    }
}

TEST_F(IoHookTest, OpensByNameAndById)
{
    EXPECT_EQ(ReadByName("Main.bnk"), "main bank");
    EXPECT_EQ(ReadByName("sub/deep.wav"), "in a sub-folder");
    EXPECT_EQ(ReadByName("voice.wav", true), "localized");
    // The same name without the language flag is not found: there is no fallback into the language
    // folder.
    EXPECT_EQ(ReadByName("voice.wav", false), std::nullopt);

    AkFileSystemFlags bank;
    bank.fileType = AkFileType_Bank;
    AkFileDesc desc;
    bool sync = false;
    // An id becomes a file name through the file type: 12345 as a bank is 12345.bnk, 678 as media
    // is 678.wem.
    ASSERT_EQ(hook.Open(AkFileID{12345}, AK_OpenModeRead, &bank, sync, desc), AK_Success);
    EXPECT_EQ(ReadAll(desc), "bank by id");

    AkFileSystemFlags media;
    media.fileType = AkFileType_Media;
    ASSERT_EQ(hook.Open(AkFileID{678}, AK_OpenModeRead, &media, sync, desc), AK_Success);
    EXPECT_EQ(ReadAll(desc), "media by id");
    EXPECT_EQ(hook.Open(AkFileID{679}, AK_OpenModeRead, &media, sync, desc), AK_FileNotFound);
}

TEST_F(IoHookTest, NamesFromBankDataCannotLeaveTheBankFolder)
{
    // "sub/../Main.bnk" would end at an existing file inside the folder and is still refused,
    // because the name itself is judged, not the place it leads to.
    const char* escapes[] = {"../secret.txt", "sub/../../secret.txt", "/work/../etc/passwd", "./../secret.txt",
                             "sub/../Main.bnk", "English(US)/../../secret.txt"};
    for (const char* name : escapes) {
        EXPECT_EQ(ReadByName(name), std::nullopt) << name;
    }
    // A language name that would climb out is refused as well.
    ASSERT_EQ(AK::StreamMgr::SetCurrentLanguage(".."), AK_Success);
    EXPECT_EQ(ReadByName("secret.txt", true), std::nullopt);
}

TEST_F(IoHookTest, RefusesWritingAndFolders)
{
    AkFileDesc desc;
    bool sync = false;
    AkFileSystemFlags flags;
    EXPECT_NE(hook.Open("Main.bnk", AK_OpenModeWrite, &flags, sync, desc), AK_Success);
    // This folder exists, since SetUp put deep.wav into it.
    EXPECT_NE(hook.Open("sub", AK_OpenModeRead, &flags, sync, desc), AK_Success);
    EXPECT_NE(hook.Open(static_cast<const char*>(nullptr), AK_OpenModeRead, &flags, sync, desc), AK_Success);
}

TEST_F(IoHookTest, ReadsPastTheEndFail)
{
    AkFileDesc desc;
    bool sync = false;
    AkFileSystemFlags flags;
    ASSERT_EQ(hook.Open("Main.bnk", AK_OpenModeRead, &flags, sync, desc), AK_Success);
    char buffer[64];
    AkIOTransferInfo transfer;
    // "main bank" has 9 bytes, so 5 are left from position 4. Asking for 64 fails as a whole
    // instead of giving a short read.
    transfer.filePosition = 4;
    transfer.bufferSize = sizeof buffer;
    transfer.requestedSize = sizeof buffer;
    EXPECT_NE(hook.Read(desc, AkIoHeuristics{}, buffer, transfer), AK_Success);
    transfer.requestedSize = sizeof buffer + 1;  // more than the buffer holds
    EXPECT_NE(hook.Read(desc, AkIoHeuristics{}, buffer, transfer), AK_Success);
    // The failed reads left the file open, so the first close works and only the second is an
    // error.
    EXPECT_EQ(hook.Close(desc), AK_Success);
    EXPECT_NE(hook.Close(desc), AK_Success);
}

TEST_F(IoHookTest, BasePathsMustFitThePathLimit)
{
    EXPECT_EQ(hook.AddBasePath(std::string(300, 'a').c_str()), AK_InvalidParameter);
    EXPECT_EQ(hook.AddBasePath(""), AK_InvalidParameter);
    // Rejected paths leave the list as it was.
    EXPECT_EQ(hook.BasePaths(), (std::vector<std::string>{kBase}));
    EXPECT_EQ(hook.AddBasePath("../elsewhere"), AK_Success);
    EXPECT_EQ(hook.BasePaths(), (std::vector<std::string>{kBase, "../elsewhere/"}));
    // The newer path has no Main.bnk, so the search goes on to the older one.
    EXPECT_EQ(ReadByName("Main.bnk"), "main bank");  // newest first, then the older paths
}

TEST_F(IoHookTest, ManyThreadsReadAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<int> good(8, 0);
    for (int t = 0; t < 8; ++t) {
        // Takes t by value, as the loop changes it while threads start. Each thread adds only to
        // its own element, so the counters need no lock.
        threads.emplace_back([this, t, &good] {
            for (int i = 0; i < 50; ++i) {
                good[static_cast<std::size_t>(t)] += ReadByName("Main.bnk") == "main bank" ? 1 : 0;
                (void)hook.BasePaths();
            }
        });
    }
    for (auto& thread : threads) {
        // The counters may be read only after every thread has finished.
        thread.join();
    }
    for (const int g : good) {
        EXPECT_EQ(g, 50);
    }
}

TEST_F(IoHookTest, TermUndoesWhatInitDid)
{
    EXPECT_EQ(AK::StreamMgr::GetFileLocationResolver(), &hook);
    // Kept now, because Term resets the hook's id and the expected call list needs it.
    const AkDeviceID device = hook.DeviceId();
    ASSERT_NE(device, AK_INVALID_DEVICE_ID);
    // Started only here, so the calls made by SetUp stay out of the list.
    AkCallRecorder::Start();
    hook.Term();
    // Term first asks whether it is still the resolver, then clears that slot, and destroys the
    // device last.
    EXPECT_EQ(AkCallRecorder::Calls(), (std::vector<std::string>{"StreamMgr::GetFileLocationResolver",
                                                                  "StreamMgr::SetFileLocationResolver(null)",
                                                                  "StreamMgr::DestroyDevice(" +
                                                                      std::to_string(device) + ")"}));
    EXPECT_EQ(AK::StreamMgr::GetFileLocationResolver(), nullptr);
    EXPECT_EQ(hook.DeviceId(), AK_INVALID_DEVICE_ID);
    EXPECT_TRUE(hook.BasePaths().empty());
    AkCallRecorder::Clear();
    // A repeated Term makes no calls at all, which TearDown relies on when it calls it once more.
    hook.Term();
    EXPECT_EQ(AkCallRecorder::Calls(), std::vector<std::string>{});
}

TEST_F(IoHookTest, SecondHookLeavesTheResolverToTheFirst)
{
    CAkFilePackageLowLevelIOBlocking second;
    AkDeviceSettings device;
    AK::StreamMgr::GetDefaultDeviceSettings(device);
    // The resolver slot is taken, so this Init only adds a device of its own and still succeeds.
    ASSERT_EQ(second.Init(device), AK_Success);
    EXPECT_EQ(AK::StreamMgr::GetFileLocationResolver(), &hook);
    EXPECT_NE(second.DeviceId(), hook.DeviceId());
    // Must not clear a resolver that belongs to the other hook.
    second.Term();
    EXPECT_EQ(AK::StreamMgr::GetFileLocationResolver(), &hook);
}

TEST_F(IoHookTest, OnlyTheBlockingSchedulerIsAccepted)
{
    CAkFilePackageLowLevelIOBlocking other;
    AkDeviceSettings device;
    AK::StreamMgr::GetDefaultDeviceSettings(device);
    device.schedulerType = AK_SCHEDULER_DEFERRED_LINED_UP;
    AkCallRecorder::Start();
    // Refused before any recorded call is made, so there is nothing for Term to undo and the list
    // stays empty.
    EXPECT_EQ(other.Init(device), AK_Fail);
    EXPECT_EQ(other.DeviceId(), AK_INVALID_DEVICE_ID);
    other.Term();
    EXPECT_EQ(AkCallRecorder::Calls(), std::vector<std::string>{});
}
