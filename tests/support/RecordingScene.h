#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace lumetta::test {

// A scene that writes its life-cycle calls into a journal the test owns, as "NAME:enter",
// "NAME:enterDone", "NAME:exitStart", "NAME:exit", "NAME:cleanup" and "NAME:destroyed".
// The journal must outlive the scene.
class RecordingScene : public engine::Scene {
public:
    static RecordingScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* scene = new RecordingScene(journal);
        scene->init();
        scene->setName(name);
        return engine::autoreleased(scene);
    }

    ~RecordingScene() override { note("destroyed"); }
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }

private:
    explicit RecordingScene(std::vector<std::string>* journal) : journal_(journal) {}
    void note(const char* call) { journal_->push_back(getName() + ":" + call); }

    std::vector<std::string>* journal_;
};

}  // namespace lumetta::test
