#include "game/autoplay/card_role.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "game/characters/character.h"
#include "game/characters/character_row_shooter.h"
#include "game/data/character_data.h"

namespace autoplay {
namespace {

// Money makers are told by the pickup they drop, whatever their class is called: the one
// field every money-making defender shares.
constexpr const char* kMoneyField = "moneyTemplate";

bool TypeHasField(const engine::TypeInfo* t, const char* field) {
    for (; t; t = t->base)
        if (t->FindField(field)) return true;
    return false;
}

}  // namespace

CardRole RoleOfObject(const engine::SceneObject& obj) {
    const auto* ch = obj.GetComponent<CharacterManagement::Character>();
    if (!ch) return CardRole::None;
    if (dynamic_cast<const CharacterManagement::RowShooter*>(ch)) return CardRole::Shooter;
    if (TypeHasField(&ch->type(), kMoneyField)) return CardRole::Producer;
    return CardRole::Other;
}

CardRole RoleOfCard(const CardManagement::CardData& data) {
    if (!data.IsCharacter()) return CardRole::None;
    const engine::SceneObject* tmpl = data.template_.Get();
    if (!tmpl) return CardRole::None;
    const auto& ch = static_cast<const CardManagement::CharacterData&>(data);
    if (ch.canUp)
        return tmpl->GetComponent<CharacterManagement::Character>() ? CardRole::Upgrade : CardRole::None;
    // Attached defenders sit on top of another occupant; where is not a question of rows.
    if (data.isAttached) return CardRole::None;
    return RoleOfObject(*tmpl);
}

}  // namespace autoplay
