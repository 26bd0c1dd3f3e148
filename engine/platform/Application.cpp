#include "engine/platform/Application.h"

#include <cassert>
#include <cstdlib>

#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
GLContextAttributes gAttrs;
}  // namespace

Application::Application() {
    assert(!gInstance && "only one application object may exist");
    gInstance = this;
}

Application::~Application() {
    // With asserts compiled out, a newer object may own the pointer; it is then left alone.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

void Application::setAnimationInterval(float seconds) { Director::getInstance().setAnimationInterval(seconds); }

void Application::initGLContextAttrs() {}

const GLContextAttributes& Application::getGLContextAttrs() { return gAttrs; }

void Application::setGLContextAttrs(const GLContextAttributes& attrs) { gAttrs = attrs; }

std::string Application::getCurrentLanguageCode() const {
    const char* lang = std::getenv("LANG");
    if (lang && lang[0] >= 'a' && lang[0] <= 'z' && lang[1] >= 'a' && lang[1] <= 'z') return std::string(lang, 2);
    return "en";
}

}  // namespace engine
