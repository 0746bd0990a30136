#pragma once

/// A reward box's state: taken, to take, or not reached yet. The stages of a points bar share the numbers.
enum class BoxState { Got = 0, CanGet = 1, CantGet = 2 };
