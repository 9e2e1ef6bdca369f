// The progress store tells the player, over every scene, when progress cannot be saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Notices.h"
#include "progress/DatabaseManager.h"

namespace {

namespace fs = std::filesystem;

// Each test runs against a fresh temporary directory holding a save that can be read but not
// written. A test opens a save through PlayerPrefs, starts a DatabaseManager in the engine, steps
// frames and compares the whole list of current notices, so a repeated notice fails as surely as a
// missing one.
class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        // mkdtemp replaces the X's in place, so the path is copied to dir only after the call.
        std::string pattern = (fs::temp_directory_path() / "fw-notice-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir = pattern;
        fw::Engine::Get().Reset();
        fw::ui::Notices::Clear();
        // A save with coins in it, whose WAL cannot be made: it can be read but not written.
        {
            fw::PrefStore save(dir / "prefs.sqlite");
            save.SetInt("Coins", 500);
        }
        // A directory occupying the WAL's name stops SQLite creating that file. It is made after
        // the scope above has ended the writing store, which needs that name itself.
        fs::create_directory(dir / "prefs.sqlite-wal");
    }
    void TearDown() override {
        fw::Engine::Get().Reset();
        fw::ui::Notices::Clear();
        // Closed before the directory holding its files is removed.
        fw::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
        fw::log::Clear();
    }

    DatabaseManager* StartStore() {
        auto* store = fw::GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
        Frames(1);
        return store;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(1.0f / 60.0f);
    }

    fs::path dir;
};

const std::vector<std::string> kNotSaving = {"Progress will not be saved: the save file cannot be written"};

TEST_F(SaveNoticeTest, ASaveThatCannotBeWrittenKeepsItsCoinsAndThePlayerIsTold) {
    fw::PlayerPrefs::Open(dir / "prefs.sqlite");
    DatabaseManager* store = StartStore();
    EXPECT_EQ(store->GetCoins(), 500);
    EXPECT_EQ(fw::ui::Notices::Current(), kNotSaving);

    store->AddCoins(100);  // the session plays on
    // 600 frames of 1/60 s are ten seconds of play, ample time for a repeated notice to show up.
    Frames(600);
    EXPECT_EQ(store->GetCoins(), 600);
    EXPECT_EQ(fw::PlayerPrefs::GetInt("Coins"), 600);
    EXPECT_EQ(fw::ui::Notices::Current(), kNotSaving) << "told once, and it stays";
}

TEST_F(SaveNoticeTest, AStoreThatStopsSavingMidSessionIsToldOnce) {
    fw::PlayerPrefs::Open(dir / "sound.sqlite");
    StartStore();
    Frames(10);
    EXPECT_TRUE(fw::ui::Notices::Current().empty()) << "nothing to tell while progress is saved";

    // Swaps the save under the running DatabaseManager, which must notice within ten frames
    // without being restarted.
    fw::PlayerPrefs::Open(dir / "prefs.sqlite");
    Frames(10);
    EXPECT_EQ(fw::ui::Notices::Current(), kNotSaving);
}

TEST_F(SaveNoticeTest, ACopyOfTheStoreTellsNothing) {
    fw::PlayerPrefs::Open(dir / "prefs.sqlite");
    StartStore();
    // Drops the first store's notice, so whatever appears later was raised after the copy started.
    fw::ui::Notices::Clear();
    StartStore();  // the copy a second menu load brings
    Frames(2);
    EXPECT_TRUE(fw::ui::Notices::Current().empty());
}

}  // namespace
