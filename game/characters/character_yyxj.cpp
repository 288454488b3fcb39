/*
 * Produces money pickups at random intervals instead of attacking. EnableUpdate counts
 * produceTimer down, draws the next interval and calls Produce, which takes a pickup from the
 * pool, places it on the character and starts its fall. A short routine then shows the producing
 * sprite and returns to the idle one.
 */
#include "game/characters/character_yyxj.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/object_pool.h"
#include "game/economy/money.h"
#include "game/economy/money_templates.h"

namespace CharacterManagement {

void Character_YYXJ::OnCreate() {
    Character::OnCreate();
    // The pickup is defined in code; a producer may come to a board no battle builder made.
    moneytemplates::Ensure();
    // Drawn at creation so that the first pickup waits too; a timer left at 0 would skip the
    // countdown and produce at once.
    DrawInterval();
}

void Character_YYXJ::DrawInterval() {
    produceTimer = engine::Random::Range(minProduceInterval, maxProduceInterval);
}

void Character_YYXJ::EnableUpdate() {
    if (produceTimer != 0) {
        produceTimer -= engine::Time::deltaTime();
        if (produceTimer > 0) return;
    }
    // The new interval is drawn before producing, so a failed attempt waits a full interval
    // instead of trying again on the next update.
    DrawInterval();
    Produce();
}

void Character_YYXJ::Produce() {
    ObjectPool* pool = ObjectPool::Instance();
    const engine::SceneObject* tmpl = moneyTemplate.Get();
    if (!pool || !tmpl) return;
    engine::SceneObject* obj = pool->GetObject(tmpl);
    if (!obj) return;
    obj->transform().SetPosition(transform().position());
    auto* m = obj->GetComponent<Money>();
    if (!m) {
        pool->PushObject(obj);
        return;
    }
    // The fall starts only after the pickup has been placed, and the count rises only for pickups
    // that really were launched.
    m->StartFall();
    ++produced_;
    // An earlier look still running would switch back to the idle sprite too soon, so it is
    // stopped and the full time starts again.
    StopRoutine("PlayLook");
    StartRoutine("PlayLook", PlayLook());
}

void Character_YYXJ::ShowLook(const std::string& look) {
    // An empty name means no sprite was set for this look, and the current one stays.
    if (look.empty()) return;
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->SetSprite(look);
}

engine::Routine Character_YYXJ::PlayLook() {
    ShowLook(produceSprite);
    co_await engine::Wait(kPlayLookTime);
    ShowLook(idleSprite);
}

void Character_YYXJ::ResetNewState() {
    DrawInterval();
    produced_ = 0;
    ShowLook(idleSprite);
}

LW_REGISTER(Character_YYXJ) {
    t.Base<Character>();
    t.Field("moneyTemplate", &Character_YYXJ::moneyTemplate);
    t.Field("maxProduceInterval", &Character_YYXJ::maxProduceInterval);
    t.Field("minProduceInterval", &Character_YYXJ::minProduceInterval);
    t.Field("idleSprite", &Character_YYXJ::idleSprite);
    t.Field("produceSprite", &Character_YYXJ::produceSprite);
}

}  // namespace CharacterManagement
