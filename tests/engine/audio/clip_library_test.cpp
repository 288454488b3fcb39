#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clips.h"
#include "tests/engine/audio/clip_measure.h"

using namespace engine;
using audiotest::MeasureClip;

namespace {

// Every clip the cue player and the scenes ask for, by resource path.
const char* const kCuePaths[] = {
    "AudioClip/按钮点击",
    "AudioClip/卡牌选择音效",
    "AudioClip/卡牌放置音效",
    "AudioClip/翻书音效",
    "AudioClip/attack_Character1",
    "AudioClip/attack_Character2",
    "AudioClip/attack_Character3_1",
    "AudioClip/attack_Character3_2",
    "AudioClip/attack_Character3_3",
    "AudioClip/attack_Character4",
    "AudioClip/attack_Character5",
    "AudioClip/attack_Character6",
    "AudioClip/attack_Character8",
    "AudioClip/attack_Character10",
    "AudioClip/attack_Character11",
    "AudioClip/attack_Character12",
    "AudioClip/attack_Character14",
    "AudioClip/attack_Character17_1",
    "AudioClip/attack_Character17_2",
    "AudioClip/enter_Character18",
    "AudioClip/拉弦音效1",
    "AudioClip/拉弦音效2",
    "AudioClip/狂想曲",
    "AudioClip/无穷动",
    "AudioClip/attack_Character23",
    "AudioClip/attack_Character24",
    "AudioClip/拳头攻击音效",
    "AudioClip/敲击音效",
    "AudioClip/attack_JQS",
    "AudioClip/attack_RLS",
    "AudioClip/attack_KQXC",
    "AudioClip/attack_SMR",
    "AudioClip/attack_KTY_1",
    "AudioClip/attack_KTY_2",
    "AudioClip/attack_QF",
    "AudioClip/子弹命中音效1",
    "AudioClip/子弹命中音效2",
    "AudioClip/金属受击音效1",
    "AudioClip/金属受击音效2",
    "AudioClip/木炭爆炸音效",
    "AudioClip/explosin_BB",
    "AudioClip/雕像破碎音效",
    "AudioClip/电机音效",
    "AudioClip/货币收集音效",
    "AudioClip/紫薯拾取",
    "AudioClip/prop_KHZY",
    "AudioClip/捕兽夹音效",
    // Battle flow cues.
    "AudioClip/Victory",
    "AudioClip/Failure",
    "AudioClip/WaveBanner",
    "AudioClip/FinalWave",
    "AudioClip/Warning",
    "AudioClip/EnemyDeath",
    "AudioClip/Thunder",
    "AudioClip/CardDenied",
};

const char* const kLoopPaths[] = {
    "AudioClip/BGM_HomeMenu",        "AudioClip/BGM_Prepare",     "AudioClip/BGM_Battle_FrontYard",
    "AudioClip/BGM_Battle_SideYard", "AudioClip/BGM_Battle_Roof", "AudioClip/BGM_Battle_Snowfield",
    "AudioClip/BGM_Night",           "AudioClip/BGM_Boss",        "AudioClip/BGM_Puzzle",
    "AudioClip/Ambience_Night",      "AudioClip/Ambience_Rain",   "AudioClip/Ambience_Wind",
    "AudioClip/Ambience_Speaker",
};

const AudioClip& Clip(const char* path) {
    const AudioClip* c = AudioClips::Get(path);
    EXPECT_NE(c, nullptr) << path;
    static const AudioClip empty("", ClipKind::Cue, 1, {});
    return c ? *c : empty;
}

}  // namespace

TEST(ClipLibrary, EveryCueExistsIsShortMonoAudibleAndUnclipped) {
    for (const char* path : kCuePaths) {
        SCOPED_TRACE(path);
        const AudioClip& c = Clip(path);
        EXPECT_EQ(c.kind(), ClipKind::Cue);
        EXPECT_EQ(c.channels(), 1);
        EXPECT_GE(c.length(), 0.04f);
        EXPECT_LE(c.length(), 4.0f);
        const auto m = MeasureClip(c);
        EXPECT_GT(m.peak, 0.3f);
        EXPECT_LT(m.peak, 0.9f) << "headroom for overlapping cues";
        EXPECT_GT(m.rms, 0.02f) << "not just a click";
        EXPECT_EQ(m.clippedRuns, 0u);
        // One-shots fade to silence, so they never end on a click.
        EXPECT_LT(std::abs(c.Sample(c.frames() - 1)), 200);
        EXPECT_LT(std::abs(c.Sample(0)), 200);
    }
}

TEST(ClipLibrary, MusicAndAmbienceAreStereoLoopsOfTheRightLength) {
    for (const char* path : kLoopPaths) {
        SCOPED_TRACE(path);
        const AudioClip& c = Clip(path);
        EXPECT_TRUE(c.loopable());
        EXPECT_EQ(c.channels(), 2);
        if (c.kind() == ClipKind::Music) {
            EXPECT_GE(c.length(), 8.0f);
            EXPECT_LE(c.length(), 20.0f);
        } else {
            EXPECT_EQ(c.kind(), ClipKind::Ambience);
            EXPECT_GE(c.length(), 5.0f);
        }
        const auto m = MeasureClip(c);
        EXPECT_GT(m.rms, 0.03f);
        EXPECT_LT(m.peak, 0.7f) << "beds sit under the cues";
        EXPECT_EQ(m.clippedRuns, 0u);
    }
}

// The end joins the start as smoothly as any two neighbouring samples inside the loop.
TEST(ClipLibrary, LoopsJoinWithoutAClick) {
    for (const char* path : kLoopPaths) {
        SCOPED_TRACE(path);
        const auto m = MeasureClip(Clip(path));
        EXPECT_LE(m.loopJump, std::max(m.stepP999, 0.002f));
    }
}

TEST(ClipLibrary, EveryBedHasRhythmSoItsLoudnessMoves) {
    // A bed with a melody, bass and rhythm is not a flat drone: its loudness over 50 ms
    // windows varies clearly.
    for (const char* path : kLoopPaths) {
        const AudioClip& c = Clip(path);
        if (c.kind() != ClipKind::Music) continue;
        SCOPED_TRACE(path);
        const size_t win = kSampleRate / 20;
        float lo = 1e9f, hi = 0;
        for (size_t start = 0; start + win <= c.frames(); start += win) {
            double sum = 0;
            for (size_t f = start; f < start + win; ++f)
                sum += std::abs(c.Sample(f, 0));
            lo = std::min(lo, static_cast<float>(sum / win));
            hi = std::max(hi, static_cast<float>(sum / win));
        }
        EXPECT_GT(hi, lo * 1.5f);
    }
}

TEST(ClipLibrary, NamesAreUniqueAndCoverTheLibrary) {
    std::set<std::string> names;
    for (const AudioClip* c : AudioClips::All())
        EXPECT_TRUE(names.insert(c->name()).second) << c->name();
    EXPECT_EQ(names.size(), std::size(kCuePaths) + std::size(kLoopPaths));
}

TEST(ClipLibrary, LookupNeedsThePrefixAndReturnsStablePointers) {
    const AudioClip* a = AudioClips::Get("AudioClip/按钮点击");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AudioClips::Get("AudioClip/按钮点击"), a);
    EXPECT_EQ(AudioClips::Find("按钮点击"), a);
    EXPECT_EQ(AudioClips::Get("按钮点击"), nullptr);
    EXPECT_EQ(AudioClips::Get("AudioClip/"), nullptr);
    EXPECT_EQ(AudioClips::Get("AudioClip/NoSuchClip"), nullptr);
    EXPECT_EQ(AudioClips::Get("Audioclip/按钮点击"), nullptr);
    EXPECT_EQ(AudioClips::Get(""), nullptr);
    EXPECT_GT(a->length(), 0.f);
    EXPECT_TRUE(a->synthesised());
}

namespace {
std::atomic<int> g_syntheses{0};
void CountedSynthesis(const void*, int& channels, std::vector<int16_t>& samples) {
    ++g_syntheses;
    channels = 2;
    samples.assign(44101, 7);  // an odd count: the last half frame is dropped
}
}  // namespace

// A named clip costs nothing until it is listened to, and is made once however many ask.
TEST(ClipLibrary, RecipeClipsAreSynthesisedOnceOnFirstUse) {
    g_syntheses = 0;
    AudioClip clip("Lazy", ClipKind::Music, &CountedSynthesis, nullptr);
    EXPECT_EQ(clip.name(), "Lazy");
    EXPECT_TRUE(clip.loopable());
    EXPECT_FALSE(clip.synthesised());
    EXPECT_EQ(g_syntheses.load(), 0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { EXPECT_EQ(clip.frames(), 22050u); });
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(g_syntheses.load(), 1);
    EXPECT_TRUE(clip.synthesised());
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
}

// A few clips measured against what they are meant to be.
TEST(ClipLibrary, ClipsHaveTheCharacterOfTheirMeaning) {
    const auto click = MeasureClip(Clip("AudioClip/按钮点击"));
    const auto bomb = MeasureClip(Clip("AudioClip/explosin_BB"));
    const auto volley = MeasureClip(Clip("AudioClip/attack_Character11"));
    EXPECT_LT(Clip("AudioClip/按钮点击").length(), 0.1f) << "a click is a click";
    EXPECT_GT(Clip("AudioClip/explosin_BB").length(), 0.8f) << "a bomb rolls on";
    EXPECT_GT(bomb.peak, click.peak) << "explosions stand out";
    // Five volley shots start together; each is quieter than a single shot.
    EXPECT_LT(volley.peak, MeasureClip(Clip("AudioClip/attack_Character2")).peak);
    // The limited cues play for their clip's length: they must be short enough for five of
    // them to matter.
    EXPECT_LT(Clip("AudioClip/拳头攻击音效").length(), 0.3f);
    EXPECT_LT(Clip("AudioClip/货币收集音效").length(), 0.5f);
    // The rhapsody covers its 2.5 s spray.
    EXPECT_GE(Clip("AudioClip/狂想曲").length(), 2.5f);
}

// Bass-heavy sounds carry their energy low; bright ones high. Measured with the mean
// absolute step between samples relative to the RMS (a rough brightness).
TEST(ClipLibrary, LowSoundsAreLowAndBrightSoundsBright) {
    auto brightness = [](const AudioClip& c) {
        double step = 0, level = 0;
        for (size_t f = 1; f < c.frames(); ++f) {
            step += std::abs(c.Sample(f) - c.Sample(f - 1));
            level += std::abs(c.Sample(f));
        }
        return step / std::max(1.0, level);
    };
    const double thump = brightness(Clip("AudioClip/卡牌放置音效"));
    const double coin = brightness(Clip("AudioClip/货币收集音效"));
    const double metal = brightness(Clip("AudioClip/金属受击音效1"));
    const double fist = brightness(Clip("AudioClip/拳头攻击音效"));
    EXPECT_LT(thump, coin);
    EXPECT_LT(fist, metal);
}
