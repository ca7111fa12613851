// A component's properties as XML attributes.
#include "Component.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"

namespace {
// Copies a component's numbers and caption to and from the attributes of one XML element. Both
// directions use the same attribute names, and numbers pass as signed values, so the unsigned
// fields are cast to s32 when saved and to u32 when loaded. Loading goes through the setters for
// position, size, caption, edge and style, and writes the remaining fields directly.
s32 ReadNumber(const CXMLElement& element, const char* key) {
    return static_cast<s32>(StringToInt(element.GetAttribute(key).c_str(), 10));
}
void WriteNumber(CXMLElement& element, const char* key, s32 value) {
    element.SetAttribute(key, std::to_string(value));
}
} // namespace

void CComponent::LoadProperties(const CXMLElement& element) {
    const s32 x = ReadNumber(element, "X"), y = ReadNumber(element, "Y");
    SetPosition(x, y);
    const s32 width = ReadNumber(element, "Width"), height = ReadNumber(element, "Height");
    SetSize(width, height);
    SetCaption(element.GetAttribute("Caption"));
    id_ = static_cast<u32>(ReadNumber(element, "ID"));
    hottipId_ = static_cast<u32>(ReadNumber(element, "HottipID"));
    // The loaded bits go in as the set mask and all ones as the clear mask, so no bit of the old
    // edge is left out of the change.
    ModifyEdge(static_cast<u32>(ReadNumber(element, "Edge")), ~0u);
    ModifyStyle(static_cast<u32>(ReadNumber(element, "Style")), ~0u);
    flags_ = static_cast<u32>(ReadNumber(element, "Flags"));
    textAlignment_ = static_cast<u32>(ReadNumber(element, "TextAlignment"));
}

void CComponent::SaveProperties(CXMLElement& element) const {
    WriteNumber(element, "ID", static_cast<s32>(id_));
    WriteNumber(element, "HottipID", static_cast<s32>(hottipId_));
    // A class name already on the element is kept; the general name is written only where it is
    // missing or empty.
    if (element.GetAttribute("Class").empty()) element.SetAttribute("Class", "Component");
    WriteNumber(element, "X", x_);
    WriteNumber(element, "Y", y_);
    WriteNumber(element, "Width", width_);
    WriteNumber(element, "Height", height_);
    element.SetAttribute("Caption", GetCaption());
    WriteNumber(element, "Edge", static_cast<s32>(edge_));
    WriteNumber(element, "Style", static_cast<s32>(style_));
    WriteNumber(element, "Flags", static_cast<s32>(flags_));
    WriteNumber(element, "TextAlignment", static_cast<s32>(textAlignment_));
}
