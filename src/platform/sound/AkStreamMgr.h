#pragma once

#include "AkTypes.h"

// The streaming manager: it finds files through a file-location resolver and
// reads them through the low-level I/O hook of a streaming device.

enum AkSchedulerType : AkUInt32 {
    AK_SCHEDULER_BLOCKING = 0,
    AK_SCHEDULER_DEFERRED_LINED_UP = 1,
};

enum AkOpenMode : AkUInt32 {
    AK_OpenModeRead = 0,
    AK_OpenModeWrite = 1,
};

// What kind of file the engine asks for; ids are opened as "<id>.bnk" or "<id>.wem".
enum AkFileType : AkUInt32 {
    AkFileType_Bank = 0,
    AkFileType_Media = 1,
};

struct AkStreamMgrSettings {
    AkUInt32 maxDevices = 0;  // set by GetDefaultSettings
};

struct AkDeviceSettings {
    AkSchedulerType schedulerType = AK_SCHEDULER_BLOCKING;
    AkUInt32 granularity = 0;  // bytes per read request; set by GetDefaultDeviceSettings
};

struct AkFileSystemFlags {
    AkFileType fileType = AkFileType_Bank;
    bool isLanguageSpecific = false;
};

// An open file as the hook describes it to the streaming manager.
struct AkFileDesc {
    AkInt64 fileSize = 0;
    AkInt64 handle = -1;  // the hook's own handle
    AkDeviceID deviceId = AK_INVALID_DEVICE_ID;
};

struct AkIoHeuristics {
    AkReal32 deadlineMs = 0.0f;
    AkInt32 priority = 50;
};

struct AkIOTransferInfo {
    AkUInt64 filePosition = 0;
    AkUInt32 bufferSize = 0;
    AkUInt32 requestedSize = 0;
};

namespace AK {

class IAkStreamMgr {
public:
    // The one streaming manager, or null when none was created.
    static IAkStreamMgr* Get();
    virtual void Destroy() = 0;

protected:
    IAkStreamMgr() = default;
    virtual ~IAkStreamMgr() = default;
    IAkStreamMgr(const IAkStreamMgr&) = delete;
    IAkStreamMgr& operator=(const IAkStreamMgr&) = delete;
};

namespace StreamMgr {

class IAkFileLocationResolver {
public:
    virtual AKRESULT Open(const AkOSChar* fileName, AkOpenMode mode, const AkFileSystemFlags* flags, bool& syncOpen,
                          AkFileDesc& out) = 0;
    virtual AKRESULT Open(AkFileID fileId, AkOpenMode mode, const AkFileSystemFlags* flags, bool& syncOpen,
                          AkFileDesc& out) = 0;

protected:
    ~IAkFileLocationResolver() = default;
};

// The blocking low-level I/O hook of a streaming device; called only from the
// engine's loading code, which may run on any thread.
class IAkIOHookBlocking {
public:
    virtual AKRESULT Read(AkFileDesc& file, const AkIoHeuristics& heuristics, void* buffer,
                          AkIOTransferInfo& transfer) = 0;
    virtual AKRESULT Close(AkFileDesc& file) = 0;
    virtual AkUInt32 GetBlockSize(AkFileDesc& file) = 0;

protected:
    ~IAkIOHookBlocking() = default;
};

void GetDefaultSettings(AkStreamMgrSettings& settings);
// Null when the memory manager is not running, one already exists, or it fails.
IAkStreamMgr* Create(const AkStreamMgrSettings& settings);
void GetDefaultDeviceSettings(AkDeviceSettings& settings);
IAkFileLocationResolver* GetFileLocationResolver();
void SetFileLocationResolver(IAkFileLocationResolver* resolver);
// Only blocking devices are supported; AK_INVALID_DEVICE_ID on failure.
AkDeviceID CreateDevice(const AkDeviceSettings& settings, IAkIOHookBlocking* hook);
AKRESULT DestroyDevice(AkDeviceID device);
AKRESULT SetCurrentLanguage(const AkOSChar* language);
// The current language name ("" when none or no streaming manager).
const AkOSChar* GetCurrentLanguage();

}  // namespace StreamMgr
}  // namespace AK
