/*
 * Answers layout queries from one property list held in a process-wide table. A query looks its
 * entry up by string keys, turns it into a float and scales it on the spot, so a reloaded table
 * shows in the next query. Until Initialize or Reload has run, lookups go to a shared null value
 * instead.
 */
#include "hairsalon/HairSalonViewConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/storage/PropertyList.h"
#include "frame/Globals.h"

namespace {

// Owned here for the whole process.
engine::Value* gTable = nullptr;
// The table whose too long layer was reported last: one line per loaded table and layer.
const engine::Value* gReportedFront = nullptr;
const engine::Value* gReportedBack = nullptr;

const engine::Value& table() { return gTable ? *gTable : engine::Value::null(); }

// Scalars are authored as decimal text; an absent or empty one reads as 0.
float number(const engine::Value& v) {
    if (v.isNumber()) return v.floatValue();
    // Text without a leading number also gives 0, and trailing text is ignored: "12.5x" reads as
    // 12.5.
    if (v.isString()) return std::strtof(v.c_str(), nullptr);
    return 0.f;
}

engine::Vec2 strandRoot(const char* layer, int i) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", i);
    const engine::Value& entry = table()[layer];
    return {number(entry["PosX"][key]) * POSX(), number(entry["PosY"][key]) * POSY()};
}

int strandCount(const char* layer, const engine::Value*& reportedFor) {
    const engine::Value& posX = table()[layer]["PosX"];
    const std::size_t entries = posX.isDictionary() ? posX.size() : 0;
    // Clamping to one above the limit keeps the cast in range and still shows an overflow: 450
    // entries become 301, then 300, while exactly 300 pass without a log line.
    int count = static_cast<int>(std::min<std::size_t>(entries, HairSalonViewConfig::kMaxStrands + 1));
    if (count > HairSalonViewConfig::kMaxStrands) {
        if (reportedFor != gTable)
            ENGINE_LOGW("HairSalonViewConfig", "HairSalonConfig.plist: %s holds %zu strands; using the first %d", layer,
                        entries, HairSalonViewConfig::kMaxStrands);
        // Only the address is kept, for comparison; it is never dereferenced, so it may outlive
        // its table.
        reportedFor = gTable;
        count = HairSalonViewConfig::kMaxStrands;
    }
    return count;
}

}  // namespace

void HairSalonViewConfig::Initialize() {
    if (gTable) return;
    gTable = new engine::Value(engine::PropertyList::load("HairSalonConfig.plist"));
}

void HairSalonViewConfig::Reload(const std::string& file) {
    // Loaded before the old table is deleted, so the new address differs from the old one and a
    // layer that is still too long is reported again.
    engine::Value* fresh = new engine::Value(engine::PropertyList::load(file));
    delete gTable;
    gTable = fresh;
}

engine::Vec2 HairSalonViewConfig::PositionOfObject(const char* key) {
    const engine::Value& entry = table()[key ? key : ""];
    return {number(entry["PosX"]) * POSX(), number(entry["PosY"]) * POSY()};
}

engine::Vec2 HairSalonViewConfig::PositionOfFrontHair(int i) { return strandRoot("FrontHair", i); }
engine::Vec2 HairSalonViewConfig::PositionOfBackHair(int i) { return strandRoot("BackHair", i); }
int HairSalonViewConfig::totalFrontHair() { return strandCount("FrontHair", gReportedFront); }
int HairSalonViewConfig::totalBackHair() { return strandCount("BackHair", gReportedBack); }
