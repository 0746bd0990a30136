#pragma once

#include "protocol/comment.h"
#include "server/World.h"

namespace server {

/// A board's comments, oldest first; none for a board that nobody has written on.
std::vector<rec_comment> commentsOn(World& world, CommentKind kind, int id);
/// Writes on a board without the checks of a request, and tells its readers.
void postComment(Player& writer, CommentKind kind, int id, const std::string& text);

}  // namespace server
