/*
 * Turns the modes file into the shared mode table and answers lookups on it. Loading reads and
 * parses the text, checks each record into a new table, publishes that table and then links each
 * record to its successor. The lookups read whichever table is published, so they find nothing
 * until a load succeeds.
 */
#include "state/ModeTable.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/data/DataFile.h"
#include "platform/data/Project.h"

namespace flail {
namespace {

constexpr int kMaxLevelsInMode = 15;  // the level list has 15 buttons

// Returns false whether or not the caller wants the text, so a check can report and leave in one
// statement.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = "modes.json: " + why;
    return false;
}

template <typename T>
bool take(const nlohmann::json& record, const char* key, T& field, const std::string& where, std::string& why) {
    // An absent key keeps the field's default: a record without maxLevel stays at 0 and is an
    // empty entry.
    if (!record.contains(key)) return true;
    const auto& value = record.at(key);
    if constexpr (std::is_same_v<T, int>) {
        // The comma expression stores the reason and returns false. A value written as 3.0 is
        // refused too, as it is not an integer in JSON.
        if (!value.is_number_integer()) return why = where + ": " + key + " must be a whole number", false;
        field = value.get<int>();
    } else {
        if (!value.is_string()) return why = where + ": " + key + " must be text", false;
        field = value.get<std::string>();
    }
    return true;
}

}  // namespace

bool setModeTable(const nlohmann::json& document, std::string* error) {
    if (!document.is_object() || !document.contains("modes") || !document.at("modes").is_array())
        return fail(error, "expected an object with a \"modes\" list");
    // Built apart from the current table, so a bad record halfway through leaves the old one in
    // force.
    auto table = std::make_shared<std::vector<MODEINFO>>();
    for (const auto& entry : document.at("modes")) {
        std::string where = "mode " + std::to_string(table->size() + 1), why;
        if (!entry.is_object()) return fail(error, where + ": expected a record");
        MODEINFO record;
        if (!take(entry, "keyMode", record.keyMode, where, why) || !take(entry, "nameUI", record.nameUI, where, why) ||
            !take(entry, "maxLevel", record.maxLevel, where, why) || !take(entry, "price", record.price, where, why) ||
            !take(entry, "imageMode", record.imageMode, where, why) || !take(entry, "color", record.color, where, why))
            return fail(error, why);
        if (!record.keyMode.empty()) where += " (" + record.keyMode + ")";
        if (record.maxLevel < 0 || record.maxLevel > kMaxLevelsInMode)
            return fail(error, where + ": maxLevel must be 0 to " + std::to_string(kMaxLevelsInMode));
        if (record.price < 0) return fail(error, where + ": price must not be negative");
        record.indexMode = static_cast<int>(table->size());
        table->push_back(std::move(record));
    }
    // With the first record playable, the search for a next mode below cannot return -1, which
    // would be a bad index once cast.
    if (table->empty() || !isPlayable(table->front()))
        return fail(error, "the first mode must have a key and levels (the first run opens its level 1)");
    // Publishing comes first because nextTrackModeIndex searches the published table. The pointer
    // is shared, so the keyNext values written afterwards show there. With records 0 and 2
    // playable out of three, 0 links to 2 and 2 links back to 0.
    ModeInPlay::CreateClould(table);
    for (MODEINFO& record : *table) record.keyNext = (*table)[static_cast<size_t>(nextTrackModeIndex(record.indexMode))].keyMode;
    return true;
}

bool loadModeTable(std::string* error) {
    std::string text, why;
    auto file = Assets::root() / "modes.json";
    if (FileRead read = readDataFile(file, kMaxDataFileBytes, text); read != FileRead::Ok)
        return fail(error, describe(read));
    nlohmann::json document = parseData(text, why);
    if (!why.empty()) return fail(error, why);
    return setModeTable(document, error);
}

void ensureModeTable() {
    if (ModeInPlay::MODEINFOS && !ModeInPlay::MODEINFOS->empty()) return;
    std::string error;
    // A failed load is only logged, so callers must still cope with nullptr or -1 from the
    // lookups.
    if (!loadModeTable(&error)) Log::Error(error);
}

const MODEINFO* modeAt(int index) {
    const ModeTable& table = ModeInPlay::MODEINFOS;
    if (!table || index < 0 || index >= static_cast<int>(table->size())) return nullptr;
    // Points into the table itself, so do not keep it past a table replacement.
    return &(*table)[static_cast<size_t>(index)];
}

const MODEINFO* modeByKey(const std::string& key) {
    if (ModeInPlay::MODEINFOS)
        for (const MODEINFO& record : *ModeInPlay::MODEINFOS)
            if (record.keyMode == key) return &record;
    return nullptr;
}

int trackModeIndex(int storedIndex) {
    const ModeTable& table = ModeInPlay::MODEINFOS;
    if (!table || table->empty()) return -1;
    int size = static_cast<int>(table->size());
    // The second modulo brings negative indexes into range: with 4 records, -1 becomes 3 and 5
    // becomes 1.
    int start = ((storedIndex % size) + size) % size;
    for (int step = 0; step < size; ++step) {
        int index = (start + step) % size;
        if (isPlayable((*table)[static_cast<size_t>(index)])) return index;
    }
    return -1;
}

int nextTrackModeIndex(int index) {
    const ModeTable& table = ModeInPlay::MODEINFOS;
    if (!table || table->empty()) return -1;
    // With a single playable record the search wraps round and returns that same record.
    return trackModeIndex(index + 1);
}

}  // namespace flail
