/*
 * Instantiates the shipped shooters, explosions and chain lightning by name and checks that their
 * parts are wired up. Unlike the other shooter tests it uses no fixture templates, so it fails
 * when shipped data loses a reference or names a template that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/templates.h"
#include "game/characters/character_row_shooter.h"
#include "game/projectiles/chain_lightning.h"
#include "game/projectiles/explosion_base.h"

namespace {

TEST(ShooterTemplates, EveryShippedShooterAndBlastLoadsWithItsParts) {
    engine::Engine e;
    for (const char* name : {"Character_ZZ", "Character_JK", "Character_BB", "Character_LXS", "Character_YS",
                             "Character_XC", "Character_HD"}) {
        // The ASSERT checks end the test before a null pointer is used, and the name in the
        // message tells which entry failed.
        ASSERT_TRUE(engine::Templates::Has(name)) << name;
        ASSERT_TRUE(engine::Templates::Has(std::string(name) + "_Preview")) << name;
        engine::SceneObject* o = engine::Templates::Instantiate(name);
        ASSERT_NE(o, nullptr) << name;
        auto* s = o->GetComponent<CharacterManagement::RowShooter>();
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NE(s->shootPoint.Get(), nullptr) << name;
        EXPECT_FALSE(s->bulletTemplates.empty()) << name;
        // Bullets are referred to by name, so each name is looked up; a misspelt one would
        // otherwise show only when the shot is due.
        for (const auto& t : s->bulletTemplates)
            EXPECT_TRUE(engine::Templates::Has(t.name)) << name << " " << t.name;
    }
    for (const char* name :
         {"Explosion_PTZD", "Explosion_HQZD", "Explosion_GBZD", "Explosion_BLMT", "Explosion_ZDMD"}) {
        engine::SceneObject* o = engine::Templates::Instantiate(name);
        ASSERT_NE(o, nullptr) << name;
        auto* x = o->GetComponent<BulletManagement::ExplosionBase>();
        ASSERT_NE(x, nullptr) << name;
        ASSERT_NE(x->damageRange.Get(), nullptr) << name;
        // No frame has run yet, so this is the state in which the zone is stored: switched off.
        EXPECT_FALSE(x->damageRange.Get()->activeSelf()) << name;
    }
    engine::SceneObject* c = engine::Templates::Instantiate("ChainLightning");
    ASSERT_NE(c, nullptr);
    // The shipped chain has three lines, whereas the fixture's T_Chain has two.
    EXPECT_EQ(c->GetComponent<BulletManagement::ChainLightning>()->lightningChains.size(), 3u);
}

}  // namespace
