/*
 * Runs the hand-over from one scene to another: set-up picks the two scenes, entering starts the
 * incoming one beside the outgoing one, and finish schedules the replacement that leads to exit.
 * Both scenes are held by reference rather than added as children here, so their enter, exit, draw
 * and cleanup calls are made by hand. Either pointer may be null after a refused set-up, so each
 * use allows for that.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

void putToRest(Scene* scene, bool visible) {
    if (!scene) return;
    scene->setVisible(visible);
    scene->setPosition(Vec2(0.f, 0.f));
    scene->setScale(1.f);
    scene->setRotation(0.f);
}

}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    transition->initWithDuration(duration, incoming);
    return autoreleased(transition);
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!Scene::init()) return false;
    // Written so that NaN, which fails the comparison, becomes 0 just as a negative duration does.
    duration_ = duration >= 0.f ? duration : 0.f;
    Scene* running = Director::getInstance().getRunningScene();
    if (!incoming) {
        ENGINE_LOGE("TransitionScene", "initWithDuration: the incoming scene is null; pass a newly created scene");
        outScene_ = running;
        return false;
    }
    if (incoming == running) {
        ENGINE_LOGE("TransitionScene",
                    "initWithDuration: the incoming scene is the running scene; pass a newly "
                    "created scene");
        // outScene_ stays null, so onExit neither exits nor cleans up the scene that is to go on
        // running.
        inScene_ = incoming;
        return false;
    }
    inScene_ = incoming;
    outScene_ = running;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    // An incoming scene that already runs, as after the refusal above, must not be entered twice.
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Done before the callbacks below, so that if one of them disables the dispatcher again, its
    // setting stands.
    Director::getInstance().getEventDispatcher().setEnabled(true);
    // Keep both alive through their callbacks, whatever those release.
    RefPtr<Scene> out = outScene_;
    RefPtr<Scene> in = inScene_;
    if (out && out->isRunning()) out->onExit();
    if (in) in->onEnterTransitionDidFinish();
    if (out) {
        out->cleanup();
        outScene_ = nullptr;
    }
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Local references hold both scenes until drawing ends, even if a visit drops the members.
    RefPtr<Scene> out = outScene_;
    RefPtr<Scene> in = inScene_;
    if (out) out->visit(renderer, parentTransform);
    if (in) in->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

void TransitionScene::hideOutShowIn() {
    if (inScene_) inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionScene::finish() {
    putToRest(inScene_.get(), true);
    putToRest(outScene_.get(), false);
    // A zero-delay timer: the hand-over happens at the next step, after the action or timer
    // that called finish has returned.
    scheduleOnce(
        [this](float) {
            Director& director = Director::getInstance();
            if (director.getRunningScene() != this) return;  // already replaced by someone else
            if (!inScene_) {
                ENGINE_LOGE("TransitionScene", "finish: no incoming scene to hand over to");
                return;
            }
            director.replaceScene(inScene_.get());
        },
        "TransitionScene::finish", 0.f);
}

}  // namespace engine
