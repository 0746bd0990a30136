#pragma once

/// The forms of the HUD, by the place that it is shown over.
enum class E_HUD_VIEW_TYPE { MainView = 1, SlgView = 2, MysteryChapter = 4, MysteryScene = 5 };
