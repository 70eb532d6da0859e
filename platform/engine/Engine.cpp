/*
 * Runs the game frame by frame: new components wake first, then come fixed steps, services, Start,
 * Update, routines, LateUpdate and drawing, with destruction and scene loading last. Components
 * sit in live_ in creation order and the hook lists hold their places there, so a destroyed one
 * leaves a blank slot until compactLive renumbers. Hooks may add, switch or destroy components
 * during a pass, so a pass fixes its length up front and switched-on components rejoin the lists
 * when it ends. Routines are coroutine handles the engine owns, each tied to a component.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "platform/log/Log.h"

namespace kampus {
namespace {
thread_local Engine* g_current = nullptr;

// Every component of a subtree, parents first.
void collectComponents(GameObject& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& ch : o.children()) collectComponents(*ch, out);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      scenes_(*this),
      prefs_(std::make_unique<Prefs>(!config_.prefsPath.empty() ? config_.prefsPath
                                     : config_.headless         ? std::string()
                                                                : Prefs::defaultPath())) {
    // Takes the thread's current slot only when it is free; otherwise the engine becomes current
    // in its first Frame or through MakeCurrent.
    if (!g_current) g_current = this;
}

Engine::~Engine() {
    // Hooks run by the teardown may call Engine::Current() and must get this engine.
    MakeCurrent();
    for (auto& r : roots_) r->Destroy();
    processDestroys();
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    services_.clear();
    ownedServices_.clear();
    // Last: the hooks above may still have written their engine's statics.
    for (auto& forget : atEnd_) forget();
    atEnd_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::MakeCurrent() { g_current = this; }

// --- objects --------------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *roots_.back();
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto& r : roots_) {
        if (r->destroyed() || !r->activeSelf()) continue;
        std::vector<GameObject*> stack{r.get()};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->name == name && !o->destroyed()) return o;
            // Pushed last to first, so they pop in order: with children A and B, A's whole subtree
            // is searched before B.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                if ((*it)->activeSelf()) stack.push_back(it->get());
        }
    }
    return nullptr;
}

void Engine::registerComponent(Component* c) {
    c->liveIndex_ = live_.size();
    live_.push_back(c);
    // What it overrides is not known yet, so it joins every list. A pass that meets it before it
    // wakes drops it, and enableHook lists it again.
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &unstarted_}) {
        list->at.push_back(c->liveIndex_);
        c->listedIn_ |= list->bit;
    }
    pending_.push_back(c);
}

void Engine::FlushPending() {
    while (!pending_.empty()) {
        // Awake may add more components; they land in the emptied queue and get a round of their
        // own.
        auto batch = std::exchange(pending_, {});
        for (Component* c : batch) {
            if (c->destroyRequested_ || c->awoken_) continue;
            // On an inactive object it leaves the queue unwoken, and onObjectActivated wakes it
            // later.
            if (c->gameObject().activeInHierarchy()) awaken(c);
        }
    }
}

void Engine::awaken(Component* c) {
    c->awoken_ = true;
    callHook(c, &Component::Awake);
    if (c->enabled_ && !c->destroyRequested_ && c->gameObject().activeInHierarchy()) enableHook(c);
}

void Engine::enableHook(Component* c) {
    if (c->enabledCalled_) return;
    // Set before the hook runs, so an OnEnable that switches its own component off still gets its
    // OnDisable.
    c->enabledCalled_ = true;
    relist(c);
    callHook(c, &Component::OnEnable);
}

void Engine::disableHook(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    callHook(c, &Component::OnDisable);
}

void Engine::onObjectActivated(GameObject& o) {
    std::vector<GameObject*> stack{&o};
    std::vector<Component*> comps;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components()) comps.push_back(c.get());
        for (auto& ch : g->children())
            if (ch->activeSelf()) stack.push_back(ch.get());
    }
    const bool stillPending = [&] { return !pending_.empty(); }();
    for (Component* c : comps) {
        if (c->destroyRequested_) continue;
        if (!c->awoken_) {
            // Components still waiting for the flush after their builder are woken there.
            if (stillPending && std::find(pending_.begin(), pending_.end(), c) != pending_.end()) continue;
            awaken(c);
        } else if (c->enabled_) {
            enableHook(c);
        }
    }
}

void Engine::onObjectDeactivated(GameObject& o) {
    std::vector<Component*> comps;
    collectComponents(o, comps);
    for (Component* c : comps) {
        stopRoutines(c);
        disableHook(c);
    }
}

void Engine::callHook(Component* c, void (Component::*hook)()) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string("error in ") + c->gameObject().name + ": " + e.what());
    } catch (...) {
        Log::Error("unknown error in " + c->gameObject().name);
    }
}

void Engine::runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("error in a callback: ") + e.what());
    } catch (...) {
        Log::Error("unknown error in a callback");
    }
}

bool Engine::wants(const Component* c, const HookList& list) {
    // Start is wanted until it has run once, another hook until its base version has marked it
    // unused.
    return list.hook == 0 ? !c->started_ : !(c->unusedHooks_ & list.hook);
}

template <class Visit>
void Engine::passOver(HookList& list, Visit visit) {
    // Components added during the pass join the end of the list and wait for the next pass; the
    // kept ones move down over the dropped ones as the pass goes.
    auto& at = list.at;
    const std::size_t n = at.size();
    std::size_t kept = 0;
    ++visiting_;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t place = at[i];
        Component* c = live_[place];
        if (c && c->awoken_ && c->isActiveAndEnabled() && wants(c, list)) visit(c);
        c = live_[place];  // the visit may have destroyed it
        if (!c) continue;
        // Compacts in place: for places 3, 5, 8 with 5 switched off, 3 stays, 8 moves to the
        // second slot and 5 loses its bit, which lets insertIntoLists add it again later.
        if (c->enabledCalled_ && wants(c, list)) at[kept++] = place;
        else c->listedIn_ &= ~list.bit;
    }
    // Entries appended during the pass lie from n on and slide down behind the kept ones.
    at.erase(at.begin() + std::ptrdiff_t(kept), at.begin() + std::ptrdiff_t(n));
    // Only the outermost pass puts waiting components back, since an enclosing one may still be
    // walking a list by index.
    if (--visiting_ > 0 || relisted_.empty()) return;
    for (std::size_t place : std::exchange(relisted_, {}))
        if (Component* c = live_[place]; c && c->enabledCalled_) insertIntoLists(c);
}

void Engine::relist(Component* c) {
    if (visiting_ > 0) relisted_.push_back(c->liveIndex_);
    else insertIntoLists(c);
}

void Engine::insertIntoLists(Component* c) {
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &unstarted_}) {
        if ((c->listedIn_ & list->bit) || !wants(c, *list)) continue;
        // Keeps the places sorted, and so creation order: 5 goes in between 3 and 8.
        list->at.insert(std::lower_bound(list->at.begin(), list->at.end(), c->liveIndex_), c->liveIndex_);
        c->listedIn_ |= list->bit;
    }
}

void Engine::startNewComponents() {
    passOver(unstarted_, [this](Component* c) {
        // Set first, so a Start that throws is not run again.
        c->started_ = true;
        callHook(c, &Component::Start);
    });
}

void Engine::compactLive() {
    // A long-running server sees players come and go: without this the list grows with every one.
    // Never under a pass over the lists (a hook that loads a scene at once destroys from inside one).
    if (visiting_ > 0 || deadSlots_ < 1024 || deadSlots_ * 2 < live_.size()) return;
    // Reached only with at least 1024 blanks that make up half the slots: of 3000 slots, 1024
    // blanks are too few and 1500 enough.
    std::erase(live_, static_cast<Component*>(nullptr));
    deadSlots_ = 0;
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &unstarted_}) list->at.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        c->liveIndex_ = i;
        c->listedIn_ = 0;
        // Not yet woken ones are listed again when they are switched on.
        if (c->enabledCalled_) insertIntoLists(c);
    }
}

// --- frame ----------------------------------------------------------------------------------------

void Engine::Frame(double dt) {
    MakeCurrent();
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // At timeScale 0.5 a frame of 0.02 s adds 0.01 to time and 0.02 to unscaledTime; fixed steps
    // follow the scaled clock.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    FlushPending();

    fixedAccumulator_ += time_.deltaTime;
    // Guard against float drift leaving a step a hair short.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        // With a step of 0.02, a frame of 0.05 on an empty accumulator runs two steps and carries
        // 0.01 over.
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        passOver(fixedUpdaters_, [&](Component* c) {
            // Start comes later in the frame, so a component woken in this frame gets its first
            // FixedUpdate in a later one.
            if (c->started_) callHook(c, &Component::FixedUpdate);
        });
        for (auto* s : std::vector<EngineService*>(services_)) s->fixedStep();
    }

    for (auto* s : std::vector<EngineService*>(services_)) s->pollFrame();

    startNewComponents();
    passOver(updaters_, [&](Component* c) {
        if (c->started_) callHook(c, &Component::Update);
    });
    // Takes all waits but EndOfFrame; those get their turn in the second call, after drawing.
    resumeRoutines(false);
    passOver(lateUpdaters_, [&](Component* c) {
        if (c->started_) callHook(c, &Component::LateUpdate);
    });
    if (onRender) onRender();
    resumeRoutines(true);

    processDestroys();
    applySceneLoad();
    input_.endFrame();
    inFrame_ = false;
}

void Engine::Advance(double seconds, double frameDt) {
    // Rounds up, with 1e-9 off so that rounding error adds no frame: 0.5 s at 1/60 gives 30, and 0
    // s still runs one.
    const long frames = std::max(1L, long(std::ceil(seconds / frameDt - 1e-9)));
    for (long i = 0; i < frames; ++i) Frame(frameDt);
}

void Engine::addService(EngineService* s) {
    if (std::find(services_.begin(), services_.end(), s) == services_.end()) services_.push_back(s);
}

void Engine::removeService(EngineService* s) { std::erase(services_, s); }

void Engine::WaitForIo(int ms) {
    if (services_.empty()) return;
    const int each = std::max(1, ms / int(services_.size()));
    for (auto* s : std::vector<EngineService*>(services_)) s->waitIo(each);
}

// --- destruction ----------------------------------------------------------------------------------

void Engine::queueDestroy(GameObject* o) { destroyObjects_.push_back(o); }
void Engine::queueDestroy(Component* c) { destroyComponents_.push_back(c); }

void Engine::destroyComponentNow(Component* c) {
    if (c->destroyedHookRan_) return;
    c->destroyedHookRan_ = true;
    c->destroyRequested_ = true;
    stopRoutines(c);
    disableHook(c);
    // One that never woke had no Awake to undo, so it gets no OnDestroy.
    if (c->awoken_) callHook(c, &Component::OnDestroy);
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
        // Blanked, not erased: the hook lists refer to the other components by place.
        live_[c->liveIndex_] = nullptr;
        ++deadSlots_;
    }
    std::erase(pending_, c);
    // Tokens from lifetime() expire only now, after the last hook.
    c->alive_.reset();
}

void Engine::processDestroys() {
    // Hooks run below may queue more, so rounds go on until both queues are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        for (Component* c : std::exchange(destroyComponents_, {})) {
            destroyComponentNow(c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objects = std::exchange(destroyObjects_, {});
        std::unordered_set<GameObject*> queued(objects.begin(), objects.end());
        for (GameObject* o : objects) {
            bool coveredByAncestor = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (queued.count(p)) coveredByAncestor = true;
            if (coveredByAncestor) continue;
            // Mark the whole subtree first so hooks that destroy its members change nothing.
            std::vector<GameObject*> stack{o};
            std::vector<Component*> comps;
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->destroyRequested_ = true;
                for (auto& c : g->components_) {
                    c->destroyRequested_ = true;
                    comps.push_back(c.get());
                }
                for (auto& ch : g->children_) stack.push_back(ch.get());
            }
            for (Component* c : comps) {
                c->destroyRequested_ = false;  // let its OnDisable see itself as live
                destroyComponentNow(c);
            }
            // Freed only after the hooks of the whole subtree have run, so those can still reach
            // each other's objects.
            auto& owner = o->parent_ ? o->parent_->children_ : roots_;
            std::erase_if(owner, [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        }
    }
    compactLive();
}

// --- scenes ---------------------------------------------------------------------------------------

void Engine::applySceneLoad() {
    if (!scenes_.pending_) return;
    // Cleared before the load, so a request made while the new scene is built is kept for a later
    // one.
    const std::string name = *std::exchange(scenes_.pending_, std::nullopt);
    const SceneBuilder* builder = SceneRegistry::find(name);
    // Nothing has been destroyed yet, so after an unknown name the current scene goes on.
    if (!builder) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the build");
        return;
    }
    for (auto& r : roots_)
        if (!r->survives_) r->Destroy();
    processDestroys();
    scenes_.active_ = name;
    (*builder)(*this);
    // Wakes the new components first, so sceneLoaded listeners find them awake.
    FlushPending();
    scenes_.sceneLoaded.Invoke(name);
}

// --- routines -------------------------------------------------------------------------------------

void Engine::startRoutine(Component* owner, Routine routine) {
    // The coroutine frame is owned here from now on: a live handle must end up stored or
    // destroyed.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (owner->destroyRequested_ || !owner->gameObject().activeInHierarchy()) {
        Log::Warn("routine not started: " + owner->gameObject().name + " is inactive");
        h.destroy();
        return;
    }
    h.promise().engine = this;
    // Runs the body to its first wait; one that finishes without waiting is never listed.
    if (resume(owner, h)) routines_.push_back({owner, h});
    else h.destroy();
}

bool Engine::resume(Component*, Routine::Handle h) {
    h.resume();
    return !h.done();
}

void Engine::stopRoutines(Component* owner) {
    for (auto& e : routines_) {
        if (e.owner != owner || !e.handle) continue;
        // This routine is in the middle of its own resume, and a coroutine may be destroyed only
        // while suspended.
        if (e.handle == running_) {
            stopRunning_ = true;  // destroyed once it yields
            continue;
        }
        e.handle.destroy();
        // Only emptied, since resumeRoutines may be walking the entries by index; it removes them
        // at its end.
        e.handle = {};
    }
}

void Engine::resumeRoutines(bool endOfFrame) {
    // Routines started during this pass are added past n and first resumed by a later one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        bool ready = false;
        switch (p.kind) {
            // At timeScale 0 this clock stands still, while RealTime waits still come due.
            case Routine::WaitKind::GameTime: ready = !endOfFrame && time_.time + 1e-9 >= p.wakeAt; break;
            case Routine::WaitKind::RealTime: ready = !endOfFrame && time_.unscaledTime + 1e-9 >= p.wakeAt; break;
            // Parked in frame 7, it resumes in frame 8 at the earliest.
            case Routine::WaitKind::NextFrame: ready = !endOfFrame && time_.frameCount > p.frameParked; break;
            case Routine::WaitKind::EndOfFrame: ready = endOfFrame; break;
            case Routine::WaitKind::Until: ready = !endOfFrame && p.until && p.until(); break;
            case Routine::WaitKind::None: ready = !endOfFrame; break;
        }
        if (!ready) continue;
        running_ = h;
        stopRunning_ = false;
        const bool alive = resume(routines_[i].owner, h);
        running_ = {};
        if (!alive || stopRunning_) {
            h.destroy();
            // Looked up by index again because a routine started during the resume may have moved
            // the vector's storage.
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

}  // namespace kampus
