#include <gtest/gtest.h>

#include <memory>

#include "engine/core/type_registry.h"
#include "game/projectiles/damage_zone_explosin.h"

// Templates name each blast's zone by its own kind; all of them hit as the plain zone does.
TEST(DamageZoneKinds, EveryNamedZoneIsAPlainZone) {
    for (const char* name : {"DamageRange_Explosin", "DamageRange_Explosion0", "DamageRange_Explosion_2",
                             "DamageRange_Explosion_BLMT", "DamageRange_Explosion1"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* t = engine::TypeRegistry::Find(name);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->create);
        std::unique_ptr<engine::Component> c = t->create();
        EXPECT_NE(dynamic_cast<BulletManagement::DamageRange_Explosin*>(c.get()), nullptr);
        EXPECT_NE(t->FindField("damage"), nullptr);
    }
}
