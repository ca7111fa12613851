#include "GUIElement.h"
#include "Component.h"
#include <algorithm>

CGUIElement::CGUIElement() = default;

CGUIElement::CGUIElement(const CGUIElement& other)
    : CNotifier(other), INotifyListener(other), clientRect_(other.clientRect_), inputBlocked_(other.inputBlocked_) {}

CGUIElement::~CGUIElement() {
    // A tree that goes as a whole (the GUI manager at exit) tells nobody outside it.
    ClearListeners();
    for (size_t i = 0; i < children_.size(); ++i) DeleteChild(children_[i]);
    CollectDeleted();
}

bool CGUIElement::HasChild(const CComponent* child) const {
    return std::find(children_.begin(), children_.end(), child) != children_.end();
}

void CGUIElement::AddChild(CComponent* child) {
    if (!child || HasChild(child)) return;
    child->parent_ = this;
    children_.push_back(child);
    child->HandleEvent(GUIEvent(EVENT_ADDED));
}

// The child or a component below it: the references to it leave the tree with the child.
static bool IsInSubtree(const CComponent* component, const CComponent* child) {
    return component && (component == child || child->Contains(component));
}

void CGUIElement::ForgetChild(CComponent* child) {
    CGUIElement* root = GetRoot();
    if (IsInSubtree(root->GetKeyboardFocus(), child)) root->SetKeyboardFocus(nullptr);
    if (hovered_ == child) hovered_ = nullptr;
    if (IsInSubtree(modal_, child)) modal_ = nullptr;
    if (IsInSubtree(root->captured_, child)) root->ReleaseCapture();
    // A component taken down mid-drag must not be moved by the next pointer message.
    if (IsInSubtree(root->dragged_, child)) root->dragged_ = nullptr;
}

void CGUIElement::RemoveChild(CComponent* child) {
    if (!HasChild(child)) return;
    ForgetChild(child);
    children_.erase(std::find(children_.begin(), children_.end(), child));
    // The caller may destroy this element before the child: a link kept here would lead
    // the child's next walk to its root into freed memory.
    child->parent_ = nullptr;
    child->HandleEvent(GUIEvent(EVENT_DETACHED));
    child->OnLeftTree();
}

CComponent* CGUIElement::TakeFirstChild() {
    CComponent* child = children_.front();
    ForgetChild(child);
    auto still = std::find(children_.begin(), children_.end(), child);
    if (still == children_.end()) return nullptr;
    children_.erase(still);
    return child;
}

void CGUIElement::RemoveAllChildren() {
    // One child at a time, since a listener may take one away on the way.
    ChildList removed;
    while (!children_.empty()) {
        CComponent* child = TakeFirstChild();
        if (!child) continue;
        child->parent_ = nullptr;
        removed.push_back(child);
    }
    // Told once none of them is a child here any more: what one of them put on this
    // element (a combo box's open list) may be among the others.
    for (CComponent* child : removed) child->OnLeftTree();
}

void CGUIElement::OnLeftTree() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->OnLeftTree();
}

void CGUIElement::DeleteChild(CComponent* child) {
    if (!child || child->IsDeleted() || !HasChild(child)) return;
    // A listener of the removal may delete the child again: it must find it taken. The
    // deleted flag cannot say so yet, for it would silence the removal notification.
    if (std::find(beingRemoved_.begin(), beingRemoved_.end(), child) != beingRemoved_.end()) return;
    beingRemoved_.push_back(child);
    child->HandleEvent(GUIEvent(EVENT_REMOVED));
    beingRemoved_.erase(std::find(beingRemoved_.begin(), beingRemoved_.end(), child));
    // Detached meanwhile, it is no longer this element's to delete.
    if (!HasChild(child)) return;
    ForgetChild(child);
    // So too where a listener of the focus or capture loss took it away, or deleted it
    // itself.
    if (!HasChild(child) || child->IsDeleted()) return;
    child->ClearListeners();
    pendingDeletions_.push_back(child);
    child->DeleteAllChildren(false);
    child->ModifyFlags(FLAG_DELETED, 0);
}

void CGUIElement::DeleteAllChildren(bool onlyHidden) {
    for (size_t i = 0; i < children_.size(); ++i) {
        CComponent* child = children_[i];
        if (!onlyHidden || !child->IsVisible()) DeleteChild(child);
    }
}

void CGUIElement::ToggleChildrenVisibility() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetVisible(!children_[i]->IsVisible());
}

void CGUIElement::CollectDeleted() {
    ChildList doomed;
    doomed.swap(pendingDeletions_);
    for (CComponent* child : doomed) {
        auto found = std::find(children_.begin(), children_.end(), child);
        if (found != children_.end()) children_.erase(found);
        delete child;
    }
    // Components deleted inside a page wait in the page's list: collect them with the
    // page's tree rather than when the page itself goes.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->CollectDeleted();
}

bool CGUIElement::Contains(const CComponent* component) const {
    if (!component) return false;
    // Only the children lists are read: every component in them is alive.
    for (const CComponent* child : children_)
        if (child == component || child->Contains(component)) return true;
    return false;
}

CGUIElement* CGUIElement::GetRoot() {
    CGUIElement* element = this;
    while (element->parent_) element = element->parent_;
    return element;
}

bool CGUIElement::IsBlockedByModal(CComponent* component) {
    if (!component || !modal_ || component == modal_) return false;
    return !component->IsRelatedTo(modal_);
}

void CGUIElement::DispatchNotify(CComponent* sender, u32 senderId, u32 code, uptr p1, uptr p2, uptr p3, uptr p4) {
    if (!sender) return;
    GUINotify notification;
    notification.code = code;
    notification.senderId = senderId;
    notification.p1 = p1;
    notification.p2 = p2;
    notification.p3 = p3;
    notification.p4 = p4;
    notification.sender = sender;
    sender->CallHandlers(notification);
    sender->CNotifier::Notify(notification);
}

void CGUIElement::BroadcastNotify(CComponent* sender, u32 senderId, u32 code, uptr p1, uptr p2, uptr p3, uptr p4) {
    if (!sender || sender->IsDeleted()) return;
    GUINotify notification;
    notification.code = code;
    notification.senderId = senderId;
    notification.p1 = p1;
    notification.p2 = p2;
    notification.p3 = p3;
    notification.p4 = p4;
    notification.sender = sender;
    CGUIElement* root = GetRoot();
    // The root's listeners hear it first and may take the sender down, the focus holders
    // of a focus change among them. A sender destroyed at once has no memory left for its
    // own delivery, and a deleted one hears nothing more.
    const bool inTree = root->Contains(sender);
    root->CNotifier::Notify(notification);
    if (inTree && (!root->Contains(sender) || sender->IsDeleted())) return;
    DispatchNotify(sender, senderId, code, p1, p2, p3, p4);
}

void CGUIElement::SetCapture(CComponent* component) {
    CGUIElement* root = GetRoot();
    CComponent* previous = root->captured_;
    if (previous && previous != component)
        previous->NotifyLocal(NOTIFY_CAPTURE_LOST, reinterpret_cast<uptr>(component));
    root->captured_ = component;
    if (component) component->NotifyLocal(NOTIFY_CAPTURE_GAINED);
}

void CGUIElement::ReleaseCapture() {
    CGUIElement* root = GetRoot();
    CComponent* holder = root->captured_;
    root->captured_ = nullptr;
    if (holder) holder->NotifyLocal(NOTIFY_CAPTURE_LOST, 0);
}

void CGUIElement::GetClientRect(RECT& rect) const {
    rect = RECT{0, 0, clientRect_.right - clientRect_.left, clientRect_.bottom - clientRect_.top};
}

void CGUIElement::GetClientOrigin(POINT& point) const { point = POINT{clientRect_.left, clientRect_.top}; }

CComponent* CGUIElement::FindChildById(u32 id) {
    for (size_t i = 0; i < children_.size(); ++i) {
        CComponent* child = children_[i];
        if (child->IsDeleted()) continue;
        if (child->GetID() == id) return child;
        if (CComponent* found = child->FindChildById(id)) return found;
    }
    return nullptr;
}

void CGUIElement::ScreenToClient(POINT& point, const CComponent* component) {
    for (const CComponent* link = component; link; link = link->GetParentComponent()) {
        POINT origin;
        link->GetClientOrigin(origin);
        point.x -= link->GetPosition().x + origin.x;
        point.y -= link->GetPosition().y + origin.y;
    }
}

void CGUIElement::ScreenToWindow(POINT& point, const CComponent* component) {
    if (!component) return;
    point.x -= component->GetPosition().x;
    point.y -= component->GetPosition().y;
    ScreenToClient(point, component->GetParentComponent());
}

void CGUIElement::ClientToScreen(POINT& point, const CComponent* component) {
    for (const CComponent* link = component; link; link = link->GetParentComponent()) {
        point.x += link->GetPosition().x;
        point.y += link->GetPosition().y;
    }
}

void CGUIElement::ClientRectToScreen(RECT& rect, const CComponent* component) {
    POINT topLeft = {rect.left, rect.top}, bottomRight = {rect.right, rect.bottom};
    ClientToScreen(topLeft, component);
    ClientToScreen(bottomRight, component);
    rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CComponent* CGUIElement::ChildFromPoint(const POINT& point, bool recurse, bool skipMouseTransparent) {
    for (size_t i = children_.size(); i-- > 0;) {
        CComponent* child = children_[i];
        if (!child->IsVisible()) continue;
        if (skipMouseTransparent && (child->GetFlags() & FLAG_MOUSE_TRANSPARENT)) continue;
        POINT position = child->GetPosition();
        if (!child->HitTest(POINT{point.x - position.x, point.y - position.y})) continue;
        if (!recurse) return child;
        POINT origin;
        child->GetClientOrigin(origin);
        POINT inner = {point.x - position.x - origin.x, point.y - position.y - origin.y};
        CComponent* deeper = child->ChildFromPoint(inner, true, skipMouseTransparent);
        return deeper ? deeper : child;
    }
    return nullptr;
}

void CGUIElement::SendEventRecursive(CGUIElement* element, const GUIEvent& event) {
    if (!element) return;
    element->HandleEvent(event);
    for (size_t i = 0; i < element->children_.size(); ++i) SendEventRecursive(element->children_[i], event);
}

void CGUIElement::UpdateRecursive(CGUIElement* element, float seconds) {
    if (!element) return;
    element->UpdateSelf(seconds);
    for (size_t i = 0; i < element->children_.size(); ++i) UpdateRecursive(element->children_[i], seconds);
    element->ProcessOwnQueue();
}

static bool IsRoutedPointerEvent(u32 type) {
    return type == EVENT_MOUSE_STATE || type == EVENT_MOUSE_WHEEL || type == EVENT_LBUTTON_DOWN ||
           type == EVENT_LBUTTON_UP || type == EVENT_RBUTTON_DOWN || type == EVENT_RBUTTON_UP;
}

bool CGUIElement::RouteDrag(const GUIEvent& event) {
    if (event.type == EVENT_MOUSE_STATE) {
        CComponent* dragged = dragged_;
        if (event.buttons == 0) {
            dragged->EndDrag();
            dragged_ = nullptr;
            return true;
        }
        POINT position = dragged->GetPosition(), offset = dragged->GetDragOffset();
        POINT target = {position.x - offset.x + event.x, position.y - offset.y + event.y};
        dragged->SetPosition(target.x, target.y);
        POINT reached = dragged->GetPosition();
        dragged->SetDragOffset(POINT{reached.x - target.x + event.x, reached.y - target.y + event.y});
    }
    return true;
}

bool CGUIElement::RouteToCaptured(const GUIEvent& event) {
    CComponent* holder = captured_;
    GUIEvent copy = event;
    POINT point = {event.x, event.y};
    ScreenToWindow(point, holder);
    copy.x = point.x;
    copy.y = point.y;
    if (holder->HitTest(point)) {
        if (!holder->IsMouseOver()) {
            holder->ModifyFlags(FLAG_MOUSE_OVER, 0);
            POINT origin;
            holder->GetClientOrigin(origin);
            GUIEvent enter(EVENT_MOUSE_ENTER);
            enter.buttons = event.buttons;
            enter.x = point.x - origin.x;
            enter.y = point.y - origin.y;
            holder->HandleEvent(enter);
        }
    } else if (holder->IsMouseOver()) {
        holder->ModifyFlags(0, FLAG_MOUSE_OVER);
        holder->HandleEvent(GUIEvent(EVENT_MOUSE_LEAVE));
    }
    // The enter or leave may have released the capture; the event still goes to the
    // component that held it when it arrived.
    holder->HandleEvent(copy);
    return true;
}

bool CGUIElement::RoutePointer(const GUIEvent& event) {
    POINT point = {event.x, event.y};
    CComponent* child = ChildFromPoint(point, false, true);
    if (IsBlockedByModal(child)) return false;
    if (child != hovered_) {
        CComponent* previous = hovered_;
        hovered_ = child;
        if (previous && previous->IsMouseOver()) {
            previous->ModifyFlags(0, FLAG_MOUSE_OVER);
            previous->HandleEvent(GUIEvent(EVENT_MOUSE_LEAVE));
        }
    }
    if (!child) return false;
    POINT position = child->GetPosition(), origin;
    child->GetClientOrigin(origin);
    GUIEvent copy = event;
    copy.x = point.x - position.x;
    copy.y = point.y - position.y;
    POINT client = {point.x - position.x - origin.x, point.y - position.y - origin.y};
    if (!child->IsInsideClient(client)) {
        switch (event.type) {
            case EVENT_MOUSE_STATE: copy.type = EVENT_NC_MOUSE_STATE; break;
            case EVENT_LBUTTON_DOWN: copy.type = EVENT_NC_LBUTTON_DOWN; break;
            case EVENT_LBUTTON_UP: copy.type = EVENT_NC_LBUTTON_UP; break;
            case EVENT_RBUTTON_DOWN: copy.type = EVENT_NC_RBUTTON_DOWN; break;
            case EVENT_RBUTTON_UP: copy.type = EVENT_NC_RBUTTON_UP; break;
            default: return false; // a wheel notch over a frame is dropped
        }
        child->HandleEvent(copy);
        return true;
    }
    copy.x = client.x;
    copy.y = client.y;
    return child->HandleEvent(copy);
}

bool CGUIElement::HandleEvent(const GUIEvent& event) {
    if (inputBlocked_) return true;
    if (!parent_ && dragged_) return RouteDrag(event);
    if (!parent_ && captured_ && IsRoutedPointerEvent(event.type)) return RouteToCaptured(event);
    if (event.type == EVENT_MOUSE_LEAVE) {
        if (CComponent* previous = hovered_) {
            hovered_ = nullptr;
            previous->ModifyFlags(0, FLAG_MOUSE_OVER);
            previous->HandleEvent(GUIEvent(EVENT_MOUSE_LEAVE));
        }
        return false;
    }
    if (IsRoutedPointerEvent(event.type)) return RoutePointer(event);
    return false;
}
