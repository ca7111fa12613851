// Writes the fuzz targets' seed files, with the project's own writers where it has
// them: fuzz_seeds DIR fills DIR/NAME for each target NAME. The output is committed as
// tests/fuzz/corpus; tools/fuzz-seeds.sh runs this again after a format changes.
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include "SaveGameRecords.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Registry.h"
#include "quellax/core/Score.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/Animation.h"
#include "quellax/graphics/FormatBMP.h"
#include "quellax/graphics/FormatIGF.h"
#include "quellax/graphics/FormatTGA.h"
#include "quellax/graphics/MeshFile.h"
#include "tests/support/DranthText.h"
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Builds small inputs for each target in turn, well-formed ones beside empty, cut and odd ones.
// The bytes are either gathered in memory and handed to WriteText, or written straight to a file
// by a stream or a Save method. Both ways get their path from Folder, which reads g_root, so main
// sets that before it calls a seed function. PNG files and run-length coded pictures are put
// together here byte by byte, the other pictures by the format classes.
std::string g_root;

// Called for each file written, so the folder is there before the file is opened. mkdir changes
// nothing when the folder already exists, which is why its result is not looked at. It makes one
// level only: g_root itself must exist by then. The slash at the end lets callers append the bare
// file name.
std::string Folder(const char* target) {
    const std::string folder = g_root + "/" + target;
    mkdir(folder.c_str(), 0755);
    return folder + "/";
}

// The length comes from the string and not from a terminator, so zero bytes within the seeds reach
// the file. An existing file of the same name is replaced.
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
    // The joined path is a temporary that lives until the condition has been worked out, so the
    // pointer from c_str() holds for the whole of Open.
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
    // The odd values are a number with letters after it, here, and an empty string, below.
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
    // The sum is done unsigned and stays above zero for all six: i = 0 gives 60000, i = 5 gives
    // 10000. More rounds than seven would wrap below zero.
    for (u32 i = 0; i < 6; ++i) game.Insert(static_cast<s32>(60000 - 10000 * i), names[i], nullptr);
    game.Save((Folder("score_file") + "fixed.dat").c_str());

    CScore variable(0, 0, true);
    // Inserted in rising order (0, 100, 200), where the table above was filled from the highest
    // score down.
    for (u32 i = 0; i < 3; ++i) variable.Insert(static_cast<s32>(100 * i), names[i], nullptr);
    variable.Save((Folder("score_file") + "variable.dat").c_str());

    // Five bytes cover both tables below, made with 5 and 4 as their second argument.
    const u8 extra[5] = {1, 2, 3, 4, 5};
    CScore withExtra(3, 5, false);
    withExtra.Insert(-7, "Ash", extra);
    withExtra.Save((Folder("score_file") + "extra.dat").c_str());
    CScore variableExtra(0, 4, false);
    variableExtra.Insert(12, "Dov", extra);
    variableExtra.Insert(3, "", extra);
    variableExtra.Save((Folder("score_file") + "variable-extra.dat").c_str());
}

// The payload is taken with the string's own length, so it may hold zero bytes or be empty.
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
    // The explicit length 4 is needed: built from the literal alone, the string would end at its
    // leading zero byte and be empty.
    Chunk(0x0102, std::string("\0\1\2\3", 4)).Write(inner);
    CByteBuffer nested = inner.GetContents();
    WriteStream("chunk", "chunks.bin", [&](CStream& stream) {
        // The bytes of both inner chunks become the payload of this one, so a reader that opens
        // the payload as chunks finds two more.
        Chunk(0x0100, std::string(reinterpret_cast<const char*>(nested.GetData()), nested.GetSize())).Write(stream);
        Chunk(0x0200, "").Write(stream);
        Chunk(0x0300, "payload").Write(stream);
    });
}

void StreamSeeds() {
    // Each way to end a line occurs: CR LF, CR alone, LF, an empty line between two LFs, and no
    // end at all after the last.
    WriteText("stream", "lines.txt", "first line\r\nsecond;token;\rthird\n\nlast without end");
    WriteStream("stream", "values.bin", [](CStream& stream) {
        stream.WriteU8(7);
        stream.WriteString("length-prefixed");
        stream.WriteU8(9);
        // The 3 matches the number of 16-bit values after it. The last of them, 0x263A, does not
        // fit in one byte, so both of its halves matter.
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

// The name Logo is used three times: by an Image, by a Sound, and by another Image in the second
// group. That covers the same name under two types as well as a repeat within one type. The last
// entry also has its File in single quotes.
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
    // Holds a comment, entities (one in capitals, which XML does not define) and a CDATA section,
    // in which < and & are plain text.
    WriteText("xml", "text.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- a comment -->"
              "<Texts><Line Id=\"1\">&lt;b&gt; &quot;x&quot; &APOS;</Line>"
              "<Raw><![CDATA[<not a tag> & ]]></Raw><Empty/></Texts>");
    WriteText("xml", "schema.xml",
              "<xs:schema><xs:include schemaLocation=\"schema.xsd\"/>"
              "<xs:element name=\"Thing\"/><xs:simpleType name=\"Kind\"/><Thing/></xs:schema>");
    // FF FE is the byte order mark of little-endian UTF-16. The length is given, and the text
    // after it must have two bytes for each character.
    std::string wide("\xFF\xFE", 2);
    // For ASCII the high byte is zero and comes second, so '<' becomes 3C 00. The zero is added as
    // a char, since as a string literal it would add nothing.
    for (char c : std::string("<Texts><Line>wide</Line></Texts>")) wide += std::string(1, c) + '\0';
    WriteText("xml", "utf16.xml", wide);
    WriteText("asset_project", "project.assetproject", kProject);
}

// The droid's pose files: a pose as the game folder holds them, and one with the odd cases
// (nested entries, a component text inside a joint name, entries without attributes).
void PoseSeeds() {
    WriteText("pose_file", "waiting.xml",
              "<?xml version=\"1.0\"?>\n<Pose>\n"
              "<Value Desc=\"LeftArm.x\" Value=\"-12.5\"/>\n"
              "<Value Desc=\"LeftArm.rot_z\" Value=\"30\"/>\n"
              "<Value Desc=\"LeftArm.Lower.rot_x\" Value=\"-45\"/>\n"
              "<Value Desc=\"LeftArm.Lower.Finger_1.Top.rot_y\" Value=\"10\"/>\n"
              "<Value Desc=\"RightArm.Lower.Thumb.z\" Value=\"1e1\"/>\n"
              "</Pose>\n");
    // Has a lower-case element name too, and a joint path seventeen names deep, A to Q, before its
    // component.
    WriteText("pose_file", "odd.xml",
              "<Pose>\n<Group>\n<Value Desc=\"Arm.xtra.y\" Value=\"4\"/>\n</Group>\n"
              "<value Desc=\"A.x\" Value=\"1\"/>\n<Value Desc=\"Head\"/>\n<Value/>\n"
              "<Value Desc=\"A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.x\" Value=\"2\"/>\n</Pose>\n");
}

// Dranth descriptions as the game joins them: one with every map character, hulk
// attribute, colour and known name (and a negative Power, which reads as a huge unsigned
// one), one cut inside its map, one whose XML breaks off.
void DranthSeeds() {
    DranthText full;
    full.Row(0, '#').Row(47, '#').Column(0, '#').Column(63, '#').Put(5, 5, 'T').Put(40, 30, 'T').Put(2, 9, 'x');
    // The digits 0 to 7 stand six apart, from 4 to 46 in the first coordinate, and each has a Hulk
    // element with the same ID below.
    for (s32 digit = 0; digit < 8; ++digit) full.Put(4 + 6 * digit, 20, static_cast<char>('0' + digit));
    const char* const colours[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Brown", "Pink"};
    const char* const types[] = {"Laser", "Base", "Defender", "Walkman", "Battery", "Shield", "KV", ""};
    // The \xFC escape ends at the r, which is no hex digit. The byte is a Latin-1 letter and not
    // valid UTF-8 in this place.
    const char* const origins[] = {"Unknown", "W\xFCrfel5", "Dreiecken", "Ship", "", "Baum", "2Striche", "NF"};
    std::string xml = "<Dranth Rotation=\"12.5\" Height=\"300.7\" Color=\"304050\" FogNear=\"1200\">";
    for (int id = 0; id < 8; ++id) {
        const int power = id == 5 ? -50 : 10 * id;
        // The origin colours are taken from the far end of the list: hulk 0 is Red with origin
        // Pink, hulk 7 the reverse. So each colour name is used in both attributes.
        xml += std::string("<Hulk ID=\"") + static_cast<char>('0' + id) + "\" Power=\"" + std::to_string(power) +
               "\" Efficiency=\"0x1F\" Value=\"300\" Color=\"" + colours[id] + "\" OriginColor=\"" +
               colours[7 - id] + "\" Type=\"" + types[id] + "\" Origin=\"" + origins[id] + "\"/>";
    }
    // Near misses close the text: a longer element name, a lower-case one, and an ID past the 0 to
    // 7 of the map's digits.
    xml += "<Hulks ID=\"1\"/><hulk ID=\"2\"/><Hulk ID=\"9\"/></Dranth>";
    WriteText("dranth_description", "full.txt", full.Xml(xml).Joined());
    // The rows and columns filled above span 64 by 48 cells, 3072 characters, so a cut at 1000
    // falls well before the last row.
    WriteText("dranth_description", "short.txt", full.Joined().substr(0, 1000));
    WriteText("dranth_description", "broken.txt",
              DranthText().Put(3, 3, 'T').Put(4, 4, '1').Xml("<Dranth Color=\"FF304050\"><Hulk ID=\"1\"></Dranth>").Joined());
}

// Two triangles on four vertices, one of them with every corner attribute set.
CMesh SeedMesh() {
    CMesh mesh;
    // Gives (0, -1, 0), (2, 1, 0.5), (4, -1, 1) and (6, 1, 1.5): a zigzag in which no three
    // neighbouring points lie on a line.
    for (int i = 0; i < 4; ++i) mesh.AddVertex(i * 2.0f, i % 2 ? 1.0f : -1.0f, 0.5f * i);
    // Keeps whatever values a new MeshTriangle starts with.
    MeshTriangle plain;
    mesh.AddTriangle(plain);
    MeshTriangle painted;
    for (u32 c = 0; c < 3; ++c) {
        // Corners 1, 2 and 3; 3 is the last valid index with four vertices, so a longer loop or
        // fewer vertices would break the mesh.
        painted.indices[c] = c + 1;
        // The corners differ in the lowest byte only: 30, 31 and 32 in hex.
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
    // The same mesh goes out in two forms, as a plain stream here and as a cache file through
    // SaveT3D below.
    WriteMeshStream(SeedMesh(), stream);
    WriteText("mesh_stream", "mesh.t3d", std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize()));
    SaveT3D((Folder("mesh_cache") + "cache.t3d").c_str(), SeedMesh());
    CMesh empty;
    SaveT3D((Folder("mesh_cache") + "empty.t3d").c_str(), empty);
}

// A small picture of the format with every byte set.
CImageData Picture(s32 width, s32 height, u32 format) {
    CImageData image;
    image.CreateData(width, height, format);
    // The cast keeps the value modulo 256: byte 0 is 11, byte 1 is 48, and byte 7 is 270 - 256 =
    // 14. As 37 is odd, no value repeats within 256 bytes.
    for (u32 i = 0; i < image.DataSize(); ++i) image.GetData()[i] = static_cast<u8>(i * 37 + 11);
    // Formats without a palette answer null here and are left as they are.
    if (CPalette* palette = image.GetPalette())
        for (u32 i = 0; i < 4; ++i) palette->SetColor(i, static_cast<u8>(60 * i), 0x80, static_cast<u8>(255 - 60 * i));
    return image;
}

// The picture is written to memory first, so write needs nothing but an open CStream, and the
// finished bytes go to the file in one piece.
template <typename Write> void WriteImage(const char* target, const char* name, Write write) {
    CMemoryStream stream;
    stream.Open(2);
    write(stream);
    CByteBuffer bytes = stream.GetContents();
    WriteText(target, name, std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
}

// PNG stores its numbers with the highest byte first: 13 becomes 00 00 00 0D. Each cast keeps the
// low eight bits of the shifted value.
std::string Big32(u32 value) {
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The checksum covers type and data but not the length, and the length counts the data alone. An
// empty IEND is thus 12 bytes: length 0, four letters and the checksum.
std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const u32 crc = static_cast<u32>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return Big32(static_cast<u32>(data.size())) + body + Big32(crc);
}

// A PNG file of the given scanlines (each with its filter byte), written chunk by chunk.
std::string Png(u32 width, u32 height, u8 depth, u8 colourType, const std::string& scanlines,
                const std::string& palette = std::string(), const std::string& transparency = std::string()) {
    // size goes into compress as the room available and comes back as the bytes used, so the
    // string is made large enough for the worst case and cut down afterwards. Without the cut,
    // IDAT would end in unused zeros.
    uLongf size = compressBound(uLong(scanlines.size()));
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(&deflated[0]), &size, reinterpret_cast<const Bytef*>(scanlines.data()),
             uLong(scanlines.size()));
    deflated.resize(size);
    // Two sizes of four bytes and five single bytes make the 13 that IHDR must have. The three
    // zeros are the compression, filter and interlace methods.
    std::string header = Big32(width) + Big32(height) + std::string{char(depth), char(colourType), 0, 0, 0};
    std::string file = "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header);
    // The order matters to PNG readers: PLTE comes before tRNS, and both come before IDAT.
    if (!palette.empty()) file += PngChunk("PLTE", palette);
    if (!transparency.empty()) file += PngChunk("tRNS", transparency);
    return file + PngChunk("IDAT", deflated) + PngChunk("IEND", "");
}

void ImageSeeds() {
    // Some widths leave a row's last byte partly used: five pixels of 4 bits take two and a half
    // bytes, and nine pixels of 1 bit spill a single bit into a second byte.
    const CImageData p8 = Picture(3, 2, PF_P8), rgb565 = Picture(2, 2, PF_R5G6B5), rgb = Picture(3, 1, PF_R8G8B8),
                     xrgb = Picture(2, 1, PF_X8R8G8B8), p4 = Picture(5, 2, PF_P4), p1 = Picture(9, 2, PF_P1),
                     x555 = Picture(2, 2, PF_X1R5G5B5), alpha = Picture(3, 1, PF_P8);
    WriteImage("image_igf", "p8.igf", [&](CStream& s) { CFormatIGF::Write(s, p8); });
    WriteImage("image_igf", "r5g6b5.igf", [&](CStream& s) { CFormatIGF::Write(s, rgb565); });
    WriteImage("image_igf", "x8r8g8b8.igf", [&](CStream& s) { CFormatIGF::Write(s, xrgb); });
    // An animation file is of the IGF family, and the IGF reader must refuse it.
    CAnimation animation(3);
    animation.AddFrame(new CImage(rgb565), 0.25f);
    animation.AddFrame(new CImage(rgb565), 0.5f);
    animation.Save((Folder("image_igf") + "animation.igf").c_str());
    WriteImage("image_bmp", "p8.bmp", [&](CStream& s) { CFormatBMP::Write(s, p8); });
    WriteImage("image_bmp", "p4.bmp", [&](CStream& s) { CFormatBMP::Write(s, p4); });
    WriteImage("image_bmp", "p1.bmp", [&](CStream& s) { CFormatBMP::Write(s, p1); });
    WriteImage("image_bmp", "x1r5g5b5.bmp", [&](CStream& s) { CFormatBMP::Write(s, x555); });
    WriteImage("image_bmp", "r8g8b8.bmp", [&](CStream& s) { CFormatBMP::Write(s, rgb); });
    // Run-length coded 8 bits: a run of three, then two literal pixels, end of line and
    // end of picture.
    WriteText("image_bmp", "rle8.bmp",
              std::string("BM\x4A\0\0\0\0\0\0\0\x3E\0\0\0" "\x28\0\0\0\x05\0\0\0\x01\0\0\0\x01\0\x08\0"
                          "\x01\0\0\0\x0C\0\0\0\0\0\0\0\0\0\0\0\x02\0\0\0\x02\0\0\0"
                          "\0\0\0\0\xFF\xFF\xFF\0" "\x03\x01\x00\x02\x00\x01\x00\x00\x00\x01\x00\x00",
                          0x4A));
    WriteImage("image_tga", "p8.tga", [&](CStream& s) { CFormatTGA::Write(s, p8, nullptr); });
    WriteImage("image_tga", "r8g8b8.tga", [&](CStream& s) { CFormatTGA::Write(s, rgb, nullptr); });
    // The alpha picture is 3 by 1 like the colours, one value for each pixel.
    WriteImage("image_tga", "alpha.tga", [&](CStream& s) { CFormatTGA::Write(s, rgb, &alpha); });
    WriteImage("image_tga", "x1r5g5b5.tga", [&](CStream& s) { CFormatTGA::Write(s, x555, nullptr); });
    // Run-length coded true colour: a run of two, a literal of one, bottom-up.
    WriteText("image_tga", "rle.tga",
              std::string("\0\0\x0A\0\0\0\0\0\0\0\0\0\x03\0\x01\0\x18\0" "\x81\x10\x20\x30\x00\x40\x50\x60", 26));

    WriteText("image_png", "grey.png", Png(2, 2, 8, 0, std::string("\0\x10\x20\0\x30\x40", 6)));
    // At 2 bits a pixel, 0x1B is 00 01 10 11: the three pixels use entries 0, 1 and 2, and the
    // last two bits are spare. The transparency makes entry 0 clear and entry 1 half clear;
    // entries without a value are opaque.
    WriteText("image_png", "palette.png",
              Png(3, 1, 2, 3, std::string("\0\x1B", 2), std::string("\xFF\0\0\0\xFF\0\0\0\xFF\x80\x80\x80", 12),
                  std::string("\x00\x80", 2)));
    // The 8 is written in hex because \8 is not an octal escape.
    WriteText("image_png", "rgba.png", Png(2, 1, 8, 6, std::string("\0\1\2\3\4\5\6\7\x08", 9)));
    // The length 7 takes the filter byte and three samples of two bytes, so 0x77 stays out. Filter
    // 1 adds the pixel to the left, which counts as zero for the first one.
    WriteText("image_png", "rgb16.png", Png(1, 1, 16, 2, std::string("\x01\x11\x22\x33\x44\x55\x66\x77", 7)));
    // The second row uses filter 2, which adds the row above modulo 256: 0x20 + 0x10 gives 0x30,
    // and 0x80 + 0xFF gives 0x7F.
    WriteText("image_png", "grey-alpha.png", Png(1, 2, 8, 4, std::string("\0\x10\xFF\x02\x20\x80", 6)));
}

} // namespace

// Saves of a small game of each kind: Classic in Dranth 3 with a hulk gone, modules in
// the slots, the store and the cargo; Second Dranth in 51; Saucer Arena in 21.
void SaveGameSeeds() {
    struct Seed {
        const char* name;
        u32 mode;
        u32 current;
    };
    const Seed seeds[] = {{"classic.Save", kModeClassic, 3}, {"second.Save", kModeSecondDranth, 51},
                          {"arena.Save", kModeSaucerArena, 21}};
    for (const Seed& seed : seeds) {
        CGameData game;
        game.gameMode = seed.mode;
        game.currentDranthNumber = seed.current;
        game.elapsedTime = 321.5f;
        game.Dranth(seed.current).savedPosition = CVector3(640.0f, 320.0f, 12.0f);
        // The list leaves out 3, which is the hulk that is gone.
        for (u32 id : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) {
            CHulk* hulk = new CHulk;
            hulk->module.type = kModuleLaser;
            hulk->module.hulkId = id;
            game.Dranth(seed.current).objects.push_back(hulk);
        }
        game.rover = new CRover;
        game.rover->slots[2].type = kModuleShield;
        game.rover->slots[2].colour = kColourPurple;
        game.rover->slots[2].active = true;
        // The largest Power a record holds, in one of them.
        if (seed.mode == kModeClassic) game.rover->slots[2].power = 0xFFFFFFFFu;
        // The store must have its two places before they are filled below.
        game.rover->store.resize(2);
        game.rover->store[0].type = kModuleRadar;
        game.rover->store[1].type = kModuleKV;
        game.rover->cargo.type = kModuleMapper;
        game.rover->found[2][4] = 1;
        // The date is set here and not taken from the system, so it does not change the seeds from
        // one run to the next.
        SaveClock clock;
        clock.day = 1;
        clock.month = 2;
        clock.year = 2026;
        CMemoryStream stream;
        stream.Open(2);
        WriteSaveGame(game, stream, seed.name, clock);
        CByteBuffer bytes = stream.GetContents();
        const std::string data(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
        // Both targets get the same bytes, a whole save each.
        WriteText("save_game", seed.name, data);
        WriteText("save_header", seed.name, data);
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    // Must come before the seed functions, as must the mkdir below: Folder adds just one level to
    // this path. The parent of DIR has to exist already.
    g_root = argv[1];
    mkdir(g_root.c_str(), 0755);
    SettingsSeeds();
    ScoreSeeds();
    ChunkSeeds();
    StreamSeeds();
    XMLSeeds();
    PoseSeeds();
    DranthSeeds();
    MeshSeeds();
    ImageSeeds();
    SaveGameSeeds();
    return 0;
}
