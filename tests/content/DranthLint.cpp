#include "DranthLint.h"

#include "game/world/BonusCells.h"
#include "game/world/Module.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>

namespace {

const int kColumns = 64, kRows = 48, kMapChars = kColumns * kRows;
const float kCell = 128.0f;
// The rover stops on a circle of 122.1 units round a hulk and may loot it from below
// about 181 units of 3D distance while riding 25.6 units above the ground.
const float kBlockRadius = 122.1f;
const float kLootReach = 178.0f;

std::string Format(const char* format, int a, int b = 0, int c = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Whether the world knows the name, by its own table.
bool TypeNamed(const std::string& name) {
    u32 type = 0;
    return ModuleTypeFromName(name, type);
}
bool OriginNamed(const std::string& name) {
    u32 origin = 0;
    return ModuleOriginFromName(name, origin);
}
bool ColourNamed(const std::string& name) {
    s32 colour = 0;
    return ModuleColourFromName(name, colour);
}

struct Centre {
    float x, y;
};
Centre CellCentre(int column, int row) { return {(column + 0.5f) * kCell, (row + 0.5f) * kCell}; }

float SegmentDistance(Centre a, Centre b, Centre p) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y);
}

// The cells the rover reaches from its start: cells whose four corners are open ground,
// joined side by side where the way between their centres passes no obstacle.
class Reach {
public:
    explicit Reach(const DranthDescription& d) : m_reached(kColumns * kRows, false) {
        for (const DranthLintHulk& hulk : d.hulks)
            m_obstacles.push_back(CellCentre(hulk.column, hulk.row));
        if (d.number == 9)
            m_obstacles.push_back(CellCentre(34, 15));
        auto open = [&](int c, int r) { return c >= kColumns || r >= kRows || d.map[r * kColumns + c] != '#'; };
        auto drivable = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= kColumns || r >= kRows) return false;
            if (!open(c, r) || !open(c + 1, r) || !open(c, r + 1) || !open(c + 1, r + 1)) return false;
            for (Centre o : m_obstacles)
                if (std::hypot(CellCentre(c, r).x - o.x, CellCentre(c, r).y - o.y) < kBlockRadius) return false;
            return true;
        };
        if (d.startColumn < 0 || !drivable(d.startColumn, d.startRow)) return;
        std::queue<std::pair<int, int>> queue;
        queue.push({d.startColumn, d.startRow});
        m_reached[d.startRow * kColumns + d.startColumn] = true;
        while (!queue.empty()) {
            auto [c, r] = queue.front();
            queue.pop();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& step : steps) {
                int nc = c + step[0], nr = r + step[1];
                if (!drivable(nc, nr) || m_reached[nr * kColumns + nc] || !Passable(CellCentre(c, r), CellCentre(nc, nr)))
                    continue;
                m_reached[nr * kColumns + nc] = true;
                queue.push({nc, nr});
            }
        }
    }

    bool Reached(int column, int row) const { return m_reached[row * kColumns + column]; }
    bool WithinReach(int column, int row) const {
        Centre target = CellCentre(column, row);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (Reached(c, r) && std::hypot(CellCentre(c, r).x - target.x, CellCentre(c, r).y - target.y) <= kLootReach)
                    return true;
        return false;
    }

private:
    bool Passable(Centre a, Centre b) const {
        for (Centre o : m_obstacles)
            if (SegmentDistance(a, b, o) < kBlockRadius) return false;
        return true;
    }

    std::vector<bool> m_reached;
    std::vector<Centre> m_obstacles;
};

} // namespace

DranthDescription ParseDranthDescription(const std::string& text, int number, std::vector<std::string>& problems) {
    CMemoryStream stream(text.data(), u32(text.size()), 1);
    DranthDescription d;
    d.number = number;
    std::string line, joined;
    while (stream.ReadLine(line)) {
        d.lines.push_back(line);
        joined += line;
    }
    d.map = joined.substr(0, kMapChars);
    d.map.resize(kMapChars, '#');
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            char ch = d.map[r * kColumns + c];
            if (ch == 'T') {
                d.startColumn = c;
                d.startRow = r;
            } else if (ch >= '0' && ch <= '7') {
                d.hulks.push_back({ch, c, r, ""});
            }
        }
    const std::string xml = joined.size() > size_t(kMapChars) ? joined.substr(kMapChars) : "";
    CheckElements(d, xml, problems);
    return d;
}

bool ReadDranthDescription(const std::string& path, int number, DranthDescription& out, std::vector<std::string>& problems) {
    CFileStream file(path.c_str(), 1);
    if (!file.IsOpen()) return false;
    std::string text(size_t(file.GetSize()), '\0');
    file.ReadBytes(text.data(), u32(text.size()));
    out = ParseDranthDescription(text, number, problems);
    return true;
}

void CheckShape(const DranthDescription& d, std::vector<std::string>& problems) {
    if (d.lines.size() < size_t(kRows)) problems.push_back(Format("only %d lines", int(d.lines.size())));
    for (size_t r = 0; r < d.lines.size() && r < size_t(kRows); ++r)
        if (d.lines[r].size() != size_t(kColumns)) problems.push_back(Format("line %d holds %d characters", int(r + 1), int(d.lines[r].size())));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            bool border = r < 2 || r >= kRows - 2 || c < 2 || c >= kColumns - 2;
            if (border && d.map[r * kColumns + c] != '#') problems.push_back(Format("border open at column %d, row %d", c, r));
        }
    if (std::count(d.map.begin(), d.map.end(), 'T') != 1) problems.push_back("not exactly one start");
}

void CheckElements(DranthDescription& d, const std::string& xml, std::vector<std::string>& problems) {
    CXML document;
    if (!document.ParseString(xml.c_str(), u32(xml.size()))) {
        problems.push_back("the XML does not parse");
        return;
    }
    CXMLElement* dranth = document.FindElement("Dranth");
    if (!dranth) {
        problems.push_back("no Dranth element");
        return;
    }
    std::string colour = dranth->GetAttribute("Color");
    if (colour.size() != 6 || colour.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        problems.push_back("the sky colour is not six hexadecimal digits");
    s64 fog = StringToInt(dranth->GetAttribute("FogNear").c_str(), 10);
    if (fog < 1 || fog >= 1000) problems.push_back(Format("fog begins at %d", int(fog)));

    std::vector<DranthLintHulk>& hulks = d.hulks;
    std::vector<int> elements(hulks.size(), 0);
    for (size_t i = 0; i < hulks.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (hulks[i].digit == hulks[j].digit) problems.push_back(Format("hulk id %c stands twice", hulks[i].digit));
    for (CXMLElement* e = dranth->FirstChild(); e; e = CXMLElement::NextSibling(e)) {
        if (e->GetName() != "Hulk") continue;
        std::string id = e->GetAttribute("ID");
        size_t match = hulks.size();
        for (size_t i = 0; i < hulks.size(); ++i)
            if (id.size() == 1 && id[0] == hulks[i].digit) match = i;
        if (match == hulks.size()) {
            problems.push_back("a Hulk element for a hulk the map does not hold: " + id);
            continue;
        }
        ++elements[match];
        hulks[match].type = e->GetAttribute("Type");
        if (!TypeNamed(hulks[match].type)) problems.push_back("hulk " + id + " has an unknown type");
        if (!OriginNamed(e->GetAttribute("Origin"))) problems.push_back("hulk " + id + " has an unknown origin");
        if (!ColourNamed(e->GetAttribute("Color")) || !ColourNamed(e->GetAttribute("OriginColor")))
            problems.push_back("hulk " + id + " has an unknown colour");
        for (const char* rating : {"Power", "Efficiency", "Value"}) {
            s64 value = StringToInt(e->GetAttribute(rating).c_str(), 10);
            if (value < 0 || value > 999) problems.push_back("hulk " + id + " has a " + rating + " out of range");
        }
    }
    for (size_t i = 0; i < hulks.size(); ++i)
        if (elements[i] != 1) problems.push_back(Format("hulk %c has %d Hulk elements", hulks[i].digit, elements[i]));
}

bool HulkReachable(const DranthDescription& d, const DranthLintHulk& hulk) { return Reach(d).WithinReach(hulk.column, hulk.row); }

void CheckReachable(const DranthDescription& d, std::vector<std::string>& problems) {
    Reach reach(d);
    if (d.startColumn < 0 || !reach.Reached(d.startColumn, d.startRow)) {
        problems.push_back("the rover cannot start: its cell is not open ground");
        return;
    }
    for (const DranthLintHulk& hulk : d.hulks)
        if (!reach.WithinReach(hulk.column, hulk.row)) problems.push_back(Format("hulk %c cannot be reached", hulk.digit));
    BonusCell cell;
    for (u32 i = 0; d.number >= 1 && BonusItemCell(u32(d.number), i, cell); ++i)
        if (!reach.Reached(cell.column, cell.row))
            problems.push_back(Format("bonus item %d at (%d, %d) cannot be reached", int(i), cell.column, cell.row));
    if (d.number == 9) {
        bool open = true;
        for (int r = 15; r <= 16; ++r)
            for (int c = 34; c <= 35; ++c)
                open = open && d.map[r * kColumns + c] != '#';
        if (!open) problems.push_back("the monolith's cell is not open");
        else if (!reach.WithinReach(34, 15)) problems.push_back("the monolith cannot be reached");
    }
}
