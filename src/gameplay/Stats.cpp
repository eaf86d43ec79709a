/*
 * Parses a design file and lends its root to Read for this call only.
 */
#include "Stats.h"

#include "DesignJson.h"

bool Stats::ReadDesignFile(Stats& stats, const std::string& name)
{
    const std::unique_ptr<rapidjson::Document> document = LoadDesignJson(name);
    if (!document) {
        return false;
    }
    stats.Read(*document);
    return true;
}
