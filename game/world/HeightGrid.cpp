#include "HeightGrid.h"

void CHeightGrid::Create(s32, s32) {}

s32 CHeightGrid::Fill(f32) { return 0; }

void CHeightGrid::Set(s32, s32, f32) {}

const f32& CHeightGrid::Get(s32, s32) const {
    scratch = defaultValue;
    return scratch;
}

f32& CHeightGrid::Get(s32, s32) {
    scratch = defaultValue;
    return scratch;
}

void CHeightGrid::Resize(s32, s32) {}

void CHeightGrid::SetDefault(f32 value) {
    defaultValue = value;
    scratch = value;
}
