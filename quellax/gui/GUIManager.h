#pragma once
// The GUI manager: the one root of the GUI tree and the service "GUI". It listens to the
// input plug-in, turns its messages into GUI events, derives button presses from changes
// of the button state, keeps the keyboard focus and moves it with Tab and the arrow keys,
// and routes pointer events into the tree. It holds the look new controls start with
// (system colours, default font, default skin) and draws the tree each frame.
//
// The game application, at start-up: sets defaultFont (the font "Font.Text") and adds
// itself as a listener of the manager (AddListener). Every frame: UpdateAll(seconds);
// then renderer = the renderer, SetScreenSize(its width, height), Display().
#include "Component.h"
#include "WindowFrame.h"
#include "quellax/core/IInput.h"
#include "quellax/graphics/ImageSection.h"
#include <map>
#include <vector>

class IRenderer;
class CSkinnedComponent;

class CGUIManagerBase : public CGUIElement, public IInputListener, public IService, public IWindowFrameListener {
public:
    CGUIManagerBase();
    ~CGUIManagerBase() override;

    bool HandleEvent(const GUIEvent& event) override;
    void SetKeyboardFocus(CComponent* component) override;
    CComponent* GetKeyboardFocus() override { return focus_; }

    virtual void SetClipRect(s32 x, s32 y, s32 w, s32 h) = 0;
    virtual void SetOrigin(s32 x, s32 y) = 0;
    virtual void SaveClip() = 0;
    virtual void PushClip(s32 x, s32 y, s32 w, s32 h, s32 ox, s32 oy);
    virtual void PopClip();
    virtual void GetClip(s32& x, s32& y, s32& w, s32& h, s32& ox, s32& oy) const;
    virtual void CloseById(u32 id);
    // Disables and hides the component, then deletes it from its parent.
    virtual void Close(CComponent* component);
    virtual void DisplayComponent(CComponent* component);
    virtual void DisplayChildren(CComponent* component);

    // The next tab stop in Tab order, or current when there is none.
    CComponent* FindNextFocus(CGUIElement* container, CComponent* current, bool backwards);
    // The nearest tab stop within 45 degrees of the arrow's direction, or current.
    CComponent* FindFocusInDirection(CGUIElement* container, CComponent* current, u16 code);

    bool OnInput(const InputMessage* message) override;
    bool OnWindowMessage(const WindowFrameMessage* message) override;
    void OnServiceAdded(const std::string& name, IService* service) override;
    void OnServiceRemoved(const std::string& name, IService* service) override;
    void OnRegistered() override;
    void OnUnregistered() override;

    virtual void SetScreenSize(s32 width, s32 height) = 0;

    // 0xFFRRGGBB.
    u32 GetSystemColour(int index) const { return index >= 0 && index < 31 ? systemColours_[index] : 0; }
    IInput* GetInput() const { return input_; }

    // Every new skinned component takes this font.
    IFont* defaultFont = nullptr;
    // While set, input messages are ignored entirely (screens that take over the input).
    bool inputOff = false;

protected:
    std::vector<RECT> clipStack_;
    std::vector<POINT> originStack_;
    float frameSeconds_ = 0.0f;
    IInput* input_ = nullptr;
    bool clippedAway_ = false;
    u32 systemColours_[31];
    CComponent* focus_ = nullptr;
    // Focus changes that a listener's own change overrode, still being served.
    int focusHandovers_ = 0;

private:
    bool RouteKey(const GUIEvent& event, bool& handled);
    void Follow(const std::string& name, IService* service);
    void Unfollow(const std::string& name, IService* service);
};

class CGUIManager : public CGUIManagerBase {
public:
    // The one instance, built on the first call and registered as "GUI".
    static CGUIManager* GetInstance();

    CGUIManager();
    ~CGUIManager() override;

    void SetClipRect(s32 x, s32 y, s32 w, s32 h) override;
    void SetOrigin(s32 x, s32 y) override { origin_ = POINT{x, y}; }
    void SaveClip() override;
    void SetScreenSize(s32 width, s32 height) override;

    // One drawing pass over the tree; nothing without a renderer.
    virtual void Display();
    void DisplayAll();
    void UpdateAll(float seconds);
    // Every top-level component and its subtree, parents first.
    void BroadcastEvent(const GUIEvent& event);

    POINT GetOrigin() const { return origin_; }
    RECT GetClipRect() const { return clip_; }
    bool IsClippedAway() const { return clippedAway_; }
    bool ClipStacksEmpty() const { return clipStack_.empty() && originStack_.empty(); }

    std::vector<CImageSection> defaultPieces;
    std::map<int, CImageSection> defaultImages;
    // Assigned by the application before every drawing pass.
    IRenderer* renderer = nullptr;

private:

    RECT clip_ = {0, 0, 0, 0};
    POINT origin_ = {0, 0};
};
