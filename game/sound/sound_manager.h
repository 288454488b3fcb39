#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioSource;
struct MethodInfo;
}  // namespace engine

// The one cue player of the game. It survives scene changes (later copies remove themselves)
// and plays every short sound as a one-shot on the audio source of its own object.
//
// Cues come in five kinds: plain (at once), delayed (after a random 0.01..0.1 s), limited (at
// most MaxPlays sounding at a time; the rest are dropped), limited and delayed (counted at the
// request, played after the delay) and limited with a random clip. The delays and the end of
// a counted play are scheduled on game time, so they hold while the game is paused.
class SoundManager : public engine::Component {
    LW_COMPONENT(SoundManager)
public:
    static SoundManager* Instance();
    // The source every cue plays on; null without a manager.
    static engine::AudioSource* audioSrc();

    float minDelayTime = 0.01f;
    float maxDelayTime = 0.1f;

    // Clip slots, filled once by GenerateResource.
    const engine::AudioClip* buttonClick = nullptr;
    const engine::AudioClip* cardSelect = nullptr;
    const engine::AudioClip* cardPlace = nullptr;
    const engine::AudioClip* pageTurning = nullptr;
    const engine::AudioClip* attack_Character1 = nullptr;
    const engine::AudioClip* attack_Character2 = nullptr;
    const engine::AudioClip* attack_Character3_1 = nullptr;
    const engine::AudioClip* attack_Character3_2 = nullptr;
    const engine::AudioClip* attack_Character3_3 = nullptr;
    const engine::AudioClip* attack_Character4 = nullptr;
    const engine::AudioClip* attack_Character5 = nullptr;
    const engine::AudioClip* attack_Character6 = nullptr;
    const engine::AudioClip* attack_Character8 = nullptr;
    const engine::AudioClip* attack_Character10 = nullptr;
    const engine::AudioClip* attack_Character11 = nullptr;
    const engine::AudioClip* attack_Character12 = nullptr;
    const engine::AudioClip* attack_Character14 = nullptr;
    const engine::AudioClip* attack_Character17_1 = nullptr;
    const engine::AudioClip* attack_Character17_2 = nullptr;
    const engine::AudioClip* enter_Character18 = nullptr;
    const engine::AudioClip* attack_Character19_1 = nullptr;
    const engine::AudioClip* attack_Character19_2 = nullptr;
    const engine::AudioClip* attack_Character19_3 = nullptr;
    const engine::AudioClip* attack_Character19_4 = nullptr;
    const engine::AudioClip* attack_Character23 = nullptr;
    const engine::AudioClip* attack_Character24 = nullptr;
    const engine::AudioClip* attack_Enemy = nullptr;
    const engine::AudioClip* hit_Enemy = nullptr;
    const engine::AudioClip* bulletHit_1 = nullptr;
    const engine::AudioClip* bulletHit_2 = nullptr;
    const engine::AudioClip* JS_Hit_1 = nullptr;
    const engine::AudioClip* JS_Hit_2 = nullptr;
    const engine::AudioClip* explosin_BLMT = nullptr;
    const engine::AudioClip* explosin_BB = nullptr;
    const engine::AudioClip* explosion_DX = nullptr;
    const engine::AudioClip* attack_JQS = nullptr;
    const engine::AudioClip* attack_RLS = nullptr;
    const engine::AudioClip* attack_KQXC = nullptr;
    const engine::AudioClip* attack_SMR = nullptr;
    const engine::AudioClip* attack_KTY_1 = nullptr;
    const engine::AudioClip* attack_KTY_2 = nullptr;
    const engine::AudioClip* attack_QF = nullptr;
    const engine::AudioClip* DJ = nullptr;
    const engine::AudioClip* collectMoney = nullptr;
    const engine::AudioClip* collectZiShu = nullptr;
    const engine::AudioClip* prop_KHZY = nullptr;
    const engine::AudioClip* prop_BSJ = nullptr;

    // Limits of the counted cues: at most MaxPlays at a time.
    int attack_Character2_MaxPlays = 5, attack_Character2_CurrentPlays = 0;
    int attack_Character3_MaxPlays = 5, attack_Character3_CurrentPlays = 0;
    int attack_Character4_MaxPlays = 5, attack_Character4_CurrentPlays = 0;
    int attack_Character5_MaxPlays = 5, attack_Character5_CurrentPlays = 0;
    int attack_Character6_MaxPlays = 5, attack_Character6_CurrentPlays = 0;
    int attack_Character8_MaxPlays = 5, attack_Character8_CurrentPlays = 0;
    int attack_Character11_MaxPlays = 5, attack_Character11_CurrentPlays = 0;
    int attack_Character12_MaxPlays = 5, attack_Character12_CurrentPlays = 0;
    int attack_Character17_1MaxPlays = 5, attack_Character17_1CurrentPlays = 0;
    int attack_Character17_2MaxPlays = 5, attack_Character17_2CurrentPlays = 0;
    int attack_Character19_1MaxPlays = 5, attack_Character19_1CurrentPlays = 0;
    int attack_Character19_2MaxPlays = 5, attack_Character19_2CurrentPlays = 0;
    int attack_Character23_MaxPlays = 5, attack_Character23_CurrentPlays = 0;
    int attack_Character24_MaxPlays = 5, attack_Character24_CurrentPlays = 0;
    int attack_Enemy_MaxPlays = 5, attack_Enemy_CurrentPlays = 0;
    int hit_Enemy_MaxPlays = 5, hit_Enemy_CurrentPlays = 0;
    int attack_JQS_MaxPlays = 5, attack_JQS_CurrentPlays = 0;
    int attack_SMR_MaxPlays = 5, attack_SMR_CurrentPlays = 0;
    int attack_KTY_1_MaxPlays = 5, attack_KTY_1_CurrentPlays = 0;
    int attack_KTY_2_MaxPlays = 5, attack_KTY_2_CurrentPlays = 0;
    int attack_QF_MaxPlays = 5, attack_QF_CurrentPlays = 0;
    int bulletHit_MaxPlays = 5, bulletHit_CurrentPlays = 0;
    int JS_Hit_MaxPlays = 5, JS_Hit_CurrentPlays = 0;
    int explosion_DX_MaxPlays = 5, explosion_DX_CurrentPlays = 0;
    int collectMoney_MaxPlays = 5, collectMoney_CurrentPlays = 0;
    int collectZiShu_MaxPlays = 5, collectZiShu_CurrentPlays = 0;
    int prop_KHZY_MaxPlays = 5, prop_KHZY_CurrentPlays = 0;
    int prop_BSJ_MaxPlays = 5, prop_BSJ_CurrentPlays = 0;

    // Stores the (music, ambience, effects) triple in the save and applies it.
    void SetVolume(engine::Vec3 value);
    // Applies the saved triple to every music group, ambience group and the cue source.
    void UpdateVolume();
    // Takes the own audio source and fills every clip slot.
    void GenerateResource();

    // Plain cues.
    void ButtonClickClip();
    void CardSelectClip();
    void CardPlaceClip();
    void PageTurningClip();
    void Attack_Character10Clip();
    void Attack_Character14Clip();
    void Enter_Character18Clip();
    void Attack_Character19_KXQ();
    void Attack_Character19_WQD();
    void Attack_RLS_Clip();
    void Attack_KQXC_Clip();
    void Explosin_BLMTClip();
    void Explosin_BBClip();
    void DJClip();

    // Delayed.
    void Attack_Character1Clip();
    void Attack_Character1Clip_Delay();

    // Limited and delayed: the request counts, the delay plays, the count ends the play.
    void Attack_Character2Clip();
    void Attack_Character2Clip_Delay();
    void Attack_Character2Clip_Count();
    void Attack_Character4Clip();
    void Attack_Character4Clip_Delay();
    void Attack_Character4Clip_Count();
    void Attack_Character5Clip();
    void Attack_Character5Clip_Delay();
    void Attack_Character5Clip_Count();
    void Attack_Character6Clip();
    void Attack_Character6Clip_Delay();
    void Attack_Character6Clip_Count();
    void Attack_Character8Clip();
    void Attack_Character8Clip_Delay();
    void Attack_Character8Clip_Count();
    void Attack_Character11Clip();
    void Attack_Character11Clip_Delay();
    void Attack_Character11Clip_Count();
    void Attack_Character12Clip();
    void Attack_Character12Clip_Delay();
    void Attack_Character12Clip_Count();
    void Attack_Character17_1Clip();
    void Attack_Character17_1Clip_Delay();
    void Attack_Character17_1Clip_Count();
    void Attack_Character17_2Clip();
    void Attack_Character17_2Clip_Delay();
    void Attack_Character17_2Clip_Count();
    void Attack_Character19_1Clip();
    void Attack_Character19_1Clip_Delay();
    void Attack_Character19_1Clip_Count();
    void Attack_Character19_2Clip();
    void Attack_Character19_2Clip_Delay();
    void Attack_Character19_2Clip_Count();
    void Attack_Character23_Clip();
    void Attack_Character23_Clip_Delay();
    void Attack_Character23_Clip_Count();
    void Attack_Character24_Clip();
    void Attack_Character24_Clip_Delay();
    void Attack_Character24_Clip_Count();

    // Limited with a random clip.
    void Attack_Character3Clip();
    void Attack_Character3Clip_Count();
    void BulletHitClip();
    void BulletHitClip_Count();
    void JSHitClip();
    void JSHitClip_Count();

    // Limited.
    void Attack_EnemyClip();
    void Attack_EnemyClip_Count();
    void Hit_EnemyClip();
    void Hit_EnemyClip_Count();
    void Attack_JQS_Clip();
    void Attack_JQS_Clip_Count();
    void Attack_SMR_Clip();
    void Attack_SMR_Clip_Count();
    void Attack_KTY_1_Clip();
    void Attack_KTY_1_Clip_Count();
    void Attack_KTY_2_Clip();
    void Attack_KTY_2_Clip_Count();
    void Attack_QF_Clip();
    void Attack_QF_Clip_Count();
    void Explosion_DX_Clip();
    void Explosion_DX_Clip_Count();
    void CollectMoneyClip();
    void CollectMoneyClip_Count();
    void CollectZiShuClip();
    void CollectZiShuClip_Count();
    void Prop_KHZYClip();
    void Prop_KHZYClip_Count();
    void Prop_BSJClip();
    void Prop_BSJClip_Count();

    void OnCreate() override;
    void OnDestroy() override;

    bool isDuplicate() const { return duplicate_; }

    // The scheduled operations of the cues, named as their methods.
    enum class Op : uint8_t {
        Attack_Character1Clip_Delay,
        Attack_Character2Clip_Delay,
        Attack_Character2Clip_Count,
        Attack_Character4Clip_Delay,
        Attack_Character4Clip_Count,
        Attack_Character5Clip_Delay,
        Attack_Character5Clip_Count,
        Attack_Character6Clip_Delay,
        Attack_Character6Clip_Count,
        Attack_Character8Clip_Delay,
        Attack_Character8Clip_Count,
        Attack_Character11Clip_Delay,
        Attack_Character11Clip_Count,
        Attack_Character12Clip_Delay,
        Attack_Character12Clip_Count,
        Attack_Character17_1Clip_Delay,
        Attack_Character17_1Clip_Count,
        Attack_Character17_2Clip_Delay,
        Attack_Character17_2Clip_Count,
        Attack_Character19_1Clip_Delay,
        Attack_Character19_1Clip_Count,
        Attack_Character19_2Clip_Delay,
        Attack_Character19_2Clip_Count,
        Attack_Character23_Clip_Delay,
        Attack_Character23_Clip_Count,
        Attack_Character24_Clip_Delay,
        Attack_Character24_Clip_Count,
        Attack_Character3Clip_Count,
        BulletHitClip_Count,
        JSHitClip_Count,
        Attack_EnemyClip_Count,
        Hit_EnemyClip_Count,
        Attack_JQS_Clip_Count,
        Attack_SMR_Clip_Count,
        Attack_KTY_1_Clip_Count,
        Attack_KTY_2_Clip_Count,
        Attack_QF_Clip_Count,
        Explosion_DX_Clip_Count,
        CollectMoneyClip_Count,
        CollectZiShuClip_Count,
        Prop_KHZYClip_Count,
        Prop_BSJClip_Count,
        Count
    };
    static const char* OpName(Op op);

private:
    struct ScheduledOp {
        const engine::MethodInfo* method = nullptr;
        uint64_t nameId = 0;
    };

    void ApplyVolume(engine::Vec3 v);
    void Play(const engine::AudioClip* clip);
    void Schedule(Op op, float delay);
    float RandomDelay();
    // Limited: plays now and counts until the clip ends.
    void PlayLimited(const engine::AudioClip* clip, int& current, int max, Op countOp);
    // Limited and delayed: counts now, plays after the delay.
    void RequestLimitedDelayed(const engine::AudioClip* clip, int& current, int max, Op delayOp);
    void PlayCounted(const engine::AudioClip* clip, int& current, Op countOp);
    void PlayLimitedRandom(const engine::AudioClip* a, const engine::AudioClip* b, const engine::AudioClip* c,
                           int& current, int max, Op countOp);
    static void EndPlay(int& current);
    void ResolveOps();

    static engine::Handle<SoundManager>& InstanceHandle();
    engine::Handle<engine::AudioSource> source_;
    ScheduledOp ops_[static_cast<int>(Op::Count)];
    // Delays draw from a stream of their own, so sound never shifts the battle's random numbers.
    engine::Random::DoubleGenerator delays_{0x51A7E5EEDull};
    bool duplicate_ = false;
};
