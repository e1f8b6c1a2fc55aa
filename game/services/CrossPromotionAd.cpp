/*
 * Holds one promoted game and gets its icon and picture ready for the panels. The JSON constructor
 * fills the texts and image links, DownloadTexturesRoutine then fills the two textures from the
 * prefs store or, failing that, from the network, and IsReadyToUse(true) tells whether the result
 * can be shown. The constructor does not set campaignUrl, so the creator sets it before the
 * download starts. The bundle id is part of the prefs keys for the click flag and both images,
 * which keeps one game's entries apart from another's.
 */
#include "game/services/CrossPromotionAd.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Png.h"
#include "game/services/CommonUtils.h"
#include "game/services/CrossPromotionPrefs.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

CrossPromotionAdGeneric::CrossPromotionAdGeneric(std::string title, std::string bundleId,
                                                 std::string description, std::string url,
                                                 std::shared_ptr<eng::Texture2D> icon,
                                                 std::shared_ptr<eng::Texture2D> promo, std::string type)
    : cpType(std::move(type)),
      _title(std::move(title)),
      _description(std::move(description)),
      _bundleId(std::move(bundleId)),
      _url(std::move(url)),
      _icon(std::move(icon)),
      _promo1(std::move(promo)) {}

// Also refreshes isClicked. A missing entry is added in memory only and reaches the file with a
// later Flush.
bool CrossPromotionAdGeneric::GetClickedStatus() {
    isClicked = CrossPromotionPrefs::GetBool("adClicked_" + _bundleId, false);
    return isClicked;
}

// The flush result is dropped: after a failed write the flag still holds in memory, and the next
// Flush tries again.
void CrossPromotionAdGeneric::SetClickedStatus(bool clicked) {
    CrossPromotionPrefs::SetBool("adClicked_" + _bundleId, clicked);
    isClicked = clicked;
    CrossPromotionPrefs::Flush();
}

// The two parts are joined with no separator added here.
std::string CrossPromotionAdGeneric::StoreLink() const {
    return _url + CommonUtils::GetTrackingParams(cpType);
}

void CrossPromotionAdGeneric::OpenStorePage() const {
    const std::string link = StoreLink();
    // The check runs on the finished link, tracking parameters included, so what is tested is
    // exactly what is opened.
    if (!CrossPromotionServer::IsOpenableStoreLink(link)) {
        ZelkCoreLog::LogWarning(TAG, "Refused store link: " + link, true);
        return;
    }
    eng::Device::OpenURL(link);
}

// A length of 255 passes and 256 fails. For example "com.a_b-1" is accepted, while "com/a" stops
// at the slash.
bool CrossPromotionAdGeneric::IsValidBundleId(const std::string& bundleId) {
    if (bundleId.empty() || bundleId.size() > 255) return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (unsigned char c : bundleId)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// On unusable JSON the early return leaves cpType empty as well as the texts, and IsReadyToUse
// then says no.
CrossPromotionAd::CrossPromotionAd(const std::string& json, const std::string& memberName) {
    std::string why;
    auto parsed = eng::ParseJson(json, why);
    if (!parsed || !parsed->is_object()) return;
    const nlohmann::json& j = *parsed;
    // A missing member and one of another type both give an empty string, so "title": 5 counts as
    // no title instead of throwing.
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    _title = text("title");
    _description = text("desc");
    _url = text("url");
    _bundleId = text("bundleid");
    Icon_link = text("icon");
    Promo1_link = text("promo1");
    Promo2_link = text("promo2");
    cpType = memberName;
}

// The text checks come first, so an ad can be ruled out with checkImageAssets false before
// anything is downloaded. A text of blanks counts as missing, but the stored text itself is not
// trimmed.
bool CrossPromotionAd::IsReadyToUse(bool checkImageAssets) const {
    for (const std::string* field : {&_title, &_description, &_url, &_bundleId})
        if (CommonUtils::TrimString(*field).empty()) return false;
    if (!IsValidBundleId(_bundleId)) {
        ZelkCoreLog::LogWarning(
            TAG, "CrossPromotionAd, BundleId has characters a bundle id cannot have, ignoring");
        return false;
    }
    if (_bundleId == currentAppIdentifier) {
        ZelkCoreLog::Log(TAG, "CrossPromotionAd, BundleId is same as current game, ignoring");
        return false;
    }
    return !checkImageAssets || (_icon && _promo1);
}

eng::RoutineT<std::shared_ptr<eng::Texture2D>> CrossPromotionAd::GetTextureRoutine(std::string url) {
    ZelkCoreLog::Log(TAG, "GetTextureRoutine, url : " + url);
    struct State {
        bool done = false;
        eng::HttpImage image;
    };
    // The callback holds its own reference to the state, so it can still write there if the
    // routine has gone by the time the answer arrives.
    auto state = std::make_shared<State>();
    if (url.empty()) co_return nullptr;
    eng::Http::GetImage(
        url,
        [state](const eng::HttpImage& image) {
            state->image = image;
            state->done = true;
        },
        eng::Http::kDefaultTimeout, CrossPromotionServer::kMaxImageBytes,
        CrossPromotionServer::kMaxImageSide);
    // A plain poll: a predicate object inside the co_await expression is destroyed twice by this compiler.
    while (!state->done)
        co_await eng::NextFrame();
    if (!state->image.ok) {
        ZelkCoreLog::LogError(TAG, state->image.error);
        co_return nullptr;
    }
    auto texture = std::make_shared<eng::Texture2D>(1, 1, eng::TextureFormat::RGBA32);
    // LoadImage takes encoded bytes, so the downloaded RGBA pixels are packed as PNG first.
    if (!texture->LoadImage(eng::png::Encode(state->image.width, state->image.height, state->image.rgba)))
        co_return nullptr;
    co_return texture;
}

// Writes four entries: the Base64 PNG under the key itself, and width, height and format under the
// key with _w, _h and _f. RetriveTexture reads the same suffixes, so both must change together.
bool CrossPromotionAd::SaveTexture(const std::string& key, const eng::Texture2D* texture) {
    if (!texture || key.empty()) return false;
    ZelkCoreLog::Log(TAG, "SaveTexture : " + key);
    CrossPromotionPrefs::SetString(key, eng::base64::Encode(texture->EncodeToPNG()));
    CrossPromotionPrefs::SetInt(key + "_w", texture->width());
    CrossPromotionPrefs::SetInt(key + "_h", texture->height());
    CrossPromotionPrefs::SetInt(key + "_f", static_cast<int>(texture->format()));
    return CrossPromotionPrefs::Flush();
}

std::shared_ptr<eng::Texture2D> CrossPromotionAd::RetriveTexture(const std::string& key) {
    if (key.empty()) return nullptr;
    ZelkCoreLog::Log(TAG, "RetriveTexture : " + key);
    auto text = CrossPromotionPrefs::GetString(key);
    // A missing size reads as 0, which fails the comparison with the size in the PNG below, so an
    // incomplete set of entries gives null.
    const int width = CrossPromotionPrefs::GetInt(key + "_w", 0);
    const int height = CrossPromotionPrefs::GetInt(key + "_h", 0);
    const int format = CrossPromotionPrefs::GetInt(key + "_f", static_cast<int>(eng::TextureFormat::RGBA32));
    // The GetInt calls above add missing entries with their defaults, so a read can leave
    // something to write.
    CrossPromotionPrefs::Flush();
    auto bytes = text ? eng::base64::Decode(*text) : std::nullopt;
    int storedWidth = 0, storedHeight = 0;
    // The stored size must be the image's own and within the download limits before it is decoded.
    if (!bytes || !eng::png::ReadSize(*bytes, storedWidth, storedHeight) || storedWidth != width ||
        storedHeight != height || width > CrossPromotionServer::kMaxImageSide ||
        height > CrossPromotionServer::kMaxImageSide)
        return nullptr;
    auto texture = std::make_shared<eng::Texture2D>(width, height, static_cast<eng::TextureFormat>(format));
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

// The slot refers to a member of this ad, so the ad must stay alive until the routine ends. After
// a failed download the slot is not assigned the null result.
eng::Routine CrossPromotionAd::FetchOrRestore(std::string key, std::string link,
                                              std::shared_ptr<eng::Texture2D>& slot, const char* name) {
    const std::string n(name);
    if (CrossPromotionPrefs::HasKey(key)) {
        ZelkCoreLog::Log(TAG, "DownloadTexturesRoutine, " + n + " data found, Retriving now...");
        slot = RetriveTexture(key);
        // An entry that exists but cannot be decoded falls through to the download, and
        // SaveTexture then overwrites it under the same key.
        if (slot) co_return;
    }
    ZelkCoreLog::Log(TAG, "DownloadTexturesRoutine, " + n + " data not found, dowloading now...");
    auto texture = co_await GetTextureRoutine(CrossPromotionServer::ImageUrl(link, campaignUrl));
    ZelkCoreLog::Log(TAG, n + "_routine result is " + (texture ? "True" : "False"));
    if (!texture) co_return;
    slot = texture;
    ZelkCoreLog::Log(TAG,
                     n + "_save_routine result is " + (SaveTexture(key, texture.get()) ? "True" : "False"));
}

eng::Routine CrossPromotionAd::DownloadTexturesRoutine(std::string tag, eng::Behaviour* /*host*/) {
    ZelkCoreLog::Log(TAG, "DownloadTexturesRoutine");
    // With no store file yet, entries already set in memory are written before the images are
    // fetched.
    if (!CrossPromotionPrefs::FileExists()) CrossPromotionPrefs::Flush();
    // The two images load one after the other, and a failed icon does not stop the picture. With
    // tag "cp" and bundle id "com.a" the icon key is "cp_ic_tex_com.a".
    co_await FetchOrRestore(tag + "_ic_tex_" + _bundleId, Icon_link, _icon, "icon");
    co_await FetchOrRestore(tag + "_p1_tex_" + _bundleId, Promo1_link, _promo1, "promo1");
}

}  // namespace game
