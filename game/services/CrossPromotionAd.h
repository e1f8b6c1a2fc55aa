#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/time/Routine.h"

namespace eng {
class Behaviour;
}

namespace game {

/// One promoted game: its texts and images, the click flag kept in the house-ad cache store, and how
/// often it was shown full screen in this run.
class CrossPromotionAdGeneric {
public:
    static constexpr const char* TAG = "CrossPromotionAdGeneric";
    /// The running app's own store identifier; a campaign never promotes it.
    static inline std::string currentAppIdentifier = "com.quor.homeday";

    CrossPromotionAdGeneric() = default;
    CrossPromotionAdGeneric(std::string title, std::string bundleId, std::string description, std::string url,
                            std::shared_ptr<eng::Texture2D> icon, std::shared_ptr<eng::Texture2D> promo,
                            std::string cpType);
    virtual ~CrossPromotionAdGeneric() = default;

    /// The campaign member name ("game_ad" and its number).
    std::string cpType;
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const std::string& BundleId() const { return _bundleId; }
    const std::string& Url() const { return _url; }
    const std::shared_ptr<eng::Texture2D>& IconTexture() const { return _icon; }
    const std::shared_ptr<eng::Texture2D>& Promo1Texture() const { return _promo1; }
    const std::shared_ptr<eng::Texture2D>& Promo2Texture() const { return _promo2; }

    bool isClicked = false;
    int MaxDisplaysAllowed = 3;
    int currentDisplayNum = 0;

    /// Reads "adClicked_" + bundle id from the cache store (adding it as false when missing).
    bool GetClickedStatus();
    /// Writes the flag and the store file at once.
    void SetClickedStatus(bool clicked);
    void SetShowStatus() { ++currentDisplayNum; }
    bool CanDisplay() const { return currentDisplayNum < MaxDisplaysAllowed; }
    /// The store page with the referrer of this game's campaign slot.
    std::string StoreLink() const;
    /// Opens StoreLink in the store or browser; links other than https and store pages are refused.
    void OpenStorePage() const;

    /// Letters, digits, '.', '_' and '-' only: a bundle id becomes part of cache keys and file text.
    static bool IsValidBundleId(const std::string& bundleId);

protected:
    std::string _title, _description, _bundleId, _url;
    std::shared_ptr<eng::Texture2D> _icon, _promo1, _promo2;
};

/// A promoted game read from a campaign file, with the addresses of its images.
class CrossPromotionAd : public CrossPromotionAdGeneric {
public:
    static constexpr const char* TAG = "CrossPromotionAd";

    CrossPromotionAd() = default;
    /// From the game's JSON text and its member name; text that is not a JSON object leaves it empty.
    CrossPromotionAd(const std::string& json, const std::string& memberName);

    std::string Icon_link, Promo1_link, Promo2_link;
    /// The campaign file's address, against which relative image links resolve.
    std::string campaignUrl;

    /// Texts filled in, the bundle id valid and not this app's; with `checkImageAssets`, both images there.
    bool IsReadyToUse(bool checkImageAssets) const;
    /// Takes the icon and promotional picture from the cache store, or downloads and stores them.
    eng::Routine DownloadTexturesRoutine(std::string tag, eng::Behaviour* host);

    /// The image stored under `key` (PNG in Base64 with its size and format), or null.
    static std::shared_ptr<eng::Texture2D> RetriveTexture(const std::string& key);
    /// Stores `texture` under `key` and writes the store file; false for no texture, no key or a failed
    /// write.
    static bool SaveTexture(const std::string& key, const eng::Texture2D* texture);

private:
    static eng::RoutineT<std::shared_ptr<eng::Texture2D>> GetTextureRoutine(std::string url);
    eng::Routine FetchOrRestore(std::string key, std::string link, std::shared_ptr<eng::Texture2D>& slot,
                                const char* name);
};

}  // namespace game
