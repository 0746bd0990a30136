#pragma once

/// Phases of an accelerated movement.
enum class AccelerationState { PositiveToZero = 0, ZeroToNegative = 1, WillStop = 2 };

/// States of a scripted node effect.
enum class EffectState { Idle = 1, Running = 2, Pause = 3 };
