// The front-end settings screen: edits, applies and saves through the menu's
// settings functions.
#include "menu/menu_settings.h"
#include "menu/screens.h"
#include "menu/widgets.h"
#include "shared/settings_page.h"

namespace {

// Texts centred on the controls' centre line, the block 20 above the middle.
constexpr SettingsPageStyle FRONT_END_PAGE_STYLE = {
    .textCentreOffset = 0.0f,
    .blockLift = 20.0f,
    .buttonWidth = 220.0f,
    .buttonHeight = 46.0f,
    .buttonGap = 16.0f,
    .backWidth = 260.0f,
    .backHeight = 46.0f,
    .sliderHeight = 26.0f,
    .sectionGap = 40.0f,
    .labelGap = 15.0f,
    .fpsLabelGap = 12.0f,
    .sliderGap = 24.0f,
    .showFpsGap = 24.0f,
    .summaryGap = 50.0f,
    .measure = MeasureTextSafe,
};

const SettingsPageModule FRONT_END_PAGE_MODULE = {
    .copy = &menuSettingsCopy,
    .drawButton = DrawMenuButton,
    .drawSlider = DrawFpsSlider,
    .apply = ApplyResolution,
    .save = SaveMenuSettingsToFile,
    .backLabel = MENU_BACK_LABEL,
};

}  // namespace

void DrawSettingsScreen(Font font) {
    int sw = GetScreenWidth();
    int sh = GetScreenHeight();
    DrawRectangle(0, 0, sw, sh, Color{0, 0, 0, 165});
    SettingsPageTexts texts = PrepareSettingsPage(font, sh, FRONT_END_PAGE_STYLE, menuSettingsCopy);
    if (DrawSettingsPage(font, sw, texts, FRONT_END_PAGE_STYLE, FRONT_END_PAGE_MODULE))
        currentScreen = SCREEN_MAIN;
}
