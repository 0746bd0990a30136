#pragma once

/// Kinds of display object.
enum class ActorType { image = 1, spine = 2, seqframe = 3, armature = 4, mode3D = 5, particle = 6 };
