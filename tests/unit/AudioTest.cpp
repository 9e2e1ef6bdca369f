/*
 * Checks when sources sound, how loud they are and what the audio layer records. The fixture
 * replaces the audio output with a silent backend that keeps a list of live voices, and Run moves
 * the engine on in sixtieths of a second. The tests compare two views: isPlaying, which speaks
 * only of a source's main clip, and the backend's voices, which include one-shots. TakePlayed and
 * TakeStopped return what was recorded since the last call and start again from nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace fw {
namespace {

using Names = std::vector<std::string>;

AudioClip* Clip(const std::string& name, float seconds) { return Assets::GetOrCreate<AudioClip>(name, seconds); }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        audio::Install();
        Engine::Get().Reset();
        auto backend = std::make_unique<SilentAudioBackend>();
        // The address is taken before the backend is handed over, because the move leaves the
        // local pointer empty.
        silent = backend.get();
        audio::SetBackend(std::move(backend));
        // The lengths are set against the run times: the beep ends within a few frames, the half
        // second can be caught before and after its end, and the hum outlasts the tests that play
        // it.
        half = Clip("test.half", 0.5f);
        beep = Clip("test.beep", 0.1f);
        hum = Clip("test.hum", 10.0f);
    }
    void TearDown() override { Engine::Get().Reset(); }

    static AudioSource* Source(AudioClip* clip, const std::string& name = "speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    static void Run(float seconds) {
        // Rounds to whole frames, so 0.4 s is 24 steps. Truncation would lose a frame whenever the
        // product lands just under a whole number.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) Engine::Get().Step(1.0f / 60);
    }
    Names VoiceClips() const {
        Names out;
        for (auto& v : silent->Voices()) out.push_back(v.clip);
        return out;
    }
    // Returns the first voice with that clip, so it suits tests where a clip sounds once at a
    // time. If there is none, the failure is recorded and -1, which is no volume, comes back.
    float VolumeOf(const std::string& clip) const {
        for (auto& v : silent->Voices())
            if (v.clip == clip) return v.volume;
        ADD_FAILURE() << "no voice plays " << clip;
        return -1.0f;
    }

    SilentAudioBackend* silent = nullptr;
    AudioClip* half = nullptr;
    AudioClip* beep = nullptr;
    AudioClip* hum = nullptr;
};

TEST_F(AudioTest, PlaysForTheClipLengthInUnscaledTime) {
    struct Case {
        bool loop;
        float timeScale;
        bool playingAfterLength;
    };
    // With time scale 0 game time stands still, and the clip has to end all the same. After 0.4 s
    // the half-second clip is still on and after 0.6 s it is over, while the looping one goes on.
    for (Case c : {Case{false, 1.0f, false}, Case{false, 0.0f, false}, Case{true, 1.0f, true}}) {
        SCOPED_TRACE(std::string(c.loop ? "looping" : "once") + ", time scale " + std::to_string(c.timeScale));
        Engine::Get().Reset();
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = Source(half);
        s->loop = c.loop;
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Run(0.4f);
        EXPECT_TRUE(s->isPlaying());
        Run(0.2f);
        EXPECT_EQ(s->isPlaying(), c.playingAfterLength);
        Run(2.0f);
        EXPECT_EQ(s->isPlaying(), c.playingAfterLength);
        EXPECT_EQ(silent->Voices().size(), c.playingAfterLength ? 1u : 0u);
    }
}

TEST_F(AudioTest, PauseHoldsThePlaceAndStopEndsIt) {
    AudioSource* s = Source(half);
    s->Play();
    Run(0.2f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Run(1.0f);  // longer than the clip: a paused voice does not run on
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(silent->Voices().size(), 1u);
    EXPECT_TRUE(silent->Voices()[0].paused);

    // 0.2 s were heard before the pause, so another 0.2 s makes 0.4 of the clip's 0.5 s. The
    // paused second isn't counted.
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Run(0.2f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.2f);  // 0.6 s heard
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    Run(0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(silent->Voices().empty());

    // Turning looping off lets the current pass finish.
    s->loop = true;
    s->Play();
    Run(1.2f);
    // After 1.2 s the loop is 0.2 s into its third pass. The next 0.2 s makes 0.4 s, still inside
    // that pass; the 0.2 s after it crosses the end.
    s->loop = false;
    Run(0.2f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    AudioSource* s = Source(half);
    s->PlayOneShot(beep);
    s->PlayOneShot(hum, 0.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(VoiceClips(), Names({"test.beep", "test.hum"}));

    s->Play();
    s->PlayOneShot(beep);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(VoiceClips(), Names({"test.beep", "test.hum", "test.half", "test.beep"}));

    // Playing again restarts the main clip rather than stacking it.
    Run(0.3f);
    s->Play();
    // Both beeps ended during the 0.3 s. The new main voice stands at the end of the list, and the
    // old one is gone.
    EXPECT_EQ(VoiceClips(), Names({"test.hum", "test.half"}));
    // 0.7 s have passed since the first Play, more than the clip's length, so only a restart from
    // the beginning explains why it still plays.
    Run(0.4f);
    EXPECT_TRUE(s->isPlaying());

    // Stop cuts the one-shots too.
    s->PlayOneShot(beep);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(silent->Voices().empty());

    // A one-shot alone still sounds until it ends, however isPlaying reads.
    s->PlayOneShot(beep);
    Run(0.05f);
    EXPECT_EQ(VoiceClips(), Names({"test.beep"}));
    Run(0.1f);
    EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(AudioTest, RecordsWhatWasPlayedAndStopped) {
    AudioSource* a = Source(half, "a");
    AudioSource* b = Source(beep, "b");
    a->Play();
    b->PlayOneShot(hum);
    a->Play();
    b->Play();
    // Main clips and one-shots share one record in the order of the calls, and a restart is
    // entered again.
    EXPECT_EQ(audio::TakePlayed(), Names({"test.half", "test.hum", "test.half", "test.beep"}));
    EXPECT_TRUE(audio::TakePlayed().empty());

    a->Stop();
    a->Stop();  // counted per call, even with nothing playing
    b->Stop();
    EXPECT_EQ(audio::TakeStopped(), 3);
    EXPECT_EQ(audio::TakeStopped(), 0);

    // Disabling and deactivating silence a source without counting as a stop.
    a->Play();
    b->Play();
    b->PlayOneShot(hum);
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(silent->Voices().empty());
    EXPECT_EQ(audio::TakeStopped(), 0);

    // A disabled source cannot start anything.
    audio::TakePlayed();
    a->Play();
    a->PlayOneShot(beep);
    EXPECT_TRUE(audio::TakePlayed().empty());
    EXPECT_TRUE(silent->Voices().empty());

    // The engine's reset clears the records.
    a->SetEnabled(true);
    a->Play();
    a->Stop();
    Engine::Get().Reset();
    EXPECT_TRUE(audio::TakePlayed().empty());
    EXPECT_EQ(audio::TakeStopped(), 0);
}

TEST_F(AudioTest, VolumeMuteAndListenerReachTheVoices) {
    AudioSource* s = Source(hum);
    s->loop = true;
    s->Play();
    s->PlayOneShot(half, 0.5f);
    struct Case {
        float volume;
        bool mute;
        float listener;
        float main, shot;
    };
    // A main voice gets the source volume times the listener volume, and the one-shot also its own
    // 0.5: in the second row 0.8 * 0.5 = 0.4, and 0.4 * 0.5 = 0.2. Both volumes are limited to [0,
    // 1] before multiplying, so 1.5 with the listener at 1 gives 1 and 0.5, not 0.75.
    const Case cases[] = {
        {0.8f, false, 1.0f, 0.8f, 0.4f},
        {0.8f, false, 0.5f, 0.4f, 0.2f},
        {0.8f, true, 0.5f, 0.0f, 0.0f},
        {1.0f, false, 0.25f, 0.25f, 0.125f},
        {1.0f, false, 3.0f, 1.0f, 0.5f},   // the listener stays within [0, 1]
        {1.5f, false, -1.0f, 0.0f, 0.0f},
        {1.5f, false, 1.0f, 1.0f, 0.5f},   // so does a source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + (c.mute ? " muted" : "") + ", listener " +
                     std::to_string(c.listener));
        s->volume = c.volume;
        s->mute = c.mute;
        AudioListener::SetVolume(c.listener);
        // One frame carries the source's new volume and mute to its voices. The six cases take 0.1
        // s in all, so the half-second one-shot is still there for the last.
        Run(1.0f / 60);
        EXPECT_FLOAT_EQ(VolumeOf("test.hum"), c.main);
        EXPECT_FLOAT_EQ(VolumeOf("test.half"), c.shot);
    }

    // A change of listener volume reaches live voices without waiting for the frame.
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(VolumeOf("test.hum"), 0.5f);
    // New voices start at the current level.
    s->volume = 0.5f;
    s->PlayOneShot(beep, 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf("test.beep"), 0.125f);

    // An engine reset puts the listener back to full volume.
    Engine::Get().Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, PlayOnAwakeWhenFirstEnabled) {
    GameObject* go = GameObject::Create("jukebox");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = half;
    s->loop = true;
    s->playOnAwake = true;
    auto* quiet = go->AddComponent<AudioSource>();  // no clip: nothing to play
    quiet->playOnAwake = true;
    auto* manual = go->AddComponent<AudioSource>();
    manual->clip = beep;
    EXPECT_FALSE(s->isPlaying());

    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio::TakePlayed(), Names({"test.half"}));

    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(silent->Voices().empty());

    // Play on awake happens once, so a second activation starts nothing. The record was emptied
    // above, which makes any new start visible.
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio::TakePlayed().empty());

    // Fields set while a scene is being built are in place when the object wakes.
    Engine::Get().BeginBuild();
    // This object is active from the start, so the open build is what keeps it from waking before
    // its clip is set.
    auto* built = GameObject::Create("built")->AddComponent<AudioSource>();
    built->clip = beep;
    built->playOnAwake = true;
    EXPECT_FALSE(built->isPlaying());
    Engine::Get().EndBuild();
    EXPECT_TRUE(built->isPlaying());
}

TEST_F(AudioTest, ScriptsReachTheSourceByName) {
    AudioSource* s = Source(nullptr);
    const TypeInfo& t = AudioSource::StaticType();
    Component* self = s;

    // The clip is given by name and resolves to the same asset the fixture holds.
    t.FindField("clip")->set(self, Value("test.half"));
    EXPECT_EQ(s->clip, half);
    t.FindField("loop")->set(self, Value(true));
    t.FindOp("Play")->call(self, {});
    EXPECT_TRUE(t.FindField("playing")->get(self).AsBool());
    // With no setter, scripts can read "playing" but can't start or stop a source by writing it.
    EXPECT_FALSE(t.FindField("playing")->set);

    const Value shot[] = {Value("test.beep")};
    ASSERT_EQ(t.FindOp("PlayOneShot")->arity, 1);
    t.FindOp("PlayOneShot")->call(self, shot);
    EXPECT_EQ(audio::TakePlayed(), Names({"test.half", "test.beep"}));

    for (const char* op : {"Pause", "UnPause", "Stop"}) EXPECT_NE(t.FindOp(op), nullptr) << op;
    for (const char* field : {"volume", "mute", "playOnAwake"}) EXPECT_NE(t.FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace fw
