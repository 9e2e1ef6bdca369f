#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fw {
namespace {

using audio::SoundBank;

float Seconds(const std::vector<float>& s) { return float(s.size()) / SoundBank::kSampleRate; }

float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Upward zero crossings per second: a rough pitch for a plain tone.
float Crossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n / Seconds(s);
}

TEST(SoundBankTest, EverySoundIsThereAudibleInRangeAndEndsAtRest) {
    const std::vector<std::string> wanted = {"buttonClickClip", "coinPopClip", "coinPickClip", "levelCompleteClip",
                                             "coinsCounting",   "bipClip",     "beepClip",     "nitroSound",
                                             "waterSplashSound", "checkPointClip", "crashSound", "three", "two", "one", "go",
                                             "bgMusic"};
    const auto& names = SoundBank::Names();
    EXPECT_EQ(names.size(), wanted.size());
    for (auto& name : wanted) {
        SCOPED_TRACE(name);
        ASSERT_NE(std::find(names.begin(), names.end(), name), names.end());
        const std::vector<float> s = SoundBank::Make(name);
        ASSERT_FALSE(s.empty());
        const bool music = name == "bgMusic";
        if (music) {
            EXPECT_GE(Seconds(s), 8.0f);
            EXPECT_LE(Seconds(s), 30.0f);
        } else {
            EXPECT_GE(Seconds(s), 0.05f);
            EXPECT_LE(Seconds(s), 3.0f);
        }
        float peak = 0.0f;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.3f) << "too quiet to hear over the music";
        EXPECT_GE(Rms(s), 0.02f);
        if (!music) {
            // Starts from silence and fades out: no click at either end of a one-shot.
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
            EXPECT_LT(Rms(s, s.size() - 44), 0.02f);
        }
    }
    EXPECT_TRUE(SoundBank::Make("noSuchSound").empty());
}

TEST(SoundBankTest, CountdownGoesHigherAndLongerOnGo) {
    const auto three = SoundBank::Make("three"), go = SoundBank::Make("go");
    EXPECT_GT(Seconds(go), Seconds(three) + 0.1f);
    EXPECT_GT(Crossings(go), 1.5f * Crossings(three));
    EXPECT_EQ(SoundBank::Make("two"), three);
}

TEST(SoundBankTest, MusicLoopJoinsWithoutAClick) {
    const std::vector<float> s = SoundBank::Make("bgMusic");
    const size_t n = s.size();
    ASSERT_GT(n, 1000u);
    // The steps and bends of the wave over its last 64 samples, where no note starts...
    float step = 0.0f, bend = 0.0f;
    for (size_t i = n - 64; i < n; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
        bend = std::max(bend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    // ...go on across the loop point into the first sample: the tails that ring past the end
    // are heard at the start, and every note starting there rises from zero.
    EXPECT_LE(std::abs(s[0] - s[n - 1]), 2.0f * step + 1e-4f);
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), 2.0f * bend + 1e-4f);
    // Something plays across the loop point: a seam over silence would prove nothing.
    EXPECT_GT(Rms(s, n - 2205) + Rms(s, 0, 2205), 0.01f);
}

TEST(SoundBankTest, SameSoundsEveryRun) {
    for (auto& name : SoundBank::Names()) EXPECT_EQ(SoundBank::Make(name), SoundBank::Make(name)) << name;
    // Different seeds and notes: no two effects are the same sound, except the countdown pair.
    EXPECT_NE(SoundBank::Make("coinPopClip"), SoundBank::Make("coinPickClip"));
    EXPECT_NE(SoundBank::Make("bipClip"), SoundBank::Make("beepClip"));
}

// Made ahead on the worker, each sound is the one its recipe makes, handed over once; asking
// again (or asking while the worker is still on it) still gives the same sound.
TEST(SoundBankTest, SoundsMadeAheadAreTheSameSounds) {
    std::vector<std::vector<float>> fresh;
    for (auto& name : SoundBank::Names()) fresh.push_back(SoundBank::Make(name));
    SoundBank::MakeAhead();
    const auto& names = SoundBank::Names();
    // The last first: the worker starts at the top, so this one is likely still waiting or being made.
    for (size_t i = names.size(); i-- > 0;) EXPECT_EQ(SoundBank::Make(names[i]), fresh[i]) << names[i];
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(SoundBank::Make(names[i]), fresh[i]) << names[i] << ", again";
    SoundBank::MakeAhead();  // once only: a second call changes nothing
    EXPECT_EQ(SoundBank::Make(names[0]), fresh[0]);
}

TEST(SoundBankTest, FillsSilentClipsOfTheSameNames) {
    AudioClip* clip = Assets::GetOrCreate<AudioClip>("coinPickClip", 9.0f);
    AudioClip* filled = SoundBank::Clip("coinPickClip");
    EXPECT_EQ(filled, clip);
    EXPECT_EQ(clip->samples(), SoundBank::Make("coinPickClip"));
    EXPECT_EQ(clip->sampleRate(), SoundBank::kSampleRate);
    EXPECT_FLOAT_EQ(clip->length(), Seconds(clip->samples()));
    SoundBank::Fill();
    for (auto& name : SoundBank::Names()) {
        AudioClip* c = Assets::Find<AudioClip>(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->samples().empty()) << name;
    }
}

TEST(SoundBankTest, ARecipeRegisteredTwiceIsReplacedNotListedAgain) {
    const size_t before = SoundBank::Names().size();
    SoundBank::Register("test.tone", [] { return std::vector<float>(100, 0.5f); });
    SoundBank::Register("test.tone", [] { return std::vector<float>(10, -0.5f); });
    EXPECT_EQ(SoundBank::Names().size(), before + 1);
    EXPECT_EQ(std::count(SoundBank::Names().begin(), SoundBank::Names().end(), "test.tone"), 1);
    EXPECT_EQ(SoundBank::Make("test.tone"), std::vector<float>(10, -0.5f));
    AudioClip* clip = SoundBank::Clip("test.tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 10.0f / SoundBank::kSampleRate);
}

// A bank clip is made when first heard or asked for, once, and a loop's voice does not need it
// made until it stops looping.
TEST(SoundBankTest, ClipsAreMadeOnFirstUseOnly) {
    int made = 0;
    SoundBank::Register("test.lazy", [&made] {
        ++made;
        return std::vector<float>(4410, 0.5f);  // 0.1 s
    });
    AudioClip* clip = SoundBank::Clip("test.lazy");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(SoundBank::Clip("test.lazy"), clip);
    EXPECT_EQ(made, 0);

    SilentAudioBackend silent;
    const VoiceId loop = silent.Start(*clip, 1.0f, true);
    EXPECT_EQ(made, 0);
    silent.SetLoop(loop, false);  // the rest of the pass needs the length
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->samples(), std::vector<float>(4410, 0.5f));
    EXPECT_EQ(made, 1);

    // A new recipe for a clip already made leaves the clip alone, as before.
    SoundBank::Register("test.lazy", [] { return std::vector<float>(10, 0.0f); });
    EXPECT_EQ(SoundBank::Clip("test.lazy")->samples().size(), 4410u);
}

// ---------------------------------------------------------------------------------------------
// The device back end, on the driver that plays into nothing in real time.

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        device = SdlAudioBackend::Open(&why);
        ASSERT_NE(device, nullptr) << why;
        blip = std::make_unique<AudioClip>("test.blip", 0.0f);
        blip->SetSamples(std::vector<float>(2205, 0.25f), 44100);  // 50 ms
        hum = std::make_unique<AudioClip>("test.hum", 20.0f);  // no samples: 20 s of silence
    }
    void TearDown() override { device.reset(); }

    // Waits (up to two seconds of real time) for `done`.
    template <typename F>
    static bool Within2s(F done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    std::unique_ptr<SdlAudioBackend> device;
    std::unique_ptr<AudioClip> blip, hum;
};

TEST_F(SdlBackendTest, VoicesStartPlayStopAndFinish) {
    std::string why;
    EXPECT_EQ(SdlAudioBackend::Open(&why), nullptr) << "one device at a time";

    const VoiceId a = device->Start(*hum, 0.5f, false);
    ASSERT_NE(a, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(a));
    device->SetPaused(a, true);
    EXPECT_TRUE(device->IsPlaying(a)) << "a paused voice still counts";
    device->SetPaused(a, false);
    device->SetVolume(a, 0.2f);
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));

    const VoiceId once = device->Start(*blip, 1.0f, false);
    const VoiceId looped = device->Start(*blip, 1.0f, true);
    ASSERT_NE(once, kNoVoice);
    ASSERT_NE(looped, kNoVoice);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(Within2s([&] { return !device->IsPlaying(once); })) << "a one-shot ends by itself";
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(device->IsPlaying(looped)) << "many passes of a 50 ms clip later";
    // Turning the loop off lets the current pass finish.
    device->SetLoop(looped, false);
    EXPECT_TRUE(Within2s([&] { return !device->IsPlaying(looped); }));
    EXPECT_FALSE(device->IsPlaying(kNoVoice));
}

TEST_F(SdlBackendTest, StaleIdsReadAsStoppedOnceTheirChannelIsReused) {
    const VoiceId old = device->Start(*hum, 1.0f, false);
    ASSERT_NE(old, kNoVoice);
    device->Stop(old);
    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i) voices.push_back(device->Start(*hum, 1.0f, true));
    for (VoiceId v : voices) {
        ASSERT_NE(v, kNoVoice);
        EXPECT_NE(v, old);
    }
    EXPECT_EQ(device->Start(*blip, 1.0f, false), kNoVoice) << "every channel is busy";
    // One of them took the old voice's channel: the old id must not reach it.
    EXPECT_FALSE(device->IsPlaying(old));
    device->Stop(old);
    device->SetPaused(old, true);
    device->SetLoop(old, false);
    for (VoiceId v : voices) EXPECT_TRUE(device->IsPlaying(v));

    device->StopAll();
    for (VoiceId v : voices) EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_NE(device->Start(*blip, 1.0f, false), kNoVoice) << "channels free again";
}

TEST_F(SdlBackendTest, NewSamplesReplaceTheConvertedCopy) {
    const VoiceId v = device->Start(*blip, 1.0f, true);
    ASSERT_NE(v, kNoVoice);
    blip->SetSamples(std::vector<float>(441, -0.5f), 44100);
    // The old copy is let go of before anything reads it again, and the new one plays.
    const VoiceId w = device->Start(*blip, 1.0f, false);
    ASSERT_NE(w, kNoVoice);
    EXPECT_FALSE(device->IsPlaying(v));
    EXPECT_TRUE(Within2s([&] { return !device->IsPlaying(w); }));
}

TEST(SdlDeviceInstall, WithoutADeviceTheGameGoesOnSilentAfterOneWarning) {
    log::SetEcho(false);
    log::Clear();
    auto warnings = [] {
        int n = 0;
        for (auto& line : log::Lines()) n += line.level == LogLevel::Warning;
        return n;
    };
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio::InstallDevice());
    EXPECT_FALSE(audio::InstallDevice());
    EXPECT_EQ(warnings(), 1);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio::Backend()), nullptr);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(audio::InstallDevice());
    EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&audio::Backend()), nullptr);
    EXPECT_TRUE(audio::InstallDevice()) << "installing again keeps the open device";
    audio::SetBackend(nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio::Backend()), nullptr);
    log::SetEcho(true);
}

// The device opened on its own thread: the game stays on the silent back end until it is taken
// over, and the music then goes on through the device while a one-shot under way is let go.
TEST(SdlDeviceInBackground, TheMusicGoesOnThroughTheDeviceOnceItIsOpen) {
    log::SetEcho(false);
    audio::Install();
    Engine::Get().Reset();
    audio::SetBackend(nullptr);
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = Assets::GetOrCreate<AudioClip>("test.background.music", 20.0f);
    music->loop = true;
    music->Play();
    auto* effect = GameObject::Create("effect")->AddComponent<AudioSource>();
    effect->clip = Assets::GetOrCreate<AudioClip>("test.background.effect", 20.0f);
    effect->Play();
    ASSERT_TRUE(music->isPlaying());

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio::OpenDeviceInBackground();
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio::Backend()), nullptr) << "nothing changes until it is taken over";
    bool adopted = false;
    for (int i = 0; i < 200 && !adopted; ++i) {
        adopted = audio::AdoptDevice();
        if (!adopted) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(adopted);
    EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&audio::Backend()), nullptr);
    EXPECT_TRUE(music->isPlaying()) << "the looping music starts again on the device";
    EXPECT_FALSE(effect->isPlaying()) << "a one-shot clip under way is not started over";
    EXPECT_TRUE(audio::AdoptDevice()) << "nothing left to wait for";

    Engine::Get().Reset();
    audio::SetBackend(nullptr);
    log::SetEcho(true);
}

}  // namespace
}  // namespace fw
