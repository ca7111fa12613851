// XML documents: the text parsed by a plain and by a validating document, and read as
// a stream (where a byte-order mark makes it UTF-16); every element of the tree is then
// visited, copied and written out escaped. Schema includes name files relative to the
// current directory, which the fuzz run keeps to a folder of its own.
#include "FuzzSupport.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/core/XML.h"
#include <cstdio>
#include <string>

namespace {

void Visit(const CXML& document) {
    for (const CXMLElement* element = document.FirstNode(); element; element = CXMLElement::NextInDocument(element)) {
        element->GetValue(true);
        element->GetAttribute("Name");
        CXMLElement copy(*element);
        copy.SetAttribute("Name", copy.GetValue());
    }
    document.FindElement("AssetProject");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (bool validate : {false, true}) {
        CXML document(validate);
        if (document.ParseString(text, static_cast<u32>(size))) Visit(document);
    }

    CXML streamed;
    CMemoryStream stream(data, static_cast<u32>(size), 1);
    if (streamed.LoadStream(stream)) Visit(streamed);
    return 0;
}

// The schema the seeds include, in the folder the run keeps to itself. A process reads
// each schema once, so only the first include of a run reads the file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char schema[] = "<xs:schema><xs:element name=\"Declared\"/></xs:schema>";
    const std::string name = "schema.xsd";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file) {
        std::fwrite(schema, 1, sizeof schema - 1, file);
        std::fclose(file);
    }
    return 0;
}
