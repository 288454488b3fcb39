/*
 * Loads the art descriptions from the assets directory and checks the rasterised sprites by name,
 * visible area, slice borders and pixel difference. The ArtAssets tests share one library that is
 * loaded before the first of them, and they look sprites up in it by name. Difference checks skip
 * pairs of unequal size, because the size already tells them apart, and scale their limit with the
 * image area. The disabled tests write contact sheets and mock battle frames to /tmp for judging
 * by eye; the mocks create their own render backend and a library tied to it.
 */
#include <SDL.h>
#include <SDL_image.h>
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

// Holds one library for the whole suite, so its error list is shared as well: an error met by one
// test is still there for the next.
class ArtAssets : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The library gets no backend here, unlike in
    // the mock scenes, since these tests read only sprite data.
    static void SetUpTestSuite() {
        lib_ = new SpriteLibrary();
        lib_->LoadDirectory(ArtDir());
    }
    static void TearDownTestSuite() {
        delete lib_;
        // Clearing the pointer leaves nothing dangling when the suite is set up again, as with a
        // repeated run.
        lib_ = nullptr;
    }
    static SpriteLibrary* lib_;
};
SpriteLibrary* ArtAssets::lib_ = nullptr;

// Keeps the order of the names. Searching backwards from position 0 can match only at the very
// start, so this is a starts-with test; an empty prefix matches every name.
std::vector<std::string> WithPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

TEST_F(ArtAssets, EveryDescriptionLoadsAndRasterisesToAVisibleImage) {
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(lib_->errors().empty()) << lib_->errors().front();
    std::vector<std::string> names = lib_->Names();
    // Without a lower bound, an empty or wrong directory would let the loop below pass without
    // checking anything.
    ASSERT_GT(names.size(), 100u);
    for (const std::string& n : names) {
        Sprite* s = lib_->Get(n);
        // Must end the test, because the next lines use the pointer.
        ASSERT_NE(s, nullptr) << n;
        // The limit is about 2 % of the area, in whole pixels: a 128 by 128 sprite has 16384, so
        // more than 327 must count as opaque.
        EXPECT_GT(s->pixels().CountOpaque(8), s->width() * s->height() / 50) << n << " is nearly empty";
        EXPECT_GT(s->worldSize().x, 0.f) << n;
    }
    // Checked a second time because fetching the sprites can add errors that loading alone did not
    // show.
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
        // Only defenders must have an attack frame here: "Character_JK" also asks for
        // "Character_JK_attack", while "Enemy_MD" asks for nothing more.
        if (std::string(n).rfind("Character_", 0) == 0) {
            EXPECT_TRUE(lib_->Has(attack)) << attack;
        }
    }
}

// "Enemy_TTMD_armour1" is a stage of the kind "Enemy_TTMD"; "Summons1OfCZ_attack" a frame of
// "Summons1OfCZ".
std::string KindOf(std::string name) {
    const std::string attack = "_attack";
    size_t at = name.find(attack);
    // Cuts everything from the suffix on, so "Boss_JS_attack2" becomes "Boss_JS" just as
    // "Boss_JS_attack" does.
    if (at != std::string::npos) name.erase(at);
    size_t first = name.find('_');
    size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    // Keeps what stands before the second underscore. With fewer than two, second is npos and the
    // whole name remains, so "BulletOfZZ_0" and "BulletOfZZ_1" count as different kinds.
    return name.substr(0, second);
}

// Kinds that must be told apart at a glance differ in much more than a few pixels.
TEST_F(ArtAssets, SpritesOfDifferentKindsDiffer) {
    std::vector<std::string> names = lib_->Names();
    for (const char* prefix : {"Character_", "Enemy_", "Bullet_", "BulletOf", "Icon_", "Backdrop_", "Prop_",
                               "Explosion_", "Chapter_", "Weather_", "Summons", "UI_LevelButton_"}) {
        // Comparing within one prefix keeps the work to sprites that play a similar part, and
        // starting j after i takes each pair once.
        std::vector<std::string> group = WithPrefix(names, prefix);
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                if (KindOf(group[i]) == KindOf(group[j])) continue;  // stages: the next test
                const PixelBuffer& a = lib_->Get(group[i])->pixels();
                const PixelBuffer& b = lib_->Get(group[j])->pixels();
                if (a.width() != b.width() || a.height() != b.height()) continue;
                // The limit is an average of 4 per pixel: for 128 by 128 the difference must be
                // above 65536. The 64-bit type keeps the product from overflowing on large
                // backdrops.
                int64_t diff = a.Difference(b);
                // At least ~1.5 % of the image in full-strength change of one channel.
                EXPECT_GT(diff, static_cast<int64_t>(a.width()) * a.height() * 4)
                    << group[i] << " vs " << group[j];
            }
        }
    }
}

TEST_F(ArtAssets, StagesOfOneEnemyAreVisiblyDifferent) {
    // Stages are listed in an order where neighbours must differ, and only neighbours are
    // compared. A chain of four gives three comparisons; the first and the last are not held
    // against each other. The two walls have a chain of their own because their names make them
    // separate series.
    const std::vector<std::vector<const char*>> chains = {
        {"Enemy_TTMD", "Enemy_TTMD_armour1", "Enemy_TTMD_armour2", "Enemy_TTMD_weak"},
        {"Enemy_LZMD", "Enemy_LZMD_armour1", "Enemy_LZMD_armour2", "Enemy_LZMD_weak"},
        {"Enemy_QF", "Enemy_QF_armour1", "Enemy_QF_armour2", "Enemy_QF_weak"},
        {"Enemy_YD", "Enemy_YD_shield"},
        {"Enemy_YR", "Enemy_YR_foot"},
        {"Enemy_YS", "Enemy_YS_weak"},
        {"Enemy_SMR", "Enemy_SMR_underground"},
        {"Enemy_YB_C", "Enemy_YB_C_weak"},
        {"Enemy_KQXC", "Enemy_KQXC_sprint"},
        {"Boss_JS", "Boss_JS_attack", "Boss_JS_attack2"},
        {"Character_HD", "Character_HD_SSN"},
        {"Character_XC", "Character_XC_YJXZ"},
        {"Character_AKG", "Character_AKG_stage1", "Character_AKG_stage2", "Character_AKG_stage3"},
        {"Character_MD", "Character_MD_attack"},
        {"Character_YRJ", "Character_YRJ_damaged1", "Character_YRJ_damaged2"},
        {"WallOfFY_0", "WallOfFY_0_damaged1", "WallOfFY_0_damaged2", "WallOfFY_0_damaged3"},
        {"WallOfFY_1", "WallOfFY_1_damaged1", "WallOfFY_1_damaged2", "WallOfFY_1_damaged3"},
        {"WallOfFY_0", "WallOfFY_1"},
        {"ItemOfEnemy_YB_C", "ItemOfEnemy_YB_C_damaged"},
        {"Prop_BSJ", "Prop_BSJ_closed"},
        {"Prop_DJ", "Prop_DJ_open"},
        {"FrontDoor", "FrontDoor_used"},
        {"UI_LevelButton_Locked", "UI_LevelButton_Open", "UI_LevelButton_Done"},
    };
    for (const auto& chain : chains) {
        // Adding to i, rather than subtracting from the unsigned size, keeps the bound correct for
        // an empty chain too.
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            Sprite* a = lib_->Get(chain[i]);
            Sprite* b = lib_->Get(chain[i + 1]);
            // A missing stage ends the whole test, since both pointers are used right below.
            ASSERT_TRUE(a && b) << chain[i] << " / " << chain[i + 1];
            // A stage with another image size counts as visibly different already.
            if (a->width() != b->width() || a->height() != b->height()) continue;
            // Half the limit used between kinds, as stages share one figure: at 100 by 100 the
            // difference must exceed 20000.
            EXPECT_GT(a->pixels().Difference(b->pixels()), static_cast<int64_t>(a->width()) * a->height() * 2)
                << chain[i] << " vs " << chain[i + 1];
        }
    }
}

// The objects the game's classes show, by the names their templates use.
TEST_F(ArtAssets, EveryDefenderEnemyPropAndEffectHasItsSprites) {
    // Each of these also has an "_attack" frame.
    const char* acting[] = {
        "Character_HD_SSN",
        "Character_XC_YJXZ",
        "Character_AKG",
        "Character_AKG_stage1",
        "Character_AKG_stage2",
        "Character_AKG_stage3",
        "Character_DKJ",
        "Character_PL",
        "Character_MD",
        "Character_NX",
        "Character_JKG",
        "Character_KBW",
        "Character_CZ",
        "Summons1OfCZ",
        "Summons2OfCZ",
        "Character_GJYY",
        "Character_SYR",
        "Character_FY",
        "Character_YRJ",
        "Character_YYXJ",
        "Character_LT",
        "Character_XTQJ",
        "Character_HFR",
        "HFR_JY",
        "Enemy_YB_C",
        "Boss_JS",
        "Enemy_JXMD",
        "Enemy_JZ",
        "Enemy_XZ",
        "BirdOfXZ",
        "Enemy_JQS",
        "Enemy_KQXC",
        "Enemy_KTY",
        "Enemy_XSJ",
        "Enemy_RLS",
        "Enemy_ZDMD",
    };
    // Failures do not stop the loop, so one run names all missing sprites. The suffix is added
    // here, which is why the table holds only the idle names.
    for (const char* n : acting) {
        EXPECT_TRUE(lib_->Has(n)) << n;
        EXPECT_TRUE(lib_->Has(std::string(n) + "_attack")) << n << "_attack";
    }
    // Only the exact names are looked up here. That is why frames with their own ending, such as
    // "Boss_JS_attack2", stand in this table: the loop above would ask only for "Boss_JS_attack".
    const char* still[] = {
        // defenders' parts, summons and weapons
        "Character_YRJ_damaged1",
        "Character_YRJ_damaged2",
        "WallOfFY_0",
        "WallOfFY_0_damaged3",
        "WallOfFY_1",
        "WallOfFY_1_damaged3",
        "DKJ_DX",
        "DKJ_DX_Shadow",
        "AY_GJYY",
        "LT_Hook",
        "XTQJ_Marker",
        "WQDOfXTQJ",
        "HFR_SJ",
        "HFR_ReadySign",
        "HFR_SelectMark",
        "Effect_HFR_Target",
        "Bullet_AKG_Blade",
        "Effect_AKG_Grow",
        "Effect_AKG_Light",
        "Effect_CZ_Summon",
        "Effect_NightLight",
        "Light_TDZC",
        "Effect_WindArea",
        "Effect_WindArea_Strong",
        // enemies' states, items and the boss's objects
        "Enemy_YB_C_weak",
        "Enemy_KQXC_sprint",
        "KQXC_Trail",
        "Enemy_MXJ",
        "Boss_JS_attack2",
        "Boss_JS_Shadow",
        "ItemOfEnemy_YB_C",
        "ItemOfEnemy_YB_C_damaged",
        "Effect_SoundWave",
        "CoffinOfRLS",
        "CoffinOfRLS_Lid",
        "ItemOfEnemy_QT",
        "ItemOfEnemy_QT_Hologram",
        "FrontDoor",
        "FrontDoor_used",
        "JZ_Door",
        "JS_MZY",
        "JS_LinkEffect",
        "JS_TD",
        "JS_SY_LinkEffect",
        "JS_JG",
        "Effect_JS_MagicCircle",
        "Effect_JS_Teleport",
        "UI_BossHP_Back",
        "UI_BossHP_Fill",
        "UI_BossMode_0",
        "UI_BossMode_1",
        "UI_BossMode_2",
        // props
        "Prop_BSJ",
        "Prop_BSJ_closed",
        "Prop_KTZ",
        "Effect_KTZ_Range",
        "Prop_KHZY",
        "Prop_KHZY_Dial",
        "Prop_KHZY_Hand",
        "Prop_KHZY_Flame",
        "Prop_DJ",
        "Prop_DJ_open",
        "Prop_BLZ",
        "Prop_HDFSQ",
        "NLD",
        "Prop_MX",
        // projectiles and area effects
        "BulletOfZZ_0",
        "BulletOfZZ_1",
        "BulletOfZZ_2",
        "BulletOfLXS_0",
        "BulletOfLXS_1",
        "BulletOfLXS_2",
        "BulletOfLXS_3",
        "BulletOfLXS_Splinter",
        "BulletOfXC",
        "BulletOfYS_Red",
        "BulletOfYS_Blue",
        "BulletOfJK_0",
        "BulletOfXTQJ",
        "BulletOfAKG_D_0",
        "BulletOfAKG_D_3",
        "BulletOfAKG_T_0",
        "BulletOfAKG_T_3",
        "BulletOfDKJ_0",
        "BulletOfDKJ_1",
        "BulletOfHD_0",
        "BulletOfHD_1",
        "BulletOfBB_0",
        "BulletOfBB_1",
        "BulletOfEnemy_JQS",
        "BulletOfEnemy_KQXC",
        "Explosion_PTZD",
        "Explosion_HQZD",
        "Explosion_GBZD",
        "Explosion_BLMT",
        "Explosion_ZDMD",
        "Effect_Chain_Shoot",
        "Effect_Chain_Hit",
        "DL_Zone",
        "DL_Hit",
        "Effect_LightArea",
        "ExplosionOfItem",
        "ExplosionOfBullet",
        // weather
        "Weather_RainDrop",
        "Weather_SnowFlake",
        "Weather_Lightning",
        "Weather_FogPuff",
        "Weather_Ripple",
        "Icon_Weather_Sunny",
        "Icon_Weather_Rainy",
        "Icon_Weather_Fog",
        "Icon_Weather_Storm",
        "Icon_Night",
        // front end
        "Backdrop_HomeMenu",
        "UI_Logo",
        "Chapter_FrontYard",
        "Chapter_SideYard",
        "Chapter_Roof",
        "Chapter_Snowfield",
        "Chapter_Boss",
        "Chapter_Endless",
        "Chapter_Amusement",
        "UI_ComingSoon",
        "UI_LevelButton_Locked",
        "UI_LevelButton_Open",
        "UI_LevelButton_Done",
        "UI_Loading",
        "UI_ZiShuCounter",
    };
    for (const char* n : still)
        EXPECT_TRUE(lib_->Has(n)) << n;
}

// An action frame that forgot its changes would look frozen in play.
TEST_F(ArtAssets, EveryAttackFrameDiffersFromItsIdleFrame) {
    for (const std::string& n : lib_->Names()) {
        size_t at = n.rfind("_attack");
        // The suffix has 7 characters and must close the name. "Boss_JS_attack" has it at 7 and is
        // 14 long, so it passes; "Boss_JS_attack2" is 15 long and is skipped.
        if (at == std::string::npos || at + 7 != n.size()) continue;
        std::string idle = n.substr(0, at);
        // Attack frames without an idle sprite of the same name have nothing to be compared with.
        if (!lib_->Has(idle)) continue;
        const PixelBuffer& a = lib_->Get(idle)->pixels();
        const PixelBuffer& b = lib_->Get(n)->pixels();
        if (a.width() != b.width() || a.height() != b.height()) continue;
        // The mildest of the three limits, because only part of a figure moves: half a unit per
        // pixel, so more than 5000 for a 100 by 100 sprite.
        EXPECT_GT(a.Difference(b), static_cast<int64_t>(a.width()) * a.height() / 2) << idle << " vs " << n;
    }
}

TEST_F(ArtAssets, SlicedUiSpritesKeepTheirBordersInsideTheImage) {
    for (const std::string& n : lib_->Names()) {
        Sprite* s = lib_->Get(n);
        SliceBorder b = s->slice();
        // Sprites without borders are not sliced, so there is nothing to check.
        if (b.empty()) continue;
        // The comparison is strict so that at least one column is left to stretch: at a width of
        // 40, borders of 20 and 19 pass, but 20 and 20 do not.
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
    // The map key goes into the file name, so "enemies" is written to /tmp/art_sheet_enemies.png.
    for (const auto& [g, list] : groups)
        WriteContactSheet(*lib_, list, "/tmp/art_sheet_" + g + ".png", 170, 7);
    // Takes what the three large families leave over, so that small sprites are not lost among
    // them; backdrops get a sheet of their own with much larger cells.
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
    // Has to come before the string is built, because getenv gives null for an unset variable and
    // a string must not be made from null.
    ASSERT_NE(pick, nullptr) << "set LW_ART_PICK";
    std::vector<std::string> chosen;
    std::string list = pick;
    // Splits at commas. "Enemy_Y,Boss_" is 13 long: the first piece ends at 7, the second runs
    // from 8 to 13, and a start of 14 ends the loop. The bound includes the size itself, so an
    // empty text or a trailing comma yields an empty piece, which selects every sprite.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::vector<std::string> found = WithPrefix(lib_->Names(), list.substr(start, end - start));
        // Sprites come in the order of the prefixes, and one that matches two of them appears
        // twice.
        chosen.insert(chosen.end(), found.begin(), found.end());
        start = end + 1;
    }
    // Text that is no number reads as 0 and is raised to 40, which also keeps the division below
    // from dividing by zero. The default of 150 gives 1200 / 150 = 8 for the last argument; a cell
    // above 1200 would give 0, so that is raised to 1.
    int cell = cellText ? std::max(40, std::atoi(cellText)) : 150;
    ASSERT_TRUE(WriteContactSheet(*lib_, chosen, "/tmp/art_pick.png", cell, std::max(1, 1200 / cell)));
}

// Run by hand like the contact sheet: a mock battle frame, to judge the art together.
TEST(ArtScene, DISABLED_WriteBattleMock) {
    BackendConfig cfg;
    auto backend = RenderBackend::Create(cfg);
    ASSERT_NE(backend, nullptr);
    // Declared after the backend it points to, so it is destroyed first.
    SpriteLibrary lib(backend.get());
    lib.LoadDirectory(ArtDir());
    const float ppu = 30.f;  // screen pixels per world unit: 40 units across 1280
    // Draws one sprite by name at a world position. Backdrop, cells, figures and cards pass rising
    // layers from -10 to 5, and the order separates sprites within a layer.
    auto put = [&](const char* name, Vec2 world, int16_t layer, int order, Vec2 scale = {1, 1}) {
        Sprite* s = lib.Get(name);
        // An unknown name is left out without a failure, so a gap in the picture is the only sign
        // of it.
        if (!s) return;
        // World 0, 0 is the middle of a 1280 by 720 frame, and y is turned over because it grows
        // downwards on the screen: -13, 6 becomes 250, 180.
        Vec2 screen{640 + world.x * ppu, 360 - world.y * ppu};
        SpriteDraw d = s->MakeDraw(screen, ppu, scale);
        d.sort = {layer, order};
        // Sprites with borders take the sliced path, so that their edges are handled apart from
        // the middle.
        if (!s->slice().empty())
            backend->SubmitSliced(d, s->slice());
        else
            backend->SubmitSprite(d);
    };
    backend->BeginFrame();
    put("Backdrop_FrontYard", {0, 0}, -10, 0, {1.f, 1.f});
    // Cells lie 3 units apart, with x from -13 to 11 and y from 6 down to -6. The parity of row
    // plus column makes the chequered pattern, beginning with a light cell.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 9; ++col)
            put((row + col) % 2 ? "Cell_Dark" : "Cell_Light", {-13.f + col * 3.f, 6.f - row * 3.f}, -5, 0);
    put("Cell_Highlight", {-7.f, 0.f}, -4, 0);
    for (int row = 0; row < 5; ++row)
        put(row == 3 ? "Generator_Dark" : "Generator", {-16.f, 6.f - row * 3.f}, 0, row);
    const char* chars[] = {"Character_JK", "Character_ZZ", "Character_BB",       "Character_LXS",
                           "Character_YS", "Character_XC", "Character_HD_attack"};
    // Fills rows of three from the top left. The seventh would land at y = 0 and is pushed down to
    // -3, which leaves the row with the highlighted cell free.
    for (int i = 0; i < 7; ++i)
        put(chars[i], {-13.f + (i % 3) * 3.f, 6.f - (i / 3) * 3.f - (i == 6 ? 3 : 0)}, 0, 10 + i);
    const char* foes[] = {"Enemy_MD", "Enemy_TTMD_armour1",    "Enemy_QF",     "Enemy_YD_shield", "Enemy_GDS",
                          "Enemy_YR", "Enemy_SMR_underground", "Enemy_YS_weak"};
    // Columns repeat after 3 and rows after 5, so no two of the eight share a place: the sixth
    // returns to the top row but stands at x = 11, not at 4.
    for (int i = 0; i < 8; ++i)
        put(foes[i], {4.f + (i % 3) * 3.5f, 6.f - (i % 5) * 3.f}, 0, 20 + i);
    put("Bullet_Straight", {-9.f, 6.2f}, 1, 0);
    put("Bullet_Spread", {-4.f, 3.2f}, 1, 0);
    put("Effect_Explosion", {3.f, 0.5f}, 1, 1);
    put("Money", {-2.f, -4.f}, 2, 0);
    put("ZiShu", {0.f, -4.5f}, 2, 0);
    // Five framed cards and one empty slot, 2.2 units apart, with x from -17 to -6.
    for (int i = 0; i < 6; ++i)
        put(i < 5 ? "Card_Frame" : "Card_Slot", {-17.f + i * 2.2f, 10.2f}, 5, i);
    put("Icon_Pause", {18.5f, 10.5f}, 5, 0);
    put("Icon_Speed2", {16.5f, 10.5f}, 5, 0);
    put("Icon_Shovel", {14.5f, 10.5f}, 5, 0);
    TextLabel title("开始游戏", TextStyle{28, Color::White(), 3});
    title.Draw(*backend, {1060, 640, 200, 60}, {6, 0});
    // The frame must be finished before it can be saved, and the title has to be drawn before this
    // call to be part of it.
    backend->EndFrame();
    ASSERT_TRUE(backend->SavePng("/tmp/art_scene.png"));
}

// Run by hand like the contact sheet: the later families on the roof at night in the rain, the
// boss, props, a hook line drawn as geometry and a card cooling down as a radial wipe.
TEST(ArtScene, DISABLED_WriteShowcaseMock) {
    BackendConfig cfg;
    auto backend = RenderBackend::Create(cfg);
    ASSERT_NE(backend, nullptr);
    SpriteLibrary lib(backend.get());
    lib.LoadDirectory(ArtDir());
    const float ppu = 30.f;
    // Kept apart from put, because the hook line and the card veil need screen positions without
    // drawing a sprite by name.
    auto screen = [&](Vec2 world) { return Vec2{640 + world.x * ppu, 360 - world.y * ppu}; };
    // Light defaults to full. Scenery and figures pass the night value, while lamps, lightning,
    // projectiles and the card bar leave it out and so stay bright against the dark scene.
    auto put = [&](const char* name, Vec2 world, int16_t layer, int order, Vec2 scale = {1, 1},
                   float light = 1.f) {
        Sprite* s = lib.Get(name);
        if (!s) return;
        SpriteDraw d = s->MakeDraw(screen(world), ppu, scale);
        d.sort = {layer, order};
        d.light = light;
        backend->SubmitSprite(d);
    };
    const float night = 0.55f;
    backend->BeginFrame();
    put("Backdrop_Roof", {0, 0}, -10, 0, {1, 1}, night);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 9; ++col)
            put((row + col) % 2 ? "Cell_Roof_Dark" : "Cell_Roof_Light", {-13.f + col * 3.f, 6.f - row * 3.f},
                -5, 0, {1, 1}, night);
    const char* defenders[] = {"Character_AKG_stage3", "Character_HD_SSN",     "Character_XTQJ_attack",
                               "Character_FY",         "Character_SYR_attack", "Character_YRJ",
                               "Character_LT",         "Character_CZ",         "Character_HFR",
                               "Character_MD",         "Character_XC_YJXZ",    "Character_DKJ"};
    // Twelve defenders in four rows of three, with x from -13 to -7 and y from 6 down to -3.
    for (int i = 0; i < 12; ++i)
        put(defenders[i], {-13.f + (i % 3) * 3.f, 6.f - (i / 3) * 3.f}, 0, 10 + i, {1, 1}, night);
    put("WallOfFY_1_damaged1", {-9.f, -3.f}, 0, 30, {1, 1}, night);
    put("Effect_NightLight", {-13.f, 6.f}, 1, 0);
    put("Light_TDZC", {-4.f, -6.f}, 1, 1);
    put("Prop_BSJ", {-1.f, 3.f}, 0, 40, {1, 1}, night);
    put("Prop_DJ_open", {2.f, 0.f}, 0, 41, {1, 1}, night);
    put("Prop_HDFSQ", {-13.f, -3.f}, 0, 42, {1, 1}, night);
    put("NLD", {-13.f, -3.f}, 2, 0);
    const char* foes[] = {"Enemy_JXMD",        "Enemy_KQXC_sprint", "Enemy_RLS",
                          "Enemy_ZDMD_attack", "Enemy_XSJ",         "Enemy_MXJ"};
    // Two columns and five rows: the sixth enemy returns to the top row at x = 8.5, beside the
    // first at x = 5.
    for (int i = 0; i < 6; ++i)
        put(foes[i], {5.f + (i % 2) * 3.5f, 6.f - (i % 5) * 3.f}, 0, 50 + i, {1, 1}, night);
    put("CoffinOfRLS", {8.f, -6.f}, 0, 60, {1, 1}, night);
    put("Boss_JS_attack", {15.5f, 1.f}, 0, 70, {1, 1}, night);
    put("JS_MZY", {12.f, -6.f}, 0, 71);
    put("Explosion_HQZD", {4.f, -3.f}, 1, 2);
    put("BulletOfXTQJ", {-5.f, 0.5f}, 1, 3);
    put("BulletOfAKG_D_3", {-9.f, 6.5f}, 1, 4);
    // Stretched to twice its height by the y scale.
    put("Weather_Lightning", {1.f, -4.f}, 3, 0, {1, 2});
    // The float divisor matters: 256 / 24.f is about 10.67, which puts the columns at -16, -5.33,
    // 5.33 and 16. Whole-number division would give 10 and move the sheets closer together.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            put("Weather_RainSheet", {-16.f + i * (256 / 24.f), -8.f + j * (256 / 24.f)}, 4, 0);
    // The hook thrower's line: one quad from the hook gun to the row, dark to light.
    Vec2 a = screen({-11.3f, -2.6f}), b = screen({2.f, -2.6f});
    // The corners run round the quad: start top, end top, end bottom, start bottom. The line is 3
    // pixels thick at the gun and 2 at the hook, from about x = 301 to 700 at y = 438.
    const Vec2 line[4] = {{a.x, a.y - 1.5f}, {b.x, b.y - 1.f}, {b.x, b.y + 1.f}, {a.x, a.y + 1.5f}};
    // Colours belong to the corners of the same index, so the first and last are the black start,
    // and the middle two the grey, partly transparent end.
    const Color ink[4] = {{0, 0, 0, 1}, {0.3f, 0.3f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f, 0.6f}, {0, 0, 0, 1}};
    backend->SubmitQuad(line, ink, {1, 5});
    // Sits at the line's end point, one order after the line in the same layer.
    put("LT_Hook", {2.f, -2.6f}, 1, 6);
    // Card bar: one card ready, one cooling down with a radial veil.
    for (int i = 0; i < 3; ++i)
        put("Card_Frame", {-17.f + i * 2.2f, 10.2f}, 5, i);
    if (Sprite* veil = lib.Get("Card_Veil")) {
        // The position is that of the second card, -17 + 2.2 = -14.8, and order 10 comes after the
        // cards' 0 to 2 in the same layer.
        SpriteDraw d = veil->MakeDraw(screen({-14.8f, 10.2f}), ppu);
        d.sort = {5, 10};
        backend->SubmitRadialFill(d, 0.65f, 0, false);
    }
    put("UI_ZiShuCounter", {13.f, 10.3f}, 5, 0);
    put("Icon_Night", {17.5f, 10.3f}, 5, 1);
    PixelBuffer frame;
    // Hands the finished frame back as pixels, so this mock saves it through SDL_image instead of
    // the backend's own writer.
    ASSERT_TRUE(backend->EndFrame(&frame));
    SDL_Surface* surf = frame.ToSurface();
    ASSERT_NE(surf, nullptr);
    // IMG_SavePNG returns 0 on success. A failure here does not end the test, so the surface is
    // still freed below.
    EXPECT_EQ(IMG_SavePNG(surf, "/tmp/art_showcase.png"), 0);
    SDL_FreeSurface(surf);
}

}  // namespace
}  // namespace engine
