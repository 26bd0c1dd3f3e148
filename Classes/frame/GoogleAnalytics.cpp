/*
 * Forwards analytics calls to the host's Java class through demoClass::CallStatic. The property
 * identifier comes from the build settings and its form is checked at compile time, so a missing
 * or misshapen one stops the build.
 */
#include "frame/GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "frame/HostClasses.h"
#include "frame/demoClass.h"

#ifndef LUMETTA_ANALYTICS_PROPERTY_ID
#error "LUMETTA_ANALYTICS_PROPERTY_ID (the analytics property identifier) comes from the build settings"
#endif

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";

// The vendor's property form: two capital letters, a hyphen, eight digits, a hyphen, one digit.
constexpr bool isPropertyId(const char* id) {
    // The loop returns at the first mismatch, so a short string fails at its terminator and
    // nothing beyond it is read.
    for (int i = 0; i < 13; ++i) {
        const char c = id[i];
        const bool ok = (i < 2) ? (c >= 'A' && c <= 'Z') : (i == 2 || i == 11) ? c == '-' : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return id[13] == '\0';
}
static_assert(isPropertyId(LUMETTA_ANALYTICS_PROPERTY_ID),
              "LUMETTA_ANALYTICS_PROPERTY_ID must have the form XX-00000000-0");

}  // namespace

const char* AnalyticsPropertyId() { return LUMETTA_ANALYTICS_PROPERTY_ID; }

// A node whose init fails is released here and null is returned; otherwise it comes back
// autoreleased, so the caller must add it to a parent to keep it.
GoogleAnalytics* GoogleAnalytics::create() {
    auto* node = new GoogleAnalytics();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    // A failed call is logged and goes no further, so callers get no sign of it.
    if (!demoClass::CallStatic(host::kAnalytics, "setTrackerWithTrackingId", host::kTakesString, &id))
        ENGINE_LOGD(kTag, "Failed to find static method of setTrackerWithTrackingId");
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    ENGINE_LOGD(kTag, "called");
    if (!demoClass::CallStatic(host::kAnalytics, "sendScreen", host::kTakesString, &name))
        ENGINE_LOGD(kTag, "Failed to find static method of sendScreen");
}
