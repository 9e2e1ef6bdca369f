/*
 * Keeps one instance of each advertising network and hands out references to them, starting with
 * the house versions. Install swaps all three together and fills a null with a network that does
 * nothing, so callers need no null check. Network 3's event texts take a separate path: the
 * receiver is stored by name, looked up again at each event, and called through its reflected
 * operations. The name tables turn ad kinds and results into text and back.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdNetwork1.h"
#include "platform/ads/HouseAdNetwork3.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/TypeInfo.h"

namespace fw::ads {
namespace {

struct AbsentNetwork1 final : AdNetwork1 {
    void Initialise(const Network1Config&) override {}
    void LoadBanner(const BannerRequest&) override {}
    void DestroyBanner() override {}
    bool BannerShown() override { return false; }
    bool IsLoaded(AdKind) override { return false; }
    void Load(AdKind) override {}
    void Show(AdKind) override {}
};

struct AbsentNetwork2 final : AdNetwork2 {
    void Initialise(const std::string&, bool) override {}
    bool IsReady(const std::string&) override { return false; }
    // Answers at once with Failed, so a caller that waits for the result before going on is not
    // left hanging.
    void Show(const std::string&, std::function<void(ShowResult)> onResult) override {
        if (onResult) onResult(ShowResult::Failed);
    }
};

struct AbsentNetwork3 final : AdNetwork3 {
    void Initialise(const std::string&) override {}
    bool HasPreloaded(AdKind) override { return false; }
    bool IsReady(AdKind) override { return false; }
    void Preload(AdKind) override {}
    void Show(AdKind) override {}
};

struct Receiver {
    std::string objectName;
    std::string op;
};

Receiver& Network3Receiver() {
    static Receiver receiver;
    return receiver;
}

struct Installed {
    std::unique_ptr<AdNetwork1> one;
    std::unique_ptr<AdNetwork2> two;
    std::unique_ptr<AdNetwork3> three;
};

// The house networks are built on the first call, even when that call comes from Install and they
// are replaced straight away.
Installed& Current() {
    static Installed installed{std::make_unique<HouseAdNetwork1>(), std::make_unique<HouseAdNetwork>(),
                               std::make_unique<HouseAdNetwork3>()};
    return installed;
}

// Both tables are indexed by enumerator value, so their order must follow AdKind and ShowResult
// exactly.
constexpr const char* kKindNames[] = {"banner", "interstitial", "rewarded", "rewarded_interstitial"};
constexpr const char* kResultNames[] = {"failed", "skipped", "finished"};

// The enumerator whose name in `names` is `text`.
template <typename Enum, size_t N>
bool ParseName(const char* const (&names)[N], const std::string& text, Enum& out) {
    // The match is exact and case-sensitive: "rewarded" is found at index 2 and gives
    // AdKind::Rewarded. Without a match `out` keeps its old value.
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<Enum>(i);
            return true;
        }
    return false;
}

}  // namespace

// Both start empty, and calling an empty std::function throws, so the raising code has to test
// them first.
std::function<void()> AdNetworks::onNetwork1RewardEarned;
std::function<void(AdKind)> AdNetworks::onNetwork1Closed;

void AdNetworks::SetNetwork3Receiver(const std::string& objectName, const std::string& op) {
    Network3Receiver() = {objectName, op};
}

void AdNetworks::RaiseNetwork3Event(const std::string& text) {
    const Receiver& r = Network3Receiver();
    if (r.objectName.empty()) return;
    GameObject* go = FindObjectByPath(r.objectName);
    if (!go) {
        log::Warning("Network 3's event receiver {} is gone", r.objectName);
        return;
    }
    Value arg(text);
    // One text can reach several components; those without the operation, or whose operation does
    // not take exactly one argument, are passed over.
    for (Component* c : go->GetComponents<Component>()) {
        const OpInfo* op = c->Type().FindOp(r.op);
        if (op && op->arity == 1) op->call(c, std::span<const Value>(&arg, 1));
    }
}

// Network 1's interface is the only one with a banner query, so the result is 1 or 0.
int AdNetworks::BannerNetwork() { return Network1().BannerShown() ? 1 : 0; }

const char* KindName(AdKind kind) { return kKindNames[static_cast<int>(kind)]; }
const char* ResultName(ShowResult result) { return kResultNames[static_cast<int>(result)]; }

bool ParseKind(const std::string& text, AdKind& out) { return ParseName(kKindNames, text, out); }
bool ParseResult(const std::string& text, ShowResult& out) { return ParseName(kResultNames, text, out); }

// A reference obtained here or from the two below lasts until the next Install, which destroys the
// network it replaces.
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
    Install(std::make_unique<HouseAdNetwork1>(), std::make_unique<HouseAdNetwork>(), std::make_unique<HouseAdNetwork3>());
}

}  // namespace fw::ads
