/*
 * Checks how the kit's settings are loaded and shared, and how an ad id or an on/off answer is
 * worked out from them. An id depends on the store, the ad format and the test-ads switch; a
 * format is active when both its store record and the general settings allow it. Some tests use
 * the shipped asset through the fixture's asset folder, while others build settings in code and so
 * depend on no asset. The length check for ids is tested on its own at the end.
 */
#include "game/services/ZelkCoreSettingsChecker.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

using Settings = ServicesTest;

TEST_F(Settings, ShippedAssetLoadsOnceAndCarriesNoCredentials) {
    auto settings = ZelkCoreSettings::Load();
    ASSERT_NE(settings, nullptr);
    // A second load returns the same object, and so does the facade below. A switch changed
    // through one is therefore seen through the other.
    EXPECT_EQ(ZelkCoreSettings::Load(), settings);
    EXPECT_EQ(ZelkCoreSDK::coreSettings(), settings);
    EXPECT_EQ(settings->primaryAdSource, SupportedMediations::GoogleMobileAds);
    EXPECT_TRUE(settings->useGameanalytics);
    for (const auto* keys : {&settings->gameanalyticsIOSKeys, &settings->gameanalyticsPlaystoreKeys,
                             &settings->gameanalyticsAmazonKeys, &settings->gameanalyticsHuaweiKeys}) {
        EXPECT_EQ(keys->GameKey, "");
        EXPECT_EQ(keys->SecretKey, "");
    }
    EXPECT_EQ(settings->solarIOSKey, "");
    EXPECT_EQ(settings->solarAndroidKey, "");
    EXPECT_EQ(settings->solarAmazonKey, "");
}

TEST_F(Settings, MissingResourceLoadsAsNothing) {
    // Points the asset folder at one without the settings and clears the loaded resources, so the
    // load can't be served from memory. The fixture puts the real folder back afterwards.
    eng::Assets::SetRoot(eng::test::FixturePath("game/services/assets"));
    eng::Resources::Clear();
    EXPECT_EQ(ZelkCoreSettings::Load(), nullptr);
}

TEST_F(Settings, CodeCreatedSettingsHoldTheCreationDefaults) {
    ZelkCoreSettings s;
    EXPECT_EQ(s.default_ads_revenue_threshold1, 5.f);
    EXPECT_EQ(s.default_ads_count_threshold3, 15);
    EXPECT_TRUE(s.isInterstitialAdActive);
    EXPECT_FALSE(s.isBannerAdActive);
    EXPECT_EQ(s.nativeRetryDelay, 5);
    EXPECT_FALSE(s.admobSettings.enableTestAds);
    EXPECT_TRUE(s.admobSettings.googlePlayStore.isInterstitialAdActive);
    EXPECT_FALSE(s.admobSettings.googlePlayStore.isBannerAdActive);
}

// Each id is made from its store and format, such as "play-banner", so a lookup that picks the
// wrong store or the wrong field shows up in the text. No ids are filled in for other stores.
AdmobProviderSettings PlacementFixture() {
    AdmobProviderSettings a;
    auto fill = [](AdPlacementIds& ids, const std::string& store) {
        ids.bannerAdId = store + "-banner";
        ids.interstitialAdId = store + "-inter";
        ids.rewardedAdId = store + "-rewarded";
        ids.appOpenAdId = store + "-appopen";
        ids.nativeAdId = store + "-native";
    };
    fill(a.googlePlayStore, "play");
    fill(a.appleAppstore, "apple");
    fill(a.amazonStore, "amazon");
    return a;
}

TEST_F(Settings, PlacementIds_ByStoreFormatAndTestAds) {
    struct Case {
        PublishingStores store;
        ZelkAdType type;
        bool testAds;
        std::string id;
    };
    // Without test ads the id comes from the store's own record. With them it depends on the
    // platform instead, so Google Play and Amazon share the Android ids and Apple gets the iOS
    // ones. A store or format that isn't covered gives an empty id in both modes.
    const Case cases[] = {
        {PublishingStores::GooglePlayStore, ZelkAdType::Banner, false, "play-banner"},
        {PublishingStores::GooglePlayStore, ZelkAdType::Interstitial, false, "play-inter"},
        {PublishingStores::AppleAppstore, ZelkAdType::RewardedVideo, false, "apple-rewarded"},
        {PublishingStores::AmazonAppstore, ZelkAdType::AppOpen, false, "amazon-appopen"},
        {PublishingStores::AmazonAppstore, ZelkAdType::Native, false, "amazon-native"},
        {PublishingStores::GooglePlayStore, ZelkAdType::SquareBanner, false, ""},
        {PublishingStores::HuaweiAppsGallery, ZelkAdType::Banner, false, ""},
        {PublishingStores::None, ZelkAdType::Interstitial, false, ""},
        {PublishingStores::GooglePlayStore, ZelkAdType::Banner, true, "test/android/banner"},
        {PublishingStores::AmazonAppstore, ZelkAdType::RewardedVideo, true, "test/android/rewarded"},
        {PublishingStores::AppleAppstore, ZelkAdType::Interstitial, true, "test/ios/interstitial"},
        {PublishingStores::AppleAppstore, ZelkAdType::Native, true, "test/ios/native"},
        {PublishingStores::HuaweiAppsGallery, ZelkAdType::Banner, true, ""},
        {PublishingStores::GooglePlayStore, ZelkAdType::Adapters, true, ""},
    };
    AdmobProviderSettings admob = PlacementFixture();
    for (const auto& c : cases) {
        // The same settings object serves all cases, so the lookup has to read this switch on each
        // call.
        admob.enableTestAds = c.testAds;
        EXPECT_EQ(admob.GetAdPlacementIds(c.store, c.type), c.id)
            << ToString(c.store) << " " << ToString(c.type) << " test " << c.testAds;
    }
    // The other provider's settings answer the same lookup, here with test ads left at their
    // default.
    ApplovinProviderSettings max;
    max.googlePlayStore.bannerAdId = "live";
    EXPECT_EQ(max.GetAdPlacementIds(PublishingStores::GooglePlayStore, ZelkAdType::Banner), "live");
}

TEST_F(Settings, AdTypeStatus_NeedsTheStoreSwitchAndTheSettingsSwitch) {
    struct Case {
        PublishingStores store;
        ZelkAdType type;
        bool storeOn;
        bool settingsOn;
        bool active;
    };
    // The first three rows turn off one switch at a time for the same store and format. The last
    // three have both switches on and must still be inactive, because the format or the store
    // isn't supported.
    const Case cases[] = {
        {PublishingStores::GooglePlayStore, ZelkAdType::Banner, true, true, true},
        {PublishingStores::GooglePlayStore, ZelkAdType::Banner, true, false, false},
        {PublishingStores::GooglePlayStore, ZelkAdType::Banner, false, true, false},
        {PublishingStores::AppleAppstore, ZelkAdType::Interstitial, true, true, true},
        {PublishingStores::AmazonAppstore, ZelkAdType::RewardedVideo, true, false, false},
        {PublishingStores::AmazonAppstore, ZelkAdType::AppOpen, true, true, true},
        {PublishingStores::GooglePlayStore, ZelkAdType::Native, true, true, true},
        {PublishingStores::GooglePlayStore, ZelkAdType::SquareBanner, true, true, false},
        {PublishingStores::HuaweiAppsGallery, ZelkAdType::Interstitial, true, true, false},
        {PublishingStores::None, ZelkAdType::Interstitial, true, true, false},
    };
    for (const auto& c : cases) {
        ZelkCoreSettings s;
        // StoreRecord returns a pointer to const, but `s` is an ordinary local object, so writing
        // through the cast is allowed. The result may be null, in which case there is no store
        // switch to set.
        AdPlacementIds* record = const_cast<AdPlacementIds*>(s.admobSettings.StoreRecord(c.store));
        if (record) {
            // Every format gets the same value, so the row's own format has its switch set,
            // whichever one it names.
            record->isBannerAdActive = record->isInterstitialAdActive = record->isRewardedAdActive =
                record->isAppOpenAdActive = record->isNativeAdActive = c.storeOn;
        }
        s.isBannerAdActive = s.isInterstitialAdActive = s.isRewardedAdActive = s.isAppOpenAdActive =
            s.isNativeAdActive = c.settingsOn;
        EXPECT_EQ(s.admobSettings.GetAdTypeStatus(c.store, c.type, s), c.active)
            << ToString(c.store) << " " << ToString(c.type);
    }
}

TEST_F(Settings, AdTypeStatus_ReadsTheSettingsSwitchAtCallTime) {
    auto settings = ZelkCoreSDK::coreSettings();
    ASSERT_NE(settings, nullptr);
    const auto& admob = settings->admobSettings;
    // The two-argument form isn't given any settings, so it has to find the shared ones itself.
    // Banners must be on first, or the false below would prove nothing.
    ASSERT_TRUE(admob.GetAdTypeStatus(PublishingStores::GooglePlayStore, ZelkAdType::Banner));
    settings->isBannerAdActive = false;  // a remote or low-memory switch-off
    EXPECT_FALSE(admob.GetAdTypeStatus(PublishingStores::GooglePlayStore, ZelkAdType::Banner));
}

// A missing or empty id is NotFilled, whatever length is expected. With one number the length has
// to match it: five characters pass for 5 and six don't, while -1 lets "x" through. With the pair
// 3 and 5, ids of three and five characters pass, and those of two and six are a LengthProblem.
TEST_F(Settings, IdChecker_ReportsMissingAndWrongLengths) {
    using C = ZelkCoreSettingsChecker;
    EXPECT_EQ(C::IsIdFilled(std::string(""), 5), EIdFillingStatus::NotFilled);
    EXPECT_EQ(C::IsIdFilled(std::nullopt, 5), EIdFillingStatus::NotFilled);
    EXPECT_EQ(C::IsIdFilled(std::string("abcdef"), 5), EIdFillingStatus::LengthProblem);
    EXPECT_EQ(C::IsIdFilled(std::string("abcde"), 5), EIdFillingStatus::Filled);
    EXPECT_EQ(C::IsIdFilled(std::string("x"), -1), EIdFillingStatus::Filled);
    EXPECT_EQ(C::IsIdFilled(std::string("abc"), 3, 5), EIdFillingStatus::Filled);
    EXPECT_EQ(C::IsIdFilled(std::string("abcde"), 3, 5), EIdFillingStatus::Filled);
    EXPECT_EQ(C::IsIdFilled(std::string("ab"), 3, 5), EIdFillingStatus::LengthProblem);
    EXPECT_EQ(C::IsIdFilled(std::string("abcdef"), 3, 5), EIdFillingStatus::LengthProblem);
    EXPECT_EQ(C::IsIdFilled(std::nullopt, 3, 5), EIdFillingStatus::NotFilled);
}

}  // namespace
}  // namespace game::test
