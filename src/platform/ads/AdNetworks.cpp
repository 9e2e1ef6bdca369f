#include "platform/ads/AdNetworks.h"

#include "platform/ads/HouseAdNetwork.h"

namespace fw::ads {
namespace {

struct AbsentNetwork1 final : AdNetwork1 {
    bool IsLoaded(AdKind) override { return false; }
    void Load(AdKind) override {}
    void Show(AdKind) override {}
};

struct AbsentNetwork2 final : AdNetwork2 {
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string&, std::function<void(ShowResult)> onResult) override {
        if (onResult) onResult(ShowResult::Failed);
    }
};

struct AbsentNetwork3 final : AdNetwork3 {
    bool HasPreloaded(AdKind) override { return false; }
    bool IsReady(AdKind) override { return false; }
    void Preload(AdKind) override {}
    void Show(AdKind) override {}
};

struct Installed {
    std::unique_ptr<AdNetwork1> one;
    std::unique_ptr<AdNetwork2> two;
    std::unique_ptr<AdNetwork3> three;
};

Installed& Current() {
    static Installed installed{std::make_unique<AbsentNetwork1>(), std::make_unique<HouseAdNetwork>(),
                               std::make_unique<AbsentNetwork3>()};
    return installed;
}

constexpr const char* kKindNames[] = {"banner", "interstitial", "rewarded", "rewarded_interstitial"};
constexpr const char* kResultNames[] = {"failed", "skipped", "finished"};

// The enumerator whose name in `names` is `text`.
template <typename Enum, size_t N>
bool ParseName(const char* const (&names)[N], const std::string& text, Enum& out) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<Enum>(i);
            return true;
        }
    return false;
}

}  // namespace

std::function<void()> AdNetworks::onNetwork1RewardEarned;
std::function<void(const std::string&)> AdNetworks::onNetwork3Event;

const char* KindName(AdKind kind) { return kKindNames[static_cast<int>(kind)]; }
const char* ResultName(ShowResult result) { return kResultNames[static_cast<int>(result)]; }

bool ParseKind(const std::string& text, AdKind& out) { return ParseName(kKindNames, text, out); }
bool ParseResult(const std::string& text, ShowResult& out) { return ParseName(kResultNames, text, out); }

AdNetwork1& AdNetworks::Network1() { return *Current().one; }
AdNetwork2& AdNetworks::Network2() { return *Current().two; }
AdNetwork3& AdNetworks::Network3() { return *Current().three; }

void AdNetworks::Install(std::unique_ptr<AdNetwork1> one, std::unique_ptr<AdNetwork2> two,
                         std::unique_ptr<AdNetwork3> three) {
    Installed& c = Current();
    c.one = one ? std::move(one) : std::make_unique<AbsentNetwork1>();
    c.two = two ? std::move(two) : std::make_unique<AbsentNetwork2>();
    c.three = three ? std::move(three) : std::make_unique<AbsentNetwork3>();
}

void AdNetworks::InstallDefault() {
    Install(std::make_unique<AbsentNetwork1>(), std::make_unique<HouseAdNetwork>(), std::make_unique<AbsentNetwork3>());
}

}  // namespace fw::ads
