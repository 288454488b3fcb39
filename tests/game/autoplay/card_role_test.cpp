/*
 * Checks how cards and placed objects are sorted into the roles the automatic player works with.
 * RoleOfCard is asked about the game's own cards, about props and about hand-made CharacterData;
 * RoleOfObject is asked about objects in the scene and has to agree for the same templates. The
 * fixture prepares the engine, the game data and the defender templates, which the tests look up
 * by name or ID.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/autoplay/card_role.h"
#include "game/characters/defender_templates.h"
#include "game/data/character_data.h"
#include "game/data/data_manager.h"
#include "game/data/prop_data.h"
#include "tests/game/autoplay/autoplay_fixture.h"

using namespace autoplay;
using CardManagement::CharacterData;

namespace {

// ID and price are the same for each card made here, so differences in role come from the template
// name or from a flag the test sets afterwards.
CharacterData Card(const char* templateName) {
    CharacterData d;
    d.id = 150;
    d.price = 100;
    d.template_.name = templateName;
    return d;
}

struct CardRoles : ::testing::Test {
    autoplaytest::TempDir data;
    engine::Engine e;
    void SetUp() override {
        // Set before the data manager is created, so that a look for player data during its
        // creation goes to the temporary folder.
        engine::Application::SetPersistentDataPath(data.path());
        ASSERT_TRUE(DataManagement::DataManager::EnsureCreated());
        // Names such as "Character_ZZ" have to resolve to templates before a test body asks for a
        // role.
        defendertemplates::Ensure();
    }
};

TEST_F(CardRoles, TheGamesRowShooterCardsAreShooters) {
    const auto* dm = DataManagement::DataManager::Instance();
    // The shooter cards of the first scenes, known by the defender each one places.
    for (int id : {100, 103, 104, 105, 106, 107, 110}) {
        const CharacterData* c = dm->GetCharactersDataDic().Find(id);
        // Asserted because the card is dereferenced next; an ID missing from the data ends the
        // test here with its number.
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(RoleOfCard(*c), CardRole::Shooter) << id << " " << c->template_.name;
    }
}

TEST_F(CardRoles, PropsAreLeftToThePlayer) {
    for (const auto* p : DataManagement::DataManager::Instance()->GetPropsData())
        EXPECT_EQ(RoleOfCard(*p), CardRole::None) << p->id;
}

TEST_F(CardRoles, RolesComeFromWhatTheCardPlaces) {
    // The call defines the template as well as returning its name, so it has to come before a card
    // with that name is classified.
    const char* maker = autoplaytest::DefineMoneyMakerTemplate();
    CharacterData upgrade = Card("Character_HD");
    upgrade.canUp = true;
    upgrade.targetID = 106;
    // The upgrade flag is not enough by itself: this card carries it like the one above, but its
    // template cannot be found and the role is None.
    CharacterData missingUpgrade = Card("No_Such_Defender");
    missingUpgrade.canUp = true;
    // The same template as the row shooter in the table, so the None expected for it can come only
    // from isAttached.
    CharacterData attached = Card("Character_ZZ");
    attached.isAttached = true;
    struct Case {
        const char* what;
        CharacterData data;
        CardRole role;
    } cases[] = {
        {"a row shooter", Card("Character_ZZ"), CardRole::Shooter},
        {"a defender carrying a money pickup", Card(maker), CardRole::Producer},
        {"any other defender", Card(defendertemplates::kDummy), CardRole::Other},
        {"an upgrade", upgrade, CardRole::Upgrade},
        {"an upgrade whose defender is missing", missingUpgrade, CardRole::None},
        {"an attached defender", attached, CardRole::None},
        {"a template that does not exist", Card("No_Such_Defender"), CardRole::None},
        {"no template", Card(""), CardRole::None},
        {"a template without a defender", Card(defendertemplates::kDummyPreview), CardRole::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoleOfCard(c.data), c.role) << c.what;

    // This template makes a character card a Producer, so here the kind of card has to outweigh
    // what it places.
    CardManagement::PropData prop;
    prop.template_.name = maker;
    EXPECT_EQ(RoleOfCard(prop), CardRole::None) << "a prop, whatever it places";
}

TEST_F(CardRoles, PlacedObjectsAreToldApartTheSameWay) {
    const char* maker = autoplaytest::DefineMoneyMakerTemplate();
    engine::SceneObject* shooter = engine::Templates::Instantiate("Character_ZZ");
    engine::SceneObject* producer = engine::Templates::Instantiate(maker);
    // An object with no components added, standing for anything on the board that is not a
    // defender.
    engine::SceneObject* plain = engine::CreateObject("Plain");
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(producer, nullptr);
    EXPECT_EQ(RoleOfObject(*shooter), CardRole::Shooter);
    EXPECT_EQ(RoleOfObject(*producer), CardRole::Producer);
    EXPECT_EQ(RoleOfObject(*plain), CardRole::None);
}

}  // namespace
