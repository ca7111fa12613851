// The plug-in interfaces are called by slot across library boundaries: these tests pin the
// slot of every renderer operation the program calls, and the input message layout.
#include "support/FakeRenderer.h"
#include "quellax/core/IInput.h"
#include "quellax/core/ISound.h"
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The vtable slot a virtual member function pointer names (the Itanium C++ ABI that both
// the host compiler and mingw-w64 use stores 1 + the byte offset in the vtable).
template <typename Method>
std::size_t SlotOf(Method method) {
    // Guards the memcpy below, which reads the first pointer-sized word of the member pointer; a
    // smaller type would be read past its end.
    static_assert(sizeof(Method) >= sizeof(std::ptrdiff_t), "member pointer");
    std::ptrdiff_t raw;
    // Copies the bytes because no cast turns a member function pointer into an integer.
    std::memcpy(&raw, &method, sizeof raw);
    // With 8-byte pointers, slot 19 is stored as 1 + 19 * 8 = 153, and (153 - 1) / 8 gives 19
    // again. This holds for virtual functions alone; for others the word is a code address.
    return static_cast<std::size_t>((raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// Operations after the destructor sit one slot further on than the interface table counts:
// the ABI gives a virtual destructor two slots (complete and deleting).
std::size_t TableSlot(std::size_t abiSlot) { return abiSlot > 4 ? abiSlot - 1 : abiSlot; }

} // namespace

// A failure here means that host and plug-in would call different functions through the same slot.
// Adding, removing or reordering virtual functions in IRenderer shifts the ones after them.
TEST(PluginInterfaceTest, RendererOperationsSitInTheirSlots) {
    struct Row {
        std::size_t abiSlot;
        // The slot in the interface table, where the destructor counts once. RegisterTexture, for
        // one, is expected at 5 and so has ABI slot 6.
        std::size_t expected;
        const char* name;
    };
    // CreateVertexBuffer is overloaded, so its address needs a cast to this type to pick the
    // version that takes an int and a u32.
    typedef IVertexBuffer* (IRenderer::*CreateBuffer)(int, u32);
    const Row rows[] = {
        {SlotOf(&IRenderer::OnServiceAdded), 0, "OnServiceAdded"},
        {SlotOf(&IRenderer::OnRegistered), 2, "OnRegistered"},
        {SlotOf(&IRenderer::RegisterTexture), 5, "RegisterTexture"},
        {SlotOf(&IRenderer::DestroyAllFonts), 17, "DestroyAllFonts"},
        {SlotOf(&IRenderer::Create), 18, "Create"},
        {SlotOf(&IRenderer::Destroy), 19, "Destroy"},
        {SlotOf(&IRenderer::HandleWindowResize), 21, "HandleWindowResize"},
        {SlotOf(&IRenderer::SetTransform), 23, "SetTransform"},
        {SlotOf(&IRenderer::BeginScene), 24, "BeginScene"},
        {SlotOf(&IRenderer::EndScene), 25, "EndScene"},
        {SlotOf(&IRenderer::Present), 26, "Present"},
        {SlotOf(&IRenderer::ToggleFullscreen), 27, "ToggleFullscreen"},
        {SlotOf(&IRenderer::IsFullscreen), 29, "IsFullscreen"},
        {SlotOf(&IRenderer::SetState), 31, "SetState"},
        {SlotOf(&IRenderer::SetViewport), 32, "SetViewport"},
        {SlotOf(&IRenderer::GetViewport), 33, "GetViewport"},
        {SlotOf(&IRenderer::GetTransform), 34, "GetTransform"},
        {SlotOf(&IRenderer::GetWidth), 35, "GetWidth"},
        {SlotOf(&IRenderer::GetHeight), 36, "GetHeight"},
        {SlotOf(&IRenderer::Clear), 37, "Clear"},
        {SlotOf(&IRenderer::SetTexture), 42, "SetTexture"},
        {SlotOf(&IRenderer::SetLight), 44, "SetLight"},
        {SlotOf(&IRenderer::SetMaterial), 45, "SetMaterial"},
        {SlotOf(static_cast<CreateBuffer>(&IRenderer::CreateVertexBuffer)), 49, "CreateVertexBuffer(triangles)"},
        {SlotOf(&IRenderer::RenderVertexBuffer), 51, "RenderVertexBuffer"},
        {SlotOf(&IRenderer::CreateDefaultFont), 55, "CreateDefaultFont"},
        {SlotOf(&IRenderer::DrawTextScaled), 56, "DrawTextScaled"},
        {SlotOf(&IRenderer::DrawText), 57, "DrawText"},
        {SlotOf(&IRenderer::ProjectPointWith), 60, "ProjectPointWith"},
        {SlotOf(&IRenderer::UnprojectPoint), 61, "UnprojectPoint"},
        {SlotOf(&IRenderer::DrawLine2D), 63, "DrawLine2D"},
        {SlotOf(&IRenderer::DrawTriangle3D), 68, "DrawTriangle3D"},
        {SlotOf(&IRenderer::DrawQuad2DFlat), 72, "DrawQuad2DFlat"},
        {SlotOf(&IRenderer::DrawQuad2D), 73, "DrawQuad2D"},
        {SlotOf(&IRenderer::DrawImageSection3D), 81, "DrawImageSection3D"},
        {SlotOf(&IRenderer::DrawImageSection), 83, "DrawImageSection"},
        {SlotOf(&IRenderer::SetBlendPreset), 87, "SetBlendPreset"},
        {SlotOf(&IRenderer::SaveScreenshot), 88, "SaveScreenshot"},
    };
    // Printing the name matters because the numbers alone would not tell which operation moved.
    for (const Row& row : rows) EXPECT_EQ(row.expected, TableSlot(row.abiSlot)) << row.name;
}

TEST(PluginInterfaceTest, FontAndTextureSlots) {
    // These slots are compared as the ABI gives them, without TableSlot, because no destructor
    // comes before them.
    EXPECT_EQ(0u, SlotOf(&IFont::GetTextWidth));
    EXPECT_EQ(1u, SlotOf(&IFont::GetTextHeight));
    EXPECT_EQ(2u, SlotOf(&IFont::GetLetterSpacing));
    EXPECT_EQ(0u, SlotOf(&ITexture::Invalidate));

    // IFont can be created by itself: its own versions of these operations answer 0, so a font
    // that does not override them measures as empty.
    IFont plain;
    EXPECT_EQ(0, plain.GetTextWidth("abc"));
    EXPECT_EQ(0, plain.GetLetterSpacing());
}

TEST(PluginInterfaceTest, SoundAndMusicOperationsFollowTheServiceNotifications) {
    // ISound's primary base is the queue listener (destructor pair, then OnEvent).
    EXPECT_EQ(3u, SlotOf(&ISound::Initialize));
    // Also a plain ABI slot: TableSlot is not applied here, so a destructor pair in front of an
    // operation counts as two.
    EXPECT_EQ(4u, SlotOf(&IMusic::Initialize));
    EXPECT_EQ(10u, SlotOf(&IMusic::IsPlaying));
}

TEST(PluginInterfaceTest, InputMessageFieldsCrossTheBoundaryAtFixedOffsets) {
    InputMessage message;
    // Offsets 4, 6 and 8 leave two bytes for key and two for x. A wider field or a different
    // packing would make a separately built plug-in read the wrong bytes.
    EXPECT_EQ(0u, offsetof(InputMessage, type));
    EXPECT_EQ(4u, offsetof(InputMessage, key));
    EXPECT_EQ(6u, offsetof(InputMessage, x));
    EXPECT_EQ(8u, offsetof(InputMessage, buttons));
    // A message created without values starts out zeroed, so a sender may fill in just the fields
    // it needs.
    EXPECT_EQ(0u, message.type);
    EXPECT_EQ(0, message.y);
    EXPECT_EQ(0u, message.buttons);
}

namespace {

// Keeps the type by value and not the message pointer, since the messages belong to the sender.
struct RecordingInputListener : IInputListener {
    std::vector<u32> types;
    bool OnInput(const InputMessage* message) override {
        types.push_back(message->type);
        return false;
    }
};

// The list part of an input plug-in, as a plug-in uses it to deliver its messages.
struct InputListeners : CInputListenerList {};

} // namespace

TEST(PluginInterfaceTest, InputListenersReceiveTheMessagesOfTheirList) {
    InputListeners list;
    RecordingInputListener gui;
    list.AddListener(&gui);
    InputMessage down;
    down.type = kInputKeyDown;
    down.key = 0xC8;
    // Copies the key along with the rest, so the two messages differ in type alone.
    InputMessage up = down;
    up.type = kInputKeyUp;
    list.Dispatch(&down);
    list.Dispatch(&up);
    list.RemoveListener(&gui);
    // Sent after the removal, so this second key-down must be absent from the recorded types.
    list.Dispatch(&down);
    EXPECT_EQ((std::vector<u32>{kInputKeyDown, kInputKeyUp}), gui.types);
}

TEST(PluginInterfaceTest, TheRecordingRendererCountsAsOneOfEveryOperation) {
    FakeRenderer renderer;
    // Calls go through the interface, as the program makes them, which shows that the fake
    // overrides these operations.
    IRenderer& plugin = renderer;
    EXPECT_TRUE(plugin.BeginScene());
    plugin.SaveScreenshot("shot1.tga");
    // Without a shared log assigned, the calls are read from the renderer's own record; the
    // screenshot's file name is kept separately.
    EXPECT_EQ((std::vector<std::string>{"Renderer.BeginScene", "Renderer.SaveScreenshot"}), renderer.ownCalls);
    EXPECT_EQ(std::vector<std::string>{"shot1.tga"}, renderer.screenshots);
}
