#pragma once
#include <cstdint>

// What an enemy is doing: walking and searching, standing at a blocker, or frozen.
enum class EnemyState : int32_t {
    MoveBehaviour = 0,
    AttackBehaviour = 1,
    RestBehaviour = 2,
};
