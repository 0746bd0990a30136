/*
 * Sets the visibility, title and click action of a task row's go and claim buttons; both actions
 * are bound even while hidden, so showing a button later needs no new binding.
 */
#include "ui/task/TaskPage.h"

#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "ui/common/clicks.h"

void TaskPage::bindTaskButtons(Node& row, bool showGo, bool showClaim, Task go, Task claim) {
    auto& goButton = row.at<Button>("btn2");
    goButton.setVisible(showGo);
    goButton.setTitleText(stringCfgCom.content("task_goto"));
    bindClickFunc(goButton, {this, [go] { go(); }});
    auto& claimButton = row.at<Button>("btn2_");
    claimButton.setVisible(showClaim);
    claimButton.setTitleText(stringCfgCom.content("task_get_reward"));
    bindClickFunc(claimButton, {this, [claim] { claim(); }});
}
