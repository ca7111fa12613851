#pragma once
// A component: the element of the GUI tree with a place and a look. It has a rectangle
// inside its parent's client area, a border style (Edge), a control-specific Style word,
// state Flags, a caption with font and alignment, an ID, 31 colours and the callbacks
// that screens register for its notifications. It changes its own geometry and state by
// sending itself events, so that every control can intercept such a change.
#include "EventReceiver.h"
#include "GUIElement.h"
#include "NotifyHandler.h"
#include "quellax/core/Object.h"
#include <map>
#include <memory>
#include <string>

class CXMLElement;
class IFont;

enum ComponentEdge : u32 {
    EDGE_SUNKEN = 0x1,
    EDGE_THIN = 0x2,
    EDGE_RAISED = 0x4,
    EDGE_NO_BACKGROUND = 0x8,
};

enum ComponentFlag : u32 {
    FLAG_HIDDEN = 0x01,
    FLAG_DISABLED = 0x02,
    FLAG_FOCUSED = 0x04,
    FLAG_MOUSE_OVER = 0x08,
    FLAG_DRAGGABLE = 0x10,
    FLAG_DRAGGING = 0x20,
    FLAG_DELETED = 0x40,
    FLAG_TABSTOP = 0x80,
    FLAG_NO_FOCUS_RECT = 0x100,
    FLAG_NO_CLICK_FOCUS = 0x400,
    FLAG_MOUSE_TRANSPARENT = 0x800,
};

enum TextAlignment : u32 {
    ALIGN_LEFT = 0x1,
    ALIGN_RIGHT = 0x2,
    ALIGN_TOP = 0x4,
    ALIGN_BOTTOM = 0x8,
    ALIGN_MULTILINE = 0x10,
    ALIGN_WORDWRAP = 0x20,
    ALIGN_CENTRED = ALIGN_LEFT | ALIGN_RIGHT | ALIGN_TOP | ALIGN_BOTTOM,
};

// Sides of a frame, numbered like the frame pieces of a skin.
enum BorderSide : int { SIDE_TOP = 1, SIDE_LEFT = 3, SIDE_RIGHT = 4, SIDE_BOTTOM = 6 };

const int kComponentColours = 31;

class CComponent : public CGUIElement, public IObject, public IEventReceiver {
public:
    typedef std::vector<std::string> Lines;

    explicit CComponent(u32 id);
    CComponent(s32 x, s32 y, s32 width, s32 height, u32 id);
    CComponent(s32 x, s32 y, s32 width, s32 height, const std::string& caption, u32 id);
    // Copies the component's fields and the element part; the copy has no parent.
    CComponent(const CComponent& other);
    ~CComponent() override;

    void AddChild(CComponent* child) override;
    void RemoveChild(CComponent* child) override;
    // Destroys every child at once, without events. The focus and capture losses are
    // still told: a child that a listener of them takes away meanwhile is the taker's.
    void RemoveAllChildren() override;
    bool HandleEvent(const GUIEvent& event) override;

    // Its own callbacks and listeners only.
    virtual void NotifyLocal(u32 code, uptr p1 = 0, uptr p2 = 0, uptr p3 = 0, uptr p4 = 0);
    // Root listeners first; nothing once deleted.
    virtual void Notify(u32 code, uptr p1 = 0, uptr p2 = 0, uptr p3 = 0, uptr p4 = 0);
    virtual std::string GetCaption() const { return caption_; }
    // Sends itself EVENT_RESIZE with the current size; answers the new Style.
    virtual u32 ModifyStyle(u32 set, u32 clear);
    virtual void ModifyFlags(u32 set, u32 clear) { flags_ = (flags_ & ~clear) | set; }
    virtual void AdjustForBorders(POINT& size, bool grow);
    virtual void RecalcClientRect();
    virtual void Update(float seconds) {}
    virtual bool IsInsideClient(const POINT& point) const;
    virtual bool IsMouseOver() const { return (flags_ & FLAG_MOUSE_OVER) != 0; }
    // Window coordinates: the outer rectangle.
    virtual bool HitTest(const POINT& point) const;
    virtual void SetCaption(const std::string& caption);
    virtual void SetCaption(const char* caption) { SetCaption(std::string(caption ? caption : "")); }
    virtual s32 GetBorderWidth(int side) const;
    virtual s32 GetBorderHeight(int side) const;
    virtual void LoadProperties(const CXMLElement& element);
    virtual void SaveProperties(CXMLElement& element) const;
    virtual void SetFont(IFont* font);

    // A plain component, also when cloned from a control.
    IObject* Clone() const override;
    bool ReceiveEvent(const GUIEvent& event) override { return HandleEvent(event); }

    CComponent* GetParentComponent() const { return parentComponent_; }
    CComponent* GetOwner() const { return owner_; }
    void SetOwner(CComponent* owner) { owner_ = owner; }
    u32 GetID() const { return id_; }
    void SetID(u32 id) { id_ = id; }
    u32 GetHottipID() const { return hottipId_; }
    u32 GetStyle() const { return style_; }
    u32 GetFlags() const { return flags_; }
    u32 GetEdge() const { return edge_; }
    s32 GetWidth() const { return width_; }
    s32 GetHeight() const { return height_; }
    POINT GetPosition() const { return POINT{x_, y_}; }
    POINT GetDragOffset() const { return dragOffset_; }
    void SetDragOffset(const POINT& offset) { dragOffset_ = offset; }
    RECT GetRect() const { return RECT{0, 0, width_, height_}; }
    u32 GetTextAlignment() const { return textAlignment_; }
    IFont* GetFont() const { return font_; }
    const Lines& GetCaptionLines() const { return captionLines_; }
    bool IsDeleted() const { return (flags_ & FLAG_DELETED) != 0; }
    bool HasFocus() const { return (flags_ & FLAG_FOCUSED) != 0; }
    bool IsVisible() const { return (flags_ & (FLAG_HIDDEN | FLAG_DELETED)) == 0; }
    bool IsEnabled() const { return (flags_ & (FLAG_DISABLED | FLAG_DELETED)) == 0; }
    u32 GetColor(int index) const;
    void SetColor(int index, u32 argb);

    void SetPosition(s32 x, s32 y);
    void SetSize(s32 width, s32 height);
    void SetClientSize(s32 width, s32 height);
    void Enable(bool enable);
    void ModifyEdge(u32 set, u32 clear);
    // Hiding drops the keyboard focus and the mouse capture when they lie in this component.
    void SetVisible(bool visible);
    void SetTextAlignment(u32 alignment);
    void Focus();
    void CaptureMouse();
    bool BeginDrag();
    void EndDrag() { flags_ &= ~FLAG_DRAGGING; }
    // This component, one of its ancestors, or an owner along its chain of owners.
    bool IsRelatedTo(const CComponent* other) const;
    // Expires when the component is destroyed, however it went (a container destroys its
    // children without events): whoever keeps the component without owning it asks this
    // before touching it.
    std::weak_ptr<const void> GetLifetime() const { return lifetime_; }
    void GetScreenRect(RECT& rect) const;
    // Registers the callback for the code once.
    void AddHandler(u32 code, const NotifyHandler& handler);
    void CallHandlers(const GUINotify& notification);

    // Breaks text into lines no wider than the box; with measure the box becomes the size
    // of the lines. Every line takes at least one character, whatever the box width.
    void WrapText(const std::string& text, RECT& box, Lines& lines, bool measure) const;
    // Lines end only at line feeds and at the two characters backslash and n.
    void WrapTextVariant(const std::string& text, RECT& box, Lines& lines, bool measure) const;
    // Where a single line starts inside the rectangle (the client rect without one).
    POINT LayoutCaption(const std::string& text, u32 alignment, const RECT* rect) const;
    void RewrapCaption();

protected:
    // The component's own reaction to an event that no child consumed.
    virtual bool OnEvent(const GUIEvent& event);
    void SendToSelf(u32 type, s32 x, s32 y, uptr value = 0);
    void UpdateSelf(float seconds) override { Update(seconds); }
    void ProcessOwnQueue() override { ProcessQueue(); }
    // Gives up the root's capture when its holder lies in this component.
    void ReleaseCaptureInside();

    u32 edge_ = 0;
    u32 style_ = 0;
    s32 x_ = 0, y_ = 0;
    POINT dragOffset_ = {0, 0};
    s32 width_ = 0, height_ = 0;
    u32 flags_ = 0;
    std::string caption_;
    u32 id_ = 0;
    u32 hottipId_ = 0;
    u32 textAlignment_ = ALIGN_CENTRED;
    u32 colours_[kComponentColours] = {};
    CComponent* parentComponent_ = nullptr;
    CComponent* owner_ = nullptr;
    std::map<u32, std::vector<NotifyHandler>> handlers_;
    Lines captionLines_;
    IFont* font_ = nullptr;

private:
    // A copy is a component of its own and gets a lifetime of its own.
    std::shared_ptr<const char> lifetime_ = std::make_shared<const char>(0);

    void Construct();
    void WrapLines(const std::string& text, RECT& box, Lines& lines, bool measure, bool breakAtWidth) const;
};
