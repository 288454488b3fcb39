/*
 * Turns JSON nodes into object trees, for named prototypes and for whole scenes. A name is looked
 * up first among prototypes already built, then in an index of the template files, scanned on
 * first need; a node found there is built into the engine's template store and its handle kept.
 * Building is recursive and only collects references, so ResolveReferences has to run once the
 * whole tree stands. An epoch number, raised when definitions change or another engine becomes
 * current, tells cached lookups to search again. A subsystem hands the scene-file functions to the
 * engine's scene manager.
 */
#include "engine/resources/templates.h"

#include <dirent.h>
#include <sys/stat.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

struct TemplateIndex {
    bool scanned = false;
    std::unordered_map<std::string, Value> nodes;  // name -> node, from the files
};
TemplateIndex& Index() {
    static TemplateIndex idx;
    return idx;
}
// Starts at 1 so that a new TemplateRef, whose epoch_ is 0, does not match and makes a real search
// on its first Get.
uint32_t gEpoch = 1;
// Names already reported missing in this epoch: one line each, not one per frame.
std::unordered_set<std::string>& ReportedMissing() {
    static std::unordered_set<std::string> names;
    return names;
}
// Clearing the reported names as well lets a name that is still missing under the new definitions
// be logged once more.
void NewEpoch() {
    ++gEpoch;
    ReportedMissing().clear();
}

// Prototypes of the current engine; handles go empty when that engine ends.
std::unordered_map<std::string, Handle<SceneObject>>& Built() {
    static std::unordered_map<std::string, Handle<SceneObject>> built;
    return built;
}

// Goes down into subfolders, but a template is known by its name alone, not by its folder. A
// folder that cannot be opened is passed over without a log line.
void ScanDir(const std::string& dir, TemplateIndex& idx) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string full = dir + "/" + n;
        struct stat st {};
        if (stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            ScanDir(full, idx);
            continue;
        }
        // At least one character must come before the ending: "a.json" has 6 and is read, ".json"
        // has 5 and is skipped.
        if (n.size() < 6 || n.substr(n.size() - 5) != ".json") continue;
        std::string text, error;
        Value v;
        if (!ReadTextFile(full, text) || !ParseJson(text, v, error)) {
            Log::Error("template file %s unreadable: %s", full.c_str(), error.c_str());
            continue;
        }
        auto add = [&](const Value& node) {
            std::string name = node["name"].AsString();
            if (name.empty()) {
                Log::Error("template without a name in %s", full.c_str());
                return;
            }
            // A repeated name is logged and the later node replaces the earlier one. readdir
            // promises no order, so which file wins is not fixed.
            if (idx.nodes.count(name))
                Log::Error("two templates share the name %s (%s)", name.c_str(), full.c_str());
            idx.nodes[name] = node;
        };
        if (v.Has("templates"))
            for (auto& node : v["templates"].items())
                add(node);
        else
            add(v);
    }
    closedir(d);
}

TemplateIndex& ScannedIndex() {
    auto& idx = Index();
    if (!idx.scanned) {
        // Set before the scan and kept even when the folder is missing, so the disk is walked once
        // until Rescan resets the index.
        idx.scanned = true;
        ScanDir(Resources::AssetsDir() + "/templates", idx);
    }
    return idx;
}

// Accepts a number or a name and falls back to layer 0 for anything else. Only an unknown name is
// logged; a number outside 0..kCount - 1 becomes 0 silently.
int ParseLayer(const Value& v) {
    int l;
    if (v.GetInt(l)) return (l >= 0 && l < Layers::kCount) ? l : 0;
    if (v.IsString()) {
        int n = Layers::NameToLayer(v.AsString());
        if (n < 0) Log::Warn("unknown layer name %s", v.AsString().c_str());
        return n < 0 ? 0 : n;
    }
    return 0;
}

// Touches only what the node mentions, so an object cloned from a template keeps the prototype's
// value for every key left out.
void ApplyNode(const Value& node, SceneObject& obj, ReadContext& ctx) {
    if (const Value* v = node.Find("active")) obj.SetActive(v->AsBool(true));
    if (const Value* v = node.Find("tag")) obj.SetTag(v->AsString());
    if (const Value* v = node.Find("layer")) obj.SetLayer(ParseLayer(*v));
    Transform& t = obj.transform();
    if (const Value* v = node.Find("position")) {
        Vec3 p;
        if (FieldTraits<Vec3>::Read(*v, p, ctx)) t.SetLocalPosition(p);
    }
    if (const Value* v = node.Find("rotation")) t.SetLocalEulerZ(v->AsFloat(0));
    // A single number scales x and y only: 2 gives {2, 2, 1}. In a vector, z = 0 is taken as 1, so
    // {2, 3, 0} becomes {2, 3, 1}.
    if (const Value* v = node.Find("scale")) {
        float s;
        Vec3 sv;
        if (v->GetFloat(s))
            t.SetLocalScale({s, s, 1});
        else if (FieldTraits<Vec3>::Read(*v, sv, ctx))
            t.SetLocalScale(sv.z == 0 ? Vec3{sv.x, sv.y, 1} : sv);
    }
    if (const Value* comps = node.Find("components")) {
        for (auto& cv : comps->items()) {
            const std::string& typeName = cv["type"].AsString();
            const TypeInfo* ti = TypeRegistry::Find(typeName);
            if (!ti) {
                Log::Error("unknown component type %s on %s", typeName.c_str(), obj.name().c_str());
                continue;
            }
            // A component of this type already on the object is changed in place, which is how a
            // node overrides its template's components. It also means that two entries of one type
            // in a node both land on the same component.
            Component* target = nullptr;
            for (auto& c : obj.components())
                if (&c->type() == ti) {
                    target = c.get();
                    break;
                }
            if (!target) {
                if (!ti->create) {
                    Log::Error("component type %s cannot be created from data", typeName.c_str());
                    continue;
                }
                target = obj.AddComponent(ti->create());
            }
            if (const Value* en = cv.Find("enabled")) target->SetEnabled(en->AsBool(true));
            ApplyFields(*target, cv, ctx);
        }
    }
}

}  // namespace

// A field that is unknown or cannot be read is warned about and skipped, and the rest still apply.
// "type" and "enabled" are passed over because ApplyNode handles them itself.
void ApplyFields(Component& c, const Value& fields, ReadContext& ctx) {
    const TypeInfo& ti = c.type();
    for (auto& [key, value] : fields.members()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* f = ti.FindField(key);
        if (!f) {
            Log::Warn("%s: %s has no field %s", ctx.where.c_str(), ti.name.c_str(), key.c_str());
            continue;
        }
        if (!f->read(c, value, ctx))
            Log::Warn("%s: bad value for %s.%s", ctx.where.c_str(), ti.name.c_str(), key.c_str());
    }
}

// Starts from a clone of the named template, or from an empty object when none is named or it is
// unknown, then lays the node's own values on top. Children in the node are built as new objects
// beside those the clone brought along; they are not matched by name.
SceneObject* BuildObject(const Value& node, Scene& scene, Transform* parent, ReadContext& ctx) {
    SceneObject* obj = nullptr;
    const std::string& tmpl = node["template"].AsString();
    if (!tmpl.empty()) {
        const SceneObject* proto = Templates::Find(tmpl);
        if (proto) {
            obj = CloneObject(*proto, scene, parent);
            obj->SetName(proto->name());
        }
    }
    if (!obj)
        obj = scene.CreateObject(node["name"].AsString().empty() ? "GameObject" : node["name"].AsString(),
                                 parent);
    if (const Value* n = node.Find("name"); n && n->IsString()) obj->SetName(n->AsString());
    ApplyNode(node, *obj, ctx);
    if (const Value* ch = node.Find("children"))
        for (auto& c : ch->items())
            BuildObject(c, scene, &obj->transform(), ctx);
    return obj;
}

// With a root, "" means the root, "a/b" is searched below it and "/a/b" from the scene's roots.
// Without one, every path starts at the scene's roots and a leading slash is optional. This waits
// until the tree is complete because a field may name an object built after it.
void ResolveReferences(ReadContext& ctx, Scene& scene, SceneObject* root) {
    for (auto& d : ctx.deferred) {
        SceneObject* target = nullptr;
        if (root && d.path.empty()) {
            target = root;
        } else if (root && d.path[0] != '/') {
            Transform* t = root->transform().Find(d.path);
            target = t ? &t->gameObject() : nullptr;
        } else {
            std::string_view p = d.path;
            if (!p.empty() && p[0] == '/') p.remove_prefix(1);
            target = scene.Find(p);
        }
        if (!target) Log::Warn("%s: no object at path '%s'", ctx.where.c_str(), d.path.c_str());
        // Called with nullptr too when nothing was found, so the setter has to accept null.
        d.set(target);
    }
    ctx.deferred.clear();
}

namespace {
// Replaces any live prototype of that name at once, then builds the new one. It leaves the epoch
// alone: Find comes here just to build a file's node on first use, which does not change what the
// name means.
SceneObject* DefineNode(std::string_view name, const Value& node) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    Scene& store = e->templateStore();
    if (auto it = Built().find(std::string(name)); it != Built().end())
        if (SceneObject* old = it->second.Get()) old->DestroySubtreeNow();
    ReadContext ctx;
    ctx.where = "template " + std::string(name);
    SceneObject* root = BuildObject(node, store, nullptr, ctx);
    // The name asked for wins over the one BuildObject took from the node or its template.
    root->SetName(name);
    ResolveReferences(ctx, store, root);
    Built()[std::string(name)] = Handle<SceneObject>(root);
    return root;
}
}  // namespace

// Epoch runs first so that a change of engine is noticed before the list of reported names is
// consulted. Built prototypes come before the files, so one defined in code hides a file template
// of the same name. An empty handle falls through to the files and the prototype is built again.
const SceneObject* Templates::Find(std::string_view name) {
    Epoch();
    std::string key(name);
    auto& built = Built();
    if (auto it = built.find(key); it != built.end())
        if (SceneObject* o = it->second.Get()) return o;
    auto& idx = ScannedIndex();
    auto it = idx.nodes.find(key);
    if (it == idx.nodes.end()) {
        if (ReportedMissing().insert(key).second) Log::Error("unknown template %s", key.c_str());
        return nullptr;
    }
    return DefineNode(key, it->second);
}

// Answers without building anything; a node waiting in the index is enough.
bool Templates::Has(std::string_view name) {
    std::string key(name);
    if (auto it = Built().find(key); it != Built().end() && it->second) return true;
    return ScannedIndex().nodes.count(key) > 0;
}

// The epoch is raised here, not in DefineNode, because the name may now mean something else and
// cached lookups must be dropped.
SceneObject* Templates::Define(std::string_view name, const Value& node) {
    NewEpoch();
    return DefineNode(name, node);
}

// Does by hand what DefineNode does, as there is no node to read: the old prototype goes, the
// epoch rises and the new handle is recorded.
SceneObject* Templates::CreatePrototype(std::string_view name) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    if (auto it = Built().find(std::string(name)); it != Built().end())
        if (SceneObject* old = it->second.Get()) old->DestroySubtreeNow();
    NewEpoch();
    SceneObject* root = e->templateStore().CreateObject(name);
    Built()[std::string(name)] = Handle<SceneObject>(root);
    return root;
}

SceneObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    const SceneObject* proto = Find(name);
    return proto ? engine::Instantiate(*proto, parent) : nullptr;
}

SceneObject* Templates::Instantiate(std::string_view name, Vec3 position, Transform* parent) {
    const SceneObject* proto = Find(name);
    return proto ? engine::Instantiate(*proto, position, parent) : nullptr;
}

// Has a side effect: the first call after the current engine changes raises the number. With no
// engine running it returns the last value unchanged.
uint32_t Templates::Epoch() {
    // Another engine, other prototypes: what was found or missed before says nothing now.
    static uint64_t engineSerial = 0;
    if (Engine* e = Engine::current(); e && e->serial() != engineSerial) {
        engineSerial = e->serial();
        NewEpoch();
    }
    return gEpoch;
}

// Nothing is read here; the next lookup that needs the files scans them. Prototypes made in code
// are forgotten as well and have to be defined again.
void Templates::Rescan() {
    NewEpoch();
    Index() = TemplateIndex{};
    Built().clear();
}

bool SceneFileExists(std::string_view name) {
    return Resources::Exists("scenes/" + std::string(name));
}

// References are resolved once, after all top-level objects exist, so one object may point to
// another listed later. An unresolved reference is only a warning, and the result is still true.
bool BuildSceneFromFile(std::string_view name, Scene& scene) {
    Value v;
    std::string error;
    if (!Resources::ReadValue("scenes/" + std::string(name), v, error)) {
        Log::Error("scene %.*s: %s", static_cast<int>(name.size()), name.data(), error.c_str());
        return false;
    }
    ReadContext ctx;
    ctx.where = "scene " + std::string(name);
    for (auto& node : v["objects"].items())
        BuildObject(node, scene, nullptr, ctx);
    ResolveReferences(ctx, scene, nullptr);
    return true;
}

namespace {
// Hooks scene files into the scene manager of every engine.
class SceneFiles : public Subsystem {
public:
    // The constructor does all the work; the subsystem keeps no state of its own.
    explicit SceneFiles(Engine& e) {
        e.scenes().SetFileSource([](std::string_view n) { return SceneFileExists(n); },
                                 [](std::string_view n, Scene& s) { return BuildSceneFromFile(n, s); });
    }
};
SubsystemRegistrar g_sceneFiles("scene-files", -100, [](Engine& e, const EngineConfig&) {
    return std::make_unique<SceneFiles>(e);
});
}  // namespace

}  // namespace engine
