#pragma once

#include <rapidjson/document.h>

#include <string>

// A data file read whole as raw bytes and parsed into a DOM document.
struct JsonFile {
    // Never throws and never asserts; `opened` false when the file could not
    // be opened, `parsed` false when it opened but is not valid JSON.
    static JsonFile Read(const std::string& path);
    // The same parse of bytes already in memory (read through another layer);
    // `opened` is true.
    static JsonFile Parse(const std::string& bytes);

    rapidjson::Document document;
    bool opened = false;
    bool parsed = false;
};
