#pragma once
// A node of the GUI tree. The GUI manager is the root; every other node is a component
// whose children sit inside its client area. An element owns its children, routes
// pointer events to the child under the pointer, and (at the root) keeps the mouse
// capture, the modal element and the component being dragged. Children are deleted in
// two phases, so that a component may delete itself or its siblings while it handles an
// event: DeleteChild takes it down at once, CollectDeleted destroys it later.
#include "GUIEvent.h"
#include "Notifier.h"
#include "quellax/core/WindowTypes.h"
#include <vector>

class CComponent;

class CGUIElement : public CNotifier, public INotifyListener {
public:
    typedef std::vector<CComponent*> ChildList;

    CGUIElement();
    // The copy takes the listeners, the client rect and the input-blocked flag and starts
    // as a detached node without children.
    CGUIElement(const CGUIElement& other);
    CGUIElement& operator=(const CGUIElement&) = delete;
    // Deletes and destroys every child.
    ~CGUIElement() override;

    // The child receives EVENT_ADDED; null and a child already in the list are ignored.
    virtual void AddChild(CComponent* child);
    // Detaches without deleting; the caller owns the child again, which is then a tree of
    // its own (no parent) when it hears EVENT_DETACHED. The root forgets the focus, the
    // capture and the drag when they lie anywhere in the child's subtree.
    virtual void RemoveChild(CComponent* child);
    // Detaches every child, without events and without parents. The focus and capture
    // losses are still told: a child that a listener of them takes away meanwhile is the
    // taker's.
    virtual void RemoveAllChildren();
    // First phase of deletion: the child hears EVENT_REMOVED, loses its listeners, is
    // flagged deleted with its whole subtree and waits for CollectDeleted. A child that a
    // listener of the removal, or of the focus and capture losses, takes away meanwhile is
    // the taker's, and one it deletes itself is deleted once.
    virtual void DeleteChild(CComponent* child);
    virtual void DeleteAllChildren(bool onlyHidden);
    virtual void ToggleChildrenVisibility();
    virtual void SetInputEnabled(bool enabled) { inputBlocked_ = !enabled; }
    virtual CGUIElement* GetRoot();
    virtual void SetModal(CComponent* modal) { modal_ = modal; }
    // True for a component unrelated to this element's modal component.
    virtual bool IsBlockedByModal(CComponent* component);
    // The sender's callbacks for the code, then the sender's own listeners.
    virtual void DispatchNotify(CComponent* sender, u32 senderId, u32 code, uptr p1, uptr p2, uptr p3, uptr p4);
    // The root's listeners first, then DispatchNotify; nothing for a deleted sender, and
    // no DispatchNotify once a root listener has taken the sender out of the tree.
    virtual void BroadcastNotify(CComponent* sender, u32 senderId, u32 code, uptr p1, uptr p2, uptr p3, uptr p4);
    // Pointer routing; see GUIElement.cpp.
    virtual bool HandleEvent(const GUIEvent& event);
    // The root holds the capture; the holders hear the change locally.
    virtual void SetCapture(CComponent* component);
    virtual void ReleaseCapture();
    virtual void GetClientRect(RECT& rect) const;
    virtual void GetClientOrigin(POINT& point) const;
    // Only the GUI manager keeps a keyboard focus.
    virtual void SetKeyboardFocus(CComponent* component) {}
    virtual CComponent* GetKeyboardFocus() { return nullptr; }
    // Depth first, deleted children skipped, the first match wins.
    virtual CComponent* FindChildById(u32 id);
    // Destroys the children deleted here and, below, in every remaining child.
    virtual void CollectDeleted();

    bool OnNotify(const GUINotify& notification) override { return false; }

    // Coordinate conversions along component's chain of parent components.
    static void ScreenToClient(POINT& point, const CComponent* component);
    static void ScreenToWindow(POINT& point, const CComponent* component);
    static void ClientToScreen(POINT& point, const CComponent* component);
    static void ClientRectToScreen(RECT& rect, const CComponent* component);

    // Whether the component lies anywhere below this element. Compares addresses only,
    // so it may be asked about a component that has been destroyed.
    bool Contains(const CComponent* component) const;
    // The topmost visible child under point (in this element's client coordinates).
    CComponent* ChildFromPoint(const POINT& point, bool recurse, bool skipMouseTransparent);
    // The element's HandleEvent, then each child's, depth first.
    static void SendEventRecursive(CGUIElement* element, const GUIEvent& event);
    // Update of the element and its subtree, then the element's event queue.
    static void UpdateRecursive(CGUIElement* element, float seconds);

    CGUIElement* GetParent() const { return parent_; }
    const ChildList& GetChildren() const { return children_; }
    const ChildList& GetPendingDeletions() const { return pendingDeletions_; }
    CComponent* GetHoveredChild() const { return hovered_; }
    CComponent* GetModal() const { return modal_; }
    // Root only.
    CComponent* GetCaptured() const { return captured_; }
    CComponent* GetDragged() const { return dragged_; }
    void SetDragged(CComponent* component) { dragged_ = component; }
    bool IsInputBlocked() const { return inputBlocked_; }

protected:
    bool HasChild(const CComponent* child) const;
    // Forgets the references this element and the root hold to a child leaving the tree,
    // and to the components below it.
    void ForgetChild(CComponent* child);
    // Forgets the first child and takes it off the list, for the calls that empty it. The
    // focus and capture losses are told on the way, and a listener of them may take the
    // child away: then it is the taker's, and the answer is null.
    CComponent* TakeFirstChild();
    // Told to a child that RemoveChild or RemoveAllChildren took out of the tree, and to
    // every element below it, which EVENT_DETACHED does not reach: a component that put
    // something of its own elsewhere in the tree it left takes it back here.
    virtual void OnLeftTree();
    // The component's Update and event queue, for the static walks above.
    virtual void UpdateSelf(float seconds) {}
    virtual void ProcessOwnQueue() {}

    CComponent* hovered_ = nullptr;
    CGUIElement* parent_ = nullptr;
    CComponent* captured_ = nullptr;
    CComponent* modal_ = nullptr;
    RECT clientRect_ = {0, 0, 0, 0};
    bool inputBlocked_ = false;
    u32 buttonState_ = 0;
    CComponent* dragged_ = nullptr;
    ChildList children_;
    ChildList pendingDeletions_;
    // Children whose removal is being told by DeleteChild.
    ChildList beingRemoved_;

private:
    bool RouteToCaptured(const GUIEvent& event);
    bool RouteDrag(const GUIEvent& event);
    bool RoutePointer(const GUIEvent& event);
};
