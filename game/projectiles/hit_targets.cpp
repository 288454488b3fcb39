/*
 * Passes questions and damage from projectiles on to two program-wide function tables. Each
 * install replaces its whole table, so entries left null in the new one are lost, not kept from
 * the old. A null entry answers false or 0 and deals no damage, so callers need no check of their
 * own.
 */
#include "game/projectiles/hit_targets.h"

namespace hittargets {
namespace {
EnemyOps g_enemy;
ItemOps g_item;
}  // namespace

void InstallEnemy(const EnemyOps& ops) {
    g_enemy = ops;
}
void InstallItem(const ItemOps& ops) {
    g_item = ops;
}

bool IsEnemy(const engine::SceneObject& obj) {
    return g_enemy.has && g_enemy.has(obj);
}
int EnemyDSIndex(const engine::SceneObject& obj) {
    return g_enemy.dsIndex && IsEnemy(obj) ? g_enemy.dsIndex(obj) : 0;
}
bool IsTurned(const engine::SceneObject& obj) {
    return g_enemy.turned && IsEnemy(obj) && g_enemy.turned(obj);
}

bool DamageEnemy(engine::SceneObject& obj, int damage, bool validity) {
    if (!IsEnemy(obj) || !g_enemy.damage) return false;
    g_enemy.damage(obj, damage, validity);
    return true;
}

bool IsItem(const engine::SceneObject& obj) {
    return g_item.has && g_item.has(obj);
}

bool DamageItem(engine::SceneObject& obj, int damage, bool validity) {
    if (!IsItem(obj) || !g_item.damage) return false;
    g_item.damage(obj, damage, validity);
    return true;
}

}  // namespace hittargets
