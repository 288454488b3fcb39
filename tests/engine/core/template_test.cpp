/*
 * Turns JSON templates and scene files into live objects and checks names, fields, references and
 * overrides. The fixture gives each test its own temporary assets folder; a test writes its files
 * there, creates an Engine and then instantiates or loads. Recorder carries plain values and
 * Linker carries references, so together they show what is copied and what is re-pointed. The
 * assets directory is shared state, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "tests/engine/core/test_components.h"

using namespace engine;
using coretest::Linker;
using coretest::Recorder;

namespace {
// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void; after a
// parse error the test goes on with whatever v holds.
Value Parse(const char* text) {
    Value v;
    std::string err;
    EXPECT_TRUE(ParseJson(text, v, err)) << err;
    return v;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() / ("lw_tmpl_" + std::to_string(::getpid()) + "_" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "templates");
        std::filesystem::create_directories(dir_ / "scenes");
        // Saved before the redirect, or TearDown would have no path to go back to.
        old_ = Resources::AssetsDir();
        Resources::SetAssetsDir(dir_.string());
        Templates::Rescan();
    }
    void TearDown() override {
        // The old path goes back before the rescan, so the rescan no longer looks at the folder
        // deleted next.
        Resources::SetAssetsDir(old_);
        Templates::Rescan();
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
    std::filesystem::path dir_;
    std::string old_;
};

// The target path is relative to the object holding the Linker and leads to an inactive
// grandchild, so resolving it must not skip inactive objects.
const char* kUnit = R"({
  "name": "Unit", "tag": "Enemy", "layer": 3,
  "components": [
    {"type": "Recorder", "tag": "unit", "value": 7},
    {"type": "Linker", "target": "Body/Eye", "recorder": "", "numbers": [1, 2, 3]}
  ],
  "children": [ {"name": "Body", "position": [0, 1, 0], "children": [ {"name": "Eye", "active": false} ]} ]
})";
}  // namespace

TEST_F(TemplateTest, InstanceIsNamedCloneAndCarriesFieldValues) {
    Write("templates/unit.json", kUnit);
    Engine e;
    SceneObject* o = Templates::Instantiate("Unit");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Unit(Clone)");
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->layer(), 3);
    auto* r = o->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tag, "unit");
    EXPECT_EQ(r->value, 7);
    auto* l = o->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    // References inside the template point into the copy, not the prototype.
    Transform* eye = o->transform().Find("Body/Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(l->target.Get(), &eye->gameObject());
    EXPECT_EQ(l->recorder.Get(), r);
    EXPECT_FALSE(eye->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(o->transform().Find("Body")->localPosition().y, 1.f);
}

TEST_F(TemplateTest, CloningALiveObjectCopiesItsCurrentValues) {
    Engine e;
    SceneObject* src = CreateObject("Src");
    auto* r = src->AddComponent<Recorder>();
    // Set after the component was added, so a copy built from defaults would show 0 instead of 42.
    r->value = 42;
    SceneObject* copy = Instantiate(*src);
    EXPECT_EQ(copy->name(), "Src(Clone)");
    EXPECT_EQ(copy->GetComponent<Recorder>()->value, 42);
    EXPECT_NE(copy->GetComponent<Recorder>(), r);
}

TEST_F(TemplateTest, UnknownTemplateAndTypeAreReportedNotFatal) {
    Write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "NoSuchType"}]})");
    Engine e;
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    SceneObject* o = Templates::Instantiate("Bad");
    ASSERT_NE(o, nullptr);
    // The unknown type costs only its own component; the object is still made.
    EXPECT_TRUE(o->components().empty());
}

TEST_F(TemplateTest, SceneFileBuildsWithTemplatesOverridesAndPaths) {
    Write("templates/unit.json", kUnit);
    // Holder comes before Board, so its target names an object further down the file and can only
    // be resolved once that one exists. U1 lists a Recorder that its template already has: value 9
    // replaces 7 while the tag "unit" stays.
    Write("scenes/level.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "Linker", "target": "Board/U1"}]},
        {"name": "Board", "children": [
            {"template": "Unit", "name": "U1", "position": [3, 0, 0],
             "components": [{"type": "Recorder", "value": 9}]}
        ]}
    ]})");
    Engine e;
    ASSERT_TRUE(e.scenes().LoadScene("level"));
    e.Frame(1.f / 60);
    Scene* s = e.scenes().activeScene();
    ASSERT_EQ(s->name(), "level");
    SceneObject* u1 = s->Find("Board/U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_TRUE(u1->activeInHierarchy());
    EXPECT_EQ(u1->GetComponent<Recorder>()->value, 9);
    EXPECT_EQ(u1->GetComponent<Recorder>()->tag, "unit");
    EXPECT_EQ(s->Find("Holder")->GetComponent<Linker>()->target.Get(), u1);
    EXPECT_FALSE(e.scenes().LoadScene("nope"));
}

TEST_F(TemplateTest, DefinedInCodeFromAValue) {
    Engine e;
    // The JSON has no name, so the object takes the one given to Define.
    Templates::Define("Coded", Parse(R"({"components": [{"type": "Recorder", "value": 3}]})"));
    SceneObject* o = Templates::Instantiate("Coded", Vec3{1, 2, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Coded(Clone)");
    EXPECT_EQ(o->GetComponent<Recorder>()->value, 3);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2.f);
}
