/*
 * Checks that the name of each enemy template leads to an object of the right class, set up as a
 * walker and drawn with sprites that exist. A table pairs the name with a class test and an
 * expected ray length, and one loop spawns, checks and destroys each entry. The templates for shed
 * armour are looked up afterwards.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/art/sprite_library.h"
#include "engine/resources/templates.h"
#include "game/enemies/drop_object.h"
#include "game/enemies/enemy_gds.h"
#include "game/enemies/enemy_lzmd.h"
#include "game/enemies/enemy_md.h"
#include "game/enemies/enemy_qf.h"
#include "game/enemies/enemy_qt.h"
#include "game/enemies/enemy_smr.h"
#include "game/enemies/enemy_ttmd.h"
#include "game/enemies/enemy_xaf.h"
#include "game/enemies/enemy_yd.h"
#include "game/enemies/enemy_yr.h"
#include "game/enemies/enemy_ys.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;

namespace {
struct Kind {
    const char* name;
    // A plain function pointer, filled from the Is template below, so that one table can hold a
    // test for every class.
    bool (*is)(const Enemy*);
    float ray;
};
template <class T>
bool Is(const Enemy* e) {
    // A class derived from T passes as well, so this does not prove the exact type.
    return dynamic_cast<const T*>(e) != nullptr;
}
const Kind kKinds[] = {
    {"Enemy_MD", Is<Enemy_MD>, 2.5f},     {"Enemy_QT", Is<Enemy_QT>, 1.5f},
    {"Enemy_XAF", Is<Enemy_XAF>, 2.5f},   {"Enemy_YD", Is<Enemy_YD>, 2.5f},
    {"Enemy_YR", Is<Enemy_YR>, 2.5f},     {"Enemy_YS", Is<Enemy_YS>, 2.5f},
    {"Enemy_TTMD", Is<Enemy_TTMD>, 2.5f}, {"Enemy_LZMD", Is<Enemy_LZMD>, 2.5f},
    {"Enemy_QF", Is<Enemy_QF>, 2.5f},     {"Enemy_GDS", Is<Enemy_GDS>, 2.5f},
    {"Enemy_SMR", Is<Enemy_SMR>, 2.5f},
};
}  // namespace

TEST_F(EnemyField, EveryKindsTemplateIsAWalkerOfItsKindDrawnWithRealArt) {
    engine::SpriteLibrary lib;
    // Without loaded art every look below would be reported as missing, so the test stops here.
    ASSERT_GT(lib.LoadDefault(), 0);
    for (const Kind& k : kKinds) {
        Enemy* en = SpawnEnemy(k.name, {10, 0}, 0);
        ASSERT_NE(en, nullptr) << k.name;
        EXPECT_TRUE(k.is(en)) << k.name;
        EXPECT_FLOAT_EQ(dynamic_cast<WalkingStriker*>(en)->rayLength, k.ray) << k.name;
        EXPECT_EQ(en->gameObject().tag(), "Enemy");
        EXPECT_EQ(en->gameObject().layer(), battlelayers::kEnemy);
        // Walkers move along their row, and gravity would pull them out of it.
        EXPECT_EQ(en->body()->gravityScale, 0) << k.name;
        EXPECT_GE(en->looks.size(), 2u) << k.name;
        for (const std::string& look : en->looks)
            EXPECT_TRUE(lib.Has(look)) << k.name << ": " << look;
        EXPECT_TRUE(engine::Templates::Has(std::string(k.name) + "_Preview")) << k.name;
        en->DestroyEnemy();
    }
    for (const char* drop : {"DropObject_TTMD", "DropObject_LZMD", "DropObject_QF"}) {
        engine::SceneObject* o = pool->GetObject(engine::Templates::Find(drop));
        ASSERT_NE(o, nullptr) << drop;
        EXPECT_NE(o->GetComponent<DropObject>(), nullptr);
    }
}
