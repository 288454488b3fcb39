/*
 * Places prop cards on a row of cells through the placement code and checks the object that
 * results. A table gives each template its own check of the working prop, while the loop around it
 * checks what the props share: the card id, the marker component, the sorting order, the preview
 * object and the removal. Two further tests check that the random box's lists name only usable
 * templates, and which props may join a cell that already holds a defender.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/templates.h"
#include "game/battle/cell_manager.h"
#include "game/battle/object_pool.h"
#include "game/cards/attached_object.h"
#include "game/characters/character.h"
#include "game/data/card_data_config.h"
#include "game/enemies/enemy.h"
#include "game/props/nld.h"
#include "game/props/prop_blz.h"
#include "game/props/prop_bsj.h"
#include "game/props/prop_dj.h"
#include "game/props/prop_hdfsq.h"
#include "game/props/prop_khzy.h"
#include "game/props/prop_ktz.h"
#include "game/props/prop_mx.h"
#include "game/props/prop_mx_character.h"
#include "tests/game/props/prop_fixture.h"

using namespace engine;
using namespace PropManagement;

namespace {

// The template name does double duty: it finds the card and must equal the name the card record
// holds. The check runs while the prop is still placed, so it can read state that removal would
// change.
struct PropCase {
    const char* tmpl;
    bool staysInCell;  // right after placement
    std::function<void(SceneObject&)> working;
};

class EachPropCard : public proptest::PropBoard {};

TEST_F(EachPropCard, PlacingEveryPropCardGivesAWorkingPropAndAPlainPreview) {
    // A failed ASSERT inside one of these lambdas leaves only the lambda; the loop below then goes
    // on with the shared checks and the next card.
    const PropCase cases[] = {
        {"Prop_BSJ", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_BSJ>();
             ASSERT_NE(p, nullptr);
             EXPECT_FALSE(p->isWorked);
             EXPECT_EQ(o.GetComponent<SpriteRenderer>()->spriteName(), "Prop_BSJ");
         }},
        {"Prop_KTZ", false, [](SceneObject& o) { EXPECT_NE(o.GetComponent<Prop_KTZ>(), nullptr); }},
        {"Prop_KHZY", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_KHZY>();
             ASSERT_NE(p, nullptr);
             EXPECT_FALSE(p->isActive) << "arming first";
             ASSERT_TRUE(p->hand);
             EXPECT_TRUE(p->hand->transform().parent()->gameObject().activeSelf()) << "dial shown";
             // While arming, the hand is still above kArmedAngle, so a prop that came out already
             // armed would fail here as well as on isActive.
             EXPECT_GT(p->HandAngle(), Prop_KHZY::kArmedAngle);
         }},
        {"Prop_DJ", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_DJ>();
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(o.GetComponent<SpriteRenderer>()->spriteName(), "Prop_DJ");
             EXPECT_FALSE(p->charactersDataDic.empty()) << "the card records were read";
         }},
        {"Prop_BLZ", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_BLZ>();
             ASSERT_NE(p, nullptr);
             // The list of rods is static and outlives a single prop: a size of 1 shows that this
             // rod registered once and that no other was left in it.
             ASSERT_EQ(Prop_BLZ::PlacedRods().size(), 1u);
             EXPECT_EQ(Prop_BLZ::PlacedRods()[0].Get(), p);
         }},
        {"Prop_HDFSQ", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_HDFSQ>();
             ASSERT_NE(p, nullptr);
             ASSERT_NE(p->body(), nullptr);
             EXPECT_EQ(p->body()->currentHP, p->body()->HP);
             EXPECT_EQ(o.tag(), "Character");
         }},
        {"Prop_MX", true,
         [](SceneObject& o) {
             auto* p = o.GetComponent<Prop_MX>();
             ASSERT_NE(p, nullptr);
             ASSERT_NE(p->body(), nullptr);
             ASSERT_TRUE(p->coll);
             EXPECT_TRUE(p->coll->enabled()) << "alone: something to strike";
         }},
    };
    int cell = 0;
    for (const PropCase& c : cases) {
        SCOPED_TRACE(c.tmpl);
        const CardManagement::PropData& card = Card(c.tmpl);
        ASSERT_EQ(card.template_.name, c.tmpl);
        // Seven cards meet six cells, so the index wraps: the last card, at cell = 6, lands on
        // cell 0 again. That works only because the first prop was removed from there.
        CellManager& target = Cell(cell % kCells);
        SceneObject* o = Place(card, target);
        ASSERT_NE(o, nullptr);
        auto* prop = o->GetComponent<Prop>();
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->CardID(), card.id);
        // A prop that leaves its cell at once, such as Prop_KTZ, gives 0 here although the object
        // itself still exists and is checked further.
        EXPECT_EQ(target.transform().childCount(), c.staysInCell ? 1 : 0);
        EXPECT_EQ(o->GetComponent<CardManagement::AttachedObject>() != nullptr, card.isAttached)
            << "the marker follows the card record";
        EXPECT_GE(o->GetComponent<SpriteRenderer>()->sortingOrder, target.LayerIndex());
        c.working(*o);

        SceneObject* ghost = pool->GetObject(card.priview);
        ASSERT_NE(ghost, nullptr) << "preview template";
        EXPECT_EQ(ghost->GetComponent<Prop>(), nullptr) << "a look-alike without behaviour";
        EXPECT_EQ(ghost->GetComponent<CharacterManagement::Character>(), nullptr);
        EXPECT_NE(ghost->GetComponent<SpriteRenderer>(), nullptr);
        pool->PushObject(ghost);

        prop->DestroyProp();
        Frames(1);
        // The count must also be 0 for a prop that had already left its cell, so removal puts
        // nothing back.
        EXPECT_EQ(target.transform().childCount(), 0);
        ++cell;
    }
    EXPECT_TRUE(Prop_BLZ::PlacedRods().empty()) << "the removed rod unregistered";
}

TEST_F(EachPropCard, TheRandomBoxOnlyNamesDefendersAndWalkersThatExist) {
    SceneObject* o = Place(Card("Prop_DJ"), Cell(0));
    ASSERT_NE(o, nullptr);
    auto* dj = o->GetComponent<Prop_DJ>();
    ASSERT_FALSE(dj->characterIDs.empty());
    // An id has to pass three steps to be of use: a record in the dictionary, a registered
    // template under the record's name, and a card that can stand on a cell by itself.
    for (int id : dj->characterIDs) {
        SCOPED_TRACE(id);
        const CardManagement::CharacterData* data = dj->charactersDataDic.Find(id);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(Templates::Has(data->template_.name));
        EXPECT_FALSE(data->canUp) << "an upgrade cannot stand on an empty cell";
    }
    ASSERT_FALSE(dj->enemiesTemplates.empty());
    for (const TemplateRef& t : dj->enemiesTemplates) {
        SCOPED_TRACE(t.name);
        const SceneObject* proto = t.Get();
        ASSERT_NE(proto, nullptr);
        EXPECT_NE(proto->GetComponent<Enemy>(), nullptr);
    }
}

TEST_F(EachPropCard, AnAttachmentJoinsADefenderButAPlainPropIsRefusedThere) {
    ASSERT_NE(PlaceDefender(Cell(1)), nullptr);
    EXPECT_NE(Place(Card("Prop_HDFSQ"), Cell(1)), nullptr);
    EXPECT_EQ(Children(1), 2);
    EXPECT_EQ(Place(Card("Prop_MX"), Cell(1)), nullptr) << "a third occupant";
    ASSERT_NE(PlaceDefender(Cell(2)), nullptr);
    // Refused with only the defender present, whereas Prop_HDFSQ was accepted beside one. So it is
    // the kind of prop that decides here, not a full cell.
    EXPECT_EQ(Place(Card("Prop_BSJ"), Cell(2)), nullptr);
    EXPECT_EQ(Children(2), 1);
}

}  // namespace
