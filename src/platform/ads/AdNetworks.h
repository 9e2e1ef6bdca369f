#pragma once
// The three advertising networks as the game sees them, and the one place that holds the ones in
// use. Nothing here reaches any address: every network's default back end is the house network
// (the game's own ads, HouseAdNetwork.h). Every callback and event is raised on the main thread,
// from inside a frame.
#include <functional>
#include <memory>
#include <string>

namespace fw::ads {

/// What an ad is, as readiness is asked per kind.
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial };

/// How a shown rewarded video of network 2 ended.
enum class ShowResult { Failed, Skipped, Finished };

/// Where network 1 puts its banner, and how big it is.
enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, Adaptive };

/// One banner asked of network 1.
struct BannerRequest {
    std::string unitId;                         ///< the banner's ad unit id
    BannerSize size = BannerSize::Banner;       ///< its size class
    BannerPosition position = BannerPosition::Bottom;  ///< where on the screen it is anchored
    int adaptiveWidth = 0;                      ///< width of an Adaptive banner (density-independent pixels)
};

/// What network 1 is initialised with; every id is a setting, empty when none is set.
struct Network1Config {
    std::string appId;           ///< the application id
    std::string bannerId;        ///< ad unit ids
    std::string interstitialId;
    std::string rewardedId;
    std::string testDeviceId;    ///< the one test device every request is built with
};

const char* KindName(AdKind kind);
const char* ResultName(ShowResult result);
/// "banner", "interstitial", "rewarded", "rewarded_interstitial"; false for any other text.
bool ParseKind(const std::string& text, AdKind& out);
/// "finished", "skipped", "failed"; false for any other text.
bool ParseResult(const std::string& text, ShowResult& out);

/// Network 1: an object per ad unit, loaded and then shown; a watched rewarded video raises
/// AdNetworks::onNetwork1RewardEarned.
class AdNetwork1 {
public:
    virtual ~AdNetwork1() = default;
    virtual void Initialise(const Network1Config& config) = 0;
    /// Interstitial and Rewarded: whether one is loaded.
    virtual bool IsLoaded(AdKind kind) = 0;
    /// Asks for a new ad of that kind; it may become loaded later.
    virtual void Load(AdKind kind) = 0;
    /// Shows a loaded ad of that kind; nothing happens when none is loaded.
    virtual void Show(AdKind kind) = 0;
    /// Replaces any banner with a new one, shown once it has loaded.
    virtual void LoadBanner(const BannerRequest& request) = 0;
    virtual void DestroyBanner() = 0;
    /// A banner is on screen now.
    virtual bool BannerShown() = 0;
};

/// Network 2: readiness per placement; a show ends with a result callback.
class AdNetwork2 {
public:
    virtual ~AdNetwork2() = default;
    virtual void Initialise(const std::string& gameId, bool testMode) = 0;
    /// The default placement (an empty name) is its interstitial.
    virtual bool IsReady(const std::string& placement) = 0;
    /// `onResult` is called once, on the main thread, when the ad ends (at once when it cannot show).
    virtual void Show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
};

/// Network 3: preloaded interstitials and rewarded interstitials; what happens arrives as text
/// events through AdNetworks::onNetwork3Event.
class AdNetwork3 {
public:
    virtual ~AdNetwork3() = default;
    virtual void Initialise(const std::string& sdkKey) = 0;
    /// Interstitial and RewardedInterstitial.
    virtual bool HasPreloaded(AdKind kind) = 0;
    virtual bool IsReady(AdKind kind) = 0;
    virtual void Preload(AdKind kind) = 0;
    virtual void Show(AdKind kind) = 0;
};

/// The networks in use. Until something is installed: the house networks.
class AdNetworks {
public:
    static AdNetwork1& Network1();
    static AdNetwork2& Network2();
    static AdNetwork3& Network3();

    /// Replaces the networks; a null one becomes a network that is never ready.
    static void Install(std::unique_ptr<AdNetwork1> one, std::unique_ptr<AdNetwork2> two,
                        std::unique_ptr<AdNetwork3> three);
    /// Back to the house networks, as a build without plug-ins has them.
    static void InstallDefault();

    /// Raised when network 1 reports that the player earned a rewarded video's reward.
    static std::function<void()> onNetwork1RewardEarned;
    /// Raised when an interstitial or rewarded video of network 1 that was shown closes.
    static std::function<void(AdKind)> onNetwork1Closed;

    /// Network 3 sends each event text to the object of this name: every component of it that
    /// has an operation `op` taking one text is called with it. An empty name stops the events.
    static void SetNetwork3Receiver(const std::string& objectName, const std::string& op);
    /// Network 3's side: delivers one event text to the receiver, on the main thread.
    static void RaiseNetwork3Event(const std::string& text);

    /// 1, 2 or 3: the network whose banner is on screen now; 0 for none.
    static int BannerNetwork();
};

}  // namespace fw::ads
