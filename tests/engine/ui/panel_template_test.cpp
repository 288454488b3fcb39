/*
 * Builds whole panels from JSON and checks that the copies work like panels made in code.
 * ParseJson turns the text into a Value, Templates::Define stores it under a name, and
 * Templates::Instantiate makes a copy, whose buttons are then clicked through the fixture's feed.
 * The tests cover field values, references between objects, calls by method name, and calls that
 * cannot be resolved.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/resources/json.h"
#include "engine/resources/templates.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace uitest {
// Stands for a game manager whose methods buttons call by name.
class MenuProbe : public Component {
    LW_COMPONENT(MenuProbe)
public:
    int starts = 0;
    void StartGame() { ++starts; }
};
// The name given here is what the onClick entry in kPanel looks up; a button cannot reach
// StartGame by name without it.
LW_REGISTER(MenuProbe) {
    t.Method("StartGame", &MenuProbe::StartGame);
}
}  // namespace uitest

namespace {

// Paths such as "Volume/Fill" start at the panel's root, and an empty target means the root
// itself. That is how Start reaches the MenuProbe there and how Resume switches the whole panel
// off, with "bool" as the argument of SetActive. Colours come both as hex text and as a list of
// numbers.
const char* kPanel = R"({
  "name": "PausePanel",
  "components": [ {"type": "Canvas", "sortingOrder": 3}, {"type": "RectTransform"}, {"type": "MenuProbe"} ],
  "children": [
    { "name": "Dim", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#00000080"} ] },
    { "name": "Resume", "components": [
        {"type": "RectTransform", "sizeDelta": [240, 80], "anchoredPosition": [0, 60]},
        {"type": "Image", "color": [0.2, 0.6, 0.3]},
        {"type": "Button", "onClick": [ {"target": "", "method": "SetActive", "bool": false} ]} ],
      "children": [ { "name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "继续", "fontSize": 32, "alignment": "MiddleCenter"} ] } ] },
    { "name": "Start", "components": [
        {"type": "RectTransform", "sizeDelta": [240, 80], "anchoredPosition": [0, -60]},
        {"type": "Image"},
        {"type": "Button", "pressScale": 0.9, "onClick": [ {"target": "", "method": "StartGame"} ]} ] },
    { "name": "Volume", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 40], "anchoredPosition": [0, -200]},
        {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 80,
         "fillRect": "Volume/Fill", "handleRect": "Volume/Handle"} ],
      "children": [
        { "name": "Fill", "components": [ {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"} ] },
        { "name": "Handle", "components": [ {"type": "RectTransform", "sizeDelta": [20, 40]}, {"type": "Image"} ] } ] },
    { "name": "Modes", "components": [ {"type": "RectTransform"}, {"type": "ToggleGroup", "allowSwitchOff": false} ],
      "children": [
        { "name": "Drag", "components": [ {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Toggle", "isOn": true, "group": "Modes"} ] },
        { "name": "Click", "components": [ {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Toggle", "group": "Modes"} ] } ] }
  ]
})";

// A parse error is reported but does not end the test here, since EXPECT_TRUE goes on; a caller
// that needs the template has to check the result for null.
SceneObject* DefinePanel() {
    Value v;
    std::string error;
    EXPECT_TRUE(ParseJson(kPanel, v, error)) << error;
    return Templates::Define("PausePanel", v);
}

}  // namespace

TEST(PanelTemplates, APanelBuiltFromDataWorksAsBuilt) {
    UiFixture f;
    ASSERT_NE(DefinePanel(), nullptr);
    SceneObject* panel = Templates::Instantiate("PausePanel");
    ASSERT_NE(panel, nullptr);
    f.Step(1);
    auto* label = panel->transform().Find("Resume/Label")->gameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "继续");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    auto* dim = panel->transform().Find("Dim")->gameObject().GetComponent<Image>();
    // The colour is written #00000080, and its last pair 80 is 128 of 255.
    EXPECT_NEAR(dim->color.a, 128 / 255.f, 1e-4);
    // Anchors from 0 to 1 with a zero sizeDelta make the rectangle equal to its parent's, here the
    // full screen.
    EXPECT_EQ(dim->rectTransform()->screenRect(), (UiRect{0, 0, 1280, 720}));
    auto* slider = panel->transform().Find("Volume")->gameObject().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value, 80.f);
    ASSERT_TRUE(slider->fillRect);
    // Compares addresses, because the template has a Fill of its own: the slider must hold the one
    // inside this copy.
    EXPECT_EQ(&slider->fillRect->gameObject(), &panel->transform().Find("Volume/Fill")->gameObject())
        << "references point into the copy";
    auto* drag = panel->transform().Find("Modes/Drag")->gameObject().GetComponent<Toggle>();
    auto* click = panel->transform().Find("Modes/Click")->gameObject().GetComponent<Toggle>();
    // Both toggles name the group Modes, which allows one to be on at a time, so turning Click on
    // has to turn Drag off.
    click->SetIsOn(true);
    EXPECT_FALSE(drag->isOn);

    // Start is clicked before Resume because Resume closes the panel, after which no button in it
    // could be reached. Start spans y 260 to 340 and Resume 380 to 460.
    f.feed.Click({640, 300});  // Start, at the centre 60 below
    f.Step(3);
    EXPECT_EQ(panel->GetComponent<uitest::MenuProbe>()->starts, 1);
    f.feed.Click({640, 420});  // Resume
    f.Step(3);
    EXPECT_FALSE(panel->activeSelf()) << "the written call closed the panel";
}

// Both copies lie on the same spot, and the sorting orders 3 and 1 decide which one is hit. Were
// the empty target tied to the template or to the other copy, the first click would not close a
// alone.
TEST(PanelTemplates, EachCopyCallsIntoItself) {
    UiFixture f;
    DefinePanel();
    SceneObject* a = Templates::Instantiate("PausePanel");
    SceneObject* b = Templates::Instantiate("PausePanel");
    b->GetComponent<Canvas>()->sortingOrder = 1;  // a is on top
    f.Step(1);
    f.feed.Click({640, 420});
    f.Step(3);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    f.feed.Click({640, 420});
    f.Step(3);
    EXPECT_FALSE(b->activeSelf()) << "with a closed, the click reaches b's own button";
}

// One call has a target but an unknown method, the other has no target at all. The button keeps
// its default place in the middle of the screen, so (640, 360) hits it.
TEST(PanelTemplates, BadCallsAreReportedNotFollowed) {
    UiFixture f;
    Value v;
    std::string error;
    ASSERT_TRUE(
        ParseJson(R"({"name": "Broken", "components": [ {"type": "Canvas"}, {"type": "RectTransform"} ],
      "children": [ { "name": "B", "components": [ {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [ {"target": "", "method": "NoSuchMethod"}, {"method": "NoTarget"} ]} ] } ] })",
                  v, error));
    Templates::Define("Broken", v);
    SceneObject* o = Templates::Instantiate("Broken");
    f.Step(1);
    f.feed.Click({640, 360});
    f.Step(3);
    EXPECT_TRUE(o->activeSelf());
    // Checked after the click, so it does not matter whether the name is looked up when the panel
    // is built or when the button is pressed.
    EXPECT_TRUE(Log::Contains("has no method NoSuchMethod"));
}
