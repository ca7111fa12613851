#include "ScreenBench.h"
#include <algorithm>

namespace {

std::vector<std::string> WithScreenSections() {
    std::vector<std::string> assets = kBasicAssets;
    const char* const sections[] = {"Deco.ModuleGlow", "Icon.Play", "Icon.LoadGame", "Module.OriginUnknown",
                                    "Icon.Brisco", "Icon.Config", "Icon.Exit", "Icon.Back", "Icon.Left",
                                    "Icon.Right", "Title.1", "Title.2", "Title.3", "Module.Laser",
                                    "Module.OriginAncient"};
    for (const char* name : sections)
        assets.push_back(std::string("<Section Type=\"ImageSection\" Name=\"") + name +
                         "\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"40\" H=\"30\"/>");
    return assets;
}

} // namespace

const std::vector<std::string> kScreenAssets = WithScreenSections();

ScreenBench::ScreenBench() : folder(kScreenAssets) { app.Start(); }

void ScreenBench::ClearRecords() {
    app.log.clear();
    app.renderer.sections.clear();
    app.renderer.sectionPositions.clear();
    app.renderer.texts.clear();
    app.renderer.blendPresets.clear();
    app.renderer.rects.clear();
    app.renderer.states.clear();
}

std::vector<std::string> ScreenBench::DrawnSections() const {
    std::vector<std::string> names;
    for (const FakeRenderer::DrawnSection& drawn : app.renderer.sections)
        names.push_back(app.assets.SectionName(drawn.texture));
    return names;
}

std::vector<std::string> ScreenBench::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const FakeRenderer::Text& text : app.renderer.texts) texts.push_back(text.text);
    return texts;
}

bool ScreenBench::Drew(const std::string& text) const {
    const std::vector<std::string> texts = DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string ScreenBench::TopName() const {
    CGameState* top = app.GetTopState();
    return top ? top->name : std::string();
}
