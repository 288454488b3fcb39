#pragma once

namespace engine {
class SceneObject;
}
namespace CardManagement {
struct CardData;
}

namespace autoplay {

// What the built-in player uses a card for. Read from what the card puts on the board, so
// cards it has never seen before still find their place.
enum class CardRole {
    None,      // nothing it knows how to use well (props, a missing template)
    Producer,  // a defender that makes money: the back columns, while income is low
    Shooter,   // a defender that fires along its row: the rows under threat
    Upgrade,   // replaces a defender of another card where it stands
    Other,     // any other defender: one beside the shooters of a threatened row
};

// The role of a placed defender (or of a template): a row shooter, a money maker (a defender
// that carries a money pickup template), another defender, or None when it is no defender.
CardRole RoleOfObject(const engine::SceneObject& obj);
// The role of a card from its record and the template it places.
CardRole RoleOfCard(const CardManagement::CardData& data);

}  // namespace autoplay
