/*
 * Reads a drop table from an engine::Value into a local FallingObjectsData and moves it to the
 * caller only after the whole list has been accepted, so a refused table leaves out as it was.
 */
#include "game/data/falling_objects_data.h"

#include "game/data/config_reader.h"

namespace DataManagement {

bool FallingObjectsData::FromValue(const engine::Value& v, FallingObjectsData& out, std::string& error) {
    ConfigReader top(v, "FallingObjectsData", error);
    if (!top.ok()) return false;
    FallingObjectsData data;
    if (const engine::Value* list = top.Array("fallingObjects")) {
        data.fallingObjects.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            ConfigReader r((*list)[i], "fallingObjects[" + std::to_string(i) + "]", error);
            FallingObject& f = data.fallingObjects[i];
            r.String("label", f.label);
            r.Float("probability", f.probability);
            r.Name("template", f.template_.name);
            // Tested only while the entry has read well so far; 0 and 1 themselves pass, 1.2 is
            // refused.
            if (r.ok() && (f.probability < 0 || f.probability > 1))
                r.Fail("\"probability\" must lie in 0..1");
            if (!r.ok()) return false;
        }
    }
    if (!top.ok()) return false;
    out = std::move(data);
    return true;
}

}  // namespace DataManagement
