/*
 * Opens the one GL context the process draws with and keeps track of which context is live.
 * create() checks the request, then open() tries the SDL and EGL paths in turn; a path that fails
 * closes what it opened, so the next starts afresh. Only after success does the generation rise
 * and the context become the current one. The handles of both paths sit in Impl, whose two close
 * functions can run more than once, so the destructor calls both without asking which path won.
 */
#include "engine/render/GLContext.h"

#include <dlfcn.h>
#include <link.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

// Must be defined before the EGL headers are read: it keeps the X11 headers out, whose macro None
// would break GLContextMode::None below.
#define EGL_NO_X11 1
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/AddressSanitizer.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

// Does not own the context. create() sets it last and the destructor clears it, so it is null
// while a context is still being opened.
GLContext* g_current = nullptr;
// Is not lowered when a context dies, so isGLAvailable() must be asked as well to know whether
// objects of this generation can still be used.
uint32_t g_generation = 0;

// libEGL is opened at run time: it is only the second choice, and a machine without it can still
// use the first.
struct EglApi {
    // Non-null from a successful dlopen until unload(), even when a symbol was missing; closeEgl()
    // goes by it to decide whether there is anything to close.
    void* library = nullptr;
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETDISPLAYPROC getDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbufferSurface = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;

    // Returns true only when the library opened and every function was found. After a missing
    // symbol the library stays open until closeEgl() unloads it.
    bool load() {
        library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) library = dlopen("libEGL.so", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        bool ok = true;
        // Takes the pointer type from the member it fills, so one lambda serves every signature.
        // One missing symbol turns ok false for good, though the remaining lookups still run.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
            ok = ok && fn != nullptr;
        };
        get(getProcAddress, "eglGetProcAddress");
        get(getDisplay, "eglGetDisplay");
        get(initialize, "eglInitialize");
        get(terminate, "eglTerminate");
        get(queryString, "eglQueryString");
        get(chooseConfig, "eglChooseConfig");
        get(createPbufferSurface, "eglCreatePbufferSurface");
        get(bindApi, "eglBindAPI");
        get(createContext, "eglCreateContext");
        get(makeCurrent, "eglMakeCurrent");
        get(destroyContext, "eglDestroyContext");
        get(destroySurface, "eglDestroySurface");
        get(getError, "eglGetError");
        return ok;
    }
    // Assigning a fresh EglApi nulls the function pointers along with the handle; they would
    // otherwise point into an unloaded library.
    void unload() {
        if (library) dlclose(library);
        *this = EglApi();
    }
};

// Needs a current context. "2.1 Mesa" gives 2, while "OpenGL ES 3.2" starts with a letter and
// gives 0, so the callers' test for at least 2 refuses a GL ES context too.
int glMajorVersion() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) return 0;
    return std::atoi(reinterpret_cast<const char*>(version));
}

// Puts "?" in place of null, so the result can go straight into a std::string or a %s.
const char* glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

// Holds the handles of whichever path succeeded. At most one of the SDL and EGL groups is filled
// once open() returns; in mode None both stay empty.
struct GLContext::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    // True while this context holds one count on SDL's video subsystem, which closeSdl() must give
    // back exactly once.
    bool ownsVideo = false;

    EglApi egl;
    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    EGLSurface eglSurface = EGL_NO_SURFACE;
    EGLContext eglContext = EGL_NO_CONTEXT;

    // Goes in reverse order of creation: context, window, video subsystem. Resetting the fields
    // makes a second call do nothing, as when openSdl() has failed and the destructor runs later.
    void closeSdl() {
        if (sdlContext) SDL_GL_DeleteContext(sdlContext);
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlContext = nullptr;
        window = nullptr;
        ownsVideo = false;
    }
    // The context is released first, because EGL puts off destroying one that is still current.
    // The library goes last, since the calls before it run through its function pointers.
    void closeEgl() {
        if (egl.library) {
            if (eglDisplay != EGL_NO_DISPLAY) {
                egl.makeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                if (eglContext != EGL_NO_CONTEXT) egl.destroyContext(eglDisplay, eglContext);
                if (eglSurface != EGL_NO_SURFACE) egl.destroySurface(eglDisplay, eglSurface);
                egl.terminate(eglDisplay);
            }
            egl.unload();
        }
        eglDisplay = EGL_NO_DISPLAY;
        eglSurface = EGL_NO_SURFACE;
        eglContext = EGL_NO_CONTEXT;
    }
};

#if defined(LUMETTA_ADDRESS_SANITIZER)
// The sanitizer build's leak check runs at exit, after the GL driver's modules were unloaded:
// what they still held (reachable from their own globals while loaded) would then be reported,
// from code no longer mapped, so no suppression could name it. Every module loaded while a
// context exists is kept loaded to the end instead.
static int keepLoaded(dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD loads nothing new; on a module already present, the call only adds the NODELETE
    // flag. The main program is listed with an empty name and is skipped.
    if (info->dlpi_name && *info->dlpi_name) ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero tells dl_iterate_phdr to go on to the next module.
    return 0;
}
static void keepDriverModulesLoaded() { ::dl_iterate_phdr(keepLoaded, nullptr); }
#else
static void keepDriverModulesLoaded() {}
#endif

// Opens nothing; create() fills in the size and calls open() afterwards.
GLContext::GLContext(GLContextMode mode, const GLContextAttributes& attributes)
    : mode_(mode), attributes_(attributes), impl_(new Impl()) {}

// Modules are pinned before anything closes, because closing can unload the driver. A context that
// failed inside create() never became g_current, hence the comparison at the end.
GLContext::~GLContext() {
    keepDriverModulesLoaded();  // and those the driver loaded while it drew
    impl_->closeSdl();
    impl_->closeEgl();
    if (g_current == this) g_current = nullptr;
}

// Refuses a second live context of any mode, even None, and a size that is zero or negative. GL is
// current on the calling thread when a Window or Offscreen context is returned.
std::unique_ptr<GLContext> GLContext::create(GLContextMode mode, int width, int height,
                                             const GLContextAttributes& attributes, const std::string& title) {
    if (g_current) {
        ENGINE_LOGE("GLContext", "a GL context already exists; destroy it before creating another");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        ENGINE_LOGE("GLContext", "cannot create a context of %d x %d pixels", width, height);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. From here on an early
    // return destroys the object, and its destructor cleans up.
    std::unique_ptr<GLContext> context(new GLContext(mode, attributes));
    context->width_ = width;
    context->height_ = height;
    if (mode != GLContextMode::None) {
        if (!context->open(width, height, title)) return nullptr;
        keepDriverModulesLoaded();
        // Counts only contexts that really opened: neither a failed attempt nor mode None makes
        // programs rebuild themselves.
        ++g_generation;
        const std::string renderer = glString(GL_RENDERER);
        // Looks for the name anywhere in the renderer string, since drivers add details around it:
        // "llvmpipe (LLVM ...)" matches.
        for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"})
            context->drawsOnCpu_ = context->drawsOnCpu_ || renderer.find(cpu) != std::string::npos;
        ENGINE_LOGI("GLContext", "GL %s on %s through %s, %d x %d", glString(GL_VERSION), glString(GL_RENDERER),
                    context->backend_.c_str(), context->getDrawableWidth(), context->getDrawableHeight());
    }
    g_current = context.get();
    return context;
}

// Window mode has a single path and no fallback. Offscreen mode walks its list, collecting the
// names of failed paths for the one error line at the end.
bool GLContext::open(int width, int height, const std::string& title) {
    if (mode_ == GLContextMode::Window) {
        if (openSdl(nullptr, false, width, height, title)) {
            backend_ = "sdl-window";
            return true;
        }
        ENGINE_LOGE("GLContext", "cannot open a GL window: %s", SDL_GetError());
        return false;
    }
    const char* only = std::getenv("LUMETTA_GL_OFFSCREEN");
    // An unset or empty variable allows every path; any other value allows only the path of
    // exactly that name, so an unknown word allows none.
    auto allowed = [only](const char* path) { return !only || !*only || std::strcmp(only, path) == 0; };
    std::string tried;
    auto note = [&tried](const char* what) { tried += (tried.empty() ? "" : ", ") + std::string(what); };
    if (allowed("sdl")) {
        if (openSdl("offscreen", true, width, height, title)) {
            backend_ = "sdl-offscreen";
            return true;
        }
        note("SDL offscreen driver");
    }
    if (allowed("egl")) {
        if (openEgl(width, height)) {
            backend_ = "egl-pbuffer";
            return true;
        }
        note("EGL pbuffer");
    }
    if (allowed("window")) {
        if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) {
            if (openSdl(nullptr, true, width, height, title)) {
                backend_ = "sdl-hidden-window";
                return true;
            }
            note("hidden window");
        } else {
            note("no display server for a hidden window");
        }
    }
    ENGINE_LOGE("GLContext", "no offscreen GL context could be made (tried: %s)", tried.c_str());
    return false;
}

// A null driver means that any video driver will do. On success the new context is current; on
// failure this call leaves no window, context or video count behind.
bool GLContext::openSdl(const char* driver, bool hidden, int width, int height, const std::string& title) {
    Impl& d = *impl_;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // Someone else started video; we can only share it when it runs the driver we need.
        const char* running = SDL_GetCurrentVideoDriver();
        if (driver && (!running || std::strcmp(running, driver) != 0)) return false;
        // SDL counts these calls, so this adds our own count and closeSdl() does not shut video
        // down for whoever started it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    } else {
        // Override: an SDL_VIDEODRIVER in the environment (say "dummy" on a CI box) must not win here.
        if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // Reset whether or not the start worked, so that a later attempt, such as the hidden
        // window, is not forced onto this driver.
        if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) return false;
    }
    d.ownsVideo = true;

    const GLContextAttributes& a = attributes_;
    // These attributes are global to SDL and are read when the window and context are created, so
    // old values are dropped and ours set before either exists.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (d.window) d.sdlContext = SDL_GL_CreateContext(d.window);
    // The order matters: the version can be read only once the context is current. A driver may
    // also hand out less than was asked for, so the version is checked here.
    if (d.sdlContext && SDL_GL_MakeCurrent(d.window, d.sdlContext) == 0 && glMajorVersion() >= 2) return true;
    d.closeSdl();
    return false;
}

// Finds a display, then a config, a pbuffer and a context. Each failure after loading goes through
// closeEgl(), which copes with a half-finished setup.
bool GLContext::openEgl(int width, int height) {
    Impl& d = *impl_;
    if (!d.egl.load()) return false;
    EglApi& egl = d.egl;

    // Asked without a display, EGL lists its client extensions; an implementation that cannot do
    // so returns null, which is tested before strstr reads it.
    const char* clientExtensions = egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(egl.getProcAddress("eglGetPlatformDisplayEXT"));
    EGLint major = 0, minor = 0;
    if (getPlatformDisplay && clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        d.eglDisplay = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display that will not initialize is forgotten, so the default display below gets its
        // turn and closeEgl() does not terminate it.
        if (d.eglDisplay != EGL_NO_DISPLAY && !egl.initialize(d.eglDisplay, &major, &minor))
            d.eglDisplay = EGL_NO_DISPLAY;
    }
    if (d.eglDisplay == EGL_NO_DISPLAY) {
        d.eglDisplay = egl.getDisplay(EGL_DEFAULT_DISPLAY);
        if (d.eglDisplay != EGL_NO_DISPLAY && !egl.initialize(d.eglDisplay, &major, &minor))
            d.eglDisplay = EGL_NO_DISPLAY;
    }
    // EGL starts out bound to GL ES, so desktop GL must be chosen before the context is created.
    if (d.eglDisplay == EGL_NO_DISPLAY || !egl.bindApi(EGL_OPENGL_API)) {
        d.closeEgl();
        return false;
    }

    const GLContextAttributes& a = attributes_;
    // Name and value pairs closed by EGL_NONE. The colour, depth and stencil sizes are minimums,
    // so the config found may have more bits.
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,  EGL_OPENGL_BIT, EGL_RED_SIZE,
        a.redBits,        EGL_GREEN_SIZE,  a.greenBits,          EGL_BLUE_SIZE,  a.blueBits,
        EGL_ALPHA_SIZE,   a.alphaBits,     EGL_DEPTH_SIZE,       a.depthBits,    EGL_STENCIL_SIZE,
        a.stencilBits,    EGL_SAMPLES,     a.multisamplingCount, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call succeeds even when no config matches, so the count has to be checked too.
    if (!egl.chooseConfig(d.eglDisplay, configAttributes, &config, 1, &count) || count < 1) {
        d.closeEgl();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    d.eglSurface = egl.createPbufferSurface(d.eglDisplay, config, surfaceAttributes);
    // No version is requested here; the test after makeCurrent turns away anything below GL 2.
    if (d.eglSurface != EGL_NO_SURFACE) d.eglContext = egl.createContext(d.eglDisplay, config, EGL_NO_CONTEXT, nullptr);
    if (d.eglContext == EGL_NO_CONTEXT || !egl.makeCurrent(d.eglDisplay, d.eglSurface, d.eglSurface, d.eglContext) ||
        glMajorVersion() < 2) {
        d.closeEgl();
        return false;
    }
    return true;
}

GLContext* GLContext::current() { return g_current; }

bool GLContext::isGLAvailable() { return g_current && g_current->hasGL(); }

uint32_t GLContext::generation() { return g_generation; }

int GLContext::getDrawableWidth() const {
    // SDL is asked each time because a window can be resized. Without a window (EGL or mode None)
    // the size given to create() holds for life.
    if (impl_->window) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(impl_->window, &w, &h);
        return w;
    }
    return width_;
}

int GLContext::getDrawableHeight() const {
    if (impl_->window) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(impl_->window, &w, &h);
        return h;
    }
    return height_;
}

SDL_Window* GLContext::getWindow() const { return impl_->window; }

// Does nothing in mode None, where neither context handle is set.
void GLContext::makeCurrent() {
    if (impl_->sdlContext)
        SDL_GL_MakeCurrent(impl_->window, impl_->sdlContext);
    else if (impl_->eglContext != EGL_NO_CONTEXT)
        impl_->egl.makeCurrent(impl_->eglDisplay, impl_->eglSurface, impl_->eglSurface, impl_->eglContext);
}

void GLContext::swapBuffers() {
    // The mode is tested as well as the window: SDL's offscreen paths have a window too, but must
    // take the glFinish route below.
    if (impl_->window && mode_ == GLContextMode::Window) {
        SDL_GL_SwapWindow(impl_->window);
        return;
    }
    // Nothing shows an offscreen frame, so nothing would ever wait for it: without this the
    // driver queues frame after frame (memory grows without bound, and a frame's time would not
    // include its drawing). Finishing does for it what a swap does for a window.
    if (hasGL()) glFinish();
}

}  // namespace engine
