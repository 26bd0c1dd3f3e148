#pragma once

#include <string>
#include <vector>

#include "engine/render/GLContextAttributes.h"

namespace engine {

// The application object: the engine's way into the game. The game's native start hook creates
// exactly one instance (plain allocation, never deleted); the platform layer (the desktop
// program, the test harness) then asks it for its GL context attributes, tells it when
// launching has finished, and when the app goes to the background and comes back.
class Application {
public:
    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float seconds);
    // Fills the attributes the GL context is made with.
    virtual void initGLContextAttrs();
    // Picture files the first frame shows, asked before the GL context is made so the platform
    // layer can decode them meanwhile (TextureCache::prefetchImage). None by default.
    virtual std::vector<std::string> getFirstFramePictures() const { return {}; }

    // Two-letter code of the device language ("en" on a desktop unless LANG says otherwise).
    virtual std::string getCurrentLanguageCode() const;
    virtual std::string getVersion() const { return "1.0"; }
    // Always false on a desktop: there is no browser hand-over.
    virtual bool openURL(const std::string& url) { return false; }
    virtual void applicationScreenSizeChanged(int width, int height) {}

    // The one instance, or null before the start hook ran.
    static Application* getInstance();
    static const GLContextAttributes& getGLContextAttrs();
    static void setGLContextAttrs(const GLContextAttributes& attrs);

protected:
    Application();
};

}  // namespace engine

// The game's native start hook: called once by the platform layer when the game is loaded;
// it creates the application object. Defined by the game, not by the engine.
extern "C" void nativeAppInit(void* hostEnv);
