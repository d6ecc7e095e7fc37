/*
 * Each button handler logs the press and passes it to one ad object of the panel's own. `Start`
 * creates that object and has to run before `Init`.
 */
#include "platform/TradPlusAdExample.h"

#include "common/Reporter.h"

namespace ringside {

void TradPlusAdExample::Describe(Class<TradPlusAdExample>& c) {
    c.Base<Component>()
        .Receiver("Init", &TradPlusAdExample::Init)
        .Receiver("IsLoad", &TradPlusAdExample::IsLoad)
        .Receiver("Load", &TradPlusAdExample::Load)
        .Receiver("Play", &TradPlusAdExample::Play)
        .Holds(&TradPlusAdExample::ads);
}

void TradPlusAdExample::Init() {
    Log::Warning("点击初始化按钮");
    ads->Init();
}

void TradPlusAdExample::IsLoad() {
    Log::Warning("点击查询广告按钮");
    if (ads) ads->IsAdCached();
}

void TradPlusAdExample::Load() {
    Log::Warning("点击加载广告按钮按钮");
    if (ads) ads->Load();
}

void TradPlusAdExample::Play() {
    Log::Warning("点击播放广告按钮");
    if (!ads) return;
    // No proxy is set, so this runs directly. A shown ad gives code 0 even when closed early; only
    // the data tells {"result":"close","code":1} from {"result":"reward","code":0}.
    ads->PlayAd("", [](int code, const std::string& data) {
        Log::Warning("广告 播放完成 code {0}", code);
        Log::Warning("广告 播放完成 data {}", data);
    });
}

void TradPlusAdExample::Start() {
    Reporter::Show();
    ads = New<TradPlusAds>();
}

}  // namespace ringside
