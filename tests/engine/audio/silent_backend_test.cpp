/*
 * Checks a backend that logs play requests and times its voices without a sound card. Each test
 * builds its own backend and clips, starts voices with Play, moves time on by hand with Update,
 * then reads voice states or records back. Records are compared by clip address, so the clips have
 * to stay in place while the records are read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"

using namespace engine;

namespace {

// A clip of exactly `seconds`, for timing checks.
AudioClip MakeClip(const char* name, float seconds) {
    // The cast drops any part sample, and with one channel the sample count is the frame count:
    // 0.25 s gives a quarter of kSampleRate.
    return AudioClip(name, ClipKind::Cue, 1,
                     std::vector<int16_t>(static_cast<size_t>(seconds * kSampleRate), 1000));
}

}  // namespace

TEST(SilentBackend, RecordsEveryRequestWithItsVolumeUnclamped) {
    SilentAudioBackend b;
    AudioClip hit = MakeClip("hit", 0.1f), coin = MakeClip("coin", 0.2f);
    b.Play(hit, 0.5f, false);
    b.Play(coin, 1.4f, false);
    b.Play(hit, 0.0f, false);
    const auto r = b.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].clip, &hit);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_EQ(r[1].clip, &coin);
    EXPECT_FLOAT_EQ(r[1].volume, 1.4f) << "above 1 is passed on as asked";
    EXPECT_FALSE(r[1].loop);
    EXPECT_EQ(b.CountOf(&hit), 2u);
    EXPECT_EQ(b.LastRecord()->clip, &hit);
    EXPECT_EQ(b.totalPlays(), 3u);
    b.ClearRecords();
    EXPECT_TRUE(b.Records().empty());
    EXPECT_EQ(b.LastRecord(), nullptr);
}

TEST(SilentBackend, AOneShotEndsAfterItsLengthOfRealTime) {
    SilentAudioBackend b;
    AudioClip clip = MakeClip("c", 0.25f);
    VoiceId v = b.Play(clip, 1, false);
    ASSERT_TRUE(v);
    for (int i = 0; i < 14; ++i)
        b.Update(1.0f / 60);  // 0.233 s
    EXPECT_EQ(b.State(v), VoiceState::Playing);
    b.Update(1.0f / 60);  // 0.25 s
    // The step before lands on 0.25 s give or take float rounding, so one more takes the voice
    // clearly past its end.
    b.Update(1.0f / 60);
    EXPECT_EQ(b.State(v), VoiceState::Stopped);
    EXPECT_EQ(b.activeVoices(), 0u);
}

TEST(SilentBackend, LoopsPlayOnAndPausedVoicesHoldTheirPlace) {
    SilentAudioBackend b;
    AudioClip bed = MakeClip("bed", 0.5f), shot = MakeClip("shot", 0.5f);
    VoiceId loop = b.Play(bed, 0.7f, true);
    VoiceId one = b.Play(shot, 1, false);
    b.Pause(one);
    // Two seconds is four times the length of either clip, so the loop has to start over and the
    // one-shot would have ended if paused time counted.
    for (int i = 0; i < 120; ++i)
        b.Update(1.0f / 60);
    EXPECT_EQ(b.State(loop), VoiceState::Playing);
    EXPECT_EQ(b.State(one), VoiceState::Paused) << "paused time does not count";
    b.Resume(one);
    b.Update(0.4f);
    EXPECT_EQ(b.State(one), VoiceState::Playing);
    // 0.4 s and 0.2 s make 0.6 s of unpaused time, past the clip's 0.5 s.
    b.Update(0.2f);
    EXPECT_EQ(b.State(one), VoiceState::Stopped);
    b.SetVolume(loop, 2.5f);
    EXPECT_FLOAT_EQ(b.VolumeOf(loop), 2.5f);
    b.Stop(loop);
    EXPECT_EQ(b.State(loop), VoiceState::Stopped);
    b.Update(-1);  // bad time steps are ignored
    b.Update(std::numeric_limits<float>::quiet_NaN());
}

TEST(SilentBackend, KeepsOnlyTheNewestRecordsAndCapsItsVoices) {
    SilentAudioBackend b(/*recordCapacity=*/4, /*maxVoices=*/3);
    AudioClip bed = MakeClip("bed", 1), shot = MakeClip("shot", 1);
    VoiceId loop = b.Play(bed, 1, true);
    VoiceId first = b.Play(shot, 0.1f, false);
    VoiceId second = b.Play(shot, 0.2f, false);
    VoiceId third = b.Play(shot, 0.3f, false);  // full: the oldest one-shot makes room
    EXPECT_EQ(b.State(loop), VoiceState::Playing) << "loops are never cut for one-shots";
    EXPECT_EQ(b.State(first), VoiceState::Stopped);
    EXPECT_EQ(b.State(second), VoiceState::Playing);
    EXPECT_EQ(b.State(third), VoiceState::Playing);
    b.Play(shot, 0.4f, false);
    b.Play(shot, 0.5f, false);
    const auto r = b.Records();
    // Six plays went in and four records fit, so volumes 0.2 to 0.5 remain; those of the loop and
    // the first shot have dropped out.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FLOAT_EQ(r.front().volume, 0.2f);
    EXPECT_FLOAT_EQ(r.back().volume, 0.5f);
    EXPECT_EQ(b.totalPlays(), 6u);
    EXPECT_EQ(b.activeVoices(), 3u);
}

TEST(SilentBackend, WhenOnlyLoopsFillItANewSoundIsRecordedButDoesNotStart) {
    SilentAudioBackend b(16, 2);
    AudioClip bed = MakeClip("bed", 1);
    b.Play(bed, 1, true);
    b.Play(bed, 1, true);
    // Loops hold both voices, so Play gives back an empty id, yet the request still counts in
    // totalPlays.
    EXPECT_FALSE(b.Play(bed, 1, false));
    EXPECT_EQ(b.totalPlays(), 3u);
}

TEST(SilentBackend, VoicesOfAnotherBackendReadAsStopped) {
    SilentAudioBackend a, b;
    AudioClip clip = MakeClip("c", 1);
    VoiceId va = a.Play(clip, 1, false);
    VoiceId vb = b.Play(clip, 1, false);
    // Each is its backend's first voice, so ids counted per backend would be equal here and
    // stopping va would end vb.
    EXPECT_NE(va, vb);
    b.Stop(va);  // not b's voice: nothing happens to b's own
    EXPECT_EQ(b.State(vb), VoiceState::Playing);
    EXPECT_EQ(b.State(va), VoiceState::Stopped);
    EXPECT_EQ(a.State(VoiceId{}), VoiceState::Stopped);
}
