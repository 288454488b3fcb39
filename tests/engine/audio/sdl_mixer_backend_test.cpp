/*
 * Checks the way from a clip to SDL: the WAV image built in memory, read back by SDL's own loader,
 * and the mixer backend that plays clips on a fixed set of channels. An environment variable, set
 * for the length of one test, selects the SDL driver, so both a working device and a missing one
 * can be tried without sound hardware.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/wav_image.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. had_
        // tells a variable that was unset from one that was empty.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive this object; a string literal does.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Values climb by 37 from -10000 and wrap before 10000: sample 540 is 9980, sample 541 is -9983.
// Swapped bytes or shifted samples would therefore show up in a comparison.
std::vector<int16_t> Ramp(size_t n) {
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<int16_t>((static_cast<int>(i) * 37) % 20000 - 10000);
    return s;
}

}  // namespace

TEST(WavImage, RoundTripsThroughSdlsOwnReader) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        AudioClip clip("ramp", ClipKind::Cue, channels, Ramp(2000));
        const std::vector<uint8_t> wav = BuildWavImage(clip);
        // A 44-byte header plus 2000 samples of 2 bytes. Ramp counts samples, not frames, so the
        // size is the same for mono and stereo.
        ASSERT_EQ(wav.size(), 44u + 4000u);
        SDL_AudioSpec wavFormat;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // The 1 tells SDL to close the reader itself, whether or not loading succeeds.
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &wavFormat, &buf,
                                 &len),
                  nullptr)
            << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, kSampleRate);
        EXPECT_EQ(wavFormat.channels, channels);
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        ASSERT_EQ(len, 4000u);
        const int16_t* s = reinterpret_cast<const int16_t*>(buf);
        EXPECT_TRUE(std::equal(clip.samples().begin(), clip.samples().end(), s));
        SDL_FreeWAV(buf);
    }
}

// With SDL's dummy driver (as the tests run) the mixer opens without a sound card.
TEST(SdlMixerBackend, PlaysStopsPausesAndKeepsLoopsOnTheirChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerBackend::Options o;
    // Two of the six channels are kept for loops, which leaves four for one-shots.
    o.channels = 6;
    o.loopChannels = 2;
    auto b = SdlMixerBackend::Open(o);
    if (!b) GTEST_SKIP() << "no dummy audio driver here";
    EXPECT_FALSE(b->isSilent());
    EXPECT_EQ(b->channelCount(), 6);
    // 2 s of stereo and 4 s of mono, long enough that no voice should end by itself during the
    // test.
    AudioClip bed("bed", ClipKind::Music, 2, Ramp(kSampleRate * 4));
    AudioClip shot("shot", ClipKind::Cue, 1, Ramp(kSampleRate * 4));

    VoiceId music = b->Play(bed, 1.4f, true);  // clamped only inside the mixer
    ASSERT_TRUE(music);
    EXPECT_EQ(b->State(music), VoiceState::Playing);
    // Six one-shots on four one-shot channels: the oldest are cut, the loop never.
    std::vector<VoiceId> shots;
    for (int i = 0; i < 6; ++i)
        shots.push_back(b->Play(shot, 0.5f, false));
    for (VoiceId v : shots)
        EXPECT_TRUE(v);
    EXPECT_EQ(b->State(music), VoiceState::Playing);
    EXPECT_EQ(b->State(shots[5]), VoiceState::Playing);
    int stopped = 0;
    for (VoiceId v : shots)
        stopped += b->State(v) == VoiceState::Stopped;
    EXPECT_EQ(stopped, 2);

    b->Pause(music);
    EXPECT_EQ(b->State(music), VoiceState::Paused);
    b->Resume(music);
    EXPECT_EQ(b->State(music), VoiceState::Playing);
    b->SetVolume(music, -3.0f);  // below 0 is silence, not an error
    b->Stop(music);
    EXPECT_EQ(b->State(music), VoiceState::Stopped);
    b->Stop(music);  // twice is harmless
    b->StopAll();
    EXPECT_EQ(b->State(shots[5]), VoiceState::Stopped);
    // An id that was never handed out reads as stopped.
    EXPECT_EQ(b->State(VoiceId{12345}), VoiceState::Stopped);
}

TEST(SdlMixerBackend, AMissingDeviceFallsBackToSilenceWithALogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Log::ClearRecent();
    // Open may return null, but CreateBackend still returns a backend, here a silent one.
    auto b = Audio::CreateBackend(true);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isSilent());
    EXPECT_TRUE(Log::Contains("running silent"));
}
