#pragma once
// What the inspection component of an object asks of the scene's inspector: open on it, leave it,
// close whatever is open, and which object is shown. The interaction area's InspectorGuiManager
// answers and registers itself while it is awake; without one nothing opens and a line is logged.
namespace game {

class InspectItem;

class InspectorHost {
public:
    virtual ~InspectorHost() = default;

    virtual void Inspect(InspectItem& item) = 0;
    virtual void ExitInspection(InspectItem& item) = 0;
    virtual void CloseInspector() = 0;
    // The shown object's inspection component, or none.
    virtual InspectItem* GetCurrentInspectItem() const = 0;

    // The registered inspector, or none.
    static InspectorHost* Current() { return current_; }
    static void Register(InspectorHost* host) { current_ = host; }
    static void Unregister(InspectorHost* host) {
        if (current_ == host) current_ = nullptr;
    }

private:
    static inline InspectorHost* current_ = nullptr;
};

}  // namespace game
