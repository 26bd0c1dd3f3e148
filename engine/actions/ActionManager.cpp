#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

struct Entry {
    Node* target = nullptr;               // null once the target has been destroyed
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions awaiting the sweep
    bool paused = false;
    bool hasHoles = false;
};

bool isDying(const Node* node) { return node->getReferenceCount() == 0; }

}  // namespace

struct ActionManager::Impl {
    std::vector<std::unique_ptr<Entry>> entries;  // in order of the targets' first action
    std::unordered_map<const Node*, Entry*> index;
    bool updating = false;

    Entry* find(const Node* target) const {
        auto it = index.find(target);
        return it == index.end() ? nullptr : it->second;
    }

    // Takes the action out of its slot (leaving a hole while the update walks the slots).
    RefPtr<Action> takeOut(Entry& entry, std::size_t slot) {
        RefPtr<Action> action = entry.actions[slot];
        if (updating) {
            entry.actions[slot] = RefPtr<Action>();
            entry.hasHoles = true;
        } else {
            entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(slot));
        }
        return action;
    }

    // Erases the entry when it holds nothing, unless the update is walking the entries. The
    // entry pointer is dead afterwards.
    void dropIfEmpty(Entry* entry) {
        if (updating) return;
        if (!entry->actions.empty() && entry->target) return;
        if (entry->target) {
            auto it = index.find(entry->target);
            if (it != index.end() && it->second == entry) index.erase(it);
        }
        entries.erase(std::find_if(entries.begin(), entries.end(),
                                   [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; }));
    }

    // Removes the first action of the entry that `matches`, stopping it unless its target is
    // being destroyed.
    template <class Match>
    void removeFirst(Entry* entry, Match matches) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (!entry->actions[i] || !matches(*entry->actions[i])) continue;
            RefPtr<Action> removed = takeOut(*entry, i);
            const bool live = !isDying(entry->target);
            dropIfEmpty(entry);
            if (live && removed->getTarget()) removed->stop();
            return;
        }
    }

    void sweep() {
        for (auto& entry : entries) {
            if (!entry->hasHoles) continue;
            auto& actions = entry->actions;
            actions.erase(std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a; }),
                          actions.end());
            entry->hasHoles = false;
        }
        for (std::size_t i = 0; i < entries.size();) {
            Entry* entry = entries[i].get();
            if (entry->target && !entry->actions.empty()) {
                ++i;
                continue;
            }
            if (entry->target) {
                auto it = index.find(entry->target);
                if (it != index.end() && it->second == entry) index.erase(it);
            }
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
};

ActionManager::ActionManager() : impl_(new Impl()) {}

// Targets may already be gone at shutdown: drop the actions without stopping them.
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_LOGE("Action", "addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    if (action->getTarget()) {
        ENGINE_LOGE("Action",
                    "addAction: the action is already running; run a clone() to run it on a second node "
                    "or a second time");
        return;
    }
    Entry* entry = impl_->find(target);
    if (!entry) {
        impl_->entries.push_back(std::make_unique<Entry>());
        entry = impl_->entries.back().get();
        entry->target = target;
        entry->paused = paused;
        impl_->index[target] = entry;
    }
    entry->actions.emplace_back(action);
    // The slot retains the action through its start, whatever the start does.
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
}

// Removals do their bookkeeping first and call stop() last: a stop() may itself run or remove
// actions, and must find the manager in a consistent state.

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Entry* entry = impl_->find(action->getOriginalTarget()))
        impl_->removeFirst(entry, [action](const Action& a) { return &a == action; });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* entry = impl_->find(target))
        impl_->removeFirst(entry, [tag](const Action& a) { return a.getTag() == tag; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = impl_->find(target);
    if (!entry) return;
    const bool live = !isDying(target);
    if (!live) {
        // Forget the node now: its address may be reused before the sweep.
        impl_->index.erase(target);
        entry->target = nullptr;
    }
    std::vector<RefPtr<Action>> removed;
    removed.swap(entry->actions);
    if (impl_->updating) {
        // The update walks this entry by index: leave it as many (empty) slots as it had.
        entry->actions.resize(removed.size());
        entry->hasHoles = true;
    }
    impl_->dropIfEmpty(entry);
    for (auto& action : removed) {
        if (!action || !action->getTarget()) continue;
        if (live) {
            action->stop();
        } else {
            action->setTarget(nullptr);  // not stopped, but free to run again elsewhere
        }
    }
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (const auto& entry : impl_->entries)
        if (entry->target) targets.push_back(entry->target);
    for (Node* target : targets)
        if (impl_->find(target)) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = impl_->find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = impl_->find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = impl_->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = impl_->find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = impl_->find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (impl_->updating) {
        ENGINE_LOGE("Action", "update: called from inside an action; ignored");
        return;
    }
    impl_->updating = true;
    // Entries and actions added during this update wait for the next one.
    const std::size_t entryCount = impl_->entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = impl_->entries[e].get();
        if (!entry->target || entry->paused) continue;
        RefPtr<Node> keepTarget(entry->target);
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount && entry->target && !entry->paused; ++i) {
            RefPtr<Action> action = entry->actions[i];
            if (!action) continue;
            action->step(dt);
            // A callback may have removed the action (its slot is then empty) or re-added it.
            if (entry->actions[i] != action || !action->isDone()) continue;
            entry->actions[i] = RefPtr<Action>();
            entry->hasHoles = true;
            action->stop();
        }
    }
    impl_->updating = false;
    impl_->sweep();
}

}  // namespace engine
