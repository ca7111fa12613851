/*
 * Carries the state changes and reactions that the controls of the tree share. Setters such as
 * SetSize, Enable and SetCaption change nothing themselves: they send an event through
 * HandleEvent, which offers it to the element part first, and OnEvent then stores the new state
 * and refreshes what depends on it. Pointer and key events take the same path and come out as
 * notifications. Focus, capture and the dragged component are kept by the root. Two links tie
 * components together: the parent, which lasts as long as the child is in place, and the owner,
 * which outlasts a removal.
 */
#include "Component.h"
#include <algorithm>

CComponent::CComponent(u32 id) : CComponent(0, 0, 0, 0, std::string(), id) {}

CComponent::CComponent(s32 x, s32 y, s32 width, s32 height, u32 id) : CComponent(x, y, width, height, std::string(), id) {}

CComponent::CComponent(s32 x, s32 y, s32 width, s32 height, const std::string& caption, u32 id)
    : x_(x), y_(y), width_(width), height_(height), caption_(caption), id_(id) {
    name = "Component";
    // The plain component's own borders: the skinned component replaces them.
    CComponent::RecalcClientRect();
}

// The parent link is left out and starts null, but the owner and the callbacks are carried over.
// Since AddChild fills in only a missing owner, a copy put under another parent keeps the
// original's owner.
CComponent::CComponent(const CComponent& other)
    : CGUIElement(other), IObject(other), IEventReceiver(other), edge_(other.edge_), style_(other.style_),
      x_(other.x_), y_(other.y_), dragOffset_(other.dragOffset_), width_(other.width_), height_(other.height_),
      flags_(other.flags_), caption_(other.caption_), id_(other.id_), hottipId_(other.hottipId_),
      textAlignment_(other.textAlignment_), owner_(other.owner_), handlers_(other.handlers_),
      captionLines_(other.captionLines_), font_(other.font_) {
    std::copy(other.colours_, other.colours_ + kComponentColours, colours_);
}

CComponent::~CComponent() {
    // Children go while this component is still whole: their removal notifications walk
    // the parent links through it.
    DeleteAllChildren(false);
    CollectDeleted();
}

IObject* CComponent::Clone() const {
    CComponent* copy = new CComponent(*this);
    copy->name = "Component";
    return copy;
}

void CComponent::AddChild(CComponent* child) {
    if (!child || HasChild(child)) return;
    CGUIElement::AddChild(child);
    child->parentComponent_ = this;
    // An owner set beforehand is kept, so a component can sit under one parent and belong to
    // another component.
    if (!child->owner_) child->owner_ = this;
}

// Only the parent link is cleared. The owner stays, so IsRelatedTo still finds it after the
// removal.
void CComponent::RemoveChild(CComponent* child) {
    if (!HasChild(child)) return;
    CGUIElement::RemoveChild(child);
    child->parentComponent_ = nullptr;
}

void CComponent::RemoveAllChildren() {
    // One child at a time, each off the list before it goes: a child's end may take another
    // child off this element (a combo box its open list), which is then no longer here to
    // be destroyed. So may a listener of the focus or capture loss, the child itself
    // included: what it took is the taker's.
    while (!children_.empty()) {
        CComponent* child = TakeFirstChild();
        if (!child) continue;
        // The child may also be waiting for a later deletion. Its entry has to go, or the list
        // would keep a pointer to a destroyed component.
        auto pending = std::find(pendingDeletions_.begin(), pendingDeletions_.end(), child);
        if (pending != pendingDeletions_.end()) pendingDeletions_.erase(pending);
        delete child;
    }
}

// A deleted component refuses every event, a disabled one just the input events. The refusal comes
// before the element part is asked, so input does not reach the children of a disabled component
// through here either.
bool CComponent::HandleEvent(const GUIEvent& event) {
    if (IsDeleted()) return false;
    if ((flags_ & FLAG_DISABLED) && IsInputEvent(event.type)) return false;
    if (CGUIElement::HandleEvent(event)) return true;
    return OnEvent(event);
}

// Goes through the virtual HandleEvent, so an override sees the change first. It also means that
// the setters built on this have no effect on a deleted component.
void CComponent::SendToSelf(u32 type, s32 x, s32 y, uptr value) {
    GUIEvent event(type);
    event.x = x;
    event.y = y;
    event.value = value;
    HandleEvent(event);
}

bool CComponent::OnEvent(const GUIEvent& event) {
    const bool dragging = (flags_ & FLAG_DRAGGING) != 0;
    const POINT point = {event.x, event.y};
    switch (event.type) {
        case EVENT_MOUSE_ENTER: Notify(NOTIFY_MOUSE_ENTER); return false;
        case EVENT_MOUSE_LEAVE: Notify(NOTIFY_MOUSE_LEAVE); return false;
        case EVENT_MOUSE_STATE:
            if (dragging) return false;
            if (!IsMouseOver() && HitTest(point)) {
                // Set before the enter event goes out: a handler already finds IsMouseOver true,
                // and a mouse state arriving meanwhile raises no second enter.
                ModifyFlags(FLAG_MOUSE_OVER, 0);
                GUIEvent enter(EVENT_MOUSE_ENTER);
                enter.buttons = event.buttons;
                enter.x = event.x;
                enter.y = event.y;
                HandleEvent(enter);
            }
            Notify(NOTIFY_MOUSE_MOVE, event.x, event.y, event.buttons, event.value);
            return false;
        case EVENT_LBUTTON_DOWN:
            if (dragging) return false;
            Notify(NOTIFY_LBUTTON_DOWN, event.x, event.y, event.buttons, event.value);
            // A press over a child that did not consume it is announced, but it takes no focus
            // here and stays unconsumed.
            if (ChildFromPoint(point, false, false)) return false;
            if (!(flags_ & FLAG_NO_CLICK_FOCUS)) Focus();
            return true;
        case EVENT_LBUTTON_UP:
            if (!dragging) Notify(NOTIFY_LBUTTON_UP, event.x, event.y, event.buttons, event.value);
            return false;
        case EVENT_NC_MOUSE_STATE:
            if (dragging) return false;
            if (!IsMouseOver()) {
                ModifyFlags(FLAG_MOUSE_OVER, 0);
                GUIEvent enter(EVENT_MOUSE_ENTER);
                enter.buttons = event.buttons;
                enter.x = event.x;
                enter.y = event.y;
                HandleEvent(enter);
            }
            if (event.buttons != 0 && !(flags_ & FLAG_NO_CLICK_FOCUS)) Focus();
            // BeginDrag stands last because it sets FLAG_DRAGGING: asked earlier, it would mark a
            // component as dragged that is not draggable or has no left button held.
            if ((event.buttons & 1) && (flags_ & FLAG_DRAGGABLE) && BeginDrag()) {
                POINT offset = point;
                ClientToScreen(offset, this);
                dragOffset_ = offset;
                GetRoot()->SetDragged(this);
                return true;
            }
            return false;
        case EVENT_RBUTTON_DOWN:
            if (dragging) return false;
            Notify(NOTIFY_RBUTTON_DOWN, event.x, event.y, event.buttons, event.value);
            if (!ChildFromPoint(point, false, false) && !(flags_ & FLAG_NO_CLICK_FOCUS)) Focus();
            return false;
        case EVENT_RBUTTON_UP:
            if (!dragging) Notify(NOTIFY_RBUTTON_UP, event.x, event.y, event.buttons, event.value);
            return false;
        case EVENT_KEY_DOWN: Notify(NOTIFY_KEY_DOWN, event.code); return false;
        case EVENT_KEY_UP: Notify(NOTIFY_KEY_UP, event.code); return false;
        case EVENT_CHAR: Notify(NOTIFY_CHAR, event.code); return false;
        // p1 is 0, so a listener such as the combo box, which closes its list only for a known
        // next component, leaves it open on this one.
        case EVENT_FOCUS_LOST: DispatchNotify(this, id_, NOTIFY_FOCUS_LOST, 0, 0, 0, 0); return false;
        case EVENT_RESIZE:
            width_ = event.x;
            height_ = event.y;
            RecalcClientRect();
            return true;
        case EVENT_MOVE:
            x_ = event.x;
            y_ = event.y;
            // Negative positions travel as large unsigned numbers: -5 comes back as -5 only when
            // the listener casts p1 to s32, as the combo box does with its index.
            NotifyLocal(NOTIFY_MOVED, static_cast<uptr>(x_), static_cast<uptr>(y_));
            return true;
        // Has to arrive before FLAG_DELETED is set, since both HandleEvent and Notify fall silent
        // afterwards.
        case EVENT_REMOVED: Notify(NOTIFY_REMOVED); return false;
        case EVENT_ENABLE:
            if (event.value == 0) {
                flags_ |= FLAG_DISABLED;
                // A disabled holder would otherwise keep every pointer event to itself.
                ReleaseCaptureInside();
            } else {
                flags_ &= ~FLAG_DISABLED;
            }
            return false;
        // The outer size is the client size plus both borders: 100 by 20 with a sunken edge, 2 on
        // each side, becomes 104 by 24. No EVENT_RESIZE follows, so a control that reacts to its
        // size must handle this event too.
        case EVENT_SET_CLIENT_SIZE: {
            POINT size = {event.x, event.y};
            AdjustForBorders(size, true);
            width_ = size.x;
            height_ = size.y;
            RecalcClientRect();
            return true;
        }
        case EVENT_CAPTION:
            // The value must be the address of a live std::string. It is copied here, so the
            // sender's text is needed only during the call.
            caption_ = *reinterpret_cast<const std::string*>(event.value);
            RewrapCaption();
            return true;
        default: return false;
    }
}

void CComponent::NotifyLocal(u32 code, uptr p1, uptr p2, uptr p3, uptr p4) {
    DispatchNotify(this, id_, code, p1, p2, p3, p4);
}

void CComponent::Notify(u32 code, uptr p1, uptr p2, uptr p3, uptr p4) {
    if (IsDeleted()) return;
    BroadcastNotify(this, id_, code, p1, p2, p3, p4);
}

u32 CComponent::ModifyStyle(u32 set, u32 clear) {
    // Clearing comes first, so a bit in both masks ends up set: ModifyStyle(STYLE_EDIT_READONLY,
    // ~0u) leaves the read-only bit alone in the word.
    style_ = (style_ & ~clear) | set;
    SendToSelf(EVENT_RESIZE, width_, height_);
    return style_;
}

void CComponent::ModifyEdge(u32 set, u32 clear) {
    edge_ = (edge_ & ~clear) | set;
    // The borders follow from the edge, so the unchanged size is sent again to have the client
    // rectangle recomputed.
    SendToSelf(EVENT_RESIZE, width_, height_);
}

// The thin edge wins over the others: EDGE_THIN with EDGE_SUNKEN gives 1. Without any edge bit the
// border is still 1, and the side makes no difference here.
s32 CComponent::GetBorderWidth(int side) const {
    if (edge_ & EDGE_THIN) return 1;
    if (edge_ & (EDGE_SUNKEN | EDGE_RAISED)) return 2;
    return 1;
}

// The qualified call bypasses overrides: a control that changes its border widths must override
// the heights as well.
s32 CComponent::GetBorderHeight(int side) const { return CComponent::GetBorderWidth(side); }

// Growing turns a client size into an outer size, shrinking does the reverse. Nothing is clamped:
// a width of 3 shrunk by two borders of 2 becomes -1.
void CComponent::AdjustForBorders(POINT& size, bool grow) {
    s32 dw = GetBorderWidth(SIDE_RIGHT) + GetBorderWidth(SIDE_LEFT);
    s32 dh = GetBorderHeight(SIDE_BOTTOM) + GetBorderHeight(SIDE_TOP);
    if (!grow) dw = -dw, dh = -dh;
    size.x += dw;
    size.y += dh;
}

// The rectangle is relative to the component's own corner: 100 by 20 with borders of 2 gives 2, 2,
// 98, 18. The caption is wrapped again because its room may have changed.
void CComponent::RecalcClientRect() {
    clientRect_ = RECT{GetBorderWidth(SIDE_LEFT), GetBorderHeight(SIDE_TOP), width_ - GetBorderWidth(SIDE_RIGHT),
                       height_ - GetBorderHeight(SIDE_BOTTOM)};
    RewrapCaption();
}

bool CComponent::IsInsideClient(const POINT& point) const {
    RECT client;
    GetClientRect(client);
    return point.x >= 0 && point.x < client.right && point.y >= 0 && point.y < client.bottom;
}

bool CComponent::HitTest(const POINT& point) const {
    // The right and bottom edges lie outside: at width 100, x 99 hits and 100 does not. An empty
    // component is never hit.
    return point.x >= 0 && point.x < width_ && point.y >= 0 && point.y < height_;
}

void CComponent::SetCaption(const std::string& caption) {
    // The event carries the text's address; the text outlives the handling.
    SendToSelf(EVENT_CAPTION, 0, 0, reinterpret_cast<uptr>(&caption));
}

void CComponent::SetFont(IFont* font) {
    font_ = font;
    RewrapCaption();
}

void CComponent::SetTextAlignment(u32 alignment) {
    textAlignment_ = alignment;
    // Line breaking and word wrap are bits of the alignment, so the lines may change with it.
    RewrapCaption();
}

u32 CComponent::GetColor(int index) const { return index >= 0 && index < kComponentColours ? colours_[index] : 0; }

void CComponent::SetColor(int index, u32 argb) {
    if (index >= 0 && index < kComponentColours) colours_[index] = argb;
}

void CComponent::SetPosition(s32 x, s32 y) { SendToSelf(EVENT_MOVE, x, y); }
void CComponent::SetSize(s32 width, s32 height) { SendToSelf(EVENT_RESIZE, width, height); }
void CComponent::SetClientSize(s32 width, s32 height) { SendToSelf(EVENT_SET_CLIENT_SIZE, width, height); }
void CComponent::Enable(bool enable) { SendToSelf(EVENT_ENABLE, 0, 0, enable ? 1 : 0); }

void CComponent::ReleaseCaptureInside() {
    CGUIElement* root = GetRoot();
    CComponent* holder = root->GetCaptured();
    // IsRelatedTo also follows owners, so a holder outside this subtree counts when it belongs to
    // this component, like a combo box's open list under the root.
    if (holder && holder->IsRelatedTo(this)) root->ReleaseCapture();
}

void CComponent::SetVisible(bool visible) {
    if (visible) {
        flags_ &= ~FLAG_HIDDEN;
        return;
    }
    // Set before focus and capture are given up, so that listeners of the loss already find the
    // component hidden. Showing it again restores neither.
    flags_ |= FLAG_HIDDEN;
    CGUIElement* root = GetRoot();
    CComponent* focus = root->GetKeyboardFocus();
    if (focus && focus->IsRelatedTo(this)) root->SetKeyboardFocus(nullptr);
    ReleaseCaptureInside();
}

void CComponent::Focus() {
    // Without a parent there is no tree to hold the focus. The request is dropped silently, so
    // callers that depend on it must check HasFocus.
    if (!parent_ || IsDeleted() || (flags_ & FLAG_DISABLED)) return;
    GetRoot()->SetKeyboardFocus(this);
}

void CComponent::CaptureMouse() { GetRoot()->SetCapture(this); }

bool CComponent::BeginDrag() {
    if (flags_ & FLAG_DRAGGING) return false;
    flags_ |= FLAG_DRAGGING;
    return true;
}

// Looks upwards only: an open drop list is related to its combo box, not the other way round. Its
// ancestors lead just to the root, and the first step along the owners finds the combo box.
bool CComponent::IsRelatedTo(const CComponent* other) const {
    if (!other) return false;
    if (other == this) return true;
    for (const CComponent* ancestor = parentComponent_; ancestor; ancestor = ancestor->parentComponent_)
        if (ancestor == other) return true;
    // Owners can form a cycle only by SetOwner; the walk is bounded by what it has seen.
    std::vector<const CComponent*> seen;
    for (const CComponent* link = this; link;) {
        if (link->owner_ == other) return true;
        // The direct parent's owner counts too, for a child whose own owner lies elsewhere.
        if (link->parentComponent_ && link->parentComponent_->owner_ == other) return true;
        if (!link->owner_) return false;
        if (std::find(seen.begin(), seen.end(), link) != seen.end()) return false;
        seen.push_back(link);
        link = link->owner_;
    }
    return false;
}

// Adds the position and client origin of each ancestor: a component at 10, 10 in a parent at 100,
// 40 with client origin 2, 2 starts at 112, 52.
void CComponent::GetScreenRect(RECT& rect) const {
    rect = RECT{x_, y_, x_ + width_, y_ + height_};
    for (const CComponent* parent = parentComponent_; parent; parent = parent->parentComponent_) {
        POINT origin;
        parent->GetClientOrigin(origin);
        s32 dx = parent->x_ + origin.x, dy = parent->y_ + origin.y;
        rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
}

void CComponent::AddHandler(u32 code, const NotifyHandler& handler) {
    std::vector<NotifyHandler>& list = handlers_[code];
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void CComponent::CallHandlers(const GUINotify& notification) {
    // Looked up with find, since operator[] would add an empty list for every code without
    // callbacks.
    auto found = handlers_.find(notification.code);
    if (found == handlers_.end()) return;
    // A callback may register further callbacks; they hear the next notification.
    std::vector<NotifyHandler> list = found->second;
    for (const NotifyHandler& handler : list) handler(notification);
}
