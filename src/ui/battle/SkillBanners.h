#pragma once

class BattleView;
class Node;
enum class EBatSide;

/// The banners that the skill player shows while a skill plays, on the battle view's field. The talisman banners keep
/// their talisman figures with `player`, which makes each once per side.
namespace skill_banner {

/// The attacking side's plate: the attendant's name, "·" and the skill's; a monster's side names the skill alone.
void showName(BattleView& view, EBatSide side, int skillId, int atdId);
void hideName(BattleView& view, EBatSide side);
/// Darkens the field and flies the side's talisman banner from its slot to the middle of the screen.
void showTalisman(Node& player, BattleView& view, EBatSide side, int skillId);
void hideTalisman(Node& player, BattleView& view, EBatSide side);

}  // namespace skill_banner
