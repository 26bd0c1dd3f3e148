#include "frame/GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "frame/HostClasses.h"
#include "frame/demoClass.h"

#ifndef LUMETTA_ANALYTICS_PROPERTY_ID
#define LUMETTA_ANALYTICS_PROPERTY_ID "UA-00000000-1"
#endif

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";
}

const char* AnalyticsPropertyId() { return LUMETTA_ANALYTICS_PROPERTY_ID; }

GoogleAnalytics* GoogleAnalytics::create() {
    auto* node = new GoogleAnalytics();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    if (!demoClass::CallStatic(host::kAnalytics, "setTrackerWithTrackingId", host::kTakesString, &id))
        ENGINE_LOGD(kTag, "Failed to find static method of setTrackerWithTrackingId");
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    ENGINE_LOGD(kTag, "called");
    if (!demoClass::CallStatic(host::kAnalytics, "sendScreen", host::kTakesString, &name))
        ENGINE_LOGD(kTag, "Failed to find static method of sendScreen");
}
