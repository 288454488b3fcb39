/*
 * Builds the two conversation lists of the dialogue resource from a parsed value. FromValue has
 * ReadSegments fill a local config, one list per key, and passes the same error string to each
 * reader. The first failed check ends the whole read.
 */
#include "game/data/dialogue_data_config.h"

#include "game/data/config_reader.h"

namespace DialogueManagement {
namespace {

using DataManagement::ConfigReader;

bool ReadSegments(ConfigReader& top, const char* key, std::vector<DialogSegment>& out, std::string& error) {
    const engine::Value* list = top.Array(key);
    // When the reader yields no array but is still ok, the call succeeds and the list stays empty.
    if (!list) return top.ok();
    out.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ConfigReader r((*list)[i], std::string(key) + "[" + std::to_string(i) + "]", error);
        DialogSegment& s = out[i];
        r.String("lable", s.lable);
        r.Int("id", s.id);
        if (const engine::Value* nodes = r.Array("dialogNodes")) {
            s.dialogNodes.resize(nodes->size());
            for (size_t n = 0; n < nodes->size(); ++n) {
                ConfigReader nr((*nodes)[n], r.where() + ".dialogNodes[" + std::to_string(n) + "]", error);
                nr.String("name", s.dialogNodes[n].name);
                nr.Name("sprite", s.dialogNodes[n].sprite);
                nr.String("content", s.dialogNodes[n].content);
                if (!nr.ok()) return false;
            }
        }
        if (!r.ok()) return false;
    }
    return true;
}

}  // namespace

bool DialogueDataConfig::FromValue(const engine::Value& v, DialogueDataConfig& out, std::string& error) {
    ConfigReader top(v, "DialogueDataConfig", error);
    if (!top.ok()) return false;
    DialogueDataConfig cfg;
    if (!ReadSegments(top, "dialogSegments_Normal", cfg.dialogSegments_Normal, error) ||
        !ReadSegments(top, "dialogSegments_Amusement", cfg.dialogSegments_Amusement, error))
        return false;
    // Reached only after both lists were read, so a failure in either leaves the caller's config
    // as it was.
    out = std::move(cfg);
    return true;
}

}  // namespace DialogueManagement
