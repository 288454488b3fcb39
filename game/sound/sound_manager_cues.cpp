// The cue operations of SoundManager: the five ways a cue plays, and one line per cue.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/sound/sound_manager.h"

using engine::AudioClip;
using Op = SoundManager::Op;

void SoundManager::Play(const AudioClip* clip) {
    // Callers pass their slot unchecked, so an unfilled slot leaves the cue silent instead of
    // failing.
    if (!clip) return;
    // The handle is resolved on each play and gives null once the source is gone. A disabled
    // source drops the cue rather than keeping it for later, yet a counted caller still holds its
    // place for the clip's length.
    if (engine::AudioSource* src = source_.Get(); src && src->isActiveAndEnabled()) src->PlayOneShot(clip);
}

// Turns an Op into a delayed call on this object. Without a current engine, or when the entry has
// no method, nothing is scheduled.
void SoundManager::Schedule(Op op, float delay) {
    // ops_ has Op::Count entries indexed by enum value, so Op::Count itself must not be passed.
    const ScheduledOp& s = ops_[static_cast<int>(op)];
    engine::Engine* e = engine::Engine::current();
    if (!e || !s.method) return;
    // Each request is a scheduled call of its own: several pending calls of one name all run.
    e->scheduler().Invoke(this, s.method, s.nameId, delay, -1);
}

// Maps a draw linearly onto the range between the two delay fields: with 0.01 and 0.1, a draw of
// 0.5 gives 0.01 + 0.5 * 0.09 = 0.055 s. The fields are read on each call, so a changed range
// counts from the next request.
float SoundManager::RandomDelay() {
    const double u = delays_.NextDouble();
    return minDelayTime + static_cast<float>(u) * (maxDelayTime - minDelayTime);
}

// Gives back one place in a limit. The floor at zero matters because a negative count would let
// extra plays through: from -1, six requests would pass a limit of 5.
void SoundManager::EndPlay(int& current) {
    if (current > 0) --current;
}

// Works on the caller's own counter by reference, so one body serves all limited cues. With max 5
// and five plays counted, the next request is dropped; a place opens when a scheduled countOp
// reaches EndPlay.
void SoundManager::PlayLimited(const AudioClip* clip, int& current, int max, Op countOp) {
    // An empty slot neither plays nor takes a place in the limit.
    if (!clip || current >= max) return;
    ++current;
    Play(clip);
    // The end is timed by the clip's length, not by watching the source. One countOp per counted
    // play keeps the increment above paired with the decrement in EndPlay.
    Schedule(countOp, clip->length());
}

// Takes the place before any sound, so a burst within the delay is limited too: of seven requests
// in one frame with max 5 and a count of 0, five are scheduled and two dropped. The place stays
// taken for delay plus clip, such as 0.05 s + 1.2 s = 1.25 s.
void SoundManager::RequestLimitedDelayed(const AudioClip* clip, int& current, int max, Op delayOp) {
    if (!clip || current >= max) return;
    ++current;
    Schedule(delayOp, RandomDelay());
}

// Second half of a limited and delayed cue. It neither tests the limit nor raises the counter, as
// RequestLimitedDelayed has done both for this play.
void SoundManager::PlayCounted(const AudioClip* clip, int& current, Op countOp) {
    // The slot is read again after the delay and may have been emptied since. No countOp would
    // follow then, so the place has to be given back here or it would stay taken.
    if (!clip) {
        EndPlay(current);
        return;
    }
    Play(clip);
    Schedule(countOp, clip->length());
}

void SoundManager::PlayLimitedRandom(const AudioClip* a, const AudioClip* b, const AudioClip* c, int& current,
                                     int max, Op countOp) {
    const AudioClip* present[3];
    int n = 0;
    // Packs the filled slots to the front, so an empty one can't be picked: with a null, b and c
    // land in present[0] and present[1] and n is 2.
    for (const AudioClip* clip : {a, b, c})
        if (clip) present[n++] = clip;
    if (n == 0) return;
    // A single clip needs no draw. Otherwise the draw comes before PlayLimited tests the limit, so
    // a dropped request also advances the stream that RandomDelay uses.
    const int pick = n == 1 ? 0 : delays_.Next(0, n);
    PlayLimited(present[pick], current, max, countOp);
}

// ---------------------------------------------------------------- plain

void SoundManager::ButtonClickClip() {
    Play(buttonClick);
}
void SoundManager::CardSelectClip() {
    Play(cardSelect);
}
void SoundManager::CardPlaceClip() {
    Play(cardPlace);
}
void SoundManager::PageTurningClip() {
    Play(pageTurning);
}
void SoundManager::Attack_Character10Clip() {
    Play(attack_Character10);
}
void SoundManager::Attack_Character14Clip() {
    Play(attack_Character14);
}
void SoundManager::Enter_Character18Clip() {
    Play(enter_Character18);
}
// Slots 1 and 2 of this character belong to limited and delayed cues; this cue and the next play
// slots 3 and 4 without a counter.
void SoundManager::Attack_Character19_KXQ() {
    Play(attack_Character19_3);
}
void SoundManager::Attack_Character19_WQD() {
    Play(attack_Character19_4);
}
void SoundManager::Attack_RLS_Clip() {
    Play(attack_RLS);
}
void SoundManager::Attack_KQXC_Clip() {
    Play(attack_KQXC);
}
void SoundManager::Explosin_BLMTClip() {
    Play(explosin_BLMT);
}
void SoundManager::Explosin_BBClip() {
    Play(explosin_BB);
}
void SoundManager::DJClip() {
    Play(DJ);
}

// ---------------------------------------------------------------- delayed

void SoundManager::Attack_Character1Clip() {
    // The test keeps an empty slot from scheduling a call that would play nothing. No counter is
    // involved, so several of these can be pending together.
    if (attack_Character1) Schedule(Op::Attack_Character1Clip_Delay, RandomDelay());
}
void SoundManager::Attack_Character1Clip_Delay() {
    Play(attack_Character1);
}

// ---------------------------------------------------------------- limited and delayed

#define LW_LIMITED_DELAYED(Cue, slot, current, max)                 \
    void SoundManager::Cue() {                                      \
        RequestLimitedDelayed(slot, current, max, Op::Cue##_Delay); \
    }                                                               \
    void SoundManager::Cue##_Delay() {                              \
        PlayCounted(slot, current, Op::Cue##_Count);                \
    }                                                               \
    void SoundManager::Cue##_Count() {                              \
        EndPlay(current);                                           \
    }

// The first argument is pasted into the method and Op names, so a new cue also needs its _Delay
// and _Count entries in Op and three declarations in the header. The request and both later steps
// must share one counter, which passing it once per line ensures.
LW_LIMITED_DELAYED(Attack_Character2Clip, attack_Character2, attack_Character2_CurrentPlays,
                   attack_Character2_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character4Clip, attack_Character4, attack_Character4_CurrentPlays,
                   attack_Character4_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character5Clip, attack_Character5, attack_Character5_CurrentPlays,
                   attack_Character5_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character6Clip, attack_Character6, attack_Character6_CurrentPlays,
                   attack_Character6_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character8Clip, attack_Character8, attack_Character8_CurrentPlays,
                   attack_Character8_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character11Clip, attack_Character11, attack_Character11_CurrentPlays,
                   attack_Character11_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character12Clip, attack_Character12, attack_Character12_CurrentPlays,
                   attack_Character12_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character17_1Clip, attack_Character17_1, attack_Character17_1CurrentPlays,
                   attack_Character17_1MaxPlays)
LW_LIMITED_DELAYED(Attack_Character17_2Clip, attack_Character17_2, attack_Character17_2CurrentPlays,
                   attack_Character17_2MaxPlays)
LW_LIMITED_DELAYED(Attack_Character19_1Clip, attack_Character19_1, attack_Character19_1CurrentPlays,
                   attack_Character19_1MaxPlays)
LW_LIMITED_DELAYED(Attack_Character19_2Clip, attack_Character19_2, attack_Character19_2CurrentPlays,
                   attack_Character19_2MaxPlays)
LW_LIMITED_DELAYED(Attack_Character23_Clip, attack_Character23, attack_Character23_CurrentPlays,
                   attack_Character23_MaxPlays)
LW_LIMITED_DELAYED(Attack_Character24_Clip, attack_Character24, attack_Character24_CurrentPlays,
                   attack_Character24_MaxPlays)
#undef LW_LIMITED_DELAYED

// ---------------------------------------------------------------- limited with a random clip

void SoundManager::Attack_Character3Clip() {
    // One counter covers all three slots, so the limit applies to their sum and not to each clip.
    PlayLimitedRandom(attack_Character3_1, attack_Character3_2, attack_Character3_3,
                      attack_Character3_CurrentPlays, attack_Character3_MaxPlays,
                      Op::Attack_Character3Clip_Count);
}
void SoundManager::Attack_Character3Clip_Count() {
    EndPlay(attack_Character3_CurrentPlays);
}

void SoundManager::BulletHitClip() {
    // The null third slot is skipped in packing, leaving a pick between two clips.
    PlayLimitedRandom(bulletHit_1, bulletHit_2, nullptr, bulletHit_CurrentPlays, bulletHit_MaxPlays,
                      Op::BulletHitClip_Count);
}
void SoundManager::BulletHitClip_Count() {
    EndPlay(bulletHit_CurrentPlays);
}

void SoundManager::JSHitClip() {
    PlayLimitedRandom(JS_Hit_1, JS_Hit_2, nullptr, JS_Hit_CurrentPlays, JS_Hit_MaxPlays, Op::JSHitClip_Count);
}
void SoundManager::JSHitClip_Count() {
    EndPlay(JS_Hit_CurrentPlays);
}

// ---------------------------------------------------------------- limited

#define LW_LIMITED(Cue, slot, current, max)               \
    void SoundManager::Cue() {                            \
        PlayLimited(slot, current, max, Op::Cue##_Count); \
    }                                                     \
    void SoundManager::Cue##_Count() {                    \
        EndPlay(current);                                 \
    }

// These cues have no _Delay step: the request plays at once, and only the _Count entry is needed
// in Op.
LW_LIMITED(Attack_EnemyClip, attack_Enemy, attack_Enemy_CurrentPlays, attack_Enemy_MaxPlays)
LW_LIMITED(Hit_EnemyClip, hit_Enemy, hit_Enemy_CurrentPlays, hit_Enemy_MaxPlays)
LW_LIMITED(Attack_JQS_Clip, attack_JQS, attack_JQS_CurrentPlays, attack_JQS_MaxPlays)
LW_LIMITED(Attack_SMR_Clip, attack_SMR, attack_SMR_CurrentPlays, attack_SMR_MaxPlays)
LW_LIMITED(Attack_KTY_1_Clip, attack_KTY_1, attack_KTY_1_CurrentPlays, attack_KTY_1_MaxPlays)
LW_LIMITED(Attack_KTY_2_Clip, attack_KTY_2, attack_KTY_2_CurrentPlays, attack_KTY_2_MaxPlays)
LW_LIMITED(Attack_QF_Clip, attack_QF, attack_QF_CurrentPlays, attack_QF_MaxPlays)
LW_LIMITED(Explosion_DX_Clip, explosion_DX, explosion_DX_CurrentPlays, explosion_DX_MaxPlays)
LW_LIMITED(CollectMoneyClip, collectMoney, collectMoney_CurrentPlays, collectMoney_MaxPlays)
LW_LIMITED(CollectZiShuClip, collectZiShu, collectZiShu_CurrentPlays, collectZiShu_MaxPlays)
LW_LIMITED(Prop_KHZYClip, prop_KHZY, prop_KHZY_CurrentPlays, prop_KHZY_MaxPlays)
LW_LIMITED(Prop_BSJClip, prop_BSJ, prop_BSJ_CurrentPlays, prop_BSJ_MaxPlays)
#undef LW_LIMITED
