// Writes the fuzz targets' seed files, with the project's own writers where it has
// them: fuzz_seeds DIR fills DIR/NAME for each target NAME. The output is committed as
// tests/fuzz/corpus; tools/fuzz-seeds.sh runs this again after a format changes.
#include "quellax/core/Chunk.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Registry.h"
#include "quellax/core/Score.h"
#include "quellax/graphics/MeshFile.h"
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

std::string g_root;

std::string Folder(const char* target) {
    const std::string folder = g_root + "/" + target;
    mkdir(folder.c_str(), 0755);
    return folder + "/";
}

void WriteText(const char* target, const char* name, const std::string& bytes) {
    const std::string path = Folder(target) + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A file written through a stream by write.
template <typename Write> void WriteStream(const char* target, const char* name, Write write) {
    CFileStream stream;
    if (stream.Open((Folder(target) + name).c_str(), 2)) write(stream);
}

void SettingsSeeds() {
    CRegistry empty;
    empty.Save((Folder("settings_file") + "empty.var").c_str());
    CRegistry settings;
    settings.SetInt("Fullscreen", 0);
    settings.SetInt("Width", 640);
    settings.SetFloat("MusicVolume", 0.75f);
    settings.SetString("KeyFire", "0x20");
    settings.SetString("Colour", "#FF8000");
    settings.SetString("Negative", "-12ab");
    settings.SetString("Empty", "");
    settings.Save((Folder("settings_file") + "config.var").c_str());
    // Three entries announced, one present.
    WriteStream("settings_file", "cut.var", [](CStream& stream) {
        stream.WriteU32(3);
        stream.WriteString("Width");
        stream.WriteString("640");
    });
}

void ScoreSeeds() {
    const char* const names[] = {"Ash", "Brannoc", "Cyrel", "Dov", "Eskil", "Fen"};
    CScore game(6, 0, true);
    for (u32 i = 0; i < 6; ++i) game.Insert(static_cast<s32>(60000 - 10000 * i), names[i], nullptr);
    game.Save((Folder("score_file") + "fixed.dat").c_str());

    CScore variable(0, 0, true);
    for (u32 i = 0; i < 3; ++i) variable.Insert(static_cast<s32>(100 * i), names[i], nullptr);
    variable.Save((Folder("score_file") + "variable.dat").c_str());

    const u8 extra[5] = {1, 2, 3, 4, 5};
    CScore withExtra(3, 5, false);
    withExtra.Insert(-7, "Ash", extra);
    withExtra.Save((Folder("score_file") + "extra.dat").c_str());
    CScore variableExtra(0, 4, false);
    variableExtra.Insert(12, "Dov", extra);
    variableExtra.Insert(3, "", extra);
    variableExtra.Save((Folder("score_file") + "variable-extra.dat").c_str());
}

CChunk Chunk(u16 id, const std::string& payload) {
    CChunk chunk(id);
    chunk.payload.Append(payload.data(), static_cast<u32>(payload.size()));
    return chunk;
}

void ChunkSeeds() {
    // A chunk of two chunks, an empty one and a plain one.
    CMemoryStream inner;
    inner.Open(2);
    Chunk(0x0101, "first").Write(inner);
    Chunk(0x0102, std::string("\0\1\2\3", 4)).Write(inner);
    CByteBuffer nested = inner.GetContents();
    WriteStream("chunk", "chunks.bin", [&](CStream& stream) {
        Chunk(0x0100, std::string(reinterpret_cast<const char*>(nested.GetData()), nested.GetSize())).Write(stream);
        Chunk(0x0200, "").Write(stream);
        Chunk(0x0300, "payload").Write(stream);
    });
}

void StreamSeeds() {
    WriteText("stream", "lines.txt", "first line\r\nsecond;token;\rthird\n\nlast without end");
    WriteStream("stream", "values.bin", [](CStream& stream) {
        stream.WriteU8(7);
        stream.WriteString("length-prefixed");
        stream.WriteU8(9);
        stream.WriteU32(3);
        stream.WriteU16('w');
        stream.WriteU16('i');
        stream.WriteU16(0x263A);
        stream.WriteU8(6);
        stream.WriteCString("zero-terminated");
        stream.WriteU8(5);
        stream.WriteToken("token");
        stream.WriteU8(11);
        stream.WriteU8(4);
        stream.WriteFloat(1.5f);
    });
}

const char kProject[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<Content>\r\n"
    " <AssetProject>\r\n"
    "  <AssetGroup>\r\n"
    "   <Image Type=\"Image\" Name=\"Logo\" File=\"images\\logo.png\" ColorKey=\"0\" MipMap0=\"1\"/>\r\n"
    "   <Section Type=\"ImageSection\" Name=\"GUI.Arrow\" Image=\"Logo\" X=\"1\" Y=\"2\" W=\"3\" H=\"4\"/>\r\n"
    "   <Anim Type=\"Animation\" Name=\"Spin\"/>\r\n"
    "   <Sound Type=\"Sound\" Name=\"Logo\" File=\"sounds\\logo.wav\"/>\r\n"
    "   <Font Type=\"Font\" Name=\"Font.Text\" File=\"fonts\\text.fnt\" LoadFlags=\"1\"/>\r\n"
    "   <Text Type=\"Text\" Name=\"Intro\">Hello &amp; welcome</Text>\r\n"
    "   <Mesh Type=\"Mesh\" Name=\"Hulk\" File=\"meshes\\hulk.t3d\"/>\r\n"
    "  </AssetGroup>\r\n"
    "  <AssetGroup>\r\n"
    "   <Picture Type=\"Image\" Name=\"Logo\" File='images\\second.png'/>\r\n"
    "  </AssetGroup>\r\n"
    " </AssetProject>\r\n"
    "</Content>\r\n";

void XMLSeeds() {
    WriteText("xml", "project.xml", kProject);
    WriteText("xml", "text.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- a comment -->"
              "<Texts><Line Id=\"1\">&lt;b&gt; &quot;x&quot; &APOS;</Line>"
              "<Raw><![CDATA[<not a tag> & ]]></Raw><Empty/></Texts>");
    WriteText("xml", "schema.xml",
              "<xs:schema><xs:include schemaLocation=\"schema.xsd\"/>"
              "<xs:element name=\"Thing\"/><xs:simpleType name=\"Kind\"/><Thing/></xs:schema>");
    std::string wide("\xFF\xFE", 2);
    for (char c : std::string("<Texts><Line>wide</Line></Texts>")) wide += std::string(1, c) + '\0';
    WriteText("xml", "utf16.xml", wide);
    WriteText("asset_project", "project.assetproject", kProject);
}

// Two triangles on four vertices, one of them with every corner attribute set.
CMesh SeedMesh() {
    CMesh mesh;
    for (int i = 0; i < 4; ++i) mesh.AddVertex(i * 2.0f, i % 2 ? 1.0f : -1.0f, 0.5f * i);
    MeshTriangle plain;
    mesh.AddTriangle(plain);
    MeshTriangle painted;
    for (u32 c = 0; c < 3; ++c) {
        painted.indices[c] = c + 1;
        painted.colours[c] = 0xFF102030u + c;
        painted.extraColours[c] = 0x80000000u | c;
        painted.u[c] = 0.25f * c;
        painted.v[c] = 1.0f - 0.25f * c;
        painted.normals[c] = CVector3(0, 0, 1);
    }
    painted.flags = 0x80000001u;
    mesh.AddTriangle(painted);
    return mesh;
}

void MeshSeeds() {
    CByteBuffer stream;
    WriteMeshStream(SeedMesh(), stream);
    WriteText("mesh_stream", "mesh.t3d", std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize()));
    SaveT3D((Folder("mesh_cache") + "cache.t3d").c_str(), SeedMesh());
    CMesh empty;
    SaveT3D((Folder("mesh_cache") + "empty.t3d").c_str(), empty);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    g_root = argv[1];
    mkdir(g_root.c_str(), 0755);
    SettingsSeeds();
    ScoreSeeds();
    ChunkSeeds();
    StreamSeeds();
    XMLSeeds();
    MeshSeeds();
    return 0;
}
