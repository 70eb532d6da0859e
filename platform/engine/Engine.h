// The engine: owns the objects of the running scene, the clock, the routines, input, the stored
// values and the services polled every frame. Several engines may live in one process (a server and
// its clients in a test); the one whose frame is running is Engine::Current().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace kampus {

// Something the engine polls once per frame (HTTP answers, network packets) or per fixed step.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void pollFrame() {}
    virtual void fixedStep() {}
    // Blocks up to `ms` for the service's sockets (never longer): tests wait on real I/O with it.
    virtual void waitIo(int /*ms*/) {}
};

struct EngineConfig {
    // Empty: the user's configuration folder (kampus/prefs.json) for a window; a headless engine (a
    // scene server) keeps its values in memory, so it never acts with a login stored by a client.
    std::string prefsPath;
    bool headless = true;   // no window (tests, -batchmode)
    std::vector<std::string> commandLine;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();
    void MakeCurrent();

    // --- clock ---
    const Time& time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale; }
    // Runs one frame of `dt` seconds: fixed steps, services, Start, Update, routines, LateUpdate,
    // end-of-frame routines, then destroys and scene loads.
    void Frame(double dt);
    // Runs frames of `frameDt` until `seconds` have passed (at least one frame).
    void Advance(double seconds, double frameDt = 1.0 / 60.0);
    // Called by the window after LateUpdate and before the end of the frame (drawing).
    std::function<void()> onRender;

    // --- objects ---
    GameObject& CreateObject(std::string name);
    // Runs Awake/OnEnable of components added since the last frame (a prefab builder that needs its
    // components awake at once calls it; the engine calls it at every frame start and after a scene build).
    void FlushPending();
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // First object in the scene with this name (active ones only, depth first), or null.
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_) {
            if (r->destroyed() || (!includeInactive && !r->activeSelf())) continue;
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->destroyed() && (includeInactive || r->activeSelf())) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // --- services ---
    SceneManager& scenes() { return scenes_; }
    Prefs& prefs() { return *prefs_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const EngineConfig& config() const { return config_; }
    // Waits up to `ms` for any service's I/O (used between zero-length frames while waiting for peers).
    void WaitForIo(int ms);
    void addService(EngineService* s);
    void removeService(EngineService* s);
    // The engine's own instance of a service type (made on first use with T(Engine&), polled every
    // frame, destroyed with the engine after the objects).
    template <class T>
    T& service() {
        auto it = ownedServices_.find(typeid(T));
        if (it == ownedServices_.end()) {
            auto s = std::make_unique<T>(*this);
            addService(s.get());
            it = ownedServices_.emplace(typeid(T), std::move(s)).first;
        }
        return static_cast<T&>(*it->second);
    }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runs `forget` when this engine ends, after every object and service is gone (per-engine
    // statics drop their value here, so a later engine at the same address starts clean).
    void atEnd(std::function<void()> forget) { atEnd_.push_back(std::move(forget)); }

    // Runs a callback from outside the engine's hooks (a network call, a widget event): an error it
    // throws is logged, as in a hook, and never unwinds into the caller.
    void runGuarded(const std::function<void()>& fn);

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void registerComponent(Component* c);
    void onObjectActivated(GameObject& o);
    void onObjectDeactivated(GameObject& o);
    void awaken(Component* c);
    void enableHook(Component* c);
    void disableHook(Component* c);
    void queueDestroy(GameObject* o);
    void queueDestroy(Component* c);
    void processDestroys();
    void destroyComponentNow(Component* c);
    void applySceneLoad();
    void callHook(Component* c, void (Component::*hook)());
    // Places in live_, in creation order, of the components that may want one hook (or, for the
    // unstarted list, Start). `bit` marks membership in Component::listedIn_; `hook` is the
    // Component::k*Hook bit the list serves, 0 for the unstarted list.
    struct HookList {
        std::vector<std::size_t> at;
        unsigned bit, hook;
    };
    static bool wants(const Component* c, const HookList& list);
    // One pass over a hook list: `visit` runs for each woken, active and enabled component the list
    // still wants, in creation order; afterwards the list keeps only those (destroyed, switched-off
    // and done-with ones drop out; switching on puts a component back, see relist).
    template <class Visit>
    void passOver(HookList& list, Visit visit);
    // Puts a component that was switched on back into the lists that want it, at its place in
    // creation order; during a pass the lists must not move, so it waits in relisted_ until the pass ends.
    void relist(Component* c);
    void insertIntoLists(Component* c);
    void startNewComponents();
    // Closes the gaps destroyed components left in live_ once they are many, renumbering the lists.
    void compactLive();

    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);
    void resumeRoutines(bool endOfFrame);
    bool resume(Component* owner, Routine::Handle h);

    EngineConfig config_;
    Time time_;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;     // every attached component, in creation order (null: destroyed)
    std::size_t deadSlots_ = 0;        // nulls in live_
    // The components that may override each hook, and those not yet started. A component leaves a
    // hook's list the first time its base version runs, and every list while it is switched off, so
    // a frame visits only what does work (most parts of a body or a screen override no hook, and a
    // crowd's resting copies are off).
    HookList fixedUpdaters_{{}, 1, Component::kFixedUpdateHook}, updaters_{{}, 2, Component::kUpdateHook},
        lateUpdaters_{{}, 4, Component::kLateUpdateHook}, unstarted_{{}, 8, 0};
    std::vector<std::size_t> relisted_;  // switched on during a pass; listed when it ends
    int visiting_ = 0;  // passes over those lists under way
    std::vector<Component*> pending_;  // added, not yet awake
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
    };
    std::vector<RoutineEntry> routines_;
    Routine::Handle running_;
    bool stopRunning_ = false;
    std::vector<EngineService*> services_;
    std::map<std::type_index, std::unique_ptr<EngineService>> ownedServices_;
    SceneManager scenes_;
    std::unique_ptr<Prefs> prefs_;
    Input input_;
    Screen screen_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    std::vector<std::function<void()>> atEnd_;
};

}  // namespace kampus
