#pragma once

#include "engine/core/DataAsset.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// How long the baby sits, crawls and cries, and how it chooses what comes next.
class BabyStateConfig : public eng::DataAsset {
public:
    float minIdleTime = 2.f;
    float maxIdleTime = 5.f;
    float idleToCrawlChance = 0.6f;
    float minCrawlTime = 3.f;
    float maxCrawlTime = 7.f;
    float crawlToIdleChance = 0.8f;
    float minCryTime = 2.f;
    float maxCryTime = 4.f;

    static void Reflect(eng::FieldTable<BabyStateConfig>& f);
};

}  // namespace game
