/*
 * Plays JSON-defined animator controllers on real scene objects and checks what the clips change.
 * The fixture builds a small character, the shared controller text gives it an Idle and an Attack
 * state, and the tests advance the engine by frames and then read the renderer, transforms,
 * activation and Shooter's log. Expected values follow from the frame count, as 60 frames make one
 * second. Other tests cover refused controllers, loading through templates and the independence of
 * clones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "tests/engine/animation/anim_test_components.h"

using namespace engine;
using animtest::Shooter;

namespace {

// The tests tell sprites apart by name only, so one plain white square serves for all of them.
void DefineSprite(const char* name) {
    ArtDesc d(name, 8, 8);
    d.lit = false;
    d.Add(ArtShape::Rect({0, 0}, 8, 8, Color::White()).NoOutline());
    SpriteLibrary::Current()->Register(d);
}

Value Parse(const char* text) {
    Value v;
    std::string error;
    EXPECT_TRUE(ParseJson(text, v, error)) << error;
    return v;
}

// Idle bobs Body and loops; Attack animates one property of each kind and fires events at 0.2 and
// 0.4 s, one written as an object and one as a list. Attack starts as soon as IsAttack is true,
// but the way back needs both IsAttack false and the clip played to its end.
const char* kControllerJson = R"({
  "name": "ys",
  "parameters": [{"name": "IsAttack", "type": "bool", "default": false}],
  "clips": {
    "Idle": {"loop": true, "length": 1,
             "tracks": [{"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 0.2], [1, 0]]}]},
    "Attack": {"length": 0.4,
               "tracks": [{"property": "sprite", "keys": [[0, "t_anim_a"], [0.2, "t_anim_b"]]},
                          {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [0.4, [2, 0.5, 1]]]},
                          {"property": "color.a", "interpolation": "step", "keys": [[0, 1], [0.2, 0.25]]},
                          {"property": "material._Flash", "keys": [[0, 0], [0.4, 1]]},
                          {"path": "Spark", "property": "active", "keys": [[0, true], [0.3, false]]}],
               "events": [{"time": 0.2, "function": "OnAttackState"}, [0.4, "OnAttackStateExit"]]}
  },
  "states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [{"to": "Attack", "conditions": [["IsAttack", "true"]]}]},
    {"name": "Attack", "clip": "Attack",
     "transitions": [{"to": "Idle", "conditions": [["IsAttack", "false"]], "hasExitTime": true, "exitTime": 1}]}
  ],
  "defaultState": "Idle"
})";

// A character with a Body and a Spark child, named to match the track paths in the controller. The
// animator has no controller yet; tests that use this character give it one. The raw pointers only
// refer to the objects and are not deleted here.
class AnimatorClips : public ::testing::Test {
protected:
    void SetUp() override {
        DefineSprite("t_anim_a");
        DefineSprite("t_anim_b");
        DefineSprite("t_anim_rest");
        obj = CreateObject("Character_YS");
        renderer = obj->AddComponent<SpriteRenderer>();
        renderer->SetSprite("t_anim_rest");
        body = CreateObject("Body", &obj->transform());
        // No clip animates x on its own, so the 0.5 must survive while y moves.
        body->transform().SetLocalPosition({0.5f, 0, 0});
        spark = CreateObject("Spark", &obj->transform());
        // Starts inactive, so that Attack switching it on can be seen.
        spark->SetActive(false);
        shooter = obj->AddComponent<Shooter>();
        // The end event lowers the flag that the transition back to Idle waits for. The animator
        // is looked up when the event fires, so it may be added after this line.
        shooter->onExit = [this] { animator->SetBool("IsAttack", false); };
        animator = obj->AddComponent<Animator>();
    }
    Engine e;
    SceneObject* obj = nullptr;
    SceneObject* body = nullptr;
    SceneObject* spark = nullptr;
    SpriteRenderer* renderer = nullptr;
    Shooter* shooter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorClips, ControllerFromJsonDrivesSpriteColourTransformActivationAndMaterial) {
    AnimatorController c;
    std::string error;
    ASSERT_TRUE(AnimatorController::FromValue(Parse(kControllerJson), c, error)) << error;
    ASSERT_EQ(c.states.size(), 2u);
    ASSERT_EQ(c.clips.size(), 2u);
    animator->SetController(&c);

    // The bob climbs from 0 to 0.2 in half a second, hence 0.1 here.
    e.Step(15);  // Idle: 0.25 s, halfway up the bob; only y is animated
    EXPECT_NEAR(body->transform().localPosition().y, 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 0.5f);
    EXPECT_EQ(renderer->sprite()->name(), "t_anim_rest");

    animator->SetBool("IsAttack", true);
    // The transition to Attack has no exit time, so one frame is enough to leave Idle in the
    // middle of its loop.
    e.Frame(1.f / 60);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_EQ(renderer->sprite()->name(), "t_anim_a");
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.f)
        << "the Idle-only property went back to its bound value";
    // The single frame above counts too: 13 frames of 1/60 s make 0.2167 s, just past the sprite
    // key and the event at 0.2.
    e.Step(12);  // 0.2167 s into Attack
    EXPECT_EQ(renderer->sprite()->name(), "t_anim_b");
    EXPECT_FLOAT_EQ(renderer->color.a, 0.25f) << "stepped, not blended";
    // The scale runs from 1 to 2 over 0.4 s, so x is about 1.54 by now.
    EXPECT_NEAR(body->transform().localScale().x, 1 + 0.2167f / 0.4f, 0.01f);
    EXPECT_NEAR(renderer->GetMaterialFloat("_Flash"), 0.2167f / 0.4f, 0.01f);
    EXPECT_EQ(shooter->attacks, 1);
    e.Step(6);  // 0.3167: the spark went out
    EXPECT_FALSE(spark->activeSelf());
    // This makes 25 frames, or 0.4167 s, against a clip length of 0.4.
    e.Step(6);  // past the end: the end event ran and the exit time took it back to Idle
    EXPECT_EQ(shooter->exits, 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(renderer->sprite()->name(), "t_anim_rest")
        << "defaults come back with a state that does not animate them";
    EXPECT_FLOAT_EQ(renderer->color.a, 1.f);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.f);
    // Inactive is also the state Spark had before the controller was set.
    EXPECT_FALSE(spark->activeSelf());
}

TEST_F(AnimatorClips, BrokenControllersAreRefusedWithAReason) {
    // A controller text and a piece of the error it must produce. Matching a piece leaves the rest
    // of the wording free to change.
    struct Bad {
        const char* json;
        const char* fragment;
    };
    // The third case names an undeclared parameter as well as a missing state, and the state is
    // the error expected. The fourth has a valid target, so only the parameter is left to complain
    // about.
    const Bad cases[] = {
        {R"({"states": []})", "needs states"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "unknown clip"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [["X", "true"]]}]}]})",
         "unknown state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [["X", "true"]]}]}]})",
         "unknown parameter"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "conditions or an exit time"},
        {R"({"parameters": [{"name": "P", "type": "colour"}], "states": [{"name": "A"}]})", "type"},
        {R"({"clips": {"C": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
         "unknown property"},
        {R"({"clips": {"C": {"tracks": [{"property": "position", "keys": [[0, "up"]]}]}}, "states": [{"name": "A"}]})",
         "does not fit"},
        {R"({"clips": {"C": {"events": [[0.1]]}}, "states": [{"name": "A"}]})", "event 0"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states"},
    };
    for (const Bad& b : cases) {
        // A fresh controller and error for each case, so nothing carries over from the one before.
        AnimatorController c;
        std::string error;
        EXPECT_FALSE(AnimatorController::FromValue(Parse(b.json), c, error)) << b.json;
        EXPECT_NE(error.find(b.fragment), std::string::npos) << b.json << " -> " << error;
    }
}

TEST_F(AnimatorClips, TemplatesNameTheControllerByItsResourcePath) {
    namespace fs = std::filesystem;
    // The assets directory is shared by the whole process, so it is saved here and put back at the
    // end.
    const std::string old = Resources::AssetsDir();
    fs::path dir = fs::temp_directory_path() / "lw_anim_assets";
    fs::create_directories(dir / "animation");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / "animation" / "ys_test.json") << kControllerJson;
    Resources::SetAssetsDir(dir.string());
    Resources::Clear();

    Value node = Parse(R"({"name": "YS", "components": [
        {"type": "SpriteRenderer", "sprite": "t_anim_rest"},
        {"type": "Shooter"},
        {"type": "Animator", "controller": "animation/ys_test", "speed": 2}]})");
    // The template gives the controller as a path under the assets directory, without the .json
    // ending.
    ASSERT_NE(Templates::Define("t_ys", node), nullptr);
    SceneObject* a = Templates::Instantiate("t_ys");
    SceneObject* b = Templates::Instantiate("t_ys");
    auto* anim = a->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr);
    EXPECT_EQ(anim->controller(), b->GetComponent<Animator>()->controller()) << "one controller, shared";
    EXPECT_FLOAT_EQ(anim->speed, 2);
    anim->SetBool("IsAttack", true);
    // Far enough to pass the event at 0.2 s but not the one at 0.4 s. At normal speed eight frames
    // last only 0.13 s and no attack would be counted.
    e.Step(8);  // twice as fast: 0.25 s of clip
    EXPECT_EQ(a->GetComponent<Shooter>()->attacks, 1);
    EXPECT_EQ(b->GetComponent<Shooter>()->attacks, 0) << "parameters are per animator";

    Resources::Clear();  // the controller goes away: its animators stop, nothing dangles
    e.Step(3);
    EXPECT_EQ(anim->controller(), nullptr);
    Resources::SetAssetsDir(old);
    fs::remove_all(dir);
}

TEST_F(AnimatorClips, ClonesPlayOnTheirOwnObjects) {
    AnimatorController c;
    std::string error;
    ASSERT_TRUE(AnimatorController::FromValue(Parse(kControllerJson), c, error)) << error;
    animator->SetController(&c);
    e.Step(2);
    // Cloned while the original is already playing Idle, so the copy is made from an animator in
    // use.
    SceneObject* copy = Instantiate(*obj);
    auto* copyAnim = copy->GetComponent<Animator>();
    copyAnim->SetBool("IsAttack", true);
    // Two frames are far short of the key at 0.2 s, so the copy still shows the first Attack
    // sprite.
    e.Step(2);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite()->name(), "t_anim_a");
    // A copy still bound to the original's renderer would have changed this sprite instead of its
    // own.
    EXPECT_EQ(renderer->sprite()->name(), "t_anim_rest") << "the original is untouched by the copy's clip";
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
