#pragma once

// What the two projectile layers meet: 11 (hurts enemies) meets enemies, items, fog, the shield,
// boundaries and height steps; 12 (hurts defenders) meets defenders and boundaries. Neither meets
// itself, the other, or the placement cells. Safe to call more than once.
namespace projectilelayers {
void Apply();
}
