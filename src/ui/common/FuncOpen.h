#pragma once

/// Adds the popup that announces a newly opened function to the scene, at `UIZorder::MsgTips`.
void showFuncOpen(int systemId);
