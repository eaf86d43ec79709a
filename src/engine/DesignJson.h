#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

// Parses "../data/design/" + name + ".json" afresh on every call; the caller
// owns the document. Null when the file is missing or does not parse.
std::unique_ptr<rapidjson::Document> LoadDesignJson(std::string name);
