// The score files, read by tables of either form: the game's six-place tables and
// tables with extra bytes per entry. What loads must save and load again unchanged, and
// take a new entry.
#include "FuzzSupport.h"
#include "quellax/core/Score.h"
#include <cstring>

namespace {

struct TableKind {
    u32 places; // 0: variable size
    u32 extraSize;
    bool higherFirst;
};

const TableKind kKinds[] = {
    {6, 0, true}, // the game's high-score tables
    {0, 0, true},
    {3, 5, false},
    {0, 4, false},
};

bool SameEntries(const CScore& a, const CScore& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (u32 rank = 1; rank <= a.GetCount(); ++rank) {
        const ScoreEntry* x = a.GetEntry(rank);
        const ScoreEntry* y = b.GetEntry(rank);
        if (x->score != y->score || x->name != y->name || x->extraSize != y->extraSize) return false;
        if (x->extraSize && std::memcmp(x->extra, y->extra, x->extraSize) != 0) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    const std::string file = WriteInputFile("scores.dat", data, size);
    const std::string saved = file + ".saved";
    for (const TableKind& kind : kKinds) {
        CScore table(kind.places, kind.extraSize, kind.higherFirst);
        if (!table.Load(file.c_str())) continue;
        if (!table.Save(saved.c_str())) FuzzFailure("a loaded score file cannot be saved");
        CScore again(kind.places, kind.extraSize, kind.higherFirst);
        if (!again.Load(saved.c_str()) || !SameEntries(table, again))
            FuzzFailure("a saved score file reads back differently");
        const s32 score = table.GetCount() ? table.GetScore(1) : 0;
        table.Insert(score, "Fuzz", nullptr);
        table.GetRank(score);
    }
    return 0;
}
