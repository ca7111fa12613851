#include "DranthLint.h"

#include "support/CaptureMonitor.h"

#include "Bonus.h"
#include "BonusCells.h"
#include "Hulk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>

namespace {

// The rover stops on a circle of 122.1 units round a hulk and may loot it from below
// about 181 units of 3D distance while riding 25.6 units above the ground.
const float kBlockRadius = 122.1f;
const float kLootReach = 178.0f;
// Rock stands two cells above the canyon floor, which lies within a few tens of units of
// zero: a grid point higher than a cell is rock.
const float kRockAbove = kDranthCellSize;
const int kBorder = 2;

std::string Format(const char* format, int a, int b = 0, int c = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

struct Centre {
    float x, y;
};
Centre CellCentre(int column, int row) { return {(column + 0.5f) * kDranthCellSize, (row + 0.5f) * kDranthCellSize}; }
Centre CentreOf(const CGameObject& object) {
    CVector3 position;
    object.GetPosition(position);
    return {position.x, position.y};
}

float SegmentDistance(Centre a, Centre b, Centre p) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y);
}

// Whether the grid point is rock; outside the grid the ground lies at the grid's default.
bool Rock(const CDranth& dranth, int column, int row) { return dranth.heightGrid.Get(column, row) > kRockAbove; }

// Whether the four corners of the cell are open ground.
bool OpenCell(const CDranth& dranth, int c, int r) {
    return !Rock(dranth, c, r) && !Rock(dranth, c + 1, r) && !Rock(dranth, c, r + 1) && !Rock(dranth, c + 1, r + 1);
}

// The cells the rover reaches from its start: cells whose four corners are open ground,
// joined side by side where the way between their centres passes no obstacle.
class Reach {
public:
    explicit Reach(const GameDranth& d) : m_reached(kDranthColumns * kDranthRows, false) {
        const CDranth& dranth = d.Dranth();
        for (GameObjectKind kind : {kKindHulk, kKindMonolith})
            for (const CGameObject* object : d.ObjectsOf(kind)) m_obstacles.push_back(CentreOf(*object));
        auto drivable = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= kDranthColumns || r >= kDranthRows || !OpenCell(dranth, c, r)) return false;
            for (Centre o : m_obstacles)
                if (std::hypot(CellCentre(c, r).x - o.x, CellCentre(c, r).y - o.y) < kBlockRadius) return false;
            return true;
        };
        const int startColumn = int(std::floor(dranth.startPoint.x / kDranthCellSize));
        const int startRow = int(std::floor(dranth.startPoint.y / kDranthCellSize));
        if (!drivable(startColumn, startRow)) return;
        std::queue<std::pair<int, int>> queue;
        queue.push({startColumn, startRow});
        m_reached[startRow * kDranthColumns + startColumn] = true;
        while (!queue.empty()) {
            auto [c, r] = queue.front();
            queue.pop();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& step : steps) {
                int nc = c + step[0], nr = r + step[1];
                if (!drivable(nc, nr) || m_reached[nr * kDranthColumns + nc] ||
                    !Passable(CellCentre(c, r), CellCentre(nc, nr)))
                    continue;
                m_reached[nr * kDranthColumns + nc] = true;
                queue.push({nc, nr});
            }
        }
    }

    bool Reached(int column, int row) const {
        return column >= 0 && row >= 0 && column < kDranthColumns && row < kDranthRows &&
               m_reached[row * kDranthColumns + column];
    }
    bool WithinReach(Centre target) const {
        for (int r = 0; r < kDranthRows; ++r)
            for (int c = 0; c < kDranthColumns; ++c)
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

GameDranth::GameDranth(const std::string& folder, u32 number) : number(number) {
    host_.appFolder = folder;
    CaptureMonitor capture;
    CDranth& dranth = host_.game.Dranth(number);
    dranth.number = number;
    dranth.BuildHeightGrid(ReadDranthDescription(number));
    host_.game.LoadDranth(number);
    BonusCell cell;
    for (u32 i = 0; BonusItemCell(number, i, cell); ++i) host_.game.PlaceBonusItem(number, i, cell.column, cell.row);
    // The file is read twice, for the grid and for the objects: its warning comes twice.
    for (std::string line : capture.Texts()) {
        while (!line.empty() && line.back() == '\n') line.pop_back();
        if (std::find(log.begin(), log.end(), line) == log.end()) log.push_back(line);
    }
}

std::vector<const CHulk*> GameDranth::Hulks() const {
    std::vector<const CHulk*> hulks;
    for (const CGameObject* object : ObjectsOf(kKindHulk)) hulks.push_back(static_cast<const CHulk*>(object));
    return hulks;
}

std::vector<const CGameObject*> GameDranth::ObjectsOf(GameObjectKind kind) const {
    std::vector<const CGameObject*> objects;
    for (const CGameObject* object : Dranth().objects)
        if (object->kind == kind) objects.push_back(object);
    return objects;
}

void GameDranth::CellOf(const CGameObject& object, s32& column, s32& row) {
    const Centre centre = CentreOf(object);
    column = s32(std::floor(centre.x / kDranthCellSize));
    row = s32(std::floor(centre.y / kDranthCellSize));
}

void CheckLog(const GameDranth& d, std::vector<std::string>& problems) {
    for (const std::string& line : d.log) problems.push_back("the game logged: " + line);
}

void CheckShape(const GameDranth& d, std::vector<std::string>& problems) {
    for (int r = 0; r < kDranthRows; ++r)
        for (int c = 0; c < kDranthColumns; ++c) {
            const bool border = r < kBorder || r >= kDranthRows - kBorder || c < kBorder || c >= kDranthColumns - kBorder;
            if (border && !Rock(d.Dranth(), c, r)) problems.push_back(Format("border open at column %d, row %d", c, r));
        }
}

void CheckElements(const GameDranth& d, std::vector<std::string>& problems) {
    const CDranth& dranth = d.Dranth();
    // Six hexadecimal digits come out opaque.
    if ((dranth.colour >> 24) != 0xFF) problems.push_back("the sky colour is not six hexadecimal digits");
    if (dranth.fogNear < 1 || dranth.fogNear >= 1000) problems.push_back(Format("fog begins at %d", dranth.fogNear));

    const std::vector<const CHulk*> hulks = d.Hulks();
    for (size_t i = 0; i < hulks.size(); ++i) {
        const CHulk& hulk = *hulks[i];
        const int id = int(hulk.id);
        if (std::any_of(hulks.begin(), hulks.begin() + i, [&](const CHulk* other) { return other->id == hulk.id; }))
            problems.push_back(Format("hulk id %d stands twice", id));
        const CModule& module = hulk.module;
        if (module.type == kModuleNone) problems.push_back(Format("hulk %d carries no module", id));
        if (module.colour == kColourNone || module.originColour == kColourNone)
            problems.push_back(Format("hulk %d carries a module without a colour", id));
        if (module.power > 999 || module.efficiency > 999 || module.value > 999)
            problems.push_back(Format("hulk %d carries a module rated out of range", id));
    }
}

bool HulkReachable(const GameDranth& d, const CHulk& hulk) { return Reach(d).WithinReach(CentreOf(hulk)); }

void CheckReachable(const GameDranth& d, std::vector<std::string>& problems) {
    const Reach reach(d);
    const CVector3& start = d.Dranth().startPoint;
    if (!reach.Reached(int(std::floor(start.x / kDranthCellSize)), int(std::floor(start.y / kDranthCellSize)))) {
        problems.push_back("the rover cannot start: its cell is not open ground");
        return;
    }
    for (const CHulk* hulk : d.Hulks())
        if (!reach.WithinReach(CentreOf(*hulk))) problems.push_back(Format("hulk %d cannot be reached", int(hulk->id)));
    for (const CGameObject* object : d.ObjectsOf(kKindBonus)) {
        s32 column = 0, row = 0;
        GameDranth::CellOf(*object, column, row);
        if (!reach.Reached(column, row))
            problems.push_back(Format("bonus item %d at (%d, %d) cannot be reached",
                                      int(static_cast<const CBonus*>(object)->index), column, row));
    }
    for (const CGameObject* monolith : d.ObjectsOf(kKindMonolith)) {
        s32 column = 0, row = 0;
        GameDranth::CellOf(*monolith, column, row);
        if (!OpenCell(d.Dranth(), column, row)) problems.push_back("the monolith's cell is not open");
        else if (!reach.WithinReach(CentreOf(*monolith))) problems.push_back("the monolith cannot be reached");
    }
}
