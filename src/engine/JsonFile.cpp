#include "JsonFile.h"

#include <fstream>
#include <iterator>

JsonFile JsonFile::Read(const std::string& path)
{
    JsonFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return file;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes);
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
