#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "art_sheet_tool.h"
#include "engine/render/art/sprite_library.h"
#include "engine/render/backend/render_backend.h"
#include "engine/render/text/text_label.h"

namespace engine {
namespace {

std::string ArtDir() {
    return std::string(LW_ASSETS_DIR) + "/art";
}

class ArtAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lib_ = new SpriteLibrary();
        lib_->LoadDirectory(ArtDir());
    }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }
    static SpriteLibrary* lib_;
};
SpriteLibrary* ArtAssets::lib_ = nullptr;

std::vector<std::string> WithPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

TEST_F(ArtAssets, EveryDescriptionLoadsAndRasterisesToAVisibleImage) {
    EXPECT_TRUE(lib_->errors().empty()) << lib_->errors().front();
    std::vector<std::string> names = lib_->Names();
    ASSERT_GT(names.size(), 100u);
    for (const std::string& n : names) {
        Sprite* s = lib_->Get(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_GT(s->pixels().CountOpaque(8), s->width() * s->height() / 50) << n << " is nearly empty";
        EXPECT_GT(s->worldSize().x, 0.f) << n;
    }
    EXPECT_TRUE(lib_->errors().empty()) << lib_->errors().back();
}

TEST_F(ArtAssets, TheSpritesTheFirstBattlesNeedExist) {
    const char* required[] = {"Cell_Light",
                              "Cell_Dark",
                              "Cell_Highlight",
                              "Cell_Cross",
                              "Generator",
                              "Generator_Dark",
                              "Money",
                              "ZiShu",
                              "Card_Frame",
                              "Card_Veil",
                              "Card_Gray",
                              "Card_Slot",
                              "UI_Panel",
                              "UI_Button_Normal",
                              "UI_Button_Hover",
                              "UI_Button_Pressed",
                              "UI_Button_Disabled",
                              "Icon_Pause",
                              "Icon_Play",
                              "Icon_Speed1",
                              "Icon_Speed2",
                              "Icon_Shovel",
                              "Icon_Settings",
                              "Icon_Lock",
                              "Icon_Star",
                              "Icon_StarEmpty",
                              "Character_JK",
                              "Character_ZZ",
                              "Character_BB",
                              "Character_LXS",
                              "Character_YS",
                              "Character_XC",
                              "Character_HD",
                              "Enemy_MD",
                              "Enemy_QT",
                              "Enemy_XAF",
                              "Enemy_YD",
                              "Enemy_YR",
                              "Enemy_YS",
                              "Enemy_TTMD",
                              "Enemy_LZMD",
                              "Enemy_QF",
                              "Enemy_GDS",
                              "Enemy_SMR",
                              "Bullet_Straight",
                              "Bullet_Homing",
                              "Bullet_Lob",
                              "Bullet_Spread",
                              "Bullet_Rotating",
                              "Effect_Explosion",
                              "Effect_HitSpark",
                              "Backdrop_FrontYard",
                              "Backdrop_SideYard",
                              "Backdrop_Roof",
                              "Backdrop_Snowfield"};
    for (const char* n : required) {
        EXPECT_TRUE(lib_->Has(n)) << n;
        std::string attack = std::string(n) + "_attack";
        if (std::string(n).rfind("Character_", 0) == 0) {
            EXPECT_TRUE(lib_->Has(attack)) << attack;
        }
    }
}

// "Enemy_TTMD_armour1" is a stage of the kind "Enemy_TTMD".
std::string KindOf(const std::string& name) {
    size_t first = name.find('_');
    size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    return name.substr(0, second);
}

// Kinds that must be told apart at a glance differ in much more than a few pixels.
TEST_F(ArtAssets, SpritesOfDifferentKindsDiffer) {
    std::vector<std::string> names = lib_->Names();
    for (const char* prefix : {"Character_", "Enemy_", "Bullet_", "Icon_", "Backdrop_"}) {
        std::vector<std::string> group = WithPrefix(names, prefix);
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                if (KindOf(group[i]) == KindOf(group[j])) continue;  // stages: the next test
                const PixelBuffer& a = lib_->Get(group[i])->pixels();
                const PixelBuffer& b = lib_->Get(group[j])->pixels();
                if (a.width() != b.width() || a.height() != b.height()) continue;
                int64_t diff = a.Difference(b);
                // At least ~1.5 % of the image in full-strength change of one channel.
                EXPECT_GT(diff, static_cast<int64_t>(a.width()) * a.height() * 4)
                    << group[i] << " vs " << group[j];
            }
        }
    }
}

TEST_F(ArtAssets, StagesOfOneEnemyAreVisiblyDifferent) {
    const std::vector<std::vector<const char*>> chains = {
        {"Enemy_TTMD", "Enemy_TTMD_armour1", "Enemy_TTMD_armour2", "Enemy_TTMD_weak"},
        {"Enemy_LZMD", "Enemy_LZMD_armour1", "Enemy_LZMD_armour2", "Enemy_LZMD_weak"},
        {"Enemy_QF", "Enemy_QF_armour1", "Enemy_QF_armour2", "Enemy_QF_weak"},
        {"Enemy_YD", "Enemy_YD_shield"},
        {"Enemy_YR", "Enemy_YR_foot"},
        {"Enemy_YS", "Enemy_YS_weak"},
        {"Enemy_SMR", "Enemy_SMR_underground"},
    };
    for (const auto& chain : chains) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            Sprite* a = lib_->Get(chain[i]);
            Sprite* b = lib_->Get(chain[i + 1]);
            ASSERT_TRUE(a && b) << chain[i] << " / " << chain[i + 1];
            if (a->width() != b->width() || a->height() != b->height()) continue;
            EXPECT_GT(a->pixels().Difference(b->pixels()), static_cast<int64_t>(a->width()) * a->height() * 2)
                << chain[i] << " vs " << chain[i + 1];
        }
    }
}

TEST_F(ArtAssets, SlicedUiSpritesKeepTheirBordersInsideTheImage) {
    for (const std::string& n : lib_->Names()) {
        Sprite* s = lib_->Get(n);
        SliceBorder b = s->slice();
        if (b.empty()) continue;
        EXPECT_LT(b.left + b.right, s->width()) << n;
        EXPECT_LT(b.top + b.bottom, s->height()) << n;
    }
}

// Run by hand: test_engine_render --gtest_also_run_disabled_tests --gtest_filter=*ContactSheet*
TEST_F(ArtAssets, DISABLED_WriteContactSheet) {
    std::vector<std::string> names = lib_->Names();
    ASSERT_TRUE(WriteContactSheet(*lib_, names, "/tmp/art_sheet.png", 120, 12));
    const std::map<std::string, std::vector<std::string>> groups = {
        {"characters", WithPrefix(names, "Character_")},
        {"enemies", WithPrefix(names, "Enemy_")},
    };
    for (const auto& [g, list] : groups)
        WriteContactSheet(*lib_, list, "/tmp/art_sheet_" + g + ".png", 170, 7);
    std::vector<std::string> rest;
    for (const std::string& n : names)
        if (n.rfind("Character_", 0) != 0 && n.rfind("Enemy_", 0) != 0 && n.rfind("Backdrop_", 0) != 0)
            rest.push_back(n);
    WriteContactSheet(*lib_, rest, "/tmp/art_sheet_misc.png", 130, 10);
    WriteContactSheet(*lib_, WithPrefix(names, "Backdrop_"), "/tmp/art_sheet_backdrops.png", 480, 2);
}

// Run by hand: LW_ART_PICK="Prefix1,Prefix2" writes the sprites whose names start so to
// /tmp/art_pick.png (LW_ART_CELL sets the cell size), for looking at work in progress.
TEST_F(ArtAssets, DISABLED_WritePickedSheet) {
    const char* pick = std::getenv("LW_ART_PICK");
    const char* cellText = std::getenv("LW_ART_CELL");
    ASSERT_NE(pick, nullptr) << "set LW_ART_PICK";
    std::vector<std::string> chosen;
    std::string list = pick;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::vector<std::string> found = WithPrefix(lib_->Names(), list.substr(start, end - start));
        chosen.insert(chosen.end(), found.begin(), found.end());
        start = end + 1;
    }
    int cell = cellText ? std::max(40, std::atoi(cellText)) : 150;
    ASSERT_TRUE(WriteContactSheet(*lib_, chosen, "/tmp/art_pick.png", cell, std::max(1, 1200 / cell)));
}

// Run by hand like the contact sheet: a mock battle frame, to judge the art together.
TEST(ArtScene, DISABLED_WriteBattleMock) {
    BackendConfig cfg;
    auto backend = RenderBackend::Create(cfg);
    ASSERT_NE(backend, nullptr);
    SpriteLibrary lib(backend.get());
    lib.LoadDirectory(ArtDir());
    const float ppu = 30.f;  // screen pixels per world unit: 40 units across 1280
    auto put = [&](const char* name, Vec2 world, int16_t layer, int order, Vec2 scale = {1, 1}) {
        Sprite* s = lib.Get(name);
        if (!s) return;
        Vec2 screen{640 + world.x * ppu, 360 - world.y * ppu};
        SpriteDraw d = s->MakeDraw(screen, ppu, scale);
        d.sort = {layer, order};
        if (!s->slice().empty())
            backend->SubmitSliced(d, s->slice());
        else
            backend->SubmitSprite(d);
    };
    backend->BeginFrame();
    put("Backdrop_FrontYard", {0, 0}, -10, 0, {1.f, 1.f});
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 9; ++col)
            put((row + col) % 2 ? "Cell_Dark" : "Cell_Light", {-13.f + col * 3.f, 6.f - row * 3.f}, -5, 0);
    put("Cell_Highlight", {-7.f, 0.f}, -4, 0);
    for (int row = 0; row < 5; ++row)
        put(row == 3 ? "Generator_Dark" : "Generator", {-16.f, 6.f - row * 3.f}, 0, row);
    const char* chars[] = {"Character_JK", "Character_ZZ", "Character_BB",       "Character_LXS",
                           "Character_YS", "Character_XC", "Character_HD_attack"};
    for (int i = 0; i < 7; ++i)
        put(chars[i], {-13.f + (i % 3) * 3.f, 6.f - (i / 3) * 3.f - (i == 6 ? 3 : 0)}, 0, 10 + i);
    const char* foes[] = {"Enemy_MD", "Enemy_TTMD_armour1",    "Enemy_QF",     "Enemy_YD_shield", "Enemy_GDS",
                          "Enemy_YR", "Enemy_SMR_underground", "Enemy_YS_weak"};
    for (int i = 0; i < 8; ++i)
        put(foes[i], {4.f + (i % 3) * 3.5f, 6.f - (i % 5) * 3.f}, 0, 20 + i);
    put("Bullet_Straight", {-9.f, 6.2f}, 1, 0);
    put("Bullet_Spread", {-4.f, 3.2f}, 1, 0);
    put("Effect_Explosion", {3.f, 0.5f}, 1, 1);
    put("Money", {-2.f, -4.f}, 2, 0);
    put("ZiShu", {0.f, -4.5f}, 2, 0);
    for (int i = 0; i < 6; ++i)
        put(i < 5 ? "Card_Frame" : "Card_Slot", {-17.f + i * 2.2f, 10.2f}, 5, i);
    put("Icon_Pause", {18.5f, 10.5f}, 5, 0);
    put("Icon_Speed2", {16.5f, 10.5f}, 5, 0);
    put("Icon_Shovel", {14.5f, 10.5f}, 5, 0);
    TextLabel title("开始游戏", TextStyle{28, Color::White(), 3});
    title.Draw(*backend, {1060, 640, 200, 60}, {6, 0});
    backend->EndFrame();
    ASSERT_TRUE(backend->SavePng("/tmp/art_scene.png"));
}

}  // namespace
}  // namespace engine
