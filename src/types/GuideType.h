#pragma once

/// The kinds of guide step.
enum class GuideType {
    /// A finger on a widget; done by clicking it.
    Normal = 1,
    /// A highlight window with a bubble; done by a tap anywhere.
    HightLight = 2,
    /// A drag from one widget onto another.
    DoubleWidget = 3,
    /// Hands a command to another module; done at once.
    COMMAND = 4,
    /// Blocks every touch for a while.
    Delay = 5,
    /// Shows its text on the content panel for a while.
    Content = 6,
};

/// What the guide makes of a step that is due.
enum class GuideExeType {
    /// Its host view is not shown, or it has no row.
    NO = 0,
    /// The host view is shown but the target is not there yet: tried again every frame.
    KeepListener = 1,
    /// Done without being shown.
    CanSkip = 2,
    /// Shown now.
    CanExec = 3,
};

/// The kinds of story step.
enum class StoryStepType {
    Dialog = 1,
    NewCharacter = 2,
    NewChapter = 3,
    Movie = 4,
    Fight = 5,
    OpenView = 6,
    CloseAllView = 7,
    CallUI = 8,
    PauseOrResumBattle = 9,
    TinyMapGuide = 10,
    HomeViewGuide = 11,
    PlayEffect = 12,
};
