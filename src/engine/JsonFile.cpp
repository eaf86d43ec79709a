#include "JsonFile.h"

#include <fstream>
#include <iterator>

#include "FileReadRecorder.h"

JsonFile JsonFile::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    JsonFile file =
        in ? Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())) : JsonFile{};
    HEXFORGE_RECORD_FILE_READ(path, file.opened, file.parsed);
    return file;
}

JsonFile JsonFile::Parse(const std::string& bytes)
{
    JsonFile file;
    file.opened = true;
    // Standard JSON, the default grammar; the iterative parser accepts the same
    // texts but cannot overflow the stack on deeply nested input.
    file.document.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
    file.parsed = !file.document.HasParseError();
    return file;
}
