#pragma once

#include <string>

#include "engine/scene/Layer.h"

// The analytics node: an empty layer that an activity adds to itself before it sends its screen
// name; the static operations report to the host's analytics class.
class GoogleAnalytics : public engine::Layer {
public:
    static GoogleAnalytics* create();

    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& name);

protected:
    GoogleAnalytics() = default;
};

// The analytics property identifier supplied with the build.
const char* AnalyticsPropertyId();
