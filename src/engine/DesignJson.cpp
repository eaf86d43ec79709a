/*
 * Moves a parsed design file out of its local reader into a heap document the caller keeps.
 */
#include "DesignJson.h"

#include "JsonFile.h"

std::unique_ptr<rapidjson::Document> LoadDesignJson(std::string name)
{
    JsonFile file = JsonFile::Read("../data/design/" + name + ".json");
    if (!file.parsed) {
        return nullptr;
    }
    auto document = std::make_unique<rapidjson::Document>();
    document->Swap(file.document);
    return document;
}
