#pragma once

namespace engine {
class SceneObject;
}

// How projectiles reach enemies and enemy items without knowing their classes: the enemy
// subsystem installs these answers (tests install their own). Until then nothing is an enemy.
namespace hittargets {

struct EnemyOps {
    bool (*has)(const engine::SceneObject&) = nullptr;  // carries an enemy
    int (*dsIndex)(const engine::SceneObject&) = nullptr;
    bool (*turned)(const engine::SceneObject&) = nullptr;  // turned to the defenders' side
    void (*damage)(engine::SceneObject&, int damage, bool validity) = nullptr;
};
struct ItemOps {
    bool (*has)(const engine::SceneObject&) = nullptr;
    void (*damage)(engine::SceneObject&, int damage, bool validity) = nullptr;
};

void InstallEnemy(const EnemyOps& ops);
void InstallItem(const ItemOps& ops);

bool IsEnemy(const engine::SceneObject& obj);
int EnemyDSIndex(const engine::SceneObject& obj);
bool IsTurned(const engine::SceneObject& obj);
bool DamageEnemy(engine::SceneObject& obj, int damage, bool validity);  // false when not an enemy
bool IsItem(const engine::SceneObject& obj);
bool DamageItem(engine::SceneObject& obj, int damage, bool validity);

}  // namespace hittargets
