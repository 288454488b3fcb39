/*
 * Drives the menus the way a player would and, at each stop, measures what is shown against limits
 * for position, button height, font size and label size. VisitEveryScreen moves from screen to
 * screen and calls CheckShown, which draws one frame and tests the objects that Collect gathered
 * from the active and the persistent scene. The stops form one chain: each click relies on the
 * screen left open by the steps before it, so a moved or dropped step breaks the ones after it.
 * The tests repeat the walk in a new world for each screen size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/frontend/frontend_test_support.h"

using fetest::FrontWorld;

namespace {

constexpr int kSmallestFont = 19;      // canvas units
constexpr float kSmallestButton = 56;  // canvas units, a comfortable finger

// What shows, leaving out the content of scroll views (it is meant to reach past the screen).
void Collect(engine::Transform& t, std::vector<engine::SceneObject*>& out) {
    // Walks depth first. An inactive object drops its whole subtree, while an object with a
    // RectMask is itself kept and only its children are left out.
    engine::SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    if (o.GetComponent<engine::RectMask>()) return;
    for (engine::Transform* c : t.children())
        Collect(*c, out);
}

// Everything shown is on the screen, large enough to read and to press, and no label spills
// out of its box.
void CheckShown(FrontWorld& w, const std::string& where) {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    ASSERT_NE(render, nullptr);
    render->SetDrawingEnabled(true);
    w.Step(1);  // drawn once at this size, so every label knows its painted size
    render->SetDrawingEnabled(false);
    std::vector<engine::SceneObject*> shown;
    for (engine::Scene* s : {w.e->scenes().activeScene(), w.e->scenes().persistentScene()})
        for (engine::Transform* r : s->roots())
            Collect(*r, shown);
    const float sw = static_cast<float>(engine::Screen::width()),
                sh = static_cast<float>(engine::Screen::height());
    // Turns canvas units into pixels, with 720 as the reference height. At 854x480 it is 480 / 720
    // = 0.667, so a button must be at least 56 * 0.667 - 1 = 36.3 pixels high; at 1920x1080 it is
    // 1.5, which gives 83.
    const float scale = sh / 720.f;
    int checked = 0;
    for (engine::SceneObject* o : shown) {
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::UiRect r = rt->screenRect();
        const auto* text = o->GetComponent<engine::Text>();
        const auto* button = o->GetComponent<engine::Button>();
        if (!text && !button) continue;
        if (text && text->GetText().empty()) continue;
        ++checked;
        // The one pixel of slack on each side absorbs rounding in the layout.
        EXPECT_GE(r.x, -1) << where << ": " << o->name();
        EXPECT_GE(r.y, -1) << where << ": " << o->name();
        EXPECT_LE(r.x + r.width, sw + 1) << where << ": " << o->name();
        EXPECT_LE(r.y + r.height, sh + 1) << where << ": " << o->name();
        if (button) {
            EXPECT_GE(r.height, kSmallestButton * scale - 1) << where << ": " << o->name();
        }
        if (text) {
            // Compared without the scale, because fontSize and the limit are both in canvas units.
            EXPECT_GE(text->fontSize, kSmallestFont) << where << ": " << o->name();
            const auto& label = text->label();
            // A label with no measured height has nothing to compare, so its box is not tested.
            if (label.height() > 0) {
                EXPECT_LE(label.height(), r.height + 3)
                    << where << ": " << o->name() << " \"" << text->GetText() << "\"";
                EXPECT_LE(label.width(), r.width + 3)
                    << where << ": " << o->name() << " \"" << text->GetText() << "\"";
            }
        }
    }
    // Guards against a pass on an empty screen: at least four texts or buttons must have been
    // measured.
    EXPECT_GT(checked, 3) << where;
}

void VisitEveryScreen(FrontWorld& w) {
    engine::RenderSystem::Current()->SetDrawingEnabled(false);
    w.Open("GameScene_Home");
    CheckShown(w, "notices");
    w.Click("Canvas/Notices/Confirm");
    CheckShown(w, "home");
    w.Click("Canvas/Menu/CollectionButton");
    CheckShown(w, "collection");
    for (const char* tab : {"PropsTab", "EnemiesTab"}) {
        w.Click(std::string("Canvas/Collection/Panel/Tabs/") + tab);
        CheckShown(w, tab);
    }
    w.Click("Canvas/Collection/Panel/Close");
    w.Click("Canvas/Menu/SettingsButton");
    CheckShown(w, "settings");
    w.Click("Canvas/Settings/Panel/Done");
    w.Press(engine::Key::Escape);
    CheckShown(w, "quit question");
    // The second Escape closes the question again, so that the click on Start reaches the menu.
    w.Press(engine::Key::Escape);
    w.Click("Canvas/Menu/Start");
    // A change takes about two seconds, so 45 frames land in the middle of it, with the loading
    // view still up.
    w.Step(45);
    CheckShown(w, "loading");
    ASSERT_TRUE(w.WaitForSceneChange());
    CheckShown(w, "carousel");
    for (int page = 1; page <= 4; ++page) {
        w.Open("GameScene_" + std::to_string(page));
        CheckShown(w, "level page " + std::to_string(page));
    }
}

}  // namespace

TEST(MenuLayout, ReadableAt1280x720) {
    FrontWorld w(true, 1280, 720);
    VisitEveryScreen(w);
}

TEST(MenuLayout, ReadableAtPhoneSizes) {
    for (auto [wd, ht] : {std::pair{854, 480}, std::pair{1920, 1080}}) {
        FrontWorld w(true, wd, ht);
        VisitEveryScreen(w);
    }
}
