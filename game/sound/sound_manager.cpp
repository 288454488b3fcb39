/*
 * Keeps one sound manager alive across scenes, loads its clips, prepares its scheduled calls and
 * spreads the volume. The first manager becomes the instance, survives scene loads and builds its
 * resources; a later one destroys its own object but still has the saved volume applied again. A
 * volume change goes from SetVolume through DataManager and UpdateVolume to ApplyVolume. The Op
 * values, kOpNames and the registered methods have to agree, because ops_ is filled by looking the
 * names up.
 */
#include "game/sound/sound_manager.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/data/data_manager.h"
#include "game/sound/sound_bgm.h"
#include "game/sound/sound_scene.h"

using engine::AudioClip;

namespace {

using Op = SoundManager::Op;

// Indexed by Op, so the entries must stand in the order of the enum. Some cues have only one of
// the two halves: Attack_Character1Clip has no _Count entry, and Attack_Character3Clip has no
// _Delay entry.
constexpr const char* kOpNames[] = {
    "Attack_Character1Clip_Delay",
    "Attack_Character2Clip_Delay",
    "Attack_Character2Clip_Count",
    "Attack_Character4Clip_Delay",
    "Attack_Character4Clip_Count",
    "Attack_Character5Clip_Delay",
    "Attack_Character5Clip_Count",
    "Attack_Character6Clip_Delay",
    "Attack_Character6Clip_Count",
    "Attack_Character8Clip_Delay",
    "Attack_Character8Clip_Count",
    "Attack_Character11Clip_Delay",
    "Attack_Character11Clip_Count",
    "Attack_Character12Clip_Delay",
    "Attack_Character12Clip_Count",
    "Attack_Character17_1Clip_Delay",
    "Attack_Character17_1Clip_Count",
    "Attack_Character17_2Clip_Delay",
    "Attack_Character17_2Clip_Count",
    "Attack_Character19_1Clip_Delay",
    "Attack_Character19_1Clip_Count",
    "Attack_Character19_2Clip_Delay",
    "Attack_Character19_2Clip_Count",
    "Attack_Character23_Clip_Delay",
    "Attack_Character23_Clip_Count",
    "Attack_Character24_Clip_Delay",
    "Attack_Character24_Clip_Count",
    "Attack_Character3Clip_Count",
    "BulletHitClip_Count",
    "JSHitClip_Count",
    "Attack_EnemyClip_Count",
    "Hit_EnemyClip_Count",
    "Attack_JQS_Clip_Count",
    "Attack_SMR_Clip_Count",
    "Attack_KTY_1_Clip_Count",
    "Attack_KTY_2_Clip_Count",
    "Attack_QF_Clip_Count",
    "Explosion_DX_Clip_Count",
    "CollectMoneyClip_Count",
    "CollectZiShuClip_Count",
    "Prop_KHZYClip_Count",
    "Prop_BSJClip_Count",
};
// Catches a missing or extra name, but not two swapped ones: those compile and would resolve to
// each other's method.
static_assert(std::size(kOpNames) == static_cast<size_t>(Op::Count));

// Looks the clip up under the common path prefix. A missing clip is logged and returned as null,
// so one absent asset does not stop the others from loading.
const AudioClip* Clip(const char* name) {
    const std::string path = std::string(engine::AudioClips::kPathPrefix) + name;
    const AudioClip* c = engine::AudioClips::Get(path);
    if (!c) engine::Log::Warn("SoundManager: no clip %s", path.c_str());
    return c;
}

}  // namespace

LW_REGISTER(SoundManager) {
    t.Field("minDelayTime", &SoundManager::minDelayTime);
    t.Field("maxDelayTime", &SoundManager::maxDelayTime);
// Registers both counters of a cue, joining literals to form the names: attack_Character2 gives
// "attack_Character2_MaxPlays" and "attack_Character2_CurrentPlays".
#define LW_LIMIT(cue)                                         \
    t.Field(#cue "_MaxPlays", &SoundManager::cue##_MaxPlays); \
    t.Field(#cue "_CurrentPlays", &SoundManager::cue##_CurrentPlays)
// For members spelled without the underscore before the suffix: attack_Character17_1 gives
// "attack_Character17_1MaxPlays". The ## must form the exact member name, so a cue under the wrong
// macro does not compile.
#define LW_LIMIT_JOINED(cue)                                \
    t.Field(#cue "MaxPlays", &SoundManager::cue##MaxPlays); \
    t.Field(#cue "CurrentPlays", &SoundManager::cue##CurrentPlays)
    LW_LIMIT(attack_Character2);
    LW_LIMIT(attack_Character3);
    LW_LIMIT(attack_Character4);
    LW_LIMIT(attack_Character5);
    LW_LIMIT(attack_Character6);
    LW_LIMIT(attack_Character8);
    LW_LIMIT(attack_Character11);
    LW_LIMIT(attack_Character12);
    LW_LIMIT_JOINED(attack_Character17_1);
    LW_LIMIT_JOINED(attack_Character17_2);
    LW_LIMIT_JOINED(attack_Character19_1);
    LW_LIMIT_JOINED(attack_Character19_2);
    LW_LIMIT(attack_Character23);
    LW_LIMIT(attack_Character24);
    LW_LIMIT(attack_Enemy);
    LW_LIMIT(hit_Enemy);
    LW_LIMIT(attack_JQS);
    LW_LIMIT(attack_SMR);
    LW_LIMIT(attack_KTY_1);
    LW_LIMIT(attack_KTY_2);
    LW_LIMIT(attack_QF);
    LW_LIMIT(bulletHit);
    LW_LIMIT(JS_Hit);
    LW_LIMIT(explosion_DX);
    LW_LIMIT(collectMoney);
    LW_LIMIT(collectZiShu);
    LW_LIMIT(prop_KHZY);
    LW_LIMIT(prop_BSJ);
#undef LW_LIMIT
#undef LW_LIMIT_JOINED

// The registered name is the method's own spelling. After a rename the compiler points to the line
// here, but not to the string in kOpNames, which must be changed by hand.
#define LW_METHOD(m) t.Method(#m, &SoundManager::m)
    LW_METHOD(ButtonClickClip);
    LW_METHOD(CardSelectClip);
    LW_METHOD(CardPlaceClip);
    LW_METHOD(PageTurningClip);
    LW_METHOD(Attack_Character10Clip);
    LW_METHOD(Attack_Character14Clip);
    LW_METHOD(Enter_Character18Clip);
    LW_METHOD(Attack_Character19_KXQ);
    LW_METHOD(Attack_Character19_WQD);
    LW_METHOD(Attack_RLS_Clip);
    LW_METHOD(Attack_KQXC_Clip);
    LW_METHOD(Explosin_BLMTClip);
    LW_METHOD(Explosin_BBClip);
    LW_METHOD(DJClip);
    LW_METHOD(Attack_Character1Clip);
    LW_METHOD(Attack_Character2Clip);
    LW_METHOD(Attack_Character4Clip);
    LW_METHOD(Attack_Character5Clip);
    LW_METHOD(Attack_Character6Clip);
    LW_METHOD(Attack_Character8Clip);
    LW_METHOD(Attack_Character11Clip);
    LW_METHOD(Attack_Character12Clip);
    LW_METHOD(Attack_Character17_1Clip);
    LW_METHOD(Attack_Character17_2Clip);
    LW_METHOD(Attack_Character19_1Clip);
    LW_METHOD(Attack_Character19_2Clip);
    LW_METHOD(Attack_Character23_Clip);
    LW_METHOD(Attack_Character24_Clip);
    LW_METHOD(Attack_Character3Clip);
    LW_METHOD(BulletHitClip);
    LW_METHOD(JSHitClip);
    LW_METHOD(Attack_EnemyClip);
    LW_METHOD(Hit_EnemyClip);
    LW_METHOD(Attack_JQS_Clip);
    LW_METHOD(Attack_SMR_Clip);
    LW_METHOD(Attack_KTY_1_Clip);
    LW_METHOD(Attack_KTY_2_Clip);
    LW_METHOD(Attack_QF_Clip);
    LW_METHOD(Explosion_DX_Clip);
    LW_METHOD(CollectMoneyClip);
    LW_METHOD(CollectZiShuClip);
    LW_METHOD(Prop_KHZYClip);
    LW_METHOD(Prop_BSJClip);
    // The scheduled halves, called by name after their delays.
    LW_METHOD(Attack_Character1Clip_Delay);
    LW_METHOD(Attack_Character2Clip_Delay);
    LW_METHOD(Attack_Character2Clip_Count);
    LW_METHOD(Attack_Character4Clip_Delay);
    LW_METHOD(Attack_Character4Clip_Count);
    LW_METHOD(Attack_Character5Clip_Delay);
    LW_METHOD(Attack_Character5Clip_Count);
    LW_METHOD(Attack_Character6Clip_Delay);
    LW_METHOD(Attack_Character6Clip_Count);
    LW_METHOD(Attack_Character8Clip_Delay);
    LW_METHOD(Attack_Character8Clip_Count);
    LW_METHOD(Attack_Character11Clip_Delay);
    LW_METHOD(Attack_Character11Clip_Count);
    LW_METHOD(Attack_Character12Clip_Delay);
    LW_METHOD(Attack_Character12Clip_Count);
    LW_METHOD(Attack_Character17_1Clip_Delay);
    LW_METHOD(Attack_Character17_1Clip_Count);
    LW_METHOD(Attack_Character17_2Clip_Delay);
    LW_METHOD(Attack_Character17_2Clip_Count);
    LW_METHOD(Attack_Character19_1Clip_Delay);
    LW_METHOD(Attack_Character19_1Clip_Count);
    LW_METHOD(Attack_Character19_2Clip_Delay);
    LW_METHOD(Attack_Character19_2Clip_Count);
    LW_METHOD(Attack_Character23_Clip_Delay);
    LW_METHOD(Attack_Character23_Clip_Count);
    LW_METHOD(Attack_Character24_Clip_Delay);
    LW_METHOD(Attack_Character24_Clip_Count);
    // From here on the cues have only a _Count half, matching the tail of kOpNames.
    LW_METHOD(Attack_Character3Clip_Count);
    LW_METHOD(BulletHitClip_Count);
    LW_METHOD(JSHitClip_Count);
    LW_METHOD(Attack_EnemyClip_Count);
    LW_METHOD(Hit_EnemyClip_Count);
    LW_METHOD(Attack_JQS_Clip_Count);
    LW_METHOD(Attack_SMR_Clip_Count);
    LW_METHOD(Attack_KTY_1_Clip_Count);
    LW_METHOD(Attack_KTY_2_Clip_Count);
    LW_METHOD(Attack_QF_Clip_Count);
    LW_METHOD(Explosion_DX_Clip_Count);
    LW_METHOD(CollectMoneyClip_Count);
    LW_METHOD(CollectZiShuClip_Count);
    LW_METHOD(Prop_KHZYClip_Count);
    LW_METHOD(Prop_BSJClip_Count);
#undef LW_METHOD
}

// ---------------------------------------------------------------- life

engine::Handle<SoundManager>& SoundManager::InstanceHandle() {
    static engine::Handle<SoundManager> h;
    return h;
}

SoundManager* SoundManager::Instance() {
    return InstanceHandle().Get();
}

// Null when there is no manager or its source is gone, so callers have to check the result.
engine::AudioSource* SoundManager::audioSrc() {
    SoundManager* m = Instance();
    return m ? m->source_.Get() : nullptr;
}

// A value outside the table, Op::Count included, gives an empty string and not null.
const char* SoundManager::OpName(Op op) {
    const auto i = static_cast<size_t>(op);
    return i < std::size(kOpNames) ? kOpNames[i] : "";
}

void SoundManager::OnCreate() {
    // The first manager wins, unlike Sound_BGM, where the newest group takes over. This keeps the
    // loaded clips and the source across scene changes.
    if (SoundManager* existing = Instance(); existing && existing != this) {
        duplicate_ = true;
        // The whole object goes, not just this component. A duplicate never reaches
        // GenerateResource, so it loads no clips and resolves no ops.
        engine::Destroy(&gameObject());
    } else {
        InstanceHandle().Reset(this);
        engine::DontDestroyOnLoad(&gameObject());
        // Has to run before the volume update below, which needs source_ to set the effects
        // volume.
        GenerateResource();
    }
    // Each scene that brings a sound manager gets the saved volumes again, duplicate or not.
    if (SoundManager* live = Instance()) live->UpdateVolume();
}

void SoundManager::OnDestroy() {
    // The end of a duplicate must leave the handle of the live manager alone.
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

void SoundManager::GenerateResource() {
    engine::AudioSource* src = GetComponent<engine::AudioSource>();
    // A source already on the object is used with its own settings; only one added here has
    // playOnAwake turned off.
    if (!src) {
        src = gameObject().AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
    }
    source_.Reset(src);
    ResolveOps();

    // Each clip is looked up once and kept as a pointer. The strings are asset names and must
    // match them exactly, the Chinese ones included; a mismatch shows up as a warning from Clip
    // and a null member.
    buttonClick = Clip("按钮点击");
    cardSelect = Clip("卡牌选择音效");
    cardPlace = Clip("卡牌放置音效");
    pageTurning = Clip("翻书音效");
    attack_Character1 = Clip("attack_Character1");
    attack_Character2 = Clip("attack_Character2");
    // Some cues have several clips: three here, and two each for bulletHit and JS_Hit. Each
    // variant needs its own member and its own asset.
    attack_Character3_1 = Clip("attack_Character3_1");
    attack_Character3_2 = Clip("attack_Character3_2");
    attack_Character3_3 = Clip("attack_Character3_3");
    attack_Character4 = Clip("attack_Character4");
    attack_Character5 = Clip("attack_Character5");
    attack_Character6 = Clip("attack_Character6");
    attack_Character8 = Clip("attack_Character8");
    attack_Character10 = Clip("attack_Character10");
    attack_Character11 = Clip("attack_Character11");
    attack_Character12 = Clip("attack_Character12");
    attack_Character14 = Clip("attack_Character14");
    attack_Character17_1 = Clip("attack_Character17_1");
    attack_Character17_2 = Clip("attack_Character17_2");
    enter_Character18 = Clip("enter_Character18");
    // Member and asset names differ in these four lines, so searching the assets for the member's
    // name finds nothing.
    attack_Character19_1 = Clip("拉弦音效1");
    attack_Character19_2 = Clip("拉弦音效2");
    attack_Character19_3 = Clip("狂想曲");
    attack_Character19_4 = Clip("无穷动");
    attack_Character23 = Clip("attack_Character23");
    attack_Character24 = Clip("attack_Character24");
    attack_Enemy = Clip("拳头攻击音效");
    hit_Enemy = Clip("敲击音效");
    bulletHit_1 = Clip("子弹命中音效1");
    bulletHit_2 = Clip("子弹命中音效2");
    JS_Hit_1 = Clip("金属受击音效1");
    JS_Hit_2 = Clip("金属受击音效2");
    explosin_BLMT = Clip("木炭爆炸音效");
    explosin_BB = Clip("explosin_BB");
    explosion_DX = Clip("雕像破碎音效");
    attack_JQS = Clip("attack_JQS");
    attack_RLS = Clip("attack_RLS");
    attack_KQXC = Clip("attack_KQXC");
    attack_SMR = Clip("attack_SMR");
    attack_KTY_1 = Clip("attack_KTY_1");
    attack_KTY_2 = Clip("attack_KTY_2");
    attack_QF = Clip("attack_QF");
    DJ = Clip("电机音效");
    collectMoney = Clip("货币收集音效");
    collectZiShu = Clip("紫薯拾取");
    prop_KHZY = Clip("prop_KHZY");
    prop_BSJ = Clip("捕兽夹音效");
}

// Turns each name into its method and its scheduler id once, so later uses can take both from ops_
// by index. FindMethod works on the registered type, so every name in kOpNames needs its LW_METHOD
// line above.
void SoundManager::ResolveOps() {
    for (int i = 0; i < static_cast<int>(Op::Count); ++i) {
        const char* name = kOpNames[i];
        ops_[i].method = type().FindMethod(name);
        ops_[i].nameId = engine::RoutineScheduler::NameId(name);
    }
}

// ---------------------------------------------------------------- volume

void SoundManager::SetVolume(engine::Vec3 value) {
    if (auto* dm = DataManagement::DataManager::Instance()) {
        // Stored first, because UpdateVolume reads the value back from the data manager; in the
        // opposite order the previous volume would be applied.
        dm->SetVolume(value);  // also writes the save file
        UpdateVolume();
    } else {
        ApplyVolume(value);  // no save to keep it in: this run at least
    }
}

void SoundManager::UpdateVolume() {
    // Without a data manager nothing is touched and all sources keep their present volume.
    if (const auto* dm = DataManagement::DataManager::Instance()) ApplyVolume(dm->GetVolume());
}

// x is for music, y for ambience and z for the manager's own source: {0.5, 0.2, 1} sets every
// music group to 0.5, every ambience group to 0.2 and the effects to 1.
void SoundManager::ApplyVolume(engine::Vec3 v) {
    // Goes through all living groups and not just the Instance, since several can exist at once. A
    // music group created later is not in the list yet and takes the saved volume in its own
    // OnEnable.
    for (const auto& h : SoundManagement::Sound_BGM::All())
        if (auto* g = h.Get()) g->SetVolume(v.x);
    for (const auto& h : SoundManagement::Sound_Scene::All())
        if (auto* g = h.Get()) g->SetVolume(v.y);
    // Sets the volume of the source itself, so it holds for whatever is played through audioSrc.
    if (engine::AudioSource* src = source_.Get()) src->SetVolume(v.z);
}
