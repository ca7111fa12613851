/*
 * Turns input and window messages into GUI events and moves the keyboard focus between tab stops.
 * A message enters at OnInput, becomes one GUIEvent and goes to HandleEvent, which offers keys to
 * the focus holder first, derives button events from a mouse state, and leaves the rest to the
 * base class's routing. focus_ ties the key handling together: RouteKey reads it, the two Find
 * functions choose a successor, and SetKeyboardFocus carries out the change and tells both
 * holders. Follow and Unfollow keep the listener registrations and input_ in step with services
 * that may come and go at any time.
 */
#include "GUIManager.h"
#include "quellax/core/KeyCodes.h"
#include "SkinnedComponent.h"
#include "SystemColours.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Log.h"
#include <cmath>

namespace {
// Focus listeners that answer each loss of the focus by taking it again would never end.
const int kMaxFocusHandovers = 8;
} // namespace

CGUIManagerBase::CGUIManagerBase() {
    // Platform colour 25 has no entry; 30 is the neutral tint of skin pieces.
    for (int i = 0; i < 30; ++i) {
        // The platform value has red in its low byte, so red and blue change places and the alpha
        // is set to opaque: 0x00C08040 becomes 0xFF4080C0. From slot 25 on the platform index runs
        // one ahead, so slot 29 holds platform colour 30.
        const u32 bgr = PlatformSystemColour(i < 25 ? i : i + 1);
        systemColours_[i] = 0xFF000000 | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
    systemColours_[30] = 0xFFFFFFFF;
}

CGUIManagerBase::~CGUIManagerBase() = default;

CGUIManager* CGUIManager::GetInstance() {
    static CGUIManager instance;
    return &instance;
}

CGUIManager::CGUIManager() { GetEnvironment()->SetService("GUI", this); }

CGUIManager::~CGUIManager() {
    GetEnvironment()->RemoveService("GUI");
    // Components left at exit go while the manager is whole.
    ClearListeners();
    for (size_t i = 0; i < children_.size(); ++i) DeleteChild(children_[i]);
    CollectDeleted();
}

// Services.

void CGUIManagerBase::Follow(const std::string& name, IService* service) {
    // A service that is not there yet is passed over here; OnServiceAdded calls again when it
    // arrives.
    if (!service) return;
    if (name == "WindowFrame") static_cast<CWindowFrameService*>(service)->AddListener(this);
    if (name == "Input") {
        input_ = static_cast<IInput*>(service);
        input_->AddListener(this);
    }
}

void CGUIManagerBase::Unfollow(const std::string& name, IService* service) {
    if (!service) return;
    if (name == "WindowFrame") static_cast<CWindowFrameService*>(service)->RemoveListener(this);
    if (name == "Input") {
        static_cast<IInput*>(service)->RemoveListener(this);
        input_ = nullptr;
    }
}

void CGUIManagerBase::OnRegistered() {
    for (const char* name : {"WindowFrame", "Input"}) Follow(name, environment->GetService(name));
}

void CGUIManagerBase::OnUnregistered() {
    IEnvironment* services = environment ? environment : GetEnvironment();
    for (const char* name : {"WindowFrame", "Input"}) Unfollow(name, services->GetService(name));
    // Unfollow returns early when the service is already gone, so the pointer is cleared here in
    // any case.
    input_ = nullptr;
}

void CGUIManagerBase::OnServiceAdded(const std::string& name, IService* service) {
    if (name == "Input" && !service) input_ = nullptr;
    Follow(name, service);
}

void CGUIManagerBase::OnServiceRemoved(const std::string& name, IService* service) { Unfollow(name, service); }

// Input.

bool CGUIManagerBase::OnInput(const InputMessage* message) {
    // The answer is true on every path, also for messages that are ignored or of an unknown type.
    if (inputOff || !message) return true;
    GUIEvent event(0, 0);
    switch (message->type) {
        case kInputMouse:
            event.type = EVENT_MOUSE_STATE;
            event.buttons = message->buttons;
            break;
        case kInputWheelDown:
        case kInputWheelUp:
            event.type = EVENT_MOUSE_WHEEL;
            // The value is unsigned, so a step down is stored as -1 converted to uptr; a receiver
            // has to read it back as signed.
            event.value = message->type == kInputWheelDown ? static_cast<uptr>(-1) : 1;
            break;
        case kInputKeyDown:
        case kInputKeyUp:
            event.type = message->type == kInputKeyDown ? EVENT_KEY_DOWN : EVENT_KEY_UP;
            event.code = message->key;
            event.value = message->modifiers;
            break;
        case kInputCharacter:
            event.type = EVENT_CHAR;
            event.code = message->character;
            break;
        default: return true;
    }
    if (event.type == EVENT_MOUSE_STATE || event.type == EVENT_MOUSE_WHEEL) {
        event.x = message->x;
        event.y = message->y;
    }
    HandleEvent(event);
    return true;
}

bool CGUIManagerBase::OnWindowMessage(const WindowFrameMessage* message) {
    if (message && message->type == 1) SetScreenSize(static_cast<s32>(message->width), static_cast<s32>(message->height));
    return true;
}

// Needs a focus holder; HandleEvent checks that before the call. The order decides who gets a key:
// Tab moves the focus before the holder sees it, whereas an arrow moves it only when the holder
// has declined the character. False lets the event go on into the tree.
bool CGUIManagerBase::RouteKey(const GUIEvent& event, bool& handled) {
    CComponent* holder = focus_;
    // A hidden or disabled holder keeps the focus and swallows the key, so nothing else reacts to
    // it.
    if (!holder->IsVisible() || !holder->IsEnabled()) return handled = true;
    if (event.type == EVENT_KEY_DOWN && event.code == KEY_TAB) {
        const bool backwards = input_ && input_->IsShiftDown();
        CComponent* next = FindNextFocus(holder->GetParent(), holder, backwards);
        // The search answers null only for a missing or empty container, and then the whole tree
        // is tried. An answer equal to the holder means there is nowhere to go, and Tab is offered
        // to the holder like any other key.
        if (!next) next = FindNextFocus(this, holder, backwards);
        if (next != holder) {
            SetKeyboardFocus(next);
            return handled = true;
        }
    }
    if (holder->HandleEvent(event)) return handled = true;
    if (event.type == EVENT_CHAR && IsArrowKeyCode(event.code)) {
        CComponent* next = FindFocusInDirection(this, holder, event.code);
        if (next != holder) {
            SetKeyboardFocus(next);
            return handled = true;
        }
    }
    return handled = false;
}

bool CGUIManagerBase::HandleEvent(const GUIEvent& event) {
    if (inputBlocked_) return true;
    if (focus_ && (event.type == EVENT_KEY_DOWN || event.type == EVENT_KEY_UP || event.type == EVENT_CHAR)) {
        bool handled = false;
        if (RouteKey(event, handled)) return true;
    }
    if (event.type == EVENT_MOUSE_STATE) {
        const u32 old = buttonState_, now = event.buttons;
        auto derive = [&](u32 type) {
            GUIEvent derived(type, 0);
            derived.buttons = now;
            derived.x = event.x;
            derived.y = event.y;
            CGUIElement::HandleEvent(derived);
        };
        // Each button is compared with its bit in the previous state, releases before presses of
        // the same button. Going from 1 to 2 sends a left release, then a right press, and the
        // plain mouse state follows last. The derived events go straight to the base class, so
        // they do not pass through this override again.
        if ((old & 1) && !(now & 1)) derive(EVENT_LBUTTON_UP);
        if (!(old & 1) && (now & 1)) derive(EVENT_LBUTTON_DOWN);
        if ((old & 2) && !(now & 2)) derive(EVENT_RBUTTON_UP);
        if (!(old & 2) && (now & 2)) derive(EVENT_RBUTTON_DOWN);
        buttonState_ = now;
    }
    return CGUIElement::HandleEvent(event);
}

// Focus.

void CGUIManagerBase::SetKeyboardFocus(CComponent* component) {
    // The loss is told with the coming holder as its first parameter, the gain with the previous
    // one. After the loss the new holder may already be destroyed, so Contains, which compares
    // addresses only, has to be asked before IsDeleted touches the component.
    CComponent* previous = focus_;
    if (component == previous) return;
    if (previous) {
        // The focus is none while the old holder's loss is told: a listener that moves the
        // focus meanwhile starts from there, so no holder hears its loss twice.
        focus_ = nullptr;
        previous->ModifyFlags(0, FLAG_FOCUSED);
        previous->HandleEvent(GUIEvent(EVENT_FOCUS_LOST));
        BroadcastNotify(previous, previous->GetID(), NOTIFY_FOCUS_LOST, reinterpret_cast<uptr>(component), 0, 0, 0);
        // A listener took the new holder out of the tree: the request is void, and
        // whoever took the focus meanwhile keeps it.
        if (component && (!Contains(component) || component->IsDeleted())) return;
        // A listener gave the focus to another component meanwhile: the request being
        // served wins, and that holder loses the focus the usual way.
        if (focus_) {
            if (focusHandovers_ >= kMaxFocusHandovers) {
                LogWarning("CGUIManagerBase::SetKeyboardFocus Focus listeners keep moving the focus; it stays where "
                           "they left it.\n");
                return;
            }
            // Suppose the focus goes from A to B and a listener of A's loss hands it to C. The
            // nested call takes it from C and gives it to B. If each loss triggers another grab,
            // the calls nest until the counter reaches the limit.
            ++focusHandovers_;
            SetKeyboardFocus(component);
            --focusHandovers_;
            return;
        }
    }
    if (component) {
        focus_ = component;
        component->ModifyFlags(FLAG_FOCUSED, 0);
        component->HandleEvent(GUIEvent(EVENT_FOCUS_GAINED));
        BroadcastNotify(component, component->GetID(), NOTIFY_FOCUS_GAINED, reinterpret_cast<uptr>(previous), 0, 0, 0);
    }
}

namespace {
// Only what a player can see and use takes the focus by Tab or the arrows.
bool IsUsable(const CComponent* c) { return c->IsEnabled() && c->IsVisible(); }
bool IsCandidate(const CComponent* c) { return IsUsable(c) && (c->GetFlags() & FLAG_TABSTOP); }
// A hidden or disabled container takes its whole subtree out of the search, and the children of a
// tab stop are not searched either, since a tab stop counts as a candidate and not as a container.
bool IsContainer(const CComponent* c) { return IsUsable(c) && !(c->GetFlags() & FLAG_TABSTOP); }
} // namespace

// Among plain tab stops A, B and C, going forwards from B finds C, the first candidate after the
// current one. From C nothing follows, so wrap, the first candidate met, gives A. Backwards the
// same walk starts at the end, and from A it wraps to C.
CComponent* CGUIManagerBase::FindNextFocus(CGUIElement* container, CComponent* current, bool backwards) {
    if (!container || container->GetChildren().empty()) return nullptr;
    const CGUIElement::ChildList& children = container->GetChildren();
    const size_t count = children.size();
    bool found = false;
    CComponent* wrap = nullptr;
    for (size_t step = 0; step < count; ++step) {
        CComponent* child = children[backwards ? count - 1 - step : step];
        if (IsContainer(child)) {
            if (CComponent* inner = FindNextFocus(child, current, backwards)) return inner;
            continue;
        }
        if (IsCandidate(child)) {
            if (!wrap) wrap = child;
            if (found) return child;
            if (child == current) found = true;
        } else if (child == current) {
            // A current component that is no tab stop itself still marks the place from which the
            // search goes on.
            found = true;
        }
    }
    return wrap ? wrap : current;
}

// Compares the centres of screen rectangles, so components in different containers can be measured
// against each other. A container contributes its own best candidate, which then competes at this
// level. Without a current component the search starts from the screen's origin.
CComponent* CGUIManagerBase::FindFocusInDirection(CGUIElement* container, CComponent* current, u16 code) {
    if (!container || container->GetChildren().empty()) return nullptr;
    const float direction = code == KEY_UP ? 90.0f : code == KEY_LEFT ? 180.0f : code == KEY_DOWN ? 270.0f : 0.0f;
    POINT centre = {0, 0};
    if (current) {
        RECT rect;
        current->GetScreenRect(rect);
        centre = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Distances stay squared, so this start value also sets a reach: a candidate whose centre is
    // 317 pixels or more away is not chosen.
    float best = 100000.0f;
    CComponent* result = nullptr;
    const CGUIElement::ChildList& children = container->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CComponent* child = children[i];
        CComponent* candidate = nullptr;
        if (IsContainer(child))
            candidate = FindFocusInDirection(child, current, code);
        else if (IsCandidate(child))
            candidate = child;
        if (!candidate || candidate == current) continue;
        RECT rect;
        candidate->GetScreenRect(rect);
        const POINT p = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        const float dx = float(p.x - centre.x), dy = float(p.y - centre.y);
        const float distance = dx * dx + dy * dy;
        // Screen y grows downwards, so the difference is reversed to make up 90 degrees. From
        // centre (100, 100) to (140, 80) the angle is about 27 degrees: that qualifies for the
        // right arrow, but not for up, from which it is 63 degrees off.
        float angle = float(std::atan2(double(centre.y - p.y), double(p.x - centre.x)) * 57.295784);
        while (angle < 0) angle += 360.0f;
        const float off = std::fabs(angle - direction);
        // The second test handles the wrap at 360: an angle of 350 is only 10 degrees from right,
        // although the plain difference is 350.
        if ((off <= 45.0f || off >= 315.0f) && distance < best) {
            best = distance;
            result = candidate;
        }
    }
    return result ? result : current;
}

// Pages and passes.

void CGUIManagerBase::Close(CComponent* component) {
    // CloseById relies on this when no component has the id.
    if (!component) return;
    component->Enable(false);
    component->SetVisible(false);
    // A top-level component has no parent component, because the manager is not one; the manager
    // then deletes it itself.
    if (CComponent* parent = component->GetParentComponent())
        parent->DeleteChild(component);
    else
        DeleteChild(component);
}

void CGUIManagerBase::CloseById(u32 id) { Close(CGUIElement::FindChildById(id)); }

void CGUIManager::UpdateAll(float seconds) {
    frameSeconds_ = seconds;
    // Indexed, with the size read again on each pass, because an update may add or remove
    // top-level components and would invalidate an iterator.
    for (size_t i = 0; i < children_.size(); ++i) UpdateRecursive(children_[i], seconds);
}

void CGUIManager::BroadcastEvent(const GUIEvent& event) {
    for (size_t i = 0; i < children_.size(); ++i) SendEventRecursive(children_[i], event);
}

void CGUIManager::SetScreenSize(s32 width, s32 height) {
    // Set before the broadcast, so that a component which asks the root for its client rect while
    // handling the event gets the new size. The event goes out on every call, even when the size
    // is unchanged.
    clientRect_ = RECT{0, 0, width, height};
    GUIEvent event(EVENT_SCREEN_SIZE, 0);
    event.x = width;
    event.y = height;
    BroadcastEvent(event);
}
