#pragma once

/// Phases of an accelerated movement.
enum class AccelerationState { Other = -1, PositiveToZero = 0, ZeroToNegative = 1, WillStop = 2 };

/// States of a scripted node effect.
enum class EffectState { Idle = 1, Running = 2, Pause = 3 };

/// The canned actions of `NodeAction`.
enum class ActionType {
    FadeIn = 2,
    FadeOut = 3,
    MoveToCentre = 4,
    ScaleSeq = 5,
    Elastic = 7,
    Shake = 8,
    MoveToSeq = 9,
    Ripple = 10,
    FlyFar = 11,
    Remove = 12,
    Open = 13,
    Pack = 14,
    OpenSilent = 15,
    PackSilent = 16,
    Afloat = 17,
    Shake_LR = 18,
    UIShow = 19,
};
