/*
 * Plays AudioSource components on the silent backend, which records every play and tracks each
 * voice, so sound can be checked without a device. The fixture owns two clips and a headless
 * engine; a test makes a source, calls it, steps the engine to let sound time pass and then
 * compares the source's own view with the recorder's. The last tests work without the fixture:
 * they cover the reflected fields of the component and what the Audio facade answers before,
 * during and between engines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class AudioSourceTest : public ::testing::Test {
protected:
    // The vectors hold samples, not frames. The mono cue lasts 0.25 s, while the bed's kSampleRate
    // values are shared by two channels and last 0.5 s.
    AudioSourceTest()
        : shortClip_("short", ClipKind::Cue, 1, std::vector<int16_t>(kSampleRate / 4, 500)),
          bed_("bed", ClipKind::Music, 2, std::vector<int16_t>(kSampleRate, 500)) {}

    SilentAudioBackend& silent() {
        SilentAudioBackend* s = Audio::Silent();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    AudioSource* MakeSource(const AudioClip* clip, bool playOnAwake, bool loop = false) {
        SceneObject* o = CreateObject("speaker");
        // The object is switched off while the fields are filled in. Otherwise the source would go
        // live before it had its clip and its playOnAwake setting.
        o->SetActive(false);
        auto* src = o->AddComponent<AudioSource>();
        src->clip = clip;
        src->playOnAwake = playOnAwake;
        src->loop = loop;
        o->SetActive(true);
        return src;
    }

    // The clips outlive the engine, as the library's do.
    AudioClip shortClip_;
    AudioClip bed_;
    // Declared last, so it is destroyed first, while the clips its voices were playing still
    // exist.
    Engine engine_{EngineConfig{.headless = true}};
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessEngineGetsTheSilentRecorder) {
    ASSERT_NE(engine_.subsystem<AudioSubsystem>(), nullptr);
    EXPECT_TRUE(Audio::Backend().isSilent());
    EXPECT_NE(Audio::Silent(), nullptr);
}

TEST_F(AudioSourceTest, PlayStopAndEndOfClip) {
    AudioSource* src = MakeSource(&shortClip_, false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    engine_.Step(14, kFrame);  // 0.233 s of a 0.25 s clip
    EXPECT_TRUE(src->isPlaying());
    // 16 frames are 0.267 s, just past the clip's end.
    engine_.Step(2, kFrame);
    EXPECT_FALSE(src->isPlaying()) << "a one-off main clip ends by itself";
    // This counts plays started, not voices still sounding, so the one that was stopped is
    // included.
    EXPECT_EQ(silent().CountOf(&shortClip_), 2u);
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfStacking) {
    // A looping clip cannot end by itself, so a single voice afterwards means the second Play
    // stopped the first.
    AudioSource* src = MakeSource(&bed_, false, true);
    src->Play();
    src->Play();
    EXPECT_EQ(silent().activeVoices(), 1u);
    EXPECT_TRUE(silent().LastRecord()->loop);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationLikeAMusicObject) {
    AudioSource* music = MakeSource(&bed_, true, true);
    EXPECT_TRUE(music->isPlaying()) << "starts when it becomes live";
    engine_.Step(180, kFrame);  // 3 s of a 1 s loop
    EXPECT_TRUE(music->isPlaying()) << "loops on";
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(silent().activeVoices(), 0u);
    music->gameObject().SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "starts again from the top";
    // Each activation starts a new voice; the old one is not resumed.
    EXPECT_EQ(silent().CountOf(&bed_), 2u);
    // Switching off the component alone silences it too, with the object still active.
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtSourceVolumeTimesScale) {
    AudioSource* fx = MakeSource(nullptr, false);
    fx->SetVolume(0.5f);
    fx->PlayOneShot(&shortClip_);
    fx->PlayOneShot(&shortClip_, 0.5f);
    fx->PlayOneShot(&bed_, 3.0f);
    fx->PlayOneShot(nullptr);  // an empty slot plays nothing and says nothing
    // Four calls but three records: the null clip never reached the backend. The volumes are 0.5 x
    // 1, 0.5 x 0.5 and 0.5 x 3, with no upper clamp at this level.
    const auto r = silent().Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(r[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(r[2].volume, 1.5f) << "above 1 goes on to the mixer";
    EXPECT_FALSE(r[2].loop);
    EXPECT_EQ(fx->oneShotsPlaying(), 3);
    EXPECT_FALSE(fx->isPlaying()) << "one-shots are not the main clip";
    // 20 frames are 0.333 s: longer than the 0.25 s cues, shorter than the 0.5 s bed.
    engine_.Step(20, kFrame);
    EXPECT_EQ(fx->oneShotsPlaying(), 1) << "the short ones are over";
}

TEST_F(AudioSourceTest, VolumeChangesReachWhatIsSounding) {
    AudioSource* src = MakeSource(&bed_, false, true);
    src->Play();
    src->PlayOneShot(&shortClip_, 0.5f);
    // Records are in play order: the main clip first, then the one-shot.
    const VoiceId music = silent().Records()[0].voice;
    const VoiceId shot = silent().Records()[1].voice;
    // A one-shot keeps its own scale after it has started, so it moves to 1.4 x 0.5 = 0.7 while
    // the main clip takes the full 1.4.
    src->SetVolume(1.4f);
    EXPECT_FLOAT_EQ(src->volume, 1.4f);
    EXPECT_FLOAT_EQ(silent().VolumeOf(music), 1.4f);
    EXPECT_FLOAT_EQ(silent().VolumeOf(shot), 0.7f);
    // NaN is stored as 0, so it cannot spread into later products of volume and scale.
    src->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(src->volume, 0.0f);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeNotGameTime) {
    AudioSource* src = MakeSource(&shortClip_, false);
    src->Play();
    Time::SetTimeScale(0);
    // 30 frames are 0.5 s of real time, twice the clip's length, although game time stands still.
    engine_.Step(30, kFrame);
    EXPECT_FALSE(src->isPlaying()) << "a paused game does not hold the sound";
    Time::SetTimeScale(1);
    // The play was recorded before the first frame, hence time 0.
    EXPECT_DOUBLE_EQ(silent().Records()[0].time, 0.0);
}

TEST_F(AudioSourceTest, PauseHoldsMainClipAndOneShots) {
    AudioSource* src = MakeSource(&shortClip_, false);
    src->Play();
    src->PlayOneShot(&shortClip_);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // One second is four times the clip's length, so both voices would be over if the pause did
    // not hold their position.
    engine_.Step(60, kFrame);
    EXPECT_TRUE(src->isPaused());
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_EQ(src->oneShotsPlaying(), 0) << "Stop ends the one-shots too";
    EXPECT_FALSE(src->isPaused());
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlay) {
    AudioSource* src = MakeSource(&shortClip_, false);
    src->gameObject().SetActive(false);
    // Cleared so that the line found below can only come from the two refused calls.
    Log::ClearRecent();
    src->Play();
    src->PlayOneShot(&shortClip_);
    EXPECT_EQ(silent().totalPlays(), 0u);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Log::Contains("disabled source"));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    AudioSource* src = MakeSource(&bed_, true, true);
    src->PlayOneShot(&shortClip_);
    // One voice from playOnAwake and one from the one-shot.
    EXPECT_EQ(silent().activeVoices(), 2u);
    Destroy(&src->gameObject());
    // Destroy is only a request here; the check waits for a frame to carry it out.
    engine_.Frame(kFrame);
    EXPECT_EQ(silent().activeVoices(), 0u);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSound) {
    AudioSource* src = MakeSource(&bed_, false, true);
    src->SetVolume(0.3f);
    src->Play();
    // Copied while the source is sounding. playOnAwake is off, so the copy has no reason of its
    // own to start playing.
    SceneObject* copy = Instantiate(src->gameObject());
    auto* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->clip, &bed_);
    EXPECT_FLOAT_EQ(twin->volume, 0.3f);
    EXPECT_TRUE(twin->loop);
    EXPECT_FALSE(twin->isPlaying());
    // If the copy had taken over the voice id, this Stop would cut off the original's sound.
    twin->Stop();
    EXPECT_TRUE(src->isPlaying()) << "stopping the copy leaves the original alone";
}

TEST_F(AudioSourceTest, ManyOneShotsStayTrackedForStop) {
    AudioSource* src = MakeSource(nullptr, false);
    for (int i = 0; i < 40; ++i)
        src->PlayOneShot(&shortClip_);
    // No frame has run, so none of the 40 has ended by itself; 16 is the most a source keeps track
    // of.
    EXPECT_EQ(src->oneShotsPlaying(), 16) << "the newest ones are tracked";
    src->Stop();
    EXPECT_EQ(src->oneShotsPlaying(), 0);
}

TEST(AudioFields, ClipFieldsReadPathsNamesAndNull) {
    const TypeInfo& t = AudioSource::StaticType();
    const FieldInfo* f = t.FindField("clip");
    ASSERT_NE(f, nullptr);
    // Reading a field needs neither an engine nor an object around the component.
    AudioSource src;
    ReadContext ctx;
    EXPECT_TRUE(f->read(src, Value("AudioClip/按钮点击"), ctx));
    EXPECT_EQ(src.clip, AudioClips::Get("AudioClip/按钮点击"));
    EXPECT_TRUE(f->read(src, Value("BGM_Boss"), ctx));
    EXPECT_EQ(src.clip, AudioClips::Find("BGM_Boss"));
    // Null is a valid value that clears the clip, so the read succeeds. An unknown path also
    // leaves no clip but reports failure.
    EXPECT_TRUE(f->read(src, Value(nullptr), ctx));
    EXPECT_EQ(src.clip, nullptr);
    EXPECT_FALSE(f->read(src, Value("AudioClip/Missing"), ctx));
    EXPECT_EQ(src.clip, nullptr);
    EXPECT_FALSE(f->read(src, Value(3), ctx));
    EXPECT_NE(t.FindField("volume"), nullptr);
    EXPECT_NE(t.FindField("loop"), nullptr);
    EXPECT_NE(t.FindField("playOnAwake"), nullptr);
    EXPECT_NE(t.FindMethod("Play"), nullptr);
}

TEST(AudioFacade, WithoutAnEngineAStandInRecorderAnswers) {
    Audio::Uninstall();
    EXPECT_TRUE(Audio::Backend().isSilent());
    AudioClip clip("c", ClipKind::Cue, 1, std::vector<int16_t>(100, 0));
    VoiceId v = Audio::Backend().Play(clip, 1, false);
    EXPECT_TRUE(v);
    Audio::Backend().StopAll();
}

TEST(AudioFacade, EnginesInTurnEachGetAFreshBackend) {
    // Used only inside the block, since the engine it came from is gone afterwards.
    AudioBackend* first = nullptr;
    {
        Engine e{EngineConfig{.headless = true}};
        first = &Audio::Backend();
        AudioClip clip("c", ClipKind::Cue, 1, std::vector<int16_t>(100, 0));
        first->Play(clip, 1, false);
        EXPECT_EQ(Audio::Silent()->totalPlays(), 1u);
    }
    // Created after the first engine's scope has closed, so the two never overlap and a count of 0
    // shows a new recorder.
    Engine e{EngineConfig{.headless = true}};
    EXPECT_EQ(Audio::Silent()->totalPlays(), 0u) << "no record carried over between engines";
}
